#include "server/peer_log.h"

#include <gmock/gmock.h>

#include <fstream>

#include "server/failed_logins.h"
#include "server/limits.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Sums : public testing::Test {
protected:
    void At(std::chrono::milliseconds when, std::string_view kind, std::string_view line) {
        m_Now = kStart + when;
        m_Sums.Add(Log::Level::Warning, kind, line);
    }
    std::vector<std::string> Written() { return std::exchange(m_Written, {}); }

    static constexpr std::chrono::steady_clock::time_point kStart{std::chrono::hours(100)};
    std::chrono::steady_clock::time_point m_Now = kStart;
    std::vector<std::string> m_Written;
    LineSums m_Sums{[this] { return m_Now; },
                    [this](Log::Level, std::string_view line) { m_Written.emplace_back(line); }};
};

// However fast a kind's lines come, it writes about one line in ten seconds: the first whole, then a sum of those
// that came in the ten seconds before, with the last of them.
TEST_F(Sums, AKindWritesItsFirstLineAndThenASumEveryTenSeconds) {
    for (int i = 0; i < 30'000; ++i) At(i * 1ms, "a", fmt::format("a {}", i));
    EXPECT_THAT(Written(), ElementsAre("a 0", "9999 more like this in the last 10 s, the last of them: a 9999",
                                       "10000 more like this in the last 10 s, the last of them: a 19999"));
    m_Now = kStart + 30s;
    m_Sums.SumUp();
    EXPECT_THAT(Written(), ElementsAre("10000 more like this in the last 10 s, the last of them: a 29999"))
        << "the sum of a flood that has stopped is written by the next summing up";
    m_Now = kStart + 45s;
    m_Sums.SumUp();
    EXPECT_THAT(Written(), IsEmpty());
    At(46s, "a", "a again");
    EXPECT_THAT(Written(), ElementsAre("a again")) << "after ten quiet seconds, a line is written whole";
}

TEST_F(Sums, KindsAreCountedApartAndAStopWritesWhatIsCounted) {
    At(0ms, "a", "a 1");
    At(1ms, "b", "b 1");
    At(2ms, "a", "a 2");
    At(3ms, "b", "b 2");
    At(4ms, "b", "b 3");
    EXPECT_THAT(Written(), ElementsAre("a 1", "b 1"));
    m_Sums.SumUp();
    EXPECT_THAT(Written(), IsEmpty()) << "their ten seconds are not over";
    m_Sums.SumUp(true);
    EXPECT_THAT(Written(), ElementsAre("1 more like this in the last 10 s, the last of them: a 2",
                                       "2 more like this in the last 10 s, the last of them: b 3"));
}

// Kinds made from what peers send stay few, and lines stay short, whatever they were given.
TEST_F(Sums, KindsAndLinesAreBounded) {
    for (size_t i = 0; i < LineSums::kMostKinds + 100; ++i) At(0ms, fmt::format("kind {}", i), "line");
    EXPECT_EQ(Written().size(), LineSums::kMostKinds + 1) << "those past the most share one kind";
    m_Now = kStart + 10s;
    m_Sums.SumUp();
    EXPECT_THAT(Written(), ElementsAre("99 more like this in the last 10 s, the last of them: line"));
    At(10s, "long", std::string(100'000, 'x'));
    At(11s, "long", std::string(100'000, 'x'));
    m_Sums.SumUp(true);
    const std::vector<std::string> written = Written();
    ASSERT_EQ(written.size(), 2u) << "the quiet kinds were forgotten, and make room for others";
    EXPECT_EQ(written[0].size(), LineSums::kLongestLine);
    EXPECT_EQ(written[1].size(), LineSums::kLongestLine);
}

TEST(PeerLog, AKindIsALineWithoutItsFigures) {
    EXPECT_EQ(PeerLog::KindOf("The server closes a connection from 127.0.0.12: a frame of 2147483647 bytes"),
              "The server closes a connection from #.#.#.#: a frame of # bytes");
    EXPECT_EQ(PeerLog::KindOf("message ends early: 12 bytes wanted, 3 left"),
              PeerLog::KindOf("message ends early: 4 bytes wanted, 0 left"));
}

// The server's log file never grows past its size, and only so many older files are kept beside it.
TEST(ServerLog, TheFileIsMovedAsideAtItsSizeAndOnlyAFewAreKept) {
    const std::filesystem::path folder = MakeTempFolder();
    Log::OpenRotatingFile(folder / "server.log", 4096, 2);
    for (int i = 0; i < 1000; ++i) Log::Info("line {} of a log that fills its files", i);
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        names.push_back(file.path().filename().string());
        EXPECT_LE(file.file_size(), 4096u) << names.back();
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("server.log", "server.1.log", "server.2.log"));
    std::ifstream newest(folder / "server.log");
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(newest), {}), HasSubstr("line 999 of"));
}

class WrongPasswords : public testing::Test {
protected:
    // A login of `account` from `from` at that moment, right or wrong, if it need not wait; else how long it must.
    std::chrono::milliseconds Try(std::chrono::milliseconds when, const std::string& from, uint32_t account,
                                  bool right = false) {
        const auto now = kStart + when;
        const auto [wait, ticket] = m_Logins.Wait(from, account, now);
        if (wait.count() > 0) return wait;
        m_Logins.End(m_Logins.Begin(from, account, now), right, now);
        return wait;
    }

    static constexpr std::chrono::steady_clock::time_point kStart{std::chrono::hours(100)};
    const ServerLimits m_Limits;
    FailedLogins m_Logins{m_Limits.freeLoginFailures, m_Limits.firstLoginWait, m_Limits.longestLoginWait};
};

// A few are checked at once; then each next one waits twice as long as the last, up to the longest wait.
TEST_F(WrongPasswords, EachFailurePastAFewDoublesTheWaitUpToACap) {
    std::vector<int64_t> waits;
    auto now = 0ms;
    for (int attempt = 0; attempt < 9; ++attempt) {
        const std::chrono::milliseconds wait = Try(now, "10.0.0.1", 500);
        waits.push_back(wait.count());
        if (wait.count() == 0) continue;
        now += wait;
        EXPECT_EQ(Try(now, "10.0.0.1", 500).count(), 0) << "once it has waited";
    }
    EXPECT_THAT(waits, ElementsAre(0, 0, 0, 0, 250, 500, 1000, 2000, 2000));
    EXPECT_EQ(Try(now + FailedLogins::kRemembered, "10.0.0.1", 500).count(), 0) << "forgotten after a quiet while";
}

// Guessers of one account from many addresses are held back by the account's count, but its own player, from the
// address it last logged in from, is not; a guesser's address holds back its other guesses.
TEST_F(WrongPasswords, TheAccountsCountHoldsBackEveryoneButItsOwnAddress) {
    Try(0ms, "10.0.0.1", 500, true);
    for (int i = 0; i < 5; ++i) Try(0ms, fmt::format("10.0.1.{}", i), 500);
    EXPECT_GT(Try(1ms, "10.0.1.9", 500).count(), 0) << "a new address guessing the same account";
    EXPECT_EQ(Try(1ms, "10.0.0.1", 500, true).count(), 0) << "the account's own address";
    EXPECT_EQ(Try(1ms, "10.0.1.0", 600).count(), 0) << "an address with one failure";

    for (int i = 0; i < 5; ++i) Try(10s + i * 100ms, "10.0.2.1", 700 + i);
    EXPECT_GT(Try(10s + 450ms, "10.0.2.1", 800).count(), 0) << "an address that guessed other accounts";
}

// Of two logins that waited for the same moment, the first to come back goes; the other waits again behind it.
TEST_F(WrongPasswords, OneCheckAtATimeOnceTheyWait) {
    for (int i = 0; i < 4; ++i) Try(0ms, "10.0.0.1", 500);
    const auto [wait, ticket] = m_Logins.Wait("10.0.0.2", 500, kStart);
    const auto [sameWait, sameTicket] = m_Logins.Wait("10.0.0.3", 500, kStart);
    ASSERT_GT(wait.count(), 0);
    EXPECT_EQ(sameWait, wait);
    const auto back = kStart + wait;
    ASSERT_TRUE(m_Logins.First("10.0.0.2", 500, ticket));
    const FailedLogins::Check check = m_Logins.Begin("10.0.0.2", 500, back);
    EXPECT_FALSE(m_Logins.First("10.0.0.3", 500, sameTicket));
    EXPECT_GT(m_Logins.Wait("10.0.0.3", 500, back).first.count(), 0);
    m_Logins.End(check, false, back);
}

}  // namespace
}  // namespace tamwick
