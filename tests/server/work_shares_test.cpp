#include <gmock/gmock.h>

#include <set>

#include "server/work_shares.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using Cost = WorkShares::Cost;

const asio::ip::address kFlooding = asio::ip::make_address("127.0.0.4");
const asio::ip::address kHonest = asio::ip::make_address("127.0.0.2");
constexpr Cost kLarge = 5ms;

// One thread that always has work waiting from both addresses: what each address had of its time.
struct Had {
    std::map<asio::ip::address, Cost> had;
    std::map<asio::ip::address, int> pieces;
};

// Ten players of the flooding address each keep a piece waiting that is told to cost `told` and takes `takes`; one
// player of the honest address keeps one of `honest`.
Had Backlogged(Cost told, Cost takes, Cost honest) {
    WorkShares shares(kLarge);
    std::map<uint64_t, std::pair<asio::ip::address, Cost>> pieces;
    uint64_t last = 0;
    const auto add = [&](const asio::ip::address& from, WorkShares::Owner owner, Cost cost, Cost took) {
        pieces[++last] = {from, took};
        shares.Add(from, owner, last, cost, 0);
    };
    for (WorkShares::Owner flooder = 1; flooder <= 10; ++flooder) add(kFlooding, flooder, told, takes);
    add(kHonest, 100, honest, honest);
    Had run;
    for (int each = 0; each < 2000; ++each) {
        const std::optional<WorkShares::Taken> taken = shares.Next(false);
        if (!taken) break;
        const auto [from, took] = pieces.at(taken->piece);
        run.had[from] += took;
        ++run.pieces[from];
        shares.Done(taken->owner, took);
        add(from, taken->owner, from == kHonest ? honest : told, took);
    }
    return run;
}

// However the flood's pieces are told or really cost, the honest address has as much of the pool's time as the ten
// players of the other together, as long as it has work waiting.
TEST(WorkShares, AnAddressHasAsMuchOfThePoolAsAnotherWithTenPlayers) {
    struct Case {
        const char* name;
        Cost told, takes, honest;
    };
    for (const Case& each : {
             Case{"told right", 6ms, 6ms, 500us},
             Case{"told far too little", 1us, 6ms, 500us},
             Case{"cheap floods", 100us, 100us, 4ms},
         }) {
        SCOPED_TRACE(each.name);
        const Had run = Backlogged(each.told, each.takes, each.honest);
        const double share =
            std::chrono::duration<double>(run.had.at(kHonest)) / std::chrono::duration<double>(run.had.at(kFlooding));
        EXPECT_NEAR(share, 1, 0.1) << run.pieces.at(kHonest) << " honest pieces, " << run.pieces.at(kFlooding);
    }
}

// An address that comes back after a while starts at once, and gets no credit for the time that it had nothing
// waiting: it does not then take the pool alone.
TEST(WorkShares, AnAddressThatWaitedNothingStartsFirstButHasNoCredit) {
    WorkShares shares(kLarge);
    uint64_t last = 0;
    for (int each = 0; each < 20; ++each) {
        shares.Add(kFlooding, 1, ++last, 1ms, 0);
        const auto taken = shares.Next(false);
        ASSERT_TRUE(taken);
        shares.Done(taken->owner, 1ms);
    }
    for (int each = 0; each < 4; ++each) shares.Add(kHonest, 2, ++last, 1ms, 0);
    shares.Add(kFlooding, 1, ++last, 1ms, 0);
    std::vector<WorkShares::Owner> order;
    while (const auto taken = shares.Next(false)) {
        order.push_back(taken->owner);
        shares.Done(taken->owner, 1ms);
    }
    EXPECT_THAT(order, testing::ElementsAre(2, 2, 1, 2, 2));
}

// A player's pieces run one at a time, in the order they came, whichever address each came from; a large piece waits
// where only small ones may run, and so do the pieces of its player behind it.
TEST(WorkShares, APlayersPiecesRunOneAtATimeInTheirOrder) {
    WorkShares shares(kLarge);
    shares.Add(kHonest, 7, 1, 10ms, 0);
    shares.Add(kFlooding, 7, 2, 1ms, 0);
    shares.Add(kFlooding, 8, 3, 1ms, 0);
    EXPECT_EQ(shares.WaitingFrom(kFlooding), 2);

    EXPECT_EQ(shares.Next(true)->piece, 3u);
    EXPECT_FALSE(shares.Next(true));
    const auto large = shares.Next(false);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->piece, 1u);
    EXPECT_TRUE(large->large);
    EXPECT_FALSE(shares.Next(false)) << "the player's next piece waits for its first";
    shares.Done(7, 10ms);
    EXPECT_EQ(shares.Next(false)->piece, 2u);
    EXPECT_EQ(shares.WaitingFrom(kFlooding), 0);
}

// Two players of one address beside a player of another, on two threads: one of the two tells its pieces at a
// thousandth of what they take. What they take past that is charged to it once they are back, also where the other's
// pieces have moved its address on meanwhile, so the two have alike of their address's share.
TEST(WorkShares, APieceThatTookMoreThanItsChargePaysForItOnManyThreads) {
    WorkShares shares(kLarge);
    struct Player {
        asio::ip::address from;
        Cost told, takes;
    };
    const std::map<WorkShares::Owner, Player> players{
        {1, {kFlooding, 6us, 6ms}}, {2, {kFlooding, 500us, 500us}}, {3, {kHonest, 1ms, 1ms}}};
    uint64_t last = 0;
    const auto add = [&](WorkShares::Owner owner) {
        shares.Add(players.at(owner).from, owner, ++last, players.at(owner).told, 0);
    };
    for (int each = 0; each < 3; ++each) {
        for (const auto& [owner, player] : players) add(owner);
    }
    struct Running {
        Cost ends;
        WorkShares::Owner owner;
    };
    std::vector<Running> running;
    std::map<WorkShares::Owner, Cost> had;
    Cost now{};
    for (int each = 0; each < 5000; ++each) {
        while (running.size() < 2) {
            const std::optional<WorkShares::Taken> taken = shares.Next(false);
            if (!taken) break;
            running.push_back({now + players.at(taken->owner).takes, taken->owner});
        }
        ASSERT_FALSE(running.empty());
        const auto first = std::ranges::min_element(running, {}, &Running::ends);
        const Running done = *first;
        running.erase(first);
        now = done.ends;
        had[done.owner] += players.at(done.owner).takes;
        shares.Done(done.owner, players.at(done.owner).takes);
        add(done.owner);
    }
    EXPECT_NEAR(std::chrono::duration<double>(had.at(1)) / std::chrono::duration<double>(had.at(2)), 1, 0.1);
}

}  // namespace
}  // namespace tamwick
