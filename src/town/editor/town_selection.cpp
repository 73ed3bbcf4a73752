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

Ref<Collider3DOnClick> TownSelection::GetCollider3DOnClick(Vec2 screenPos, bool fromClick, uint32_t layerMask) {
    const std::optional<RaycastHit> hit =
        Physics::Raycast(GameConfig::ScreenPosToRay(screenPos), kRayLength, layerMask);
    const Ref<Collider3DOnClick> target = hit ? hit->node->Get<Collider3DOnClick>() : nullptr;
    if (!target) return {};
    target->m_HitPos = hit->point;
    if (fromClick) target->OnClick();
    return target;
}

}  // namespace tamwick
