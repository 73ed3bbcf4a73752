/*
 * Keeps the main menu's HUD, and the pages and managers around it, in step with the game by
 * answering signals raised elsewhere. ConnectHud joins the signals to handlers in the unnamed
 * namespace or to short lambdas, and these pass the news on to whoever shows it. The handlers keep
 * no state of their own: they read GameConfig's scene flags, the page pointers in UIRootMgr and
 * the number of modal pages to decide who is told. Entry into the town is the one long sequence
 * here, and its order matters.
 */
#include "app/wiring/wiring.h"
#include "engine/base/time.h"
#include "features/collections/exhibitionhall.h"
#include "features/events/ticket_maker_building.h"
#include "features/expedition/pages/science_main_menu.h"
#include "features/fishing/fishing_scene.h"
#include "features/fishing/pages/fish_hunter_menu.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/settings/account_link.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/tips/function_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/beasts/beast.h"
#include "features/npc/townsfolk/npc_mgr.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/progression/profile/head_icon_mgr.h"
#include "features/progression/tech/technology.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/progression/wonders/wonder.h"
#include "features/signin/sign_in_mgr.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/visit/visit_menu.h"
#include "foundation/game_config.h"
#include "fx/audio/audio_system.h"
#include "guide_state/guide_mgr.h"
#include "items/barn/barn_mgr.h"
#include "items/barn/barn_page.h"
#include "items/barn/barn_unlock_page.h"
#include "items/fly/fly_item_root.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/ambient/ambience.h"
#include "town/ambient/town_life.h"
#include "town/building_mgr.h"
#include "town/store/store_stock.h"
#include "town/touch/uip_blank_background.h"
#include "town/town_helpers.h"
#include "ui/page/modal_page.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

void StartAmbientLife() {
    GameConfig::StartCheckAndPlayEvtSound();
    GameConfig::CreateWhale();
    GameConfig::CreateDiver();
    GameConfig::StartCheckAndPlayFishJumpWater();
    GameConfig::StartCheckAndPlaySeabird();
    GameConfig::StartCheckUnlockAreaAnimals();
    GameConfig::StartCheckAndPlayBuildingZZZZZ();
}

// The end of the way into the town: everything that lives there starts.
void OnTownEntered() {
    PlayerMgr& player = PlayerMgr::instance();
    BuildingMgr& town = BuildingMgr::instance();
    BubbleTipMgr::instance().BeginCheck();
    AudioSystem::instance().pBGMusic().Play(MusicName::Town);
    StartAmbientLife();
    GameConfig::StartCheckNormal();
    // Must come before the guide or the sign-in page starts: ending the blocks afterwards would
    // also lift one that either of them had just set up.
    UISystem::pUIBlockOP().EndAllBlock();
    // A new player gets the guide in place of the sign-in page, so this path does not open both at
    // once.
    if (player.pIsNewbiePlayer) {
        player.BeginNewbieGuide();
    } else {
        SignInMgr::instance().TryShowSignInPage();
    }
    // Set after the choice above, so the calls below run with the game already marked as entered.
    GameConfig::IS_ENTER_GAME = true;
    UIRootMgr::PAGE_BARN_ICON->RefreshBuildingBarnNumUI();
    town.TryShowAchiBuildingMainTip();
    HeadIconMgr::instance().InitHeadIconMgr();
    NPCMgr::instance().BeginShowNPCOnMap();
    GameConfig::SetCameraMoveRangeAtHome();
    player.ShowAndClearCooGiveItemCache();
    TrainMgr::instance().OnFirstEnterGame();
    AccountLink::CheckOauthedQZOpenIdAndConnect();
    // The exchange reads the flag and clears it in one step, so the first upload is asked for
    // once. With the flag true this entry uploads the game data; the next entry finds it false and
    // sends what the last run left instead.
    if (std::exchange(town.pNeedFirstUploadGameData, false)) {
        NetCodeMgr::instance().BeginUploadGameData();
    } else {
        NetCodeMgr::instance().SendWhatTheLastRunLeftBehind();
    }
    // Counted from startup, not from the calendar, so it can be compared only with other values of
    // Time::SinceStartup.
    player.pLastTimeGetOnlineTime = Time::SinceStartup();
    GiftMgr::instance().BringGiftAirballoonsIntoView();
}

// Whatever shows a badge, a tick or a sign that depends on what the player holds.
void OnItemNumChange() {
    // Items may change while there is no main menu page, hence the test before Hud() is used.
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().RefreshBtnOrderEntryTick();
    if (TrainMgr::isInstanceExist()) TrainMgr::instance().RefreshTrainEntryBtnState();
    BoatOrderMgr::instance().RefreshEntryBtnState();
    BarnMgr::instance().OnItemNumChange();
    // Both barn pages are looked up among the visible ones, so a page that exists but is hidden
    // hears nothing of the change from here.
    if (const auto page = UISystem::GetVisibleUIPage<UIPBarn>()) page->OnItemNumChange();
    if (const auto page = UISystem::GetVisibleUIPage<UIPBarnUnlock>()) page->OnItemNumChange();
    UIPConfirmDialog::OnItemNumChange();
    Technology::OnItemNumChangeOrBuildingComplete();
    Wonder::OnItemNumChangeOrUnEquip();
    Exhibitionhall::RefreshRewardTip();
    Beast::OnItemNumChange();
    FishingHunterBuilding::OnItemNumChange();
    EventTicketMakerBuilding::OnItemNumChange();
}

