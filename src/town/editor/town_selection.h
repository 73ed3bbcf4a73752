#pragma once

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {

class Building;
class CantMoveBuilding;
class Collider3DOnClick;
class Node;

// The part of BuildingMgr that knows what is selected. Selecting what is selected already tells it so again.
class TownSelection {
public:
    static constexpr uint32_t kAllLayers = ~0u;

    Ref<Building> pBuildingSelect() const { return m_BuildingSelect; }
    void pBuildingSelect(Ref<Building> building);
    Ref<CantMoveBuilding> pCantMoveBuildingSelect() const { return m_CantMoveBuildingSelect; }
    void pCantMoveBuildingSelect(Ref<CantMoveBuilding> place);
    // Deselects both.
    void ClearSelection();

    // Guides let only one kind of building be selected; 0 is no limit.
    int pLimitSelectThisBuldingId() const { return m_LimitSelectThisBuldingId; }
    void SetLimitSelectBuilding(int configId) { m_LimitSelectThisBuldingId = configId; }
    void ClearLimitSelectBuilding() { m_LimitSelectThisBuldingId = 0; }

    // The click target of the nearest collider under a pointer position. With `fromClick` its actions are run.
    static Ref<Collider3DOnClick> GetCollider3DOnClick(Vec2 screenPos, bool fromClick, uint32_t layerMask = kAllLayers);
    // The node whose collider a touch there reaches; none when it reaches nothing.
    static Ref<Node> GetTouchedNode(Vec2 screenPos, uint32_t layerMask = kAllLayers);

private:
    Ref<Building> m_BuildingSelect;
    Ref<CantMoveBuilding> m_CantMoveBuildingSelect;
    int m_LimitSelectThisBuldingId = 0;
};

}  // namespace tamwick
