#include "server/failed_logins.h"

#include <gmock/gmock.h>

#include "server/limits.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class WrongPasswords : public testing::Test {
protected:
    // How long after `when` the answer of a wrong password from `from` may go, in whole milliseconds, or -1 if never.
    int64_t Answer(std::chrono::milliseconds when, const std::string& from) {
        const auto now = kStart + when;
        const auto at = m_Logins.Wrong(from, now);
        return at ? std::chrono::ceil<std::chrono::milliseconds>(*at - now).count() : -1;
    }

    static constexpr std::chrono::steady_clock::time_point kStart{std::chrono::hours(100)};
    const ServerLimits m_Limits;
    FailedLogins m_Logins{{
        .free = m_Limits.freeLoginFailures,
        .firstWait = m_Limits.firstLoginWait,
        .longestWait = m_Limits.longestLoginWait,
        .wrongASecond = m_Limits.wrongPasswordsASecond,
        .checksASecond = m_Limits.passwordChecksASecond,
    }};
};

// A few of an address are answered at once, as far as the answers in all let them; then each next answer waits twice
// as long as the last, up to the longest. One that would be held too long is not answered at all.
TEST_F(WrongPasswords, EachAnswerPastAFewOfAnAddressWaitsTwiceAsLongUpToACap) {
    // Each sent as the answer before it came.
    std::vector<int64_t> gaps;
    auto now = 0ms;
    for (int attempt = 0; attempt < 9; ++attempt) {
        const int64_t wait = Answer(now, "10.0.0.1");
        if (attempt > 0) gaps.push_back(wait);
        now += std::chrono::milliseconds(wait);
    }
    EXPECT_THAT(gaps, ElementsAre(10, 10, 10, 250, 500, 1000, 2000, 2000));
    EXPECT_EQ(Answer(now + FailedLogins::kRemembered, "10.0.0.1"), 0) << "forgotten after a quiet while";

    std::vector<int64_t> pipelined;
    for (int attempt = 0; attempt < 8; ++attempt) pipelined.push_back(Answer(20min, "10.0.0.2"));
    EXPECT_THAT(pipelined, ElementsAre(0, 10, 20, 30, 280, 780, 1780, 3780)) << "sent all at once";
    EXPECT_EQ(Answer(20min, "10.0.0.2"), -1) << "past the longest that an answer is held";
}

// However many addresses guess, no more wrong passwords are answered a second than the limit.
TEST_F(WrongPasswords, AreAnsweredNoFasterThanTheLimitInAll) {
    std::vector<int64_t> answers;
    for (int i = 0; i < 1000; ++i) {
        const int64_t wait = Answer(std::chrono::milliseconds(i), fmt::format("10.0.{}.{}", i / 250, i % 250));
        if (wait >= 0) answers.push_back(i + wait);
    }
    ASSERT_FALSE(answers.empty());
    for (size_t first = 0; first < answers.size(); ++first) {
        const auto inASecond = std::ranges::count_if(
            answers, [&](int64_t at) { return at >= answers[first] && at < answers[first] + 1000; });
        ASSERT_LE(inASecond, m_Limits.wrongPasswordsASecond) << "from " << answers[first] << " ms";
    }
    EXPECT_GE(std::ssize(answers), 5 * m_Limits.wrongPasswordsASecond) << "as many as the longest hold lets through";
}

// A right login is remembered, so that the account's next logins are told at once, until the stored hash changes.
TEST_F(WrongPasswords, ARightLoginTellsTheNextOnesAtOnce) {
    const Bytes stored{1, 2, 3}, changed{4, 5, 6};
    EXPECT_EQ(m_Logins.Quick(500, stored, "right"), FailedLogins::Known::Unknown);
    m_Logins.Right(500, stored, "right");
    EXPECT_EQ(m_Logins.Quick(500, stored, "right"), FailedLogins::Known::Right);
    EXPECT_EQ(m_Logins.Quick(500, stored, "wrong"), FailedLogins::Known::Wrong);
    EXPECT_EQ(m_Logins.Quick(500, stored, "righ"), FailedLogins::Known::Wrong);
    EXPECT_EQ(m_Logins.Quick(500, changed, "right"), FailedLogins::Known::Unknown) << "its password was changed";
    EXPECT_EQ(m_Logins.Quick(600, stored, "right"), FailedLogins::Known::Unknown) << "another account";
}

// Months of new accounts, each of which logged in rightly once: only so many are remembered, those right most lately,
// and a player who keeps playing among them is still told at once.
TEST_F(WrongPasswords, RemembersTheRightLoginsOfAFewThousandAccountsAtMost) {
    const Bytes stored{1, 2, 3};
    constexpr uint32_t kPlayer = 1, kFirstNewcomer = 100;
    constexpr uint32_t kNewcomers = 5 * FailedLogins::kRightRemembered;
    m_Logins.Right(kPlayer, stored, "the player's");
    for (uint32_t newcomer = kFirstNewcomer; newcomer < kFirstNewcomer + kNewcomers; ++newcomer) {
        m_Logins.Right(newcomer, stored, "a newcomer's");
        if (newcomer % 1000 == 0) {
            ASSERT_EQ(m_Logins.Quick(kPlayer, stored, "the player's"), FailedLogins::Known::Right) << newcomer;
        }
    }
    EXPECT_EQ(m_Logins.RightKept(), FailedLogins::kRightRemembered);
    EXPECT_EQ(m_Logins.Quick(kPlayer, stored, "the player's"), FailedLogins::Known::Right);
    EXPECT_EQ(m_Logins.Quick(kFirstNewcomer, stored, "a newcomer's"), FailedLogins::Known::Unknown)
        << "checked by its stored hash again";
    EXPECT_EQ(m_Logins.Quick(kFirstNewcomer + kNewcomers - 1, stored, "a newcomer's"), FailedLogins::Known::Right);
}

