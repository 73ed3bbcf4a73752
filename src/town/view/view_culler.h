#pragma once

#include <unordered_map>
#include <vector>

#include "town/map/tile_unit.h"

namespace tamwick {

// Shows what is in view and hides the rest, at a cost that follows the view's size and not the town's.
// Things are filed by block of tiles, and only the blocks near the view, now or at the last pass, are looked at.
template <class Thing>
class ViewCuller {
public:
    void Clear() {
        m_Blocks.clear();
        m_LastNear.clear();
    }

    // The next pass looks at the thing wherever it is.
    void Add(TilePos tile, Thing thing) {
        const TilePos block = BlockOf(tile);
        std::vector<Thing>& things = m_Blocks[block.Key()];
        if (things.empty()) m_LastNear.push_back(block);
        things.push_back(std::move(thing));
    }

    // Calls `refresh` for each thing filed between the two tiles, and for each that the last pass may have shown.
    template <class Refresh>
    void Pass(TilePos lowest, TilePos highest, Refresh refresh) {
        const TilePos low = BlockOf(lowest);
        const TilePos high = BlockOf(highest);
        for (TilePos block : m_LastNear) {
            const bool stillNear = block.x >= low.x && block.x <= high.x && block.y >= low.y && block.y <= high.y;
            if (!stillNear) Visit(block, refresh);
        }
        m_LastNear.clear();
        for (int x = low.x; x <= high.x; ++x) {
            for (int y = low.y; y <= high.y; ++y) {
                if (Visit({x, y}, refresh)) m_LastNear.push_back({x, y});
            }
        }
    }

private:
    static constexpr int kBlockShift = 2;  // blocks of 4 by 4 tiles

    static TilePos BlockOf(TilePos tile) { return {tile.x >> kBlockShift, tile.y >> kBlockShift}; }

    template <class Refresh>
    bool Visit(TilePos block, Refresh& refresh) {
        const auto found = m_Blocks.find(block.Key());
        if (found == m_Blocks.end()) return false;
        for (const Thing& thing : found->second) refresh(thing);
        return true;
    }

    std::unordered_map<int64_t, std::vector<Thing>> m_Blocks;
    std::vector<TilePos> m_LastNear;
};

}  // namespace tamwick
