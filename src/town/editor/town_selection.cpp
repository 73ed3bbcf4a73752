#include "town/editor/town_selection.h"

#include "engine/world/collider.h"
#include "engine/world/mesh_renderer.h"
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

bool IsPlace(const RaycastHit& hit) {
    const Ref<Collider3DOnClick> target = hit.node->Get<Collider3DOnClick>();
    return target && (target->m_Building || target->m_CantMoveBuilding);
}

// A building's box stands over its whole footprint, up to well above a low roof beside a tower, so it may take a touch
// that reaches what is seen behind it: of the buildings on the way, the one whose model the ray meets first has it.
// A box whose model the ray misses still has the touch when no model is met at all, as a near miss of a thing.
const RaycastHit& Seen(const Ray& ray, const std::vector<RaycastHit>& hits) {
    const RaycastHit* chosen = &hits.front();
    std::optional<float> chosenAt = Physics::SeenAlong(ray, *chosen->node);
    // A thing that draws no mesh is seen wherever its box is.
    if (!chosenAt && !chosen->node->GetInChildren<MeshRenderer>()) return *chosen;
    for (const RaycastHit& hit : hits) {
        if (&hit == chosen || !IsPlace(hit)) continue;
        const std::optional<float> at = Physics::SeenAlong(ray, *hit.node);
        if (at && (!chosenAt || *at < *chosenAt)) chosen = &hit, chosenAt = at;
    }
    return *chosen;
}

// The nearest hit, but for a building's box: a sign or a figure that stands inside it is seen in front of it, as the
// guest on the town hall's porch and its bubble are, and takes the touch; so does a fruit in the giving tree's crown.
std::optional<RaycastHit> Touched(Vec2 screenPos, uint32_t layerMask) {
    const Ray ray = GameConfig::ScreenPosToRay(screenPos);
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, kRayLength, layerMask);
    if (hits.empty()) return std::nullopt;
    const RaycastHit& nearest = hits.front();
    const Ref<Collider3DOnClick> first = nearest.node->Get<Collider3DOnClick>();
    if (!IsPlace(nearest)) return nearest;
    if (!first->m_Building) return Seen(ray, hits);
    const Bounds box = nearest.collider->WorldBounds();
    for (const RaycastHit& hit : hits) {
        const Ref<Collider3DOnClick> inner = hit.node->Get<Collider3DOnClick>();
        const bool inside =
            glm::all(glm::greaterThanEqual(hit.point, box.min)) && glm::all(glm::lessThanEqual(hit.point, box.max));
        const bool answers = inner && (inner->onClick || inner->onClickWithId || inner->onClickWithObj);
        if (answers && !inner->m_Building && !inner->m_CantMoveBuilding && inside) return hit;
    }
    return Seen(ray, hits);
}

}  // namespace

Ref<Node> TownSelection::GetTouchedNode(Vec2 screenPos, uint32_t layerMask) {
    const std::optional<RaycastHit> hit = Touched(screenPos, layerMask);
    return hit ? hit->node : nullptr;
}

Ref<Collider3DOnClick> TownSelection::GetCollider3DOnClick(Vec2 screenPos, bool fromClick, uint32_t layerMask) {
    const std::optional<RaycastHit> hit = Touched(screenPos, layerMask);
    const Ref<Collider3DOnClick> target = hit ? hit->node->Get<Collider3DOnClick>() : nullptr;
    if (!target) return {};
    target->m_HitPos = hit->point;
    if (fromClick) target->OnClick();
    return target;
}

}  // namespace tamwick
