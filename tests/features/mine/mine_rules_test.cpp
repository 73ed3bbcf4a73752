#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "features/mine/mine_config.h"
#include "features/mine/mine_mgr.h"
#include "features/mine/mine_tiles.h"
#include "foundation/basic_config.h"
#include "items/item_config.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/fake_tables.h"
#include "support/logged.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

using namespace MineTileId;

// A template row of the same tile everywhere, but for the cells given as {row, column, tile}, rows and columns from 1.
std::string TemplateRow(int id, int fill, std::initializer_list<std::array<int, 3>> cells = {}) {
    std::string row = fmt::format(R"(<r template_id="{}")", id);
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= 7; ++c) {
            int tile = fill;
            for (const auto& cell : cells) {
                if (cell[0] == r && cell[1] == c) tile = cell[2];
            }
            row += fmt::format(R"( layer_{}_tile_{}="{}")", r, c, tile);
        }
    }
    return row + "/>";
}

std::string GroupRow(int serial, int firstTemplate) {
    std::string row = fmt::format(R"(<r template_serial_number="{}")", serial);
    for (int k = 1; k <= 10; ++k) row += fmt::format(R"( tempalte_group_{}="{}")", k, firstTemplate + k - 1);
    return row + "/>";
}

class MineRules : public testing::Test {
protected:
    void SetUp() override { Load(2); }

    // Twenty templates of plain mud; `groups` groups of ten of them.
    static void Load(int groups, std::string extraAwards = {}) {
        std::string templates;
        for (int id = 1; id <= 20; ++id) templates += TemplateRow(id, Mud);
        templates += TemplateRow(1, Granite);  // a second row of a key is skipped
        std::string mapRows;
        for (int serial = 1; serial <= groups; ++serial) mapRows += GroupRow(serial, serial == 2 ? 11 : 1);
        UseTables(
            {{"all_items", R"(<r id="1001" type="1"/><r id="1002" type="2"/><r id="1029" type="10"/>)"},
             {"all_buildings", R"(<r id="3015" type="13" level_need="14"/>)"},
             {"basic_settings", R"(<r min_layer_clay="20"/>)"},
             {"mine_map_tiles", R"(<r tile_id="66002" HP="9"/>)"},
             {"mine_map_template", templates},
             {"mine_map", mapRows},
             {"mine_store", R"(<r goods_id="1" item_id="1029" sell_num_1="3" price_type_1="1002" price_num_1="4"/>)"
                            R"(<r goods_id="1" item_id="1030"/> <r goods_id="0" item_id="1031"/>)"},
             {"mine_awards", extraAwards +
                                 R"(<r min_layer="1" max_layer="999" min_soil_coins="2" max_soil_coins="5")"
                                 R"( min_heap_coins="7" max_heap_coins="7" copper_ore_weight="1")"
                                 R"( chest_id_1="0" chest_weight_1="50" chest_id_2="1002" min_chest_num_2="3")"
                                 R"( max_chest_num_2="3"/>)"}});
        BasicConfigMgr::DoInit();
        ItemConfigMgr::DoInit();
        BuildingConfigMgr::DoInit();
        MineConfigMgr::DoInit();
    }

    static void AtLevel(int level) {
        PlayerDataFromLocal data;
        data.level = level;
        PlayerMgr::instance().InitByDataNew(data);
    }

    static MineTileUnit Filled(int tileId, int layer) {
        MineTileUnit tile{.m_TileId = tileId};
        MineConfigMgr::InitMineTile(tile, layer);
        return tile;
    }

    MineMgr& mine = MineMgr::instance();
};

TEST_F(MineRules, TablesKeepTheFirstRowOfAKeyAndSkipRowsWithoutOne) {
    EXPECT_EQ(MineConfigMgr::GetTemplateConfigUnit(1)->m_LayersTiles[4][3], Mud);
    EXPECT_EQ(MineConfigMgr::GetStoreConfigUnit(1)->m_ItemId, 1029);
    EXPECT_EQ(MineConfigMgr::GetStoreConfigByToolId(1030), nullptr);
    EXPECT_EQ(MineConfigMgr::GetStoreConfigByToolId(1031), nullptr);
    EXPECT_EQ(MineConfigMgr::GetTileConfigUnit(66002)->m_HP, 9);
    // The tile table is only looked up: a hit on mud still opens it.
    MineTileUnit mud{.m_TileId = Mud};
    EXPECT_EQ(MineMgr::DestroyTile(mud, false), 0);
    EXPECT_EQ(mud.m_TileId, Blank);
}

