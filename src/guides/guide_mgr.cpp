/*
 * Turns the town over to a guide and back by setting flags on the camera, building, item and gift
 * managers and the HUD. HoldTown and ReleaseTown pair up through plain flags, not counts, so one
 * release lowers pWasBeginGuide however many holds came before it. ReleaseTown leaves the menu
 * locks alone, so after InitGuidePlot they stay on until LockMenus(false).
 */
#include "guides/guide_mgr.h"

#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/townsfolk/npc_mgr.h"
#include "features/social/gifts/airballoon.h"
#include "features/social/gifts/gift_mgr.h"
#include "foundation/game_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"

namespace tamwick::GuideMgr {

void InitGuidePlot() {
    HideLeftNpcTip();
    HoldTown();
    LockMenus(true);
    ClearDistractions();
    NPCMgr::instance().OnBeginSpecialGuide();
}

void HoldTown() {
    pWasBeginGuide = true;
    CameraResolutionCtrl::pDontCutRenderFrame(true);
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = true;
}

void ReleaseTown() {
    CameraResolutionCtrl::pDontCutRenderFrame(false);
    if (!CameraResolutionCtrl::pIsModelPageShowing()) CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
    pWasBeginGuide = false;
    // A guide that ends in a visited town leaves the own town's balloons away with the rest of that town.
    GiftMgr& balloons = GiftMgr::instance();
    // At home this answers the HideAllAirballoon of ClearDistractions; on a visit only the chest
    // returns, if there is one.
    if (!GameConfig::m_IsVisitingOther) {
        balloons.ShowAllAirballoon();
    } else if (const Ref<Airballoon> chest = balloons.pOthersHomeAirballoon()) {
        chest->ShowSelf();
    }
}

void LockMenus(bool locked) {
    BuildingMgr::instance().NOT_ALLOW_ENTER_BUILDING_STORE = locked;
    BuildingMgr::instance().NOT_ALLOW_ENTER_EDIT_STATUS = locked;
    ItemMgr::instance().NOT_ALLOW_ENTER_WAREHOUSE = locked;
}

void HideLeftNpcTip() {
    Hud().m_LeftNpcTipsStoreId = 0;
    Hud().pImgLeftNpcHead->SetActive(false);
}

void ClearDistractions() {
    BuildingMgr::instance().ClearSelection();
    BubbleTipMgr::instance().ClearAllBubbleTip();
    GiftMgr::instance().HideAllAirballoon();
    // ReleaseTown does not bring these buttons back, so they need a call of their own when the
    // guide ends.
    Hud().HideAllBottomBtns();
}

void ReportStep(int step) { NetCodeMgr::instance().BeginUploadEvent("guide", step); }

}  // namespace tamwick::GuideMgr
