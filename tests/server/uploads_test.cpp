#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "engine/base/files.h"
#include "net/test_socket.h"
#include "protocol/records/player_data.h"
#include "protocol/records/session.h"
#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "save/lzma_blob.h"
#include "server/local_server.h"
#include "server/player_store.h"
#include "server/server_process.h"
#include "support/frames.h"
#include "support/logged.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

const std::string kLargestFrameKiB = std::to_string(FrameReader::kMaxFrameSize >> 10);

// A visit of the owner's town: what the visitor is shown.
G2C_VisitOther Visit(Peer& visitor, uint32_t owner) {
    visitor.Send(C2G_VisitOther{owner});
    while (const std::optional<NetMessage> answer = visitor.Receive()) {
        if (answer->GetPacketHead()->mMsgId == MSG_ID::VISIT_OTHER) return answer->Read<G2C_VisitOther>();
    }
    return {};
}

// Logs in on the peer as that player, adopting the account if the server does not know it.
void LogInAs(Peer& peer, uint32_t playerId) {
    const std::string password = fmt::format("password of {}", playerId);
    ASSERT_TRUE(peer.LogIn(playerId, password) || peer.LogIn(playerId, password));
}

double MsSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

// The time that the server's threads but the answering one have run, in ms: that of its pool.
double PoolMs(const ServerProcess& server) { return server.RunMs() - server.ServeMs(); }

// One player uploads the largest town on one connection and, a moment later, once it has come whole, logs in on
// another and uploads a real town there, as a phone does that moves from one network to another, or a second device
// of the account: the later upload is the one kept, though the earlier costs the server's pool far longer to check,
// and though the later login logs the earlier connection out. So it is from two addresses and from one, and after a
// restart.
TEST(UploadsOfOnePlayer, KeepTheNewestWhicheverConnectionOrAddressTheyCameOn) {
    constexpr int kRaces = 50;
    const int32_t largest = LargestUploadOfTheServer();
    const RealTown real = ARealTown();
    ASSERT_LT(real.upload.m_Data.size(), 8u << 10);
    for (const int secondHost : {3, 2}) {
        SCOPED_TRACE(secondHost == 2 ? "from one address" : "from two addresses");
        const std::filesystem::path folder = MakeTempFolder();
        std::optional<ServerProcess> server(std::in_place, ServerProgram(), folder);
        Peer visitor(server->Port(), 4);
        NewPlayer(visitor);

        int newest = 0;
        uint32_t lastLevel = 0;
        double wallMs = 0, ranMs = 0;
        for (int race = 1; race <= kRaces; ++race) {
            const Bytes older = NetMessage::Of(LargestTown(largest, 1000 + race)).PackMessage();
            C2G_UploadGameData newer = real.upload;
            newer.m_Lvl = lastLevel = 2000 + race;
            const double ran = server->RunMs();
            const double pooled = PoolMs(*server);
            Peer first(server->Port(), 2), second(server->Port(), secondHost);
            LogInAs(first, real.playerId);
            const auto began = std::chrono::steady_clock::now();
            ASSERT_TRUE(first.SendRaw(older));
            // Once the older has come whole, which its work on the pool shows.
            while (PoolMs(*server) < pooled + 0.5 && MsSince(began) < 5000) std::this_thread::sleep_for(100us);
            LogInAs(second, real.playerId);
            second.Send(newer);
            second.Sync();
            wallMs += MsSince(began);
            ranMs += server->RunMs() - ran;
            const G2C_VisitOther seen = Visit(visitor, real.playerId);
            if (seen.m_Level == newer.m_Lvl && seen.m_GameData == newer.m_Data) ++newest;
        }
        fmt::print(
            "{} races from {}: the newest upload kept {} times; a race took {:.1f} ms on the wall and {:.1f} ms of the "
            "server's running time on average\n",
            kRaces, secondHost == 2 ? "one address" : "two addresses", newest, wallMs / kRaces, ranMs / kRaces);
        EXPECT_EQ(newest, kRaces);

        server.reset();
        server.emplace(ServerProgram(), folder);
        Peer again(server->Port(), 4);
        NewPlayer(again);
        const G2C_VisitOther seen = Visit(again, real.playerId);
        EXPECT_EQ(seen.m_Level, lastLevel) << "after a restart";
        EXPECT_EQ(seen.m_GameData, real.upload.m_Data) << "after a restart";
    }
}

