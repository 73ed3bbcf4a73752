#include "fuzz/fuzz.h"
#include "save/lzma_blob.h"
#include "save/sample_save.h"
#include "save/signature.h"

namespace tamwick::Fuzz {
namespace {

Bytes PayloadOf(const PlayerDataFromLocal& data) {
    Bytes blob = SaveCodec::Write(data, SampleLookups()).value();
    blob.resize(blob.size() - Signature::SIZE);
    return blob;
}

// The input is signed first: anyone can forge the signature, but a fuzzer would never get past it.
void ReadSave(ByteView payload) {
    static const SaveLookups lookups = SampleLookups();
    SaveCodec::Read(payload, lookups);

    const Bytes save = Signature::Sign(payload, Secrets::SAVE_SALT);
    SaveCodec::ReadHead(save);
    if (const auto shown = SaveCodec::WithoutPassword(save)) Require(SaveCodec::ReadHead(*shown).value().pwd.empty());

    // A town that loads must be one that can be saved and loaded again.
    const auto data = SaveCodec::Read(save, lookups);
    if (!data) return;
    const auto written = SaveCodec::Write(*data, lookups);
    Require(written.has_value());
    Require(SaveCodec::Read(*written, lookups).has_value());
}

std::vector<Bytes> Payloads() { return {PayloadOf({}), PayloadOf(FullSave())}; }

void Decompress(ByteView blob) {
    if (const auto bytes = LzmaBlob::Decompress(blob)) Require(bytes->size() <= LzmaBlob::MAX_SIZE);
}

std::vector<Bytes> Blobs() { return {LzmaBlob::Compress({}), LzmaBlob::Compress(PayloadOf(FullSave()))}; }

const Target kSave("save", ReadSave, Payloads);
const Target kBlob("blob", Decompress, Blobs);

}  // namespace
}  // namespace tamwick::Fuzz
