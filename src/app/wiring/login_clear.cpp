/*
 * Takes the running game back to the login page by undoing what the last login built up.
 * ClearAndBackToMainMenu runs the steps in a fixed order: guides, production menus, locks, modal
 * pages, the way home, per-login state and story leftovers. The steps pass nothing to one another;
 * they meet in the static flags, singletons and pages they reset. Pages are looked up without
 * being created, and building instances are tested for null, so the clearing works whichever of
 * them exist.
 */
#include "app/login/login_pages.h"
#include "app/wiring/wiring.h"
#include "features/collections/collection_mgr.h"
#include "features/events/event_game_building.h"
#include "features/events/ticket_maker_building.h"
#include "features/expedition/pages/science_main_menu.h"
#include "features/expedition/science_station_building.h"
#include "features/fishing/fishing_mgr.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/house/house_mgr.h"
#include "features/hud/settings/account_link.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/npc/townsfolk/npc_mgr.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/boat/boat_point_rank_page.h"
#include "features/orders/train/train_mgr.h"
#include "features/production/animals/uip_breed_menu.h"
#include "features/production/factory/product_menu.h"
#include "features/production/strip/ui_item_list.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/help/help_patch_mgr.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "features/social/visit/sys_friend_help.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/tutorial.h"
#include "guides/demos/demo_page.h"
#include "guides/guide_component.h"
#include "guides/idle_dispatcher.h"
#include "guides/pages/uip_guide_npc.h"
#include "guides/pages/uip_guide_part1.h"
#include "items/fly/fly_item_root.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "story/page/story_page.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

void EndGuides() {
    // Both parts go back to their default progress, so the next login does not resume a guide
    // where this one stopped.
    GuideMgrPart1::pGuideProgress = {};
    GuideMgrPart2::pGuideProgress = {};
    GuideMgrPart2::pBeginThisGuide = false;
    GuideOrderListCenterMgr::pWasBeginGuide = false;
    GuideHiveMgr::pBeginThisGuide = false;
    GuideMgr::pWasBeginGuide = false;
    GuideComponent::DestroyAll();
    IdleDispatcher::OnLoginClear();
    // Deleted, not hidden: GetUIPage does not ask for a visible page, so a guide page that is
    // merely hidden goes too.
    if (const auto tutorial = UISystem::GetUIPage<UIPGuidePart1>()) UISystem::DeleteUIPage(tutorial);
    if (const auto talk = UISystem::GetUIPage<UIPGuideNPC>()) UISystem::DeleteUIPage(talk);
    DemoPage::DeleteAll();
    if (const auto story = UIPGuidePlotTest::GetPage()) UISystem::DeleteUIPage(story);
    UISystem::ClearUIGuideMask();
}

void CloseProductionMenus() {
    if (const auto factory = UISystem::GetUIPage<UIPProductMenu>()) factory->ClosePage();
    if (const auto pen = UISystem::GetUIPage<UIPBreedMenu>()) pen->ClosePage();
    // The strip is hidden first and then put back under the main page, so that it does not stay
    // attached to one of the menus closed above.
    UIItemList::HideIfShown();
    if (const auto strip = UISystem::GetUIPage<UIItemList>()) strip->SetParentToMainPage();
}

// A guide cut short never reaches the steps that would lift its own restrictions, so they are
// lifted here whether or not one was set.
void ReleaseLocks() {
    NPCMgr::instance().Clear();
    BuildingMgr& town = BuildingMgr::instance();
    // Null means no building is selected. The limit on which buildings may be selected is
    // separate, and ClearLimitSelectBuilding lifts it.
    town.pBuildingSelect(nullptr);
    town.NOT_ALLOW_ENTER_EDIT_STATUS = false;
    town.NOT_ALLOW_ENTER_BUILDING_STORE = false;
    ItemMgr::instance().NOT_ALLOW_ENTER_WAREHOUSE = false;
    town.ClearLimitSelectBuilding();

    // Both overrides are switched off, so neither forcing the cut nor preventing it outlasts the
    // login.
    CameraResolutionCtrl::pDontCutRenderFrame(false);
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
    CameraResolutionCtrl::pForceCutRenderFrame(false);
    GuideMgr::m_IsGuideFarmLandSelect = false;
    Tools::SetButtonEnabled(Hud().pBtnEditorDel, true);
    Tools::SetButtonEnabled(Hud().pBtnEditorCancel, true);
}