TEST_F(MineRules, OneHitByKind) {
    struct Case {
        int tile, result, after;
    };
    for (const Case c :
         {Case{Stone, 1, Cracked}, Case{StoneOre + 0, 1, CrackedOre}, Case{66020, 1, 66025}, Case{Cracked, 0, Blank},
          Case{66022, 0, Blank}, Case{Mud, 0, Blank}, Case{TntBox, 0, Blank}, Case{Clay, 0, Blank},
          Case{Granite, -1, Granite}, Case{Blank, 0, Blank}, Case{Chest, 0, Chest}, Case{66099, 0, 66099}}) {
        MineTileUnit tile{.m_TileId = c.tile};
        EXPECT_EQ(MineMgr::DestroyTile(tile, false), c.result) << c.tile;
        EXPECT_EQ(tile.m_TileId, c.after) << c.tile;
    }
    // Two hits break a stone.
    MineTileUnit stone{.m_TileId = 66017};
    EXPECT_EQ(MineMgr::DestroyTile(stone, false), 1);
    EXPECT_EQ(MineMgr::DestroyTile(stone, false), 0);
    EXPECT_EQ(stone.m_TileId, Blank);
    // A dry run only counts the hit.
    MineTileUnit dry{.m_TileId = Stone};
    EXPECT_EQ(MineMgr::DestroyTile(dry, true), 1);
    EXPECT_EQ(dry.m_TileId, Stone);
    EXPECT_EQ(dry.m_DestroyingFlag, 1);
}

TEST_F(MineRules, KindsThatBlockAndKindsThatAreMud) {
    for (const int open : {Blank, CoinHeap, Chest, LockedChest, Bottle, Open}) {
        EXPECT_FALSE(MineMgr::IsBlockTile(open)) << open;
        EXPECT_EQ(MineMgr::GetDestroyHP(open), 0) << open;
    }
    for (const int block : {Mud, Stone, Cracked, Granite, TntBox, 66012, 66028, 66000, 66029}) {
        EXPECT_TRUE(MineMgr::IsBlockTile(block)) << block;
    }
    EXPECT_TRUE(MineMgr::IsMudBase(Collectible));
    EXPECT_FALSE(MineMgr::IsMudBase(TntBox));
    EXPECT_EQ(MineMgr::GetTileTemplate(TntBox), "UIRes/UICell/UIMineTileMud");
    EXPECT_EQ(MineMgr::GetTileTemplate(66019), "UIRes/UICell/UIMineTileStone1");
    EXPECT_EQ(MineMgr::GetTileTemplate(Blank), "UIRes/UICell/UIMineTileBlank");
}

TEST_F(MineRules, NewTilesAreFilledByTheirDepth) {
    Random::Seed(3);
    EXPECT_EQ(Filled(CoinHeap, 5).m_ItemNum, 7);
    EXPECT_EQ(Filled(MudOre, 5).m_ItemId, ItemId::CopperOre);
    // Nothing of the gem weights is set: a gem tile holds nothing.
    EXPECT_EQ(Filled(MudGem, 5).m_ItemId, 0);
    EXPECT_EQ(Filled(MudNothing, 5).m_ItemNum, 1);
    // The only weight is on an entry without an item, and the entry with one has no weight: the chest is empty.
    EXPECT_EQ(Filled(Chest, 5).m_ItemId, 0);
    EXPECT_EQ(Filled(Chest, 5).m_ItemNum, 0);
    for (int i = 0; i < 40; ++i)
        EXPECT_THAT(Filled(MudCoins, 5).m_ItemNum, testing::AllOf(testing::Ge(2), testing::Le(5)));
    // Clay from its layer down, plain mud above it; and no find until the collections offer one.
    EXPECT_EQ(Filled(Clay, 19).m_TileId, Mud);
    EXPECT_EQ(Filled(Clay, 20).m_ItemId, ItemId::Clay);
    EXPECT_EQ(Filled(Collectible, 30).m_TileId, Mud);
    // Below every award row tiles hold nothing.
    EXPECT_EQ(Filled(CoinHeap, 1000).m_ItemId, 0);
}

TEST_F(MineRules, AnEarlierAwardRowCoveringALayerWins) {
    Load(2, R"(<r min_layer="3" max_layer="4" min_heap_coins="1" max_heap_coins="1"/>)");
    EXPECT_EQ(Filled(CoinHeap, 4).m_ItemNum, 1);
    EXPECT_EQ(Filled(CoinHeap, 5).m_ItemNum, 7);
}

