/*
 * Moves the player between the town and the fishing island, and keeps the tip icon over the
 * fishing hut up to date. A trip starts with a tap on one of the two buildings, which flips
 * m_IsOnFishHunter at once, starts a blink and blocks input; the block's callback then swaps
 * camera, menu, ducks and areas. The callbacks test the flag again, so a trip overtaken by another
 * change does nothing. The camera place saved on the way out is what ReturnHome restores, so
 * entering has to come before returning. The tip is built from bits in m_TipFlag, one icon at a
 * time.
 */
#include "features/fishing/fishing_scene.h"

#include "engine/base/time.h"
#include "engine/scene/scenes.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/pages/fish_hunter_menu.h"
#include "features/fishing/pages/fish_tool_list.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "foundation/game_constants.h"
#include "fx/audio/audio_system.h"
#include "fx/audio/bg_music.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/item_config.h"
#include "player/player_mgr.h"
#include "town/building/place_on_model.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// The block lasts as long as kBlink, so taps are held off while the view changes.
constexpr float kBlink = 0.5f, kEnterClosed = 0.4f, kLeaveClosed = 0.1f, kBlock = 0.5f;
constexpr float kIslandZoom = 0.8f;
// Whose input block is up, as the queue of blocks keeps it.
constexpr int kBlockToIsland = 3, kBlockToTown = 4;

void PlayMusic(std::string_view name) { AudioSystem::instance().pBGMusic().Play(name); }

void ShowAreasOnIsland(bool onIsland) {
    for (const FishingAreaPtr& area : FishingMgr::instance().pFishingAreaList()) {
        onIsland ? area->OnEnterFishHunter() : area->OnExitFishHunter();
    }
    // Lock markers and ducks are mostly made in the town (at a load or a level-up), hidden; they show with the island.
    FishingMgr::instance().ShowDucks(onIsland);
}

}  // namespace

void FishingHunterBuilding::Create() {
    instance = CreatePlaceOnModel<FishingHunterBuilding>("FishingCenter", "FishingHunterBuilding", FINSHING_HUNTER);
}

void FishingHunterHomeBuilding::Create() {
    instance = CreatePlaceOnModel<FishingHunterHomeBuilding>("FishingCenterHome", "FishingHunterHomeBuilding",
                                                             FINSHING_HUNTER_HOME);
}

bool FishingHunterBuilding::FishingMgrCanFishing() { return FishingMgr::instance().CanFishing(); }

// Several bits can be set together, and the order of the tests decides which one shows. With
// CanFish and DuckIdle both set, the duck icon tip24 wins; CanFish shows when none of the others
// is set. An empty result means no tip.
std::string FishingHunterBuilding::pTipIcon() const {
    if (m_TipFlag & CanGetItem) return "tip17";
    if (m_TipFlag & DuckIdle) return "tip24";
    if (m_TipFlag & DuckHold) {
        const ItemConfigUnit* feather = ItemConfigMgr::GetItemConfigUnit(ItemId::Feather);
        return feather ? feather->m_Icon : "icon_item_1082";
    }
    if (m_TipFlag & CanFish) return "tip28";
    return {};
}

void FishingHunterBuilding::SetTipBit(int bit, bool on) {
    const int flag = on ? m_TipFlag | bit : m_TipFlag & ~bit;
    // An unchanged flag stops here, so repeated calls do not touch the tip.
    if (flag == m_TipFlag) return;
    m_TipFlag = flag;
    RefreshTipIcon();
}

// Brings the tip in line with the flag: no icon removes it, an existing tip just gets the new
// picture, and otherwise one is made.
void FishingHunterBuilding::RefreshTipIcon() {
    const std::string icon = pTipIcon();
    if (icon.empty()) {
        DestroyAndForget(m_Tip);
        return;
    }
    if (m_Tip) {
        GameConfig::SetCommonTipIcon(m_Tip, icon);
        return;
    }
    m_Tip = GameConfig::CreateCommonTip(NodeRef(), icon, m_TipOffset, {this, &FishingHunterBuilding::OnClickTipUI}, 0,
                                        true);
    // A tap on the tip is a tap on the hut: the town's touch handling selects the hut it names, as for its model.
    if (m_Tip) {
        if (const Ref<Collider3DOnClick> target = m_Tip->Get<Collider3DOnClick>()) {
            target->m_CantMoveBuilding = Ref<CantMoveBuilding>(this);
        }
    }
    // A tip made during a visit starts hidden, and OnExitVisitOther shows it.
    if (m_Tip && GameConfig::m_IsVisitingOther) m_Tip->SetActive(false);
}

// Gathers a burst of item changes into one check, a second after the last of them, because each
// change cancels the waiting check and starts a new one. The delay belongs to no object, so the
// hut is tested when it fires.
void FishingHunterBuilding::OnItemNumChange() {
    if (m_CheckEnoughItemsDelayId) GameConfig::StopDelayDo(m_CheckEnoughItemsDelayId);
    m_CheckEnoughItemsDelayId = GameConfig::DelayDo(1.0f, {Forever, [] {
                                                               m_CheckEnoughItemsDelayId = 0;
                                                               if (instance) instance->RefreshCanFishingTip();
                                                           }});
}

void FishingHunterBuilding::OnEnterVisitOther() {
    CantMoveBuilding::OnEnterVisitOther();
    if (m_Tip) m_Tip->SetActive(false);
}

void FishingHunterBuilding::OnExitVisitOther() {
    CantMoveBuilding::OnExitVisitOther();
    if (m_Tip) m_Tip->SetActive(true);
}

