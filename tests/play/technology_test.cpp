/*
 * Raises the academy's technologies, by direct calls to TechRules::ApplyLevelUp and by taps
 * through its pages, and reads the effect where the game uses it: the feed mill's storage, the
 * bonus on an order, the time of a recipe. A technology starts at level 1 and gains a level with a
 * step of one of its effects, and some effects open only at a higher level, so the order of the
 * steps matters. The expected numbers are worked out again from the config tables, with the same
 * rounding as the game.
 */
#include "features/progression/tech/technology.h"
#include "drive/game_view.h"
#include "engine/canvas/recycling_list.h"
#include "features/production/factory/normal_factory.h"
#include "features/progression/tech/tech_pages.h"
#include "features/progression/tech/tech_rules.h"
#include "features/progression/tech/technology_config.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "items/item_config.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr int kFeedMill = 3040;
// Slots count from 0 while the icons on the page count from 1, so this effect is Term1Icon_4
// there.
constexpr int kShelfSlot = 3;  // a workshop's fourth effect adds shelves

// Inside these tests the fixture's name hides the game's own class of that name, which therefore
// has to be written ::tamwick::Technology.
class Technology : public Play {
protected:
    // Looked up anew at each call, so that after a restart it gives the mill of the new run and
    // not one kept from the old.
    static Ref<NormalFactory> Mill() { return BuildingMgr::instance().GetBuildingByConfigId<NormalFactory>(kFeedMill); }
    // With the camera on the academy, a tap on it.
    void OpenTheAcademy() {
        const Ref<Building> academy = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Technology);
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(academy);
        CameraCtrl::instance().MoveTo(academy->pTransform()->Position(), ECamMoveMethod::Linear, CameraCtrl::kKeepZoom,
                                      0);
        Wait(0.3f);
        Tap(BuildingOf(BuildingId::Technology));
        WaitUntilVisible("UIPTechnology");
    }
};

TEST_F(Technology, ShelfStepsOpenShelvesThatStayAfterARestart) {
    int before = 0;
    EarlierRun([&] {
        StartTown(Town(13));
        ASSERT_TRUE(Mill());
        before = Mill()->GetStorageCnt();
        TechRules::ApplyLevelUp(TechId::First, kShelfSlot);
        TechRules::ApplyLevelUp(TechId::First, kShelfSlot);
        EXPECT_EQ(Mill()->GetStorageCnt(), before + 2);
        // Level 1 at the start plus two steps.
        EXPECT_EQ(PlayerMgr::instance().GetTechUnit(TechId::First).GetLvl(), 3);
    });
    // No Town is passed, so this run goes on from what the earlier one left.
    StartTown();
    ASSERT_TRUE(Mill());
    // Counted from the table's own storage, not from the earlier run: a bonus lost in the save
    // would give +0, and one added again on top of a saved total would give +4.
    EXPECT_EQ(Mill()->GetStorageCnt(), Mill()->Row().m_Storage + 2);
    EXPECT_EQ(PlayerMgr::instance().GetTechUnit(TechId::First).m_EffectUpNumList[kShelfSlot], 2);
}

TEST_F(Technology, AShelfStepIsChosenAndPaidByTouches) {
    StartTown(Town(13).WithPlenty());
    const int before = Mill()->GetStorageCnt();
    OpenTheAcademy();
    Wait(0.6f);
    Look("academy");
    // A workshop that does not stand says so, and opens nothing.
    Tap({"the bakery's research button", [] {
             // The page is asked for when the finder runs, and a page that is not shown gives null
             // instead of being read.
             const Ref<UIPTechnology> page = UISystem::GetVisibleUIPage<UIPTechnology>();
             return page ? page->GetUpgradeBtnByCell(TechId::First + 1) : nullptr;
         }});
    // Gives a dialog opened by mistake the time to appear, so that its absence below means
    // something.
    Wait(0.3f);
    EXPECT_TRUE(Says(GameConfig::GetString("UITech.TechId.Factory.Lock")));
    EXPECT_FALSE(Visible("UIPTechLvUp"));
    // The tip leaves the buttons and words of the list in view, and goes with the dialog that the next tap opens.
    Look("academy_locked");
    EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty());
    Tap({"the feed mill's research button", [] {
             const Ref<UIPTechnology> page = UISystem::GetVisibleUIPage<UIPTechnology>();
             return page ? page->GetUpgradeBtnByCell(TechId::First) : nullptr;
         }});
    WaitUntilVisible("UIPTechLvUp");
    Wait(0.6f);
    Look("academy_choose");
    EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty());
    // The second effect waits for level 2, and a tap says so.
    Tap("UIPTechLvUp/TermArry/Term1Icon_2/BtnUp");
    Wait(0.3f);
    EXPECT_TRUE(Says(GameConfig::GetString("UITech.Text.Tips.4", "2")));
    EXPECT_FALSE(Visible("UIPTechLvUpConfirm"));
    Look("academy_later");
    EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty());
    Tap("UIPTechLvUp/TermArry/Term1Icon_4/BtnUp");
    WaitUntilVisible("UIPTechLvUpConfirm");
    Wait(0.6f);
    Look("academy_confirm");
    EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty());
    Tap("UIPTechLvUpConfirm/BtnUp");
    WaitUntilGone("UIPTechLvUpConfirm");
    WaitUntilGone("UIPTechLvUp");
    Wait(0.6f);
    Look("academy_raised");
    // One pass through the dialogs must count as exactly one step, the same as one call of
    // ApplyLevelUp.
    EXPECT_EQ(Mill()->GetStorageCnt(), before + 1);
    EXPECT_EQ(PlayerMgr::instance().GetTechUnit(TechId::First).GetLvl(), 2);
}

