/*
 * Loads small hand-written tables and checks what the expedition functions draw from them: new
 * islands, free spots and the normal, special and finish awards. The shared fixture puts the rows
 * in place, runs the loaders and then seeds the random source; each test looks a row up by id and
 * passes it to an award function. Most odds are 0 or 1, so a single call settles the result, while
 * real chances are counted over thousands of draws with a tolerance. The last two tests work
 * without the fixture: one loads rows with numbers at the limit of an int, the other fills a boat
 * by hand.
 */
#include "features/expedition/expedition_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/base/random.h"
#include "features/expedition/expedition_unit.h"
#include "items/item_config.h"
#include "support/fake_tables.h"

namespace tamwick {
namespace {

using namespace ExpeditionIslandConfigMgr;

constexpr int kCopper = 1036, kAllChest = 1101, kPlank = 1009, kNail = 1010;

// The table reader separates attributes by spaces alone, so a row written over several lines is joined first.
std::string OneLineRows(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    return text;
}

class ExpeditionTables : public testing::Test {
protected:
    // The rows must be in place before the two loaders run, as the tests look up what those
    // loaders kept.
    void SetUp() override {
        // Both expedition tables mix good rows with ones to be dropped: a negative or repeated
        // island_num in the first, and a zero, missing or repeated island_id in the second.
        // Islands 3, 5 and 6 remain.
        UseTables({{"expedition_basic", R"(
            <r island_num="0" refresh_time="30" refresh_odds="1"/>
            <r island_num="0" refresh_time="99" refresh_odds="0.1"/>
            <r island_num="-1" refresh_time="5"/>
            <r island_num="7" refresh_time="600" refresh_odds="0"/>)"},
                   {"expedition_island", OneLineRows(R"(
            <r island_id="0" hp="5"/>
            <r island_name="no id" hp="5"/>
            <r island_id="3" island_name="Isle.3" hp="20" show_weight="10" expedition_time="600"
               atk_bonus_id="1001" atk_bonus_num="100" atk_bonus_odds="1"
               lucky_bonus_id_1="1010" lucky_bonus_num_1="2" lucky_bonus_oods_1="1" extra_bonus_id_1="1001" extra_bonus_num_1="50"
               lucky_bonus_id_2="1009" lucky_bonus_num_2="1" lucky_bonus_oods_2="1" extra_bonus_id_2="1001" extra_bonus_num_2="30"
               special_bonus_id="1101" special_bonus_num="1" special_bonus_odds="1"
               min_defeat_bonus="3" max_defeat_bonus="3"
               defeat_bonus_id_1="1009" min_defeat_bonus_num_1="0" max_defeat_bonus_num_1="0" defeat_bonus_weight_1="5"
               defeat_bonus_id_4="1010" min_defeat_bonus_num_4="2" max_defeat_bonus_num_4="4" defeat_bonus_weight_4="5"/>
            <r island_id="3" hp="999"/>
            <r island_id="5" island_name="Isle.5" hp="40" show_weight="30"
               extra_bonus_id_1="1010" extra_bonus_num_1="3" extra_bonus_id_2="1009" extra_bonus_num_2="4"
               special_bonus_id="1102" special_bonus_odds="0.5"/>
            <r island_id="6" show_weight="0"/>)")},
                   {"all_items", R"(
            <r id="1001"/> <r id="1009"/> <r id="1010"/>
            <r id="1036" increase_hunt_bonus_1="0.3" increase_hunt_bonus_2="0.2" increase_hunt_spcial_bonus="0.5"/>
            <r id="1101" type="26" item_1="1009" num_1="2" item_2="0" num_2="5" item_3="1010" num_3="1"/>
            <r id="1102" type="27" item_1="1009" num_1="7" weight_1="1" item_2="1010" num_2="8" weight_2="0"/>)"}});
        DoInit();
        ItemConfigMgr::DoInit();
        // A fixed seed makes the counted draws come out the same on each run, so the tolerances
        // below cannot fail by chance from one run to the next.
        Random::Seed(11);
    }
};

TEST_F(ExpeditionTables, RowsWithABadOrRepeatedKeyAreLeftOutAndTheFirstOfAKeyStays) {
    ASSERT_TRUE(GetBasicConfigUnit(0));
    EXPECT_EQ(GetBasicConfigUnit(0)->m_RefreshTime, 30);
    EXPECT_FLOAT_EQ(GetBasicConfigUnit(0)->m_RefreshOdds, 1);
    EXPECT_FALSE(GetBasicConfigUnit(-1));
    // The lookup is exact: rows exist for 0 and 7, and 3 falls back to neither of them.
    EXPECT_FALSE(GetBasicConfigUnit(3));
    // Six rows are written, and three go: id 0, the one without an id, and the second row for 3,
    // whose hp of 999 would otherwise show below.
    EXPECT_EQ(GetAllIslandConfigUnit().size(), 3u);
    ASSERT_TRUE(GetIslandConfigUnit(3));
    EXPECT_EQ(GetIslandConfigUnit(3)->m_HP, 20);
    EXPECT_FALSE(GetIslandConfigUnit(0));
    const ExpeditionIslandConfig& isle = *GetIslandConfigUnit(3);
    // Attribute suffixes count from 1 and the array from 0, so defeat_bonus_id_4 lands at index 3,
    // and the gap at 2 and 3 is not closed up.
    EXPECT_EQ(isle.m_DefeatBonusItem[3].m_ItemId, kNail);
    EXPECT_EQ(isle.m_DefeatBonusItem[2].m_ItemId, 0) << "candidates the row leaves out are empty";
    // The order is fixed: the attack bonus, the two lucky bonuses, then the special one. The
    // special entry is the chest's own id, not its contents.
    EXPECT_EQ(isle.ShownAwardIds(), (std::array<int, 4>{1001, kNail, kPlank, kAllChest}));
}

TEST_F(ExpeditionTables, ANewIslandIsDrawnByWeightAmongKindsNotAtSea) {
    std::map<int, int> drawn;
    for (int i = 0; i < 4000; ++i) ++drawn[GetNewIslandConfigUnitByWeight()->m_Id];
    // The weights are 10, 30 and 0, so island 3 takes 10/40 of 4000 draws, or 1000. The standard
    // deviation is about 27, which leaves 120 more than four of them wide.
    EXPECT_NEAR(drawn[3], 1000, 120);
    EXPECT_NEAR(drawn[5], 3000, 120);
    EXPECT_EQ(drawn.count(6), 0u) << "a weight of 0 never comes";
    // With 5 at sea, only 3 with its weight of 10 and 6 with a weight of 0 are left, so the draw
    // is certain.
    const std::array present{5};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GetNewIslandConfigUnitByWeight(present)->m_Id, 3);
    const std::array all{3, 5};
    // Island 6 is still absent from the sea, yet its weight of 0 leaves a total of 0. Callers must
    // be ready for a null result even when some kinds are not present.
    EXPECT_FALSE(GetNewIslandConfigUnitByWeight(all)) << "what is left weighs nothing";
}

TEST_F(ExpeditionTables, ASpotIsAFreeOneOrSpotOneWhenAllAreTaken) {
    const std::array taken{1, 2, 3, 5, 6, 7};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GetNewIslandPos(taken), 4);
    const std::array all{1, 2, 3, 4, 5, 6, 7};
    // A full sea still gives a spot and no error value, so the result alone doesn't tell a caller
    // that the spot is free.
    EXPECT_EQ(GetNewIslandPos(all), 1);
    for (int i = 0; i < 50; ++i) {
        const int spot = GetNewIslandPos();
        EXPECT_GE(spot, 1);
        EXPECT_LE(spot, 7);
    }
}

TEST_F(ExpeditionTables, LuckyHitsMoveTheExtrasIntoSlotOneWithTheCountsSummed) {
    const std::vector<ItemIDAndNumUnit> slots = CalIslandNormalAward(*GetIslandConfigUnit(3), nullptr);
    ASSERT_EQ(slots.size(), 3u);
    // Both lucky odds are 1, so each extra joins the attack bonus: 100 + 50 + 30 = 180. The lucky
    // items then hold slots 2 and 3 in place of the extras.
    EXPECT_EQ(slots[0], (ItemIDAndNumUnit{1001, 180}));
    EXPECT_EQ(slots[1], (ItemIDAndNumUnit{kNail, 2}));
    EXPECT_EQ(slots[2], (ItemIDAndNumUnit{kPlank, 1}));

    // Without odds slot 1 stays empty and the extras fill slots 2 and 3; the last extra replaces slot 1's id.
    const std::vector<ItemIDAndNumUnit> plain = CalIslandNormalAward(*GetIslandConfigUnit(5), nullptr);
    EXPECT_EQ(plain, (std::vector<ItemIDAndNumUnit>{{0, 0}, {kNail, 3}, {kPlank, 4}}));
}

TEST_F(ExpeditionTables, AMetalBarRaisesTheLuckyAndSpecialChances) {
    const ItemConfigUnit* copper = ItemConfigMgr::GetItemConfigUnit(kCopper);
    ASSERT_TRUE(copper);
    int lucky = 0, special = 0;
    for (int i = 0; i < 2000; ++i) {
        // Island 5 has no lucky odds of its own, so the bar's 0.3 is the whole chance: about 600
        // of 2000. A miss leaves the extra, a nail, in slot 2, which is index 1.
        if (CalIslandNormalAward(*GetIslandConfigUnit(5), copper)[1].m_ItemId == 0) ++lucky;
        if (CalIslandSpecialAward(*GetIslandConfigUnit(5), copper, 0)) ++special;
    }
    EXPECT_NEAR(lucky, 600, 90) << "the lucky item of slot 2 has no id here, so a hit shows as id 0";
    EXPECT_EQ(special, 2000) << "0.5 and the bar's 0.5 make it certain";
}

TEST_F(ExpeditionTables, TheSpecialAwardOpensItsChest) {
    // Every content of an all-contents chest with an id, in order.
    const auto all = CalIslandSpecialAward(*GetIslandConfigUnit(3), nullptr, 0);
    ASSERT_TRUE(all);
    // The entry with item_2 of 0 is skipped although its num_2 is 5, and the entry after it is
    // still read.
    EXPECT_EQ(*all, (std::vector<ItemIDAndNumUnit>{{kPlank, 2}, {kNail, 1}}));
    // One content of a one-of chest, by weight.
    for (int i = 0; i < 50; ++i) {
        // The last argument is added to the row's odds: 0.5 + 0.5 makes the chest certain here,
        // and 0.5 - 0.5 rules it out below. The second content weighs 0, so the 7 planks come each
        // time.
        const auto one = CalIslandSpecialAward(*GetIslandConfigUnit(5), nullptr, 0.5f);
        ASSERT_TRUE(one);
        EXPECT_EQ(*one, (std::vector<ItemIDAndNumUnit>{{kPlank, 7}}));
    }
    EXPECT_FALSE(CalIslandSpecialAward(*GetIslandConfigUnit(5), nullptr, -0.5f)) << "no chance, no chest";
}

TEST_F(ExpeditionTables, TheFinishAwardTakesEachItemOnceAndMayGiveACountOfNought) {
    for (int i = 0; i < 50; ++i) {
        const std::vector<ItemIDAndNumUnit> award = CalIslandFinishAward(*GetIslandConfigUnit(3));
        ASSERT_EQ(award.size(), 2u) << "three steps, but only two candidates weigh anything";
        // A drawn candidate leaves the pool, so the third step finds nothing to draw and the list
        // ends at two.
        EXPECT_NE(award[0].m_ItemId, award[1].m_ItemId);
        for (const ItemIDAndNumUnit& item : award) {
            // The plank's range is 0 to 0. It keeps its place in the award with a count of 0, so a
            // reader of the list can't take an entry as proof of a gain.
            if (item.m_ItemId == kPlank) EXPECT_EQ(item.m_ItemNum, 0);
            if (item.m_ItemId == kNail) EXPECT_TRUE(item.m_ItemNum >= 2 && item.m_ItemNum <= 4);
        }
    }
    // This row sets no number of steps, which gives an empty list.
    EXPECT_TRUE(CalIslandFinishAward(*GetIslandConfigUnit(5)).empty());
}

// Counts at the top of an int: a count drawn up to the most, and as many steps as that, end at once.
TEST(ExpeditionTableLimits, TheFinishAwardStopsWhenNothingIsLeftToDraw) {
    // The two weights add up to 4294967294, more than an int holds, and the step count is the
    // largest int, so a sum kept in an int or a loop over all the steps would show here.
    UseTables({{"expedition_basic", ""}, {"expedition_island", OneLineRows(R"(
        <r island_id="7" min_defeat_bonus="2147483647" max_defeat_bonus="2147483647"
           defeat_bonus_id_1="1010" min_defeat_bonus_num_1="2147483600" max_defeat_bonus_num_1="2147483647"
           defeat_bonus_weight_1="2147483647" defeat_bonus_id_2="1009" defeat_bonus_weight_2="2147483647"/>)")}});
    DoInit();
    const std::vector<ItemIDAndNumUnit> award = CalIslandFinishAward(*GetIslandConfigUnit(7));
    ASSERT_EQ(award.size(), 2u);
    // Equal weights leave the order open, so the nails are searched for by id.
    const auto nails = std::ranges::find(award, kNail, &ItemIDAndNumUnit::m_ItemId);
    ASSERT_NE(nails, award.end());
    // A count that wrapped past the largest int would be negative and fail this bound.
    EXPECT_GE(nails->m_ItemNum, 2147483600);
}

TEST(ExpeditionAwards, ListsCountAsTakenByTheirOwnRules) {
    ExpeditionBoat boat;
    // An entry counts as taken when either its id or its count is 0, so these three cover both
    // halves and the pair together.
    boat.m_AwardNormal = {{0, 0}, {1009, 0}, {0, 5}};
    boat.m_AwardChest = {};
    EXPECT_TRUE(boat.IsAwardNormalClear());
    EXPECT_TRUE(boat.IsAwardChestClear());
    EXPECT_TRUE(boat.IsAwardBigClear());
    boat.m_AwardBig = {{0, 0}};
    EXPECT_FALSE(boat.IsAwardBigClear()) << "a finish award is taken by clearing the list, not by zeroing it";
    // An id of -1 counts as taken in the finish list even with a count of 3, unlike the id of 0
    // just above.
    boat.m_AwardBig = {{-1, 3}};
    EXPECT_TRUE(boat.IsAllAwardClear());
    // One entry with both an id and a count is enough to keep the whole boat from being clear.
    boat.m_AwardNormal[2] = {1001, 5};
    EXPECT_FALSE(boat.IsAllAwardClear());
}

}  // namespace
}  // namespace tamwick
