/*
 * Loads small boat tables and checks the order, chest and time bonus lookups, then the level at
 * which boats unlock. The fixture installs the three boat tables, reads them and seeds the random
 * source, so the counted draws start from a known state. The unlock test stands apart from the
 * fixture because that level comes from the building table, not from the boat's own.
 */
#include "features/orders/boat/boat_order_config.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "support/fake_tables.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

using namespace BoatOrderConfigMgr;

class BoatTables : public testing::Test {
protected:
    void SetUp() override {
        UseTables({{"boat_orders", R"(
            <r order_id="0" unlock_level="1" item_id_1="9"/>
            <r order_id="7" unlock_level="17" item_id_1="1048" item_num_1="5" load_item_2_reward_id_1="1001" load_item_2_reward_num_1="40" load_group_3_reward_id_2="1090" load_group_3_reward_num_2="30"/>
            <r order_id="7" unlock_level="1" item_id_1="1074"/>
            <r order_id="8" unlock_level="18"/>)"},
                   {"boat_bonus", R"(<r weight="10" item_id_1="1"/> <r weight="30" item_id_1="2"/>
                                     <r weight="60" item_id_1="3"/>)"},
                   {"boat_time_bonus", R"(
            <r min_time="0" max_time="100" reward_item_id_1="1001" reward_item_num_1="5" gem_reward_chance="0" gem_id_1="1005" gem_weight_1="0" gem_id_2="0" gem_weight_2="9"/>
            <r min_time="100" max_time="200" gem_reward_chance="0.4" gem_id_3="1007" gem_weight_3="2"/>)"}});
        DoInit();
        Random::Seed(3);
    }
};

TEST_F(BoatTables, OrdersKeepTheFirstRowOfAnIdAndReadTheirColumns) {
    // Four rows go in and two stay: the one with id 0 and the second one with id 7 are dropped.
    ASSERT_EQ(GetAllOrderConfigUnit().size(), 2u);
    const BoatOrderConfigUnit* order = GetOrderConfigUnit(7);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->m_NeedLevel, 17);
    EXPECT_EQ(order->m_NeedAndRewardList[0].m_ItemNeed, (ItemIDAndNumUnit{1048, 5}));
    // Columns count from 1 and the lists from 0, so load_item_2_reward_id_1 lands in entry 1,
    // reward 0.
    EXPECT_EQ(order->m_NeedAndRewardList[1].m_ItemRewardList[0], (ItemIDAndNumUnit{1001, 40}));
    EXPECT_EQ(order->m_GroupRewardList[2].m_ItemRewardList[1], (ItemIDAndNumUnit{1090, 30}));
    EXPECT_FALSE(GetOrderConfigUnit(0));
}

TEST_F(BoatTables, ADrawHonoursTheLevelAndNeverRepeatsTheOrderJustSent) {
    EXPECT_FALSE(GetNewOrder(16, 0));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GetNewOrder(17, 0)->m_Id, 7);
    // Order 7 is the only one open at level 17, so excluding it gives null, not a repeat. At level
    // 18 order 8 joins, and it is then the only answer.
    EXPECT_FALSE(GetNewOrder(17, 7));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GetNewOrder(18, 7)->m_Id, 8);
}

TEST_F(BoatTables, ChestsAreDrawnByWeight) {
    // The weights 10 + 30 + 60 make 100, so 6000 draws should give about 600, 1800 and 3600. The
    // margins are some five standard deviations wide.
    EXPECT_EQ(SUM_CHEST_BONUS_WEIGHT, 100);
    std::map<int, int> drawn;
    for (int i = 0; i < 6000; ++i) ++drawn[GetChestBonusConfigUnitByWeight()->m_Award[0].m_ItemId];
    EXPECT_NEAR(drawn[1], 600, 120);
    EXPECT_NEAR(drawn[2], 1800, 180);
    EXPECT_NEAR(drawn[3], 3600, 200);
}

TEST_F(BoatTables, ABandHoldsWhatIsAboveItsMinimumUpToItsMaximum) {
    ItemIDAndNumUnit gem;
    const struct {
        int left;
        int band;  // -1 for none
    } cases[] = {{0, -1}, {1, 0}, {100, 0}, {101, 1}, {200, 1}, {201, -1}};
    for (const auto& c : cases) {
        const BoatTimeBonusConfigUnit* band = GetTimeBonusConfigUnitByTime(c.left, 0, gem);
        // The band's index is found by pointer distance, which holds because the lookup returns an
        // element of the list itself. A time of 100 belongs to the first band and 101 to the
        // second.
        const int index = band ? static_cast<int>(band - pTimeBonusList().data()) : -1;
        EXPECT_EQ(index, c.band) << c.left << " seconds left";
    }
}

TEST_F(BoatTables, GemsNeedAChanceAnIdAndAWeight) {
    // The gem starts out filled, so the test also shows that a call without a gem clears it.
    ItemIDAndNumUnit gem{1, 1};
    // No candidate in the first band: entries with an id but no weight, or a weight but no id, never come.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(GetTimeBonusConfigUnitByTime(50, 1, gem));
        EXPECT_EQ(gem, (ItemIDAndNumUnit{}));
    }
    // A chance that reaches 1 with the wonder's share always gives a gem, and a gem is one item.
    for (int i = 0; i < 50; ++i) {
        GetTimeBonusConfigUnitByTime(150, 0.6f, gem);
        EXPECT_EQ(gem, (ItemIDAndNumUnit{1007, 1}));
    }
    // With no share added the table's own chance of 0.4 applies: 0.4 x 2000 = 800.
    int gems = 0;
    for (int i = 0; i < 2000; ++i) {
        GetTimeBonusConfigUnitByTime(150, 0, gem);
        gems += gem.m_ItemId == 1007;
    }
    EXPECT_NEAR(gems, 800, 90);
}

TEST(BoatUnlock, TheQuaysFirstLevelGivesTheBoatsLevelAndNothingElseDoes) {
    UseTables({{"all_buildings", R"(<r id="3017" building_level="2" type="15" level_need="30"/>
                                    <r id="3011" building_level="1" type="9" level_need="11"/>)"}});
    BuildingConfigMgr::DoInit();
    // The quay is here at level 2 only, and the level 1 row is another building, so neither sets
    // the value and it stays at 99.
    EXPECT_EQ(BOAT_ORDER_UNLOCK_LEVEL, 99);
    UseTables({{"all_buildings", R"(<r id="3017" building_level="1" type="15" level_need="17"/>)"}});
    BuildingConfigMgr::DoInit();
    EXPECT_EQ(BOAT_ORDER_UNLOCK_LEVEL, 17);
    // The boat's own tables leave it alone.
    UseTables({{"boat_orders", "<r/>"}, {"boat_bonus", "<r/>"}, {"boat_time_bonus", "<r/>"}});
    DoInit();
    EXPECT_EQ(BOAT_ORDER_UNLOCK_LEVEL, 17);
}

}  // namespace
}  // namespace tamwick
