#pragma once

#include "engine/base/bytes.h"
#include "pack/data/catalogue.h"
#include "pack/data/island_map.h"
#include "save/player_data.h"

namespace tamwick::pack {

// The save that a <Town> describes. A building or road on land that is not free is a fault.
PlayerDataFromLocal ReadTown(const Element& town, const Catalogue& catalogue, const IslandMap& map);
Bytes WriteTown(const PlayerDataFromLocal& town, const Catalogue& catalogue);

// The signed file of the hedges and roads that belong to the map.
Bytes WriteMapDecoration(const Catalogue& catalogue, const IslandMap& map);

}  // namespace tamwick::pack
