// Digging in the mine with the tools that the kits bring, and spades bought in its store once the coins are spare.
// The player takes the ores, coins and gems that lie open in the shaft; a chest or a letter is taken as the shaft
// carries it away, and a locked chest, which asks diamonds, is left alone.
#include "drive/autoplay/chores.h"
#include "drive/autoplay/feature_chores.h"
#include "drive/autoplay/hands.h"
#include "drive/autoplay/town_survey.h"
#include "features/mine/mine_building.h"
#include "features/mine/mine_config.h"
#include "features/mine/mine_mgr.h"
#include "features/mine/mine_tiles.h"
#include "features/mine/page/mine_tile.h"
#include "features/mine/page/uip_mine.h"
#include "features/production/plants/farmland.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

using namespace MineTileId;

constexpr int kMostDigsAVisit = 12;
// Spades are bought only while the coins in hand are this many times the price.
constexpr int kCoinsPerPrice = 4;
constexpr int kSpadesPrice = 150;
constexpr const char* kSpadeSlot = "UIPMine/ImgTool1";

Ref<UIPMine> Page() { return UISystem::GetVisibleUIPage<UIPMine>(); }

// What sowing every field once with the dearest crop open now costs: the farm must never wait on spades.
int SowingMoney() {
    int dearest = 0;
    for (const ItemConfigUnit* crop : ItemConfigMgr::GetItemConfigListByType(EItemType::Crops)) {
        if (crop->m_LevelNeed <= Level()) dearest = std::max(dearest, crop->m_SowCoinPrice);
    }
    return dearest * static_cast<int>(All<Farmland>().size());
}

bool WillBuySpades() { return CoinsWanted() == 0 && Coins() >= kCoinsPerPrice * kSpadesPrice + SowingMoney(); }

// The cells in sight, the topmost first.
std::vector<Ref<UIMineTile>> CellsInSight() {
    std::vector<Ref<UIMineTile>> cells;
    const Ref<UIPMine> page = Page();
    for (int row = 1; page && row <= UIPMine::VISIBLE_LAYER_COUNT; ++row) {
        for (int pos = 1; pos <= UIPMine::MAX_POS; ++pos) {
            if (const Ref<UIMineTile> cell = page->TileAt(row, pos)) cells.push_back(cell);
        }
    }
    return cells;
}

bool IsLoose(const Ref<UIMineTile>& cell) {
    const int id = cell->pTileId();
    return cell->pDigable() && !cell->m_DropMoving &&
           ((id == Blank && cell->pTileUnit().m_ItemId > 0) || id == CoinHeap);
}

// What a spade should dig: an ore, gem or tool that shows through, then mud, the deepest first; stone only when
// nothing else is in reach. None when no cell can be dug.
Ref<UIMineTile> CellToDig() {
    Ref<UIMineTile> best;
    std::tuple<bool, bool, int> bestRank;
    for (const Ref<UIMineTile>& cell : CellsInSight()) {
        const int id = cell->pTileId();
        if (!cell->pDigable() || !MineMgr::IsBreakable(id) || id == TntBox) continue;
        const std::tuple rank{MineMgr::ShowsItemHint(id), MineMgr::GetDestroyHP(id) == 1, cell->m_Layer};
        if (best && rank <= bestRank) continue;
        best = cell;
        bestRank = rank;
    }
    return best;
}

bool Breaks(const Ref<UIMineTile>& cell) {
    return cell && cell->GetDestroyHP() > 0 && cell->pTileUnit().m_DestroyingFlag == 0;
}

// A blast goes off from a reached cell that is dug out and empty, and only where it has something to break: the
// TNT the eight cells around, the detonator the first block on either side along the row.
bool CanBlast(const Ref<UIMineTile>& cell, int tool) {
    if (!cell->pDigable() || cell->m_DropMoving || cell->GetDestroyHP() != 0 || cell->pTileUnit().m_ItemId > 0) {
        return false;
    }
    const Ref<UIPMine> page = Page();
    const int row = cell->m_Layer, pos = cell->m_Pos;
    if (tool == MineTool::TNT) {
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dp = -1; dp <= 1; ++dp) {
                const bool inGrid = row + dr >= 1 && pos + dp >= 1 && pos + dp <= UIPMine::MAX_POS;
                if ((dr != 0 || dp != 0) && inGrid && Breaks(page->TileAt(row + dr, pos + dp))) return true;
            }
        }
        return false;
    }
    for (const int step : {-1, 1}) {
        for (int along = pos + step; along >= 1 && along <= UIPMine::MAX_POS; along += step) {
            const Ref<UIMineTile> other = page->TileAt(row, along);
            if (!other || !other->IsBlockTile()) continue;
            if (Breaks(other)) return true;
            break;
        }
    }
    return false;
}

