#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "net/test_socket.h"
#include "protocol/records/directory.h"
#include "protocol/records/session.h"
#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "server/server_process.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

// What the server may keep over its memory at rest once a flood of big frames has gone, and the most that it may take
// then in all. Built with the address sanitizer, it also keeps the sanitizer's shadow of what was freed and the pages
// of the code it ran, which are none of the server's, so only the first holds there.
// The sanitizer's part moves with how the server's buffers come and go: after the flood of unfinished frames it has
// been seen at 28 to 30 over rest where the build without it keeps 4.
constexpr double kKeptAfterBigFrames = kAddressSanitizer ? 36 : 13;
constexpr double kAtMostAfterBigFrames = kAddressSanitizer ? std::numeric_limits<double>::infinity() : 20;

// The most that the server may take while a flood of big answers or frames lasts, over its memory at rest and in all.
constexpr double kOverRestWhileFlooded = 143;
constexpr double kAtMostWhileFlooded = kAddressSanitizer ? std::numeric_limits<double>::infinity() : 150;
double AllowedWhileFlooded(double before) { return std::min(before + kOverRestWhileFlooded, kAtMostWhileFlooded); }

// The room in which the server keeps the answers to visits of the towns last uploaded, while they are right, with what
// the address sanitizer keeps beside them.
constexpr double kRoomForVisitedTowns = kAddressSanitizer ? 24 : 16;

// What the server may take once a flood of big frames has gone, given what it took at rest.
double AllowedAfterBigFrames(double before) { return std::min(before + kKeptAfterBigFrames, kAtMostAfterBigFrames); }

// The flood tests of big towns and frames run on a server that takes uploads of the largest frame.
const std::string kLargestUploadFlag = "--largest-upload";
const std::string kLargestFrameKiB = std::to_string(FrameReader::kMaxFrameSize >> 10);

// A connection from 127.0.0.`host` that sends round-trip probes as fast as the server takes them and reads nothing.
int Flooder(uint16_t port, int host) {
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    const sockaddr_in from{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK + host)}};
    const sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    bind(descriptor, reinterpret_cast<const sockaddr*>(&from), sizeof from);
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        close(descriptor);
        return -1;
    }
    fcntl(descriptor, F_SETFL, O_NONBLOCK);
    return descriptor;
}

// Flooders log in with an account for each connection, since an account holds one at a time. An address brings no
// more accounts than its share of the flooders, and all of them as many as they are.
std::vector<std::string> WithAccountsForFlooders(std::vector<std::string> flags) {
    const std::vector<std::string> accounts = AccountsAnHour(16);
    flags.insert(flags.end(), accounts.begin(), accounts.end());
    return flags;
}

// `count` logged-in connections from 127.0.0.2 on, as many from each of `addresses` addresses, an account each.
std::vector<Peer> LoggedInFlooders(uint16_t port, int count, int addresses) {
    std::vector<Peer> flooders;
    for (int i = 0; i < count; ++i) NewPlayer(flooders.emplace_back(port, 2 + i % addresses));
    for (const Peer& peer : flooders) fcntl(peer.Descriptor(), F_SETFL, O_NONBLOCK);
    return flooders;
}

