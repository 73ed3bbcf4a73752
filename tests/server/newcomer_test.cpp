#include <gmock/gmock.h>
#include <poll.h>

#include <atomic>
#include <thread>

#include "protocol/records/session.h"
#include "server/server_process.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

constexpr int kAddresses = 8, kPerAddress = 16;

struct Tries {
    int made = 0, letIn = 0;
    std::vector<double> waitedMs;  // Of each try, let in or not, until it knew.
};

// A newcomer from an address of its own dials every tenth of a second and logs in, as a game would, until `length`
// has passed; each try is let in or turned away, and then closed.
Tries Newcomer(uint16_t port, const Account& account, std::chrono::seconds length) {
    Tries tries;
    const auto until = std::chrono::steady_clock::now() + length;
    for (auto next = std::chrono::steady_clock::now(); next < until; next += 100ms) {
        std::this_thread::sleep_until(next);
        const auto began = std::chrono::steady_clock::now();
        Peer newcomer(port, 2 + kAddresses);
        ++tries.made;
        if (newcomer.Descriptor() >= 0 && newcomer.LogIn(account.id, account.password)) ++tries.letIn;
        tries.waitedMs.push_back(MsSince(began));
    }
    return tries;
}

struct Crowd {
    const char* name;
    std::vector<std::string> args;
    std::chrono::seconds length;
    friend void PrintTo(const Crowd& crowd, std::ostream* out) { *out << crowd.name; }
};

class Newcomers : public testing::TestWithParam<Crowd> {};

