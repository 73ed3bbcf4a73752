#include <gmock/gmock.h>

#include <netinet/tcp.h>

#include <atomic>
#include <thread>

#include "protocol/records/session.h"
#include "save/lzma_blob.h"
#include "server/server_process.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

constexpr auto kAlone = 4s, kFlooded = 10s;
constexpr auto kHonestUploadEvery = 100ms;
constexpr int kFlooders = 10;
// Built with the address sanitizer, every message costs the server some times what it costs as shipped.
constexpr double kSlower = kAddressSanitizer ? 3 : 1;

// An upload of a few hundred bytes whose save unpacks to the most that the server lets a save unpack to: zeros, which
// no game could read, but the server has to unpack them to know that.
C2G_UploadGameData Zeros(int32_t largestUpload) {
    const Bytes save(std::min<uint64_t>(4 * uint64_t(largestUpload), LzmaBlob::MAX_SIZE), 0);
    return {.m_Lvl = 9, .m_Name = "Zeros", .m_Data = LzmaBlob::Compress(save)};
}

struct Flood {
    const char* name;
    int32_t largestUpload;
    // What each of the ten accounts of one address pipelines, as fast as the server takes it.
    enum class Upload { Zeros, TheLargestTown } upload;
    friend void PrintTo(const Flood& flood, std::ostream* out) { *out << flood.name; }
};

const Flood kFloods[] = {
    {"TinyUploadsThatUnpackToTheMost", 256 << 10, Flood::Upload::Zeros},
    {"TinyUploadsThatUnpackToTheMostAt4096", 4096 << 10, Flood::Upload::Zeros},
    {"UploadsOfTheLargestTownAt4096", 4096 << 10, Flood::Upload::TheLargestTown},
};

// What two honest players of addresses of their own had of the server for a while: one uploads a real town every
// tenth of a second, and one the largest town as fast as the server takes it.
struct Honest {
    std::vector<double> realMs;
    int largest = 0;
};

class PoolShares : public testing::TestWithParam<Flood> {};

