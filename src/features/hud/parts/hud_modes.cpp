/*
 * Puts the HUD's top bar, bottom buttons and tip away when the player leaves the town or a dialog
 * opens, and brings them back afterwards. The enter and exit handlers combine four static helpers,
 * two for the top bar and two for the rest. Dialogs leave the top bar alone, and check the state
 * of the other modes so that closing one does not bring back buttons that such a mode has put
 * away.
 */
#include "features/hud/parts/hud_modes.h"

#include "features/hud/uip_main_game_menu.h"
#include "features/social/gifts/gift_mgr.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "items/fly/fly_item_root.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// A guide, the editor or another place has put the buttons away, and will bring them back itself.
bool AreButtonsTaken() {
    using namespace GameConfig;
    return GuideMgr::pWasBeginGuide || BuildingMgr::instance().pIsBuildingEditorState() || m_IsOnFishHunter ||
           m_IsOnScience || m_IsInHouse;
}

}  // namespace

void HudModes::StripTopBar(bool keepCurrencies) {
    UIPMainGameMenu& hud = Hud();
    hud.ShowCurrencies(keepCurrencies);
    hud.ShowProfile(false);
    // RestoreTopBar does not switch these three back on.
    for (const Ref<Node>& piece : {hud.pBtnMiracle, hud.pRectUsingMiracle, hud.pImgLeftNpcHead})
        piece->SetActive(false);
}

void HudModes::RestoreTopBar() {
    Hud().ShowCurrencies(true);
    Hud().ShowProfile(true);
}

void HudModes::LeaveTown() {
    Hud().HideAllBottomBtns();
    Hud().InvisiableTip();
}

void HudModes::ReturnToTown(bool fromExitHouse) {
    Hud().ShowAllBottomBtns(fromExitHouse);
    Hud().VisiableTip();
    // Gifts that came while the player was elsewhere float over any part of the town: they come into the view the
    // player is given back.
    GiftMgr::instance().BringGiftAirballoonsIntoViewSoon();
    GameConfig::CheckIfGameIdle();
}

void HudModes::OnEnterVisitOther() {
    StripTopBar(false);
    LeaveTown();
}

void HudModes::OnExitVisitOther() {
    RestoreTopBar();
    GiftMgr::instance().DestroyOthersHomeAirballoon();
    GiftMgr::instance().ShowAllAirballoon();
    ReturnToTown(false);
}

void HudModes::OnEnterHouse() {
    UIRootMgr::PAGE_BARN_ICON->RefreshFurnitureBarnNumUI();
    StripTopBar(!GameConfig::m_IsPlayingInDoorPlot);
    LeaveTown();
}

void HudModes::OnEnterOtherHouse() {
    UIRootMgr::PAGE_BARN_ICON->RefreshFurnitureBarnNumUI();
    StripTopBar(false);
    Hud().HideAllBottomBtns();
}

void HudModes::OnExitHouse() {
    UIRootMgr::PAGE_BARN_ICON->RefreshBuildingBarnNumUI();
    RestoreTopBar();
    GiftMgr::instance().DestroyOthersHomeAirballoon();
    // During a guide the balloons are not shown again here, though ReturnToTown still runs.
    if (!GuideMgr::pWasBeginGuide) GiftMgr::instance().ShowAllAirballoon();
    ReturnToTown(true);
}

void HudModes::OnModalPageShow() {
    // Only the first dialog acts: when a second opens over it the count is 2, and this returns.
    if (UISystem::pPageController().GetModalPageCnt() > 1) return;
    if (!AreButtonsTaken()) LeaveTown();
    Hud().HideCooTaskInfoPanel();
}

void HudModes::OnModalPageHide() {
    if (UISystem::pPageController().GetModalPageCnt() > 0 || AreButtonsTaken()) return;
    // On a visit the buttons stay away until OnExitVisitOther.
    if (GameConfig::m_IsVisitingOther || BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree) return;
    // ReturnToTown is not used here, so closing a dialog neither moves gift balloons nor runs the
    // idle check.
    Hud().ShowAllBottomBtns();
    Hud().VisiableTip();
}

}  // namespace tamwick
