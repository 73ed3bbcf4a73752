/*
 * Plays the expedition's two guides in a live town, from the moment one starts to the state it
 * leaves behind. A save from Town puts the player at the right level, an idle check or the
 * launcher's row sets the guide off, and taps then carry it from step to step. The static
 * pBeginThisGuide flags tell when a guide runs and when it has ended. The fixed waits between taps
 * matter, because a step has to be on screen before its tap is sent.
 */
#include "drive/canvas_view.h"
#include "engine/canvas/text.h"
#include "features/expedition/pages/science_load_page.h"
#include "features/expedition/science_station_building.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/pending_guides.h"
#include "items/item_mgr.h"
#include "player/client_settings.h"
#include "player/player_mgr.h"
#include "story/launcher/launcher_page.h"
#include "story/launcher/plot_task_mgr.h"
#include "support/play.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

class ExpeditionGuides : public Play {
protected:
    // Matches by the start of the name, so a page called UIGuideMask with anything after it counts
    // as well.
    static bool Masked() {
        const std::vector<std::string> pages = CanvasView::Pages();
        return std::ranges::any_of(pages, [](const std::string& page) { return page.starts_with("UIGuideMask"); });
    }
    // The wish has to be set before the idle check, which is what starts the guide here.
    static void StartStationGuide() {
        GameConfig::ToHuntingGuideWhenGameIdle = true;
        GameConfig::CheckIfGameIdle();
    }
};

TEST_F(ExpeditionGuides, TheStationGuideLeadsToTheLoadPageWithACopperBar) {
    // With no copper at the start, the count of 1 near the end can come from nowhere but the
    // guide.
    StartTown(Town(24).With(ItemId::Copper, 0));
    StartStationGuide();
    WaitUntil("the guide runs", [] { return GuideScienceStation::pBeginThisGuide; });
    Wait(1);
    Tap(Vec2(640, 360));
    Wait(4.5f);
    Look("station_guide_station");
    Tap("UIPGuideNPC/BtnClick");
    WaitUntil("the islands", [] { return GameConfig::m_IsOnScience; });
    Wait(2.5f);
    Tap(Vec2(640, 360));
    Wait(3.5f);
    Look("station_guide_island");
    Tap("UIPGuideNPC/BtnClick");
    WaitUntilVisible("UIPScienceMainMenu/ImgConvene");
    Wait(1.5f);
    ASSERT_TRUE(Visible("UIPGuideNPC/ImgTalkLeftTop"));
    EXPECT_FALSE(Visible("UIPGuideNPC/ImgTalkLeftTop/Triangle")) << "the talk over the explore bar shows no go-on mark";
    Tap(Vec2(640, 360));
    Wait(1.5f);
    Look("station_guide_explore");
    Tap("UIPScienceMainMenu/ImgConvene/BtnToConvene");
    WaitUntilVisible("UIPScienceLoad");
    Wait(1.5f);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Copper), 1u) << "a bar to load is given";
    const Ref<UIPScienceLoad> load = UISystem::GetUIPage<UIPScienceLoad>();
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->pFingerPlaying());
    Look("station_guide_finger");
    Tap(Vec2(640, 360));
    WaitUntil("the guide ends", [] { return !GuideScienceStation::pBeginThisGuide; });
    // A guide that ends must let go of the manager and the mask, yet leave the load page open for
    // the player.
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(Masked());
    EXPECT_TRUE(Visible("UIPScienceLoad"));
}

TEST_F(ExpeditionGuides, TheLaunchersRowStartsTheStationGuide) {
    StartTown(Town(24));
    const std::vector<PlotTaskConfigUnit> rows = MakePlotTaskRows();
    const auto row = std::ranges::find_if(rows, [](const PlotTaskConfigUnit& unit) { return unit.m_Id == 3012; });
    ASSERT_NE(row, rows.end());
    // The page takes a position in the rows, not an id, so the iterator is turned into an index.
    UIPPlotTask_Test::CURR_IDX = static_cast<int>(row - rows.begin());
    UISystem::CreateAndGetUIPage<UIPPlotTask_Test>()->AnimationShow();
    Wait(1);
    Ref<Node> cell;
    // The cells carry no id to look for here, so the row's cell is found by its title.
    for (const Ref<Node>& each : Target("UIPPlotTask_Test/ImgRoot/ImgBg/Scroll Rect/Content").Find()->Children()) {
        if (each->Child("TitleName")->Get<Text>()->GetText() == row->m_TitleName) cell = each;
    }
    ASSERT_TRUE(cell);
    Tap(cell->Child("Begin/BtnBegin"));
    WaitUntil("the station's guide", [] { return GuideScienceStation::pBeginThisGuide; });
}

TEST_F(ExpeditionGuides, WithoutAnIslandTheStationGuideEndsAfterTheSea) {
    StartTown(Town(24).Edit([](PlayerDataFromLocal& data) {
        data.myBoat.emplace().m_State = EXPEDITION_BOAT_STATE::IDLE;
        data.helpBoat.emplace();
        // The boat record is kept while the islands are emptied, so the load has an expedition
        // with nowhere to sail.
        data.islands.clear();
    }));
    ASSERT_TRUE(ScienceStationBuilding::instance->pExpeditionData()->m_Islands.empty());
    StartStationGuide();
    WaitUntil("the guide runs", [] { return GuideScienceStation::pBeginThisGuide; });
    Wait(1);
    Tap(Vec2(640, 360));
    Wait(4.5f);
    Tap("UIPGuideNPC/BtnClick");
    WaitUntil("the islands", [] { return GameConfig::m_IsOnScience; });
    Wait(2.5f);
    Tap(Vec2(640, 360));
    WaitUntil("the guide ends", [] { return !GuideScienceStation::pBeginThisGuide; });
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(Masked());
}

TEST_F(ExpeditionGuides, TheHelpBoatGuideOpensTheMooragePageOnceAtItsLevel) {
    StartTown(Town(26).Edit([](PlayerDataFromLocal& data) {
        // Clearing this bit makes the guide count as not yet shown, and at level 26 the idle check
        // then starts it.
        data.settings &= ~ClientSettings::SettingBit(EClintSwitchSettings::FINISH_GUIDE_FRIEND_SCIENCE_BOAT);
    }));
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide runs", [] { return GuideScienceFriendBoat::pBeginThisGuide; });
    // The guide is already marked as finished while it still runs, so breaking it off would not
    // bring it back.
    EXPECT_TRUE(PlayerMgr::instance().pFinishGuideFriendScienceBoat());
    Wait(1);
    Tap(Vec2(640, 360));
    Wait(2.5f);
    Look("friend_boat_guide");
    Tap("UIPGuideNPC/BtnClick");
    WaitUntilVisible("UIPAreaUnlock");
    WaitUntil("the guide ends", [] { return !GuideScienceFriendBoat::pBeginThisGuide; });
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(Masked());
}

}  // namespace
}  // namespace tamwick
