/*
 * Loads the mine's tables and draws from them what a tile holds. DoInit reads five tables into
 * storage shared by the whole file: four are keyed and go through LoadKeyed, while the award rows
 * form a list, each covering a span of layers. InitMineTile picks the award row for a layer, and
 * the tile's id decides which weighted draw or fixed item goes into the tile. DoInit has to run
 * before the lookups can find its rows.
 */
#include "features/mine/mine_config.h"

#include <fmt/format.h>

#include "engine/base/random.h"
#include "features/collections/collection_config.h"
#include "features/mine/mine_tiles.h"
#include "foundation/basic_config.h"
#include "foundation/ids.h"
#include "foundation/table.h"
#include "foundation/weighted_draw.h"

namespace tamwick {
namespace {

Table<MineTileConfigUnit> g_Tiles;
Table<MineMapTemplateConfigUnit> g_Templates;
Table<MineMapTemplateGroupConfigUnit> g_Groups;
Table<MineStoreConfigUnit> g_Store;
// A deque keeps references to earlier rows valid while more are appended. The clear in DoInit ends
// them, so a row's pointer must not be held across a reload.
std::deque<MineAwardConfigUnit> g_Awards;

// Unlike most tables, a repeated key keeps its first row.
template <class Unit>
Unit* NewUnit(Table<Unit>& table, int key) {
    // The null result is what makes LoadKeyed pass over the row, so the values already stored
    // under the key stay untouched.
    if (table.Find(key)) return nullptr;
    return &table.Reset(key);
}

// Rows whose key is missing or taken are skipped.
template <class Unit>
void LoadKeyed(std::string_view path, std::string_view keyColumn, Unit* (*make)(int), auto fill) {
    for (const TableRow& row : LoadRows(path)) {
        const int key = row.Int(keyColumn);
        if (key <= 0) continue;
        // The unit already sits in its table, so fill writes in place and nothing has to be stored
        // afterwards.
        if (Unit* unit = make(key)) fill(*unit, row);
    }
}

void LoadTile() {
    LoadKeyed(MineConfigMgr::CONFIG_TILES_PATH, "tile_id", MineConfigMgr::NewTileConfigUnit,
              [](MineTileConfigUnit& tile, const TableRow& row) {
                  tile.m_RemoveAble = row.Int("remove_able") != 0;
                  tile.m_HP = row.Int("HP");
              });
}

void LoadTemplate() {
    LoadKeyed(MineConfigMgr::CONFIG_TEMPLATE_PATH, "template_id", MineConfigMgr::NewTemplateConfigUnit,
              [](MineMapTemplateConfigUnit& unit, const TableRow& row) {
                  for (int r = 1; r <= 10; ++r) {
                      for (int c = 1; c <= 7; ++c) {
                          // Columns count from 1 and the array from 0: layer_3_tile_5 goes to
                          // m_LayersTiles[2][4].
                          unit.m_LayersTiles[r - 1][c - 1] = row.Int(fmt::format("layer_{}_tile_{}", r, c));
                      }
                  }
                  unit.m_RoomAble = row.Int("room_able") != 0;
              });
}

void LoadTemplateGroup() {
    LoadKeyed(MineConfigMgr::CONFIG_MAP_PATH, "template_serial_number", MineConfigMgr::NewTemplateGroupConfigUnit,
              [](MineMapTemplateGroupConfigUnit& group, const TableRow& row) {
                  for (int k = 1; k <= 10; ++k) group.m_Tempalte[k - 1] = row.Int(fmt::format("tempalte_group_{}", k));
              });
}

void LoadStore() {
    LoadKeyed(MineConfigMgr::CONFIG_STORE_PATH, "goods_id", MineConfigMgr::NewStoreConfigUnit,
              [](MineStoreConfigUnit& unit, const TableRow& row) {
                  unit.m_ItemId = row.Int("item_id");
                  for (int k = 1; k <= 3; ++k) {
                      // One way to pay per k: sell_num_2, price_type_2 and price_num_2 together
                      // make m_Price[1].
                      unit.m_Price[k - 1] = {row.Int(fmt::format("sell_num_{}", k)),
                                             row.Int(fmt::format("price_type_{}", k)),
                                             row.Int(fmt::format("price_num_{}", k))};
                  }
              });
}

template <size_t N>
void ReadEntries(const TableRow& row, std::array<ItemIDAndMinMaxNumAndWeightUnit, N>& entries, std::string_view id,
                 std::string_view weight, std::string_view min, std::string_view max) {
    for (size_t k = 1; k <= N; ++k) {
        // The braces take id, min, max, weight, while the parameters come as id, weight, min, max,
        // so take care when changing either. The patterns arrive as arguments, hence fmt::runtime;
        // with k at 2, "props_{}_id" reads props_2_id into entries[1].
        entries[k - 1] = {row.Int(fmt::format(fmt::runtime(id), k)), row.Int(fmt::format(fmt::runtime(min), k)),
                          row.Int(fmt::format(fmt::runtime(max), k)), row.Int(fmt::format(fmt::runtime(weight), k))};
    }
}

void LoadAwards() {
    // Award rows have no key, so none is skipped, and they stay in the order read, which
    // GetAwardConfig relies on when spans overlap.
    for (const TableRow& row : LoadRows(MineConfigMgr::CONFIG_AWARDS_PATH)) {
        MineAwardConfigUnit& award = g_Awards.emplace_back();
        award.m_MinLayer = row.Int("min_layer");
        award.m_MaxLayer = row.Int("max_layer");
        award.m_CoinMinNum = row.Int("min_soil_coins");
        award.m_CoinMaxNum = row.Int("max_soil_coins");
        award.m_CoinHeapMinNum = row.Int("min_heap_coins");
        award.m_CoinHeapMaxNum = row.Int("max_heap_coins");
        ReadEntries(row, award.m_MineToolAward, "props_{}_id", "props_{}_weight", "min_props_{}_num",
                    "max_props_{}_num");
        award.m_MineralIdAndWeight = {{{ItemId::CopperOre, row.Int("copper_ore_weight")},
                                       {ItemId::IronOre, row.Int("iron_ore_weight")},
                                       {ItemId::SilverOre, row.Int("silver_ore_weight")},
                                       {ItemId::GoldOre, row.Int("gold_ore_weight")}}};
        award.m_GemIdAndWeight = {{{ItemId::GemTopaz, row.Int("topaz_gem_weight")},
                                   {ItemId::GemJade, row.Int("jade_gem_weight")},
                                   {ItemId::GemRuby, row.Int("ruby_gem_weight")},
                                   {ItemId::GemAmethyst, row.Int("amethyst_gem_weight")}}};
        ReadEntries(row, award.m_BottleAward, "bottle_id_{}", "bottle_weight_{}", "min_bottle_num_{}",
                    "max_bottle_num_{}");
        ReadEntries(row, award.m_ChestAward, "chest_id_{}", "chest_weight_{}", "min_chest_num_{}", "max_chest_num_{}");
    }
}

// The entry whose share of the summed weights the draw lands in; entries without an item take no part.
template <class Entry, size_t N>
const Entry* DrawEntry(const std::array<Entry, N>& entries) {
    // An entry without an item weighs 0 whatever its row says. With weights 10, 30 and 60 and no
    // item in the second, the first and third share a total of 70. The result points into the
    // caller's array, and is null when nothing was drawn.
    const std::optional<size_t> drawn =
        Random::WeightedBy(entries, [](const Entry& entry) { return entry.m_ItemId > 0 ? entry.m_Weight : 0; });
    return drawn ? &entries[*drawn] : nullptr;
}

template <size_t N>
MineDraw DrawCounted(const std::array<ItemIDAndMinMaxNumAndWeightUnit, N>& entries) {
    const ItemIDAndMinMaxNumAndWeightUnit* entry = DrawEntry(entries);
    if (!entry) return {};
    // A maximum at or below the minimum means a fixed count: 2 and 0 give 2, without a random
    // draw.
    const int count =
        entry->m_MaxNum > entry->m_MinNum ? Random::Between(entry->m_MinNum, entry->m_MaxNum) : entry->m_MinNum;
    return {entry->m_ItemId, count};
}

// Ores and gems have no count range, so whatever is drawn comes as a single piece. With nothing
// drawn the result is an empty MineDraw.
MineDraw DrawOne(const std::array<ItemIDAndWeightUnit, 4>& entries) {
    const ItemIDAndWeightUnit* entry = DrawEntry(entries);
    return entry ? MineDraw{entry->m_ItemId, 1} : MineDraw{};
}

int DrawBetween(int min, int max) { return max > min ? Random::Between(min, max) : min; }

}  // namespace

void MineConfigMgr::DoInit() {
    // Emptied first because NewUnit keeps the row already there: without this a second DoInit
    // would hold on to old values, and the award rows would be appended twice.
    g_Tiles = {};
    g_Templates = {};
    g_Groups = {};
    g_Store = {};
    g_Awards.clear();
    LoadTile();
    LoadTemplate();
    LoadTemplateGroup();
    LoadStore();
    LoadAwards();
}

MineTileConfigUnit* MineConfigMgr::NewTileConfigUnit(int key) { return NewUnit(g_Tiles, key); }
MineMapTemplateConfigUnit* MineConfigMgr::NewTemplateConfigUnit(int key) { return NewUnit(g_Templates, key); }
MineMapTemplateGroupConfigUnit* MineConfigMgr::NewTemplateGroupConfigUnit(int key) { return NewUnit(g_Groups, key); }
MineStoreConfigUnit* MineConfigMgr::NewStoreConfigUnit(int key) { return NewUnit(g_Store, key); }

const MineTileConfigUnit* MineConfigMgr::GetTileConfigUnit(int key) { return g_Tiles.Find(key); }
const MineMapTemplateConfigUnit* MineConfigMgr::GetTemplateConfigUnit(int key) { return g_Templates.Find(key); }
const MineMapTemplateGroupConfigUnit* MineConfigMgr::GetTemplateGroupConfigUnit(int key) { return g_Groups.Find(key); }
const MineStoreConfigUnit* MineConfigMgr::GetStoreConfigUnit(int key) { return g_Store.Find(key); }

const MineStoreConfigUnit* MineConfigMgr::GetStoreConfigByToolId(int toolId) {
    // The table is keyed by goods_id, not by the item sold, so this tests rows instead of looking
    // up a key.
    return g_Store.FindIf([toolId](const MineStoreConfigUnit& row) { return row.m_ItemId == toolId; });
}

const MineAwardConfigUnit* MineConfigMgr::GetAwardConfig(int layer) {
    for (const MineAwardConfigUnit& award : g_Awards) {
        // Both ends belong to the span, and the first match wins: with rows for 1 to 10 and 10 to
        // 20, layer 10 takes the former. A layer in no span gives null.
        if (award.m_MinLayer <= layer && award.m_MaxLayer >= layer) return &award;
    }
    return nullptr;
}

const std::deque<MineAwardConfigUnit>& MineConfigMgr::pAwards() { return g_Awards; }

MineDraw MineConfigMgr::CalTileChestAward(const MineAwardConfigUnit& award) { return DrawCounted(award.m_ChestAward); }
MineDraw MineConfigMgr::CalTileBottleAward(const MineAwardConfigUnit& award) {
    return DrawCounted(award.m_BottleAward);
}
MineDraw MineConfigMgr::CalTileMineToolAward(const MineAwardConfigUnit& award) {
    return DrawCounted(award.m_MineToolAward);
}
MineDraw MineConfigMgr::CalTileMineralAward(const MineAwardConfigUnit& award) {
    return DrawOne(award.m_MineralIdAndWeight);
}
MineDraw MineConfigMgr::CalTileGemAward(const MineAwardConfigUnit& award) { return DrawOne(award.m_GemIdAndWeight); }

// Fills in the item and count for the id already in m_TileId, which must therefore be set
// beforehand. It may also turn that id into Mud, so callers should read it again afterwards. When
// no award row covers the layer, the tile is left exactly as it came.
void MineConfigMgr::InitMineTile(MineTileUnit& tile, int layer) {
    const MineAwardConfigUnit* award = GetAwardConfig(layer);
    if (!award) return;
    using namespace MineTileId;
    const auto put = [&tile](MineDraw draw) {
        tile.m_ItemId = draw.m_ItemId;
        tile.m_ItemNum = draw.m_ItemNum;
    };
    // The run of five that mud, stone and cracked stone share: ore, tool, gem, coins, nothing.
    const int kind = tile.m_TileId >= MudOre && tile.m_TileId <= MudNothing           ? tile.m_TileId - MudOre
                     : tile.m_TileId >= StoneOre && tile.m_TileId <= StoneNothing     ? tile.m_TileId - StoneOre
                     : tile.m_TileId >= CrackedOre && tile.m_TileId <= CrackedNothing ? tile.m_TileId - CrackedOre
                                                                                      : -1;
    // The offset within a run picks the draw, so StoneOre + 2 gives 2, a gem, just as MudOre + 2
    // does. The three runs must therefore keep the same order of ids. Ids outside them give -1 and
    // go on to the second switch.
    switch (kind) {
        case 0: return put(CalTileMineralAward(*award));
        case 1: return put(CalTileMineToolAward(*award));
        case 2: return put(CalTileGemAward(*award));
        case 3: return put({ItemId::Coin, DrawBetween(award->m_CoinMinNum, award->m_CoinMaxNum)});
        // Item 0 with a count of 1, unlike the empty draw that other tiles without an item get
        // below.
        case 4: return put({0, 1});
        default: break;
    }
    switch (tile.m_TileId) {
        case CoinHeap: return put({ItemId::Coin, DrawBetween(award->m_CoinHeapMinNum, award->m_CoinHeapMaxNum)});
        case Chest:
        case LockedChest: return put(CalTileChestAward(*award));
        case Bottle: return put(CalTileBottleAward(*award));
        case Collectible: {
            // The layer is passed on, so what can be found may depend on depth. A result below 1
            // means no collectible, and the tile becomes plain Mud with an empty draw.
            const int found = CollectionConfigMgr::CreateNewCollectionItem(CAWAY_MINE, layer);
            if (found >= 1) return put({found, 1});
            tile.m_TileId = Mud;
            return put({});
        }
        case Clay:
            // The minimum layer itself counts: if it were 20, clay on layer 20 would stay and clay
            // on layer 19 would become Mud.
            if (layer >= BasicConfigMgr::MINE_CLAY_SHOW_MIN_LAYER) return put({ItemId::Clay, 1});
            tile.m_TileId = Mud;
            return put({});
        // Other ids still get an empty draw, which overwrites any item and count the tile held
        // before.
        default: return put({});
    }
}

}  // namespace tamwick
