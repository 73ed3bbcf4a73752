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

// How long each upload of a player took to be answered, sent every `every` until `until`; false for one left undone.
struct Timed {
    std::vector<double> ms;
    bool allDone = true;
};
Timed UploadEvery(Peer& peer, ByteView upload, std::chrono::milliseconds every,
                  std::chrono::steady_clock::time_point until) {
    Timed timed;
    const auto began = std::chrono::steady_clock::now();
    for (int each = 1; std::chrono::steady_clock::now() < until; ++each) {
        const auto sent = std::chrono::steady_clock::now();
        if (!peer.SendRaw(upload) || !peer.Sync()) {
            timed.allDone = false;
            break;
        }
        timed.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        std::this_thread::sleep_until(began + each * every);
    }
    return timed;
}

class PoolBudgets : public testing::TestWithParam<int32_t> {};

// A hundred addresses with an account each, each pipelining uploads that unpack to the most, as fast as the server
// takes them: an even share of the pool would leave each of the 101 addresses a hundredth of it. Each of them keeps
// the pool busy all the time and spends its budget, while the players who upload now and then stay within theirs and
// go first: the largest town every two seconds, and a real town every tenth of one, as they were answered alone.
TEST_P(PoolBudgets, AHundredAddressesThatKeepThePoolBusyLeaveAGamesUploadsAsAlone) {
    constexpr int kAddresses = 100;
    constexpr auto kAlone = 8s, kLead = 2s, kFlooded = 20s;
    const int32_t largestUpload = GetParam();
    // More accounts than a server takes from all addresses in an hour, each address bringing one.
    std::vector<std::string> flags{"--largest-upload", std::to_string(largestUpload >> 10)};
    std::ranges::copy(AccountsAnHour(1), std::back_inserter(flags));
    const ServerProcess server(flags);
    const Bytes largest = NetMessage::Of(LargestTown(largestUpload)).PackMessage();
    const Bytes zeros = NetMessage::Of(Zeros(largestUpload)).PackMessage();

    Peer real(server.Port(), 2), big(server.Port(), 3);
    const RealTown town = ARealTown();
    ASSERT_TRUE(real.LogIn(town.playerId, "honest") || real.LogIn(town.playerId, "honest"));
    const int noDelay = 1;
    setsockopt(real.Descriptor(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    const Bytes realUpload = NetMessage::Of(town.upload).PackMessage();
    NewPlayer(big);
    std::vector<Peer> flooders;
    flooders.reserve(kAddresses);
    for (int address = 0; address < kAddresses; ++address)
        NewPlayer(flooders.emplace_back(server.Port(), 10 + address));

    // Both players at once, for that long from now.
    const auto measure = [&](std::chrono::seconds length) {
        const auto until = std::chrono::steady_clock::now() + length;
        Timed bigOnes;
        std::thread bigger([&] { bigOnes = UploadEvery(big, largest, 2s, until); });
        Timed realOnes = UploadEvery(real, realUpload, 100ms, until);
        bigger.join();
        return std::pair(bigOnes, realOnes);
    };
    const auto [bigAlone, realAlone] = measure(kAlone);

    std::vector<Repeater> floods;
    for (const Peer& peer : flooders) floods.push_back({peer.Descriptor(), zeros});
    std::atomic<bool> flooding = true;
    std::thread flooder([&] {
        while (flooding) {
            for (Repeater& repeater : floods) repeater.Step();
            std::this_thread::sleep_for(1ms);
        }
    });
    // Into a flood that has been going on for a while, as a game that comes to a busy server.
    std::this_thread::sleep_for(kLead);
    const auto [bigFlooded, realFlooded] = measure(kFlooded);
    flooding = false;
    flooder.join();
    uint64_t sent = 0;
    for (const Repeater& repeater : floods) sent += repeater.sent;

    fmt::print(
        "At {} KiB, {} addresses sent {:.1f} MB of uploads of {} bytes: the largest town ({} KiB) every 2 s "
        "answered in {:.1f} ms median, {:.1f} ms p95 (alone {:.1f} / {:.1f}), {} of them; a real town ({:.1f} KB) "
        "every 0.1 s in {:.1f} ms median, {:.1f} ms p95 (alone {:.1f} / {:.1f}), {} of them\n",
        largestUpload >> 10, kAddresses, sent / 1e6, zeros.size(), largest.size() >> 10, Median(bigFlooded.ms),
        Quantile(bigFlooded.ms, 0.95), Median(bigAlone.ms), Quantile(bigAlone.ms, 0.95), bigFlooded.ms.size(),
        realUpload.size() / 1000.0, Median(realFlooded.ms), Quantile(realFlooded.ms, 0.95), Median(realAlone.ms),
        Quantile(realAlone.ms, 0.95), realFlooded.ms.size());
    for (const auto& [name, alone, flooded] :
         {std::tuple("largest", bigAlone, bigFlooded), std::tuple("real", realAlone, realFlooded)}) {
        SCOPED_TRACE(name);
        RecordProperty(fmt::format("{}_median_ratio", name),
                       fmt::format("{:.2f}", Median(flooded.ms) / Median(alone.ms)));
        RecordProperty(fmt::format("{}_p95_ratio", name),
                       fmt::format("{:.2f}", Quantile(flooded.ms, 0.95) / Quantile(alone.ms, 0.95)));
        ASSERT_TRUE(alone.allDone);
        EXPECT_TRUE(flooded.allDone);
        EXPECT_LT(Median(flooded.ms), 3 * Median(alone.ms) + 5 * kSlower);
        EXPECT_LT(Quantile(flooded.ms, 0.95), 3 * Quantile(alone.ms, 0.95) + 5 * kSlower);
    }
    EXPECT_GT(sent, 0u);
}

INSTANTIATE_TEST_SUITE_P(, PoolBudgets, testing::Values(256 << 10, 4096 << 10),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return fmt::format("At{}", info.param >> 10);
                         });

// A crowd of one connection an address, each sending its turns one after the other, a turn as soon as the round trip
// behind the last has come back, and only while `on` says so: the pieces that a turn brings are done before the next
// turn is sent, as a game's are, so that a crowd that stops has stopped.
class Crowd {
public:
    void Join(Peer&& peer, std::vector<Bytes> turns) {
        for (Bytes& turn : turns) std::ranges::copy(NetMessage::Of(C2S_RTT{7}).PackMessage(), std::back_inserter(turn));
        m_Members.push_back({std::move(peer), std::move(turns)});
    }
    // Until told to stop, on a thread of its own.
    void Go(std::function<bool(std::chrono::steady_clock::duration)> on) {
        m_Thread = std::thread([this, on = std::move(on)] {
            const auto began = std::chrono::steady_clock::now();
            while (!m_Stop) {
                const bool sending = on(std::chrono::steady_clock::now() - began);
                for (Member& member : m_Members) Step(member, sending);
                std::this_thread::sleep_for(1ms);
            }
        });
    }
    void Stop() {
        m_Stop = true;
        if (m_Thread.joinable()) m_Thread.join();
    }
    ~Crowd() { Stop(); }
    int TurnsDone() const { return m_Done; }

private:
    struct Member {
        Peer peer;
        std::vector<Bytes> turns;
        size_t next = 0;
        bool waiting = false;
        FrameReader frames;
    };
    void Step(Member& member, bool sending) {
        uint8_t buffer[65536];
        for (ssize_t size; (size = recv(member.peer.Descriptor(), buffer, sizeof buffer, MSG_DONTWAIT)) > 0;) {
            member.frames.Append(ByteView(buffer, size));
        }
        while (const std::optional<NetMessage> message = member.frames.UnPackMessage()) {
            if (message->GetPacketHead()->mMsgId == MSG_ID::RTT) member.waiting = false, ++m_Done;
        }
        if (member.waiting || !sending) return;
        member.waiting = member.peer.SendRaw(member.turns[member.next++ % member.turns.size()]);
    }

    std::vector<Member> m_Members;
    std::thread m_Thread;
    std::atomic<bool> m_Stop = false;
    int m_Done = 0;
};

struct CrowdCase {
    const char* name;
    int32_t largestUpload;
    // A hundred addresses, each of one connection that sends uploads that unpack to the most: with three accounts of
    // its own, logging in the next before each, or with one, but only in the first second of every two and a half.
    enum class Kind { TakingTurns, Pulsing } kind;
    // How often the honest player uploads the largest town.
    std::chrono::milliseconds every;
    friend void PrintTo(const CrowdCase& each, std::ostream* out) { *out << each.name; }
};

class PoolCrowds : public testing::TestWithParam<CrowdCase> {};

// Spreading a flood over accounts that take turns on an address buys it nothing, since the address is charged as well
// as the account; and a flood gets no free first second, neither when it begins nor each time it comes again after a
// rest, since a player's whole budget goes before one that has waited since the flood began, and a flood that rests
// comes back with the debt of its last burst. A player of another address who uploads the largest town every two
// seconds is answered as it was alone, from the flood's first second on; one who uploads it every fifth of a second,
// past a seventh of the pool's time, keeps its pace, since the time that its uploads waited at the flood's first moment
// leaves it ahead of the flood.
TEST_P(PoolCrowds, LeaveAGamesUploadsAsAloneFromTheirFirstSecond) {
    constexpr int kAddresses = 100, kAccountsEach = 3;
    constexpr auto kAlone = 10s, kCrowded = 20s;
    constexpr std::chrono::milliseconds kPulse = 1s, kPulseEvery = 2500ms;
    const CrowdCase& each = GetParam();
    std::vector<std::string> flags{"--largest-upload", std::to_string(each.largestUpload >> 10)};
    std::ranges::copy(AccountsAnHour(kAccountsEach), std::back_inserter(flags));
    const ServerProcess server(flags);
    const Bytes largest = NetMessage::Of(LargestTown(each.largestUpload)).PackMessage();
    const Bytes zeros = NetMessage::Of(Zeros(each.largestUpload)).PackMessage();
    const bool takingTurns = each.kind == CrowdCase::Kind::TakingTurns;

    Peer honest(server.Port(), 3);
    NewPlayer(honest);
    Crowd crowd;
    for (int address = 0; address < kAddresses; ++address) {
        Peer peer(server.Port(), 10 + address);
        std::vector<Bytes> turns;
        for (int account = 0; account < (takingTurns ? kAccountsEach : 1); ++account) {
            const Account made = NewPlayer(peer);
            Bytes turn = NetMessage::Of(C2G_LoginGame{.mGuestPwd = made.password}, made.id).PackMessage();
            std::ranges::copy(zeros, std::back_inserter(turn));
            turns.push_back(takingTurns ? turn : zeros);
        }
        crowd.Join(std::move(peer), std::move(turns));
    }

    const auto measure = [&](std::chrono::seconds length) {
        return UploadEvery(honest, largest, each.every, std::chrono::steady_clock::now() + length);
    };
    const Timed alone = measure(kAlone);
    crowd.Go([&](std::chrono::steady_clock::duration since) { return takingTurns || since % kPulseEvery < kPulse; });
    // From the crowd's first moment on.
    const Timed crowded = measure(kCrowded);
    crowd.Stop();

    const double aloneASecond = alone.ms.size() / std::chrono::duration<double>(kAlone).count();
    const double crowdedASecond = crowded.ms.size() / std::chrono::duration<double>(kCrowded).count();
    fmt::print(
        "{}: {} addresses did {} turns in {} s; the largest town ({} KiB) every {} ms answered {} times{}, in "
        "{:.1f} ms median, {:.1f} ms p95 (alone {} times in {} s, {:.1f} / {:.1f}); the server at {:.0f} MiB\n",
        each.name, kAddresses, crowd.TurnsDone(), kCrowded.count(), largest.size() >> 10, each.every.count(),
        crowded.ms.size(), crowded.allDone ? "" : " and then not in 10 s", Median(crowded.ms),
        Quantile(crowded.ms, 0.95), alone.ms.size(), kAlone.count(), Median(alone.ms), Quantile(alone.ms, 0.95),
        server.MiB());
    RecordProperty("median_ratio", fmt::format("{:.2f}", Median(crowded.ms) / Median(alone.ms)));
    RecordProperty("p95_ratio", fmt::format("{:.2f}", Quantile(crowded.ms, 0.95) / Quantile(alone.ms, 0.95)));
    RecordProperty("done_ratio", fmt::format("{:.2f}", crowdedASecond / aloneASecond));
    ASSERT_TRUE(alone.allDone);
    EXPECT_TRUE(crowded.allDone);
    EXPECT_GT(crowd.TurnsDone(), kAddresses);
    if (each.every >= 1s) {
        EXPECT_LT(Median(crowded.ms), 3 * Median(alone.ms) + 5 * kSlower);
        EXPECT_LT(Quantile(crowded.ms, 0.95), 3 * Quantile(alone.ms, 0.95) + 5 * kSlower);
    } else {
        EXPECT_GE(crowdedASecond, aloneASecond / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(, PoolCrowds,
                         testing::Values(CrowdCase{"TakingTurns", 256 << 10, CrowdCase::Kind::TakingTurns, 2s},
                                         CrowdCase{"TakingTurnsAt4096", 4096 << 10, CrowdCase::Kind::TakingTurns, 2s},
                                         CrowdCase{"Pulsing", 256 << 10, CrowdCase::Kind::Pulsing, 2s},
                                         CrowdCase{"PulsingAt4096", 4096 << 10, CrowdCase::Kind::Pulsing, 2s},
                                         CrowdCase{"TakingTurnsBesideTheLargestEveryFifthOfASecond", 256 << 10,
                                                   CrowdCase::Kind::TakingTurns, 200ms},
                                         CrowdCase{"PulsingBesideTheLargestEveryFifthOfASecond", 256 << 10,
                                                   CrowdCase::Kind::Pulsing, 200ms}),
                         [](const testing::TestParamInfo<CrowdCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tamwick
