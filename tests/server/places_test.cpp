#include <gmock/gmock.h>

#include <poll.h>

#include <atomic>
#include <deque>
#include <thread>

#include "protocol/records/session.h"
#include "server/server_process.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

// A login that the server refuses at once: an id it does not know, with a password that no server makes.
void SendRefusedLogin(Peer& peer) {
    peer.Send(C2G_LoginGame{.mGuestPwd = "\xE5\xAF\x86"}, 4242);
    while (const std::optional<NetMessage> answer = peer.Receive()) {
        const PacketHead head = answer->GetPacketHead().value();
        if (head.mMsgId != MSG_ID::LOGIN_GAME) continue;
        EXPECT_NE(head.mResultCode, MSG_CODE::SUCCESS);
        return;
    }
    ADD_FAILURE() << "the refused login was not answered";
}

// One account logs in on every place of the server, each connection in turn, and each then sends a second login that is
// refused, which takes its account from it: none of them is a player any more, and a newcomer gets in.
TEST(PlacesOnAFullServer, AreNotKeptByConnectionsWhoseSecondLoginWasRefused) {
    constexpr int kPlaces = 4;
    const ServerProcess server(std::vector<std::string>{"--connections", std::to_string(kPlaces)});
    Account newcomer;
    {
        Peer made(server.Port(), 9);
        newcomer = NewPlayer(made);
    }
    std::vector<Peer> places;
    Peer first(server.Port(), 2);
    const Account one = NewPlayer(first);
    SendRefusedLogin(first);
    places.push_back(std::move(first));
    for (int i = 1; i < kPlaces; ++i) {
        Peer& place = places.emplace_back(server.Port(), 2 + i);
        ASSERT_TRUE(place.LogIn(one.id, one.password)) << i;
        SendRefusedLogin(place);
    }

    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto began = std::chrono::steady_clock::now();
        Peer peer(server.Port(), 9);
        EXPECT_TRUE(peer.LogIn(newcomer.id, newcomer.password)) << attempt;
        EXPECT_LT(MsSince(began), 1000);
    }
    // The end of the place given up reaches its peer on a path of its own, which a busy machine can hold up for a
    // moment after the newcomer's answers have come.
    const auto looked = std::chrono::steady_clock::now();
    auto closed = std::ranges::count_if(places, [](const Peer& peer) { return ClosedByServer(peer); });
    while (closed == 0 && MsSince(looked) < 2000) {
        std::this_thread::sleep_for(10ms);
        closed = std::ranges::count_if(places, [](const Peer& peer) { return ClosedByServer(peer); });
    }
    EXPECT_GE(closed, 1) << "in the place of one of them";
}

