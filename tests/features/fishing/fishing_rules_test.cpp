/*
 * Runs the fishing and duck trading rules on small tables: which fish a pond gives, how heavy it
 * is, what happens to ponds at loading and level-up, and how the trader moves through its states.
 * The fixture sets the tables and then runs four loaders; tests of the managers also set the
 * player's level through AtLevel, since the openings depend on it. The config tests call the draw
 * functions directly, while the manager tests go through the shared instances and look at the
 * ponds, the log, the records and the saved data. Nearly all weights and odds allow one outcome,
 * so few tests need repeated draws.
 */
#include <gmock/gmock.h>

#include <set>

#include "features/fishing/ducks/duck_produce_config.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/ids.h"
#include "items/item_config.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/fake_tables.h"
#include "support/frames.h"
#include "support/logged.h"

namespace tamwick {
namespace {

// Two ponds, the second written first, so that 4981 takes the second zone column; a third row repeats 4982 and
// moves it to the third position.
constexpr const char* kAreas = R"(<r area_id="4982" level_need="17"/> <r area_id="4981" level_need="16"/>)"
                               R"(<r area_id="4982" level_need="18" item_need_1_id="1001" item_need_1_num="50"/>)";

// Class D: Near bites only in zone 2 (4981), Far only in zone 3 (4982). Class C: nobody. Class B: a fish whose bands
// all weigh nothing.
constexpr const char* kFish =
    R"(<r fish_id="1" class="D" class_weight="0" zone_2_weight="5" min_weight_1="1" max_weight_1="1")"
    R"( min_weight_2="2" max_weight_2="2" min_weight_3="3" max_weight_3="3" weight_1="1"/>)"
    R"(<r fish_id="2" class="D" class_weight="0" zone_3_weight="5" min_weight_1="1" max_weight_1="1" weight_3="1")"
    R"( min_weight_2="2" min_weight_3="2.5" max_weight_3="2.5"/>)"
    R"(<r fish_id="3" class="B" class_weight="4"/>)";

// Each of the first four tools carries one weight and so fixes the kind of catch: class D, C or B,
// or a crab. Tool 1044 is a net with a harvest time and a range of counts, and 1045 has no
// weights, for the failing draw.
constexpr const char* kTools =
    R"(<r fishing_tool_id="1040" normal_fish_weight="1"/>)"
    R"(<r fishing_tool_id="1041" green_fish_weight="1"/>)"
    R"(<r fishing_tool_id="1042" blue_fish_weight="1"/>)"
    R"(<r fishing_tool_id="1043" crab_weight="1"/>)"
    R"(<r fishing_tool_id="1044" harvest_time="60" min_harvest_num="2" max_harvest_num="4" normal_fish_weight="1"/>)"
    R"(<r fishing_tool_id="1045"/>)";

// Odds of 1 and 0 make a basket exact. The second row repeats key 1 and the third has key 0;
// neither may be kept.
constexpr const char* kDucks =
    R"(<r option_id="1" item_need_id="1001" item_need_num="200" basic_item_award_1="1081" min_basic_item_award_1="1")"
    R"( max_basic_item_award_1="1" basic_item_award_2="1082" min_basic_item_award_2="2" max_basic_item_award_2="2")"
    R"( item_award_1="1081" min_item_award_1="1" max_item_award_1="1" item_award_odds_1="1")"
    R"( item_award_2="1048" min_item_award_2="9" max_item_award_2="9" item_award_odds_2="1")"
    R"( extra_item_award="1082" min_extra_item_award="3" max_extra_item_award="3" extra_item_award_odds="0"/>)"
    R"(<r option_id="1" item_need_num="1"/> <r option_id="0" item_need_num="5"/>)";

class FishingRules : public testing::Test {
protected:
    // As with the expedition tables, the loaders come after UseTables. The level of 23 on item
    // 1081 is what later opens the trader.
    void SetUp() override {
        UseTables({{"fishing_area", kAreas},
                   {"fish_all", kFish},
                   {"fishing_harvest", kTools},
                   {"duck_produce", kDucks},
                   {"all_items", R"(<r id="1001" type="1"/> <r id="1081" type="20" level_need="23"/>)"},
                   {"basic_settings", R"(<r fishing_bigger_addition_1="0.5" fishing_bigger_addition_2="0.1")"
                                      R"( fishing_bigger_addition_3="0.15" duck_npc_cd="5400"/>)"}});
        BasicConfigMgr::DoInit();
        ItemConfigMgr::DoInit();
        FishingConfigMgr::DoInit();
        DuckProduceConfigMgr::DoInit();
    }

