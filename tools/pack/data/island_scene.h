#pragma once

#include "pack/data/island_map.h"

namespace tamwick::pack {

class Build;

// Defines the templates "Island/Land" (ground, water and scenery, in chunks) and "Island/Places".
void PackIslandScene(Build& build, const IslandMap& map);

}  // namespace tamwick::pack