// Connections that never read their answers: the server keeps what they cost to its budget, gives it back when they
// are gone, and serves a player who reads beside them.
TEST(ServerUnderFlood, ConnectionsThatNeverReadNeitherTakeItsMemoryNorKeepOthersWaiting) {
    constexpr int kFlooders = 128;
    constexpr int kAddresses = 8;  // Each address brings as many connections as it may.
    constexpr auto kFloodTime = 6s;
    Bytes probes;
    for (int seq = 0; seq < 1000; ++seq) {
        const Bytes frame = NetMessage::Of(C2S_RTT{seq}).PackMessage();
        probes.insert(probes.end(), frame.begin(), frame.end());
    }

    // The player's own connection comes on top of the flood; no one logs in.
    const ServerProcess server({"--connections", std::to_string(kFlooders + 1), "--login-timeout", "600"});

    TestSocket player = TestSocket::ConnectTo(server.Port());
    // A round trip in the time on the wall, and in the time that the server ran meanwhile.
    struct RoundTrip {
        double wallMs, serverMs;
    };
    const auto roundTrip = [&player, &server](int seq) {
        const double ran = server.RunMs();
        const auto sent = std::chrono::steady_clock::now();
        player.Send(C2S_RTT{seq});
        const std::optional<NetMessage> answer = player.Receive();
        EXPECT_TRUE(answer && answer->Read<S2C_RTT>().m_Seq == seq);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
        return RoundTrip{wall, server.RunMs() - ran};
    };
    for (int seq = 0; seq < 50; ++seq) roundTrip(seq);
    const double before = server.MiB();

    std::vector<int> flooders;
    for (int i = 0; i < kFlooders; ++i) flooders.push_back(Flooder(server.Port(), 2 + i % kAddresses));
    ASSERT_THAT(flooders, testing::Each(testing::Ge(0)));

    std::atomic<bool> flooding = true;
    std::atomic<int> cut = 0;
    std::atomic<uint64_t> bytesSent = 0;
    std::thread flood([&] {
        std::vector<size_t> sent(flooders.size(), 0);
        const auto deadline = std::chrono::steady_clock::now() + kFloodTime;
        while (std::chrono::steady_clock::now() < deadline) {
            for (size_t i = 0; i < flooders.size(); ++i) {
                if (flooders[i] < 0) continue;
                const size_t at = sent[i] % probes.size();
                const ssize_t written =
                    send(flooders[i], probes.data() + at, probes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (written > 0) {
                    sent[i] += written;
                    bytesSent += written;
                } else if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                    close(std::exchange(flooders[i], -1));
                    ++cut;
                }
            }
            std::this_thread::sleep_for(1ms);
        }
        flooding = false;
    });

    std::vector<double> roundTrips, serverRan;
    double peak = 0;
    for (int seq = 100; flooding; ++seq) {
        const RoundTrip trip = roundTrip(seq);
        roundTrips.push_back(trip.wallMs);
        serverRan.push_back(trip.serverMs);
        peak = std::max(peak, server.MiB());
        std::this_thread::sleep_for(5ms);
    }
    flood.join();
    for (const int flooder : flooders) {
        if (flooder >= 0) close(flooder);
    }

    // The server hears of the closes a moment later; a busy machine may make that moment long.
    double after = server.MiB();
    for (int wait = 0; wait < 500 && after > before + 13; ++wait) {
        std::this_thread::sleep_for(20ms);
        roundTrip(wait);
        after = server.MiB();
    }
    const double median = Median(roundTrips);
    const double medianRan = Median(serverRan);
    RecordProperty("mib_before", fmt::format("{:.1f}", before));
    RecordProperty("mib_peak", fmt::format("{:.1f}", peak));
    RecordProperty("mib_after", fmt::format("{:.1f}", after));
    RecordProperty("median_ms", fmt::format("{:.2f}", median));
    RecordProperty("median_server_ms", fmt::format("{:.2f}", medianRan));
    fmt::print(
        "server memory {:.1f} MiB before, {:.1f} at most during, {:.1f} after; {} probes written to the sockets, {} "
        "connections cut; the player's round trip {:.2f} ms median, {:.2f} at most, in which the server ran {:.2f} ms "
        "median\n",
        before, peak, after, bytesSent.load() / 20, cut.load(), median, std::ranges::max(roundTrips), medianRan);

    // Of the figures the server must keep to: 150 MiB while the flood lasts and 20 after, over 7 at rest.
    EXPECT_LT(peak, AllowedWhileFlooded(before));
    EXPECT_LT(after, before + 13);
    // The flood keeps the server busy throughout, so on a machine to itself a round trip lasts as long as the server
    // runs in it, and what it runs is what it served before the player. Its run time, unlike the wall's, holds when
    // the machine is shared.
    EXPECT_LT(medianRan, 5);
}

// The server's memory at its highest while `busy` holds.
double PeakWhile(const ServerProcess& server, const std::atomic<bool>& busy) {
    double peak = 0;
    while (busy) {
        peak = std::max(peak, server.MiB());
        std::this_thread::sleep_for(5ms);
    }
    return peak;
}

// Its memory once it has given back what it freed and done what was left to it, 30 s at most. It hears of closes a
// moment later, and works through what gone connections had queued, which a busy machine may make long.
// `kept` is what it may keep beside that on purpose.
double Settled(const ServerProcess& server, double before, double kept = 0) {
    double after = server.MiB();
    for (int wait = 0; wait < 300; ++wait) {
        const double ran = server.RunMs();
        std::this_thread::sleep_for(100ms);
        const bool idle = server.RunMs() - ran < 5;
        after = server.MiB();
        if (idle && after < AllowedAfterBigFrames(before) + kept) break;
    }
    return after;
}

void RecordMemory(double before, double peak, double after) {
    testing::Test::RecordProperty("mib_before", fmt::format("{:.1f}", before));
    testing::Test::RecordProperty("mib_peak", fmt::format("{:.1f}", peak));
    testing::Test::RecordProperty("mib_after", fmt::format("{:.1f}", after));
}

// A server with room for the flooders and one player more, the largest frames, and an account for each flooder.
std::vector<std::string> FloodedServersFlags(int flooders) {
    return WithAccountsForFlooders(
        {"--connections", std::to_string(flooders + 1), kLargestUploadFlag, kLargestFrameKiB});
}

