/*
 * Checks how the train order tables are read and how a new order is drawn for a player's level.
 * Each test first sets the same two tables and reloads the static TrainConfigMgr from them, so its
 * rows do not depend on what an earlier test loaded. The drawing tests seed the random source and
 * look at many draws, as a single draw could not show the weights.
 */
#include "features/orders/train/train_config.h"

#include <map>
#include <set>

#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "support/fake_tables.h"

namespace tamwick {
namespace {

using testing::ElementsAre;

// Line 1 opens at 10. Levels 12 to 16 have an order each, 11 has none, and 17 two.
void UseTrainTables() {
    UseTables({{"train_orders", R"(<t>
        <row train_order_id="0" level_need="16" item_need_1="5" item_num_1="1"/>
        <row train_order_id="1" level_need="16" item_need_1="3" item_num_1="2" item_need_2="5" item_num_2="4"
             item_need_3="0" item_need_4="7" item_num_4="9"/>
        <row train_order_id="1" level_need="12" item_need_1="9" item_num_1="9"/>
        <row train_order_id="2" level_need="15" item_need_1="3" item_num_1="1"/>
        <row train_order_id="3" level_need="14" item_need_1="3" item_num_1="1"/>
        <row train_order_id="4" level_need="13" item_need_1="3" item_num_1="1"/>
        <row train_order_id="5" level_need="12" item_need_1="3" item_num_1="1"/>
        <row train_order_id="6" level_need="10" item_need_1="3" item_num_1="1"/>
        <row train_order_id="7" level_need="17" item_need_1="3" item_num_1="1"/>
        <row train_order_id="8" level_need="17" item_need_1="3" item_num_1="1"/></t>)"},
               {"train_settings", R"(<t><row pipe_line="70001" level_need="10"/><row pipe_line="70002" level_need="20"/>
        <row pipe_line="70003" level_need="28"/><row pipe_line="70002" level_need="21"/></t>)"}});
    // Reads the tables just set, so it has to come after UseTables.
    TrainConfigMgr::DoInit();
}

// The table has ten rows but gives eight orders: id 0 is not taken, and the second row of id 1 is
// dropped, so its level stays 16 rather than 12. Needs 1 and 2 are filled and need 3 is 0, so the
// seat count is 2 and the item in need 4 is not reached.
TEST(TrainConfig, TheFirstRowOfAnIdCountsAndItsSeatsEndAtTheFirstEmptyNeed) {
    UseTrainTables();
    EXPECT_EQ(TrainConfigMgr::GetTrainOrderConfigUnit(0), nullptr);
    const TrainOrderConfigUnit* order = TrainConfigMgr::GetTrainOrderConfigUnit(1);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->m_LevelNeed, 16);
    EXPECT_EQ(order->SeatCount(), 2);
    EXPECT_EQ(TrainConfigMgr::GetAllOrderConfigUnit().size(), 8u);
}

TEST(TrainConfig, ALineRepeatedTakesTheLaterLevelAndOnlyLinesOneToThreeHaveSettings) {
    UseTrainTables();
    EXPECT_EQ(TrainConfigMgr::GetTrainSceneSettingConfigUnit(2)->m_LevelNeed, 21);
    EXPECT_EQ(TrainConfigMgr::GetTrainSceneSettingConfigUnit(3)->m_LevelNeed, 28);
    EXPECT_EQ(TrainConfigMgr::GetTrainSceneSettingConfigUnit(0), nullptr);
    EXPECT_EQ(TrainConfigMgr::GetTrainSceneSettingConfigUnit(4), nullptr);
}

// Draws many times and counts the levels of what came out; "0" stands for none.
std::map<int, int> LevelsDrawn(int playerLevel, int exclude = 0) {
    std::map<int, int> drawn;
    for (int i = 0; i < 3000; ++i) {
        const TrainOrderConfigUnit* order = TrainConfigMgr::GetNewOrder(playerLevel, exclude, 0, 0);
        ++drawn[order ? order->m_LevelNeed : 0];
    }
    return drawn;
}

TEST(TrainConfig, ADrawWeighsThePlayersLevelAndTheFourBelowButNeverBelowTheFirstLine) {
    UseTrainTables();
    Random::Seed(7);
    EXPECT_EQ(LevelsDrawn(9), (std::map<int, int>{{0, 3000}}));
    EXPECT_EQ(LevelsDrawn(10), (std::map<int, int>{{10, 3000}}));

    // Weights 50, 40, 30, 20, 10 out of 150 for levels 16 down to 12.
    const std::map<int, int> drawn = LevelsDrawn(16);
    std::set<int> levels;
    for (const auto& [level, count] : drawn) levels.insert(level);
    EXPECT_THAT(levels, ElementsAre(12, 13, 14, 15, 16));
    const auto share = [&](int level) { return drawn.at(level) / 3000.0; };
    // The margin leaves room for chance: over 3000 draws a share of one third strays by about
    // 0.009, so 0.04 is more than four times that.
    EXPECT_NEAR(share(16), 50 / 150.0, 0.04);
    EXPECT_NEAR(share(12), 10 / 150.0, 0.03);
}

TEST(TrainConfig, ALevelWithoutAFreeOrderGivesNoneRatherThanAnotherLevel) {
    UseTrainTables();
    Random::Seed(3);
    // At 11 only 11 and 10 qualify; 11 has no order, so about 50 draws in 90 give none.
    const std::map<int, int> at11 = LevelsDrawn(11);
    // Stops the test if an outcome is missing or a third one turns up, since at() below throws for
    // an absent key.
    ASSERT_EQ(at11.size(), 2u);
    EXPECT_GT(at11.at(0), 1400);
    EXPECT_GT(at11.at(10), 1000);
    // Held by a line, the only order of level 17 that is left is never doubled; the other is drawn in its place.
    for (int i = 0; i < 200; ++i) {
        const TrainOrderConfigUnit* order = TrainConfigMgr::GetNewOrder(17, 7, 0, 0);
        // Levels 13 to 16 are also within reach of a level 17 player, so only draws of level 17
        // say anything about the held order 7.
        if (order && order->m_LevelNeed == 17) EXPECT_EQ(order->m_Id, 8);
    }
}

}  // namespace
}  // namespace tamwick
