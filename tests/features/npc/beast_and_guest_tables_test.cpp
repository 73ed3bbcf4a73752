/*
 * Feeds small in-memory tables to the beast and guest config managers and checks what they keep,
 * look up and draw. Each table set goes in through UseTables and is then read by DoInit, so a test
 * sees only what its rows say. The lookups are checked by exact values. The draws are checked by
 * repetition, either against pools where one answer is possible or against a share that the
 * weights predict.
 */
#include <gtest/gtest.h>

#include "features/npc/beasts/beast_config.h"
#include "features/npc/guests/guest_visitor_config.h"
#include "support/fake_tables.h"

namespace tamwick {
namespace {

// The table reader takes a row's attributes from one line.
constexpr const char* kBeasts =
    "<Rows>\n"
    "<Row beast_id=\"0\" unlock_level=\"1\" show_weight=\"900\"/>\n"
    "<Row beast_id=\"64001\" unlock_level=\"21\" show_weight=\"10\" min_feed_reward_num=\"1\" max_feed_reward_num=\"1\""
    " feed_reward_id_1=\"7\" feed_reward_num_1=\"2\" feed_reward_weight_1=\"1\""
    " feed_reward_id_2=\"8\" feed_reward_num_2=\"5\" feed_reward_weight_2=\"3\""
    " feed_reward_id_3=\"0\" feed_reward_num_3=\"1\" feed_reward_weight_3=\"100\" feed_reward_id_4=\"9\""
    " min_drive_reward_num=\"4\" max_drive_reward_num=\"4\""
    " drive_reward_id_1=\"7\" drive_reward_num_1=\"1\" drive_reward_weight_1=\"1\""
    " drive_reward_id_2=\"8\" drive_reward_num_2=\"1\" drive_reward_weight_2=\"3\"/>\n"
    "<Row beast_id=\"64001\" unlock_level=\"1\" show_weight=\"10\"/>\n"
    "<Row beast_id=\"64002\" unlock_level=\"30\" show_weight=\"500\"/>\n"
    "</Rows>";

// Type 1 rows answer the feed draw and type 2 rows the drive draw. Order 2 has an id of 0 between
// two real items, to show where reading a list stops.
constexpr const char* kOrders =
    "<Rows>\n"
    "<Row order_id=\"1\" order_type=\"1\" unlock_level=\"22\" time_need=\"60\" item_need_id_1=\"5\" "
    "item_need_num_1=\"2\"/>\n"
    "<Row order_id=\"2\" order_type=\"1\" unlock_level=\"21\" time_need=\"60\" item_need_id_1=\"5\" "
    "item_need_num_1=\"2\""
    " item_need_id_2=\"0\" item_need_id_3=\"6\" item_need_num_3=\"1\"/>\n"
    "<Row order_id=\"3\" order_type=\"2\" unlock_level=\"21\" time_need=\"600\"/>\n"
    "</Rows>";

class BeastTables : public testing::Test {
protected:
    // The tables must be in place before DoInit, which reads them.
    void SetUp() override {
        UseTables({{"beast_settings", kBeasts}, {"beast_orders", kOrders}});
        BeastConfigMgr::DoInit();
    }
};

TEST_F(BeastTables, TheFirstRowOfAnIdHoldsAndListsEndAtTheFirstMissingItem) {
    const BeastConfigUnit* boar = BeastConfigMgr::GetSettingConfigUnit(64001);
    ASSERT_NE(boar, nullptr);
    EXPECT_EQ(boar->m_UnlockLevel, 21);
    // Reward 3 has id 0, so the list ends after 7 and 8, and reward 4 with id 9 is not reached.
    // The weight of 100 on the missing item therefore never enters a draw.
    EXPECT_EQ(boar->m_FeedRewardItem.size(), 2u);
    EXPECT_EQ(BeastConfigMgr::GetSettingConfigUnit(0), nullptr);
    EXPECT_EQ(BeastConfigMgr::GetOrderConfigUnit(2)->m_NeedItem.size(), 1u);
}

TEST_F(BeastTables, OnlyRowsAtOrBelowTheLevelAreDrawn) {
    // At level 21 the beast that needs 30 is out despite its weight of 500, and so is the feed
    // order that needs 22. One beast and one feed order remain, so every draw must give them.
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_EQ(BeastConfigMgr::GetRandomBeastConfig(21), BeastConfigMgr::GetSettingConfigUnit(64001));
        EXPECT_EQ(BeastConfigMgr::GetRandomFeedOrderConfig(21), BeastConfigMgr::GetOrderConfigUnit(2));
    }
    EXPECT_EQ(BeastConfigMgr::GetRandomBeastConfig(20), nullptr);
    EXPECT_EQ(BeastConfigMgr::GetRandomDriveOrderConfig(20), nullptr);
}

TEST_F(BeastTables, RewardsFollowTheWeightsAndNoEntryIsPaidTwice) {
    int heavy = 0;
    constexpr int kDraws = 4000;
    for (int draw = 0; draw < kDraws; ++draw) {
        const std::vector<ItemIDAndNumUnit> one = BeastConfigMgr::CalFeedAwardItems(64001);
        ASSERT_EQ(one.size(), 1u);
        heavy += one[0].m_ItemId == 8;
    }
    // Weights 1 and 3 give item 8 a share of 3 / 4 = 0.75. Over 4000 draws the standard deviation
    // is about 0.007, so a margin of 0.04 does not fail by chance.
    EXPECT_NEAR(heavy / static_cast<float>(kDraws), 0.75f, 0.04f);

    // Four asked of a pool of two: each once.
    const std::vector<ItemIDAndNumUnit> all = BeastConfigMgr::CalDriveAwardItems(64001);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0].m_ItemId, all[1].m_ItemId);
    // An id without a row gives an empty list, not a failure.
    EXPECT_TRUE(BeastConfigMgr::CalFeedAwardItems(64005).empty());
}

