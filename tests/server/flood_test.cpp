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

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "net/test_socket.h"
#include "protocol/records/directory.h"
#include "server/server_process.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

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
    EXPECT_LT(peak, before + 143);
    EXPECT_LT(after, before + 13);
    // The flood keeps the server busy throughout, so on a machine to itself a round trip lasts as long as the server
    // runs in it, and what it runs is what it served before the player. Its run time, unlike the wall's, holds when
    // the machine is shared.
    EXPECT_LT(medianRan, 5);
}

}  // namespace
}  // namespace tamwick