// The camera's share of these hooks is in buildings.cpp, and comes first.
void OnModalPageShow() {
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().OnModalPageShow();
    // The fishing menu answers to the first modal page and not to one stacked on it: it is told at
    // a count of 0 or 1, and not at 2.
    if (const Ref<UIPFishHunterMainMenu> fishing = UIRootMgr::PAGE_FISH_HUNTER_MENU;
        fishing && GameConfig::m_IsOnFishHunter && UISystem::pPageController().GetModalPageCnt() <= 1) {
        fishing->OnModalPageShow();
    }
    // Here the count must be exactly 1. The menu is fetched whether visible or not, while
    // OnModalPageHide asks for a visible one.
    if (GameConfig::m_IsOnScience && UISystem::pPageController().GetModalPageCnt() == 1) {
        if (const Ref<UIPScienceMainMenu> menu = UISystem::GetUIPage<UIPScienceMainMenu>()) menu->OnModalPageShow();
    }
    // The count plays no part for the visit menu, so a page that opens over another is announced
    // to it as well.
    if (const Ref<UIPVisitOtherMenu> visit = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>();
        visit && GameConfig::m_IsVisitingOther) {
        visit->OnModalPageShow();
    }
    // The guild chat counts as a modal page itself, so a page that opens over it is never the only one there: the
    // chat stays beneath it, as it does beneath its own questions and its item request page.
}

void OnModalPageHide() {
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().OnModalPageHide();
    // Hiding is passed on whatever the number of pages left; the menu has to be visible instead.
    if (const Ref<UIPFishHunterMainMenu> fishing = UIRootMgr::PAGE_FISH_HUNTER_MENU;
        fishing && GameConfig::m_IsOnFishHunter && fishing->pVisible()) {
        fishing->OnModalPageHide();
    }
    if (GameConfig::m_IsOnScience) {
        if (const Ref<UIPScienceMainMenu> menu = UISystem::GetVisibleUIPage<UIPScienceMainMenu>())
            menu->OnModalPageHide();
    }
    if (const Ref<UIPVisitOtherMenu> visit = UISystem::GetVisibleUIPage<UIPVisitOtherMenu>();
        visit && GameConfig::m_IsVisitingOther) {
        visit->OnModalPageHide();
    }
    // Comes last, so the idle check runs after the menus have reacted to the page going away.
    GameConfig::CheckIfGameIdle();
}

void OnTownPressed() {
    Hud().HideCooTaskInfoPanel();
    // During a visit the list of wonder effects is left alone, while the task panel above is
    // hidden either way.
    if (!GameConfig::m_IsVisitingOther) Hud().CloseUsingMiracleImgList();
}

void OnStoreRedPointChanged(int num) {
    // The number doubles as the switch: 3 shows the red point with 3, and 0 or less hides it.
    num > 0 ? Hud().ShowBuildingStoreEntryRedPoint(num) : Hud().HideBuildingStoreEntryRedPoint();
}

// The lambdas call Hud() when a signal fires, so the main menu need not exist when this runs. They
// do not test for it as OnItemNumChange does: they count on it being there once the town can be
// pressed or edited.
void ConnectTown() {
    RefusalShown.Connect(Forever,
                         [](Vec3 at, const std::string& text) { Hud().CreateTipsTextUIOverWorldPos(at, text); });
    BuildingMgr::EditBegan.Connect(Forever,
                                   [](Ref<Building> b, bool animate) { Hud().OnEnterEditBuilding(b, animate); });
    BuildingMgr::PlacementChecked.Connect(Forever, [](Ref<Building>) { Hud().OnEditBuildingMove(); });
    UIPBlankBackground::TownPressed.Connect(Forever, OnTownPressed);
    UIPBlankBackground::LiftedByLongPress.Connect(Forever, [] { Hud().HideAllBottomBtns(); });
    UIPBlankBackground::LiftedByTap.Connect(Forever, [] { Hud().OnLiftedByTap(); });
    StoreStock::RedPointChanged.Connect(Forever, OnStoreRedPointChanged);
    StoreStock::ReminderChecked.Connect(Forever, [](int storeId) { Hud().OnReminderChecked(storeId); });
    StoreStock::ReminderDismissed.Connect(Forever, [] { Hud().LaterHideLeftNpcIcon(); });
    StoreStock::ReminderShown.Connect(
        Forever, [](int storeId, bool fromExitHouse) { Hud().ShowLeftNpcHead(storeId, fromExitHouse); });
}

}  // namespace

void Wiring::ConnectHud() {
    UIPMainGameMenu::TownEntered.Connect(Forever, OnTownEntered);
    UIRootMgr::ItemNumChanged.Connect(Forever, OnItemNumChange);
    ModalPageSignals::Shown.Connect(Forever, OnModalPageShow);
    ModalPageSignals::Hidden.Connect(Forever, OnModalPageHide);
    GameConfig::OnlineAssigned.Connect(Forever,
                                       [](bool online) { online ? HudTopBar::Online() : HudTopBar::Offline(); });
    ConnectTown();
    // The strip of wonder effects in force.
    MiracleMgr::instance().SlotsChanged.Connect(Forever, [] {
        // With no main menu there is no strip to redraw, and the change of slots is passed over
        // here.
        if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().RefreshUsingMiracleIcon();
    });
}

}  // namespace tamwick
