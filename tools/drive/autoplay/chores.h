#pragma once

#include <map>
#include <span>
#include <string_view>

#include "foundation/item_unit.h"
#include "town/map/tile_unit.h"

namespace tamwick::Autoplay {

class Hands;

// One kind of work. It starts in the open town and may leave a page open; false means that there was none to do.
struct Chore {
    std::string_view name;
    bool (*run)(Hands&);
};

// In the order of a round.
std::span<const Chore> AllChores();

// farm_chores.cpp
bool HarvestFields(Hands& hands);
bool SowFields(Hands& hands);
// With wheat, to sell. It is no part of the round: the player does it only rather than wait.
bool SowSpareFields(Hands& hands);
bool PickFruit(Hands& hands);
bool TendPens(Hands& hands);
bool TendHives(Hands& hands);
bool ClearBareBed(Hands& hands);
bool RunWorkshops(Hands& hands);

// train_chores.cpp
bool LoadTrains(Hands& hands);
bool CollectTrains(Hands& hands);
// What the open seats of the trains at the station wait for, while the story task counts trains sent; else nothing.
std::map<int, int> HeldForTrains();
// Whether taking these goods leaves every one that a seat holds (as HeldForTrains gives them) at its seat's count.
bool LeavesTheSeatsTheirLoad(std::span<const ItemIDAndNumUnit> taken, const std::map<int, int>& held);

// building_chores.cpp
bool OpenFinishedBuilding(Hands& hands);
bool BuyBuilding(Hands& hands);
// Whatever it costs in the store. False when the town has no room for it.
bool BuyAndPlace(Hands& hands, int buildingId);
// Whether the building could stand in at least that many places; it stops looking once it has found them.
bool HasPlacesFor(int buildingId, int count);
// Brings the lifted building to that tile with a tap on it; false when it did not come.
bool MoveLifted(Hands& hands, TilePos place);
bool ClearLand(Hands& hands);
// The coins that the next purchase still lacks.
int CoinsWanted();

// house_chores.cpp
bool FurnishHouse(Hands& hands);

}  // namespace tamwick::Autoplay
