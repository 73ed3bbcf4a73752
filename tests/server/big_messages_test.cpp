#include <gmock/gmock.h>

#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <fstream>
#include <random>
#include <thread>

#include "net/test_socket.h"
#include "protocol/records/directory.h"
#include "protocol/records/session.h"
#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "save/lzma_blob.h"
#include "server/server_process.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

constexpr uint32_t kPlayer = 700;
constexpr auto kLoadTime = 4s;
// Built with the address sanitizer, every message costs the server some times what it costs as shipped.
constexpr double kSlower = kAddressSanitizer ? 3 : 1;

// What the server lets a save unpack to, at that largest upload.
uint64_t LargestSave(int32_t largestUpload) {
    return std::min<uint64_t>(4 * uint64_t(largestUpload), LzmaBlob::MAX_SIZE);
}

// A connection that runs against the server for a while, beside the player whose round trips are measured.
struct Load {
    const char* name;
    // What the owner of the largest town does, from its own address.
    enum class Owner { UploadsOnce, UploadsAsFastAsTaken, UploadsEveryHalfSecond } owner;
    bool strangerVisits;  // From a third address, reading every answer as it comes.
    // Fifty other accounts, from five addresses, each uploading the largest town as fast as the server takes it.
    bool fiftyUpload;
    // A friend of the owner's sends tree help, likes and visits of the town as fast as the server takes them, and
    // reads what comes.
    bool friendFloods;
    double medianMs, p95Ms;
    // Whether the round trip's p95 stays within three times its p95 alone, and 2 ms more.
    bool nearAlone = false;
};

const Load kLoads[] = {
    {"AStrangerVisitsTheLargestTownAndReadsAtOnce", Load::Owner::UploadsOnce, true, false, false, 5, 20, true},
    {"ItsOwnerUploadsItAsFastAsTheServerTakesIt", Load::Owner::UploadsAsFastAsTaken, false, false, false, 5, 20},
    {"ItsOwnerUploadsItEveryHalfSecond", Load::Owner::UploadsEveryHalfSecond, false, false, false, 2, 20},
    {"FiftyAccountsUploadTheLargestAtOnce", Load::Owner::UploadsOnce, false, true, false, 5, 20},
    {"AFriendHelpsLikesAndVisitsWhileItsOwnerUploads", Load::Owner::UploadsAsFastAsTaken, false, false, true, 5, 20},
};

// Each load, at the server's own largest upload and at the largest frame.
struct Case {
    Load load;
    bool largestFrame;
    friend void PrintTo(const Case& each, std::ostream* out) { *out << each.load.name; }
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const bool largestFrame : {false, true}) {
        for (const Load& load : kLoads) cases.push_back({load, largestFrame});
    }
    return cases;
}

// How long an honest player's upload of a real town waits for the pool, told by the round trip sent behind it, which
// the server answers once the upload is done.
constexpr double kHonestUploadMs = 100, kHonestUploadOfTheLargestFrameMs = 500;
constexpr auto kHonestUploadEvery = 100ms;

// How long the calling thread has waited to be run since it began. A busy machine leaves the test's own threads
// waiting as well, and what they wait after the server's answer has come is none of the server's.
double WaitedToRunMs() {
    std::ifstream stat("/proc/thread-self/schedstat");
    double onCpu = 0, waited = 0;
    stat >> onCpu >> waited;
    return waited / 1e6;
}

// The wall's milliseconds since `since`, less what the calling thread waited to be run meanwhile.
struct Stopwatch {
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
    double waitedBefore = WaitedToRunMs();
    double Ms() const {
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
        return wall - (WaitedToRunMs() - waitedBefore);
    }
};

// The owner's uploads alone, each answered before the next, that tell how often the server takes them in this run.
constexpr int kUploadsAlone = 3;

class BigMessages : public testing::TestWithParam<Case> {};