// One address's accounts share the pool as one player of another address does, each piece charged by what it costs:
// however cheap its messages are to send, a flood of one address leaves another's uploads as they were alone.
TEST_P(PoolShares, AFloodOfOneAddressLeavesAnotherAddressItsShare) {
    const Flood& flood = GetParam();
    const ServerProcess server(std::vector<std::string>{"--largest-upload", std::to_string(flood.largestUpload >> 10)});
    const C2G_UploadGameData largest = LargestTown(flood.largestUpload);
    const Bytes largestUpload = NetMessage::Of(largest).PackMessage();

    Peer real(server.Port(), 2), big(server.Port(), 3);
    const RealTown town = ARealTown();
    ASSERT_TRUE(real.LogIn(town.playerId, "honest") || real.LogIn(town.playerId, "honest"));
    const int noDelay = 1;
    setsockopt(real.Descriptor(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    NewPlayer(big);

    std::vector<Peer> flooders;
    std::vector<Repeater> floods;
    const Bytes each =
        flood.upload == Flood::Upload::Zeros ? NetMessage::Of(Zeros(flood.largestUpload)).PackMessage() : largestUpload;
    for (int account = 0; account < kFlooders; ++account) {
        Peer& peer = flooders.emplace_back(server.Port(), 4);
        NewPlayer(peer);
    }

    const auto measure = [&](std::chrono::seconds length, bool flooding) {
        Honest honest;
        const auto began = std::chrono::steady_clock::now();
        const auto until = began + length;
        std::atomic<bool> on = true;
        std::thread flooder([&] {
            while (flooding && on) {
                for (Repeater& repeater : floods) repeater.Step();
                std::this_thread::sleep_for(1ms);
            }
        });
        std::thread largestOne([&] {
            while (std::chrono::steady_clock::now() < until && big.SendRaw(largestUpload) && big.Sync()) {
                if (std::chrono::steady_clock::now() < until) ++honest.largest;
            }
        });
        for (int upload = 1; std::chrono::steady_clock::now() < until; ++upload) {
            const auto sent = std::chrono::steady_clock::now();
            real.Send(town.upload);
            if (!real.Sync()) break;
            honest.realMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
            std::this_thread::sleep_until(began + upload * kHonestUploadEvery);
        }
        largestOne.join();
        on = false;
        flooder.join();
        return honest;
    };

    const Honest alone = measure(kAlone, false);
    for (Peer& peer : flooders) floods.push_back({peer.Descriptor(), each});
    const Honest flooded = measure(kFlooded, true);
    ASSERT_FALSE(alone.realMs.empty());
    ASSERT_FALSE(flooded.realMs.empty());
    const double perSecondAlone = alone.largest / std::chrono::duration<double>(kAlone).count();
    const double perSecondFlooded = flooded.largest / std::chrono::duration<double>(kFlooded).count();
    uint64_t sent = 0;
    for (const Repeater& repeater : floods) sent += repeater.sent;

    fmt::print(
        "{}: {} accounts of one address sent {:.1f} MB of uploads of {} bytes in {} s; another address's upload of "
        "a real town ({:.1f} KB) answered in {:.1f} ms median, {:.1f} ms p95 (alone {:.1f} / {:.1f}); its largest "
        "town ({} KiB) uploaded {:.1f} times a second (alone {:.1f}); the server at {:.0f} MiB\n",
        flood.name, kFlooders, sent / 1e6, each.size(), kFlooded.count(), town.upload.m_Data.size() / 1000.0,
        Median(flooded.realMs), Quantile(flooded.realMs, 0.95), Median(alone.realMs), Quantile(alone.realMs, 0.95),
        largestUpload.size() >> 10, perSecondFlooded, perSecondAlone, server.MiB());
    RecordProperty("median_ratio", fmt::format("{:.2f}", Median(flooded.realMs) / Median(alone.realMs)));
    RecordProperty("p95_ratio", fmt::format("{:.2f}", Quantile(flooded.realMs, 0.95) / Quantile(alone.realMs, 0.95)));
    RecordProperty("largest_ratio", fmt::format("{:.2f}", perSecondFlooded / perSecondAlone));

    EXPECT_GT(sent, 0u);
    EXPECT_LT(Median(flooded.realMs), 3 * Median(alone.realMs) + 5 * kSlower);
    EXPECT_LT(Quantile(flooded.realMs, 0.95), 3 * Quantile(alone.realMs, 0.95) + 5 * kSlower);
    EXPECT_GE(perSecondFlooded, perSecondAlone / 4);
    // Neither honest player was cut off to make room for the flood.
    EXPECT_TRUE(real.Sync());
    EXPECT_TRUE(big.Sync());
}

// Sixteen accounts of one address each pipeline uploads that unpack to the most, twice the work that the address may
// have waiting: the connections past it are left unread until some of the work is back, and then read on, every one
// of them, so that each hears the round trip sent behind its uploads.
TEST(WaitingWork, OfAnAddressPastItsBoundIsReadAgainOnceWorkIsBack) {
    constexpr int kConnections = 16, kUploadsEach = 4;
    const ServerProcess server(std::vector<std::string>{"--accounts-per-hour", std::to_string(kConnections)});
    const Bytes zeros = NetMessage::Of(Zeros(LargestUploadOfTheServer())).PackMessage();
    std::vector<Peer> peers;
    for (int each = 0; each < kConnections; ++each) NewPlayer(peers.emplace_back(server.Port(), 4));
    for (Peer& peer : peers) {
        for (int upload = 0; upload < kUploadsEach; ++upload) ASSERT_TRUE(peer.SendRaw(zeros));
    }
    const auto began = std::chrono::steady_clock::now();
    int answered = 0;
    for (Peer& peer : peers) answered += peer.Sync();
    EXPECT_EQ(answered, kConnections);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s * kSlower);
}

INSTANTIATE_TEST_SUITE_P(, PoolShares, testing::ValuesIn(kFloods),
                         [](const testing::TestParamInfo<Flood>& info) { return info.param.name; });

}  // namespace
}  // namespace tamwick
