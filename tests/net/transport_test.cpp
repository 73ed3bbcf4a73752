/*
 * Drives the client's connections against the fixture's server, or against a TestSocket that
 * answers by hand. The test class registers itself as the listener of m_Net and turns each
 * callback into a line of m_Events, so that a test can compare the whole history, order included.
 * Time passes only where a test calls Wait or DoUpdate, and the expected events depend on those
 * calls standing where they do.
 */
#include "net/net_fixture.h"
#include "net/rtt_analysis.h"
#include "protocol/records/town_requests.h"
#include "support/hidden_server.h"
#include "support/logged.h"

namespace tamwick {
namespace {

using namespace wire;
using testing::ElementsAre;

class Transport : public NetTest, private INotifyNetEvent {
protected:
    Transport() {
        m_Server.emplace(m_Options);
        m_Net.RegINotifyNetEvent(this);
    }

    // Gives the attempt time to finish, so its outcome, "open" or "failed", is normally in
    // m_Events on return. The id comes back in either case.
    uint32_t Open(uint16_t port) {
        const uint32_t connId = m_Net.CreateTcpConnect("127.0.0.1", port);
        Wait(0.2f);
        return connId;
    }

    std::vector<std::string> m_Events;

private:
    void OnConnect(uint32_t, bool success) override { m_Events.push_back(success ? "open" : "failed"); }
    void OnDiscon(uint32_t, const std::string& reason) override { m_Events.push_back("closed by " + reason); }
    void OnRecv(uint32_t, const NetMessage& message, std::optional<PacketHead>) override {
        m_Events.push_back(fmt::format("echo {}", message.Read<S2C_RTT>().m_Seq));
    }
};

TEST_F(Transport, FramesKeepTheirOrderBehindOneTooLargeForASingleWrite) {
    // Without a login, as the client's writes are what this is about.
    m_Options.limits.frameBeforeLogin = FrameReader::kMaxFrameSize;
    // Replaces the server that the constructor built, so that the raised frame limit is in force
    // before the client connects.
    m_Server.emplace(m_Options);
    const uint32_t conn = Open(m_Server->Port());
    m_Net.SendTcp(conn, NetMessage::Of(C2S_RTT{1}));
    // Four million bytes cannot leave in one write. Were the next frame to overtake the rest of
    // this one or land inside it, the server could not read it and "echo 2" would not come.
    m_Net.SendTcp(conn, NetMessage::Of(C2G_UploadGameData{.m_Data = Bytes(4'000'000)}));
    m_Net.SendTcp(conn, NetMessage::Of(C2S_RTT{2}));
    Wait(0.1f);
    m_Net.DisConn(conn);
    Wait(0.1f);
    EXPECT_THAT(m_Events, ElementsAre("open", "echo 1", "echo 2", "closed by DisConn"));
    EXPECT_EQ(m_Net.GetConnState(conn), ConnState::NONE);
}

// A request sent now is answered in the second DoUpdate after Settle, not in the first. Two
// hundred rounds show that the delay does not drift.
TEST_F(Transport, OnceSettledAnAnswerIsExactlyTwoTicksAway) {
    const uint32_t conn = Open(m_Server->Port());
    for (int i = 0; i < 200; ++i) {
        // Drops the "open" of the first round and the echo of the one before, as ElementsAre
        // compares the full list.
        m_Events.clear();
        m_Net.SendTcp(conn, NetMessage::Of(C2S_RTT{i}));
        m_Net.Settle(&*m_Server);
        m_Net.DoUpdate(1);
        ASSERT_THAT(m_Events, testing::IsEmpty());
        m_Net.DoUpdate(1);
        ASSERT_THAT(m_Events, ElementsAre(fmt::format("echo {}", i)));
    }
}

// Four ends, each with one event: a send before the connection is open, a server that goes away,
// and a port where nobody listens any more, with one "open" between them. Port 0 is refused at
// once with id 0 and leaves no event.
TEST_F(Transport, EveryEndOfAConnectionIsReportedOnce) {
    const uint16_t port = m_Server->Port();
    EXPECT_EQ(m_Net.CreateTcpConnect("127.0.0.1", 0), 0);
    // There is no Wait between connecting and sending, so the send finds the connection
    // unfinished, returns false and closes it.
    EXPECT_FALSE(m_Net.SendTcp(m_Net.CreateTcpConnect("127.0.0.1", port), NetMessage::Of(C2S_RTT{})));
    m_Net.CreateTcpConnect("localhost", port);
    Wait(0.3f);
    m_Server.reset();
    Wait(0.2f);
    Open(port);
    EXPECT_THAT(m_Events, ElementsAre("closed by SendTcp", "open", "closed by OnRecv", "failed"));
}

// The same message passes before the connection is marked and is refused after, while a heartbeat
// still passes. The peer then reads one OPERATE followed directly by HEARTBEAT, which shows that
// the refused message left no bytes behind.
TEST_F(Transport, OnlyTheGameConnectionRefusesHighIds) {
    const TestSocket listener = TestSocket::Listen();
    const uint32_t conn = Open(listener.Port());
    EXPECT_TRUE(m_Net.SendTcp(conn, NetMessage::Of(C2G_Operate{})));
    m_Net.MarkAsGameConnection(conn);
    EXPECT_FALSE(m_Net.SendTcp(conn, NetMessage::Of(C2G_Operate{})));
    EXPECT_TRUE(m_Net.SendTcp(conn, NetMessage::Of(C2G_Heartbeat{})));
    Wait(0.1f);

    // Accepting this late works because the system completes the connection in the listener's
    // queue and keeps the bytes that arrive.
    TestSocket peer = listener.Accept();
    EXPECT_EQ(peer.Receive().value().GetPacketHead()->mMsgId, MSG_ID::OPERATE);
    EXPECT_EQ(peer.Receive().value().GetPacketHead()->mMsgId, MSG_ID::HEARTBEAT);
}

TEST_F(Transport, AnOpenedGateHandsTheHighIdsToItsSinkAndNotToTheWire) {
    const TestSocket listener = TestSocket::Listen();
    const uint32_t conn = Open(listener.Port());
    m_Net.MarkAsGameConnection(conn);
    {
        // The gate is open only as long as this object lives, so the inner block decides when
        // OPERATE is refused again.
        HiddenServer hidden;
        EXPECT_TRUE(m_Net.SendTcp(conn, NetMessage::Of(C2G_Operate{})));
        ASSERT_EQ(hidden.SentOf<C2G_Operate>().size(), 1u);
        EXPECT_TRUE(MessageGate::Carries(MSG_ID::OPERATE));
    }
    EXPECT_FALSE(MessageGate::Carries(MSG_ID::OPERATE));
    EXPECT_FALSE(m_Net.SendTcp(conn, NetMessage::Of(C2G_Operate{})));
    EXPECT_TRUE(m_Net.SendTcp(conn, NetMessage::Of(C2G_Heartbeat{})));
    Wait(0.1f);

    TestSocket peer = listener.Accept();
    // The heartbeat is the first thing on the wire, so neither OPERATE went there, not the one the
    // sink took nor the one refused later.
    EXPECT_EQ(peer.Receive().value().GetPacketHead()->mMsgId, MSG_ID::HEARTBEAT);
}

TEST_F(Transport, ABadMessageIsDroppedButABadLengthEndsDelivery) {
    const TestSocket listener = TestSocket::Listen();
    Open(listener.Port());
    const TestSocket peer = listener.Accept();
    peer.Send(G2C_Heartbeat{});  // Too short for the listener, which reads an echo.
    peer.Send(S2C_RTT{5});
    // Read with the highest byte first, 80 00 00 00 is -2147483648, the length that the log must
    // name. After it the stream has no known frame boundary, so the valid echo 6 behind it is not
    // delivered.
    peer.SendRaw(Bytes{0x80, 0, 0, 0});
    peer.Send(S2C_RTT{6});
    Wait(0.5f);
    EXPECT_THAT(m_Events, ElementsAre("open", "echo 5"));
    EXPECT_TRUE(TakeError("message ends early"));
    EXPECT_TRUE(TakeError("totalDataSize <= 0 , totalDataSize=-2147483648"));
}

// What answers at an address without speaking the protocol is told of once, however often it is asked again, and again
// when its answer changes, or once it has spoken as a server does in between. None of it is an error of the game's.
TEST_F(Transport, APeerThatDoesNotSpeakTheProtocolIsToldOfOnceAndAgainWhenItChanges) {
    const TestSocket listener = TestSocket::Listen();
    const auto answer = [&](ByteView bytes) {
        Open(listener.Port());
        const TestSocket peer = listener.Accept();
        peer.SendRaw(bytes);
        Wait(0.2f);
    };
    // Counts over the whole log so far, which is why the expected number for "HTTP" grows from 1
    // to 2 below. Searching on from one past each hit finds the next one.
    const auto toldOf = [](std::string_view began) {
        const std::string logged = Logged(), told = fmt::format("(its answer began {})", began);
        int times = 0;
        for (size_t at = logged.find(told); at != std::string::npos; at = logged.find(told, at + 1)) ++times;
        return times;
    };
    const ByteView web = AsBytes("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
    answer(web);
    answer(web);
    EXPECT_EQ(toldOf("\"HTTP\""), 1);
    answer(AsBytes("SSH-2.0-OpenSSH_9.2\r\n"));
    // Only the first four bytes are quoted, and as hex, since they are not printable: 16 03 01 00,
    // without the 2A.
    answer(Bytes{0x16, 0x03, 0x01, 0x00, 0x2A});  // a TLS handshake
    EXPECT_EQ(toldOf("\"SSH-\""), 1);
    EXPECT_EQ(toldOf("16 03 01 00"), 1);
    // One proper frame makes the address count as a server again, so the web answer after it is
    // told of anew.
    answer(NetMessage::Of(S2C_RTT{1}).PackMessage());
    answer(web);
    EXPECT_EQ(toldOf("\"HTTP\""), 2);
    EXPECT_TRUE(WasLogged(fmt::format("What answers at 127.0.0.1:{} does not speak", listener.Port())));
}

TEST_F(Transport, ProbesReportIndependently) {
    const TestSocket silent = TestSocket::Listen();
    // The temporary listener is closed at the end of this statement, which leaves a port number
    // with nobody behind it.
    const uint16_t closedPort = TestSocket::Listen().Port();
    std::map<uint16_t, float> results;
    for (const uint16_t port : {silent.Port(), m_Server->Port(), closedPort}) {
        RTTAnalysis::instance().Analyse({.port = port}, {Forever, [&, port](float rtt) { results[port] = rtt; }});
    }
    // Together the two waits bracket the time limit: at 4.9 the silent probe has not reported, and
    // by 5.3 it has failed. The other two must have reported before, so one slow probe does not
    // hold them up.
    Wait(4.9f);
    EXPECT_LT(results.at(m_Server->Port()), 0.1f);
    EXPECT_EQ(results.at(closedPort), RTTAnalysis::kFailed);
    EXPECT_FALSE(results.contains(silent.Port()));
    Wait(0.4f);
    EXPECT_EQ(results.at(silent.Port()), RTTAnalysis::kFailed);

    TestSocket peer = silent.Accept();
    EXPECT_EQ(peer.Receive().value().GetPacketHead()->mMsgId, MSG_ID::RTT);
    // An empty result means the stream ended. A connection still open would run into the socket's
    // timeout and throw.
    EXPECT_FALSE(peer.Receive()) << "the probe's connection is closed";
}

}  // namespace
}  // namespace tamwick