TEST_F(Technology, TheListOpensOnTheRaisableTechnologyWhereverItIsSortedTo) {
    constexpr int kSmelterTech = TechId::First + 15;
    StartTown(Town(14).WithBuilding(BuildingId::SmeltingFurnace, 31, 33));
    const std::vector<const TechConfigUnit*> firsts = TechnologyConfigMgr::GetAllTechConfigUnit_Lv1();
    // If the id is not in the table, find gives the end and this equals the size, which the next
    // check catches.
    const auto inTable = std::ranges::find(firsts, kSmelterTech, &TechConfigUnit::m_Id) - firsts.begin();
    ASSERT_LT(inTable, std::ssize(firsts));
    ::tamwick::Technology::CAN_UPGRADE_TECH_IDX = static_cast<int>(inTable);
    // The index set above is a place in the table, not in the sorted list, and it is set before
    // the page is made so that the page can open on it.
    const Ref<UIPTechnology> page = UISystem::CreateAndGetUIPage<UIPTechnology>();
    page->AnimationShow();
    Wait(0.5f);
    const int sorted = UIPTechnology::SortedIndexOf(kSmelterTech);
    ASSERT_LT(sorted, inTable);  // locked workshops sort last, so the two differ
    EXPECT_TRUE(page->GetUpgradeBtnByCell(kSmelterTech));
    // The list opens one row above the wanted one, to show it with a neighbour: sorted 3 gives 2,
    // and sorted 0 stays at 0 because of the max.
    EXPECT_EQ(page->pScrollRect()->FirstShownIndex(), std::max(sorted - 1, 0));
}

TEST_F(Technology, OrderStepsAddCoinsAndExperienceForTheWorkshopsGoods) {
    StartTown(Town(13));
    const ItemIDAndNumUnit needs[] = {{ItemId::ChickenFeed, 3}, {ItemId::Wheat, 2}};
    EXPECT_EQ(TechRules::GetOrderBonus(needs).coins, 0);
    TechRules::ApplyLevelUp(TechId::First, 0);
    const ItemConfigUnit& feed = *ItemConfigMgr::GetItemConfigUnit(ItemId::ChickenFeed);
    const TechRules::OrderBonus coins = TechRules::GetOrderBonus(needs);
    // Only the mill's own product counts, so the wheat adds nothing. One step gives 5% of the
    // price of all three feeds, rounded up once at the end: at a price of 7, 0.05 * 7 * 3 = 1.05
    // gives 2 coins.
    EXPECT_EQ(coins.coins, static_cast<int>(std::ceil(0.05f * feed.m_SellPrice * 3)));
    EXPECT_EQ(coins.exp, 0);
    // The second effect is shut at level 1. The coin step has brought the technology to 2 and this
    // one brings it to 3, so the next step finds it open.
    TechRules::ApplyLevelUp(TechId::First, 3);
    TechRules::ApplyLevelUp(TechId::First, 1);  // order experience, open from level 2
    EXPECT_EQ(TechRules::GetOrderBonus(needs).exp,
              static_cast<int>(std::ceil(0.05f * static_cast<float>(feed.m_Exp) * 3)));
}

TEST_F(Technology, AWorkshopsStarLeadsToItsRowInTheAcademy) {
    StartTown(Town(13));
    GameView::PanTo(Game(), BuildingOf(kFeedMill));
    Tap(BuildingOf(kFeedMill));
    WaitUntilVisible("UIPProductMenu");
    Wait(0.5f);
    // The star shows the technology's level, which is 1 while nothing has been raised.
    EXPECT_EQ(Shown("UIPProductMenu/Image/StarObj/Star/Text"), "1");
    Tap("UIPProductMenu/Image/StarObj");
    WaitUntilVisible("UIPGoToTechUI");
    Wait(0.6f);
    Look("go_to_academy");
    Tap("UIPGoToTechUI/BtnGo");
    WaitUntilVisible("UIPTechnology");
    WaitUntilGone("UIPProductMenu");
    Wait(0.5f);
    const Ref<UIPTechnology> page = UISystem::GetVisibleUIPage<UIPTechnology>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->GetUpgradeBtnByCell(TechId::First));
}

