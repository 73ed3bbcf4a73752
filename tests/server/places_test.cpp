#include <gmock/gmock.h>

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

// 256 players of 26 addresses, ten of each but for a few, hold every place, and take each place back that comes free.
// A newcomer from another address gets in, each time in the place of one of the addresses that hold most, and soon.
TEST(PlacesOnAFullServer, GoToANewcomerBesidePlayersOfAFewAddresses) {
    constexpr int kPlaces = 256, kAddresses = 26, kTries = 10;
    const ServerProcess server(AccountsAnHour(10));
    Account newcomer;
    {
        Peer made(server.Port(), 2 + kAddresses);
        newcomer = NewPlayer(made);
    }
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
    // Those that were closed dial again, as their games would, and are let in while there is room.
    const auto takeBack = [&] {
        int back = 0;
        for (Player& player : crowd) {
            if (!ClosedByServer(player.peer)) continue;
            player.peer = Peer(server.Port(), player.host);
            if (player.peer.LogIn(player.account.id, player.account.password)) ++back;
        }
        return back;
    };

    int letIn = 0, takenBack = 0;
    std::vector<double> waitedMs;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const auto began = std::chrono::steady_clock::now();
        {
            Peer peer(server.Port(), 2 + kAddresses);
            if (peer.LogIn(newcomer.id, newcomer.password) && peer.Sync()) {
                waitedMs.push_back(MsSince(began));
                ++letIn;
            }
        }
        std::this_thread::sleep_for(100ms);
        takenBack += takeBack();
    }
    const auto open = std::ranges::count_if(crowd, [](const Player& player) { return !ClosedByServer(player.peer); });
    fmt::print(
        "a newcomer beside {} players of {} addresses got in {} times of {}, in {:.1f} ms at most; the crowd took "
        "{} places back and holds {}\n",
        kPlaces, kAddresses, letIn, kTries, waitedMs.empty() ? 0.0 : std::ranges::max(waitedMs), takenBack, open);
    RecordProperty("let_in", letIn);
    EXPECT_GE(letIn, 9);
    for (const double ms : waitedMs) EXPECT_LT(ms, 1000);
    EXPECT_GE(takenBack, letIn - 1) << "the places it left were taken back, so that the server was full at each try";
}

}  // namespace
}  // namespace tamwick
