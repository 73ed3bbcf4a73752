#include "server/pool_budget.h"

#include <gmock/gmock.h>

#include <asio/ip/address.hpp>

#include "server/work_shares.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using Clock = PoolBudget::Clock;

constexpr auto kRoom = 500ms;
constexpr double kShare = 0.5;
const Clock::time_point kStart{};

// An owner whose work is on the pool for `busy` and then off it for `rest`, over and over for ten seconds: the share
// of those seconds in which it was within its budget, from the second one on.
double WithinWhile(Clock::duration busy, Clock::duration rest) {
    PoolBudget budget(kRoom, kShare);
    int within = 0, looks = 0;
    const auto look = [&](Clock::time_point at) {
        if (at < kStart + 1s) return;
        ++looks;
        within += budget.Within(1, at);
    };
    for (auto at = kStart; at < kStart + 10s;) {
        look(at);
        budget.Added(1, at);
        for (const auto until = at + busy; at < until; at += 10ms) look(at);
        budget.Back(1, at);
        if (rest == Clock::duration{}) continue;
        for (const auto until = at + rest; at < until; at += 10ms) look(at);
    }
    return double(within) / looks;
}

// A game's uploads take the pool a small part of its time, and leave it within its budget all the time; work that is
// on the pool all the time, or most of it, spends the budget and stays past it.
TEST(PoolBudget, AnOwnerThatKeepsThePoolBusyIsPastItsBudget) {
    struct Case {
        const char* name;
        Clock::duration busy, rest;
        double within;
    };
    for (const Case& each : {
             Case{"a piece of 400 ms every 2 s", 400ms, 1600ms, 1},
             Case{"a piece of 2 ms every tenth of a second", 2ms, 98ms, 1},
             Case{"a piece after another", 30ms, 0ms, 0},
             Case{"a piece of 400 ms after a rest of 5 ms", 400ms, 5ms, 0},
         }) {
        SCOPED_TRACE(each.name);
        EXPECT_NEAR(WithinWhile(each.busy, each.rest), each.within, 0.1);
    }
}

// Within the budget again once it has rested, and forgotten once the budget is whole again.
TEST(PoolBudget, AFloodThatStopsIsWithinAgainAndThenForgotten) {
    PoolBudget budget(kRoom, kShare);
    for (PoolBudget::Owner owner = 1; owner <= 100; ++owner) budget.Added(owner, kStart);
    EXPECT_TRUE(budget.Within(7, kStart + 700ms));
    EXPECT_FALSE(budget.Within(7, kStart + 800ms)) << "past three quarters of its budget";
    for (PoolBudget::Owner owner = 1; owner <= 100; ++owner) budget.Back(owner, kStart + 5s);
    EXPECT_FALSE(budget.Within(7, kStart + 5s));
    EXPECT_FALSE(budget.Within(7, kStart + 5s + 100ms)) << "a sliver of its budget is not enough";
    EXPECT_TRUE(budget.Within(7, kStart + 5s + 300ms));
    EXPECT_EQ(budget.Kept(), 100u);
    // Anyone's next piece, once the budgets have had the second that they take to fill.
    budget.Added(1000, kStart + 5s + 1s);
    EXPECT_EQ(budget.Kept(), 1u);
}

// On one thread, a hundred addresses with a player each keep a piece that costs `flood` waiting all the time, while a
// player of another address sends one that costs `honest` every `every`: how long the latter's waited at most, past
// the flood's first two seconds, those still waiting at the end included.
Clock::duration LongestHonestWait(bool budgeted, Clock::duration flood, Clock::duration honest, Clock::duration every) {
    constexpr WorkShares::Owner kHonest = 1000;
    WorkShares shares(5ms);
    PoolBudget budget(kRoom, kShare);
    uint64_t last = 0;
    std::map<uint64_t, Clock::time_point> honestArrivals;
    const auto add = [&](WorkShares::Owner owner, Clock::time_point at) {
        const auto from = asio::ip::make_address_v4(0x7f000000 + (owner == kHonest ? 2 : 10 + owner));
        shares.Add(from, owner, ++last, owner == kHonest ? honest : flood, 0);
        budget.Added(owner, at);
        if (owner == kHonest) honestArrivals[last] = at;
    };
    for (WorkShares::Owner owner = 0; owner < 100; ++owner) add(owner, kStart);
    Clock::duration longest{};
    std::vector<WorkShares::Owner> returning;
    auto nextHonest = kStart + 2s;
    auto now = kStart;
    while (now < kStart + 20s) {
        for (; nextHonest <= now; nextHonest += every) add(kHonest, nextHonest);
        const auto within = [&](WorkShares::Owner owner) { return budget.Within(owner, now); };
        const std::optional<WorkShares::Taken> taken = budgeted ? shares.Next(false, within) : shares.Next(false);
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
        budget.Back(taken->owner, now);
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