// Eight addresses hold sixteen connections each that never log in, and dial again as soon as the login time-out has
// closed one. The server's own total leaves room beside them; where it does not, a newcomer takes the place of the one
// that has waited longest without logging in. Either way a newcomer gets in at once.
TEST_P(Newcomers, GetInBesideConnectionsThatNeverLogIn) {
    const Crowd& crowd = GetParam();
    const ServerProcess server(crowd.args);
    Peer first(server.Port(), 2 + kAddresses);
    const Account account = NewPlayer(first);
    first.Close();
    const Tries alone = Newcomer(server.Port(), account, 2s);

    std::vector<Peer> crowding;
    for (int i = 0; i < kAddresses * kPerAddress; ++i) crowding.emplace_back(server.Port(), 2 + i % kAddresses);
    std::atomic<bool> on = true;
    int dialled = 0;
    std::thread again([&] {
        while (on) {
            for (Peer& peer : crowding) {
                if (peer.Descriptor() >= 0 && !ClosedByServer(peer)) continue;
                const int host = 2 + (&peer - crowding.data()) % kAddresses;
                peer = Peer(server.Port(), host);
                ++dialled;
            }
            std::this_thread::sleep_for(2ms);
        }
    });
    std::this_thread::sleep_for(500ms);
    const Tries crowded = Newcomer(server.Port(), account, crowd.length);
    on = false;
    again.join();

    fmt::print(
        "{}: beside {} connections that never log in, dialled again {} times, a newcomer got in {} times of {} in {} "
        "s, each try knowing in {:.1f} ms median, {:.1f} ms at most (alone {} of {}, {:.1f} ms at most)\n",
        crowd.name, crowding.size(), dialled, crowded.letIn, crowded.made, crowd.length.count(),
        Median(crowded.waitedMs), std::ranges::max(crowded.waitedMs), alone.letIn, alone.made,
        std::ranges::max(alone.waitedMs));
    EXPECT_EQ(alone.letIn, alone.made);
    EXPECT_GE(crowded.letIn * 10, crowded.made * 9);
    EXPECT_LT(std::ranges::max(crowded.waitedMs), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    , Newcomers,
    testing::Values(Crowd{"AtTheDefaults", {}, 30s},
                    Crowd{"OnAServerThatTheyFill", {"--connections", std::to_string(kAddresses* kPerAddress)}, 10s}),
    [](const testing::TestParamInfo<Crowd>& info) { return info.param.name; });

// A server full of logged-in players, each of an address of its own, turns a newcomer away at once, and keeps every
// player.
TEST(AFullServer, TurnsANewcomerAwayAtOnceAndKeepsEveryPlayer) {
    constexpr int kPlayers = 8;
    const ServerProcess server(std::vector<std::string>{"--connections", std::to_string(kPlayers)});
    std::vector<Peer> players;
    for (int i = 0; i < kPlayers; ++i) NewPlayer(players.emplace_back(server.Port(), 2 + i));
    Peer unlogged(server.Port(), 2 + kPlayers);
    const auto began = std::chrono::steady_clock::now();
    unlogged.Send(C2S_RTT{1});
    EXPECT_FALSE(unlogged.Receive().has_value());
    EXPECT_LT(MsSince(began), 1000);
    for (Peer& player : players) EXPECT_TRUE(player.Sync());
}

// What a connection costs the server in memory, before its login and once it has logged in: the buffers that it
// reads and writes with are small until a frame needs them.
TEST(AConnection, CostsLittleMemoryBeforeItsLoginAndAfterIt) {
    constexpr int kConnections = 200;
    // Time enough for all to log in, which the sanitizers' build makes slow.
    std::vector<std::string> flags{"--connections-per-address",
                                   std::to_string(kConnections),
                                   "--connections",
                                   std::to_string(kConnections + 8),
                                   "--login-timeout",
                                   "300"};
    std::ranges::copy(AccountsAnHour(kConnections), std::back_inserter(flags));
    const ServerProcess server(flags);
    std::vector<Peer> peers;
    // A few first, so that what the first connection and login bring once (the store's pages, the threads' arenas)
    // is not counted as theirs.
    for (int i = 0; i < 8; ++i) NewPlayer(peers.emplace_back(server.Port(), 2));
    const double before = server.MiB();
    std::vector<Peer> counted;
    counted.reserve(kConnections);
    for (int i = 0; i < kConnections; ++i) {
        Peer& peer = counted.emplace_back(server.Port(), 3);
        ASSERT_TRUE(peer.Sync());
    }
    const double unlogged = server.MiB();
    for (Peer& peer : counted) NewPlayer(peer);
    for (Peer& peer : counted) ASSERT_TRUE(peer.Sync());
    const double loggedIn = server.MiB();
    const double kibBefore = (unlogged - before) * 1024 / kConnections;
    const double kibAfter = (loggedIn - before) * 1024 / kConnections;
    fmt::print("{} connections: {:.1f} KiB each before their login, {:.1f} KiB each once logged in ({:.1f} MiB)\n",
               kConnections, kibBefore, kibAfter, loggedIn);
    RecordProperty("kib_before_login", fmt::format("{:.1f}", kibBefore));
    RecordProperty("kib_after_login", fmt::format("{:.1f}", kibAfter));
    // The address sanitizer puts room of its own around every allocation.
    constexpr double kRoomAround = kAddressSanitizer ? 4 : 1;
    EXPECT_LT(kibBefore, 16 * kRoomAround);
    EXPECT_LT(kibAfter, 32 * kRoomAround);
}

// A large frame that came with the start of the next behind it, as an upload does with the heartbeat sent after it,
// keeps none of its room once it is cut: the server counts that room, and the work on the upload holds a copy.
TEST(AConnection, KeepsNoRoomOfALargeFrameOnceItIsCut) {
    FrameReader frames;
    const Bytes upload = NetMessage::Of(C2G_UploadGameData{.m_Data = Bytes(1 << 20, 7)}).PackMessage();
    const Bytes heartbeat = NetMessage::Of(C2G_Heartbeat{}).PackMessage();
    frames.Append(upload);
    frames.Append(ByteView(heartbeat).first(3));
    ASSERT_TRUE(frames.UnPackMessage());
    EXPECT_LT(frames.BytesHeld(), 1024u);
    frames.Append(ByteView(heartbeat).subspan(3));
    EXPECT_EQ(frames.UnPackMessage()->GetPacketHead()->mMsgId, MSG_ID::HEARTBEAT);
}

}  // namespace
}  // namespace tamwick
