#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/base/files.h"
#include "net/test_socket.h"
#include "protocol/records/session.h"
#include "server/server_process.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

constexpr auto kFloodTime = 10s;
// Built with the address sanitizer, every message costs the server some times what it costs as shipped.
constexpr double kSlower = kAddressSanitizer ? 3 : 1;

// Heartbeats of a logged-in player, which the server answers only while it is logged in: each round trip in the time
// on the wall and in the time that the server ran meanwhile, which holds when the machine is shared.
struct Heartbeats {
    std::vector<double> wallMs, serverMs;

    // False if no answer came.
    bool Beat(TestSocket& player, const ServerProcess& server) {
        const double ran = server.RunMs();
        const auto sent = std::chrono::steady_clock::now();
        player.Send(C2G_Heartbeat{});
        for (std::optional<NetMessage> answer; (answer = player.Receive());) {
            if (answer->GetPacketHead().value().mMsgId != MSG_ID::HEARTBEAT) continue;
            wallMs.push_back(MsSince(sent));
            serverMs.push_back(server.RunMs() - ran);
            return true;
        }
        return false;
    }
    // For `time`, a beat every few milliseconds, or while `going` holds; false if one was not answered.
    bool For(std::chrono::steady_clock::duration time, TestSocket& player, const ServerProcess& server,
             const std::atomic<bool>* going = nullptr) {
        const auto until = std::chrono::steady_clock::now() + time;
        while (going ? going->load() : std::chrono::steady_clock::now() < until) {
            if (!Beat(player, server)) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }
    std::string Figures() const {
        return fmt::format("{:.2f} / {:.2f} ms median / p95 ({:.2f} / {:.2f} ms of the server's running time)",
                           Median(wallMs), Quantile(wallMs, 0.95), Median(serverMs), Quantile(serverMs, 0.95));
    }
};

// A connection from 127.0.0.`host`, or -1.
int Dial(uint16_t port, int host, bool blocking) {
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in from{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK + host - 1)}};
    const sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const timeval patience{.tv_sec = 2};
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    bind(descriptor, reinterpret_cast<const sockaddr*>(&from), sizeof from);
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        close(descriptor);
        return -1;
    }
    if (!blocking) fcntl(descriptor, F_SETFL, O_NONBLOCK);
    return descriptor;
}

// The log's bytes, with those of the files that it was moved aside to.
uint64_t LogBytes(const std::filesystem::path& log) {
    uint64_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(log.parent_path())) {
        if (file.path().filename().string().starts_with(log.stem().string())) bytes += file.file_size();
    }
    return bytes;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each flood of lines that a peer could once write to the log: it runs on `threads` threads until `flooding` ends, and
// counts the connections that the server closed.
struct LineFlood {
    const char* name;
    std::function<void(uint16_t port, int thread, const std::atomic<bool>& flooding, std::atomic<int>& closed)> run;
};

// Logged-in players whose every message names another player in its head; each logs in again once it is closed.
LineFlood ClaimsOfAnother(std::vector<std::pair<int, Account>> flooders, uint32_t victim) {
    Bytes claims;
    for (int i = 0; i < 256; ++i) {
        const Bytes frame = NetMessage::Of(C2G_Heartbeat{}, victim).PackMessage();
        claims.insert(claims.end(), frame.begin(), frame.end());
    }
    return {"ClaimsOfAnother",
            [=](uint16_t port, int thread, const std::atomic<bool>& flooding, std::atomic<int>& closed) {
                const auto& [host, account] = flooders.at(thread);
                while (flooding) {
                    Peer peer(port, host);
                    if (!peer.LogIn(account.id, account.password)) continue;
                    while (flooding && peer.SendRaw(claims)) continue;
                    ++closed;
                }
            }};
}

// Connections that each send eight bytes that make no message: a frame too short for a header, or one of a length that
// no frame has.
LineFlood EightBytesThatMakeNoMessage() {
    return {"EightBytesThatMakeNoMessage",
            [](uint16_t port, int thread, const std::atomic<bool>& flooding, std::atomic<int>& closed) {
                for (int sent = 0; flooding; ++sent) {
                    const int descriptor = Dial(port, 2 + (thread + sent) % 16, true);
                    if (descriptor < 0) continue;
                    const uint8_t shortFrame[8] = {0, 0, 0, 8, 1, 2, 3, 4};
                    const uint8_t badLength[8] = {0x7F, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4};
                    send(descriptor, sent % 2 ? shortFrame : badLength, 8, MSG_NOSIGNAL);
                    uint8_t unread[64];
                    if (recv(descriptor, unread, sizeof unread, 0) <= 0) ++closed;
                    close(descriptor);
                }
            }};
}

