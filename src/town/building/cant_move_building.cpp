/*
 * Keeps a table from type number to fixed place, and answers selection with a bounce and editing
 * with a refusal.
 */
#include "town/building/cant_move_building.h"

#include <map>

#include "engine/scene/node.h"
#include "fx/effects/sprite_motion.h"
#include "town/town_helpers.h"

namespace tamwick {

namespace {
std::map<int, Ref<CantMoveBuilding>> s_Places;
}

// An unknown type gets a null entry here, which is returned.
Ref<CantMoveBuilding> CantMoveBuilding::Find(int type) { return s_Places[type]; }

void CantMoveBuilding::pBuildingType(int type) {
    m_BuildingType = type;
    // A later place of the same type replaces the earlier one.
    s_Places[type] = this;
}

void CantMoveBuilding::OnSelect() { SpriteJellyAnimate::Get(NodeRef())->PlayJelly(); }

void CantMoveBuilding::OnEnterEdit() { ShowRefusal(node().Position() + Vec3(0, 1.5f, 0), "BuildingError.CantMove"); }

}  // namespace tamwick