// A count at the top of an int, over a pool of one: the draw ends once the pool is empty.
TEST(BeastTableLimits, ARewardCountBeyondThePoolEndsWithThePool) {
    UseTables(
        {{"beast_settings",
          "<Rows>\n<Row beast_id=\"64003\" min_drive_reward_num=\"2147483647\" max_drive_reward_num=\"2147483647\""
          " drive_reward_id_1=\"7\" drive_reward_num_1=\"1\" drive_reward_weight_1=\"1\"/>\n</Rows>"},
         {"beast_orders", ""}});
    BeastConfigMgr::DoInit();
    EXPECT_EQ(BeastConfigMgr::CalDriveAwardItems(64003), (std::vector<ItemIDAndNumUnit>{{7, 1}}));
}

TEST(BeastIds, BuildingsAreTheBeastsLessSixtyThousand) {
    // Ids 64001 to 64010 map to a building, 64001 - 60000 = 4001 for one. The numbers just outside
    // at both ends give 0.
    const struct {
        int beast, building;
    } cases[] = {{64001, 4001}, {64010, 4010}, {64000, 0}, {64011, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(BeastConfigMgr::GetBuildingConfigIdByBeastId(c.beast), c.building);
    EXPECT_EQ(BeastConfigMgr::GetBeastIdByBuildingConfigId(4006), 64006);
    EXPECT_EQ(BeastConfigMgr::GetBeastIdByBuildingConfigId(3001), 0);
}

TEST(GuestTable, RowsKeepTheirFirstVersionAndOnlyTheRequestLinesGiven) {
    // An empty dialog_2 and an absent dialog_3 are passed over and D is still read, unlike the
    // beast rewards, where a gap ends the list.
    UseTables({{"guest_settings", R"(<Rows>
        <Row continuous_visit_num="0" stay_time="5"/>
        <Row continuous_visit_num="1" stay_time="100" dialog_1="A" dialog_2="" dialog_4="D"/>
        <Row continuous_visit_num="1" stay_time="7"/>
    </Rows>)"}});
    GuestVisitorConfigMgr::DoInit();
    const GuestVisitorConfigUnit* first = GuestVisitorConfigMgr::GetConfigUnit(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_VisitStayTi, 100);
    EXPECT_EQ(first->m_Dialog, (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(GuestVisitorConfigMgr::GetConfigUnit(0), nullptr);
}

}  // namespace
}  // namespace tamwick
