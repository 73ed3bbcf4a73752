#include <gmock/gmock.h>

#include <atomic>
#include <random>
#include <thread>

#include "net/test_socket.h"
#include "protocol/records/directory.h"
#include "protocol/records/session.h"
#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "save/lzma_blob.h"
#include "server/server_process.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

constexpr uint32_t kPlayer = 700;
constexpr auto kLoadTime = 5s;
// Built with the address sanitizer, every message costs the server some times what it costs as shipped.
constexpr double kSlower = kAddressSanitizer ? 3 : 1;

// What the server lets a save unpack to, at that largest upload.
uint64_t LargestSave(int32_t largestUpload) {
    return std::min<uint64_t>(4 * uint64_t(largestUpload), LzmaBlob::MAX_SIZE);
}

// An upload of the largest frame that the server takes, whose save is a valid stream that unpacks to the most that it
// allows: random bytes, which cost most to unpack, and then zeros. No game could read the save, so the server keeps it.
C2G_UploadGameData LargestTown(int32_t largestUpload) {
    C2G_UploadGameData upload{.m_Lvl = 30, .m_Name = "Brook"};
    const size_t room = largestUpload - NetMessage::Of(upload).pTotalMessageSize();
    std::mt19937 draw(55);
    Bytes save(LargestSave(largestUpload), 0);
    for (size_t random = room - room / 50;; random -= room / 50) {
        for (size_t i = 0; i < random; ++i) save[i] = static_cast<uint8_t>(draw());
        upload.m_Data = LzmaBlob::Compress(save);
        if (upload.m_Data.size() <= room) return upload;
        std::fill(save.begin(), save.end(), 0);
    }
}

// A connection that runs against the server for a while, beside the player whose round trips are measured.
struct Load {
    const char* name;
    // What the owner of the largest town does, from its own address.
    enum class Owner { UploadsOnce, UploadsAsFastAsTaken, UploadsEveryHalfSecond } owner;
    bool strangerVisits;  // From a third address, reading every answer as it comes.
    double medianMs, p95Ms;
    friend void PrintTo(const Load& load, std::ostream* out) { *out << load.name; }
};

const Load kLoads[] = {
    {"AStrangerVisitsTheLargestTownAndReadsAtOnce", Load::Owner::UploadsOnce, true, 5, 20},
    {"ItsOwnerUploadsItAsFastAsTheServerTakesIt", Load::Owner::UploadsAsFastAsTaken, false, 5, 20},
    {"ItsOwnerUploadsItEveryHalfSecond", Load::Owner::UploadsEveryHalfSecond, false, 2, 20},
};

class BigMessages : public testing::TestWithParam<Load> {};

// However costly its messages, one player keeps the server's one answering thread for no more than a small piece of
// its time at once: the costly work is done aside, and the player waits for it while the others are answered.
TEST_P(BigMessages, OfTheLargestTownKeepNoOtherPlayerWaiting) {
    const Load& load = GetParam();
    const int32_t largest = LargestUploadOfTheServer();
    const C2G_UploadGameData town = LargestTown(largest);
    const Bytes upload = NetMessage::Of(town).PackMessage();
    ASSERT_LE(upload.size(), static_cast<size_t>(largest));
    ASSERT_GT(upload.size(), static_cast<size_t>(largest - largest / 20));

    const ServerProcess server(std::vector<std::string>{});
    Peer owner(server.Port(), 2), stranger(server.Port(), 3);
    const Account owned = NewPlayer(owner);
    NewPlayer(stranger);
    ASSERT_TRUE(owner.SendRaw(upload));
    owner.Sync();
    TestSocket player = LoggedIn(server.Port(), kPlayer);

    // A round trip in the time on the wall, and in the time that the server's answering thread ran meanwhile.
    struct RoundTrip {
        double wallMs, serveMs;
    };
    int seq = 0;
    const auto roundTrip = [&] {
        const double ran = server.ServeMs();
        const auto sent = std::chrono::steady_clock::now();
        player.Send(C2S_RTT{++seq});
        const NetMessage answer = ReceiveOf(player, MSG_ID::RTT);
        EXPECT_EQ(answer.Read<S2C_RTT>().m_Seq, seq);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
        return RoundTrip{wall, server.ServeMs() - ran};
    };
    for (int warm = 0; warm < 50; ++warm) roundTrip();

    std::atomic<bool> loading = true;
    std::atomic<int> done = 0;
    const double servedBefore = server.ServeMs(), ranBefore = server.RunMs();
    std::thread run([&] {
        const auto began = std::chrono::steady_clock::now();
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
            } else {
                if (!owner.SendRaw(upload)) break;
                std::this_thread::sleep_until(began + (done + 1) * 500ms);
            }
            ++done;
        }
        loading = false;
    });
    std::vector<double> wall, serve;
    while (loading) {
        const RoundTrip trip = roundTrip();
        wall.push_back(trip.wallMs);
        serve.push_back(trip.serveMs);
        std::this_thread::sleep_for(5ms);
    }
    run.join();
    const double served = server.ServeMs() - servedBefore, ran = server.RunMs() - ranBefore;
    owner.Sync();

    fmt::print(
        "{}: {} of {:.0f} KiB in {} s, the server's answering thread running {:.0f} ms of them and all its threads "
        "{:.0f} ms; the other player's round trip {:.2f} ms median, {:.2f} ms p95, in which the answering thread ran "
        "{:.2f} ms median, {:.2f} ms p95\n",
        load.name, done.load(), upload.size() / 1024.0, kLoadTime.count(), served, ran, Median(wall),
        Quantile(wall, 0.95), Median(serve), Quantile(serve, 0.95));
    RecordProperty("median_ms", fmt::format("{:.2f}", Median(wall)));
    RecordProperty("p95_ms", fmt::format("{:.2f}", Quantile(wall, 0.95)));
    RecordProperty("median_serve_ms", fmt::format("{:.2f}", Median(serve)));
    RecordProperty("p95_serve_ms", fmt::format("{:.2f}", Quantile(serve, 0.95)));
    EXPECT_GT(done, 5);
    EXPECT_LT(Median(wall), load.medianMs * kSlower);
    EXPECT_LT(Quantile(wall, 0.95), load.p95Ms * kSlower);
    // Which holds on a shared machine too.
    EXPECT_LT(Median(serve), load.medianMs * kSlower);
    EXPECT_LT(Quantile(serve, 0.95), load.p95Ms * kSlower);
}

INSTANTIATE_TEST_SUITE_P(, BigMessages, testing::ValuesIn(kLoads),
                         [](const testing::TestParamInfo<Load>& info) { return info.param.name; });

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
