#include "protocol/net_message.h"

#include <array>
#include <bit>
#include <cstring>
#include <span>

namespace tamwick::wire {
namespace {

// The byte that scrambles the one at each place: 0xFF at even places, the place's low byte at odd ones. It repeats
// every 256 bytes, so a body is scrambled a block of that at a time, by words: a town of 4 MiB, scrambled a byte at
// a time, held the server's answering thread some 90 ms in the sanitizers' build, where the tests run.
constexpr size_t kScrambleBlock = 256;
constexpr std::array<uint8_t, kScrambleBlock> kScrambleBytes = [] {
    std::array<uint8_t, kScrambleBlock> bytes{};
    for (size_t i = 0; i < kScrambleBlock; ++i) bytes[i] = i % 2 == 0 ? 0xFF : i & 0xFF;
    return bytes;
}();
// The same bytes as words, made by the compiler, so that no message packed while the program starts finds them unmade.
constexpr auto kScrambleWords = std::bit_cast<std::array<uint64_t, kScrambleBlock / sizeof(uint64_t)>>(kScrambleBytes);

void Scramble(std::span<uint8_t> body) {
    size_t at = 0;
    for (; at + kScrambleBlock <= body.size(); at += kScrambleBlock) {
        std::array<uint64_t, kScrambleWords.size()> block;
        std::memcpy(block.data(), body.data() + at, kScrambleBlock);
        for (size_t word = 0; word < block.size(); ++word) block[word] ^= kScrambleWords[word];
        std::memcpy(body.data() + at, block.data(), kScrambleBlock);
    }
    for (; at < body.size(); ++at) body[at] ^= kScrambleBytes[at % kScrambleBlock];
}

}  // namespace

void NetMessage::Join() const {
    if (!mShared) return;
    Bytes body;
    body.reserve(mBackData.size() + mShared->size());
    body.insert(body.end(), mBackData.begin(), mBackData.begin() + static_cast<ptrdiff_t>(mSharedAt));
    body.insert(body.end(), mShared->begin(), mShared->end());
    body.insert(body.end(), mBackData.begin() + static_cast<ptrdiff_t>(mSharedAt), mBackData.end());
    mBackData = std::move(body);
    mShared.reset();
    mSharedAt = 0;
}

bool NetMessage::SetScrambled(bool scrambled) {
    if (mEncrypt == scrambled || pBackData().empty()) return false;
    Scramble(mBackData);
    mEncrypt = scrambled;
    return true;
}

// The frame is made whole, but the message keeps its shared part.
Bytes NetMessage::PackMessage() {
    Encode();
    Bytes frame = GetBytes(static_cast<uint32_t>(pTotalMessageSize()));
    std::ranges::reverse(frame);
    frame.reserve(pTotalMessageSize());
    const auto sharedAt = mBackData.begin() + static_cast<ptrdiff_t>(mShared ? mSharedAt : mBackData.size());
    frame.insert(frame.end(), mBackData.begin(), sharedAt);
    if (mShared) frame.insert(frame.end(), mShared->begin(), mShared->end());
    frame.insert(frame.end(), sharedAt, mBackData.end());
    return frame;
}

NetMessage::Frame NetMessage::TakeFrame() && {
    Encode();
    Frame frame;
    const Bytes field = GetBytes(static_cast<uint32_t>(pTotalMessageSize()));
    std::ranges::reverse_copy(field, frame.length.begin());
    frame.body = std::move(mBackData);
    frame.shared = std::move(mShared);
    frame.sharedAt = frame.shared ? mSharedAt : 0;
    return frame;
}

std::optional<PacketHead> NetMessage::GetPacketHead() const {
    if (pBackDataSize() < PacketHead::GetSize()) return std::nullopt;
    // The head is read without a join when it lies before the shared part, as it does in every answer the server makes.
    if (mShared && mSharedAt < PacketHead::GetSize()) Join();
    if (!mEncrypt) return FromBytes<PacketHead>(mBackData);
    NetMessage head(Bytes(mBackData.begin(), mBackData.begin() + PacketHead::GetSize()), true);
    head.Decode();
    return FromBytes<PacketHead>(head.mBackData);
}

void FrameReader::Append(ByteView bytes) {
    if (m_BadLength) return;
    m_Buffer.erase(m_Buffer.begin(), m_Buffer.begin() + m_Consumed);
    m_Consumed = 0;
    const size_t needed = m_Buffer.size() + bytes.size();
    // The room doubles as a frame comes in, but never past the frame under way and the piece that completes it, so
    // that a large frame is not given twice the room it needs.
    if (needed > m_Buffer.capacity()) {
        const std::optional<int32_t> length = FrontLength();
        const int32_t frame = length && *length > 0 ? std::min(*length, m_MaxFrameSize) : m_MaxFrameSize;
        const size_t most = static_cast<size_t>(frame) + bytes.size();
        m_Buffer.reserve(std::max(needed, std::min(2 * m_Buffer.capacity(), most)));
    }
    m_Buffer.insert(m_Buffer.end(), bytes.begin(), bytes.end());
}

std::optional<int32_t> FrameReader::FrontLength() const {
    const auto rest = std::span(m_Buffer).subspan(m_Consumed);
    if (m_BadLength || rest.size() < NetMessage::HEAD_SIZE) return std::nullopt;
    return rest[0] << 24 | rest[1] << 16 | rest[2] << 8 | rest[3];
}

std::optional<size_t> FrameReader::FrontFrameSize() {
    const std::optional<int32_t> length = FrontLength();
    if (!length) return std::nullopt;
    if (*length <= 0 || *length > m_MaxFrameSize) {
        m_BadLength = length;
        return std::nullopt;
    }
    return std::max<size_t>(*length, NetMessage::HEAD_SIZE);
}

bool FrameReader::Unfinished() const {
    const size_t rest = m_Buffer.size() - m_Consumed;
    if (m_BadLength || rest == 0) return false;
    const std::optional<int32_t> length = FrontLength();
    if (!length) return true;
    return *length > 0 && *length <= m_MaxFrameSize && rest < std::max<size_t>(*length, NetMessage::HEAD_SIZE);
}

bool FrameReader::HasMessage() {
    const std::optional<size_t> total = FrontFrameSize();
    return total && m_Buffer.size() - m_Consumed >= *total;
}

std::optional<NetMessage> FrameReader::UnPackMessage() {
    if (!HasMessage()) return std::nullopt;
    const auto frame = std::span(m_Buffer).subspan(m_Consumed, *FrontFrameSize());
    m_Consumed += frame.size();
    NetMessage message(Bytes(frame.begin() + NetMessage::HEAD_SIZE, frame.end()), true);
    message.Decode();
    if (m_Consumed == m_Buffer.size()) {
        m_Consumed = 0;
        m_Buffer = Bytes();
    } else if (m_Consumed >= kKeepConsumed) {
        // A large frame cut with the start of the next behind it, such as an upload with the heartbeat that followed
        // it in the same read: its room goes, and the little that came after it moves to a buffer of its own size.
        m_Buffer = Bytes(m_Buffer.begin() + static_cast<ptrdiff_t>(m_Consumed), m_Buffer.end());
        m_Consumed = 0;
    }
    return message;
}

}  // namespace tamwick::wire
