#pragma once

#include <array>
#include <string>

#include "town/map/tile_unit.h"

namespace tamwick {

// The four neighbours of a tile, in the order in which road pieces list their sides: up, right, down, left.
constexpr std::array<TilePos, 4> kRoadSides{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

constexpr std::array<const char*, kRoadSides.size()> kSideNames{"up", "right", "down", "left"};

// Which sides of a piece are open, in that order.
using RoadOpenings = std::array<bool, kRoadSides.size()>;

// Opens each side of the tile whose neighbour passes the test.
template <class Test>
RoadOpenings OpeningsTowards(TilePos tile, Test connects) {
    RoadOpenings open{};
    for (size_t side = 0; side < open.size(); ++side) open[side] = connects(tile + kRoadSides[side]);
    return open;
}

namespace GameConfig {
// The template of the piece with those sides open. Kinds above 4 look like kind 1, kinds below 1 like kind 4.
std::string GetRoadPrefabName(bool up, bool right, bool down, bool left, int roadId);
std::string GetRoadPrefabName(const RoadOpenings& open, int roadId);
}  // namespace GameConfig

// One tile of the player's roads.
struct RoadUnit {
    TileUnit* m_Tile = nullptr;
    int m_RoadId = 0;
    bool m_Visible = true;  // in the camera's view
    Ref<Node> m_RoadGO;
    Ref<Node> m_RoadGOReverse;  // the piece that a preview has pushed aside
    Ref<Node> m_DeleteMarkGO;
    Ref<NPCUnit> m_NPC;  // the figure standing here

    // A piece being drawn covers this one, which hides meanwhile.
    bool pIsEditingRoadOnIt() const { return m_IsEditingRoadOnIt; }
    void pIsEditingRoadOnIt(bool covered);

    void Show();
    void Hide();
    // Shows a piece of that shape in place of the present one, until DoReverse or KeepPreview.
    void Preview(const RoadOpenings& open);
    void KeepPreview();
    void DoReverse();
    void DoDestroy();

private:
    void RefreshPiece();

    bool m_IsEditingRoadOnIt = false;
};

}  // namespace tamwick
