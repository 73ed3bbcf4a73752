#pragma once

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "town/map/tile_unit.h"

namespace tamwick {

// How much of a block of tiles is on screen.
enum class BlockSight { None, Partly, Wholly };

// Shows what is in view and hides the rest, at a cost that follows the view's size and not the town's.
// Things are filed by block of tiles, and only the blocks near the view, now or at the last pass, are looked at.
template <class Thing>
class ViewCuller {
public:
    static constexpr int kBlockShift = 2;
    static constexpr int kBlockSide = 1 << kBlockShift;  // in tiles

    void Clear() {
        m_Blocks.clear();
        m_LastNear.clear();
    }

    // The next pass looks at the thing wherever it is. `reach` is how many tiles from its own tile it may show on.
    void Add(TilePos tile, Thing thing, int reach = 1) {
        Block& block = m_Blocks[BlockOf(tile).Key()];
        if (block.things.empty()) m_LastNear.push_back(&block);
        block.things.push_back(std::move(thing));
        block.reach = std::max(block.reach, reach);
        block.lastWholePass = -1;
    }

    // Calls `refresh` for each thing that the last pass may have shown, and for each in a block between the two tiles
    // that may be seen; `sightOf` gets a block's lowest tile and the longest reach of the things in it. A block that
    // stays wholly on screen is passed over. `refresh` says whether the thing is shown.
    template <class SightOf, class Refresh>
    void Pass(TilePos lowest, TilePos highest, SightOf sightOf, Refresh refresh) {
        ++m_Pass;
        const TilePos low = BlockOf(lowest);
        const TilePos high = BlockOf(highest);
        std::vector<Block*> near;
        for (int x = low.x; x <= high.x; ++x) {
            for (int y = low.y; y <= high.y; ++y) {
                const auto found = m_Blocks.find(TilePos{x, y}.Key());
                if (found == m_Blocks.end()) continue;
                Block& block = found->second;
                const BlockSight sight = sightOf(TilePos{x * kBlockSide, y * kBlockSide}, block.reach);
                if (sight != BlockSight::None) near.push_back(&block);
                if (sight != BlockSight::Wholly) continue;
                if (std::exchange(block.lastWholePass, m_Pass) == m_Pass - 1) block.lastPass = m_Pass;
            }
        }
        for (Block* block : m_LastNear) Visit(*block, refresh);
        for (Block* block : near) Visit(*block, refresh);
        m_LastNear = std::move(near);
    }

private:
    struct Block {
        std::vector<Thing> things;
        int reach = 1;  // of the thing that reaches furthest
        int64_t lastPass = 0;
        int64_t lastWholePass = -1;
    };

    static TilePos BlockOf(TilePos tile) { return {tile.x >> kBlockShift, tile.y >> kBlockShift}; }

    template <class Refresh>
    void Visit(Block& block, Refresh& refresh) {
        if (std::exchange(block.lastPass, m_Pass) == m_Pass) return;
        // One that is hidden although its block is on screen has been parked elsewhere, and may come back at any time.
        for (const Thing& thing : block.things) {
            if (!refresh(thing)) block.lastWholePass = -1;
        }
    }

    std::unordered_map<int64_t, Block> m_Blocks;
    int64_t m_Pass = 0;
    std::vector<Block*> m_LastNear;
};

}  // namespace tamwick
