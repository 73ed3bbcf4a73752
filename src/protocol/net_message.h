#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "protocol/codec.h"
#include "protocol/msg_id.h"

namespace tamwick::wire {

// The first twelve bytes of every message.
struct PacketHead {
    MSG_ID mMsgId{};
    uint32_t mPlayerId = 0;
    MSG_CODE mResultCode = MSG_CODE::SUCCESS;

    static constexpr size_t GetSize() { return 12; }
    void Fields(auto& io) { io(mMsgId, mPlayerId, mResultCode); }
};

// The body of one frame: a packet head and a record's fields.
class NetMessage {
public:
    static constexpr size_t HEAD_SIZE = 4;  // The frame's length field.

    // A frame in its parts, as a socket writes it: the big-endian length, then the body, with the shared part, if
    // any, lying at `sharedAt` of it.
    struct Frame {
        std::array<uint8_t, HEAD_SIZE> length{};
        Bytes body;
        std::shared_ptr<const Bytes> shared;
        size_t sharedAt = 0;
    };

    NetMessage() = default;
    explicit NetMessage(Bytes body, bool scrambled = false) : mBackData(std::move(body)), mEncrypt(scrambled) {}
    // A scrambled body of which a part is held rather than copied in: `shared`, already scrambled as it lies at
    // `sharedAt` of the body, goes between the first `sharedAt` bytes of `around` and the rest. Many answers of the
    // same big bytes, such as a town that many visit, then cost no copy of them; a socket writes them from where they
    // lie, and any other reader sees the body joined.
    NetMessage(Bytes around, std::shared_ptr<const Bytes> shared, size_t sharedAt)
        : mBackData(std::move(around)), mShared(std::move(shared)), mSharedAt(sharedAt), mEncrypt(true) {}

    template <class Record>
    static NetMessage Of(const Record& record, uint32_t playerId = 0, MSG_CODE result = MSG_CODE::SUCCESS) {
        Bytes body = GetBytes(PacketHead{Record::ID, playerId, result});
        AppendBytes(body, record);
        return NetMessage(std::move(body));
    }

    // Joins a shared part into the body first, once.
    const Bytes& pBackData() const {
        Join();
        return mBackData;
    }
    size_t pBackDataSize() const { return mBackData.size() + (mShared ? mShared->size() : 0); }
    size_t pTotalMessageSize() const { return HEAD_SIZE + pBackDataSize(); }

    // Scramble and descramble the body in place; false when there is nothing to do.
    bool Encode() { return SetScrambled(true); }
    bool Decode() { return SetScrambled(false); }
    // The whole frame: the big-endian length, then the body, which stays scrambled.
    Bytes PackMessage();
    // The same frame in its parts, the body moved out of the message rather than copied behind its length, and a
    // shared part left where it lies.
    Frame TakeFrame() &&;

    // None when the body is too short for one. Both read a scrambled body as it reads descrambled.
    std::optional<PacketHead> GetPacketHead() const;

    // The record behind the head. Throws DecodeError.
    template <class Record>
    Record Read(const Lookups& lookups = Lookups::None()) const {
        if (mEncrypt) {
            NetMessage plain(pBackData(), true);
            plain.Decode();
            return plain.Read<Record>(lookups);
        }
        Reader reader(mBackData, lookups);
        Record record;
        reader(PacketHead{}, record);
        return record;
    }

private:
    bool SetScrambled(bool scrambled);
    // Copies the shared part into the body, which holds all of it from then on.
    void Join() const;

    // Joined on the first read that wants the body whole; a message is read on one thread at a time.
    mutable Bytes mBackData;
    mutable std::shared_ptr<const Bytes> mShared;
    mutable size_t mSharedAt = 0;
    bool mEncrypt = false;
};

// Cuts whole messages from a byte stream that arrives in pieces of any size.
class FrameReader {
public:
    static constexpr int32_t kMaxFrameSize = 4 << 20;

    // Frames longer than this count as impossible, from now on. At most kMaxFrameSize.
    void SetMaxFrameSize(int32_t size) { m_MaxFrameSize = std::min(size, kMaxFrameSize); }
    void Append(ByteView bytes);
    // The next message, descrambled; none while its frame is incomplete.
    std::optional<NetMessage> UnPackMessage();
    // Whether UnPackMessage would give one. Spots an impossible length as it does.
    bool HasMessage();
    // Part of a frame has come, and not the rest, with no whole message before it.
    bool Unfinished() const;
    // Set once a frame announced an impossible length. Nothing behind it can be trusted, so nothing more is cut.
    std::optional<int32_t> BadLength() const { return m_BadLength; }
    // The memory that the frames not cut yet take, the room kept for the rest of an unfinished one included. Once all
    // are cut, it goes back.
    size_t BytesHeld() const { return m_Buffer.capacity(); }

private:
    // The length of the frame at the front, once its length field has come, possible or not.
    std::optional<int32_t> FrontLength() const;
    // The same, once known to be possible; an impossible one sets BadLength.
    std::optional<size_t> FrontFrameSize();

    // Frames cut from the front of the buffer stay in it until this much of it is cut.
    static constexpr size_t kKeepConsumed = 64 << 10;

    Bytes m_Buffer;
    size_t m_Consumed = 0;
    std::optional<int32_t> m_BadLength;
    int32_t m_MaxFrameSize = kMaxFrameSize;
};

}  // namespace tamwick::wire
