/*
 * Checks the lookups that rest on tables: tiles and fishing areas, recipes, and what the store
 * offers at a given level, number owned and purse. The small tables come from the fixture. The
 * store rows hold computed values, so a test first sets level, buildings or coins, then has
 * StoreStock refresh, and reads the rows or counters after that.
 */
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "items/item_config.h"
#include "player/player_mgr.h"
#include "support/fake_tables.h"
#include "town/store/store_stock.h"
#include "town/town_fixture.h"

namespace tamwick {
namespace {

using testing::ElementsAre;
using testing::Pair;

void SetLevel(uint32_t level) { PlayerMgr::instance().InitByDataNew({.level = level}); }

TEST_F(Town, TilesAreFoundByFlooringAndReadTheLayerOfThePlace) {
    // Truncating would put -0.1 on tile 0 and make that column of tiles twice as wide.
    EXPECT_EQ(TilemapMgr::GetTilePos({-0.1f, 0, 1.5f}), (TilePos{-1, 1}));
    // A key in which the sign of y spilled over the bits of x would be the same for these two.
    EXPECT_NE((TilePos{0, -1}.Key()), (TilePos{-1, -1}.Key()));
    EXPECT_EQ(TilemapMgr::GetFishingAreaIdByTilePos({14, -36}), 4981);
    // One tile past the edge of the area; 0 stands for no area.
    EXPECT_EQ(TilemapMgr::GetFishingAreaIdByTilePos({14, -35}), 0);
    EXPECT_EQ(TilemapMgr::GetFishingAreaCenterPos(4981), Vec3(19.5f, -0.9f, -55.5f));
    EXPECT_NEAR(TilemapMgr::WorldDirTo2DDir({-1, 0, 0}), 270, 0.1f);

    Stand(kField, {5, 5});
    EXPECT_TRUE(IsTaken(kRetained));
    // The flag switches to the map's second layer, which has no retained tile, and the home town's
    // buildings are not found there.
    GameConfig::m_IsOnFishHunter = true;
    EXPECT_FALSE(IsTaken(kRetained));
    EXPECT_FALSE(town().GetBuildingOnTile({5, 5}));
}

TEST_F(Town, ARecipeIsReadFromItsNumberedColumns) {
    const BuildingConfigUnit* maker = BuildingConfigMgr::GetBuilidngByRecipeId(ItemId::Bread);
    ASSERT_EQ(maker, &Row(kBakery));
    // The table fills just the third need of the second recipe, so it is read at index 2: gaps in
    // the numbering keep their places.
    EXPECT_EQ(maker->GetRecipe(ItemId::Bread)->m_ItemNeedList[2], (ItemIDAndNumUnit{ItemId::Wheat, 4}));
    EXPECT_EQ(BuildingConfigMgr::GetCollectNum(*maker, ItemId::Bread), 2);
    EXPECT_EQ(BuildingConfigMgr::GetProduceTimeWithTech(*maker, ItemId::Bread), 60);
}

TEST_F(Town, LimitsFollowTheLevelAndPricesTheNumberOwned) {
    const StoreConfigUnit& fields = *StoreConfigMgr::GetStoreConfigUnitByBuildConfId(kField);
    // The price is that of the first step whose number exceeds what is owned, whatever the level:
    // with 2 fields the step of 2 is used up and the next asks 200. Past the last step, at 7, its
    // price of 300 stays. The number owned may only rise from case to case, as the loop below adds
    // fields and removes none.
    const struct {
        uint32_t level;
        int owned, limit, price;
        bool soldOut;
    } cases[] = {{1, 1, 2, 100, false}, {1, 2, 2, 200, true}, {2, 2, 4, 200, false}, {9, 7, 7, 300, true}};
    for (const auto& [level, owned, limit, price, soldOut] : cases) {
        SetLevel(level);
        while (town().GetBuildingCount(kField) < owned) Stand(kField, {town().GetBuildingCount(kField), 0});
        StoreStock::instance().RefreshBuildingStoreBuyInfoList(false);
        EXPECT_EQ(std::tuple(fields.m_OwnLimitNum, fields.m_CurrPrice, fields.m_NumLimit),
                  std::tuple(limit, price, soldOut));
        EXPECT_EQ(town().SetIfContinueBuild(kField), !soldOut);
    }
    // The statue's row gives no number, which means no limit.
    EXPECT_TRUE(town().SetIfContinueBuild(kStatue));
    EXPECT_FALSE(town().SetIfContinueBuild(kBakery));
    EXPECT_FALSE(StoreConfigMgr::GetStoreConfigUnitByBuildConfId(BuildingId::Zhuorejitai));
}

TEST_F(Town, ALevelUpAnnouncesWhatIsNewAndMarksItUnseen) {
    StoreStock& stock = StoreStock::instance();
    int redPoint = -1;
    StoreStock::RedPointChanged.Connect(Forever, [&](int count) { redPoint = count; });
    // With everything seen beforehand, just the marks that the level-up takes back are counted.
    for (StoreConfigUnit* row : StoreConfigMgr::GetAllStoreConfigUnit()) row->m_IsScaned(true);
    SetLevel(2);
    stock.RefreshBuildingStoreBuyInfoList(true);

    // The field's limit rises from 2 to 4, hence 2, and to 7 at level 3, hence 3. The bakery is
    // first sold at level 2 and is listed with 0.
    EXPECT_THAT(stock.m_NewBuildingIdWhenLevelUp, ElementsAre(Pair(kBakery, 0), Pair(kField, 2)));
    EXPECT_THAT(stock.m_NewBuildingIdWhenNextLevel, ElementsAre(Pair(kField, 3)));
    EXPECT_EQ(redPoint, 2);  // the statue was seen, and the slow one has no tab

    // While the guide runs the red point is held at 0, though the news is still unseen.
    GuideMgr::pWasBeginGuide = true;
    stock.RefreshBuildingStoreBuyInfoList(false);
    EXPECT_EQ(redPoint, 0);
}

TEST_F(Town, SeenBlueprintGoodsAreNewsAgainOnceTheyCanBePaidFor) {
    StoreStock& stock = StoreStock::instance();
    UseTables({{"all_items", R"(<Rows><Row id="1001" type="1"/></Rows>)"}});
    ItemConfigMgr::DoInit();
    SetLevel(9);
    StoreConfigMgr::GetStoreConfigUnitByBuildConfId(kBuoy)->m_IsScaned(true);
    stock.RefreshBuildingStoreBuyInfoList(false);
    // The buoy costs 30 coins. With 29 it stays old news; 1 more makes 30, and it counts again
    // although it was seen.
    for (const auto& [coins, news] : {std::pair{29, 0}, {1, 1}}) {
        PlayerMgr::instance().AddCoin(coins, true);
        stock.RefreshStoreLabLabelBuyInfo();
        EXPECT_EQ(stock.pRootLabelCanBuyNum(StoreLabel::Blueprint), news);
    }
}

}  // namespace
}  // namespace tamwick
