#include <gmock/gmock.h>

#include <random>

#include "protocol/net_message.h"
#include "protocol/records/session.h"
#include "protocol/server_address.h"

namespace tamwick::wire {
namespace {

// 5503 from player 0x01020304: 7F 15 00 00 04 03 02 01 00 00 00 00, scrambled by hand.
const Bytes kHeartbeatFrame = {0, 0, 0, 16, 0x80, 0x14, 0xFF, 3, 0xFB, 6, 0xFD, 6, 0xFF, 9, 0xFF, 11};

TEST(Frame, MatchesOneComputedByHandHoweverOftenItIsPacked) {
    NetMessage message = NetMessage::Of(C2G_Heartbeat{}, 0x01020304);
    EXPECT_EQ(message.PackMessage(), kHeartbeatFrame);
    EXPECT_EQ(message.PackMessage(), kHeartbeatFrame);
    EXPECT_EQ(NetMessage().PackMessage(), (Bytes{0, 0, 0, 4}));
}

TEST(Frame, ScrambleUsesOnlyTheLowByteOfTheIndex) {
    const Bytes frame = NetMessage(Bytes(258)).PackMessage();
    EXPECT_THAT(ByteView(frame).first(4), testing::ElementsAre(0, 0, 1, 6));
    EXPECT_THAT(ByteView(frame).last(4), testing::ElementsAre(0xFF, 0xFF, 0xFF, 1));
}

// Bodies scrambled by blocks, with what is left after the last whole one a byte at a time, come out as byte by byte,
// and read back as they went in.
TEST(Frame, ScramblesEveryLengthAsByteByByteAndBack) {
    for (const size_t size : {1, 7, 255, 256, 257, 263, 4096 + 9}) {
        Bytes body(size);
        for (size_t i = 0; i < size; ++i) body[i] = static_cast<uint8_t>(i * 37 + 11);
        Bytes expected = body;
        for (size_t i = 0; i < size; ++i) expected[i] ^= i % 2 == 0 ? 0xFF : i & 0xFF;
        const Bytes frame = NetMessage(body).PackMessage();
        EXPECT_TRUE(std::ranges::equal(ByteView(frame).subspan(NetMessage::HEAD_SIZE), expected)) << size << " bytes";

        FrameReader reader;
        reader.Append(frame);
        const std::optional<NetMessage> back = reader.UnPackMessage();
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->pBackData(), body) << size << " bytes";
    }
}

// The scramble as a game of an earlier build does it, a byte at a time, kept here to hold the faster one to it.
void ScrambledByteByByte(std::span<uint8_t> body) {
    for (size_t i = 0; i < body.size(); ++i) body[i] ^= i % 2 == 0 ? 0xFF : i & 0xFF;
}

// Every length up to past two blocks, each cut from a stream behind a frame of odd length, so that it lies at an odd
// place of the reader's buffer: the bytes on the wire are an earlier build's, which reads them back, and so does ours.
TEST(Frame, ScramblesAsAnEarlierBuildForEveryLengthAndPlace) {
    std::mt19937 random(74);
    for (size_t size = 0; size <= 600; ++size) {
        Bytes body(size);
        for (uint8_t& byte : body) byte = static_cast<uint8_t>(random());
        Bytes earlier = body;
        ScrambledByteByByte(earlier);
        const Bytes frame = NetMessage(body).PackMessage();
        ASSERT_TRUE(std::ranges::equal(ByteView(frame).subspan(NetMessage::HEAD_SIZE), earlier)) << size << " bytes";

        Bytes readByEarlier(frame.begin() + NetMessage::HEAD_SIZE, frame.end());
        ScrambledByteByByte(readByEarlier);
        ASSERT_EQ(readByEarlier, body) << size << " bytes";

        FrameReader reader;
        const Bytes before = NetMessage(Bytes(1 + 2 * (size % 7))).PackMessage();
        reader.Append(before);
        reader.Append(frame);
        ASSERT_TRUE(reader.UnPackMessage().has_value());
        const std::optional<NetMessage> back = reader.UnPackMessage();
        ASSERT_TRUE(back.has_value()) << size << " bytes";
        ASSERT_EQ(back->pBackData(), body) << size << " bytes";
    }
}

TEST(Frame, IsCutFromAStreamInPiecesOfAnySize) {
    Bytes stream = kHeartbeatFrame;
    stream.insert(stream.end(), {0, 0, 0, 4});
    stream.insert(stream.end(), kHeartbeatFrame.begin(), kHeartbeatFrame.end());

    for (const size_t piece : {1, 3, 17, 36}) {
        FrameReader reader;
        std::vector<uint32_t> senders;
        for (size_t at = 0; at < stream.size(); at += piece) {
            reader.Append(ByteView(stream).subspan(at, std::min(piece, stream.size() - at)));
            while (const auto message = reader.UnPackMessage()) {
                senders.push_back(message->GetPacketHead().value_or(PacketHead{}).mPlayerId);
            }
        }
        EXPECT_THAT(senders, testing::ElementsAre(0x01020304, 0, 0x01020304)) << "pieces of " << piece;
    }
}

TEST(Frame, AnImpossibleLengthEndsTheStream) {
    for (const Bytes& length : {Bytes{0, 0, 0, 0}, Bytes{0x80, 0, 0, 0}, Bytes{0, 0x40, 0, 1}}) {
        FrameReader reader;
        reader.Append(length);
        reader.Append(kHeartbeatFrame);
        EXPECT_FALSE(reader.UnPackMessage());
        EXPECT_TRUE(reader.BadLength());
    }
}

// A message that holds a shared part reads as its body joined, wherever the part lies, in the head or after it, and
// packs as it would.
TEST(Frame, ASharedPartIsReadAsTheJoinedBody) {
    NetMessage whole = NetMessage::Of(C2S_RTT{77}, 0x01020304);
    const Bytes plain = whole.pBackData(), frame = whole.PackMessage(), body = whole.pBackData();
    constexpr size_t kPart = 3;
    for (const size_t at : {size_t{0}, size_t{5}, PacketHead::GetSize(), body.size() - kPart}) {
        const auto from = body.begin() + static_cast<ptrdiff_t>(at);
        Bytes around(body.begin(), from);
        around.insert(around.end(), from + kPart, body.end());
        const NetMessage message(around, std::make_shared<const Bytes>(from, from + kPart), at);
        EXPECT_EQ(message.pTotalMessageSize(), frame.size()) << at;
        EXPECT_EQ(NetMessage(message).PackMessage(), frame) << at;
        NetMessage decoded = message;
        EXPECT_TRUE(decoded.Decode()) << at;
        EXPECT_EQ(decoded.pBackData(), plain) << at;
        // Each of these joins the body, or reads it where it lies.
        EXPECT_EQ(NetMessage(message).GetPacketHead()->mPlayerId, 0x01020304u) << at;
        EXPECT_EQ(NetMessage(message).Read<C2S_RTT>().m_Seq, 77) << at;
        EXPECT_EQ(message.pBackData(), body) << at;
        EXPECT_EQ(message.pTotalMessageSize(), frame.size()) << at << ", joined";
    }
}

TEST(ServerAddress, NeedsAHostAndAPort) {
    EXPECT_EQ(ServerAddress::Parse("town.example:65535").value().port, 65535);
    EXPECT_EQ(ServerAddress::Parse("10.0.0.2:1").value().host, "10.0.0.2");
    for (const char* text : {"", "host", "host:", ":80", "host:65536", "host:-1", "host:80x"}) {
        EXPECT_FALSE(ServerAddress::Parse(text)) << text;
    }
}

}  // namespace
}  // namespace tamwick::wire