// Connections that ask for a big town again and again and never read it: each waits for its answer to be read before
// it is heard again, and what all of them leave unread stays within the server's room for it, cut connections'
// answers on their way out included.
TEST(ServerUnderFlood, ConnectionsThatPipelineVisitsOfABigTownAndNeverReadStayInItsBudget) {
    constexpr int kFlooders = 128;
    constexpr int kAddresses = 8;
    constexpr auto kFloodTime = 6s;
    const ServerProcess server(FloodedServersFlags(kFlooders));
    const double before = server.MiB();

    Peer owner(server.Port(), 1);
    const Account town = NewPlayer(owner);
    constexpr size_t kTown = 3'900'000;
    owner.Send(C2G_UploadGameData{.m_Lvl = 30, .m_Name = "Big", .m_Data = Bytes(kTown, 0xFF)}, town.id);
    owner.Sync();
    std::vector<Peer> flooders = LoggedInFlooders(server.Port(), kFlooders, kAddresses);
    Bytes visits;
    for (int i = 0; i < 1000; ++i) {
        const Bytes frame = NetMessage::Of(C2G_VisitOther{town.id}).PackMessage();
        visits.insert(visits.end(), frame.begin(), frame.end());
    }

    std::atomic<bool> flooding = true;
    std::atomic<int> cut = 0;
    std::thread flood([&] {
        std::vector<size_t> sent(flooders.size(), 0);
        const auto deadline = std::chrono::steady_clock::now() + kFloodTime;
        while (std::chrono::steady_clock::now() < deadline) {
            for (size_t i = 0; i < flooders.size(); ++i) {
                if (flooders[i].Descriptor() < 0) continue;
                const size_t at = sent[i] % visits.size();
                const ssize_t written =
                    send(flooders[i].Descriptor(), visits.data() + at, visits.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (written > 0) {
                    sent[i] += written;
                } else if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                    flooders[i].Close();
                    ++cut;
                }
            }
            std::this_thread::sleep_for(1ms);
        }
        flooding = false;
    });
    const double peak = PeakWhile(server, flooding);
    flood.join();
    flooders.clear();

    // With the answer to visits of the town, which it keeps while it is right.
    const double after = Settled(server, before, kTown / kMiB);
    RecordMemory(before, peak, after);
    fmt::print("server memory {:.1f} MiB before, {:.1f} at most during, {:.1f} after; {} connections cut\n", before,
               peak, after, cut.load());
    EXPECT_LT(peak, AllowedWhileFlooded(before));
    EXPECT_LT(after, AllowedAfterBigFrames(before) + kTown / kMiB);
}

// A visit of a big town, read a piece at a time with `pause` between, and, if `rest` is given, only for the first tenth
// of a second of every tenth and `rest` since `began`: whether it came whole, and when, in seconds after `began`.
struct Download {
    bool whole = false;
    double seconds = 0;
};
constexpr std::chrono::milliseconds kReadsBeforeARest{100};
Download ReadVisit(Peer& reader, size_t size, std::chrono::steady_clock::time_point began,
                   std::chrono::milliseconds pause, std::chrono::milliseconds rest = {}) {
    FrameReader frames;
    uint8_t buffer[8192];
    for (int piece = 0; piece < 20'000; ++piece) {
        while (const std::optional<NetMessage> message = frames.UnPackMessage()) {
            if (message->GetPacketHead().value().mMsgId != MSG_ID::VISIT_OTHER) continue;
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            return {message->Read<G2C_VisitOther>().m_GameData.size() == size, seconds};
        }
        const auto inRound = (std::chrono::steady_clock::now() - began) % (kReadsBeforeARest + rest);
        if (rest.count() > 0 && inRound >= kReadsBeforeARest)
            std::this_thread::sleep_for(kReadsBeforeARest + rest - inRound);
        const ssize_t got = recv(reader.Descriptor(), buffer, sizeof buffer, 0);
        if (got <= 0) break;
        frames.Append(ByteView(buffer, got));
        std::this_thread::sleep_for(pause);
    }
    return {false, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count()};
}

// Two big towns on a server, and a player's connections that asked for the first and never read it; or, with
// `townEach`, that each asked for a town of its own as big as the first, so that the memory of their answers is not
// one save that all of them hold.
struct TwoTowns {
    static constexpr size_t kTheirs = 3'500'000, kHis = 3'900'000;