// However costly its messages, one player keeps the server's one answering thread for no more than a small piece of
// its time at once: the costly work is done aside, and the player waits for it while the others are answered. The pool
// is shared fairly among the players: an honest player's upload waits for no flooder's queue.
TEST_P(BigMessages, OfTheLargestTownKeepNoOtherPlayerWaiting) {
    const Load& load = GetParam().load;
    const int32_t largest = GetParam().largestFrame ? FrameReader::kMaxFrameSize : LargestUploadOfTheServer();
    const C2G_UploadGameData town = LargestTown(largest);
    const Bytes upload = NetMessage::Of(town).PackMessage();
    ASSERT_LE(upload.size(), static_cast<size_t>(largest));
    ASSERT_GT(upload.size(), static_cast<size_t>(largest - largest / 20));

    const ServerProcess server(std::vector<std::string>{"--largest-upload", std::to_string(largest >> 10)});
    Peer owner(server.Port(), 2), stranger(server.Port(), 3), friendly(server.Port(), 4), honest(server.Port(), 5);
    const Account owned = NewPlayer(owner);
    NewPlayer(stranger);
    const Account befriended = NewPlayer(friendly);
    const RealTown real = ARealTown();
    ASSERT_TRUE(honest.LogIn(real.playerId, "honest") || honest.LogIn(real.playerId, "honest"));
    // As the game's connection, which sends each message at once.
    const int noDelay = 1;
    setsockopt(honest.Descriptor(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    ASSERT_TRUE(owner.SendRaw(upload));
    owner.Sync();
    std::vector<double> ownerAlone;
    if (load.owner != Load::Owner::UploadsOnce) {
        // On the wall, as the uploads under the load are counted.
        for (int each = 0; each < kUploadsAlone; ++each) {
            const auto sent = std::chrono::steady_clock::now();
            ASSERT_TRUE(owner.SendRaw(upload));
            owner.Sync();
            ownerAlone.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        }
    }
    TestSocket player = LoggedIn(server.Port(), kPlayer);

    std::vector<Repeater> others;
    std::vector<Peer> peers;
    if (load.fiftyUpload) {
        constexpr int kAccounts = 50, kAddresses = 5;
        peers.reserve(kAccounts);
        for (int each = 0; each < kAccounts; ++each) {
            Peer& peer = peers.emplace_back(server.Port(), 6 + each % kAddresses);
            NewPlayer(peer);
            others.push_back({peer.Descriptor(), upload});
        }
    }
    if (load.friendFloods) {
        owner.Send(C2G_MailTo{.m_MailType = MailType::Ask, .m_ToPlayerId = befriended.id});
        friendly.Send(C2G_MailTo{.m_MailType = MailType::Accept, .m_ToPlayerId = owned.id});
        friendly.Sync();
        Bytes mix;
        for (int each = 0; each < 64; ++each) {
            const Bytes one =
                each % 8 == 0 ? NetMessage::Of(C2G_VisitOther{owned.id}).PackMessage()
                : each % 2    ? NetMessage::Of(C2G_HelpTreeGrow{owned.id, static_cast<uint32_t>(each)}).PackMessage()
                              : NetMessage::Of(C2G_LikePlayer{owned.id}).PackMessage();
            mix.insert(mix.end(), one.begin(), one.end());
        }
        others.push_back({friendly.Descriptor(), mix});
    }

    // A round trip in the time on the wall, in the time that the server's answering thread ran meanwhile, and in
    // what the server kept the player waiting: the wall's time less what that thread waited for a core. A busy
    // machine gives the thread a core late, at times some milliseconds late, and more often the more it has to do;
    // that wait is the machine's, while what the thread runs and what it waits for in the system stay the server's.
    struct RoundTrip {
        double wallMs, serveMs, keptMs;
    };
    int seq = 0;
    const auto roundTrip = [&] {
        const double ran = server.ServeMs(), waited = server.ServeWaitedMs();
        const Stopwatch watch;
        player.Send(C2S_RTT{++seq});
        const NetMessage answer = ReceiveOf(player, MSG_ID::RTT);
        EXPECT_EQ(answer.Read<S2C_RTT>().m_Seq, seq);
        const double wall = watch.Ms();
        return RoundTrip{wall, server.ServeMs() - ran, wall - (server.ServeWaitedMs() - waited)};
    };
    for (int warm = 0; warm < 50; ++warm) roundTrip();
    // The same round trips with nothing beside them, for what the load makes of them.
    std::vector<double> alone;
    for (const auto until = std::chrono::steady_clock::now() + 1s; std::chrono::steady_clock::now() < until;) {
        alone.push_back(roundTrip().keptMs);
        std::this_thread::sleep_for(5ms);
    }

    std::atomic<bool> loading = true;
    std::atomic<int> done = 0;
    const double servedBefore = server.ServeMs(), ranBefore = server.RunMs();
    const auto began = std::chrono::steady_clock::now();
    std::thread run([&] {
        for (auto now = began; now < began + kLoadTime; now = std::chrono::steady_clock::now()) {
            if (load.strangerVisits) {
                stranger.Send(C2G_VisitOther{owned.id});
                std::optional<NetMessage> answer;
                while ((answer = stranger.Receive()) && answer->GetPacketHead()->mMsgId != MSG_ID::VISIT_OTHER)
                    continue;
                if (!answer) break;
                EXPECT_EQ(answer->Read<G2C_VisitOther>().m_GameData.size(), town.m_Data.size());
            } else if (load.owner == Load::Owner::UploadsAsFastAsTaken) {
                if (!owner.SendRaw(upload)) break;
            } else if (load.owner == Load::Owner::UploadsEveryHalfSecond) {
                if (!owner.SendRaw(upload)) break;
                std::this_thread::sleep_until(began + (done + 1) * 500ms);
            } else {
                break;
            }
            ++done;
        }
    });
    std::thread flood([&] {
        while (std::chrono::steady_clock::now() < began + kLoadTime) {
            for (Repeater& other : others) other.Step();
            std::this_thread::sleep_for(1ms);
        }
    });
    // The honest player's uploads, from a fourth address, and how long the server took to answer behind each.
    std::vector<double> honestMs;
    std::thread honesty([&] {
        for (int each = 1; std::chrono::steady_clock::now() < began + kLoadTime; ++each) {
            const Stopwatch watch;
            honest.Send(real.upload);
            honest.Sync();
            honestMs.push_back(watch.Ms());
            std::this_thread::sleep_until(began + each * kHonestUploadEvery);
        }
    });
    std::vector<double> wall, serve, kept;
    while (std::chrono::steady_clock::now() < began + kLoadTime) {
        const RoundTrip trip = roundTrip();
        wall.push_back(trip.wallMs);
        serve.push_back(trip.serveMs);
        kept.push_back(trip.keptMs);
        std::this_thread::sleep_for(5ms);
    }
    loading = false;
    run.join();
    flood.join();
    honesty.join();
    const double served = server.ServeMs() - servedBefore, ran = server.RunMs() - ranBefore;
    const double peak = server.MiB();
    peers.clear();
    owner.Sync();

    ASSERT_FALSE(honestMs.empty());
    const double honestLimit = (GetParam().largestFrame ? kHonestUploadOfTheLargestFrameMs : kHonestUploadMs) * kSlower;
    fmt::print(
        "{} at {} KiB: {} of the owner's {:.0f} KiB in {} s, the server's answering thread running {:.0f} ms of them "
        "and "
        "all its threads {:.0f} ms; the other player's round trip {:.2f} ms median, {:.2f} ms p95, in which the "
        "answering thread ran {:.2f} ms median, {:.2f} ms p95, and the server kept it {:.2f} ms median, {:.2f} ms "
        "p95; an honest upload of {:.1f} KB answered in {:.1f} ms median, {:.1f} ms p95, {:.1f} ms at most; {:.0f} "
        "MiB at the end; the round trip kept alone {:.2f} ms median, {:.2f} ms p95\n",
        load.name, largest >> 10, done.load(), upload.size() / 1024.0, kLoadTime.count(), served, ran, Median(wall),
        Quantile(wall, 0.95), Median(serve), Quantile(serve, 0.95), Median(kept), Quantile(kept, 0.95),
        real.upload.m_Data.size() / 1000.0, Median(honestMs), Quantile(honestMs, 0.95), std::ranges::max(honestMs),
        peak, Median(alone), Quantile(alone, 0.95));
    RecordProperty("median_ms", fmt::format("{:.2f}", Median(wall)));
    RecordProperty("p95_ms", fmt::format("{:.2f}", Quantile(wall, 0.95)));
    RecordProperty("kept_p95_ms", fmt::format("{:.2f}", Quantile(kept, 0.95)));
    RecordProperty("kept_p95_ratio", fmt::format("{:.2f}", Quantile(kept, 0.95) / Quantile(alone, 0.95)));
    RecordProperty("median_serve_ms", fmt::format("{:.2f}", Median(serve)));
    RecordProperty("p95_serve_ms", fmt::format("{:.2f}", Quantile(serve, 0.95)));
    RecordProperty("honest_upload_p95_ms", fmt::format("{:.1f}", Quantile(honestMs, 0.95)));
    // The load went on: the stranger's visits, and the owner's uploads at least a third as often as alone would have
    // taken them, at most one every half second where it waits that long between them. Where an upload alone takes no
    // more than half of that wait (25-32 ms at 256 KiB), the owner's pace is its own, and it keeps three quarters of it
    // under the load: 6 of the 8 in 4 s. Where one takes more (the largest frame: 316-441 ms of the 500 alone in the
    // debug build, 346-493 in the sanitizers'), the pace is the pool's, which a busy machine slows under the load more
    // than alone, and the third holds, as where the owner uploads as fast as taken: 6 of 8 failed with 4 or 5 in 9 of
    // 40 runs of both cases beside a second `./check`.
    if (load.strangerVisits) EXPECT_GT(done, 5);
    if (!ownerAlone.empty()) {
        const double period = load.owner == Load::Owner::UploadsEveryHalfSecond ? 500 : 0;
        const double aloneMs = std::max(Median(ownerAlone), period);
        const double loadMs = std::chrono::duration<double, std::milli>(kLoadTime).count();
        const bool ownPace = period > 0 && Median(ownerAlone) <= period / 2;
        const double atLeast = ownPace ? 0.75 * loadMs / period : loadMs / (3 * aloneMs);
        fmt::print("the owner's uploads: {:.0f} ms each alone, {} under the load, of at least {:.1f}\n",
                   Median(ownerAlone), done.load(), atLeast);
        EXPECT_GE(done, atLeast);
    }
    EXPECT_LT(Median(wall), load.medianMs * kSlower);
    EXPECT_LT(Quantile(wall, 0.95), load.p95Ms * kSlower);
    if (load.nearAlone) EXPECT_LT(Quantile(kept, 0.95), 3 * Quantile(alone, 0.95) + 2 * kSlower);
    // Which holds on a shared machine too.
    EXPECT_LT(Median(serve), load.medianMs * kSlower);
    EXPECT_LT(Quantile(serve, 0.95), load.p95Ms * kSlower);
    EXPECT_LT(Quantile(honestMs, 0.95), honestLimit);
}

INSTANTIATE_TEST_SUITE_P(, BigMessages, testing::ValuesIn(Cases()), [](const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.load.name) + (info.param.largestFrame ? "OfTheLargestFrame" : "");
});

// Past its limits an upload is refused, and the last one kept stays what visitors see: a save that claims to unpack to
// more than the server allows is not unpacked, and a frame larger than the largest upload closes the connection.
TEST(BigMessagesPastTheLimits, AreRefusedAndTheLastUploadStays) {
    const int32_t largest = LargestUploadOfTheServer();
    const ServerProcess server(std::vector<std::string>{});
    Peer owner(server.Port(), 2), visitor(server.Port(), 3);
    const Account owned = NewPlayer(owner);
    NewPlayer(visitor);
    const C2G_UploadGameData kept = LargestTown(largest);
    owner.Send(kept);
    owner.Sync();

    // Zeros pack to little, so a small upload may claim much.
    C2G_UploadGameData tooBig{
        .m_Lvl = 31, .m_Name = "Brook", .m_Data = LzmaBlob::Compress(Bytes(LargestSave(largest) + 1, 0))};
    ASSERT_LT(tooBig.m_Data.size(), 64u << 10);
    owner.Send(tooBig);
    owner.Sync();
    const auto visit = [&] {
        visitor.Send(C2G_VisitOther{owned.id});
        for (std::optional<NetMessage> answer; (answer = visitor.Receive());) {
            if (answer->GetPacketHead()->mMsgId == MSG_ID::VISIT_OTHER) return answer->Read<G2C_VisitOther>();
        }
        return G2C_VisitOther{};
    };
    EXPECT_EQ(visit().m_GameData, kept.m_Data);

    C2G_UploadGameData tooLong = kept;
    tooLong.m_Data.resize(largest);
    owner.Send(tooLong);
    EXPECT_FALSE(owner.Receive().has_value());
    EXPECT_EQ(visit().m_GameData, kept.m_Data);
}

}  // namespace
}  // namespace tamwick
