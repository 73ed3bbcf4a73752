/*
 * Shows the town's bridge whole or broken, and points the player to the land that still blocks it.
 * The broken state is worked out from the two end tiles when the game is entered, then cleared
 * when the last locked area there is unlocked; after a short delay the whole model appears with
 * its celebration. Visiting another town changes only the model shown, not m_IsBroken, so coming
 * back restores the own town's look.
 */
#include "town/areas/broken_bridge.h"

#include "engine/scene/scenes.h"
#include "engine/world/renderer.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "fx/effects/particle_play.h"
#include "guide_state/guide_mgr.h"
#include "town/areas/block_area.h"
#include "town/building_mgr.h"
#include "ui/events/collider_click.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kArrowHeight = 3;
constexpr float kArrowTime = 2;
constexpr float kRepairDelay = 0.6f;
constexpr Vec3 kCelebrationOffset{-2.87f, 1, 1.12f};

// The areas at the bridge's ends that still stand.
BuildingList LockedEnds() {
    BuildingList ends;
    for (const TilePos at : {BrokenBridge::NEED_BLOCK_AREA_POS1, BrokenBridge::NEED_BLOCK_AREA_POS2}) {
        const Ref<Building> building = BuildingMgr::instance().GetBuildingByTilePos(at.x, at.y);
        if (building && building->pConfig().IsBlockAreaBuilding()) ends.push_back(building);
    }
    return ends;
}

void HideArrows() {
    for (const Ref<Building>& area : LockedEnds()) area->HideArrowTip();
}

}  // namespace

Ref<BrokenBridge> BrokenBridge::Create() {
    const Ref<Node> model = Scenes::FindWithTag("BrokenBridge");
    const Ref<Node> wrapper = Node::Create("BrokenBridge");
    wrapper->SetPosition(model->Position());
    model->SetParent(wrapper, Keep::WorldPose);

    instance = wrapper->Add<BrokenBridge>();
    instance->pBuildingType(BROKEN_BRIDGE);
    instance->m_Model = model;
    model->GetOrAdd<Collider3DOnClick>()->m_CantMoveBuilding = instance;
    return instance;
}

void BrokenBridge::OnFirstEnterGame() {
    m_IsBroken = !LockedEnds().empty();
    RefreshBridgeGOStatus(false);
}

void BrokenBridge::ShowModel(bool broken) {
    m_Model->Child(0)->SetActive(!broken);
    m_Model->Child(1)->SetActive(broken);
}

void BrokenBridge::OnSelect() {
    if (GameConfig::m_IsVisitingOther || GuideMgr::pWasBeginGuide || !m_IsBroken) return;
    Hud().CreateTipsTextUI(NodeRef(), GameConfig::GetString("BrokenBridge.T1"), MSG_TIP_OFFSET);
    for (const Ref<Building>& area : LockedEnds()) area->ShowArrowTip(kArrowHeight);
    // HideArrows looks the ends up afresh when the two seconds are over, so an area unlocked
    // meanwhile is simply not in the list.
    GameConfig::DelayDo(kArrowTime, {this, [] { HideArrows(); }});
}

void BrokenBridge::OnBlockAreaUnlock(const BlockArea& area) {
    // The area being unlocked still stands, so it is found here. With both ends locked the list
    // has two entries and differs from the single one, so the first unlock leaves the bridge
    // broken and the second repairs it.
    if (!m_IsBroken || LockedEnds() != BuildingList{area.pBuilding()}) return;
    // Cleared before the delay, so taps during those 0.6 seconds no longer bring up the tip and
    // the arrows.
    m_IsBroken = false;
    GameConfig::DelayDo(kRepairDelay, {this, &BrokenBridge::ShowRepaired});
}

void BrokenBridge::ShowRepaired() {
    RefreshBridgeGOStatus(false);
    ParticlePlay::Add(node().Position() + kCelebrationOffset, "balloon", SortingLayer::Building, 0)->PlayAndDestroy();
    Hud().CreateTipsTextUI(NodeRef(), GameConfig::GetString("BrokenBridge.T2"), MSG_TIP_OFFSET);
    GameConfig::PlayGameSound(GameConfig::GetAreaUnlockCompleteCheckSound());
}

void BrokenBridge::OnInitVisitPlayerBuildingFinish(bool visitedIsBroken) { ShowModel(visitedIsBroken); }

}  // namespace tamwick