TEST_F(Technology, EveryTechnologyCanBeRaisedToItsLastLevel) {
    StartTown(Town(13));
    for (const TechConfigUnit* first : TechnologyConfigMgr::GetAllTechConfigUnit_Lv1()) {
        // A reference to the player's own unit: ApplyLevelUp below works by id, and the loop sees
        // the new level through this.
        TechUnit& tech = PlayerMgr::instance().GetTechUnit(first->m_Id);
        // Bounds the climb, so that a table without a last level cannot keep the test running for
        // ever.
        for (int guard = 0; guard < 40; ++guard) {
            const TechConfigUnit* row = TechRules::CurrentRow(tech);
            ASSERT_NE(row, nullptr) << first->m_Id << " at " << tech.GetLvl();
            if (!row->m_LevelUpAble) break;
            // Takes the lowest slot that can be stepped now. If none can, slot ends at
            // EFFECT_COUNT: the row says that the level can rise, but no effect is open to raise
            // it.
            int slot = 0;
            while (slot < TechUnit::EFFECT_COUNT && !TechRules::CanStepEffect(tech, slot)) ++slot;
            ASSERT_LT(slot, TechUnit::EFFECT_COUNT) << first->m_Id << " is stuck at " << tech.GetLvl();
            TechRules::ApplyLevelUp(first->m_Id, slot);
        }
        for (int slot = 0; slot < TechUnit::EFFECT_COUNT; ++slot) {
            // An id of 0 marks a slot without an effect. At the last level no real effect may have
            // a step left.
            if (tech.m_EffectIdList[slot] > 0) EXPECT_FALSE(TechRules::CanStepEffect(tech, slot)) << first->m_Id;
        }
    }
    EXPECT_GE(PlayerMgr::instance().GetRecordsValue(ERecordsType::HaveProductFactoryCount_10Lv), 1);
}

TEST_F(Technology, RecipeTimesFallWithTheTimeStepAndTheWorkshopWonder) {
    // The wonder's building and the gems are what EquipMiracle needs further down to answer
    // EQUIPPED.
    StartTown(Town(20).WithBuilding(BuildingId::Tongtianta, 31, 33).With(ItemId::GemTopaz, 2).With(ItemId::GemJade, 1));
    const BuildingConfigUnit& mill = *BuildingConfigMgr::GetBuildingConfigUnit(kFeedMill, 1);
    const RecipeConfigUnit& recipe = mill.m_RecipeItemNeedList.at(0);
    const int plain = recipe.m_Time;
    EXPECT_EQ(RecipeConfigUnit::GetRealRecipeTime(recipe, kFeedMill), plain);

    TechRules::ApplyLevelUp(TechId::First, 0);  // order coins: no change to the time
    TechRules::ApplyLevelUp(TechId::First, 3);
    TechRules::ApplyLevelUp(TechId::First, 1);
    TechRules::ApplyLevelUp(TechId::First, 2);  // 5% off
    // The saving is rounded up, not the time that remains: for 50, 0.05 * 50 = 2.5 becomes 3,
    // which leaves 47.
    const int withTech = plain - static_cast<int>(std::ceil(0.05f * static_cast<float>(plain)));
    EXPECT_EQ(RecipeConfigUnit::GetRealRecipeTime(recipe, kFeedMill), withTech);

    ASSERT_EQ(MiracleMgr::instance().EquipMiracle(EffectId::FastFactories), MiracleMgr::EQUIPPED);
    const float value = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::Tongtianta, 1)->m_Effect_Data;
    // The wonder divides the time that the technology has already cut, and rounds up: 47 with a
    // value of 0.2 is 47 / 1.2 = 39.2, so 40. The order matters because of the rounding: the
    // wonder first would give 42, then 42 - 3 = 39.
    EXPECT_EQ(RecipeConfigUnit::GetRealRecipeTime(recipe, kFeedMill),
              static_cast<int>(std::ceil(static_cast<float>(withTech) / (value + 1))));
    // The smelter waits for its own wonder.
    const BuildingConfigUnit& smelter = *BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::SmeltingFurnace, 1);
    const RecipeConfigUnit& bar = smelter.m_RecipeItemNeedList.at(0);
    // The right side is the time with technology alone, so equality shows that the wonder equipped
    // above leaves the smelter out.
    EXPECT_EQ(RecipeConfigUnit::GetRealRecipeTime(bar, BuildingId::SmeltingFurnace),
              TechRules::GetRecipeTimeWithTech(bar.m_ItemId, bar.m_Time));
}

}  // namespace
}  // namespace tamwick
