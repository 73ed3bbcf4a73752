/*
 * Loads small tables into the four static config managers and checks what their lookups return for
 * rows that are present, absent, repeated or malformed. SetUp registers the tables and then runs
 * each DoInit, which reads them, so that order matters. The units stay in the managers after
 * loading, which is why a second load in a test adds to what SetUp put there.
 */
#include <gmock/gmock.h>

#include "features/guild/tasks/trial_config.h"
#include "support/fake_tables.h"
#include "support/logged.h"

namespace tamwick {
namespace {

class MatchTables : public testing::Test {
protected:
    void SetUp() override {
        UseTables({
            {"trial_level", R"(<r coop_id="1" max_chest_num="3" max_task_num="4" extra_task_price="0x10"/>)"
                            R"(<r coop_id="2" max_chest_num="5" extra_task_num="x"/> <r max_chest_num="9"/>)"},
            {"trial_awards", R"(<r award_site="1" wooden_stage_points="40" golden_stage_points="90"/>)"
                             R"(<r award_site="2" bronze_stage_points="7" screen_location="0.45"/>)"},
            {"trial_break_awards", R"(<r award_site="1" task_need="5" show_able="1"/> <r award_site="2"/>)"},
            // Goods 3 is written twice: it keeps its first place and takes the second row's values.
            {"trial_store", R"(<r goods_id="3" show_able="1" buy_item_num="10"/>)"
                            R"(<r goods_id="1" show_able="1"/> <r goods_id="2" show_able="0"/> <r goods_id="4"/>)"
                            R"(<r goods_id="3" show_able="1" bundle_num="2"/>)"},
        });
        TrialLevelConfigMgr::DoInit();
        TrialAwardsConfigMgr::DoInit();
        TrialBreakAwardsConfigMgr::DoInit();
        TrialStoreConfigMgr::DoInit();
        EXPECT_TRUE(TakeError("x"));  // the letters in an integer column
    }
};

TEST_F(MatchTables, RanksCountFromOneInTheFileAndMissingRanksAllowNothing) {
    // Rank 0 is the row with coop_id 1: the rank is the id in the file less one.
    EXPECT_EQ(TrialLevelConfigMgr::GetCooTaskChestMaxNumByCooRank(0), 3);
    EXPECT_EQ(TrialLevelConfigMgr::GetCooTaskMaxNumByCooRank(0), 4);
    EXPECT_EQ(TrialLevelConfigMgr::GetBuyTaskPriceByCooRank(0), 16);      // hexadecimal
    EXPECT_EQ(TrialLevelConfigMgr::GetBuyTaskNumByCooRank(1), 0);         // did not convert
    // A missing coop_id reads as 0, and 0 - 1 gives rank -1.
    EXPECT_EQ(TrialLevelConfigMgr::GetConfigUnit(-1)->m_MaxChestNum, 9);  // a row without an id
    EXPECT_EQ(TrialLevelConfigMgr::GetCooTaskChestMaxNumByCooRank(7), 0);
    EXPECT_EQ(TrialLevelConfigMgr::GetCoopRankName(7), "");
    EXPECT_EQ(TrialLevelConfigMgr::GetCoopRankIcon(7), nullptr);
    // Rank 0 already has a unit, so no second one is made; rank 4 is free and gets one.
    EXPECT_EQ(TrialLevelConfigMgr::NewConfigUnit(0), nullptr);
    EXPECT_EQ(TrialLevelConfigMgr::NewConfigUnit(4)->m_Rank, 4);
}

TEST_F(MatchTables, AMissingChestOrSiteOrRankIsNeverReached) {
    // Chest ranks run from 0 for wooden to 4 for golden, with bronze at 2.
    EXPECT_EQ(TrialAwardsConfigMgr::GetNeedPoints(1, 0), 40);
    EXPECT_EQ(TrialAwardsConfigMgr::GetNeedPoints(1, 4), 90);
    EXPECT_EQ(TrialAwardsConfigMgr::GetNeedPoints(2, 2), 7);
    // Site 10 has no row, and ranks 5 and -1 lie outside 0 to 4. A need of 0 would count as
    // reached by any score, so they give the unreachable value instead.
    for (const auto [site, rank] : {std::pair{10, 2}, {1, 5}, {1, -1}}) {
        EXPECT_EQ(TrialAwardsConfigMgr::GetNeedPoints(site, rank), COOP_UNREACHABLE_NEED) << site << " " << rank;
    }
    EXPECT_FLOAT_EQ(TrialAwardsConfigMgr::GetConfigUnit(2)->m_ScreenLocation, 0.45f);
    EXPECT_EQ(TrialBreakAwardsConfigMgr::GetNeedPoints(1), 5);
    EXPECT_EQ(TrialBreakAwardsConfigMgr::GetNeedPoints(3), COOP_UNREACHABLE_NEED);
    EXPECT_FALSE(TrialBreakAwardsConfigMgr::GetConfigUnit(2)->m_ShowAble);

    TrialBreakAwardsConfigMgr::SetTaskNeed(2, 30);
    TrialBreakAwardsConfigMgr::SetTaskNeed(3, 30);  // no row: nothing made
    EXPECT_EQ(TrialBreakAwardsConfigMgr::GetNeedPoints(2), 30);
    EXPECT_EQ(TrialBreakAwardsConfigMgr::GetConfigUnit(3), nullptr);
}

TEST_F(MatchTables, TheStoreListsTheShownGoodsInTheOrderOfTheirFirstRow) {
    const auto goods = TrialStoreConfigMgr::GetAllConfigUnit();
    // Goods 2 has show_able 0 and goods 4 has none, which counts as not shown, so 3 and 1 remain.
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(goods[0]->m_GoodsId, 3);
    EXPECT_EQ(goods[0]->m_BundleNum, 2);
    EXPECT_EQ(goods[0]->m_BuyItemNum, 0);  // absent from the later row
    EXPECT_EQ(goods[1]->m_GoodsId, 1);

    UseTables({{"trial_store", R"(<r goods_id="1"/>)"}});
    TrialStoreConfigMgr::DoInit();  // a second load updates in place and keeps the rest
    // The new row for goods 1 lacks show_able and hides it, while goods 3 stays shown from the
    // first load.
    EXPECT_EQ(TrialStoreConfigMgr::GetAllConfigUnit().size(), 1u);
    // A hidden unit can still be looked up by its id.
    EXPECT_NE(TrialStoreConfigMgr::GetConfigUnit(2), nullptr);
}

}  // namespace
}  // namespace tamwick
