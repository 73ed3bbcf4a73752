#pragma once

#include <deque>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "features/mine/mine_config.h"

namespace tamwick {

struct Sprite;
class UIPConfirmDialog;
class UIPMineStore;
struct PlayerDataFromLocal;

// The player's mine: the layers held, the current layer that decides what the mine page shows, the shuffled
// templates that later layers are cut from, and the tool store. All of it is drawn here and kept in the save.
class MineMgr final : public SceneSingleton<MineMgr> {
public:
    static constexpr int LAYERS_PER_BATCH = 10;
    static constexpr int MIN_TEMPLATE_IDS = 10;
    static constexpr int MIN_HELD_LAYERS = 15;

    // The layers were built anew while a page may show them.
    Signal<> LayersChanged;

    static void Init() { instance(); }

    // Starts from empty, then restores the saved mine, or makes a new one once the level allows.
    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLevelUp() { CheckUnlockAndTryInitData(); }

    // The level at which the mine opens, from the mine building's row.
    static int UnlockLevel();
    bool pIsUnlocked() const { return !m_MineLayerList.empty(); }

    // Makes the first twenty layers, once the level is reached and while no layer is held.
    void CheckUnlockAndTryInitData();
    // Cuts ten layers from the next template, after `maxLayerNum` (after the deepest held when negative).
    void AppendLayerData(int maxLayerNum);
    int GetCurrMaxLayerNum() const;
    // Finds the deepest layer that can be reached and puts the current layer a little below it. From a restore it
    // may drop the head layer; otherwise it tells the story tasks.
    void CalCurrLayer(bool fromInit);
    MineLayerUnit* GetLayerData(int layer);
    void DelHeadLayerData();
    // Drops head layers while the head is numbered `layer` or less: a scroll that passes a layer lets go of it and
    // of any held above it, which a scroll cut short by closing the page may have left behind.
    void DelHeadLayersThrough(int layer);

    // A server's store list would land here; none ever comes.
    void OnRecvStoreList() {}
    void ShowStoreListPage(int toolId);
    // `priceIdx` is 0 to 2.
    void BuyTool(const MineStoreConfigUnit& storeItem, int priceIdx);
    void OnConfirmYes();

    int pCurrLayer() const { return m_CurrLayer; }
    std::deque<MineLayerUnit>& pMineLayerList() { return m_MineLayerList; }
    const std::deque<MineLayerUnit>& pMineLayerList() const { return m_MineLayerList; }
    int pMineCurrGroupSerialId() const { return m_MineCurrGroupSerialId; }
    const std::vector<int>& pMineLayerGroupId() const { return m_MineLayerGroupId; }

    // The rules of a tile, which hold whatever the tables say.
    // Hits needed: 0 for an open cell, -1 for one that never breaks; 0 for a kind that does not exist.
    static int GetDestroyHP(int tileId);
    // Everything but an open cell, also a kind that does not exist.
    static bool IsBlockTile(int tileId);
    static bool IsOpenTile(int tileId) { return !IsBlockTile(tileId); }
    // Opens with a crumble of mud.
    static bool IsMudBase(int tileId);
    // An open cell that holds something by itself; it falls like a loose item.
    static bool IsItemCell(int tileId);
    // What a tool could still break.
    static bool IsBreakable(int tileId);
    // A stone hit once.
    static bool IsCracked(int tileId);
    // A tile that shows its ore, tool or gem through, faintly.
    static bool ShowsItemHint(int tileId);
    // The cell template that shows the kind.
    static std::string_view GetTileTemplate(int tileId);
    // One hit: 0 when the tile is (or already was) open, 1 when it was weakened, -1 for granite. With `destroyFlag`
    // the tile keeps its kind and only counts the hit as pending.
    static int DestroyTile(MineTileUnit& tile, bool destroyFlag);
    // A fresh pick at each call.
    static const Sprite* GetMudSprite();
    static const Sprite* GetStone1Sprite();
    static const Sprite* GetStone0Sprite();
    static const Sprite* GetRockSprite();
    static const Sprite* GetMudClaySprite();

private:
    void Clear();
    void Restore(const PlayerDataFromLocal& data);
    // The next group's ten ids, shuffled, after raising the serial (back to 1 past the last group).
    void AppendNextGroup();

    int m_CurrLayer = 0;
    std::deque<MineLayerUnit> m_MineLayerList;
    int m_MineCurrGroupSerialId = 0;
    std::vector<int> m_MineLayerGroupId;
    Ref<UIPMineStore> m_PageStore;
    Ref<UIPConfirmDialog> m_PageDiamondConfirm;
    const MineStoreConfigUnit* m_BuyItem = nullptr;
    PriceUnit m_BuyPrice;
};

}  // namespace tamwick
