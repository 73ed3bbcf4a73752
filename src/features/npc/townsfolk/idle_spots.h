#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/sequence.h"
#include "town/map/tile_unit.h"

namespace tamwick {

// The open ground of the town, where townsfolk can stand about.
class IdleSpots {
public:
    // Lower left, right, upper, upper right.
    using Square = std::array<TileUnit*, 4>;

    // Looks the town over afresh; gradually, that takes about fifteen seconds.
    Sequence CorCalIdle4Tile(bool gradually);
    // How many groups the last finished scan found room for.
    int MaxGroups() const { return m_NPCOnTileMaxNum; }
    bool Empty() const { return m_Idle4Tile.empty(); }

    // Each has a try or a few at ground with nobody on it, and may come back with nothing.
    TileUnit* GetIdleTileRandomOnce() const;
    std::optional<Square> GetIdle2x2TilesRandomOnce() const;

private:
    // Free squares of two and of three tiles a side, by their lower left tile.
    std::vector<TileUnit*> m_Idle4Tile;
    std::vector<TileUnit*> m_Idle9Tile;
    int m_NPCOnTileMaxNum = 0;
};

}  // namespace tamwick
