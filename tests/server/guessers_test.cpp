#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/tcp.h>

#include <atomic>
#include <deque>
#include <memory>
#include <thread>

#include "protocol/records/session.h"
#include "server/server_process.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

// Connections that each guess the password of an account, login after login without waiting for the answers, and dial
// again whenever they are closed, on whatever port the server listens on by then, until they are destroyed.
class Guessers {
public:
    struct Guesser {
        int host;  // 0: a fresh address at each dial.
        uint32_t account;
    };
    Guessers(const std::atomic<uint16_t>& port, std::vector<Guesser> guessers)
        : m_Thread([this, &port, guessers = std::move(guessers)] { Guess(port, guessers); }) {}
    ~Guessers() {
        m_Going = false;
        m_Thread.join();
    }

    int Answered() const { return m_Answered; }
    int LetIn() const { return m_LetIn; }
    // Of each wrong password answered, when, from the first.
    std::vector<double> AnsweredAtMs() const {
        std::scoped_lock lock(m_Mutex);
        return m_AnsweredAtMs;
    }

private:
    void Guess(const std::atomic<uint16_t>& port, const std::vector<Guesser>& guessers) {
        struct Connection {
            std::optional<Peer> peer;
            uint16_t port = 0;
            Bytes guesses;
            size_t sent = 0;
            FrameReader answers;
        };
        std::vector<Connection> connections(guessers.size());
        for (size_t i = 0; i < guessers.size(); ++i) {
            for (int guess = 0; guess < 64; ++guess) {
                const Bytes frame = NetMessage::Of(C2G_LoginGame{.mGuestPwd = fmt::format("guess {} {}", i, guess)},
                                                   guessers[i].account)
                                        .PackMessage();
                connections[i].guesses.insert(connections[i].guesses.end(), frame.begin(), frame.end());
            }
        }
        const auto began = std::chrono::steady_clock::now();
        while (m_Going) {
            for (size_t i = 0; i < connections.size(); ++i) {
                Connection& connection = connections[i];
                if (!connection.peer || connection.port != port) {
                    connection.port = port;
                    connection.peer.emplace(connection.port, guessers[i].host != 0 ? guessers[i].host : ++m_Fresh);
                    connection.sent = 0;
                    connection.answers = {};
                    if (connection.peer->Descriptor() < 0) continue;
                    fcntl(connection.peer->Descriptor(), F_SETFL, O_NONBLOCK);
                }
                const int descriptor = connection.peer->Descriptor();
                if (descriptor < 0) {
                    connection.peer.reset();
                    continue;
                }
                const size_t at = connection.sent % connection.guesses.size();
                const ssize_t written =
                    send(descriptor, connection.guesses.data() + at, connection.guesses.size() - at, MSG_NOSIGNAL);
                if (written > 0) connection.sent += written;
                uint8_t buffer[4096];
                ssize_t size = 0;
                while ((size = recv(descriptor, buffer, sizeof buffer, 0)) > 0) {
                    connection.answers.Append(ByteView(buffer, size));
                }
                while (const std::optional<NetMessage> answer = connection.answers.UnPackMessage()) {
                    const PacketHead head = answer->GetPacketHead().value();
                    if (head.mMsgId != MSG_ID::LOGIN_GAME) continue;
                    ++m_Answered;
                    if (head.mResultCode == MSG_CODE::SUCCESS) ++m_LetIn;
                    std::scoped_lock lock(m_Mutex);
                    m_AnsweredAtMs.push_back(MsSince(began));
                }
                if (size == 0 || (size < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) connection.peer.reset();
            }
            // Each has guesses enough queued for the server to go on with meanwhile, and the guessers take little of
            // a machine that the server shares with them.
            std::this_thread::sleep_for(5ms);
        }
    }

    std::atomic<bool> m_Going = true;
    int m_Fresh = 1 << 16;  // 127.1.0.0 and on.
    std::atomic<int> m_Answered = 0, m_LetIn = 0;
    mutable std::mutex m_Mutex;
    std::vector<double> m_AnsweredAtMs;
    std::thread m_Thread;
};

struct Crowd {
    const char* name;
    int addresses, perAddress;
    bool fresh = false;  // Each connection dials again from an address never seen before.
    std::chrono::milliseconds every{500};
    friend void PrintTo(const Crowd& crowd, std::ostream* out) { *out << crowd.name; }
};

class TheRightfulPlayer : public testing::TestWithParam<Crowd> {};

// Guessers of one account from many addresses, and fifteen on the player's own address, as others behind a household's
// router would be, for twenty seconds, through a restart of the server halfway. Every right login of the player gets
// in within a second: from its own address and from a fresh one, by turns, and the first right after the restart.
TEST_P(TheRightfulPlayer, GetsInAtOnceWhileGuessersGuessItsPassword) {
    constexpr auto kLength = 20s;
    constexpr int kOwnHost = 2, kOwnGuessers = 15;
    const Crowd crowd = GetParam();
    const std::filesystem::path folder = MakeTempFolder();
    auto server = std::make_unique<ServerProcess>(ServerProgram(), folder);
    std::atomic<uint16_t> port = server->Port();
    Account player;
    {
        Peer made(port, kOwnHost);
        player = NewPlayer(made);
    }

    std::vector<Guessers::Guesser> guessers;
    for (int address = 0; address < crowd.addresses; ++address) {
        for (int i = 0; i < crowd.perAddress; ++i) guessers.push_back({crowd.fresh ? 0 : 10 + address, player.id});
    }
    for (int i = 0; i < kOwnGuessers; ++i) guessers.push_back({kOwnHost, player.id});
    // Alone, and right after a restart alone, when its password is checked by the stored hash.
    const auto loginMs = [&](int host) {
        const auto dialled = std::chrono::steady_clock::now();
        Peer peer(port, host);
        EXPECT_TRUE(peer.LogIn(player.id, player.password));
        return MsSince(dialled);
    };
    std::vector<double> aloneMs;
    for (int i = 0; i < 10; ++i) aloneMs.push_back(loginMs(i % 2 == 0 ? kOwnHost : 2000 + i));
    server.reset();
    server = std::make_unique<ServerProcess>(ServerProgram(), folder);
    port = server->Port();
    const double aloneAfterRestartMs = loginMs(kOwnHost);

    std::vector<double> waitedMs;
    int tries = 0, letIn = 0;
    std::optional<double> afterRestartMs;
    {
        Guessers guessing(port, guessers);
        const auto began = std::chrono::steady_clock::now();
        const auto tryOnce = [&](int host) {
            const auto dialled = std::chrono::steady_clock::now();
            Peer peer(port, host);
            ++tries;
            const bool in = peer.LogIn(player.id, player.password);
            waitedMs.push_back(MsSince(dialled));
            if (in) ++letIn;
            return waitedMs.back();
        };
        bool restarted = false;
        for (int turn = 0; std::chrono::steady_clock::now() - began < kLength; ++turn) {
            std::this_thread::sleep_for(crowd.every);
            if (!restarted && std::chrono::steady_clock::now() - began > kLength / 2) {
                restarted = true;
                server.reset();
                server = std::make_unique<ServerProcess>(ServerProgram(), folder);
                port = server->Port();
                // The guessers find it as soon as the player does.
                std::this_thread::sleep_for(20ms);
                afterRestartMs = tryOnce(kOwnHost);
                continue;
            }
            tryOnce(turn % 2 == 0 ? kOwnHost : 1000 + turn);
        }
        fmt::print(
            "{} addresses guessing one account, {} on the player's own: its right login got in {} times of {}, in "
            "{:.1f} ms median and {:.1f} ms at most ({:.1f} ms right after a restart), {:.1f}, {:.1f} and {:.1f} times "
            "alone ({:.2f} / {:.2f} ms, and {:.1f} ms right after a restart); {} wrong passwords answered, {} let in\n",
            crowd.addresses, kOwnGuessers, letIn, tries, Median(waitedMs), std::ranges::max(waitedMs),
            afterRestartMs.value_or(-1), Median(waitedMs) / Median(aloneMs),
            std::ranges::max(waitedMs) / std::ranges::max(aloneMs), afterRestartMs.value_or(-1) / aloneAfterRestartMs,
            Median(aloneMs), std::ranges::max(aloneMs), aloneAfterRestartMs, guessing.Answered(), guessing.LetIn());
        EXPECT_EQ(guessing.LetIn(), 0);
    }
    RecordProperty("slowest_login_ms", fmt::format("{:.1f}", std::ranges::max(waitedMs)));
    EXPECT_EQ(letIn, tries);
    // Right after the restart, the player's check waits for those of the guessers that came before it, each a good part
    // of a millisecond of the pool, and several as long in the sanitizers' build.
    for (const double ms : waitedMs) EXPECT_LT(ms, (kAddressSanitizer ? 3 : 1) * 1000);
    EXPECT_TRUE(afterRestartMs.has_value());
}

INSTANTIATE_TEST_SUITE_P(, TheRightfulPlayer,
                         testing::Values(Crowd{"Of16Addresses", 16, 7}, Crowd{"Of200Addresses", 200, 1},
                                         // With the player's and its household's more than the server's whole,
                                         // so that each of the player's logins takes a place from them. In the
                                         // sanitizers' build a check by the stored hash costs the pool six times as
                                         // much, and such a crowd keeps the pool busy with checks, in which the
                                         // household, whose guessers have had their share, waits behind every fresh
                                         // address: there half of them, which leave the server room.
                                         Crowd{"Of256FreshAddresses", kAddressSanitizer ? 128 : 256, 1, true, 100ms}),
                         [](const testing::TestParamInfo<Crowd>& info) { return info.param.name; });

// An honest player's upload, timed until the server has done with it.
double UploadMs(Peer& player, const C2G_UploadGameData& town, uint32_t id) {
    const auto sent = std::chrono::steady_clock::now();
    player.Send(town, id);
    EXPECT_TRUE(player.Sync());
    return MsSince(sent);
}

// 200 accounts, each guessed from an address of its own, for ten seconds: no more than a hundred wrong passwords are
// answered a second in all, and an honest player's upload every tenth of a second takes little longer than alone.
TEST(Guessers, OfManyAccountsAreAnsweredAHundredTimesASecondAtMostAndSlowNoUpload) {
    constexpr int kAccounts = 200;
    constexpr auto kLength = 10s;
    const ServerProcess server(AccountsAnHour(10));
    std::vector<Guessers::Guesser> guessers;
    for (int i = 0; i < kAccounts; ++i) {
        Peer made(server.Port(), 2 + i / 10);
        guessers.push_back({1000 + i, NewPlayer(made).id});
    }
    const RealTown town = ARealTown();
    Peer honest(server.Port(), 500);
    ASSERT_TRUE(honest.LogIn(town.playerId, "honest") || honest.LogIn(town.playerId, "honest"));
    const int noDelay = 1;
    setsockopt(honest.Descriptor(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    const auto uploadFor = [&](std::chrono::seconds length) {
        std::vector<double> ms;
        for (const auto until = std::chrono::steady_clock::now() + length; std::chrono::steady_clock::now() < until;) {
            ms.push_back(UploadMs(honest, town.upload, town.playerId));
            std::this_thread::sleep_for(100ms);
        }
        return ms;
    };
    const std::vector<double> alone = uploadFor(3s);

    const std::atomic<uint16_t> port = server.Port();
    std::vector<double> during, answeredAt;
    int answered = 0;
    {
        Guessers guessing(port, guessers);
        during = uploadFor(kLength);
        answered = guessing.Answered();
        answeredAt = guessing.AnsweredAtMs();
    }
    // The most answered in any span of that long, from an answer on.
    const auto most = [&](double spanMs) {
        int most = 0;
        for (const double first : answeredAt) {
            most = std::max(most, static_cast<int>(std::ranges::count_if(
                                      answeredAt, [&](double at) { return at >= first && at < first + spanMs; })));
        }
        return most;
    };
    const int mostInASecond = most(1000), mostInTwo = most(2000);
    fmt::print(
        "{} accounts each guessed from an address of its own for {} s: {} wrong passwords answered, {} in the busiest "
        "second ({} in the busiest two); an honest upload of {:.1f} KB took {:.2f} / {:.2f} ms median / p95, alone "
        "{:.2f} / {:.2f} ms\n",
        kAccounts, kLength.count(), answered, mostInASecond, mostInTwo,
        NetMessage::Of(town.upload).pTotalMessageSize() / 1000.0, Median(during), Quantile(during, 0.95), Median(alone),
        Quantile(alone, 0.95));
    RecordProperty("most_answered_in_a_second", mostInASecond);
    // An answer is timed when the guessers' read comes, up to some tens of milliseconds late on a busy machine, which
    // fits a few more in a second so told, fewer in two, and none in the whole.
    EXPECT_LE(mostInTwo, 2 * 100 + 10);
    EXPECT_LE(answered, 100 * (kLength.count() + 1));
    EXPECT_GT(answered, 0);
    EXPECT_LE(Median(during), 3 * Median(alone) + 5);
    EXPECT_LE(Quantile(during, 0.95), 3 * Quantile(alone, 0.95) + 5);
}

// A million connections in a minute, each from an address never seen before and each sending one wrong password of an
// account that has logged in rightly, so that the server tells each at once: what it keeps of the addresses' failures
// stays within a bound, and the server's memory within its budget for unsent answers more than at rest. The
// sanitizers' build takes a fraction of them, for less long.
TEST(Guessers, OfAMillionFreshAddressesKeepTheServersMemoryInItsBudget) {
    constexpr auto kLength = kAddressSanitizer ? 10s : 60s;
    constexpr int kConnections = kAddressSanitizer ? 30'000 : 1'140'000;
    constexpr int kThreads = 8, kOpenAThread = 16;
    const ServerProcess server(std::vector<std::string>{});
    Account player;
    {
        Peer made(server.Port(), 2);
        player = NewPlayer(made);
    }
    const Bytes guess = NetMessage::Of(C2G_LoginGame{.mGuestPwd = "not the password"}, player.id).PackMessage();
    {
        Peer first(server.Port(), 3);
        first.SendRaw(guess);
        ASSERT_TRUE(first.Receive().has_value()) << "a first wrong password is answered at once";
    }
    std::this_thread::sleep_for(2s);
    const double atRest = server.MiB();

    std::atomic<int> sent = 0;
    std::atomic<bool> on = true;
    const auto began = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each closes its connections a few dials after it sent on them, so that the server has read them.
            std::deque<Peer> open;
            constexpr int kEach = kConnections / kThreads;
            for (int i = 0; i < kEach && on; ++i) {
                // No faster than the length asks, so that the addresses' failures come in over all of it.
                std::this_thread::sleep_until(began + kLength * i / kEach);
                Peer& peer = open.emplace_back(server.Port(), (1 << 20) + t * kEach + i);
                if (peer.SendRaw(guess)) ++sent;
                if (std::ssize(open) > kOpenAThread) open.pop_front();
            }
        });
    }
    double most = 0;
    while (sent < kConnections && std::chrono::steady_clock::now() - began < kLength + 10s) {
        std::this_thread::sleep_for(250ms);
        most = std::max(most, server.MiB());
    }
    on = false;
    for (std::thread& thread : threads) thread.join();
    const double tookS = MsSince(began) / 1000;
    most = std::max(most, server.MiB());
    Peer after(server.Port(), 2);
    EXPECT_TRUE(after.LogIn(player.id, player.password)) << "the player still gets in";
    fmt::print(
        "{} connections of fresh addresses, each with one wrong password, in {:.1f} s: the server took {:.1f} MiB at "
        "most, {:.1f} MiB more than at rest ({:.1f} MiB)\n",
        sent.load(), tookS, most, most - atRest, atRest);
    RecordProperty("most_mib_more_than_at_rest", fmt::format("{:.1f}", most - atRest));
    // A busy machine dials fewer in the time. What the server keeps of the addresses that it remembers takes some
    // 10 MiB at most; keeping some 100 bytes for each of a third of them, as it did before, took more than half of
    // the budget of 64 MiB.
    EXPECT_GE(sent, kConnections / 3);
    EXPECT_LT(most - atRest, 32);
}

}  // namespace
}  // namespace tamwick
