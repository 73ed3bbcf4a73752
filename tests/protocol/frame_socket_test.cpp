#include "protocol/frame_socket.h"

#include <gmock/gmock.h>

#include <asio/post.hpp>
#include <asio/write.hpp>

#include <fmt/format.h>

#include <map>
#include <numeric>
#include <random>
#include <thread>

#include "protocol/records/directory.h"
#include "protocol/records/session.h"

namespace tamwick::wire {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

// A server's socket on loopback, with a plain client socket at the other end that sends frames in one write.
class ServerSocket : public testing::Test {
protected:
    ServerSocket() {
        m_Handlers.badLength = [](int32_t) { ADD_FAILURE() << "bad length"; };
        m_Handlers.ended = [](std::error_code) {};
        m_Handlers.received = [this](NetMessage) { ++m_Turns.back(); };
        m_Handlers.later = [this](std::function<void()> turn) {
            m_Turns.push_back(0);
            asio::post(m_Io, std::move(turn));
        };
    }

    // A new connection, whose turns are counted afresh.
    std::shared_ptr<FrameSocket> Connect() {
        tcp::acceptor acceptor(m_Io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
        m_Client = tcp::socket(m_Io);
        m_Client.connect(acceptor.local_endpoint());
        m_Turns = {0};
        return std::make_shared<FrameSocket>(acceptor.accept());
    }
    void SendProbes(int count) {
        Bytes frames;
        for (int seq = 0; seq < count; ++seq) {
            const Bytes frame = NetMessage::Of(C2S_RTT{seq}).PackMessage();
            frames.insert(frames.end(), frame.begin(), frame.end());
        }
        asio::write(m_Client, asio::buffer(frames));
    }
    // The client's side taking that many whole frames as fast as they come, on a thread of its own. Closing the
    // server's side ends it, once it has read what the system still held for it; so it is only while the client has
    // sent nothing that the server leaves unread, for a close with bytes unread resets the connection.
    std::thread TakeFrames(int count, std::function<void(const NetMessage&)> check = [](const NetMessage&) {}) {
        return std::thread([this, count, check = std::move(check)] {
            FrameReader frames;
            Bytes buffer(1 << 20);
            std::error_code failed;
            for (int taken = 0; taken < count; ++taken) {
                while (!frames.HasMessage() && !failed)
                    frames.Append(ByteView(buffer).first(m_Client.read_some(asio::buffer(buffer), failed)));
                if (!frames.HasMessage())
                    return ADD_FAILURE() << "frame " << taken << " did not come whole: " << failed.message();
                check(*frames.UnPackMessage());
            }
        });
    }
    int Received() const { return std::accumulate(m_Turns.begin(), m_Turns.end(), 0); }
    // A paused socket leaves the io_context nothing to wait for, which stops it.
    void Run(std::chrono::milliseconds time) {
        m_Io.restart();
        m_Io.run_for(time);
    }
    // Until `count` messages have been handed on, or a few seconds have passed.
    void RunUntilReceived(int count) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (Received() < count && std::chrono::steady_clock::now() < deadline) Run(10ms);
    }