TEST_F(MineRules, TheMineOpensAtItsLevelWithTwentyLayers) {
    AtLevel(13);
    mine.InitFromData({});
    EXPECT_FALSE(mine.pIsUnlocked());
    AtLevel(14);
    mine.OnLevelUp();
    ASSERT_EQ(mine.pMineLayerList().size(), 20u);
    EXPECT_EQ(mine.pMineLayerList().front().m_Layer, 1);
    EXPECT_EQ(mine.pMineLayerList().back().m_Layer, 20);
    EXPECT_EQ(mine.pMineLayerGroupId().size(), 18u);
    EXPECT_EQ(mine.pMineCurrGroupSerialId(), 2);
    EXPECT_EQ(mine.pCurrLayer(), 4);

    // Batches take one template each; at ten left the next group comes, and after the last, group 1 again.
    for (int batch = 0; batch < 8; ++batch) mine.AppendLayerData(-1);
    EXPECT_EQ(mine.pMineLayerGroupId().size(), 20u);
    EXPECT_EQ(mine.pMineCurrGroupSerialId(), 1);
    EXPECT_EQ(mine.pMineLayerList().back().m_Layer, 100);
}

TEST_F(MineRules, TheCurrentLayerStaysNearWhatIsLeftToDig) {
    AtLevel(14);
    mine.InitFromData({});
    const auto clear = [&](int layer) {
        for (MineTileUnit& tile : mine.GetLayerData(layer)->m_TileList) tile = {.m_TileId = Blank};
    };
    // An open way down column 3 to layer 12.
    for (int layer = 1; layer <= 12; ++layer) mine.GetLayerData(layer)->m_TileList[2] = {.m_TileId = Blank};
    for (const int layer : {8, 9, 11}) clear(layer);
    mine.GetLayerData(10)->m_TileList[0] = {.m_TileId = Blank, .m_ItemId = ItemId::CopperOre, .m_ItemNum = 1};
    for (int j = 1; j < 7; ++j) mine.GetLayerData(10)->m_TileList[j] = {.m_TileId = Blank};
    mine.CalCurrLayer(false);
    EXPECT_EQ(mine.pCurrLayer(), 13);
    clear(10);
    mine.CalCurrLayer(false);
    EXPECT_EQ(mine.pCurrLayer(), 15);

    // Granite under an open tile ends the way, even with an open tile below it.
    mine.GetLayerData(13)->m_TileList[2] = {.m_TileId = Granite};
    mine.GetLayerData(14)->m_TileList[2] = {.m_TileId = Blank};
    mine.CalCurrLayer(false);
    EXPECT_EQ(mine.pCurrLayer(), 15);
}

TEST_F(MineRules, AScrollLetsGoOfEveryLayerAboveWhatItPassed) {
    AtLevel(14);
    mine.InitFromData({});
    // A scroll cut short left layers 1 to 3 held above the one the next scroll passes.
    mine.DelHeadLayersThrough(4);
    EXPECT_EQ(mine.pMineLayerList().front().m_Layer, 5);
    EXPECT_EQ(mine.pMineLayerList().size(), 16u);
    mine.DelHeadLayersThrough(4);
    mine.DelHeadLayersThrough(0);
    EXPECT_EQ(mine.pMineLayerList().front().m_Layer, 5);
    // Down to fifteen held, the next batch is cut.
    mine.DelHeadLayersThrough(5);
    EXPECT_EQ(mine.pMineLayerList().front().m_Layer, 6);
    EXPECT_EQ(mine.pMineLayerList().back().m_Layer, 30);
}

TEST_F(MineRules, ARestoreIsOfItsOwnSaveAndDropsAHeadLayerWhenTooFewLieBelow) {
    AtLevel(14);
    mine.InitFromData({});
    PlayerDataFromLocal first;
    mine.WriteTo(first);

    PlayerDataFromLocal other = first;
    other.mineLayerNum = 18;
    for (MineLayerUnit& layer : other.mineLayers) {
        for (MineTileUnit& tile : layer.m_TileList) tile = {.m_TileId = Blank};
    }
    mine.InitFromData(other);
    // Everything is open, so the way reaches layer 20; the current layer goes to 23, below what is held: the head goes
    // and, with 19 left, no batch is cut.
    EXPECT_EQ(mine.pMineLayerList().front().m_Layer, 2);
    EXPECT_EQ(mine.pMineLayerList().size(), 19u);

    mine.InitFromData(first);
    PlayerDataFromLocal again;
    mine.WriteTo(again);
    EXPECT_EQ(again.mineLayers, first.mineLayers);
    EXPECT_EQ(again.mineLayerGroupId, first.mineLayerGroupId);
}

}  // namespace
}  // namespace tamwick
