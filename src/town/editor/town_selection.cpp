#include "town/editor/town_selection.h"

#include "engine/world/collider.h"
#include "town/building/building.h"
#include "town/building/cant_move_building.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"

namespace tamwick {

namespace {

constexpr float kRayLength = 500;

// The old one already sees the new selection when it is told.
template <class T>
void Select(Ref<T>& selection, const Ref<T>& chosen) {
    const Ref<T> old = std::exchange(selection, chosen);
    if (old && old != chosen && !old->node().Dying()) old->OnDeselect();
    if (chosen) chosen->OnSelect();
}

}  // namespace

void TownSelection::pBuildingSelect(Ref<Building> building) {
    if (building && m_LimitSelectThisBuldingId != 0 && building->pConfig().m_Id != m_LimitSelectThisBuldingId) return;
    Select(m_BuildingSelect, building);
}

void TownSelection::pCantMoveBuildingSelect(Ref<CantMoveBuilding> place) { Select(m_CantMoveBuildingSelect, place); }

void TownSelection::ClearSelection() {
    pBuildingSelect(nullptr);
    pCantMoveBuildingSelect(nullptr);
}

namespace {

// The nearest hit, but for a building's box: a sign or a figure that stands inside it is seen in front of it, as the
// guest on the town hall's porch and its bubble are, and takes the touch; so does a fruit in the giving tree's crown.
std::optional<RaycastHit> Touched(const std::vector<RaycastHit>& hits) {
    if (hits.empty()) return std::nullopt;
    const RaycastHit& nearest = hits.front();
    const Ref<Collider3DOnClick> first = nearest.node->Get<Collider3DOnClick>();
    if (!first || !first->m_Building) return nearest;
    const Bounds box = nearest.collider->WorldBounds();
    for (const RaycastHit& hit : hits) {
        const Ref<Collider3DOnClick> inner = hit.node->Get<Collider3DOnClick>();
        const bool inside =
            glm::all(glm::greaterThanEqual(hit.point, box.min)) && glm::all(glm::lessThanEqual(hit.point, box.max));
        const bool answers = inner && (inner->onClick || inner->onClickWithId || inner->onClickWithObj);
        if (answers && !inner->m_Building && !inner->m_CantMoveBuilding && inside) return hit;
    }
    return nearest;
}

}  // namespace

Ref<Node> TownSelection::GetTouchedNode(Vec2 screenPos, uint32_t layerMask) {
    const std::optional<RaycastHit> hit =
        Touched(Physics::RaycastAll(GameConfig::ScreenPosToRay(screenPos), kRayLength, layerMask));
    return hit ? hit->node : nullptr;
}

Ref<Collider3DOnClick> TownSelection::GetCollider3DOnClick(Vec2 screenPos, bool fromClick, uint32_t layerMask) {
    const std::optional<RaycastHit> hit =
        Touched(Physics::RaycastAll(GameConfig::ScreenPosToRay(screenPos), kRayLength, layerMask));
    const Ref<Collider3DOnClick> target = hit ? hit->node->Get<Collider3DOnClick>() : nullptr;
    if (!target) return {};
    target->m_HitPos = hit->point;
    if (fromClick) target->OnClick();
    return target;
}

}  // namespace tamwick