    // Gathers the different fish that many draws give. Failed draws add nothing, but a successful
    // catch that is not a fish would add 0, so comparing with an exact set also rules that out.
    static std::set<int> Draws(int tool, int area, int times = 200) {
        std::set<int> fish;
        for (int k = 0; k < times; ++k) {
            FishDraw draw;
            if (FishingConfigMgr::GetOneFish(tool, area, 0, draw)) fish.insert(draw.fishId);
        }
        return fish;
    }

    // Gives PlayerMgr a fresh player of this level and returns the same data. Ponds added to it
    // afterwards reach only the managers that the test passes it to.
    static PlayerDataFromLocal AtLevel(int level) {
        PlayerDataFromLocal data;
        data.level = level;
        PlayerMgr::instance().InitByDataNew(data);
        return data;
    }
};

TEST_F(FishingRules, TheZoneWeightGoesByTheRowPositionAndARepeatedKeyMovesIt) {
    // The position counts rows from 1 in written order, so 4981 in the second row reads
    // zone_2_weight. The repeat of 4982 in the third row replaces its level of 17 with 18 and its
    // position of 1 with 3.
    EXPECT_EQ(FishingConfigMgr::GetFishingAreaConfigUnit(4981)->m_Idx, 2);
    const FishingAreaConfigUnit* moved = FishingConfigMgr::GetFishingAreaConfigUnit(4982);
    EXPECT_EQ(moved->m_Idx, 3);
    EXPECT_EQ(moved->m_LevelNeed, 18);
    EXPECT_EQ(FishingConfigMgr::GetAllFishingAreaConfig().front()->m_Id, 4982);  // keeps its first place
    // Both fish belong to class D with a class weight of 0, so the zone weight alone decides: fish
    // 1 has 5 in zone 2, fish 2 has 5 in zone 3, and neither has any in the other's zone.
    EXPECT_EQ(Draws(1040, 4981), std::set<int>{1});
    EXPECT_EQ(Draws(1040, 4982), std::set<int>{2});
}

TEST_F(FishingRules, DrawsThatFindNothingSayWhyThroughTheirOutputs) {
    FishDraw draw;
    // No fish of the class: a fish item, but no fish.
    EXPECT_FALSE(FishingConfigMgr::GetOneFish(1041, 4981, 0, draw));
    EXPECT_EQ(draw.itemId, ItemId::Fish);
    EXPECT_EQ(draw.fishId, 0);
    // A tool without weights, or an unknown tool or pond: nothing at all.
    for (const auto& [tool, area] : {std::pair{1045, 4981}, {1099, 4981}, {1040, 4999}}) {
        // The same draw object still holds the fish item from the call above, so an item id of 0
        // proves that a failed call clears its output.
        EXPECT_FALSE(FishingConfigMgr::GetOneFish(tool, area, 0, draw));
        EXPECT_EQ(draw.itemId, 0);
    }
    // A catch that is not a fish.
    EXPECT_TRUE(FishingConfigMgr::GetOneFish(1043, 4981, 0, draw));
    EXPECT_EQ(draw.itemId, ItemId::Crab);
    EXPECT_EQ(draw.fishId, 0);
    // Bands that all weigh nothing still give the fish, weightless.
    EXPECT_TRUE(FishingConfigMgr::GetOneFish(1042, 4981, 0, draw));
    // Fish 3 has no zone weight at all and is drawn on its class weight of 4, so that weight
    // counts in this pond too.
    EXPECT_EQ(draw.fishId, 3);
    EXPECT_EQ(draw.weight, 0);
    EXPECT_EQ(draw.weightClass, 0);
}

TEST_F(FishingRules, TheBonusScalesTheWeightAndTheClassComesFromTheScaledWeight) {
    // The levels are shifted by one: 1 gives fishing_bigger_addition_2 and 2 gives
    // fishing_bigger_addition_3. Level 0 is treated as 1, so the 0.5 of the first column is not
    // what it returns.
    EXPECT_EQ(FishingConfigMgr::GetBifFishAdd(0), FishingConfigMgr::GetBifFishAdd(1));
    EXPECT_FLOAT_EQ(FishingConfigMgr::GetBifFishAdd(1), 0.1f);
    EXPECT_FLOAT_EQ(FishingConfigMgr::GetBifFishAdd(2), 0.15f);
    FishDraw draw;
    ASSERT_TRUE(FishingConfigMgr::GetOneFish(1040, 4982, 0, draw));  // Far, whose only band is 2.5
    EXPECT_FLOAT_EQ(draw.weight, 2.5f);
    EXPECT_EQ(draw.weightClass, 3);
    // The bonus is a share added to the weight: 1 * (1 + 1.0) = 2. That reaches min_weight_2, so
    // the class becomes 2 although the fish was drawn from band 1.
    ASSERT_TRUE(FishingConfigMgr::GetOneFish(1040, 4981, 1.0f, draw));  // Near, 1 doubled to 2
    EXPECT_FLOAT_EQ(draw.weight, 2);
    EXPECT_EQ(draw.weightClass, 2);
    const FishConfigUnit* near = FishingConfigMgr::GetFishConfigUnit(1);
    // A class begins at its least weight, that weight included, so 3 is already class 3. The most
    // of a band plays no part: 1.99 lies above the first band's 1 but below 2 and stays in class
    // 1.
    EXPECT_EQ(near->GetWeightClass(3), 3);
    EXPECT_EQ(near->GetWeightClass(1.99f), 1);
}

TEST_F(FishingRules, ANetDrawsBetweenItsLeastAndMostBothIncluded) {
    std::set<int> counts;
    // With only three possible counts, 300 draws are ample to meet both ends, so a range that left
    // out 4 would show.
    for (int k = 0; k < 300; ++k) counts.insert(FishingConfigMgr::GetFishingNetGetItemCnt(1044));
    EXPECT_EQ(counts, (std::set<int>{2, 3, 4}));
    // A tool whose row has no range of counts gives 0 and no error.
    EXPECT_EQ(FishingConfigMgr::GetFishingNetGetItemCnt(1040), 0);
    EXPECT_TRUE(FishingConfigMgr::GetFishingHarvestConfigUnit(1043)->IsBait());
    EXPECT_FALSE(FishingConfigMgr::GetFishingHarvestConfigUnit(1044)->IsBait());
}

TEST_F(FishingRules, LoadingFreesPondsWhoseCatchWasCutOffAndRepairsAFishWithoutItsItem) {
    PlayerDataFromLocal data = AtLevel(20);
    // Three kinds of saved pond: one with a tool but no catch, one with a fish id but no item id,
    // and one whose area is in no table. Loading frees the first, repairs the second and drops the
    // third with a log line.
    data.fishingAreaList = {
        {.m_Id = 4981, .m_FishingToolId = 1040},  // a rod game the last run cut off
        {.m_Id = 4982, .m_FishingToolId = 1040, .m_FishId = 2, .m_FishWeight = 1.5f},  // a fish without its item
        {.m_Id = 4999, .m_FishingToolId = 1040, .m_FishId = 2},                        // no such pond
    };
    FishingMgr& mgr = FishingMgr::instance();
    mgr.InitFishingAreaFromData(data);
    EXPECT_TRUE(WasLogged("fishing area 4999"));
    ASSERT_EQ(mgr.pFishingAreaList().size(), 2u);
    EXPECT_EQ(FishingMgr::AreaStateName(*mgr.GetFishingAreaUnit(4981)), "free");
    const FishingAreaPtr fish = mgr.GetFishingAreaUnit(4982);
    // The fish id is taken as proof of the catch, so the item id is filled in from it and the
    // player keeps the fish.
    EXPECT_EQ(fish->m_FishItemId, ItemId::Fish);
    EXPECT_EQ(FishingMgr::AreaStateName(*fish), "ready");
    EXPECT_TRUE(WasLogged("no fish fresh item!areaid:4982 fishid:2"));
    EXPECT_TRUE(mgr.CanGetFishItem());

    PlayerDataFromLocal saved;
    // The 5 is there to be overwritten: it shows that WriteTo sets the field itself and doesn't
    // leave the old value standing.
    saved.fishingLastTime = 5;
    mgr.WriteTo(saved);
    EXPECT_EQ(saved.fishingLastTime, 999u);
    // Freeing must reach the save as well, or the same cut-off game would come back at the next
    // loading. The first pond went in with tool 1040 and comes out with 0.
    EXPECT_EQ(saved.fishingAreaList.at(0).m_FishingToolId, 0);
}

TEST_F(FishingRules, ANetWithNothingInItIsFreedAtLoadingAndADoneNetIsReady) {
    PlayerDataFromLocal data = AtLevel(20);
    // The contents decide for a net, not its start time: 4981 has a start but no items and is
    // freed, while 4982 has an item and no start and is ready.
    data.fishingAreaList = {{.m_Id = 4981, .m_FishingToolId = 1044, .m_FishingBeginTime = 10},
                            {.m_Id = 4982, .m_FishingToolId = 1044, .m_FishingNetItemList = {{1, ItemId::Fish}}}};
    FishingMgr& mgr = FishingMgr::instance();
    mgr.InitFishingAreaFromData(data);
    EXPECT_EQ(FishingMgr::AreaStateName(*mgr.GetFishingAreaUnit(4981)), "free");
    EXPECT_EQ(FishingMgr::AreaStateName(*mgr.GetFishingAreaUnit(4982)), "ready");
}

TEST_F(FishingRules, TheFirstPondOpensFreeAtItsLevelAndOthersWaitForThePage) {
    AtLevel(15);
    FishingMgr& mgr = FishingMgr::instance();
    // Loading empty data makes no pond states. They appear at OnLevelUp, still locked at level 15.
    mgr.InitFishingAreaFromData(PlayerDataFromLocal{});
    EXPECT_TRUE(mgr.pFishingAreaList().empty());
    mgr.OnLevelUp();
    EXPECT_EQ(mgr.GetFishingUnlockAreaNum(), 0);
    EXPECT_EQ(mgr.pFishingAreaList().size(), 2u);  // every row has its state once looked up
    // Level 16 meets the need of 4981 exactly. The other pond needs 18, from the row that replaced
    // its 17, and stays locked.
    AtLevel(16);
    mgr.OnLevelUp();
    EXPECT_EQ(mgr.GetFishingUnlockAreaNum(), 1);
    EXPECT_FALSE(mgr.GetFishingAreaUnit(4981)->m_Lock);
    EXPECT_TRUE(mgr.GetFishingAreaUnit(4982)->m_Lock);
    // An id that is in no table gives null and gets no state of its own.
    EXPECT_EQ(mgr.GetFishingAreaUnit(4990), nullptr);
}

TEST_F(FishingRules, ACatchIsCountedOnlyWhenTheTablesGiveSomething) {
    AtLevel(16);
    FishingMgr& mgr = FishingMgr::instance();
    mgr.OnLevelUp();
    const FishingAreaPtr pond = mgr.GetFishingAreaUnit(4981);
    // The tables are asked first: when they give nothing, neither the record nor the pond may
    // change, as the next checks show.
    EXPECT_FALSE(mgr.LandCatch(1045, 4981, 0));  // a tool without weights
    EXPECT_TRUE(WasLogged("bait 1045 drew nothing"));
    EXPECT_EQ(PlayerMgr::instance().GetRecordsValue(ERecordsType::HarvestFishCount), 0);
    EXPECT_EQ(pond->m_FishItemId, 0);
    // A class without fish still lands the fish item, as a catch that is not a fish.
    EXPECT_TRUE(mgr.LandCatch(1041, 4981, 0));
    EXPECT_EQ(pond->m_FishItemId, ItemId::Fish);
    EXPECT_EQ(pond->m_FishId, 0);
    // The pond still holds the fish item from the call before, and this catch replaces it. The 2
    // is a bonus level worth 0.15, so fish 1 weighs 1 * 1.15.
    EXPECT_TRUE(mgr.LandCatch(1040, 4981, 2));
    EXPECT_EQ(pond->m_FishId, 1);
    EXPECT_FLOAT_EQ(pond->m_FishWeight, 1.15f);
    // Two of the three calls count: the failed one doesn't, while the fish item without a fish
    // does.
    EXPECT_EQ(PlayerMgr::instance().GetRecordsValue(ERecordsType::HarvestFishCount), 2);
}

TEST_F(FishingRules, ABasketKeepsItsTwoGoodsAndOnlyTheirChancesAddToThem) {
    DuckBasket basket;
    // Three rounds: award 1 always adds one down, award 2 is wheat and adds nothing, the extra never comes.
    ASSERT_NE(DuckProduceConfigMgr::GetDuckProduce(1, basket, 3), nullptr);
    // The basic goods come once and the chances once a round: 1 + 3 * 1 = 4 down, while the
    // feathers stay at the basic 2. Basic goods given in each round would make 6 of both.
    EXPECT_EQ(basket[0], (ItemIDAndNumUnit{ItemId::Eiderdown, 4}));
    EXPECT_EQ(basket[1], (ItemIDAndNumUnit{ItemId::Feather, 2}));
    // A repeated key is settled the other way round from the ponds: there the later row replaces
    // the values, here it is dropped and the price stays 200, not 1.
    EXPECT_EQ(DuckProduceConfigMgr::GetConfigUnit(1)->m_Price.m_ItemNum, 200);  // the first row stands
    EXPECT_EQ(DuckProduceConfigMgr::GetConfigUnit(0), nullptr);
    EXPECT_EQ(DuckProduceConfigMgr::GetDuckProduce(2, basket, 3), nullptr);
    // The basket still held 4 and 2 from the call above, so an unknown option must empty it as
    // well as return null.
    EXPECT_EQ(basket, DuckBasket{});
}

TEST_F(FishingRules, TheTraderOpensAtTheLevelOfDownAndRestsAfterASale) {
    PlayerDataFromLocal data = AtLevel(22);
    DuckProduceMgr& ducks = DuckProduceMgr::instance();
    // The level is read when the state is set up, so 22 leaves the trader locked. A later rise to
    // 23 takes effect through OnLevelUp.
    ducks.InitFromData(data);
    EXPECT_EQ(ducks.pNPCState(), EDuckMarketState::Lock);
    AtLevel(23);
    ducks.OnLevelUp();
    EXPECT_EQ(ducks.pNPCState(), EDuckMarketState::Idle);
    ASSERT_TRUE(ducks.CreateGetDuckProduce());
    EXPECT_EQ(ducks.pNPCState(), EDuckMarketState::Hold);
    // A basket on offer blocks a new one until it is collected, so goods can't be drawn again
    // before a sale.
    EXPECT_FALSE(ducks.CreateGetDuckProduce());
    ducks.OnCollectItems();
    EXPECT_EQ(ducks.pNPCState(), EDuckMarketState::Busy);
    PlayerDataFromLocal saved;
    ducks.WriteTo(saved);
    EXPECT_EQ(saved.duckProduceState, EDuckMarketState::Busy);
    // The rest is duck_npc_cd, 5400 seconds: at 5399 the trader is still busy, and two more
    // seconds bring it to 5401, past the end.
    RunSeconds(5399);
    EXPECT_EQ(ducks.pNPCState(), EDuckMarketState::Busy);
    RunSeconds(2);
    EXPECT_EQ(ducks.pNPCState(), EDuckMarketState::Idle);
}

}  // namespace
}  // namespace tamwick
