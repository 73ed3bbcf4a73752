/*
 * Keeps the joints between hedges right while one is lifted, moved or set down, by refreshing the
 * hedge and then the neighbours that hold its other two joints.
 */
#include "town/kinds/hedge.h"

#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick {
namespace {

// From a tile to the neighbour that holds the joint; the index is that joint's among the model's children.
constexpr std::array<TilePos, 2> kJointOwners{{{-1, 0}, {0, -1}}};

}  // namespace

void Hedge::RefreshHedge() {
    if (const Ref<Node> model = m_Building->pBuildingGO()) TilemapMgr::JoinHedge(model, m_Building->pTilePos());
}

void Hedge::RefreshNearHedge(TilePos tile, bool isNewBuilding, bool ignoreThisBuilding) {
    // An id of 0 leaves no building out of the lookup.
    const uint32_t ignoredId = ignoreThisBuilding ? m_Building->pId : 0;
    for (int joint = 0; joint < std::ssize(kJointOwners); ++joint) {
        const TilePos at = tile + kJointOwners[joint];
        const Ref<Hedge> neighbour = Get<Hedge>(BuildingMgr::instance().GetBuildingByTilePos(at.x, at.y, ignoredId));
        if (!neighbour) continue;
        if (isNewBuilding) {
            // Switched on directly, since a lookup would miss the unregistered hedge. For one at
            // (5, 5) this is joint 0 of (4, 5) and joint 1 of (5, 4).
            neighbour->m_Building->pBuildingGO()->Child(joint)->SetActive(true);
        } else {
            neighbour->RefreshHedge();
        }
    }
}

void Hedge::OnSelect() { m_Building->ShowBuildingNameUI(); }

void Hedge::OnMoveTo(TilePos from) {
    // A standing hedge may still be registered on the tile it leaves, so it is ignored there;
    // otherwise the old neighbours would keep their joints to it.
    RefreshNearHedge(from, /*isNewBuilding=*/false, /*ignoreThisBuilding=*/true);
    JoinWhileLifted();
}

void Hedge::OnExitEdit() {
    if (!m_Building->pBuildingGO()) return;
    RefreshHedge();
    RefreshNearHedge(m_Building->pTilePos(), /*isNewBuilding=*/false, /*ignoreThisBuilding=*/false);
}

void Hedge::JoinWhileLifted() {
    RefreshHedge();
    const bool isNew = !BuildingMgr::instance().IsThisBuildingExited(m_Building);
    RefreshNearHedge(m_Building->pTilePos(), isNew, /*ignoreThisBuilding=*/false);
}

}  // namespace tamwick
