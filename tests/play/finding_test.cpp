/*
 * Starts a grown town once at level 30 and once at level 50, then visits the listed places one
 * after another in the same session. Each turn pans to a target, taps it, waits for its page and
 * closes that page before the next pan. The open town then serves the story task check, which
 * follows the task's button and compares the selected building with the one that makes the needed
 * item.
 */
#include "drive/game_view.h"
#include "features/expedition/science_station_building.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/progression/profile/town_hall.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

// A grown town as a player of its level has it, with a guest on the way in.
class Finding : public Play, public testing::WithParamInterface<int> {
protected:
    static SaveBuilder GrownWithAGuest(int level) {
        return Town(level).WithPlenty().Grown().Edit([](PlayerDataFromLocal& data) {
            PutGuest(data, {.serial = 7, .comes = 1, .npc = 8, .itemId = 1009, .itemNum = 2, .price = 55});
            data.cding = 1;
        });
    }
};

// `opens` is waited for twice, to appear after the tap and to go after `close` is tapped; `what`
// labels both the failure trace and the look.
struct Place {
    const char* what;
    Target where;
    const char* opens;
    const char* close;
};

// From the view that the town opens on, each is found by panning and tapped, and opens what it is for.
TEST_P(Finding, EachPlaceIsFoundByHandFromTheOpeningView) {
    StartTown(GrownWithAGuest(GetParam()));
    // The guest's bubble is among the targets below, so the visits start only once the guest is
    // waiting.
    WaitUntil("the guest at the town hall",
              [] { return GuestVisitorMgr::instance().pVisitorState() == VisitorState::Waiting; });
    const Target guest{"the guest's bubble", [] {
                           const Ref<TownHall> hall = TownHall::Find();
                           return hall ? hall->pGuestVisitTip() : nullptr;
                       }};
    // Both lookups give null while their building is absent, rather than reaching through it.
    const Target station{
        "the science station",
        [] { return ScienceStationBuilding::instance ? ScienceStationBuilding::instance->node().Child(0) : nullptr; }};
    const Place places[] = {
        {"town hall", BuildingOf(BuildingId::Main), "UIPBuildingMain", "UIPBuildingMain/*/BtnClose"},
        {"academy", BuildingOf(BuildingId::Technology), "UIPTechnology", "UIPTechnology/ImgRoot/BtnClose"},
        {"market", BuildingOf(BuildingId::Market), "UIPMarket", "UIPMarket/*/BtnClose"},
        {"guest", guest, "UIPGuestVisitBuy", "UIPGuestVisitBuy/CloudBG/BtnWait"},
        {"science station", station, "UIPScienceMainMenu", "UIPScienceMainMenu/BtnHome"},
    };
    for (const auto& [what, where, opens, close] : places) {
        SCOPED_TRACE(what);
        GameView::PanTo(Game(), where);
        Tap(where);
        WaitUntilVisible(opens);
        Wait(1.2f);
        Look(what);
        Tap(close);
        WaitUntilGone(opens);
        Wait(1.5f);
    }

    // The story's task leads to where its goods are made.
    Tap(Hud().pBtnPlotTask);
    Tap("UIPPlotTaskDialog/CloudBG/LittleBG/BtnShow");
    // The selection is read only after the jump has cleared its target.
    WaitUntil("the jump's end", [] { return !BuildingMgr::JUMPING_TO; }, 5);
    const Ref<Building> maker = BuildingMgr::instance().pBuildingSelect();
    ASSERT_TRUE(maker) << "the task's Go selects no building";
    const int made = StoryTaskMgr::instance().pData()->m_NeedItem.m_ItemId;
    // Config ids are compared, so another building of the same kind would pass too.
    EXPECT_EQ(BuildingConfigMgr::GetBuilidngByRecipeId(made)->m_Id, maker->pConfig().m_Id);
    Wait(0.5f);
    Look("task go");
}

INSTANTIATE_TEST_SUITE_P(Level, Finding, testing::Values(30, 50));

}  // namespace
}  // namespace tamwick
