// The whole canvas stays in view in a window taller than it is wide.
#include "engine/canvas/canvas.h"
#include "features/hud/dialogs/stage_bar.h"
#include "features/production/strip/ui_item_list.h"
#include "foundation/game_config.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

using TallWindow = Play;

TEST_F(TallWindow, ShowsTheHudTheStripAndTheLevelUpPageWhole) {
    options.launch.size = {720, 1280};
    StartTown(Town(12));
    Wait(1);
    Look("town");
    ExpectOnScreen("UIPMainGameMenu/*/BtnBuildingEntry");
    ExpectOnScreen("UIPMainGameMenu/*/BtnCoin");
    GameView::PanTo(Game(), BuildingOf(BuildingId::Farmland));
    Tap(BuildingOf(BuildingId::Farmland));
    WaitUntilVisible("*/UIItemList/Scroll View");
    Wait(1);
    Look("strip");
    ExpectOnScreen("*/UIItemList/Scroll View/Viewport");
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    const ExpLvlConfigUnit& level = *PlayerLevelRow();
    PlayerMgr::instance().AddExp(static_cast<int>(level.m_ToNextLvlExpNeed) - ExpWithin(level) - 1);
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Exp, 1);
    WaitUntilVisible("UIPLevelUp");
    Wait(3);
    Look("level_up");
    // No sky shows below the meadow, however tall the window.
    EXPECT_LE(Canvases::ScreenRect(Target("UIPLevelUp/Meadow/Ground").Find()).y, 0);
    ExpectOnScreen("UIPLevelUp/BtnOk");
}

}  // namespace
}  // namespace tamwick
