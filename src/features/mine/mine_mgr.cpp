/*
 * Keeps the mine as a run of consecutively numbered layers: new ones are cut at the bottom from a
 * queue of shuffled template ids, and spent ones are dropped from the top. A restore or the first
 * unlock fills the run, then CalCurrLayer works out from the tiles which layer is current.
 * Dropping a head layer tops up the layers when they run low, and cutting layers tops up the ids
 * in the same way. Tool purchases are separate state: BuyTool records the choice and OnConfirmYes
 * settles it, at once or after a dialog.
 */
#include "features/mine/mine_mgr.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/mine/mine_tiles.h"
#include "features/mine/page/mine_store_page.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "fx/audio/game_sounds.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

// Draws without putting back, so each entry of the group comes out once. The upper bound of the
// range is exclusive, which keeps the index inside what is left.
std::vector<int> Shuffled(const MineMapTemplateGroupConfigUnit& group) {
    std::vector<int> left(group.m_Tempalte.begin(), group.m_Tempalte.end());
    std::vector<int> out;
    while (!left.empty()) {
        const int idx = left.size() == 1 ? 0 : Random::Range(0, static_cast<int>(left.size()));
        out.push_back(left[idx]);
        left.erase(left.begin() + idx);
    }
    return out;
}

bool IsReachOpen(int tileId) { return MineMgr::IsOpenTile(tileId); }

}  // namespace

// Without a row for the mine this gives 0, so a missing table entry leaves the mine open from the
// start instead of locked.
int MineMgr::UnlockLevel() {
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::Mine, 1);
    return row ? row->m_Level_Need : 0;
}

void MineMgr::Clear() {
    m_CurrLayer = 0;
    m_MineLayerList.clear();
    m_MineCurrGroupSerialId = 0;
    m_MineLayerGroupId.clear();
}

void MineMgr::InitFromData(const PlayerDataFromLocal& data) {
    Restore(data);
    // A page that shows the mine is built anew from whatever the restore left.
    LayersChanged.Raise();
}

// The saved layer number serves only as a sign that a mine was saved: below 1 a new one is tried,
// otherwise CalCurrLayer overwrites it at the end from the tiles.
void MineMgr::Restore(const PlayerDataFromLocal& data) {
    Clear();
    if (data.mineLayerNum < 1) {
        CheckUnlockAndTryInitData();
        return;
    }
    m_CurrLayer = data.mineLayerNum;
    m_MineCurrGroupSerialId = data.mineCurrGroupSerialId;
    // A save from elsewhere is taken only as far as it makes sense: seven tiles a layer, numbers without gaps.
    for (const MineLayerUnit& layer : data.mineLayers) {
        // GetLayerData finds a layer by its distance from the head, so a gap would make it return
        // the wrong one. Of saved layers 5, 6, 8 and 9, only 5 and 6 are kept.
        if (!m_MineLayerList.empty() && layer.m_Layer != m_MineLayerList.back().m_Layer + 1) {
            Log::Warning("the saved mine skips from layer {} to {}; the rest is dropped",
                         m_MineLayerList.back().m_Layer, layer.m_Layer);
            break;
        }
        m_MineLayerList.push_back(layer);
        for (MineTileUnit& tile : m_MineLayerList.back().m_TileList) tile.m_DestroyingFlag = 0;
    }
    for (const int id : data.mineLayerGroupId) {
        if (MineConfigMgr::GetTemplateConfigUnit(id)) {
            m_MineLayerGroupId.push_back(id);
        } else {
            Log::Warning("the saved mine names template {}, which is not in the table", id);
        }
    }
    if (m_MineLayerList.empty()) {
        Clear();
        CheckUnlockAndTryInitData();
        return;
    }
    CalCurrLayer(true);
}

void MineMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.mineLayerNum = m_CurrLayer;
    data.mineCurrGroupSerialId = m_MineCurrGroupSerialId;
    data.mineLayerGroupId = m_MineLayerGroupId;
    data.mineLayers.assign(m_MineLayerList.begin(), m_MineLayerList.end());
    // Pending hits are wiped in the copy only; the live tiles keep theirs.
    for (MineLayerUnit& layer : data.mineLayers) {
        for (MineTileUnit& tile : layer.m_TileList) tile.m_DestroyingFlag = 0;
    }
}