void CloseModalPages() {
    for (const Ref<UIPageCore>& page : UISystem::pPageController().GetAllModalPage()) {
        // The login page can be in this list as well and has to stay up, so it is passed over, as
        // are empty references.
        if (page && !page.As<UIPLogin>()) page->AnimationHide();
    }
}

// At once, with no blink: the station puts the camera back in town and forgets its boats' figures.
void LeaveIslands() {
    if (const Ref<UIPScienceMainMenu> page = UISystem::GetUIPage<UIPScienceMainMenu>()) UISystem::DeleteUIPage(page);
    Hud().OnExitHunting();
    if (ScienceStationBuilding::instance) ScienceStationBuilding::instance->OnLoginClear();
    // Cleared last, after the page is gone and the station has put the camera back in town.
    GameConfig::m_IsOnScience = false;
}

void ReturnToOwnTown() {
    House().HouseToHome(/*dontFade=*/true);
    GuestVisitorMgr::instance().ClearAllGuestVisitUnit();
    // Copied before LeaveForLogin, which may reset the flag. A visitor is taken home by that call;
    // without the copy, the test below could mistake the visitor for a player who was not visiting
    // and run LeaveIslands too.
    const bool visiting = GameConfig::m_IsVisitingOther;
    VisitMgr::instance().LeaveForLogin();
    if (!visiting && GameConfig::m_IsOnScience) LeaveIslands();
}

void ClearPerLoginState() {
    FishingMgr::instance().OnLoginClear();
    GameConfig::m_DontShowNormalTip = false;
    if (CooperativeBuilding::instance) CooperativeBuilding::instance->OnLoginClear();
    if (CooperativeTaskBuilding::instance) CooperativeTaskBuilding::instance->OnLoginClear();
    if (CooperativeStoreBuilding::instance) CooperativeStoreBuilding::instance->OnLoginClear();
    OrderListMgr::instance().OnLoginClear();
    BoatOrderMgr::instance().OnLoginClear();
    // Runs wherever the player was, while the station's OnLoginClear runs in LeaveIslands, only
    // for a player on the islands.
    if (ScienceStationBuilding::instance) ScienceStationBuilding::instance->ForgetLogin();
    UIPBoatPointRank::ClearCache();
    if (EventGameBuilding::instance) EventGameBuilding::instance->ForgetLogin();
    if (EventTicketMakerBuilding::instance) EventTicketMakerBuilding::instance->ForgetLogin();
    // An answer still awaited belongs to the old login; left true, these two flags would make the
    // next one seem to be waiting for it.
    PlayerMgr::WAITING_CONNECT_RES = false;
    PlayerMgr::WAITING_RECONNECT_RES = false;
    AccountLink::ClearConnectAccountUIBlock();
    TrainMgr::instance().OnLoginClear();
    MiracleMgr::instance().OnLoginClear();
    CollectionMgr::instance().OnLoginClear();
    GiftMgr::instance().OnLoginClear();
    FriendMgr::instance().OnLoginClear();
    GivingTreeMgr::instance().OnLoginClear();
    HelpTreeGrowMgr::instance().OnLoginClear();
    HelpPatchMgr::instance().OnLoginClear();
    ThankMailMgr::instance().OnLoginClear();
    SysFriendHelpMgr::instance().OnLoginClear();
    PlayerMgr::instance().ClearTechList();
}

void EndStoryScenes() {
    Hud().ShowAllTopUI();
    BuildingMgr::SHOW_BUILDING_ON_EDIT = true;
    // Effects still in flight belong to the old login, so a count of 2 left by them must not carry
    // over into the next.
    UIPBarnIconAndFlyItemRoot::EXP_FLY_EFFECT_COUNT = 0;
}

}  // namespace

// Guides end before ReleaseLocks, so that none is left running to set a lock again.
// ReturnToOwnTown comes before ClearPerLoginState, so the player leaves a visit or the islands
// while the managers still hold this login's state.
void GameConfig::ClearAndBackToMainMenu() {
    EndGuides();
    CloseProductionMenus();
    ReleaseLocks();
    CloseModalPages();
    ReturnToOwnTown();
    ClearPerLoginState();
    EndStoryScenes();
}

}  // namespace tamwick
