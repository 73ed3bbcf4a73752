#include "server/pool_budget.h"

#include <gmock/gmock.h>

#include <asio/ip/address.hpp>
#include <limits>

#include "server/work_shares.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using Clock = PoolBudget::Clock;

constexpr auto kRoom = 500ms, kDebt = 1000ms;
constexpr double kShare = 0.5;
const Clock::time_point kStart{};
const asio::ip::address kOwnAddress = asio::ip::make_address_v4("127.0.0.2");

asio::ip::address AddressOf(int host) { return asio::ip::make_address_v4(0x7f000000 + host); }

// An owner whose work is on the pool for `busy` and then off it for `rest`, over and over for ten seconds: where it
// stood, at the lowest, as each of its pieces came from the fifth second on, once it has earned its budget.
PoolBudget::Rank LowestAsItCame(Clock::duration busy, Clock::duration rest) {
    PoolBudget budget(kRoom, kDebt, kShare);
    PoolBudget::Rank lowest = std::numeric_limits<PoolBudget::Rank>::max();
    for (auto at = kStart; at < kStart + 10s;) {
        budget.Added(1, kOwnAddress, at);
        if (at >= kStart + 5s) lowest = std::min(lowest, budget.RankOf(1, kOwnAddress, at));
        at += busy;
        budget.Back(1, kOwnAddress, at);
        at += rest;
    }
    return lowest;
}

// A game's uploads take the pool a small part of its time, and its budget is whole again by its next; work that is on
// the pool most of the time, or half of it in bursts, comes to it in debt.
TEST(PoolBudget, IsWholeForAGameAndInDebtForAFlood) {
    const PoolBudget::Rank whole = std::chrono::nanoseconds(kRoom).count();
    struct Case {
        const char* name;
        Clock::duration busy, rest;
        bool whole;
    };
    for (const Case& each : {
             Case{"the largest town of 4 MiB every 2 s", 460ms, 1540ms, true},
             Case{"the largest town every fifth of a second", 30ms, 170ms, true},
             Case{"a piece of 2 ms every tenth of a second", 2ms, 98ms, true},
             Case{"a piece after another", 30ms, 1ms, false},
             Case{"a second of every two and a half", 1s, 1500ms, false},
         }) {
        SCOPED_TRACE(each.name);
        const PoolBudget::Rank lowest = LowestAsItCame(each.busy, each.rest);
        if (each.whole) {
            EXPECT_EQ(lowest, whole);
        } else {
            EXPECT_LT(lowest, 0) << "in debt";
        }
    }
}

// Accounts that take turns on one address share its budget: each of them rests while the others have their turns,
// long enough to earn a budget of its own, but the address pays, and a fresh account of it comes with its debt.
TEST(PoolBudget, ChargesTheAddressAsWellAsTheAccount) {
    PoolBudget budget(kRoom, kDebt, kShare);
    // Another address, whole by the end.
    budget.Added(99, AddressOf(3), kStart);
    budget.Back(99, AddressOf(3), kStart);
    auto at = kStart;
    for (PoolBudget::Owner account = 1; at < kStart + 2500ms; account = account % 3 + 1) {
        budget.Added(account, kOwnAddress, at);
        at += 20ms;
        budget.Back(account, kOwnAddress, at);
        at += 1ms;
    }
    EXPECT_LT(budget.RankOf(1, kOwnAddress, at), 0) << "an account that takes its turns";
    EXPECT_LT(budget.RankOf(4, kOwnAddress, at), 0) << "a fresh account of the address";
    EXPECT_GT(budget.RankOf(1, AddressOf(3), at), 0) << "on its own, each account earns a budget between its turns";
    EXPECT_EQ(budget.RankOf(4, AddressOf(3), at), 0) << "a newcomer of a whole address";
}

// What a piece waits goes from its budget: at a flood's first moment a newcomer who comes after it is ahead of it,
// and a player who has earned its budget is ahead of the newcomers that come after it. What a piece ran without a
// core is given back, but only where nothing else of its player or address was on the pool.
TEST(PoolBudget, AWaitCountsAndACorelessRunDoesNot) {
    PoolBudget budget(kRoom, kDebt, kShare);
    for (int host = 10; host < 110; ++host) budget.Added(host, AddressOf(host), kStart);
    budget.Added(1000, kOwnAddress, kStart + 5ms);
    EXPECT_GT(budget.RankOf(1000, kOwnAddress, kStart + 6ms), budget.RankOf(10, AddressOf(10), kStart + 6ms));
    PoolBudget rested(kRoom, kDebt, kShare);
    rested.Added(1, kOwnAddress, kStart);
    rested.Back(1, kOwnAddress, kStart + 10ms);
    rested.Added(1, kOwnAddress, kStart + 2s);
    for (int host = 10; host < 110; ++host) rested.Added(host, AddressOf(host), kStart + 2s + 100ms);
    EXPECT_GT(rested.RankOf(1, kOwnAddress, kStart + 2s + 100ms),
              rested.RankOf(10, AddressOf(10), kStart + 2s + 100ms));
    // A piece that ran 100 ms, of which 90 without a core.
    PoolBudget ran(kRoom, kDebt, kShare);
    ran.Added(1, kOwnAddress, kStart);
    ran.Back(1, kOwnAddress, kStart + 100ms, 90ms);
    ran.Added(1, kOwnAddress, kStart + 100ms);
    EXPECT_EQ(ran.RankOf(1, kOwnAddress, kStart + 100ms), std::chrono::nanoseconds(-10ms).count());
    // Not while another piece of its address waits: that kept the address busy all the same.
    PoolBudget beside(kRoom, kDebt, kShare);
    beside.Added(1, kOwnAddress, kStart);
    beside.Added(2, kOwnAddress, kStart);
    beside.Back(1, kOwnAddress, kStart + 100ms, 90ms);
    beside.Added(1, kOwnAddress, kStart + 100ms);
    EXPECT_EQ(beside.RankOf(1, kOwnAddress, kStart + 100ms), std::chrono::nanoseconds(-100ms).count());
}

