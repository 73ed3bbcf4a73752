/*
 * Turns a player record into a signed blob and back. Writing runs the payload's field lists over a
 * stream and signs the bytes; reading checks the signature first, then runs the same lists.
 * ReadAccountUnsigned alone skips that check. Changing the password rewrites just the account at
 * the front and carries the rest over as bytes.
 */
#include "save/save_codec.h"

#include "engine/base/log.h"
#include "save/payload.h"
#include "save/signature.h"

namespace tamwick::SaveCodec {
namespace {

void LogCounts(const PlayerDataFromLocal& data) {
    Log::Warning(
        "buildcnt={} recyclecnt={} roadcnt={} techcnt={} itemcnt={} ordercnt={} traincnt={} recordcnt={} achicnt={} "
        "luckchestcnt={} likenum={} thankmailcnt={} sendgiftcnt={} gotgiftcnt={} miraclecnt={} fishingareacnt={} "
        "fishcnt={} boatorderid={} collectioncnt={}",
        data.buildingList.size(), data.recycleBuildingList.size(), data.roadDataList.size(), data.techList.size(),
        data.itemList.size(), data.orderList.size(), data.trainList.size(), data.recordList.size(),
        data.achiList.size(), data.luckChestAwardList.size(), data.likeNum, data.thankMailList.size(),
        data.sendGiftPlayerList.size(), data.giftList.size(), data.miracleSlotList.size(), data.fishingAreaList.size(),
        data.fishBookList.size(), data.boatOrderUnit ? data.boatOrderUnit->m_OrderId : 0, data.collectionList.size());
}

// An early end alone is not a failure: only `Fail` sets the error text, so a shorter payload
// passes.
bool Failed(const SaveStream& io) {
    if (io.Error().empty()) return false;
    Log::Warning("Malformed save: {}", io.Error());
    return true;
}

}  // namespace

std::optional<Bytes> Write(const PlayerDataFromLocal& data, const SaveLookups& lookups) {
    PlayerDataFromLocal fields = data;  // the field lists serve reading too, so they take nothing constant
    SaveStream io;
    Payload::Head(io, fields);
    Payload::Body(io, fields, lookups);
    if (Failed(io)) return std::nullopt;
    return Signature::Sign(io.TakeBytes(), Secrets::SAVE_SALT);
}

std::optional<PlayerDataFromLocal> Read(ByteView blob, const SaveLookups& lookups) {
    const auto payload = Signature::Open(blob, Secrets::SAVE_SALT);
    if (!payload) return std::nullopt;
    PlayerDataFromLocal data;
    SaveStream io(*payload);
    Payload::Head(io, data);
    Payload::Body(io, data, lookups);
    if (Failed(io)) return std::nullopt;
    // HasEnded means that a read ran short, not that the last byte was used, so a payload with all
    // its fields gets here with false.
    if (!io.HasEnded()) LogCounts(data);
    return data;
}

std::optional<PlayerDataFromLocal> ReadHead(ByteView blob) {
    const auto payload = Signature::Open(blob, Secrets::SAVE_SALT);
    if (!payload) return std::nullopt;
    PlayerDataFromLocal data;
    SaveStream io(*payload);
    Payload::Head(io, data);
    // A payload that stops within the head still gives a record, with the fields after the cut at
    // their defaults.
    return data;
}

std::optional<PlayerDataFromLocal> ReadAccountUnsigned(ByteView blob) {
    PlayerDataFromLocal account;
    SaveStream io(blob);
    Payload::Account(io, account);
    if (io.HasEnded() || !io.Error().empty()) {
        // The id comes before the password: a file cut inside it, or emptied but for its start, still names whose
        // town it was.
        PlayerDataFromLocal named;
        SaveReader head(blob);
        // These take 4 + 8 + 4 = 16 bytes, and `&&` stops at the first short read. Their order and
        // widths must stay those of the stored account.
        const bool whole =
            head.ReadInt(named.storgeVersion) && head.ReadULong(named.timestamp) && head.ReadUInt(named.playerId);
        if (!whole || named.playerId == 0) return std::nullopt;
        return named;
    }
    if (account.playerId == 0) return std::nullopt;
    return account;
}

std::optional<Bytes> WithoutPassword(ByteView blob) { return WithPassword(blob, {}); }

std::optional<Bytes> WithPassword(ByteView blob, std::string_view password) {
    const auto payload = Signature::Open(blob, Secrets::SAVE_SALT);
    if (!payload) return std::nullopt;
    PlayerDataFromLocal account;
    SaveStream in(*payload);
    Payload::Account(in, account);
    // An account cut short would be written back with defaults in place of the lost fields. A
    // failed stream counts as ended too, so this one test covers both.
    if (in.HasEnded()) return std::nullopt;

    account.pwd = password;
    SaveStream out;
    Payload::Account(out, account);
    Bytes stripped = out.TakeBytes();
    // The bytes that the account did not use follow unchanged, so no tables are needed. If 60 of
    // 500 were read, Left is 440 and the last 440 are copied.
    stripped.insert(stripped.end(), payload->end() - in.Left(), payload->end());
    return Signature::Sign(stripped, Secrets::SAVE_SALT);
}

}  // namespace tamwick::SaveCodec
