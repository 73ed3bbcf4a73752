#include <gmock/gmock.h>

#include "server/admission.h"

namespace tamwick {
namespace {

asio::ip::address Host(int host) { return asio::ip::make_address(fmt::format("10.0.0.{}", host)); }

const auto kNoneChecked = [](Admission::Id) { return false; };

// A server of eight places, three an address.
class Places : public testing::Test {
protected:
    Admission::Id Come(int host, bool player) {
        m_Admission.Add(++m_Last, Host(host));
        if (player) m_Admission.SetPlayer(m_Last, true);
        return m_Last;
    }

    Admission m_Admission{3, 8};
    Admission::Id m_Last = 0;
};

// An address holds a few places at most: a newcomer of one that holds all takes the place of one of its own that holds
// no account, if there is one, and else is turned away.
TEST_F(Places, AnAddressHoldsAFewAtMost) {
    const Admission::Id checked = Come(1, false);
    const Admission::Id player = Come(1, true);
    const Admission::Id waiting = Come(1, false);
    Come(2, false);
    const auto checking = [&](Admission::Id id) { return id == checked; };
    EXPECT_EQ(m_Admission.Newcomer(Host(1), checking).inPlaceOf, waiting);
    m_Admission.SetPlayer(waiting, true);
    EXPECT_EQ(m_Admission.Newcomer(Host(1), checking).inPlaceOf, checked);
    m_Admission.SetPlayer(checked, true);
    EXPECT_THAT(m_Admission.Newcomer(Host(1), checking).turnedAway, testing::Optional(testing::HasSubstr("3")));
    const Admission::Verdict other = m_Admission.Newcomer(Host(2), kNoneChecked);
    EXPECT_FALSE(other.turnedAway);
    EXPECT_FALSE(other.inPlaceOf);
    m_Admission.Remove(player);
    EXPECT_FALSE(m_Admission.Newcomer(Host(1), kNoneChecked).inPlaceOf);
}

// On a full server, the connection without an account that has waited longest gives its place up, but one whose
// password is being checked goes last; one whose account has just gone has waited least.
TEST_F(Places, ThoseWithoutAnAccountMakeRoomTheLongestWaitingFirst) {
    const Admission::Id checked = Come(1, false);
    const Admission::Id lost = Come(2, true);
    const Admission::Id longest = Come(3, false);
    const Admission::Id later = Come(4, false);
    for (int i = 0; i < 4; ++i) Come(5 + i, true);
    m_Admission.SetPlayer(lost, false);
    const auto checking = [&](Admission::Id id) { return id == checked; };

    EXPECT_EQ(m_Admission.Newcomer(Host(9), checking).inPlaceOf, longest);
    m_Admission.Remove(longest);
    Come(9, true);
    EXPECT_EQ(m_Admission.Newcomer(Host(9), checking).inPlaceOf, later);
    m_Admission.Remove(later);
    Come(9, true);
    EXPECT_EQ(m_Admission.Newcomer(Host(9), checking).inPlaceOf, lost);
    m_Admission.Remove(lost);
    Come(9, true);
    EXPECT_EQ(m_Admission.Newcomer(Host(10), checking).inPlaceOf, checked) << "when there is no other";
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
