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
constexpr double kKeptAfterBigFrames = kAddressSanitizer ? 30 : 13;
constexpr double kAtMostAfterBigFrames = kAddressSanitizer ? std::numeric_limits<double>::infinity() : 20;

// What the server may take once a flood of big frames has gone, given what it took at rest.
double AllowedAfterBigFrames(double before) { return std::min(before + kKeptAfterBigFrames, kAtMostAfterBigFrames); }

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

// A player's connection from 127.0.0.`host`, logged in by hand before it floods. Until then it waits a few seconds at
// most for an answer. It reads little: what it leaves unread stays at the server.
class Peer {
public:
    Peer(uint16_t port, int host) : m_Descriptor(socket(AF_INET, SOCK_STREAM, 0)) {
        const int small = 4096;
        setsockopt(m_Descriptor, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        const timeval patience{.tv_sec = 10};
        setsockopt(m_Descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        const sockaddr_in from{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK + host - 1)}};
        const sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        bind(m_Descriptor, reinterpret_cast<const sockaddr*>(&from), sizeof from);
        if (connect(m_Descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) Close();
    }
    Peer(Peer&& other) noexcept
        : m_Descriptor(std::exchange(other.m_Descriptor, -1)), m_Frames(std::move(other.m_Frames)) {}
    ~Peer() { Close(); }

    int Descriptor() const { return m_Descriptor; }
    void Close() {
        if (m_Descriptor >= 0) close(std::exchange(m_Descriptor, -1));
    }
    template <class Record>
    void Send(const Record& record, uint32_t playerId = 0) const {
        const Bytes frame = NetMessage::Of(record, playerId).PackMessage();
        for (size_t at = 0; at < frame.size() && m_Descriptor >= 0;) {
            const ssize_t written = send(m_Descriptor, frame.data() + at, frame.size() - at, MSG_NOSIGNAL);
            if (written <= 0) return;
            at += written;
        }
    }
    std::optional<NetMessage> Receive() {
        uint8_t buffer[4096];
        while (m_Descriptor >= 0) {
            if (auto message = m_Frames.UnPackMessage()) return message;
            const ssize_t size = recv(m_Descriptor, buffer, sizeof buffer, 0);
            if (size <= 0) return std::nullopt;
            m_Frames.Append(ByteView(buffer, size));
        }
        return std::nullopt;
    }
    // Logs in as the game does, and reads the answers up to the player's data. False if it was not let in.
    bool LogIn(uint32_t playerId, const std::string& password) {
        Send(C2G_LoginGame{.mGuestPwd = password}, playerId);
        while (const std::optional<NetMessage> answer = Receive()) {
            const PacketHead head = answer->GetPacketHead().value();
            if (head.mMsgId == MSG_ID::LOGIN_GAME && head.mResultCode != MSG_CODE::SUCCESS) return false;
            if (head.mMsgId == MSG_ID::PLAYER_DATA) return true;
        }
        return false;
    }
    // Waits until the server has dealt with all that was sent.
    void Sync() {
        Send(C2S_RTT{7});
        while (const std::optional<NetMessage> answer = Receive()) {
            if (answer->GetPacketHead().value().mMsgId == MSG_ID::RTT) return;
        }
    }

private:
    int m_Descriptor;
    FrameReader m_Frames;
};

struct Account {
    uint32_t id;
    std::string password;
};

// A new account on the peer, logged in on it, with a small town uploaded so that its other logins are let in at once.
Account NewPlayer(Peer& peer) {
    peer.Send(C2G_LoginGame{});
    const NetMessage registered = peer.Receive().value();
    Account account{registered.GetPacketHead().value().mPlayerId, registered.Read<G2C_LoginGame>().m_GuestPwd};
    EXPECT_TRUE(peer.LogIn(account.id, account.password) || peer.LogIn(account.id, account.password));
    peer.Send(C2G_UploadGameData{.m_Lvl = 5, .m_Name = "Flood"}, account.id);
    peer.Sync();
    return account;
}

// `count` logged-in connections from 127.0.0.2 on, as many from each of `addresses` addresses, one account each.
std::vector<Peer> LoggedInFlooders(uint16_t port, int count, int addresses) {
    std::vector<Peer> flooders;
    std::vector<Account> accounts;
    for (int i = 0; i < count; ++i) {
        Peer& peer = flooders.emplace_back(port, 2 + i % addresses);
        if (i < addresses) {
            accounts.push_back(NewPlayer(peer));
        } else {
            EXPECT_TRUE(peer.LogIn(accounts[i % addresses].id, accounts[i % addresses].password)) << i;
        }
    }
    for (const Peer& peer : flooders) fcntl(peer.Descriptor(), F_SETFL, O_NONBLOCK);
    return flooders;
}

// Whether the server has closed the connection; what it sent before is passed over.
bool ClosedByServer(int descriptor) {
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t size = recv(descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
        if (size == 0) return true;
        if (size < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    }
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
double Settled(const ServerProcess& server, double before) {
    double after = server.MiB();
    for (int wait = 0; wait < 300; ++wait) {
        const double ran = server.RunMs();
        std::this_thread::sleep_for(100ms);
        const bool idle = server.RunMs() - ran < 5;
        after = server.MiB();
        if (idle && after < AllowedAfterBigFrames(before)) break;
    }
    return after;
}

void RecordMemory(double before, double peak, double after) {
    testing::Test::RecordProperty("mib_before", fmt::format("{:.1f}", before));
    testing::Test::RecordProperty("mib_peak", fmt::format("{:.1f}", peak));
    testing::Test::RecordProperty("mib_after", fmt::format("{:.1f}", after));
}

// Connections that ask for a big town again and again and never read it: each waits for its answer to be read before
// it is heard again, and what all of them leave unread stays within the server's room for it, cut connections'
// answers on their way out included.
TEST(ServerUnderFlood, ConnectionsThatPipelineVisitsOfABigTownAndNeverReadStayInItsBudget) {
    constexpr int kFlooders = 128;
    constexpr int kAddresses = 8;
    constexpr auto kFloodTime = 6s;
    const ServerProcess server(std::vector<std::string>{"--connections", std::to_string(kFlooders + 1)});
    const double before = server.MiB();

    Peer owner(server.Port(), 1);
    const Account town = NewPlayer(owner);
    owner.Send(C2G_UploadGameData{.m_Lvl = 30, .m_Name = "Big", .m_Data = Bytes(3'900'000, 0xFF)}, town.id);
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

    const double after = Settled(server, before);
    RecordMemory(before, peak, after);
    fmt::print("server memory {:.1f} MiB before, {:.1f} at most during, {:.1f} after; {} connections cut\n", before,
               peak, after, cut.load());
    EXPECT_LT(peak, before + 143);
    EXPECT_LT(after, AllowedAfterBigFrames(before));
}

// Connections that each begin a frame of the largest size and leave it 64 bytes short: what they sent counts in the
// server's room, and a frame that stops coming is cut off.
TEST(ServerUnderFlood, FramesLeftUnfinishedStayInItsBudgetAndAreCutOff) {
    constexpr int kFlooders = 128;
    constexpr int kAddresses = 8;
    constexpr int kFrameTimeOut = 5;  // Seconds.
    const ServerProcess server(
        {"--connections", std::to_string(kFlooders), "--frame-timeout", std::to_string(kFrameTimeOut)});
    const double before = server.MiB();

    std::vector<Peer> flooders = LoggedInFlooders(server.Port(), kFlooders, kAddresses);
    Bytes frame = GetBytes(static_cast<uint32_t>(FrameReader::kMaxFrameSize));
    std::ranges::reverse(frame);
    frame.resize(FrameReader::kMaxFrameSize - 64, 0x5A);

    // While the flooders send, and until the server has closed them all or well past its time-out.
    std::atomic<bool> flooding = true;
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

    const double after = Settled(server, before);
    RecordMemory(before, peak, after);
    fmt::print(
        "server memory {:.1f} MiB before, {:.1f} at most during, {:.1f} after; {} of {} connections closed by the "
        "server within {:.1f} s\n",
        before, peak, after, closed.load(), kFlooders, closedAfter);
    EXPECT_EQ(closed, kFlooders);
    EXPECT_LT(peak, before + 143);
    EXPECT_LT(after, AllowedAfterBigFrames(before));
}

}  // namespace
}  // namespace tamwick
