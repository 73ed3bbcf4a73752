/*
 * Chooses the layer afresh on each call, from the m_IsOnFishHunter flag.
 */
#include "town/map/tile_unit.h"

#include "foundation/game_config.h"

namespace tamwick {

int TileUnit::CurrentLayer() { return GameConfig::m_IsOnFishHunter ? kIslandLayer : kHomeLayer; }

}  // namespace tamwick
