#include <gmock/gmock.h>

#include "server/admission.h"

#include <set>

namespace tamwick {
namespace {

asio::ip::address Host(int host) { return asio::ip::make_address(fmt::format("10.0.0.{}", host)); }

using Login = Admission::Login;
const auto kNoneChecked = [](Admission::Id) { return Login::Awaited; };

// A server of eight places, three an address, on a clock of the test's.
class Places : public testing::Test {
protected:
    Admission::Id Come(int host, bool player) {
        m_Admission.Add(++m_Last, Host(host));
        if (player) m_Admission.SetPlayer(m_Last, true);
        return m_Last;
    }

    std::chrono::steady_clock::time_point m_Now{std::chrono::hours(1)};
    Admission m_Admission{3, 8, [this] { return m_Now; }};
    Admission::Id m_Last = 0;
};

// An address holds a few places at most: a newcomer of one that holds all takes the place of one of its own that is
// going nowhere, else of one whose login has not come yet, but never of one whose password is being checked, and else
// is turned away.
TEST_F(Places, AnAddressHoldsAFewAtMost) {
    const Admission::Id checked = Come(1, false);
    const Admission::Id waiting = Come(1, false);
    const Admission::Id refused = Come(1, false);
    Come(2, false);
    std::set<Admission::Id> refusedOnes{refused};
    const auto loginOf = [&](Admission::Id id) {
        if (refusedOnes.contains(id)) return Login::Refused;
        return id == checked ? Login::Checking : Login::Awaited;
    };
    EXPECT_EQ(m_Admission.Newcomer(Host(1), loginOf).inPlaceOf, refused) << "though it came last";
    m_Admission.SetPlayer(refused, true);
    EXPECT_EQ(m_Admission.Newcomer(Host(1), loginOf).inPlaceOf, waiting);
    m_Admission.SetPlayer(waiting, true);
    EXPECT_THAT(m_Admission.Newcomer(Host(1), loginOf).turnedAway, testing::Optional(testing::HasSubstr("3")));
    refusedOnes.insert(checked);
    EXPECT_EQ(m_Admission.Newcomer(Host(1), loginOf).inPlaceOf, checked) << "once found wrong";
    m_Admission.SetPlayer(checked, true);
    const Admission::Id player = checked;
    const Admission::Verdict other = m_Admission.Newcomer(Host(2), kNoneChecked);
    EXPECT_FALSE(other.turnedAway);
    EXPECT_FALSE(other.inPlaceOf);
    m_Admission.Remove(player);
    EXPECT_FALSE(m_Admission.Newcomer(Host(1), kNoneChecked).inPlaceOf);
}

// On a server full of addresses that hold as many places as a newcomer's would, only a connection that is going
// nowhere gives its place up: one refused, or that has sent no login for a while, of the address that holds most and
// then the longest waiting first. One whose login is under way, however long, keeps it, and so does one that has just
// come or just lost its account.
TEST_F(Places, GoToANewcomerOnlyFromThoseGoingNowhereOfAddressesThatHoldNoMore) {
    const Admission::Id checked = Come(1, false);
    const Admission::Id lost = Come(2, true);
    const Admission::Id longest = Come(3, false);
    const Admission::Id later = Come(4, false);
    const Admission::Id refused = Come(5, false);
    for (int i = 0; i < 3; ++i) Come(6 + i, true);
    std::set<Admission::Id> refusedOnes{refused};
    const auto loginOf = [&](Admission::Id id) {
        if (refusedOnes.contains(id)) return Login::Refused;
        return id == checked ? Login::Checking : Login::Awaited;
    };
    const auto newcomer = [&] {
        const Admission::Verdict verdict = m_Admission.Newcomer(Host(20), loginOf);
        if (verdict.inPlaceOf) {
            EXPECT_FALSE(verdict.ofPlayer);
            m_Admission.Remove(*verdict.inPlaceOf);
            Come(20 + static_cast<int>(m_Last), true);
        }
        return verdict;
    };

    EXPECT_EQ(newcomer().inPlaceOf, refused) << "refused at once";
    m_Now += Admission::kLoginAwaited / 2;
    m_Admission.SetPlayer(lost, false);
    EXPECT_THAT(newcomer().turnedAway, testing::Optional(testing::HasSubstr("all 8 places")))
        << "logins that may still come";
    m_Now += Admission::kLoginAwaited / 2;
    EXPECT_EQ(newcomer().inPlaceOf, longest);
    EXPECT_EQ(newcomer().inPlaceOf, later);
    EXPECT_TRUE(newcomer().turnedAway) << "one that has just lost its account has waited least";
    m_Now += Admission::kLoginAwaited;
    EXPECT_EQ(newcomer().inPlaceOf, lost);
    m_Now += std::chrono::minutes(1);
    EXPECT_TRUE(newcomer().turnedAway) << "a password being checked";
    refusedOnes.insert(checked);
    EXPECT_EQ(newcomer().inPlaceOf, checked) << "once found wrong";

    // Of those going nowhere, one of the address that holds most first.
    Admission crowded(4, 8, [this] { return m_Now; });
    const auto add = [&](Admission::Id id, int host) { crowded.Add(id, Host(host)); };
    add(1, 1);
    add(2, 2);
    add(3, 2);
    for (Admission::Id id = 4; id <= 8; ++id) {
        add(id, id < 8 ? 3 : 4);
        crowded.SetPlayer(id, true);
    }
    m_Now += Admission::kLoginAwaited;
    EXPECT_EQ(crowded.Newcomer(Host(9), kNoneChecked).inPlaceOf, 2u);
}

// A newcomer beside a crowd of a few addresses that hold every place, and whose players dial again at once as they are
// closed: its place is not taken back while its login is under way, by a player of the crowd or by a connection of it
// that never logs in, whatever the time; only once it is going nowhere.
TEST_F(Places, AreNotTakenBackFromANewcomerWhileItsLoginIsUnderWay) {
    for (int i = 0; i < 3; ++i) Come(1, true);
    for (int i = 0; i < 3; ++i) Come(2, true);
    Come(3, true);
    // Places 1 to 7; the newcomer's is the eighth.
    const Admission::Verdict first = m_Admission.Newcomer(Host(9), kNoneChecked);
    ASSERT_FALSE(first.turnedAway);
    ASSERT_FALSE(first.inPlaceOf) << "room for it";
    const Admission::Id newcomer = Come(9, false);
    Login its = Login::Awaited;
    const auto loginOf = [&](Admission::Id id) { return id == newcomer ? its : Login::Awaited; };

    const Admission::Verdict atCap = m_Admission.Newcomer(Host(1), loginOf);
    EXPECT_THAT(atCap.turnedAway, testing::Optional(testing::HasSubstr("already has 3")));
    // A player of address 2 was closed for another newcomer, and dials again.
    m_Admission.Remove(6);
    Come(8, true);
    EXPECT_TRUE(m_Admission.Newcomer(Host(2), loginOf).turnedAway) << "its login has not been read yet";
    its = Login::Checking;
    m_Now += std::chrono::minutes(1);
    const Admission::Verdict checking = m_Admission.Newcomer(Host(2), loginOf);
    EXPECT_TRUE(checking.turnedAway) << "its password is being checked, however long";
    EXPECT_TRUE(checking.mayWait) << "for now";
    its = Login::Refused;
    EXPECT_EQ(m_Admission.Newcomer(Host(2), loginOf).inPlaceOf, newcomer);
    m_Admission.SetPlayer(newcomer, true);
    EXPECT_TRUE(m_Admission.Newcomer(Host(2), loginOf).turnedAway) << "a player of an address that holds fewer";
}

// A server full of players: a newcomer takes the latest place of the address that holds most, while its own address
// would still hold fewer than that one; else it is turned away.
TEST_F(Places, AServerFullOfPlayersGivesANewcomerAPlaceOfTheAddressThatHoldsMost) {
    struct Case {
        std::vector<int> held;  // Places of hosts 1, 2, ... in that order.
        int newcomer;
        std::optional<int> from;  // Whose place it takes; none if it is turned away.
    };
    const Case cases[] = {
        {{3, 3, 2}, 4, 1},  // The first of the addresses that hold most.
        {{1, 3, 3, 1}, 1, 2},
        {{2, 2, 2, 2}, 5, 1},
        {{2, 2, 2, 2}, 1, std::nullopt},  // It would hold as many as they.
        {{1, 1, 1, 1, 1, 1, 1, 1}, 9, std::nullopt},
        {{2, 1, 1, 1, 1, 1, 1}, 8, 1},
    };
    for (const Case& each : cases) {
        Admission admission(3, 8);
        Admission::Id last = 0;
        std::map<Admission::Id, int> hostOf;
        for (int host = 1; host <= std::ssize(each.held); ++host) {
            for (int i = 0; i < each.held[host - 1]; ++i) {
                admission.Add(++last, Host(host));
                admission.SetPlayer(last, true);
                hostOf[last] = host;
            }
        }
        const Admission::Verdict verdict = admission.Newcomer(Host(each.newcomer), kNoneChecked);
        const std::string name = testing::PrintToString(each.held) + " and one from " + std::to_string(each.newcomer);
        if (!each.from) {
            EXPECT_THAT(verdict.turnedAway, testing::Optional(testing::HasSubstr("all 8 places"))) << name;
            EXPECT_FALSE(verdict.mayWait) << name << ": no login is under way that could free a place";
            continue;
        }
        ASSERT_TRUE(verdict.inPlaceOf) << name;
        EXPECT_TRUE(verdict.ofPlayer) << name;
        EXPECT_EQ(hostOf[*verdict.inPlaceOf], *each.from) << name;
        // Its latest.
        EXPECT_EQ(std::ranges::count_if(hostOf,
                                        [&](const auto& entry) {
                                            return entry.second == *each.from && entry.first > *verdict.inPlaceOf;
                                        }),
                  0)
            << name;
    }
}

}  // namespace
}  // namespace tamwick