// Whole again once it has rested long enough, also from the deepest debt, and forgotten then.
TEST(PoolBudget, AFloodThatStopsIsWholeAgainAndThenForgotten) {
    PoolBudget budget(kRoom, kDebt, kShare);
    for (int host = 10; host < 110; ++host) budget.Added(host, AddressOf(host), kStart);
    for (int host = 10; host < 110; ++host) budget.Back(host, AddressOf(host), kStart + 5s);
    EXPECT_EQ(budget.RankOf(10, AddressOf(10), kStart + 5s), -std::chrono::nanoseconds(kDebt).count())
        << "as deep in debt as it goes";
    EXPECT_LT(budget.RankOf(10, AddressOf(10), kStart + 6500ms), 0);
    EXPECT_EQ(budget.RankOf(10, AddressOf(10), kStart + 8s), std::chrono::nanoseconds(kRoom).count());
    EXPECT_EQ(budget.Kept(), 200u);
    // Anyone's next piece, once the budgets have had the time that they take to fill.
    budget.Added(1000, kOwnAddress, kStart + 8s);
    EXPECT_EQ(budget.Kept(), 2u);
}

// On one thread, a hundred addresses with a player each keep a piece that costs `flood` waiting all the time, while a
// player of another address sends one that costs `honest` every `every`: how long the latter's waited at most, past
// the flood's first two seconds, those still waiting at the end included.
Clock::duration LongestHonestWait(bool budgeted, Clock::duration flood, Clock::duration honest, Clock::duration every) {
    constexpr WorkShares::Owner kHonest = 1000;
    WorkShares shares(5ms);
    PoolBudget budget(kRoom, kDebt, kShare);
    uint64_t last = 0;
    std::map<uint64_t, Clock::time_point> honestArrivals;
    const auto add = [&](WorkShares::Owner owner, Clock::time_point at) {
        const auto from = AddressOf(owner == kHonest ? 2 : 10 + owner);
        shares.Add(from, owner, ++last, owner == kHonest ? honest : flood, 0);
        budget.Added(owner, from, at);
        if (owner == kHonest) honestArrivals[last] = at;
    };
    for (WorkShares::Owner owner = 0; owner < 100; ++owner) add(owner, kStart);
    Clock::duration longest{};
    std::vector<WorkShares::Owner> returning;
    auto nextHonest = kStart + 2s;
    auto now = kStart;
    while (now < kStart + 20s) {
        for (; nextHonest <= now; nextHonest += every) add(kHonest, nextHonest);
        const auto rank = [&](WorkShares::Owner owner, const asio::ip::address& from) {
            return budget.RankOf(owner, from, now);
        };
        const std::optional<WorkShares::Taken> taken = budgeted ? shares.Next(false, rank) : shares.Next(false);
        if (!taken) {
            now = nextHonest;
            continue;
        }
        if (taken->owner == kHonest) {
            longest = std::max(longest, now - honestArrivals.at(taken->piece));
            honestArrivals.erase(taken->piece);
        }
        now += taken->owner == kHonest ? honest : flood;
        shares.Done(taken->owner, taken->cost);
        budget.Back(taken->owner, AddressOf(taken->owner == kHonest ? 2 : 10 + taken->owner), now);
        // Its next upload is read once its answer has gone, after the next piece has begun.
        for (const WorkShares::Owner back : std::exchange(returning, {})) add(back, now);
        if (taken->owner != kHonest) returning.push_back(taken->owner);
    }
    // And those still waiting.
    for (const auto& [piece, arrival] : honestArrivals) longest = std::max(longest, now - arrival);
    return longest;
}

// An even share among the addresses leaves the player a hundred and first of the pool, less than it asks for, and its
// pieces wait ever longer; within its budget, it waits for the piece that runs, and at most one more, of a flooder
// whose budget refilled a little while its next upload was read.
TEST(PoolBudget, APlayerWithinItsBudgetGoesBeforeAHundredAddressesPastTheirs) {
    struct Case {
        const char* name;
        Clock::duration flood, honest, every;
    };
    for (const Case& each : {
             Case{"the largest town every 2 s, beside floods of 20 ms", 20ms, 360ms, 2s},
             Case{"a real town every tenth of a second, beside floods of 3 ms", 3ms, 2ms, 100ms},
         }) {
        SCOPED_TRACE(each.name);
        EXPECT_LE(LongestHonestWait(true, each.flood, each.honest, each.every), 2 * each.flood);
        EXPECT_GT(LongestHonestWait(false, each.flood, each.honest, each.every), 10 * each.flood);
    }
}

}  // namespace
}  // namespace tamwick
