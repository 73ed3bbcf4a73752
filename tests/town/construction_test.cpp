/*
 * Follows building sites from placement to the tap that confirms them, across restarts made by
 * loading the game's own save. Time passes by advancing the test clock, so long constructions end
 * within a few frames.
 */
#include "player/player_mgr.h"
#include "town/town_fixture.h"

namespace tamwick {
namespace {

void Wait(double seconds) {
    TestClock().Advance(seconds);
    RunFrames(2);
}

TEST_F(Town, AConstructionRunsOnAcrossARestartAndWaitsForATap) {
    Offer(kBakery, kMiddle);
    town().BuildOn();
    Wait(60);
    // The restart makes new buildings, so the bakery is looked up again rather than kept from
    // before.
    Load(Saved());
    RunFrames(2);
    const Ref<Building> bakery = town().GetBuildingByConfigId(kBakery);
    EXPECT_TRUE(bakery->pScaffoldGO());
    EXPECT_FALSE(bakery->pBuildingGO()->ActiveSelf());
    town().pBuildingSelect(bakery);
    EXPECT_FALSE(bakery->pIsBuildCompleteCheck);

    // 101 seconds in all. The site was unfinished at 60, so being done 41 seconds after loading
    // shows that the time before the restart counts.
    Wait(41);
    EXPECT_FALSE(bakery->pScaffoldGO());
    EXPECT_TRUE(bakery->pScaffoldFinishFrontGO());
    EXPECT_TRUE(bakery->pBuildingGO()->ActiveSelf());
    town().pBuildingSelect(bakery);
    // The second selection must not confirm again: the record below stays at 1.
    town().pBuildingSelect(bakery);
    RunSeconds(1.2f);
    EXPECT_FALSE(bakery->pScaffoldFinishFrontGO());
    EXPECT_TRUE(Saved().buildingList[0].m_IsBuildComplete);
    EXPECT_EQ(PlayerMgr::instance().GetRecordsValue(ERecordsType::HaveProductFactoryCount), 1);
}

TEST_F(Town, FinishingAtOnceSurvivesARestart) {
    Offer(kBakery, kMiddle);
    town().BuildOn()->BuildFinishNow(3, 100);
    RunFrames();
    Load(Saved());
    RunFrames(2);
    EXPECT_TRUE(town().GetBuildingByConfigId(kBakery)->pScaffoldFinishFrontGO());
}

TEST_F(Town, BackInViewASiteShowsItsModelUnlessAScaffoldCoversIt) {
    Offer(kSlowStatue, kMiddle);
    const Ref<Building> statue = town().BuildOn();
    Offer(kBakery, kMiddle + TilePos{1, 0});
    const Ref<Building> bakery = town().BuildOn();
    // Out of view both models are hidden, so coming back has to decide anew for each.
    LookAt({60, 60});
    EXPECT_FALSE(statue->pBuildingGO()->ActiveSelf());
    LookAt(kMiddle);
    EXPECT_TRUE(statue->pBuildingGO()->ActiveSelf());
    EXPECT_FALSE(bakery->pBuildingGO()->ActiveSelf());
}

TEST_F(Town, AnUpgradeTakesEffectOnlyWhenItIsConfirmed) {
    const Ref<Building> bakery = Stand(kBakery, kMiddle);
    ASSERT_TRUE(bakery->Upgrade());
    Wait(51);
    // The time is up, but the level stays at 1 until the confirmation.
    EXPECT_EQ(bakery->GetRealLevel(), 1);
    bakery->OnClickBuildCompleteCheck();
    EXPECT_EQ(bakery->GetRealLevel(), 2);
    EXPECT_FALSE(bakery->Upgrade());
}

}  // namespace
}  // namespace tamwick
