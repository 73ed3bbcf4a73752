#include "save/lzma_blob.h"

#include <lzma.h>
#include <algorithm>
#include <array>

#include "save/save_stream.h"

namespace tamwick::LzmaBlob {
namespace {

constexpr uint32_t DICTIONARY_SIZE = 4 << 20;
constexpr uint32_t FAST_BYTES = 32;
constexpr size_t CHUNK_SIZE = 16 << 10;

struct Head {
    uint8_t properties = 0;
    uint32_t dictionarySize = 0;
    uint64_t size = 0;

    void Fields(SaveStream& io) {
        io.U8(properties);
        io.U32(dictionarySize);
        io.U64(size);
    }
};
constexpr size_t HEAD_SIZE = 13;

// Runs a raw coder over the whole input and appends what it gives.
bool Code(lzma_ret (*start)(lzma_stream*, const lzma_filter*), lzma_options_lzma options, ByteView input, Bytes& out) {
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream stream = LZMA_STREAM_INIT;
    lzma_ret result = start(&stream, filters);
    stream.next_in = input.data();
    stream.avail_in = input.size();
    while (result == LZMA_OK) {
        std::array<uint8_t, CHUNK_SIZE> chunk;
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        result = lzma_code(&stream, LZMA_FINISH);
        out.insert(out.end(), chunk.data(), stream.next_out);
    }
    lzma_end(&stream);
    return result == LZMA_STREAM_END;
}

}  // namespace

Bytes Compress(ByteView bytes) {
    lzma_options_lzma options{};
    // The head names the full dictionary, as every reader expects; the coder needs none longer than the save, and one
    // of megabytes costs tens of megabytes of tables, cleared anew for every save.
    options.dict_size = DICTIONARY_SIZE;
    while (options.dict_size / 2 >= std::max<size_t>(bytes.size(), LZMA_DICT_SIZE_MIN)) options.dict_size /= 2;
    options.lc = LZMA_LC_DEFAULT;
    options.lp = LZMA_LP_DEFAULT;
    options.pb = LZMA_PB_DEFAULT;
    // The quick mode with hash chains: a town is uploaded every few seconds of play, and the thorough search made a
    // save of 13 KB 8 % smaller at three times the cost. Every reader of the format takes either.
    options.mode = LZMA_MODE_FAST;
    options.mf = LZMA_MF_HC4;
    options.nice_len = FAST_BYTES;

    const auto properties = static_cast<uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc);
    SaveStream head;
    Head{properties, DICTIONARY_SIZE, bytes.size()}.Fields(head);
    Bytes blob = head.TakeBytes();
    return Code(lzma_raw_encoder, options, bytes, blob) ? blob : Bytes{};
}

std::optional<uint64_t> ClaimedSize(ByteView blob) {
    Head head;
    SaveStream io(blob);
    head.Fields(io);
    if (io.HasEnded()) return std::nullopt;
    return head.size;
}

std::optional<Bytes> Decompress(ByteView blob) {
    Head head;
    SaveStream io(blob);
    head.Fields(io);
    if (io.HasEnded() || head.size > MAX_SIZE) return std::nullopt;

    lzma_options_lzma options{};
    options.lc = head.properties % 9;
    options.lp = head.properties / 9 % 5;
    options.pb = head.properties / 45;
    // No match reaches further back than the data is long, whatever dictionary the head asks for.
    options.dict_size = std::max<uint64_t>(std::min<uint64_t>(head.dictionarySize, head.size), LZMA_DICT_SIZE_MIN);
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    lzma_set_ext_size(options, head.size);

    Bytes bytes;
    if (!Code(lzma_raw_decoder, options, blob.subspan(HEAD_SIZE), bytes)) return std::nullopt;
    return bytes;
}

}  // namespace tamwick::LzmaBlob
