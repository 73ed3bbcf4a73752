/*
 * Reads the live player, item and building managers anew at each call and stores nothing, so a
 * result kept while the game moves on can go stale.
 */
#pragma once

#include <vector>

#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building.h"
#include "town/building_mgr.h"

// What the player sees at a glance.
namespace tamwick::Autoplay {

inline int Level() { return static_cast<int>(PlayerMgr::instance().pLvl()); }
inline int Coins() { return static_cast<int>(PlayerMgr::instance().pCoin()); }
inline int Stock(int itemId) { return static_cast<int>(ItemMgr::instance().GetItemCnt(itemId)); }
// The id must have a config row, since the pointer is dereferenced at once.
inline const ItemConfigUnit& Item(int itemId) { return *ItemConfigMgr::GetItemConfigUnit(itemId); }

inline int BarnRoom() {
    const ItemMgr& items = ItemMgr::instance();
    // Converting before subtracting keeps the result signed: 53 goods in a barn for 50 give -3.
    return static_cast<int>(items.pBarnCapacity()) - static_cast<int>(items.GetAllBarnableItemCnt());
}

// The finished buildings of a kind.
template <class Kind>
std::vector<Ref<Kind>> All() {
    std::vector<Ref<Kind>> found;
    for (const Ref<Building>& building : BuildingMgr::instance().GetBuildingList()) {
        // Null when the building has no such part, which leaves it out.
        const Ref<Kind> part = BuildingFunctionCompt::Get<Kind>(building);
        if (part && building->pIsBuildCompleteCheck) found.push_back(part);
    }
    return found;
}

}  // namespace tamwick::Autoplay