// What a visit of the owner's town cost the server: the answering thread's running time in ms, and the bytes that the
// server read meanwhile.
struct VisitCost {
    double serveMs;
    uint64_t read;
};
VisitCost CostOfAVisit(const ServerProcess& server, Peer& visitor, uint32_t owner, size_t size) {
    const double ran = server.ServeMs();
    const uint64_t read = server.BytesRead();
    const G2C_VisitOther seen = Visit(visitor, owner);
    EXPECT_EQ(seen.m_GameData.size(), size);
    return {server.ServeMs() - ran, server.BytesRead() - read};
}

// A visit's answer is made once an upload: a connection that closes, as each game's start and quit closes one, gives
// memory back but keeps the answers that are still right, so the next visit is answered from what was made, not made
// again from the store. Whether a visit read the town from the store is told by the bytes that the server read while
// it was answered, which no load of the machine changes; its running time, which varies threefold on a busy machine,
// is only shown.
TEST(VisitedTowns, AVisitRightAfterAConnectionClosedIsAnsweredFromWhatWasMade) {
    constexpr size_t kTown = 4'000'000;
    const std::filesystem::path folder = MakeTempFolder();
    const std::vector<std::string> flags{"--largest-upload", kLargestFrameKiB};
    std::optional<ServerProcess> server(std::in_place, ServerProgram(), folder, flags);
    uint32_t owner = 0;
    {
        Peer uploader(server->Port(), 2);
        owner = NewPlayer(uploader).id;
        uploader.Send(C2G_UploadGameData{.m_Lvl = 30, .m_Data = Bytes(kTown, 0xAB)}, owner);
        uploader.Sync();
    }
    // After a restart, the first visit makes the answer from the store.
    server.reset();
    server.emplace(ServerProgram(), folder, flags);
    Peer visitor(server->Port(), 3);
    NewPlayer(visitor);
    const VisitCost made = CostOfAVisit(*server, visitor, owner, kTown);
    std::vector<double> keptMs;
    uint64_t keptRead = 0;
    for (int visit = 0; visit < 5; ++visit) {
        const VisitCost kept = CostOfAVisit(*server, visitor, owner, kTown);
        keptMs.push_back(kept.serveMs);
        keptRead = std::max(keptRead, kept.read);
    }

    // Other players' games quit, and the server gives memory back after each.
    std::vector<uint64_t> afterCloseRead;
    std::vector<double> afterCloseMs;
    for (int quit = 0; quit < 3; ++quit) {
        {
            Peer quitter(server->Port(), 4);
            NewPlayer(quitter);
        }
        std::this_thread::sleep_for(2s);
        const VisitCost afterClose = CostOfAVisit(*server, visitor, owner, kTown);
        afterCloseRead.push_back(afterClose.read);
        afterCloseMs.push_back(afterClose.serveMs);
    }

    fmt::print(
        "a visit of a town of {:.1f} MiB took the answering thread {:.2f} ms and read {:.2f} MiB when made from the "
        "store, {:.2f} ms median and {:.0f} bytes at most when kept, and {:.2f} ms median and {:.0f} bytes at most "
        "right after a connection closed\n",
        kTown / kMiB, made.serveMs, made.read / kMiB, Median(keptMs), double(keptRead), Median(afterCloseMs),
        double(std::ranges::max(afterCloseRead)));
    RecordProperty("made_ms", fmt::format("{:.2f}", made.serveMs));
    RecordProperty("kept_ms", fmt::format("{:.2f}", Median(keptMs)));
    RecordProperty("after_close_ms", fmt::format("{:.2f}", Median(afterCloseMs)));
    // A visit made from the store reads the whole town, and one answered from what was made next to nothing: one
    // that read a sixteenth of the town was made again.
    constexpr uint64_t kMadeAgain = kTown / 16;
    ASSERT_GT(made.read, kTown / 2) << "the count does not see the store being read";
    EXPECT_LT(keptRead, kMadeAgain) << "the kept answer is made again";
    EXPECT_THAT(afterCloseRead, testing::Each(testing::Lt(kMadeAgain)));
}

// The time that the server's pool ran for `uploads` uploads of the town from the peer, one after another, in ms.
double PoolMsFor(const ServerProcess& server, Peer& owner, const Bytes& upload, int uploads) {
    const double ran = PoolMs(server);
    for (int each = 0; each < uploads; ++each) {
        EXPECT_TRUE(owner.SendRaw(upload));
        owner.Sync();
    }
    return PoolMs(server) - ran;
}