    asio::io_context m_Io;
    tcp::socket m_Client{m_Io};
    FrameSocket::Handlers m_Handlers;
    std::vector<int> m_Turns{0};  // Messages handed on in each turn.
};

// However much or little each message costs the server, a turn holds no more of them than its time allows.
TEST_F(ServerSocket, ATurnEndsOnceItsMessagesHaveTakenItsTime) {
    constexpr auto kTurnTime = 2ms;
    for (const std::chrono::microseconds cost : {300us, 1500us, 5000us}) {
        const std::shared_ptr<FrameSocket> socket = Connect();
        m_Handlers.received = [this, cost](NetMessage) {
            for (const auto until = std::chrono::steady_clock::now() + cost; std::chrono::steady_clock::now() < until;)
                continue;
            ++m_Turns.back();
        };
        socket->SetTurnTime(kTurnTime);
        socket->Start(m_Handlers);
        SendProbes(20);
        RunUntilReceived(20);
        socket->Close();
        const int most = std::max<int>(1, (kTurnTime + cost - 1us) / cost);
        EXPECT_EQ(Received(), 20) << cost.count();
        EXPECT_THAT(m_Turns, testing::Each(testing::Le(most))) << cost.count();
    }
}

// While the server says no, the socket hands on nothing more and reads nothing more, and once resumed it goes on
// where it stopped.
TEST_F(ServerSocket, TakesNothingMoreWhileTheServerSaysNo) {
    const std::shared_ptr<FrameSocket> socket = Connect();
    bool open = true;
    m_Handlers.received = [&](NetMessage message) {
        ++m_Turns.back();
        if (message.Read<C2S_RTT>().m_Seq == 2) open = false;
    };
    m_Handlers.mayTakeNext = [&] { return open; };
    socket->Start(m_Handlers);
    SendProbes(5);
    Run(100ms);
    EXPECT_EQ(Received(), 3);
    EXPECT_EQ(socket->BytesReceived(), 5 * 20u);
    EXPECT_FALSE(socket->FrameUnderWay());

    SendProbes(1);
    Run(50ms);
    EXPECT_EQ(socket->BytesReceived(), 5 * 20u);
    open = true;
    socket->Resume();
    RunUntilReceived(6);
    EXPECT_EQ(Received(), 6);
    EXPECT_EQ(socket->MessagesReceived(), 6u);
    socket->Close();
}

// A big answer goes out a bounded piece at a time, each in a turn of its own, so that the others on the io_context are
// served between two of its pieces, however fast its peer reads; and it comes whole, as one frame.
TEST_F(ServerSocket, WritesABigFrameAPieceATurn) {
    const std::shared_ptr<FrameSocket> socket = Connect();
    std::vector<size_t> pieces;
    std::vector<int> turnsBefore;  // Of the others, before each piece was written.
    int turns = 0;
    m_Handlers.sent = [&](uint32_t, size_t size) {
        pieces.push_back(size);
        turnsBefore.push_back(turns);
    };
    socket->Start(m_Handlers);
    const C2G_UploadGameData town{.m_Name = "Brook", .m_Data = Bytes(3 << 20, 7)};
    const size_t frame = NetMessage::Of(town).pTotalMessageSize();
    // The peer takes all as it comes.
    std::thread reader = TakeFrames(
        1, [&](const NetMessage& message) { EXPECT_EQ(message.Read<C2G_UploadGameData>().m_Data, town.m_Data); });
    // Someone else's turns, one after the other, for as long as the answer is being written.
    std::function<void()> other = [&] {
        ++turns;
        if (socket->BytesUnsent() > 0) asio::post(m_Io, other);
    };
    socket->Send(NetMessage::Of(town));
    asio::post(m_Io, other);
    for (const auto until = std::chrono::steady_clock::now() + 10s;
         socket->BytesUnsent() > 0 && std::chrono::steady_clock::now() < until;)
        Run(10ms);
    socket->Close();
    reader.join();

    EXPECT_EQ(std::accumulate(pieces.begin(), pieces.end(), size_t{0}), frame);
    EXPECT_THAT(pieces, testing::Each(testing::Le(FrameSocket::kWrittenATurn)));
    ASSERT_GT(pieces.size(), 2u);
    for (size_t each = 1; each < pieces.size(); ++each) EXPECT_GT(turnsBefore[each], turnsBefore[each - 1]) << each;
}

// What another peer sends between two pieces of big answers is handled before the next piece goes out: one whose
// message comes while a piece is being written waits for that piece at most, not for the one after it as well. So it
// is within one frame, and from the last piece of a frame to the first of the next.
TEST_F(ServerSocket, WhatComesWhileAPieceIsWrittenIsHandledBeforeTheNext) {
    struct Case {
        const char* name;
        int frames;
        size_t size;
    };
    // Frames too big to be packed together, of two pieces each: every other piece ends a block.
    const Case cases[] = {{"one frame", 1, 1 << 20}, {"a block each", 24, FrameSocket::kWrittenATurn + (8 << 10)}};
    for (const Case& c : cases) {
        const std::shared_ptr<FrameSocket> socket = Connect();
        tcp::acceptor acceptor(m_Io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
        tcp::socket other(m_Io);
        other.connect(acceptor.local_endpoint());
        other.set_option(tcp::no_delay(true));
        const auto asking = std::make_shared<FrameSocket>(acceptor.accept());

        // Pieces handed on when each small frame was sent, and when it was handled.
        std::vector<size_t> atSend, atHandling;
        const C2G_UploadGameData town{.m_Name = "Brook", .m_Data = Bytes(c.size - NetMessage::HEAD_SIZE - 64, 7)};
        const size_t frameSize = NetMessage::Of(town).pTotalMessageSize();
        size_t pieces = 0, written = 0, atBlockEnds = 0;
        m_Handlers.sent = [&](uint32_t, size_t size) {
            written += size;
            if (++pieces % 3 != 0) return;
            atSend.push_back(pieces);
            if (written % frameSize == 0) ++atBlockEnds;
            const Bytes frame = NetMessage::Of(C2S_RTT{static_cast<int32_t>(pieces)}).PackMessage();
            asio::write(other, asio::buffer(frame));
        };
        socket->Start(m_Handlers);
        FrameSocket::Handlers asked = m_Handlers;
        asked.sent = [](uint32_t, size_t) {};
        asked.received = [&](NetMessage) { atHandling.push_back(pieces); };
        asking->Start(asked);

        std::thread reader = TakeFrames(c.frames);
        for (int each = 0; each < c.frames; ++each) socket->Send(NetMessage::Of(town));
        for (const auto until = std::chrono::steady_clock::now() + 10s;
             (socket->BytesUnsent() > 0 || atHandling.size() < atSend.size()) &&
             std::chrono::steady_clock::now() < until;)
            Run(10ms);
        socket->Close();
        asking->Close();
        reader.join();

        ASSERT_GE(atSend.size(), 3u) << c.name;
        EXPECT_EQ(atHandling, atSend) << c.name;
        // Else the step from one block to the next would go untried.
        if (c.frames > 1) EXPECT_GE(atBlockEnds, 3u) << c.name;
    }
}

// Big answers written in pieces among small frames packed behind them, of several sends, to a peer that reads in small
// bites: each frame comes whole and in the order it was sent, and what `sent` tells of each send adds up to its frames.
TEST_F(ServerSocket, SmallFramesAmongBigOnesComeWholeAndInTheirOrder) {
    const std::shared_ptr<FrameSocket> socket = Connect();
    std::map<uint32_t, size_t> told, queued;
    m_Handlers.sent = [&](uint32_t sendId, size_t size) { told[sendId] += size; };
    // A small buffer, so that writes are cut short and frames come while others are half written.
    socket->Socket().set_option(asio::socket_base::send_buffer_size(8 << 10));
    socket->Start(m_Handlers);
    // A big one is told from the small ones by its size, and from the other big ones by its bytes.
    std::vector<NetMessage> frames;
    for (int each = 0; each < 40; ++each) {
        if (each % 7 == 3) {
            frames.push_back(NetMessage::Of(C2G_UploadGameData{
                .m_Name = "Brook", .m_Data = Bytes((100 << 10) + each * 1000, static_cast<uint8_t>(each))}));
        } else {
            frames.push_back(NetMessage::Of(C2S_RTT{each}));
        }
    }
    std::vector<std::string> got;
    std::thread reader([&] {
        FrameReader received;
        Bytes buffer(5000);
        std::error_code failed;
        while (got.size() < frames.size() && !failed) {
            received.Append(ByteView(buffer).first(m_Client.read_some(asio::buffer(buffer), failed)));
            while (received.HasMessage()) {
                const NetMessage message = *received.UnPackMessage();
                if (message.GetPacketHead()->mMsgId == MSG_ID::RTT) {
                    got.push_back(fmt::format("rtt {}", message.Read<C2S_RTT>().m_Seq));
                } else {
                    const Bytes data = message.Read<C2G_UploadGameData>().m_Data;
                    const bool same = std::ranges::all_of(data, [&](uint8_t byte) { return byte == data.front(); });
                    got.push_back(fmt::format("town {} of {}{}", data.front(), data.size(), same ? "" : ", mixed"));
                }
            }
        }
    });
    std::vector<std::string> sent;
    for (int each = 0; each < std::ssize(frames); ++each) {
        const uint32_t sendId = 1 + each % 3;
        const bool big = frames[each].pTotalMessageSize() > 1000;
        sent.push_back(big ? fmt::format("town {} of {}", each, (100 << 10) + each * 1000)
                           : fmt::format("rtt {}", each));
        queued[sendId] += frames[each].pTotalMessageSize();
        socket->Send(std::move(frames[each]), sendId);
        // Some while the one before is still being written.
        if (each % 5 == 0) Run(1ms);
    }
    for (const auto until = std::chrono::steady_clock::now() + 10s;
         socket->BytesUnsent() > 0 && std::chrono::steady_clock::now() < until;)
        Run(10ms);
    EXPECT_EQ(socket->BytesHeld(), 0u);
    // The peer reads what the system still holds for it, and then the end, also of a stream that lost its way.
    socket->Close();
    reader.join();

    EXPECT_EQ(got, sent);
    EXPECT_EQ(told, queued);
}

// An answer that holds a shared part rather than a copy goes out byte for byte as the same body joined would, with the
// shared part right behind the length field, at the very end, across the boundaries of the pieces and on them, and in
// a frame small enough to be packed; also when the system takes less than a piece at a time. It counts as held till it
// is written, and keeps the shared bytes alive for as long, after their owner has let them go.
TEST_F(ServerSocket, AFrameWithASharedPartGoesOutAsItsJoinedBody) {
    constexpr size_t kPiece = FrameSocket::kWrittenATurn, kPacked = FrameSocket::kPackedBlockSize,
                     kLength = NetMessage::HEAD_SIZE;
    struct Case {
        size_t around, at, shared;
    };
    const Case cases[] = {
        {100, 0, 3 * kPiece + 17},               // Right behind the length field.
        {100, 100, 3 * kPiece + 17},             // At the end of the body.
        {2 * kPiece, kPiece - kLength, kPiece},  // From one boundary to the next.
        {2 * kPiece, kPiece - kLength - 5, 10},  // Across one, a few bytes of it each side.
        {kPiece + 3, 1, 2 * kPiece - kLength},   // Across two, ending a byte past the second.
        {kPacked + 1000, kPacked + 999, 0},      // Empty, in a frame too big to be packed.
        {300, 120, 2000},                        // Packed with the frames beside it.
    };
    std::mt19937 random(74);
    const auto made = [&](size_t size) {
        Bytes bytes(size);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        return bytes;
    };
    for (const size_t buffer : {size_t{0}, size_t{8 << 10}}) {
        for (const Case& c : cases) {
            const std::string name = fmt::format("{} + {} at {}, send buffer {}", c.around, c.shared, c.at, buffer);
            const std::shared_ptr<FrameSocket> socket = Connect();
            if (buffer > 0) socket->Socket().set_option(asio::socket_base::send_buffer_size(static_cast<int>(buffer)));
            std::vector<size_t> pieces;
            m_Handlers.sent = [&](uint32_t, size_t size) { pieces.push_back(size); };
            socket->Start(m_Handlers);
            const Bytes around = made(c.around);
            auto shared = std::make_shared<const Bytes>(made(c.shared));
            const std::weak_ptr<const Bytes> kept = shared;
            Bytes joined(around.begin(), around.begin() + static_cast<ptrdiff_t>(c.at));
            joined.insert(joined.end(), shared->begin(), shared->end());
            joined.insert(joined.end(), around.begin() + static_cast<ptrdiff_t>(c.at), around.end());
            // A small frame on each side, so that the shared one is neither first nor last of what goes out.
            Bytes expected = NetMessage::Of(C2S_RTT{1}).PackMessage();
            for (const Bytes& frame :
                 {NetMessage(joined, true).PackMessage(), NetMessage::Of(C2S_RTT{2}).PackMessage()})
                expected.insert(expected.end(), frame.begin(), frame.end());

            NetMessage message(around, std::move(shared), c.at);
            EXPECT_EQ(message.pTotalMessageSize(), kLength + joined.size()) << name;
            socket->Send(NetMessage::Of(C2S_RTT{1}));
            socket->Send(std::move(message));
            socket->Send(NetMessage::Of(C2S_RTT{2}));
            EXPECT_GE(socket->BytesHeld(), c.shared) << name;
            // A packed frame holds a copy.
            EXPECT_EQ(kept.expired(), kLength + joined.size() <= kPacked) << name;
            Bytes got;
            std::thread reader([&] {
                Bytes bytes(5000);
                std::error_code failed;
                while (got.size() < expected.size() && !failed) {
                    const size_t size = m_Client.read_some(asio::buffer(bytes), failed);
                    got.insert(got.end(), bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size));
                }
            });
            for (const auto until = std::chrono::steady_clock::now() + 10s;
                 socket->BytesUnsent() > 0 && std::chrono::steady_clock::now() < until;)
                Run(10ms);
            EXPECT_EQ(socket->BytesHeld(), 0u) << name;
            EXPECT_TRUE(kept.expired()) << name;
            // The end comes after what was sent, and stops a reader that is still waiting for more.
            socket->Close();
            reader.join();

            EXPECT_TRUE(got == expected) << name;
            EXPECT_THAT(pieces, testing::Each(testing::Le(kPiece))) << name;
        }
    }
}

}  // namespace
}  // namespace tamwick::wire