// Checks by the stored hash go first to the addresses with fewest failures, then in the order they came, sixteen at a
// time at most; a crowd of them begins at once, and the rest are spaced by the limit.
TEST_F(WrongPasswords, ChecksGoFirstToTheAddressesWithFewestFailures) {
    for (int i = 0; i < 5; ++i) m_Logins.Wrong("10.0.0.1", kStart);
    m_Logins.Wrong("10.0.0.2", kStart);
    const auto now = kStart + 1min;
    m_Logins.Queue(1, "10.0.0.1", now);
    m_Logins.Queue(2, "10.0.0.2", now);
    m_Logins.Queue(3, "10.0.0.3", now);
    m_Logins.Queue(4, "10.0.0.4", now);
    m_Logins.Queue(5, "10.0.0.2", now);
    std::vector<uint64_t> order;
    while (const auto next = m_Logins.Next(now)) {
        ASSERT_EQ(next->second, 0ms);
        order.push_back(next->first);
        m_Logins.Begin(next->first, now);
    }
    EXPECT_THAT(order, ElementsAre(3, 4, 2, 5, 1));

    // One that has been passed over for long goes first, whatever its address's failures.
    m_Logins.Queue(6, "10.0.0.1", now);
    m_Logins.Queue(7, "10.0.0.2", now);
    EXPECT_EQ(m_Logins.Next(now)->first, 7u);
    const auto later = now + FailedLogins::kLongestPassedOver;
    m_Logins.Queue(8, "10.0.0.8", later);
    EXPECT_EQ(m_Logins.Next(later)->first, 6u) << "the first of those passed over";
    for (uint64_t login = 6; login <= 8; ++login) m_Logins.Drop(login);
    for (uint64_t login = 6; login < 30; ++login) m_Logins.Queue(login, "10.0.0.9", now);
    int underWay = 5;
    for (; m_Logins.Next(now); ++underWay) m_Logins.Begin(m_Logins.Next(now)->first, now);
    EXPECT_EQ(underWay, 16) << "a few under way at once";
    m_Logins.End();
    EXPECT_TRUE(m_Logins.Next(now)) << "once one is over";
    for (uint64_t login = 6; login < 30; ++login) m_Logins.Drop(login);
    for (int i = 0; i < underWay; ++i) m_Logins.End();

    for (uint64_t login = 10; login < 400; ++login) m_Logins.Queue(login, "10.0.1.1", now);
    int atOnce = 0;
    std::optional<std::pair<uint64_t, std::chrono::milliseconds>> next;
    while ((next = m_Logins.Next(now)) && next->second == 0ms) {
        m_Logins.Begin(next->first, now);
        m_Logins.End();
        ++atOnce;
    }
    EXPECT_EQ(atOnce + underWay, 256) << "a whole server's crowd at once, those above among them";
    ASSERT_TRUE(next);
    EXPECT_EQ(next->second, std::chrono::milliseconds(1000 / m_Limits.passwordChecksASecond + 1))
        << "then spaced, rounded up";
    m_Logins.Drop(next->first);
    EXPECT_FALSE(m_Logins.Waiting(next->first));
}

// A crowd of fresh addresses that each send a wrong password: only so many addresses are remembered, those that failed
// most lately, and one that keeps guessing among them is still held back by its failures.
TEST_F(WrongPasswords, RemembersTheFailuresOfSoManyAddressesAtMostThoseOfLatestFirst) {
    constexpr size_t kFresh = 2 * FailedLogins::kAddressesRemembered;
    const auto fresh = [](size_t i) { return fmt::format("10.{}.{}.{}", 1 + i / 65536, i / 256 % 256, i % 256); };
    for (int i = 0; i < 5; ++i) Answer(0ms, "10.0.0.1");
    for (size_t i = 0; i < kFresh; ++i) {
        const auto when = std::chrono::milliseconds(i);
        Answer(when, fresh(i));
        if (i % 1000 == 0) Answer(when, "10.0.0.1");
        ASSERT_LE(m_Logins.AddressesKept(), FailedLogins::kAddressesRemembered) << i;
    }
    EXPECT_EQ(m_Logins.AddressesKept(), FailedLogins::kAddressesRemembered);

    // Checks go to the addresses with fewest failures first, and of those in the order they came.
    const auto now = kStart + std::chrono::milliseconds(kFresh);
    m_Logins.Queue(1, "10.0.0.1", now);
    m_Logins.Queue(2, fresh(kFresh - 1), now);
    m_Logins.Queue(3, fresh(0), now);
    m_Logins.Queue(4, "10.200.0.1", now);
    std::vector<uint64_t> order;
    while (const auto next = m_Logins.Next(now)) {
        order.push_back(next->first);
        m_Logins.Begin(next->first, now);
    }
    EXPECT_THAT(order, ElementsAre(3, 4, 2, 1)) << "the first of the crowd forgotten, the last and the guesser not";
}

}  // namespace
}  // namespace tamwick
