#pragma once

#include <string_view>

namespace tamwick {

// The kinds of tile. Mud, stone and cracked stone come in five flavours each: holding an ore, a tool, a gem, coins or
// nothing, in that order from the first id of the run.
namespace MineTileId {

inline constexpr int Blank = 66001;  // dug out
inline constexpr int Mud = 66002;
inline constexpr int Stone = 66003;    // two hits
inline constexpr int Cracked = 66004;  // a stone hit once
inline constexpr int Granite = 66005;  // never breaks
inline constexpr int TntBox = 66006;
inline constexpr int CoinHeap = 66007;
inline constexpr int Chest = 66008;
inline constexpr int LockedChest = 66009;
inline constexpr int Bottle = 66010;
inline constexpr int Open = 66011;  // open from the start, and empty
inline constexpr int MudOre = 66012, MudTool = 66013, MudGem = 66014, MudCoins = 66015, MudNothing = 66016;
inline constexpr int StoneOre = 66017, StoneNothing = 66021;
inline constexpr int CrackedOre = 66022, CrackedNothing = 66026;
inline constexpr int Collectible = 66027;
inline constexpr int Clay = 66028;

}  // namespace MineTileId

// The tools, by item id: the spade digs one tile, the detonator sweeps along the row, the TNT blasts the eight around.
namespace MineTool {

inline constexpr int Spade = 1029, Detonator = 1030, TNT = 1031;

}  // namespace MineTool

}  // namespace tamwick
