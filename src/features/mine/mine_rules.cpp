/*
 * Sorts tile ids into mud, stone and cracked kinds by fixed ranges and derives the rules from
 * them: hits needed, what blocks the way, what can be dug and which cell template is shown.
 * DestroyTile is the one that changes a tile; the others only answer from the id or pick a sprite.
 */
#include <fmt/format.h>

#include "engine/base/random.h"
#include "features/mine/mine_mgr.h"
#include "features/mine/mine_tiles.h"
#include "ui/sprites.h"

namespace tamwick {
namespace {

using namespace MineTileId;

bool Between(int id, int first, int last) { return id >= first && id <= last; }
bool IsMudKind(int id) { return id == Mud || Between(id, MudOre, MudNothing) || id == Collectible || id == Clay; }
bool IsStoneKind(int id) { return id == Stone || Between(id, StoneOre, StoneNothing); }
bool IsCrackedKind(int id) { return id == Cracked || Between(id, CrackedOre, CrackedNothing); }

const Sprite* Pick(std::string_view stem, int count) {
    // The range leaves out its upper end, hence the added one: a count of 4 picks from mud_1 to
    // mud_4.
    return GameConfig::GetSprite(fmt::format("{}{}", stem, Random::Range(1, count + 1)));
}

}  // namespace

int MineMgr::GetDestroyHP(int tileId) {
    if (IsStoneKind(tileId)) return 2;
    if (tileId == Granite) return -1;
    if (IsMudKind(tileId) || IsCrackedKind(tileId) || tileId == TntBox) return 1;
    // Chests, coin heaps and ids of no known kind end here, and DestroyTile leaves them as they
    // are.
    return 0;
}

bool MineMgr::IsBlockTile(int tileId) { return tileId != Blank && !Between(tileId, CoinHeap, Open); }

bool MineMgr::IsMudBase(int tileId) { return IsMudKind(tileId); }

bool MineMgr::IsItemCell(int tileId) { return Between(tileId, CoinHeap, Open); }

bool MineMgr::IsBreakable(int tileId) {
    // The first range stops just short of granite, which no tool breaks.
    return Between(tileId, Mud, Cracked) || tileId == TntBox || Between(tileId, MudOre, Clay);
}

bool MineMgr::IsCracked(int tileId) { return IsCrackedKind(tileId); }

bool MineMgr::ShowsItemHint(int tileId) {
    return Between(tileId, MudOre, MudGem) || Between(tileId, StoneOre, StoneOre + 2) ||
           Between(tileId, CrackedOre, CrackedOre + 2) || tileId == Collectible;
}

std::string_view MineMgr::GetTileTemplate(int tileId) {
    if (IsMudKind(tileId) || tileId == TntBox) return "UIRes/UICell/UIMineTileMud";
    if (IsStoneKind(tileId)) return "UIRes/UICell/UIMineTileStone1";
    if (IsCrackedKind(tileId)) return "UIRes/UICell/UIMineTileStone0";
    if (tileId == Granite) return "UIRes/UICell/UIMineTileRock";
    return "UIRes/UICell/UIMineTileBlank";
}

int MineMgr::DestroyTile(MineTileUnit& tile, bool destroyFlag) {
    const int id = tile.m_TileId;
    if (id == Granite) return -1;
    if (GetDestroyHP(id) == 0) return 0;
    const bool weakened = IsStoneKind(id);
    if (destroyFlag) {
        // The kind stays, so another pending hit on the same stone again returns 1.
        ++tile.m_DestroyingFlag;
    } else {
        // A stone cracks into the cracked kind with the same contents; everything else opens.
        tile.m_TileId = weakened ? (id == Stone ? Cracked : id - StoneOre + CrackedOre) : Blank;
    }
    return weakened ? 1 : 0;
}

const Sprite* MineMgr::GetMudSprite() { return Pick("mud_", 4); }
const Sprite* MineMgr::GetStone1Sprite() { return Pick("rock_", 2); }
const Sprite* MineMgr::GetStone0Sprite() { return GameConfig::GetSprite("rock_1a"); }
const Sprite* MineMgr::GetRockSprite() { return Pick("Granite_", 3); }
const Sprite* MineMgr::GetMudClaySprite() { return GameConfig::GetSprite("special3"); }

}  // namespace tamwick