void MineMgr::CheckUnlockAndTryInitData() {
    // A mine in use is left alone, so this can be called at each level gained.
    if (!m_MineLayerList.empty() || static_cast<int>(PlayerMgr::instance().pLvl()) < UnlockLevel()) return;
    m_MineCurrGroupSerialId = 0;
    m_MineLayerGroupId.clear();
    // With both groups in the table, twenty ids are queued and the two cuts use two of them:
    // layers 1 to 20 exist and eighteen ids wait.
    AppendNextGroup();
    AppendNextGroup();
    AppendLayerData(-1);
    AppendLayerData(-1);
    CalCurrLayer(true);
    LayersChanged.Raise();
}

void MineMgr::AppendNextGroup() {
    ++m_MineCurrGroupSerialId;
    const MineMapTemplateGroupConfigUnit* group = MineConfigMgr::GetTemplateGroupConfigUnit(m_MineCurrGroupSerialId);
    if (!group) {
        m_MineCurrGroupSerialId = 1;
        group = MineConfigMgr::GetTemplateGroupConfigUnit(1);
    }
    if (!group) {
        Log::Error("the mine has no template group 1");
        return;
    }
    for (const int id : Shuffled(*group)) m_MineLayerGroupId.push_back(id);
}

void MineMgr::AppendLayerData(int maxLayerNum) {
    if (maxLayerNum < 0) maxLayerNum = GetCurrMaxLayerNum();
    if (m_MineLayerGroupId.empty()) AppendNextGroup();
    // Still empty after the refill means that no group could be found; no layer is made, and the
    // list stays as it was.
    if (m_MineLayerGroupId.empty()) return;
    const int templateId = m_MineLayerGroupId.front();
    m_MineLayerGroupId.erase(m_MineLayerGroupId.begin());
    // Refills early: with eleven ids queued, taking one leaves ten, and the next group brings them
    // to twenty.
    if (std::ssize(m_MineLayerGroupId) <= MIN_TEMPLATE_IDS) AppendNextGroup();

    const MineMapTemplateConfigUnit* pattern = MineConfigMgr::GetTemplateConfigUnit(templateId);
    if (!pattern) Log::Error("mine template {} is not in the table; its layers are dug out", templateId);
    for (int i = 0; i < LAYERS_PER_BATCH; ++i) {
        MineLayerUnit& layer = m_MineLayerList.emplace_back();
        layer.m_Layer = maxLayerNum + 1 + i;
        for (int j = 0; j < 7; ++j) {
            MineTileUnit& tile = layer.m_TileList[j];
            tile = {};
            // The kind has to be set before InitMineTile, which goes by it and the depth when it
            // fills the tile.
            tile.m_TileId = pattern ? pattern->m_LayersTiles[i][j] : MineTileId::Blank;
            MineConfigMgr::InitMineTile(tile, layer.m_Layer);
        }
    }
}

int MineMgr::GetCurrMaxLayerNum() const { return m_MineLayerList.empty() ? 0 : m_MineLayerList.back().m_Layer; }

// The pointer goes into the deque and lasts until that layer is dropped; adding layers at the
// bottom or dropping others from the top does not move it. With layer 6 at the head, asking for 9
// gives index 3.
MineLayerUnit* MineMgr::GetLayerData(int layer) {
    if (m_MineLayerList.empty()) return nullptr;
    const int idx = layer - m_MineLayerList.front().m_Layer;
    if (idx < 0 || idx >= std::ssize(m_MineLayerList)) return nullptr;
    return &m_MineLayerList[idx];
}

void MineMgr::DelHeadLayerData() {
    if (m_MineLayerList.empty()) return;
    m_MineLayerList.pop_front();
    // With sixteen held, dropping one leaves fifteen, so ten more are cut and the list grows to
    // twenty-five.
    if (std::ssize(m_MineLayerList) <= MIN_HELD_LAYERS) AppendLayerData(-1);
}

void MineMgr::DelHeadLayersThrough(int layer) {
    while (!m_MineLayerList.empty() && m_MineLayerList.front().m_Layer <= layer) DelHeadLayerData();
}