    TwoTowns(const ServerProcess& server, int nonReaders, bool townEach = false)
        : first(server.Port(), 1), second(server.Port(), 1) {
        theirs = NewPlayer(first).id;
        his = NewPlayer(second).id;
        first.Send(C2G_UploadGameData{.m_Lvl = 30, .m_Name = "Theirs", .m_Data = Bytes(kTheirs, 0xEE)}, theirs);
        first.Sync();
        second.Send(C2G_UploadGameData{.m_Lvl = 30, .m_Name = "His", .m_Data = Bytes(kHis, 0xFF)}, his);
        second.Sync();
        for (int i = 0; i < nonReaders; ++i) {
            Peer& peer = this->nonReaders.emplace_back(server.Port(), 2);
            const uint32_t id = NewPlayer(peer).id;
            if (townEach) {
                peer.Send(C2G_UploadGameData{.m_Lvl = 30, .m_Name = "Own", .m_Data = Bytes(kTheirs, uint8_t(i))}, id);
                peer.Sync();
            }
            fcntl(peer.Descriptor(), F_SETFL, O_NONBLOCK);
            peer.Send(C2G_VisitOther{townEach ? id : theirs});
        }
        // Until each one's answer is on its way to it.
        for (const Peer& peer : this->nonReaders) {
            pollfd answered{.fd = peer.Descriptor(), .events = POLLIN};
            EXPECT_EQ(poll(&answered, 1, 10'000), 1);
        }
    }
    // Told by round-trip probes alone, since those that stay must go on reading nothing. A probe to a closed connection
    // is answered by a reset, which the next one meets.
    int Closed() const {
        const Bytes probe = NetMessage::Of(C2S_RTT{1}).PackMessage();
        std::vector<bool> gone(nonReaders.size(), false);
        for (int round = 0; round < 2; ++round) {
            for (size_t i = 0; i < nonReaders.size(); ++i) {
                const ssize_t sent =
                    send(nonReaders[i].Descriptor(), probe.data(), probe.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) gone[i] = true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return static_cast<int>(std::ranges::count(gone, true));
    }

    Peer first, second;
    uint32_t theirs = 0, his = 0;
    std::vector<Peer> nonReaders;
};

// A player who reads his visit of a big town steadily, while another message asks for the room of the largest answer
// that the whole lacks: the server closes one whose answers have stopped moving, though his is the largest, and a
// stranger who has not logged in, whose answers are small, makes it close no one.
TEST(ServerUnderFlood, AReaderIsNotClosedToMakeRoomWhileOthersReadNothing) {
    struct Case {
        const char* name;
        int nonReaders;  // From one address, each of a town of its own.
        // The room for unread answers: their towns and his fill it but for less than the largest answer needs.
        const char* room;
        bool probeLoggedIn;
    };
    for (const Case& each : {Case{"beside connections that never read", 15, "56", true},
                             Case{"beside a stranger's probe", 0, "6", false}}) {
        SCOPED_TRACE(each.name);
        const ServerProcess server(
            WithAccountsForFlooders({"--unsent-in-all", each.room, kLargestUploadFlag, kLargestFrameKiB}));
        const TwoTowns towns(server, each.nonReaders, true);
        Peer reader(server.Port(), 3), prober(server.Port(), 4);
        NewPlayer(reader);
        if (each.probeLoggedIn) NewPlayer(prober);
        const auto began = std::chrono::steady_clock::now();
        reader.Send(C2G_VisitOther{towns.his});
        Download download;
        std::thread reading([&] { download = ReadVisit(reader, TwoTowns::kHis, began, 1ms); });
        // Once his visit is well under way.
        std::this_thread::sleep_for(200ms);
        const double during = server.MiB();
        prober.Sync();
        reading.join();

        fmt::print(
            "{}: server memory {:.1f} MiB with the visits under way; the reader's visit {} after {:.2f} s; {} "
            "of {} connections that never read closed\n",
            each.name, during, download.whole ? "whole" : "cut", download.seconds, towns.Closed(), each.nonReaders);
        EXPECT_TRUE(download.whole);
        if (each.nonReaders > 0) EXPECT_GE(towns.Closed(), 1);
    }
}

// Connections that each leave a frame unfinished and send no more of it, so that with his visit of a big town the room
// is all but full, while he reads it with pauses as a busy game or a slow network does: when another player's message
// needs room, the server closes frames that have stopped coming, not the reader who has paused. So too when each holds
// no more than a small message, and enough of them hold what the room lacks.
TEST(ServerUnderFlood, AReaderWhoPausesIsNotClosedForFramesThatHaveStoppedComing) {
    constexpr auto kRest = 200ms;
    struct Case {
        const char* name;
        int holders, addresses;
        uint32_t frameSize;
        // Their frames and his visit fill it but for less than the largest answer needs; their frames alone leave room.
        const char* room;
        bool oneClosed;  // Or as many as the room needs.
    };
    for (const Case& each : {Case{"frames of the largest size", 3, 3, FrameReader::kMaxFrameSize, "17", true},
                             Case{"frames of a small message each", 60, 4, 64 << 10, "8", false}}) {
        SCOPED_TRACE(each.name);
        const ServerProcess server(
            WithAccountsForFlooders({"--unsent-in-all", each.room, kLargestUploadFlag, kLargestFrameKiB}));
        const TwoTowns towns(server, 0);
        Peer reader(server.Port(), 3), prober(server.Port(), 4);
        NewPlayer(reader);
        NewPlayer(prober);
        std::vector<Peer> holders = LoggedInFlooders(server.Port(), each.holders, each.addresses);
        Bytes frame = GetBytes(each.frameSize);
        std::ranges::reverse(frame);
        frame.resize(each.frameSize - 64, 0x5A);
        for (const Peer& holder : holders) {
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            for (size_t at = 0; at < frame.size() && std::chrono::steady_clock::now() < deadline;) {
                const ssize_t written =
                    send(holder.Descriptor(), frame.data() + at, frame.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (written > 0) at += written;
                if (written <= 0) std::this_thread::sleep_for(1ms);
            }
        }
        // Until the server has read the last of them.
        std::this_thread::sleep_for(300ms);

        const auto began = std::chrono::steady_clock::now();
        reader.Send(C2G_VisitOther{towns.his});
        Download download;
        std::thread reading([&] { download = ReadVisit(reader, TwoTowns::kHis, began, 1ms, kRest); });
        // Well into his second rest.
        std::this_thread::sleep_until(began + 2 * kReadsBeforeARest + kRest + kRest * 3 / 4);
        prober.Sync();
        reading.join();
        const int closed = static_cast<int>(
            std::ranges::count_if(holders, [](const Peer& holder) { return ClosedByServer(holder.Descriptor()); }));

        fmt::print(
            "{}: the reader's visit {} after {:.2f} s; {} of {} connections that left a frame unfinished closed\n",
            each.name, download.whole ? "whole" : "cut", download.seconds, closed, each.holders);
        EXPECT_TRUE(download.whole);
        EXPECT_GE(closed, 1);
        if (each.oneClosed) EXPECT_EQ(closed, 1);
    }
}

// A connection that has stopped taking its answers is closed once none of them has moved for the write time-out, while
// room is plenty, and a reader whose visit lasts longer than that, but moves all the time, is not.
TEST(ServerUnderFlood, ConnectionsThatStopTakingTheirAnswersAreClosedInTime) {
    constexpr int kNonReaders = 4;
    constexpr double kWriteTimeOut = 2;  // Seconds.
    const ServerProcess server(WithAccountsForFlooders(
        {"--write-timeout", fmt::format("{}", kWriteTimeOut), kLargestUploadFlag, kLargestFrameKiB}));
    Peer reader(server.Port(), 3);
    NewPlayer(reader);
    const TwoTowns towns(server, kNonReaders);
    const auto began = std::chrono::steady_clock::now();
    reader.Send(C2G_VisitOther{towns.his});
    Download download;
    std::thread reading([&] { download = ReadVisit(reader, TwoTowns::kHis, began, 4ms); });

    // Until all are closed, or three times the time-out after their answers began to wait.
    double closedAfter = 0;
    while (towns.Closed() < kNonReaders && closedAfter < 3 * kWriteTimeOut) {
        std::this_thread::sleep_for(20ms);
        closedAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    reading.join();
    fmt::print("the reader's visit {} after {:.2f} s; {} of {} connections that never read closed within {:.2f} s\n",
               download.whole ? "whole" : "cut", download.seconds, towns.Closed(), kNonReaders, closedAfter);
    EXPECT_TRUE(download.whole);
    EXPECT_GT(download.seconds, kWriteTimeOut);
    EXPECT_EQ(towns.Closed(), kNonReaders);
    EXPECT_GT(closedAfter, kWriteTimeOut / 2);
}

// Connections that each begin a frame of the largest size and leave it 64 bytes short: what they sent counts in the
// server's room, and a frame that stops coming is cut off. So is one that goes on coming a byte at a time, far too
// slowly to end, which no time-out of idleness would ever cut; but not before its time-out to make room for the flood,
// since cutting it frees next to nothing of what the flood fills.
TEST(ServerUnderFlood, FramesLeftUnfinishedStayInItsBudgetAndAreCutOff) {
    constexpr int kFlooders = 128;
    constexpr int kAddresses = 8;
    constexpr int kFrameTimeOut = 5;  // Seconds.
    // Between two bytes of the slow one's frame: longer than a busy machine leaves a thread unrun, or a slow network a
    // byte on its way, so that its frame has stood still for longer than the flooders' whenever the server makes room.
    // What it holds is too little to make room with, so only its deadline cuts it.
    constexpr auto kTrickle = 300ms;
    const ServerProcess server(
        WithAccountsForFlooders({"--connections", std::to_string(kFlooders + 1), "--frame-timeout",
                                 std::to_string(kFrameTimeOut), kLargestUploadFlag, kLargestFrameKiB}));
    const double before = server.MiB();

    std::vector<Peer> flooders = LoggedInFlooders(server.Port(), kFlooders, kAddresses);
    Bytes frame = GetBytes(static_cast<uint32_t>(FrameReader::kMaxFrameSize));
    std::ranges::reverse(frame);
    frame.resize(FrameReader::kMaxFrameSize - 64, 0x5A);

    // From an address of its own: its frame's head and first bytes at once, then a byte now and then.
    Peer slow(server.Port(), 2 + kAddresses);
    NewPlayer(slow);
    std::atomic<double> slowClosedAfter = 0;
    std::atomic<bool> flooding = true;
    const auto began = std::chrono::steady_clock::now();
    const auto since = [began] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began); };
    size_t trickled = 1024;
    // A byte of the slow one's frame; false once the server has closed it.
    const auto trickleOn = [&] {
        if (send(slow.Descriptor(), frame.data() + trickled++, 1, MSG_NOSIGNAL) >= 0) return true;
        slowClosedAfter = since().count();
        return false;
    };
    send(slow.Descriptor(), frame.data(), 1024, MSG_NOSIGNAL);
    // On a thread of its own, while the flooders' bytes keep coming to the server from the kernel's queues.
    std::thread trickle([&] {
        while (since().count() < 3 * kFrameTimeOut && trickleOn()) std::this_thread::sleep_for(kTrickle);
    });

    // While the flooders send, and until the server has closed them all or well past its time-out.
    std::atomic<int> closed = 0;
    std::thread flood([&] {
        std::vector<size_t> sent(flooders.size(), 0);
        std::vector<bool> gone(flooders.size(), false);
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(3 * kFrameTimeOut);
        while (closed < kFlooders && std::chrono::steady_clock::now() < deadline) {
            for (size_t i = 0; i < flooders.size(); ++i) {
                if (gone[i]) continue;
                const int descriptor = flooders[i].Descriptor();
                if (sent[i] < frame.size()) {
                    const ssize_t written =
                        send(descriptor, frame.data() + sent[i], frame.size() - sent[i], MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (written > 0) sent[i] += written;
                    if (written >= 0 || errno == EAGAIN || errno == EWOULDBLOCK) continue;
                } else if (!ClosedByServer(descriptor)) {
                    continue;
                }
                gone[i] = true;
                ++closed;
            }
            std::this_thread::sleep_for(1ms);
        }
        flooding = false;
    });
    const auto start = std::chrono::steady_clock::now();
    const double peak = PeakWhile(server, flooding);
    const double closedAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    flood.join();
    flooders.clear();
    trickle.join();

    const double after = Settled(server, before);
    RecordMemory(before, peak, after);
    fmt::print(
        "server memory {:.1f} MiB before, {:.1f} at most during, {:.1f} after; {} of {} connections closed by the "
        "server within {:.1f} s; the one that trickled in closed after {:.1f} s\n",
        before, peak, after, closed.load(), kFlooders, closedAfter, slowClosedAfter.load());
    EXPECT_EQ(closed, kFlooders);
    // Its reset comes with the byte after the close.
    EXPECT_GT(slowClosedAfter, kFrameTimeOut);
    EXPECT_LT(slowClosedAfter, 3 * kFrameTimeOut);
    EXPECT_LT(peak, AllowedWhileFlooded(before));
    EXPECT_LT(after, AllowedAfterBigFrames(before));
}

// Connections that each send one upload of the largest frame, whose save costs the pool most to unpack, one after
// another as fast as the server takes them, far more than its two threads get through meanwhile: what waits for the
// pool counts in the server's room for unread and unfinished messages, so that the whole stays within its bound, and
// the connections past it wait or are cut off. Before, what waited for the pool was counted nowhere.
TEST(ServerUnderFlood, UploadsThatWaitForThePoolStayInItsBudget) {
    constexpr int kFlooders = 128;
    constexpr int kAddresses = 8;
    constexpr auto kFloodTime = 6s;
    const ServerProcess server(FloodedServersFlags(kFlooders));
    const double before = server.MiB();
    std::vector<Peer> flooders = LoggedInFlooders(server.Port(), kFlooders, kAddresses);
    const Bytes upload = NetMessage::Of(LargestTown(FrameReader::kMaxFrameSize)).PackMessage();

    std::atomic<bool> flooding = true;
    std::atomic<int> whole = 0, cut = 0;
    std::thread flood([&] {
        // One after another, so that each comes whole as soon as it can, and few are under way at once; one that the
        // server takes nothing of for a while is left as it is.
        const auto deadline = std::chrono::steady_clock::now() + kFloodTime;
        for (size_t i = 0; i < flooders.size() && std::chrono::steady_clock::now() < deadline; ++i) {
            auto moved = std::chrono::steady_clock::now();
            for (size_t sent = 0; sent < upload.size() && std::chrono::steady_clock::now() < moved + 200ms;) {
                const ssize_t written = send(flooders[i].Descriptor(), upload.data() + sent, upload.size() - sent,
                                             MSG_NOSIGNAL | MSG_DONTWAIT);
                if (written > 0) {
                    moved = std::chrono::steady_clock::now();
                    if ((sent += written) == upload.size()) ++whole;
                } else if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                    flooders[i].Close();
                    ++cut;
                    break;
                } else {
                    std::this_thread::sleep_for(1ms);
                }
            }
        }
        // While the pool works at what was taken.
        std::this_thread::sleep_until(deadline);
        flooding = false;
    });
    const double peak = PeakWhile(server, flooding);
    flood.join();
    flooders.clear();

    // Once they are gone, the uploads that were taken are kept, and with them the answers to visits of the last of
    // them, in the room that the server keeps for those.
    const double after = Settled(server, before, kRoomForVisitedTowns);
    RecordMemory(before, peak, after);
    fmt::print(
        "server memory {:.1f} MiB before, {:.1f} at most during, {:.1f} after; {} of {} uploads of {:.1f} MiB sent "
        "whole, {} connections cut\n",
        before, peak, after, whole.load(), kFlooders, upload.size() / kMiB, cut.load());
    EXPECT_LT(peak, AllowedWhileFlooded(before));
    EXPECT_LT(after, AllowedAfterBigFrames(before) + kRoomForVisitedTowns);
}

// Bytes at `rate` a second, sent or read a piece every 50 ms.
constexpr auto kPieceEvery = 50ms;
constexpr size_t PieceAt(size_t rate) { return rate * kPieceEvery.count() / 1000; }

// Reads until a visit's answer has come whole, at `rate` bytes a second and for `longest` at most; none if it did not
// come whole.
std::optional<G2C_VisitOther> ReadSlowly(const Peer& reader, size_t rate, std::chrono::seconds longest) {
    const auto began = std::chrono::steady_clock::now();
    FrameReader frames;
    std::vector<uint8_t> piece(PieceAt(rate));
    for (size_t read = 0; std::chrono::steady_clock::now() < began + longest; ++read) {
        for (size_t got = 0; got < piece.size();) {
            const ssize_t size = recv(reader.Descriptor(), piece.data(), piece.size() - got, 0);
            if (size <= 0) return std::nullopt;
            got += size;
            frames.Append(ByteView(piece.data(), size));
            while (const std::optional<NetMessage> message = frames.UnPackMessage()) {
                if (message->GetPacketHead()->mMsgId == MSG_ID::VISIT_OTHER) return message->Read<G2C_VisitOther>();
            }
        }
        std::this_thread::sleep_until(began + (read + 1) * kPieceEvery);
    }
    return std::nullopt;
}

// Sends `bytes` at `rate` bytes a second; the seconds that it took, or nothing if the connection failed.
std::optional<double> SendSlowly(const Peer& peer, ByteView bytes, size_t rate) {
    const auto began = std::chrono::steady_clock::now();
    for (size_t at = 0; at < bytes.size(); at += PieceAt(rate)) {
        if (!peer.SendRaw(bytes.subspan(at, std::min(PieceAt(rate), bytes.size() - at)))) return std::nullopt;
        std::this_thread::sleep_until(began + (at / PieceAt(rate) + 1) * kPieceEvery);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Players on a network that carries 20 KiB a second, against time-outs of 2 s: the visit of a town of the largest
// upload comes whole, though the kernel takes much of it in one bite and the socket then takes no more for longer than
// the write time-out; an upload of the largest frame arrives whole, though it takes far longer than the frame
// time-out. A frame that trickles in at 10 bytes a second is still cut off. (Readers who stop are cut as ever: above.)
TEST(ServerOnASlowNetwork, CutsNoPlayerWhoseBytesKeepComingButATrickle) {
    constexpr size_t kRate = 20 << 10;
    constexpr double kTimeOut = 2;
    const int32_t largest = LargestUploadOfTheServer();
    const ServerProcess server(std::vector<std::string>{"--write-timeout", fmt::format("{}", kTimeOut),
                                                        "--frame-timeout", fmt::format("{}", kTimeOut)});
    Peer first(server.Port(), 2), second(server.Port(), 3), reader(server.Port(), 4), trickler(server.Port(), 5);
    const Account theirs = NewPlayer(first), his = NewPlayer(second);
    for (Peer* peer : {&reader, &trickler}) NewPlayer(*peer);
    const size_t saveSize = largest - NetMessage::Of(C2G_UploadGameData{.m_Lvl = 30}).pTotalMessageSize();
    const auto largestTown = [&](uint8_t fill) {
        return NetMessage::Of(C2G_UploadGameData{.m_Lvl = 30, .m_Data = Bytes(saveSize, fill)}).PackMessage();
    };
    const Bytes theirTown = largestTown(0xEE), hisTown = largestTown(0xFF);
    ASSERT_EQ(theirTown.size(), static_cast<size_t>(largest));
    ASSERT_TRUE(first.SendRaw(theirTown));
    first.Sync();

    const auto began = std::chrono::steady_clock::now();
    const auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    std::optional<double> uploaded;
    std::thread upload([&] { uploaded = SendSlowly(second, hisTown, kRate); });
    double trickleCut = 0;
    std::thread trickle([&] {
        const Bytes frame = largestTown(0x5A);
        for (size_t at = 0; since() < 10 * kTimeOut; at += 1) {
            if (!trickler.SendRaw(ByteView(frame).subspan(at, 1))) return static_cast<void>(trickleCut = since());
            std::this_thread::sleep_for(100ms);
        }
    });
    // He reads at the network's rate.
    reader.Send(C2G_VisitOther{theirs.id});
    const std::optional<G2C_VisitOther> visit = ReadSlowly(reader, kRate, 60s);
    const double visitTook = since();
    upload.join();
    trickle.join();
    second.Sync();
    reader.Send(C2G_VisitOther{his.id});
    std::optional<NetMessage> answer;
    while ((answer = reader.Receive()) && answer->GetPacketHead()->mMsgId != MSG_ID::VISIT_OTHER) continue;

    fmt::print(
        "at {} KiB/s: the visit of {} KiB {} after {:.1f} s; the upload of {} KiB {} after {:.1f} s; a frame trickled "
        "at 10 bytes a second cut after {:.1f} s; the server ran {:.0f} ms in all\n",
        kRate >> 10, largest >> 10, visit ? "whole" : "cut", visitTook, largest >> 10, uploaded ? "whole" : "cut",
        uploaded.value_or(0), trickleCut, server.RunMs());
    ASSERT_TRUE(visit.has_value());
    EXPECT_EQ(visit->m_GameData.size(), saveSize);
    EXPECT_GT(visitTook, 4 * kTimeOut);
    ASSERT_TRUE(uploaded.has_value());
    EXPECT_GT(*uploaded, 4 * kTimeOut);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Read<G2C_VisitOther>().m_GameData, Bytes(saveSize, 0xFF));
    EXPECT_GT(trickleCut, kTimeOut);
    EXPECT_LT(trickleCut, 3 * kTimeOut);
}

// A reader of a town of the largest frame, on a network that carries 200 KiB a second: the kernel takes most of the
// answer in one bite and makes the socket writable again only after many times the write time-out, while he reads all
// the time. He gets it whole; one who stops reading is cut off.
TEST(ServerOnASlowNetwork, CutsNoReaderWhileTheKernelDrainsWhatItTookInOneBite) {
    constexpr size_t kRate = 200 << 10;
    constexpr double kWriteTimeOut = 2;
    const ServerProcess server(std::vector<std::string>{"--write-timeout", fmt::format("{}", kWriteTimeOut),
                                                        kLargestUploadFlag, kLargestFrameKiB});
    Peer owner(server.Port(), 2), reader(server.Port(), 3), stopper(server.Port(), 4);
    const Account town = NewPlayer(owner);
    NewPlayer(reader);
    NewPlayer(stopper);
    const size_t saveSize = FrameReader::kMaxFrameSize - NetMessage::Of(C2G_UploadGameData{}).pTotalMessageSize();
    owner.Send(C2G_UploadGameData{.m_Data = Bytes(saveSize, 0xFF)});
    owner.Sync();

    const auto began = std::chrono::steady_clock::now();
    stopper.Send(C2G_VisitOther{town.id});
    uint8_t piece[1024];
    ASSERT_GT(recv(stopper.Descriptor(), piece, sizeof piece, 0), 0);
    reader.Send(C2G_VisitOther{town.id});
    const std::optional<G2C_VisitOther> visit = ReadSlowly(reader, kRate, 60s);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Long before now; its close is waited for all the same, twice its time-out at most.
    bool stopperClosed = false;
    for (const auto looked = std::chrono::steady_clock::now();
         !(stopperClosed = ClosedByServer(stopper.Descriptor())) &&
         std::chrono::steady_clock::now() - looked < 2 * std::chrono::duration<double>(kWriteTimeOut);) {
        std::this_thread::sleep_for(10ms);
    }

    fmt::print(
        "at {} KiB/s: the visit of {} KiB {} after {:.1f} s; one who stopped reading {}; the server ran {:.0f} ms\n",
        kRate >> 10, saveSize >> 10, visit ? "whole" : "cut", took, stopperClosed ? "cut" : "not cut", server.RunMs());
    ASSERT_TRUE(visit.has_value());
    EXPECT_EQ(visit->m_GameData.size(), saveSize);
    EXPECT_GT(took, 4 * kWriteTimeOut);
    EXPECT_TRUE(stopperClosed);
}

// Many players on slow networks visit one big town at once, as friends of a popular town do: every answer holds the
// same save, which the server holds once, so the room for unread answers counts it once, and each of them reads it
// whole. Before, it was counted for every reader, and at 64 MiB in all 50 of 64 readers were cut to make room.
TEST(ServerOnASlowNetwork, ManyReadersOfOneBigTownEachReadItWhole) {
    constexpr int kReaders = 128;
    constexpr int kAddresses = 8;
    constexpr size_t kRate = 20 << 10;
    constexpr auto kSlowly = 8s;
    const ServerProcess server(FloodedServersFlags(kReaders));
    const double before = server.MiB();
    Peer owner(server.Port(), 2 + kAddresses);
    const Account town = NewPlayer(owner);
    const size_t saveSize = FrameReader::kMaxFrameSize - NetMessage::Of(C2G_UploadGameData{}).pTotalMessageSize();
    owner.Send(C2G_UploadGameData{.m_Lvl = 30, .m_Data = Bytes(saveSize, 0xFF)}, town.id);
    ASSERT_TRUE(owner.Sync());
    std::vector<Peer> readers = LoggedInFlooders(server.Port(), kReaders, kAddresses);
    for (const Peer& reader : readers) reader.Send(C2G_VisitOther{town.id});

    // Each reads at the network's rate for a while, long after every visit has been asked, and then as fast as it
    // can, until its visit has come whole or its connection has ended.
    std::atomic<bool> reading = true;
    std::vector<std::optional<size_t>> came(kReaders);
    int cut = 0;
    std::thread read([&] {
        std::vector<FrameReader> frames(kReaders);
        std::vector<uint8_t> piece(64 << 10);
        const auto began = std::chrono::steady_clock::now();
        int done = 0;
        for (int round = 0; done < kReaders && std::chrono::steady_clock::now() < began + kSlowly + 60s; ++round) {
            const bool slowly = std::chrono::steady_clock::now() < began + kSlowly;
            for (int i = 0; i < kReaders; ++i) {
                if (came[i] || readers[i].Descriptor() < 0) continue;
                const ssize_t got =
                    recv(readers[i].Descriptor(), piece.data(), slowly ? PieceAt(kRate) : piece.size(), MSG_DONTWAIT);
                if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                    readers[i].Close();
                    ++cut;
                    ++done;
                    continue;
                }
                if (got < 0) continue;
                frames[i].Append(ByteView(piece.data(), got));
                while (const std::optional<NetMessage> message = frames[i].UnPackMessage()) {
                    if (message->GetPacketHead()->mMsgId != MSG_ID::VISIT_OTHER) continue;
                    came[i] = message->Read<G2C_VisitOther>().m_GameData.size();
                    ++done;
                }
            }
            if (slowly) std::this_thread::sleep_until(began + (round + 1) * kPieceEvery);
            if (!slowly) std::this_thread::sleep_for(1ms);
        }
        reading = false;
    });
    const double peak = PeakWhile(server, reading);
    read.join();

    const auto whole = std::ranges::count(came, std::optional(saveSize));
    fmt::print(
        "{} readers at {} KiB/s of one town of {:.1f} MiB: {} read it whole, {} cut; the server's memory {:.1f} MiB "
        "before, {:.1f} at most while they read\n",
        kReaders, kRate >> 10, saveSize / kMiB, whole, cut, before, peak);
    EXPECT_EQ(whole, kReaders);
    EXPECT_EQ(cut, 0);
    // The save once, and what each reader's answer holds beside it: within the room for unread answers over rest, where
    // a copy for each reader would take 512 MiB. (7 MiB over rest as shipped, 40 in the sanitizers' build, whose
    // allocator keeps what was freed for a while.)
    EXPECT_LT(peak, before + 64);
}

}  // namespace
}  // namespace tamwick
