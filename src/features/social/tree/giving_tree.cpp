/*
 * Moves the town in and out of the tree's screen mode, with BuildingMgr::m_GameUIMode as the
 * shared switch. OnSelect sets the mode first and leaves the page and the level bar to the camera
 * move's callback; OnDeselect acts only while that mode is on. The collect tip has a life of its
 * own: GivingTreeMgr asks for it when a fruit is ripe, and it merely turns invisible while the
 * tree is open.
 */
#include "features/social/tree/giving_tree.h"

#include "engine/base/time.h"
#include "engine/world/sprite_renderer.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/tree/giving_tree_mgr.h"
#include "features/social/tree/giving_tree_pages.h"
#include "fx/audio/game_sounds.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr Vec3 kCollectTipOffset{0, 8, 0};

BuildingMgr& Town() { return BuildingMgr::instance(); }

}  // namespace

void GivingTree::OnSelect() {
    GivingTreeMgr& tree = GivingTreeMgr::instance();
    const BuildingConfigUnit& row = m_Building->pConfig();
    if (static_cast<int>(PlayerMgr::instance().pLvl()) < row.m_Level_Need) {
        UIPLockPage::ShowWithData(row.m_Id, row.pName(), row.m_Level_Need);
        return;
    }
    // These checks come before anything is changed, so a refused selection leaves nothing to undo.
    // With no fruit in the list the tree does not open.
    if (BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree) return;
    if (GuideMgr::pWasBeginGuide && !GuideGivingTreeMgr::pBeginThisGuide) return;
    if (tree.pGivingKernelList().empty()) return;

    BuildingMgr::m_GameUIMode = EGameUIMode::GivingTree;
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = true;
    CameraCtrl::instance().MoveTo(m_Building->NodeRef()->Position() + m_ZoomPos, ECamMoveMethod::Linear, m_ZoomInVal,
                                  m_ZoomTime, 0,
                                  {this, [] {
                                       // The tree may be deselected before this callback runs;
                                       // without the check the page would open although the mode
                                       // is back to MainMenu.
                                       if (BuildingMgr::m_GameUIMode != EGameUIMode::GivingTree) return;
                                       UISystem::CreateAndGetUIPage<UIPGivingTreeView>()->AnimationShow();
                                       GivingTreeMgr::instance().ShowTreeProgressUI();
                                   }});
    Hud().HideAllBottomBtns();
    if (Hud().pBtnSetting) Hud().pBtnSetting->SetActive(false);
    if (Hud().pBtnNews) Hud().pBtnNews->SetActive(false);
    Hud().InvisiableTip();
    Town().SetLimitSelectBuilding(BuildingId::GivingTree);
    GameConfig::PlayGameSound("TalkPeople");
    ShowCollectTipRenderers(false);
    TO_GIVINGTREE_LASTTIME = Time::SinceStartup();
}

void GivingTree::OnDeselect() {
    if (BuildingMgr::m_GameUIMode != EGameUIMode::GivingTree) return;
    if (const auto view = UISystem::GetVisibleUIPage<UIPGivingTreeView>()) view->AnimationHide();
    if (Town().pLimitSelectThisBuldingId() == BuildingId::GivingTree) Town().ClearLimitSelectBuilding();
    // With the flag down the manager's timer makes no new growth overlays, so those removed by
    // HideKerenlProgressUI below stay gone.
    m_IfCanShowUI = false;
    GivingTreeMgr& tree = GivingTreeMgr::instance();
    tree.HideSpeedUpUI();
    tree.HideTreeProgressUI();
    tree.HideKerenlProgressUI();
    BuildingMgr::m_GameUIMode = EGameUIMode::MainMenu;
    CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
    CameraCtrl::instance().MoveTo(m_Building->NodeRef()->Position() + m_ZoomPos, ECamMoveMethod::Linear, m_ZoomOutVal,
                                  m_ZoomTime);
    Hud().ShowAllBottomBtns();
    if (Hud().pBtnSetting) Hud().pBtnSetting->SetActive(true);
    Hud().VisiableTip();
    ShowCollectTipRenderers(true);
    GameConfig::CheckIfGameIdle();
}

void GivingTree::DoDestroy() { HideFruitCollectTip(); }

void GivingTree::ShowFruitCollectTip() {
    // One tip at most: a repeated call keeps the one that stands, so the manager can call this for
    // each fruit that ripens.
    if (m_FruitCollectTip) return;
    m_FruitCollectTip = GameConfig::CreateCommonTip(m_Building->NodeRef(), "tip29", kCollectTipOffset,
                                                    {this, [this] { Town().pBuildingSelect(m_Building); }});
    // A tip made while the tree is open starts unseen; OnDeselect turns its sprites on.
    if (BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree) ShowCollectTipRenderers(false);
}

void GivingTree::HideFruitCollectTip() {
    if (m_FruitCollectTip) m_FruitCollectTip->Destroy();
    m_FruitCollectTip = nullptr;
}

// Switches the sprites and not the node, so the tip still exists and ShowFruitCollectTip makes no
// second one.
void GivingTree::ShowCollectTipRenderers(bool shown) {
    if (!m_FruitCollectTip) return;
    for (const Ref<SpriteRenderer>& sprite :
         m_FruitCollectTip->GetAllInChildren<SpriteRenderer>(Search::WithInactive)) {
        sprite->SetEnabled(shown);
    }
}

}  // namespace tamwick
