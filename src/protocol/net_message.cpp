#include "protocol/net_message.h"

namespace tamwick::wire {

bool NetMessage::SetScrambled(bool scrambled) {
    if (mEncrypt == scrambled || mBackData.empty()) return false;
    for (size_t i = 0; i < mBackData.size(); ++i) mBackData[i] ^= i % 2 == 0 ? 0xFF : i & 0xFF;
    mEncrypt = scrambled;
    return true;
}

Bytes NetMessage::PackMessage() {
    Encode();
    Bytes frame = GetBytes(static_cast<uint32_t>(pTotalMessageSize()));
    std::ranges::reverse(frame);
    frame.insert(frame.end(), mBackData.begin(), mBackData.end());
    return frame;
}

std::optional<PacketHead> NetMessage::GetPacketHead() const {
    if (mBackData.size() < PacketHead::GetSize()) return std::nullopt;
    return FromBytes<PacketHead>(mBackData);
}

void FrameReader::Append(ByteView bytes) {
    if (m_BadLength) return;
    m_Buffer.erase(m_Buffer.begin(), m_Buffer.begin() + m_Consumed);
    m_Consumed = 0;
    m_Buffer.insert(m_Buffer.end(), bytes.begin(), bytes.end());
}

std::optional<NetMessage> FrameReader::UnPackMessage() {
    const auto rest = std::span(m_Buffer).subspan(m_Consumed);
    if (m_BadLength || rest.size() < NetMessage::HEAD_SIZE) return std::nullopt;

    const int32_t length = rest[0] << 24 | rest[1] << 16 | rest[2] << 8 | rest[3];
    if (length <= 0 || length > m_MaxFrameSize) {
        m_BadLength = length;
        return std::nullopt;
    }
    const size_t total = std::max<size_t>(length, NetMessage::HEAD_SIZE);
    if (rest.size() < total) return std::nullopt;

    m_Consumed += total;
    NetMessage message(Bytes(rest.begin() + NetMessage::HEAD_SIZE, rest.begin() + total), true);
    message.Decode();
    return message;
}

}  // namespace tamwick::wire