// Ten seconds of the flood write at most 64 KiB to the log, sums and all, while the player whose id the flood names
// stays logged in and is answered as fast as ever.
void ExpectASmallLog(const std::function<LineFlood(uint16_t port)>& makeFlood, int threads) {
    const std::filesystem::path log = MakeTempFolder() / "server.log";
    const std::vector<std::string> flags{"--log-file", log.string(), "--accounts-per-hour", "16"};
    ServerProcess server(flags);
    TestSocket victim = LoggedIn(server.Port(), 500);
    const LineFlood flood = makeFlood(server.Port());

    Heartbeats alone, during;
    ASSERT_TRUE(alone.For(2s, victim, server));
    const uint64_t before = LogBytes(log);
    std::atomic<bool> flooding = true;
    std::atomic<int> closed = 0;
    std::vector<std::thread> flooders;
    for (int thread = 0; thread < threads; ++thread) {
        flooders.emplace_back([&, thread] { flood.run(server.Port(), thread, flooding, closed); });
    }
    std::thread clock([&] {
        std::this_thread::sleep_for(kFloodTime);
        flooding = false;
    });
    const bool answered = during.For({}, victim, server, &flooding);
    clock.join();
    for (std::thread& flooder : flooders) flooder.join();
    // What it still had counted is written as it stops.
    server.Stop();
    const uint64_t written = LogBytes(log) - before;
    const std::string lines = Read(log);

    fmt::print(
        "{}: {} connections closed in {} s, which wrote {} bytes of log in {} lines; the victim's heartbeat {} "
        "during it, {} alone, {:.2f} times the p95 of the server's running time\n",
        flood.name, closed.load(), kFloodTime.count(), written, std::ranges::count(lines, '\n'), during.Figures(),
        alone.Figures(), Quantile(during.serverMs, 0.95) / Quantile(alone.serverMs, 0.95));
    testing::Test::RecordProperty("log_bytes", std::to_string(written));
    EXPECT_GT(closed, 100) << "the flood came";
    EXPECT_LE(written, 64u << 10);
    EXPECT_THAT(lines, testing::HasSubstr("more like this in the last 10 s")) << "the lines not written are counted";
    EXPECT_TRUE(answered) << "the victim stayed logged in";
    EXPECT_LT(Quantile(during.serverMs, 0.95), 5 * kSlower);
}

TEST(ServerUnderFlood, ConnectionsThatClaimToBeAnotherPlayerAreClosedAndFillNoLog) {
    ExpectASmallLog(
        [](uint16_t port) {
            std::vector<std::pair<int, Account>> flooders;
            for (int i = 0; i < 16; ++i) {
                const int host = 2 + i % 4;
                Peer peer(port, host);
                flooders.emplace_back(host, NewPlayer(peer));
            }
            return ClaimsOfAnother(flooders, 500);
        },
        16);
}

TEST(ServerUnderFlood, ConnectionsThatSendNoMessageFillNoLog) {
    ExpectASmallLog([](uint16_t) { return EightBytesThatMakeNoMessage(); }, 8);
}