void MineMgr::CalCurrLayer(bool fromInit) {
    if (m_MineLayerList.empty()) return;
    // The deepest layer that an open way leads down to.
    int reached = 0;
    for (const MineLayerUnit& layer : m_MineLayerList) {
        // The head has nothing above it, so one open cell there is enough; further down, the same
        // column must be open in both neighbouring layers. The first layer that fails ends the
        // search, even if deeper ones have open cells.
        const MineLayerUnit* above = GetLayerData(layer.m_Layer - 1);
        bool open = false;
        for (int j = 0; j < 7 && !open; ++j) {
            open = IsReachOpen(layer.m_TileList[j].m_TileId) && (!above || IsReachOpen(above->m_TileList[j].m_TileId));
        }
        if (!open) break;
        reached = layer.m_Layer;
    }

    if (reached == 0) {
        m_CurrLayer = 4;
        if (fromInit) return;
    } else {
        // Stay near whatever is still to dig or pick up in the four layers above the deepest reached.
        m_CurrLayer = reached + 3;
        // Goes from the shallowest of the four, so the topmost unfinished layer decides. With 20
        // reached, work left in layer 16 or 17 gives 20, in 18 gives 21, in 19 gives 22, and none
        // at all leaves 23.
        for (int n = 4; n >= 1; --n) {
            const MineLayerUnit* layer = GetLayerData(reached - n);
            if (!layer) continue;
            const bool unfinished = std::ranges::any_of(layer->m_TileList, [](const MineTileUnit& tile) {
                return IsBreakable(tile.m_TileId) || tile.m_ItemId >= 1;
            });
            if (unfinished) {
                m_CurrLayer = std::max(reached, reached - n + 3);
                break;
            }
        }
        if (fromInit) {
            // When the third layer below the current one is not held, the head is dropped, which
            // also cuts new layers once fifteen or fewer remain.
            if (!GetLayerData(m_CurrLayer + 3)) {
                DelHeadLayerData();
                NetCodeMgr::instance().BeginUploadDelHeadMineLayer();
            }
            return;
        }
    }
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnToMineLayer(m_CurrLayer);
}

void MineMgr::ShowStoreListPage(int toolId) { m_PageStore = UIPMineStore::ShowWithToolId(toolId); }

// Only the address of the store row is kept, so the row must outlive the confirm dialog; the price
// is copied. A price type other than coins or diamonds buys nothing.
void MineMgr::BuyTool(const MineStoreConfigUnit& storeItem, int priceIdx) {
    if (priceIdx < 0 || priceIdx >= std::ssize(storeItem.m_Price)) return;
    m_BuyItem = &storeItem;
    m_BuyPrice = storeItem.m_Price[priceIdx];
    if (m_BuyPrice.m_PriceType == ItemId::Coin) {
        OnConfirmYes();
    } else if (m_BuyPrice.m_PriceType == ItemId::Diamond) {
        if (PlayerMgr::instance().pShowDiamondConfirm()) {
            m_PageDiamondConfirm = UIPConfirmDialog::ShowWithBuyItem(
                GameConfig::GetString("UIPConfirmDialog.BuyTools.Title"),
                GameConfig::GetString("UIPConfirmDialog.BuyTools.Tips"), storeItem.m_ItemId, m_BuyPrice.m_Num,
                m_BuyPrice.m_PriceType, m_BuyPrice.m_Price, GameConfig::GetString("UIPConfirmDialog.BuyTools.BtnText"),
                {this, &MineMgr::OnConfirmYes}, false);
        } else {
            OnConfirmYes();
        }
    }
}

// A purchase that cannot be paid leaves m_BuyItem set, so confirming again retries it; a completed
// one clears it, so a second confirm does nothing.
void MineMgr::OnConfirmYes() {
    if (!m_BuyItem) return;
    PlayerMgr& player = PlayerMgr::instance();
    const bool coins = m_BuyPrice.m_PriceType == ItemId::Coin;
    const uint32_t held = coins ? player.pCoin() : player.pDiamond();
    if (m_BuyPrice.m_Price < 0 || held < static_cast<uint32_t>(m_BuyPrice.m_Price)) {
        coins ? UIPLackOfCurrency::ShowWithCoin() : UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    const bool paid = coins ? player.AddCoin(-m_BuyPrice.m_Price, true) : player.AddDiamond(-m_BuyPrice.m_Price, true);
    if (!paid) return;
    GameConfig::PlayGameSound(GameConfig::GetSpeedUpSound());
    // The dialog may be unset, or left from an earlier purchase and already hidden.
    if (m_PageDiamondConfirm && m_PageDiamondConfirm->pVisible()) m_PageDiamondConfirm->ClosePage();
    ItemMgr::instance().AddItemAndPlayUIEffect(m_BuyItem->m_ItemId, m_BuyPrice.m_Num, {.ignoreCapacity = true});
    if (m_PageStore && m_PageStore->pVisible()) m_PageStore->ClosePage();
    m_BuyItem = nullptr;
}

}  // namespace tamwick
