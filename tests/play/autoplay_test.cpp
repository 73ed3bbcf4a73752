#include "drive/autoplay/autoplay.h"

#include "drive/autoplay/chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/work_plan.h"
#include "features/house/house_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "items/item_mgr.h"
#include "story/script/chapter.h"
#include "support/play.h"

namespace tamwick {
namespace {

// The way to level 12 takes too long for a test: see docs/economy.md.
TEST_F(Play, TheScriptedPlayerFarmsBuildsAndDeliversThroughALevel) {
    StartTown(Town(3).WithBuilding(BuildingId::XianBingFactory, 31, 33));
    const Autoplay::LevelReport report = Autoplay::PlayTo(Game(), 4).at(0);
    EXPECT_EQ(report.slips, 0);
    EXPECT_GT(report.orders, 0);
    EXPECT_GT(report.task, 31001);
    EXPECT_TRUE(FindBuilding(BuildingId::CowFarm));
    EXPECT_LT(report.longestWait, 60);
}

TEST_F(Play, AnEmptyPurseAndAFullBarnAreNoDeadEnd) {
    StartTown(Town(3).WithBuilding(BuildingId::XianBingFactory, 31, 33).With(ItemId::Coin, 0).With(ItemId::Wheat, 64));
    EXPECT_EQ(Autoplay::PlayTo(Game(), 4).at(0).slips, 0);
}

// The last task's claim plays the last chapter; the run ends with it, and nothing more is offered.
TEST_F(Play, TheScriptedPlayerReadsTheStoryToItsEnd) {
    StartTown(Town(50).Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 31048;
        save.storyTaskState = StoryTaskUnit::Collectable;
    }));
    const std::vector<Autoplay::LevelReport> reports = Autoplay::PlayToStoryEnd(Game());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].level, 50);
    EXPECT_EQ(reports[0].chapters, std::vector<std::string>{"50"});
    EXPECT_EQ(StoryTaskMgr::instance().pData()->m_State, StoryTaskUnit::Claimed);
    EXPECT_FALSE(Chapter::IsAnyPlaying());
    EXPECT_FALSE(Hud().pBtnPlotTask->ActiveInHierarchy());
}

// The story asks for two pieces bought for the house: each goes into a room of its own, and the player comes home.
TEST_F(Play, TheScriptedPlayerFurnishesTheHouseWhenTheStoryAsksForIt) {
    StartTown(Town(12).With(ItemId::Coin, 20000).Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 310091;
        save.storyTaskState = StoryTaskUnit::InProgress;
    }));
    Autoplay::Hands hands(Game());
    for (int piece = 0; piece < 2; ++piece) {
        EXPECT_TRUE(Autoplay::FurnishHouse(hands)) << piece;
        hands.ReturnToTown();
    }
    EXPECT_EQ(StoryTaskMgr::instance().pData()->m_State, StoryTaskUnit::Collectable);
    EXPECT_FALSE(Autoplay::FurnishHouse(hands)) << "the task asks for no more";
    EXPECT_FALSE(House().pPage());
}

// No workshop makes a fish: grilled fish for the story is worked back through the fish to the tackle shop's bait.
TEST_F(Play, AWantedCatchIsWorkedBackToTheBaitThatLandsIt) {
    constexpr int kGrilledFish = 1543;
    StartTown(Town(25)
                  .Grown()
                  .With(ItemId::Fish, 0)
                  .With(ItemId::NormalBait, 0)
                  .With(kGrilledFish, 0)
                  .Edit([](PlayerDataFromLocal& save) {
                      save.storyTaskId = 31025;  // four grilled fish
                      save.storyTaskState = StoryTaskUnit::InProgress;
                  }));
    const Autoplay::WorkPlan plan;
    EXPECT_GE(std::ranges::count(plan.Runs(), kGrilledFish), 1);
    EXPECT_GE(std::ranges::count(plan.Runs(), ItemId::NormalBait), 1);
}

// While the story counts the cargo boat's coins, the plan makes what its crates want.
TEST_F(Play, TheBoatsCoinsInTheStoryPutItsCratesInThePlan) {
    StartTown(Town(43).Grown().Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 31044;
        save.storyTaskState = StoryTaskUnit::InProgress;
    }));
    const ItemIDAndNumUnit need = BoatOrderMgr::instance().pFill().m_BoxNeedAndAward[0].m_Need;
    ASSERT_TRUE(need.IsValid());
    ItemMgr::instance().RemoveGoods(need.m_ItemId, ItemMgr::instance().GetItemCnt(need.m_ItemId));
    EXPECT_GE(std::ranges::count(Autoplay::WorkPlan().Runs(), need.m_ItemId), 1) << need.m_ItemId;
}

// Neither the ponds' catch nor the materials have a workshop, and either can fill the barn: then it is sold down,
// the materials no further than what is kept of them.
class CrampedBarn : public Play, public testing::WithParamInterface<int /*filler*/> {};

TEST_P(CrampedBarn, IsSoldDown) {
    const auto& chores = Autoplay::AllChores();
    const Autoplay::Chore& selling = *std::ranges::find(chores, "selling", &Autoplay::Chore::name);
    StartTown(Town(34));
    ItemMgr& items = ItemMgr::instance();
    items.AddItem(GetParam(), items.pBarnCapacity() - items.GetAllBarnableItemCnt() - 2, true);
    const uint32_t held = items.GetItemCnt(GetParam());
    Autoplay::Hands hands(Game());
    EXPECT_TRUE(selling.run(hands));
    hands.ReturnToTown();
    EXPECT_LT(items.GetItemCnt(GetParam()), held);
    EXPECT_GE(items.GetItemCnt(GetParam()), 20u);
}

constexpr int kNail = 1010;
INSTANTIATE_TEST_SUITE_P(, CrampedBarn, testing::Values(ItemId::Fish, kNail),
                         [](const auto& info) { return info.param == ItemId::Fish ? "WithFish" : "WithNails"; });

}  // namespace
}  // namespace tamwick