// An upload whose help word asks friends for something has its save read for what it asks, from the same unpacking
// that checks whose save it is: the largest town costs the pool what it costs without help. Each is measured one
// upload at a time, in pairs of one of each kind, the kind that goes first changing from pair to pair, so that
// whatever else the machine does falls on both of a pair alike. A busy machine moves the cost of one upload by a
// third, and of one pair much less: the test holds the median of the pairs' ratios within a third of 1, which a
// second unpacking (twice the cost) does not pass, and prints it.
TEST(UploadsOnThePool, OneThatAsksForHelpCostsWhatOneThatDoesNot) {
    constexpr int kPairs = 16;
    for (const int32_t largest : {LargestUploadOfTheServer(), FrameReader::kMaxFrameSize}) {
        const ServerProcess server(std::vector<std::string>{"--largest-upload", std::to_string(largest >> 10)});
        Peer owner(server.Port(), 2);
        const Account account = NewPlayer(owner);
        C2G_UploadGameData town = LargestTown(largest);
        const Bytes plain = NetMessage::Of(town, account.id).PackMessage();
        town.m_Help = 0x41;
        const Bytes asking = NetMessage::Of(town, account.id).PackMessage();
        PoolMsFor(server, owner, plain, 1);
        std::vector<double> plainMs, askingMs, ratios;
        for (int pair = 0; pair < kPairs; ++pair) {
            const bool plainFirst = pair % 2 == 0;
            const double first = PoolMsFor(server, owner, plainFirst ? plain : asking, 1);
            const double second = PoolMsFor(server, owner, plainFirst ? asking : plain, 1);
            plainMs.push_back(plainFirst ? first : second);
            askingMs.push_back(plainFirst ? second : first);
            ratios.push_back(askingMs.back() / plainMs.back());
        }
        const double ratio = Median(ratios);
        fmt::print(
            "uploads of the largest town of {} KiB took the pool {:.1f} ms median without help asked, {:.1f} ms with "
            "it: {:.2f} times as much, median of {} pairs (the pairs' ratios {:.2f}-{:.2f})\n",
            largest >> 10, Median(plainMs), Median(askingMs), ratio, kPairs, std::ranges::min(ratios),
            std::ranges::max(ratios));
        RecordProperty(fmt::format("pool_ms_{}", largest >> 10), fmt::format("{:.1f}", Median(plainMs)));
        RecordProperty(fmt::format("pool_ms_asking_{}", largest >> 10), fmt::format("{:.1f}", Median(askingMs)));
        EXPECT_LT(ratio, 1.35) << largest;
        EXPECT_GT(ratio, 0.75) << largest;
    }
}

// Players who each send towns of 60 KiB one after the other, as fast as the server takes them, keep a pool's threads
// busy with small pieces; a player's upload of a large town still gets its share of the pool while they go on, and
// is done long before they stop, not only once no small piece waits.
TEST(UploadsOnThePool, ALargeOneIsDoneWhileOthersKeepSendingSmallOnes) {
    constexpr int kFlooders = 6;
    constexpr int kEach = 300;
    LocalServer server(ServerOptions{.dataDir = MakeTempFolder(),
                                     .limits = {.largestUpload = FrameReader::kMaxFrameSize, .workThreads = 2}});
    std::atomic<int> loggedIn = 0;
    std::vector<std::thread> flooders;
    std::vector<std::chrono::steady_clock::time_point> ended(kFlooders);
    for (int each = 0; each < kFlooders; ++each) {
        flooders.emplace_back([&, each] {
            Peer flooder(server.Port(), 2);
            LogInAs(flooder, 700 + each);
            ++loggedIn;
            const Bytes frame = NetMessage::Of(LargestTown(60 << 10, 10 + each)).PackMessage();
            for (int sent = 0; sent < kEach && flooder.SendRaw(frame); ++sent) {
            }
            flooder.Sync();
            ended[each] = std::chrono::steady_clock::now();
        });
    }
    Peer owner(server.Port(), 3);
    LogInAs(owner, 800);
    while (loggedIn < kFlooders) std::this_thread::sleep_for(1ms);
    // Once the others' uploads fill the pool.
    std::this_thread::sleep_for(100ms);
    const C2G_UploadGameData large = LargestTown(1 << 20, 77);
    const auto began = std::chrono::steady_clock::now();
    owner.Send(large);
    owner.Sync();
    const double tookMs = MsSince(began);
    for (std::thread& flooder : flooders) flooder.join();
    const double floodMs = std::chrono::duration<double, std::milli>(std::ranges::max(ended) - began).count();
    fmt::print(
        "an upload of 1 MiB beside {} players sending {} of 60 KiB each was done in {:.0f} ms; theirs went on for "
        "{:.0f} ms after it was sent\n",
        kFlooders, kEach, tookMs, floodMs);
    EXPECT_EQ(Visit(owner, 800).m_Level, large.m_Lvl);
    EXPECT_LT(tookMs, floodMs / 2);
}