Ref<UIMineTile> BlastCell(int tool) {
    for (const Ref<UIMineTile>& cell : CellsInSight()) {
        if (CanBlast(cell, tool)) return cell;
    }
    return nullptr;
}

// The blasts that the kits bring go first: the detonator, which sweeps along a row, and the TNT, which breaks the
// eight cells around; then the spades.
struct Blow {
    int tool;
    const char* slot;
    Ref<UIMineTile> cell;
};
std::optional<Blow> NextBlow() {
    if (Stock(MineTool::Detonator) > 0) {
        if (const Ref<UIMineTile> cell = BlastCell(MineTool::Detonator)) {
            return Blow{MineTool::Detonator, "UIPMine/ImgTool2", cell};
        }
    }
    if (Stock(MineTool::TNT) > 0) {
        if (const Ref<UIMineTile> cell = BlastCell(MineTool::TNT)) return Blow{MineTool::TNT, "UIPMine/ImgTool3", cell};
    }
    const Ref<UIMineTile> cell = CellToDig();
    if (Stock(MineTool::Spade) > 0 && cell) return Blow{MineTool::Spade, kSpadeSlot, cell};
    return std::nullopt;
}

bool IsStill() {
    const Ref<UIPMine> page = Page();
    return page && !page->pAllTilesMoving() && page->pDestroyingTile() == 0;
}

void AwaitStillness(Hands& hands) {
    constexpr float kMostSeconds = 5;
    for (float waited = 0; waited < kMostSeconds && !IsStill(); waited += 0.2f) hands.Wait(0.2f);
    hands.Wait(0.3f);
}

void TakeLoose(Hands& hands) {
    for (const Ref<UIMineTile>& cell : CellsInSight()) {
        if (!IsLoose(cell)) continue;
        hands.Tap(Target(cell->NodeRef()));
        hands.Wait(0.3f);
    }
}

void BuySpades(Hands& hands) {
    hands.Tap(kSpadeSlot);
    hands.Tap("UIPMineStore/ImgBg/ImgStore1/BtnBuy");
    hands.Wait(1.5f);
}

}  // namespace

bool DigInMine(Hands& hands) {
    const MineMgr& mine = MineMgr::instance();
    if (!mine.pIsUnlocked() || !MineBuilding::instance) return false;
    // Blasts with no open cell to start from wait for a spade.
    static int s_UselessTools = -1;
    const int tools = Stock(MineTool::Spade) + Stock(MineTool::Detonator) + Stock(MineTool::TNT);
    if ((tools == 0 || tools == s_UselessTools) && !WillBuySpades()) return false;
    s_UselessTools = -1;
    const Target entrance(MineBuilding::instance->node().Child(0));
    hands.LookAt(entrance);
    hands.Tap(entrance);
    hands.Wait(1.2f);
    if (!Page()) throw DriveFailure("the mine did not open");
    AwaitStillness(hands);
    for (int dug = 0; dug < kMostDigsAVisit; ++dug) {
        TakeLoose(hands);
        if (Stock(MineTool::Detonator) + Stock(MineTool::TNT) + Stock(MineTool::Spade) == 0) {
            if (!WillBuySpades()) break;
            BuySpades(hands);
            if (Stock(MineTool::Spade) == 0) throw DriveFailure("the mine's store sold no spade");
        }
        const std::optional<Blow> blow = NextBlow();
        if (!blow) {
            if (dug == 0) s_UselessTools = Stock(MineTool::Spade) + Stock(MineTool::Detonator) + Stock(MineTool::TNT);
            break;
        }
        const int held = Stock(blow->tool);
        hands.Drag({blow->slot, Target(blow->cell->NodeRef())});
        hands.Wait(0.4f);
        if (Stock(blow->tool) == held) throw DriveFailure(fmt::format("tool {} did nothing", blow->tool));
        AwaitStillness(hands);
    }
    TakeLoose(hands);
    hands.Tap("UIPMine/ImgTile/ImgClose");
    hands.Wait(1);
    return true;
}

}  // namespace tamwick::Autoplay
