/*
 * Applies one dragged seed or tool to the buildings under the finger's path. Begin fixes the item
 * and the one collider layer to search, taken from the selected building; MoveAlong then feeds
 * each point of the way to WorkAt, which finds a building and lets WorkOn act on it. The first
 * success unlocks the other buildings of that layer and parks the strip.
 */
#include "features/production/strip/town_stroke.h"

#include "features/production/plants/farmland.h"
#include "features/production/plants/flowers.h"
#include "features/production/plants/fruit_tree.h"
#include "features/production/strip/ui_item_list.h"
#include "foundation/layer_idx.h"
#include "town/building_mgr.h"
#include "ui/events/collider_click.h"
#include "ui/events/swipe_way.h"

namespace tamwick {
namespace {

// A share of the screen's width and height: on a 1000 x 500 screen the edge zones are 50 and 45
// pixels deep.
constexpr Vec2 kEdgeShare{0.05f, 0.09f};
constexpr float kMaxEdgeDepth = 4;
constexpr float kPanPerPixel = 0.03f;

int LayerOf(const Ref<Building>& building) {
    if (building && building->pConfig().IsFarmLandBuilding()) return LayerIdx::LAYER_BUILDING_FARMLAND;
    if (building && building->pConfig().IsFlowersBuilding()) return LayerIdx::LAYER_BUILDING_GANLUCONG;
    return LayerIdx::LAYER_BUILDING_TREE;
}

}  // namespace

// Clamping the finger to the inner area leaves zero there and the overshoot outside it. On a 1000
// x 500 screen a finger at (998, 250) is 48 beyond 950, cut to 4, which gives a step of (0.12, 0,
// -0.12): each screen axis moves the target along both ground axes.
Vec3 TownStroke::EdgePanStep(Vec2 finger, Vec2 screenSize) {
    const Vec2 edge = screenSize * kEdgeShare;
    const Vec2 beyond = finger - glm::clamp(finger, edge, screenSize - edge);
    const Vec2 depth = glm::clamp(beyond, -kMaxEdgeDepth, kMaxEdgeDepth);
    return Vec3(depth.x + depth.y, 0, depth.y - depth.x) * kPanPerPixel;
}

void TownStroke::Begin(int itemId) {
    m_ItemId = itemId;
    m_Layer = LayerOf(BuildingMgr::instance().pBuildingSelect());
    m_IsDoneChooseBuilding = false;
}

void TownStroke::MoveAlong(const SwipeWay& way) {
    // A refusal, such as a full barn, closes the strip and so ends the stroke.
    way.Walk([this](Vec2 point) {
        if (!UIItemList::Get()->pChildListShow()) return false;
        WorkAt(point);
        return true;
    });
}

void TownStroke::WorkAt(Vec2 point) {
    const auto hit = BuildingMgr::GetCollider3DOnClick(point, false, 1u << m_Layer);
    if (!hit || !hit->m_Building) return;
    // The flag is set only after work succeeds, so a refusal by the selected building keeps the
    // others locked.
    if (!m_IsDoneChooseBuilding && hit->m_Building != BuildingMgr::instance().pBuildingSelect()) return;
    if (!WorkOn(hit->m_Building)) return;
    m_IsDoneChooseBuilding = true;
    UIItemList::Get()->ParkPanel(true);
}

bool TownStroke::WorkOn(const Ref<Building>& building) const {
    if (const auto bed = building->node().Get<Flowers>()) {
        // The axe acts only on a bed with no flowers left. Beds are settled before the
        // finished-building test below, so that test never applies to them.
        if (m_ItemId != ItemId::Axe || bed->pFlowerCnt() > 0) return false;
        bed->RemoveFlower();
        return true;
    }
    if (!building->pIsBuildFinish()) return false;
    if (const auto field = building->node().Get<Farmland>()) {
        // Anything but the harvest tool must pass IsCrop before Sow is tried, so an axe or basket
        // dragged over a field does nothing.
        return m_ItemId == ItemId::Harvest ? field->Harvest() : Farmland::IsCrop(m_ItemId) && field->Sow(m_ItemId);
    }
    const auto tree = building->node().Get<FruitTree>();
    return tree && m_ItemId == ItemId::Basket && tree->Collect().has_value();
}

}  // namespace tamwick