// 256 players of 26 addresses, ten of each but for a few, hold every place, and each that the server closes dials
// again at once and logs in, as its game would after a lost connection; beside them, connections that never log in
// are dialled every 2 ms from the same addresses. A newcomer from another address, logging in every tenth of a second,
// gets in each time, in the place of one of the addresses that hold most, and soon: the crowd never takes its place
// back while its login is under way.
void NewcomerBesidePlayersWhoDialAgainAtOnce(const char* name, bool neverLoggingIn) {
    constexpr int kPlaces = 256, kAddresses = 26;
    constexpr auto kLength = 10s;
    const ServerProcess server(AccountsAnHour(10));
    const int newcomerHost = 2 + kAddresses;
    // Each try is a player that the server has not let in since it started, as after a restart, or one of the many
    // more accounts than it remembers right logins of: its password is checked by the stored hash, which takes the
    // pool a good part of a millisecond.
    std::vector<Account> newcomers;
    for (int i = 0; i < 120; ++i) {
        Peer made(server.Port(), 100 + i / 10);
        made.Send(C2G_LoginGame{});
        const NetMessage registered = made.Receive().value();
        newcomers.push_back(
            {registered.GetPacketHead().value().mPlayerId, registered.Read<G2C_LoginGame>().m_GuestPwd});
    }
    // Each try dials, logs in and closes; in if it was let in within a second.
    size_t nextNewcomer = 0;
    const auto tryFor = [&](std::chrono::milliseconds length) {
        std::vector<double> inMs;
        int made = 0;
        const auto until = std::chrono::steady_clock::now() + length;
        for (auto next = std::chrono::steady_clock::now(); next < until; next += 100ms) {
            std::this_thread::sleep_until(next);
            const Account& newcomer = newcomers.at(nextNewcomer++);
            const auto began = std::chrono::steady_clock::now();
            Peer peer(server.Port(), newcomerHost);
            ++made;
            if (peer.LogIn(newcomer.id, newcomer.password) && MsSince(began) < 1000) inMs.push_back(MsSince(began));
        }
        return std::pair(made, inMs);
    };
    const auto [madeAlone, alone] = tryFor(1900ms);

    struct Player {
        int host;
        Account account;
        Peer peer;
    };
    std::vector<Player> crowd;
    for (int i = 0; i < kPlaces; ++i) {
        const int host = 2 + i % kAddresses;
        Peer peer(server.Port(), host);
        const Account account = NewPlayer(peer);
        crowd.push_back({host, account, std::move(peer)});
    }
    std::atomic<bool> on = true;
    std::atomic<int> takenBack = 0, dialled = 0;
    // Those that were closed dial again at once and log in.
    std::thread again([&] {
        std::vector<pollfd> watched(crowd.size());
        while (on) {
            for (size_t i = 0; i < crowd.size(); ++i) watched[i] = {crowd[i].peer.Descriptor(), POLLIN | POLLRDHUP};
            poll(watched.data(), watched.size(), 2);
            for (size_t i = 0; i < crowd.size() && on; ++i) {
                Player& player = crowd[i];
                if (watched[i].revents == 0 && player.peer.Descriptor() >= 0) continue;
                if (player.peer.Descriptor() >= 0 && !ClosedByServer(player.peer)) continue;
                player.peer = Peer(server.Port(), player.host);
                if (player.peer.LogIn(player.account.id, player.account.password)) ++takenBack;
            }
        }
    });
    // And connections that never log in, dialled every 2 ms from each of their addresses; the test keeps the last two
    // of each open.
    std::thread unlogged([&] {
        if (!neverLoggingIn) return;
        std::vector<std::deque<Peer>> peers(kAddresses);
        for (auto next = std::chrono::steady_clock::now(); on; next += 2ms) {
            std::this_thread::sleep_until(next);
            for (int i = 0; i < kAddresses; ++i) {
                peers[i].emplace_back(server.Port(), 2 + i);
                if (peers[i].size() > 2) peers[i].pop_front();
                ++dialled;
            }
        }
    });
    std::this_thread::sleep_for(500ms);
    const auto [made, in] = tryFor(kLength);
    on = false;
    again.join();
    unlogged.join();

    const auto open = std::ranges::count_if(crowd, [](const Player& player) { return !ClosedByServer(player.peer); });
    fmt::print(
        "{}: a newcomer beside {} players of {} addresses who dial again at once got in within a second {} times of "
        "{}, in {:.1f} ms median and {:.1f} ms at most, {:.1f} and {:.1f} times alone ({} of {}, {:.2f} / {:.2f} ms); "
        "the crowd took {} places back and holds {}; {} connections that never log in dialled\n",
        name, kPlaces, kAddresses, in.size(), made, Median(in), in.empty() ? 0.0 : std::ranges::max(in),
        Median(in) / Median(alone), (in.empty() ? 0.0 : std::ranges::max(in)) / std::ranges::max(alone), alone.size(),
        madeAlone, Median(alone), std::ranges::max(alone), takenBack.load(), open, dialled.load());
    testing::Test::RecordProperty("let_in", std::ssize(in));
    EXPECT_EQ(std::ssize(alone), madeAlone);
    EXPECT_GE(std::ssize(in) * 10, made * 9);
    // The places that it left were taken back, so that the server was full at each try; beside connections that never
    // log in, which fill a place that comes free as soon, many are taken back only once those have waited too long.
    if (neverLoggingIn) {
        EXPECT_GT(takenBack, 0);
    } else {
        EXPECT_GE(takenBack, std::ssize(in) - 1);
    }
}

TEST(PlacesOnAFullServer, GoToANewcomerBesidePlayersOfAFewAddressesWhoDialAgainAtOnce) {
    NewcomerBesidePlayersWhoDialAgainAtOnce("players", false);
}

TEST(PlacesOnAFullServer, GoToANewcomerBesidePlayersAndConnectionsThatNeverLogIn) {
    NewcomerBesidePlayersWhoDialAgainAtOnce("players and connections that never log in", true);
}

}  // namespace
}  // namespace tamwick
