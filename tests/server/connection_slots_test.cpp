#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>

#include <thread>

#include "protocol/records/session.h"
#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "server/server_process.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

double SecondsSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Whether a message of that kind comes before the connection ends, skipping the others.
bool Hears(Peer& peer, MSG_ID id) {
    while (const std::optional<NetMessage> message = peer.Receive()) {
        if (message->GetPacketHead()->mMsgId == id) return true;
    }
    return false;
}

// What the server sends on the connection until it closes it: whether it said that the player is logged out.
bool HearsItIsLoggedOut(Peer& peer) {
    bool told = false;
    while (const std::optional<NetMessage> message = peer.Receive()) {
        if (message->GetPacketHead()->mMsgId == MSG_ID::NOTIFY_LOGOUT) told = true;
    }
    return told;
}

// Logins of 128 addresses, one each, that take every place the server has, so that no address holds more places than
// a newcomer's would, but for one player's game among them, which sends its heartbeats. Half of the others then stay
// silent, and half trickle in a frame of the largest upload a little faster than any speed that the frame time-out
// cuts. A new player trying again and again is kept out only until the idle time-out has closed them, and the player's
// game is not closed.
TEST(ServerSlots, IdleOrTricklingLoginsKeepANewPlayerOutNoLongerThanTheIdleTimeOut) {
    constexpr int kAddresses = 8;
    constexpr int kPerAddress = 16;
    constexpr double kIdleTimeOut = 4;     // Seconds.
    constexpr size_t kTrickleRate = 1126;  // Bytes a second: 1.1 KiB.
    constexpr auto kTrickleEvery = 100ms;
    std::vector<std::string> flags{"--idle-timeout", fmt::format("{}", kIdleTimeOut), "--connections",
                                   std::to_string(kAddresses * kPerAddress)};
    std::ranges::copy(AccountsAnHour(kPerAddress), std::back_inserter(flags));
    const ServerProcess server(flags);
    const int32_t largest = LargestUploadOfTheServer();

    // While they come, those already in send heartbeats, so that every idle time begins once all are in.
    std::vector<Peer> hostile;
    std::optional<Peer> game;
    auto lastKeptUp = std::chrono::steady_clock::now();
    for (int i = 0; i < kAddresses * kPerAddress; ++i) {
        Peer peer(server.Port(), 2 + i);
        NewPlayer(peer);
        if (i == 0) {
            game.emplace(std::move(peer));
        } else {
            hostile.push_back(std::move(peer));
        }
        if (std::chrono::steady_clock::now() - lastKeptUp < 500ms) continue;
        lastKeptUp = std::chrono::steady_clock::now();
        for (const Peer& each : hostile) each.Send(C2G_Heartbeat{});
        game->Sync();
    }
    for (const Peer& each : hostile) {
        each.Send(C2G_Heartbeat{});
        fcntl(each.Descriptor(), F_SETFL, O_NONBLOCK);
    }
    game->Sync();
    const auto began = std::chrono::steady_clock::now();
    const double ranBefore = server.RunMs();

    // Every second one trickles: the head of its frame at once, then the rest at its rate.
    Bytes frame = GetBytes(static_cast<uint32_t>(largest));
    std::ranges::reverse(frame);
    frame.resize(largest, 0x5A);
    std::atomic<bool> trying = true;
    std::thread trickle([&] {
        std::vector<size_t> sent(hostile.size(), 0);
        for (int round = 0; trying; ++round) {
            for (size_t i = 1; i < hostile.size(); i += 2) {
                const size_t piece = round == 0 ? 4 : kTrickleRate * kTrickleEvery.count() / 1000;
                const ssize_t written = send(hostile[i].Descriptor(), frame.data() + sent[i],
                                             std::min(piece, frame.size() - sent[i]), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (written > 0) sent[i] += written;
            }
            std::this_thread::sleep_until(began + (round + 1) * kTrickleEvery);
        }
    });

    // The new player tries as a game that finds no room does, again and again; the player's game beats on.
    int tries = 0;
    bool firstRefused = false;
    std::optional<double> letIn;
    auto lastBeat = began;
    while (!letIn && SecondsSince(began) < 3 * kIdleTimeOut) {
        Peer newcomer(server.Port(), 2 + kAddresses * kPerAddress);
        newcomer.Send(C2S_RTT{++tries});
        const bool answered = newcomer.Receive().has_value();
        if (answered) letIn = SecondsSince(began);
        if (tries == 1) firstRefused = !answered;
        if (std::chrono::steady_clock::now() - lastBeat > std::chrono::duration<double>(kIdleTimeOut / 4)) {
            lastBeat = std::chrono::steady_clock::now();
            game->Send(C2G_Heartbeat{});
            EXPECT_TRUE(Hears(*game, MSG_ID::HEARTBEAT));
        }
        std::this_thread::sleep_for(100ms);
    }
    trying = false;
    trickle.join();
    const double ran = server.RunMs() - ranBefore;
    // They went at once: each close is waited for, 5 s at most.
    std::vector<bool> gone(hostile.size(), false);
    for (const auto looked = std::chrono::steady_clock::now();
         std::ranges::count(gone, false) > 0 && SecondsSince(looked) < 5; std::this_thread::sleep_for(10ms)) {
        for (size_t i = 0; i < hostile.size(); ++i) gone[i] = gone[i] || ClosedByServer(hostile[i]);
    }
    const auto closed = std::ranges::count(gone, true);
    game->Sync();

    fmt::print(
        "a new player let in {} after {} tries (the idle time-out is {} s); {} of the {} silent or trickling logins "
        "closed, the game that beats {}; the server ran {:.0f} ms meanwhile\n",
        letIn ? fmt::format("{:.2f} s on", *letIn) : "never", tries, kIdleTimeOut, closed, hostile.size(),
        ClosedByServer(*game) ? "closed" : "kept", ran);
    EXPECT_TRUE(firstRefused) << "the server had room from the start";
    ASSERT_TRUE(letIn.has_value());
    EXPECT_GT(*letIn, 0.75 * kIdleTimeOut);
    EXPECT_LT(*letIn, 2 * kIdleTimeOut);
    EXPECT_EQ(closed, std::ssize(hostile));
    EXPECT_FALSE(ClosedByServer(*game));
}

// One game holds an account at a time. A login of it on another connection takes over, and the older connection
// hears that its player is logged out and is closed; it speaks for no one meanwhile. Of two connections it is the one
// that came later that holds the account, even when the earlier one's login comes last, as that of a game's old
// connection may when the game has given up on it and dialled again.
TEST(ServerSlots, AnAccountsLaterLoginClosesItsEarlierConnection) {
    const ServerProcess server({});
    Peer first(server.Port(), 2);
    const Account ann = NewPlayer(first);

    // All the places of an address, logged in as one account, leave it one.
    std::vector<Peer> same;
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(same.emplace_back(server.Port(), 7).LogIn(ann.id, ann.password)) << i;
    EXPECT_TRUE(HearsItIsLoggedOut(first));
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(HearsItIsLoggedOut(same[i])) << i;

    Peer second(server.Port(), 3);
    ASSERT_TRUE(second.LogIn(ann.id, ann.password));
    EXPECT_TRUE(HearsItIsLoggedOut(same.back()));
    second.Send(C2G_UploadGameData{.m_Lvl = 7, .m_Name = "Second", .m_Data = Bytes(100, 7)}, ann.id);
    second.Sync();

    Peer earlier(server.Port(), 4);
    earlier.Sync();
    Peer later(server.Port(), 5);
    ASSERT_TRUE(later.LogIn(ann.id, ann.password));
    EXPECT_TRUE(HearsItIsLoggedOut(second));
    earlier.Send(C2G_LoginGame{.mGuestPwd = ann.password}, ann.id);
    EXPECT_TRUE(HearsItIsLoggedOut(earlier));

    // A login with a wrong password takes nothing over.
    Peer stranger(server.Port(), 8);
    std::string wrong = ann.password;
    wrong.back() = wrong.back() == 'x' ? 'y' : 'x';
    EXPECT_FALSE(stranger.LogIn(ann.id, wrong));

    // The one that holds it speaks for its player.
    later.Send(C2G_UploadGameData{.m_Lvl = 9, .m_Name = "Later", .m_Data = Bytes(100, 9)}, ann.id);
    later.Sync();
    Peer visitor(server.Port(), 6);
    NewPlayer(visitor);
    visitor.Send(C2G_VisitOther{ann.id});
    std::optional<NetMessage> visit;
    while ((visit = visitor.Receive()) && visit->GetPacketHead()->mMsgId != MSG_ID::VISIT_OTHER) continue;
    ASSERT_TRUE(visit.has_value());
    EXPECT_EQ(visit->Read<G2C_VisitOther>().m_Level, 9u);
    EXPECT_FALSE(ClosedByServer(later));
}

// A game still reading a large answer, on a slow network, whose next heartbeat waits unread behind it, hears all that
// was sent to it and then the notice, once it has read its way there, and only then sees the end. Closed with the
// heartbeat unread, the connection was reset, and what the system had not yet passed on went with the reset: the game
// heard no notice, dialled again, and took the town back from the later login.
TEST(ServerSlots, AGameThatReadsSlowlyHearsTheNoticeBeforeTheEnd) {
    const ServerProcess server({});
    Peer owner(server.Port(), 2);
    const Account town = NewPlayer(owner);
    owner.Send(C2G_UploadGameData{.m_Lvl = 30, .m_Name = "Big", .m_Data = Bytes(200'000, 0xEE)}, town.id);
    owner.Sync();

    Peer slow(server.Port(), 3);
    const Account ann = NewPlayer(slow);
    // More than the system takes at once, so that answers wait at the server, which reads nothing more of it meanwhile.
    for (int i = 0; i < 40; ++i) slow.Send(C2G_VisitOther{town.id});
    pollfd answered{.fd = slow.Descriptor(), .events = POLLIN};
    ASSERT_EQ(poll(&answered, 1, 10'000), 1);
    std::this_thread::sleep_for(200ms);
    slow.Send(C2G_Heartbeat{});
    std::this_thread::sleep_for(200ms);

    Peer elsewhere(server.Port(), 4);
    ASSERT_TRUE(elsewhere.LogIn(ann.id, ann.password));
    int visits = 0;
    bool told = false;
    while (const std::optional<NetMessage> message = slow.Receive()) {
        if (message->GetPacketHead()->mMsgId == MSG_ID::VISIT_OTHER) ++visits;
        if (message->GetPacketHead()->mMsgId == MSG_ID::NOTIFY_LOGOUT) told = true;
    }
    EXPECT_TRUE(told) << "after " << visits << " visits";
    EXPECT_FALSE(ClosedByServer(elsewhere));
}

// A frame must be whole by the frame time-out after its first byte and a second more for every KiB that has come: one
// that comes at 90% of a KiB a second is cut at ten times the time-out, and one a little faster than a KiB is not.
TEST(ServerSlots, AFrameComesAtAKiBASecondOnAverageOnceItsTimeOutHasPassed) {
    constexpr double kFrameTimeOut = 1;
    struct Case {
        size_t rate;  // Bytes a second.
        bool cut;
    };
    const ServerProcess server(std::vector<std::string>{"--frame-timeout", fmt::format("{}", kFrameTimeOut)});
    const int32_t largest = LargestUploadOfTheServer();
    std::vector<Peer> peers;
    const std::vector<Case> cases{{922, true}, {1126, false}};
    for (size_t i = 0; i < cases.size(); ++i) NewPlayer(peers.emplace_back(server.Port(), 2 + static_cast<int>(i)));
    Bytes frame = GetBytes(static_cast<uint32_t>(largest));
    std::ranges::reverse(frame);
    frame.resize(largest, 0x5A);

    constexpr auto kPieceEvery = 50ms;
    const auto began = std::chrono::steady_clock::now();
    std::vector<std::optional<double>> cutAfter(cases.size());
    std::vector<size_t> sent(cases.size(), 0);
    for (int round = 0; SecondsSince(began) < 14 * kFrameTimeOut; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            if (cutAfter[i]) continue;
            const size_t piece = cases[i].rate * kPieceEvery.count() / 1000;
            const size_t due = std::min(frame.size() - 1, (round + 1) * piece);
            if (!peers[i].SendRaw(ByteView(frame).subspan(sent[i], due - sent[i]))) cutAfter[i] = SecondsSince(began);
            sent[i] = due;
        }
        std::this_thread::sleep_until(began + (round + 1) * kPieceEvery);
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        if (!cutAfter[i] && ClosedByServer(peers[i])) cutAfter[i] = SecondsSince(began);
        fmt::print("a frame at {} bytes a second with a frame time-out of {} s: {}\n", cases[i].rate, kFrameTimeOut,
                   cutAfter[i] ? fmt::format("cut after {:.1f} s", *cutAfter[i]) : "still coming after 14 s");
        EXPECT_EQ(cutAfter[i].has_value(), cases[i].cut) << cases[i].rate;
        // Its reset comes with the piece after the close.
        if (cases[i].cut && cutAfter[i]) EXPECT_NEAR(*cutAfter[i], 10 * kFrameTimeOut, 2.5);
    }
}

}  // namespace
}  // namespace tamwick