// Sixteen addresses guess the password of one player on seven connections each, each sending login
// after login without waiting for the answers, for ten seconds. The server answers them slowly, and it costs the other
// players nothing: the player whose password they guess stays logged in, and logs in again from its own address at
// once.
TEST(ServerUnderFlood, WrongPasswordsAreAnsweredSlowlyAndCostOthersNothing) {
    constexpr uint32_t kVictim = 500, kOther = 600;
    // As many connections as leave room in the server's 128 for the victim's next login.
    constexpr int kAddresses = 16, kConnectionsAnAddress = 7;
    const ServerProcess server(std::vector<std::string>{});
    TestSocket victim = LoggedIn(server.Port(), kVictim);
    TestSocket other = LoggedIn(server.Port(), kOther);
    // With a town uploaded, so that its next login is let in at once.
    victim.Send(C2G_UploadGameData{.m_Lvl = 5, .m_Name = "Victim"});
    Heartbeats alone, during;
    ASSERT_TRUE(alone.For(2s, other, server));

    Bytes guesses;
    for (int i = 0; i < 64; ++i) {
        const Bytes frame =
            NetMessage::Of(C2G_LoginGame{.mGuestPwd = fmt::format("guess {}", i)}, kVictim).PackMessage();
        guesses.insert(guesses.end(), frame.begin(), frame.end());
    }
    std::atomic<bool> flooding = true;
    std::atomic<int> answered = 0, admitted = 0;
    const double ranBefore = server.RunMs();
    std::vector<std::thread> guessers;
    for (int address = 0; address < kAddresses; ++address) {
        guessers.emplace_back([&, host = 2 + address] {
            struct Connection {
                int descriptor = -1;
                size_t sent = 0;
                FrameReader answers;
            };
            std::vector<Connection> connections(kConnectionsAnAddress);
            while (flooding) {
                for (Connection& connection : connections) {
                    if (connection.descriptor < 0) connection = {Dial(server.Port(), host, false)};
                    if (connection.descriptor < 0) continue;
                    const size_t at = connection.sent % guesses.size();
                    const ssize_t written =
                        send(connection.descriptor, guesses.data() + at, guesses.size() - at, MSG_NOSIGNAL);
                    if (written > 0) connection.sent += written;
                    uint8_t buffer[4096];
                    ssize_t size = 0;
                    while ((size = recv(connection.descriptor, buffer, sizeof buffer, 0)) > 0) {
                        connection.answers.Append(ByteView(buffer, size));
                    }
                    while (const std::optional<NetMessage> answer = connection.answers.UnPackMessage()) {
                        const PacketHead head = answer->GetPacketHead().value();
                        if (head.mMsgId != MSG_ID::LOGIN_GAME) continue;
                        ++answered;
                        if (head.mResultCode == MSG_CODE::SUCCESS) ++admitted;
                    }
                    if (size == 0 || (size < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                        close(std::exchange(connection.descriptor, -1));
                    }
                }
                // Each connection has guesses enough queued for the server to go on with meanwhile, and the guessers
                // take little of a machine that the server shares with them.
                std::this_thread::sleep_for(5ms);
            }
            for (const Connection& connection : connections) {
                if (connection.descriptor >= 0) close(connection.descriptor);
            }
        });
    }
    std::thread clock([&] {
        std::this_thread::sleep_for(kFloodTime);
        flooding = false;
    });

    // The other player, while the flood lasts, and the victim near its end: still logged in on its connection, and
    // let in at once on a new one from its own address, which logs the old one out.
    const bool otherAnswered = during.For(kFloodTime - 2s, other, server);
    Heartbeats victimsBeat;
    const bool victimLoggedIn = victimsBeat.Beat(victim, server);
    const auto dialled = std::chrono::steady_clock::now();
    TestSocket again = TestSocket::ConnectTo(server.Port());
    again.Send(C2G_LoginGame{.mGuestPwd = fmt::format("password of {}", kVictim)}, kVictim);
    const std::optional<NetMessage> answer = again.Receive();
    const double loginMs = MsSince(dialled);
    const bool whileFlooded = flooding;
    const bool otherAnsweredToTheEnd = during.For({}, other, server, &flooding);
    clock.join();
    for (std::thread& guesser : guessers) guesser.join();
    const double ran = server.RunMs() - ranBefore;

    const double perSecond = answered / std::chrono::duration<double>(kFloodTime).count();
    fmt::print(
        "{} wrong passwords from {} addresses answered in {} s, {:.1f} a second, while the server ran {:.0f} ms; the "
        "victim logged in again from its own address in {:.2f} ms; the other player's heartbeat {} during it, {} "
        "alone, {:.2f} and {:.2f} times the median and p95 of the server's running time\n",
        answered.load(), kAddresses, kFloodTime.count(), perSecond, ran, loginMs, during.Figures(), alone.Figures(),
        Median(during.serverMs) / Median(alone.serverMs),
        Quantile(during.serverMs, 0.95) / Quantile(alone.serverMs, 0.95));
    RecordProperty("answered_a_second", fmt::format("{:.1f}", perSecond));
    EXPECT_LE(perSecond, 100);
    EXPECT_EQ(admitted, 0);
    EXPECT_TRUE(victimLoggedIn);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetPacketHead().value().mResultCode, MSG_CODE::SUCCESS);
    EXPECT_LT(loginMs, 100 * kSlower) << "no wait for the guesses";
    EXPECT_TRUE(whileFlooded);
    EXPECT_TRUE(otherAnswered && otherAnsweredToTheEnd);
    EXPECT_LT(Median(during.serverMs), 1 * kSlower);
    EXPECT_LT(Quantile(during.serverMs, 0.95), 2 * kSlower);
}

}  // namespace
}  // namespace tamwick
