#pragma once

#include <array>
#include <deque>
#include <string_view>

#include "foundation/item_unit.h"
#include "save/outdoor_records.h"

namespace tamwick {

// A kind of tile. The game goes by the fixed rules of MineMgr, not by these columns.
struct MineTileConfigUnit {
    int m_Id = 0;
    bool m_RemoveAble = false;
    int m_HP = 0;
};

// Ten layers of seven tiles that the shaft is cut from.
struct MineMapTemplateConfigUnit {
    int m_Id = 0;
    std::array<std::array<int, 7>, 10> m_LayersTiles{};  // [row 0..9][column 0..6]
    bool m_RoomAble = false;
    int m_RoomStartNumber = 0;
};

// Ten templates, used in turn once shuffled.
struct MineMapTemplateGroupConfigUnit {
    int m_Id = 0;
    std::array<int, 10> m_Tempalte{};
};

// `m_Num` tools for `m_Price` of coins (1001) or diamonds (1002).
struct PriceUnit {
    int m_Num = 0;
    int m_PriceType = 0;
    int m_Price = 0;
};

struct MineStoreConfigUnit {
    int m_Id = 0;
    int m_ItemId = 0;
    std::array<PriceUnit, 3> m_Price{};
};

struct ItemIDAndWeightUnit {
    int m_ItemId = 0;
    int m_Weight = 0;
};

// What tiles hold over a range of depths.
struct MineAwardConfigUnit {
    int m_MinLayer = 0, m_MaxLayer = 0;
    int m_CoinMinNum = 0, m_CoinMaxNum = 0;
    int m_CoinHeapMinNum = 0, m_CoinHeapMaxNum = 0;
    std::array<ItemIDAndMinMaxNumAndWeightUnit, 3> m_MineToolAward{};
    std::array<ItemIDAndWeightUnit, 4> m_MineralIdAndWeight{};
    std::array<ItemIDAndWeightUnit, 4> m_GemIdAndWeight{};
    std::array<ItemIDAndMinMaxNumAndWeightUnit, 5> m_BottleAward{};
    std::array<ItemIDAndMinMaxNumAndWeightUnit, 15> m_ChestAward{};
};

// An item id and a count; item 0 is nothing.
struct MineDraw {
    int m_ItemId = 0;
    int m_ItemNum = 0;
};

namespace MineConfigMgr {

inline constexpr std::string_view CONFIG_TILES_PATH = "TextAssets/mine_map_tiles";
inline constexpr std::string_view CONFIG_TEMPLATE_PATH = "TextAssets/mine_map_template";
inline constexpr std::string_view CONFIG_MAP_PATH = "TextAssets/mine_map";
inline constexpr std::string_view CONFIG_STORE_PATH = "TextAssets/mine_store";
inline constexpr std::string_view CONFIG_AWARDS_PATH = "TextAssets/mine_awards";

void DoInit();

// A new row of its table, or null when the key is taken: the first row of a key stands.
MineTileConfigUnit* NewTileConfigUnit(int key);
MineMapTemplateConfigUnit* NewTemplateConfigUnit(int key);
MineMapTemplateGroupConfigUnit* NewTemplateGroupConfigUnit(int key);
MineStoreConfigUnit* NewStoreConfigUnit(int key);

const MineTileConfigUnit* GetTileConfigUnit(int key);
const MineMapTemplateConfigUnit* GetTemplateConfigUnit(int key);
const MineMapTemplateGroupConfigUnit* GetTemplateGroupConfigUnit(int key);
const MineStoreConfigUnit* GetStoreConfigUnit(int key);
const MineStoreConfigUnit* GetStoreConfigByToolId(int toolId);
// The first row, in file order, whose range holds the layer.
const MineAwardConfigUnit* GetAwardConfig(int layer);
const std::deque<MineAwardConfigUnit>& pAwards();

MineDraw CalTileChestAward(const MineAwardConfigUnit& award);
MineDraw CalTileBottleAward(const MineAwardConfigUnit& award);
MineDraw CalTileMineToolAward(const MineAwardConfigUnit& award);
MineDraw CalTileMineralAward(const MineAwardConfigUnit& award);
MineDraw CalTileGemAward(const MineAwardConfigUnit& award);

// Fills a new tile with what it holds at this depth; a collectible or clay tile may turn into plain mud.
void InitMineTile(MineTileUnit& tile, int layer);

}  // namespace MineConfigMgr
}  // namespace tamwick