// Ignored on a visit. Below the needed level the lock page opens instead, and while a guide runs,
// just the fishing and duck guides let the player through.
void FishingHunterBuilding::OnSelect() {
    if (GameConfig::m_IsVisitingOther) return;
    CantMoveBuilding::OnSelect();
    const int levelNeed = FishingConfigMgr::FishingLevelNeed();
    if (static_cast<int>(PlayerMgr::instance().pLvl()) < levelNeed) {
        UIPLockPage::ShowWithData(0, GameConfig::GetString("fishinglock.name"), levelNeed);
        return;
    }
    if (!GuideMgr::pWasBeginGuide || GuideFishingMgr::pBeginThisGuide || GuideDuckProduceMgr::pBeginThisGuide) {
        HomeToFishHunter();
    }
}

void FishingHunterHomeBuilding::OnSelect() {
    // A round in progress needs its boat and menu, so the way home stays shut until it is over.
    if (FishingMgr::instance().pFishing()) return;
    FishingHunterBuilding::FishHunterToHome();
}

void FishingHunterBuilding::HomeToFishHunter() {
    if (GameConfig::m_IsOnFishHunter) return;
    PlayMusic(MusicName::Fishing);
    // Set before the blink, so a second tap during it returns at the top.
    GameConfig::m_IsOnFishHunter = true;
    CameraCtrl& camera = CameraCtrl::instance();
    // Saved before EnterIsland moves the camera; ReturnHome goes back to exactly this place and
    // zoom.
    m_CameraZoonFactorHome = camera.GetCurrZoomFactor();
    m_CameraPosHome = camera.GetCurrPos();
    UISystem::CreateBlinkEffect(kBlink, kEnterClosed);
    UISystem::pUIBlockOP().Begin(kBlock,
                                 {Forever,
                                  [] {
                                      // The player may have been sent home while the block was up;
                                      // then the island is not set up.
                                      if (GameConfig::m_IsOnFishHunter) EnterIsland();
                                  }},
                                 kBlockToIsland);
}

void FishingHunterBuilding::EnterIsland() {
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().OnEnterFinishHunter();
    FishingMgr& mgr = FishingMgr::instance();
    mgr.RefreshCanUnlockArea();
    GameConfig::SetCameraMoveRangeAtFishing();
    // A move time of 0 jumps straight there.
    CameraCtrl::instance().MoveTo(GameConfig::CAMERA_FISHING_LOOK_DEFAULT_POS, ECamMoveMethod::Linear, kIslandZoom, 0);
    const Ref<UIPFishHunterMainMenu> menu = UISystem::CreateAndGetUIPage<UIPFishHunterMainMenu>();
    // Stored before Show, so code that looks the menu up through UIRootMgr finds it from then on.
    UIRootMgr::PAGE_FISH_HUNTER_MENU = menu;
    menu->Show();
    DuckProduceMgr::instance().OnEnterFishHunter();
    ShowAreasOnIsland(true);
    mgr.ShowFishingAreaTipGO();
    TO_FISHING_SCENE_LASTTIME = Time::SinceStartup();
}

// The way back in the same two steps. The tool list and the area tips go at once, while the menu
// and camera wait for the block's callback.
void FishingHunterBuilding::FishHunterToHome() {
    if (!GameConfig::m_IsOnFishHunter) return;
    PlayMusic(MusicName::Town);
    GameConfig::m_IsOnFishHunter = false;
    if (const Ref<UIPFishToolList> list = UISystem::GetUIPage<UIPFishToolList>(); list && list->pVisible()) {
        list->AnimationHide();
    }
    FishingMgr& mgr = FishingMgr::instance();
    mgr.HideFishingAreaSelectGO();
    mgr.HideFishingAreaTipGO();
    if (instance) instance->SetGetFishItemTip(mgr.CanGetFishItem());
    UISystem::CreateBlinkEffect(kBlink, kLeaveClosed);
    UISystem::pUIBlockOP().Begin(kBlock,
                                 {Forever,
                                  [] {
                                      if (!GameConfig::m_IsOnFishHunter) ReturnHome(true);
                                  }},
                                 kBlockToTown);
}

void FishingHunterBuilding::ReturnHome(bool restoreHud) {
    if (restoreHud && UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().OnExitFinishHunter();
    GameConfig::SetCameraMoveRangeAtHome();
    CameraCtrl::instance().MoveTo(m_CameraPosHome, ECamMoveMethod::Linear, m_CameraZoonFactorHome, 0);
    if (const Ref<UIPFishHunterMainMenu> menu = UIRootMgr::PAGE_FISH_HUNTER_MENU) {
        // The shared reference is cleared before the page is deleted, so the rod game's Menu()
        // gives null and not a page on its way out.
        UIRootMgr::PAGE_FISH_HUNTER_MENU = nullptr;
        UISystem::DeleteUIPage(menu);
    }
    DuckProduceMgr::instance().OnExitFishHunter();
    ShowAreasOnIsland(false);
    // The tips are refreshed last, when ducks and areas have already left the island.
    if (instance) instance->RefreshCanFishingTip();
    DuckProduceMgr::instance().RefreshFishingBuildingTip();
}

// Goes home without blink or block. The tool list is deleted instead of animated, and the flag is
// cleared first, so an entry still waiting in its callback does nothing. The shake is stopped
// because a round may have left one running.
void FishingHunterBuilding::LeaveIslandAtOnce() {
    if (const Ref<UIPFishToolList> list = UISystem::GetUIPage<UIPFishToolList>()) UISystem::DeleteUIPage(list);
    GameConfig::m_IsOnFishHunter = false;
    ReturnHome(true);
    CameraCtrl::instance().StopCamShake();
}

}  // namespace tamwick