// The server stops, as the game's own does when the game quits or tamwick-server at SIGTERM, while uploads that came
// whole wait for its pool: each of them is kept before the store closes.
TEST(UploadsOnThePool, AreKeptWhenTheServerStopsBeforeTheyAreDone) {
    constexpr int kPlayers = 6;
    const std::filesystem::path folder = MakeTempFolder();
    // One thread, so that most of them wait.
    std::optional<LocalServer> server(
        std::in_place,
        ServerOptions{.dataDir = folder, .limits = {.largestUpload = FrameReader::kMaxFrameSize, .workThreads = 1}});
    const C2G_UploadGameData town = LargestTown(FrameReader::kMaxFrameSize);
    std::vector<TestSocket> players;
    std::vector<uint64_t> sent;
    for (int each = 0; each < kPlayers; ++each) {
        const uint32_t id = 500 + each;
        players.push_back(TestSocket::ConnectTo(server->Port()));
        TestSocket& player = players.back();
        const Bytes login = NetMessage::Of(C2G_LoginGame{.mGuestPwd = "secret"}, id).PackMessage();
        uint64_t bytes = 0;
        do {
            player.SendRaw(login);
            bytes += login.size();
        } while (player.Receive().value().GetPacketHead()->mResultCode == MSG_CODE::LOGIN_REGISTER_SUCCESS);
        C2G_UploadGameData upload = town;
        upload.m_Lvl = 40 + each;
        const Bytes frame = NetMessage::Of(upload, id).PackMessage();
        player.SendRaw(frame);
        sent.push_back(bytes + frame.size());
    }
    // Until each upload has come whole, and so is on the pool or done.
    for (int wait = 0; wait < 1000; ++wait) {
        bool whole = true;
        for (int each = 0; each < kPlayers; ++each) {
            const std::optional<TrafficMeter::Traffic> traffic = server->TrafficWith(players[each].Port());
            // A message on the pool is not counted as dealt with until it is back.
            whole = whole && traffic && traffic->received + 1 >= sent[each];
        }
        if (whole) break;
        std::this_thread::sleep_for(10ms);
    }
    const auto began = std::chrono::steady_clock::now();
    server.reset();
    const double stopMs = MsSince(began);

    const PlayerStore store(folder);
    int kept = 0;
    for (int each = 0; each < kPlayers; ++each) {
        const std::optional<C2G_UploadGameData> head = store.LastUploadHead(500 + each);
        if (head && head->m_Lvl == 40u + each) ++kept;
    }
    fmt::print("{} of {} uploads on the pool kept as the server stopped, which took {:.0f} ms\n", kept, kPlayers,
               stopMs);
    EXPECT_EQ(kept, kPlayers);
    EXPECT_FALSE(WasLogged("cannot accept")) << "while it waited for its pool";
}

// So too when tamwick-server is told to stop by SIGTERM, as a system stops its services.
TEST(UploadsOnThePool, AreKeptWhenTamwickServerIsSentSigterm) {
    constexpr int kPlayers = 6;
    const std::filesystem::path folder = MakeTempFolder();
    ServerProcess server(ServerProgram(), folder, {"--largest-upload", kLargestFrameKiB});
    const C2G_UploadGameData town = LargestTown(FrameReader::kMaxFrameSize);
    std::vector<Peer> players;
    for (int each = 0; each < kPlayers; ++each) {
        players.emplace_back(server.Port(), 2);
        LogInAs(players.back(), 600 + each);
    }
    const double pooled = PoolMs(server);
    for (int each = 0; each < kPlayers; ++each) {
        C2G_UploadGameData upload = town;
        upload.m_Lvl = 60 + each;
        ASSERT_TRUE(players[each].SendRaw(NetMessage::Of(upload).PackMessage()));
    }
    // Well into the pool's work, by when every upload has come whole; a build with sanitizers reads them slower.
    const auto began = std::chrono::steady_clock::now();
    while (PoolMs(server) < pooled + 50 && MsSince(began) < 5000) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(kAddressSanitizer ? 1000ms : 200ms);
    const double done = PoolMs(server) - pooled;
    server.Stop();

    const PlayerStore store(folder);
    int kept = 0;
    for (int each = 0; each < kPlayers; ++each) {
        const std::optional<C2G_UploadGameData> head = store.LastUploadHead(600 + each);
        if (head && head->m_Lvl == 60u + each) ++kept;
    }
    fmt::print("{} of {} uploads of 4 MiB kept at SIGTERM, sent after {:.0f} ms of the pool's work on them\n", kept,
               kPlayers, done);
    EXPECT_EQ(kept, kPlayers);
}

}  // namespace
}  // namespace tamwick
