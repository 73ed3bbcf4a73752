/*
 * Runs the inventory against small tables written in the fixture. Gains and costs go through the
 * item manager, which passes coins, hearts and experience on to the player and keeps the other
 * items itself. The tests cover weighted draws, the barn's capacity, removals, summed costs,
 * chests, nested gains and saves.
 */
#include "items/item_mgr.h"

#include <gmock/gmock.h>

#include "items/barn/barn_config.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/fake_tables.h"

namespace tamwick {
namespace {

using namespace ItemId;
using testing::ElementsAre;
using Unit = ItemIDAndNumUnit;

// The first three have rows in the fixture's table; the last has none.
constexpr int Plank = 1009, Bundle = 1200, LuckyBox = 1201, Unknown = 9999;

class Inventory : public testing::Test {
protected:
    void SetUp() override {
        // The tables must be in place before the configs below load. The bundle leaves its second
        // slot out, so its experience and hearts are found only if reading goes on past a gap.
        UseTables({{"all_items", R"(
            <r id="1001" type="1"/> <r id="1003" type="3"/> <r id="1004" type="4"/> <r id="1093" type="32"/>
            <r id="1048" type="15" storage_type="1" market_show_able="1" show_weight="5" level_need="3"/>
            <r id="1049" type="15" storage_type="1" market_show_able="1" show_weight="0"/>
            <r id="1009" min_train_award_num="2" max_train_award_num="2" train_award_level_need="6" train_award_weight="1"/>
            <r id="1032" type="11" storage_type="2"/>
            <r id="1200" type="26" item_1="1048" num_1="20" item_3="1003" num_3="4" item_4="1004" num_4="2"/>
            <r id="1201" type="27" item_1="1048" num_1="1" weight_1="3" item_2="1001" num_2="1" weight_2="0" )"
                                 R"(item_3="1049" num_3="1" weight_3="7"/>)"},
                   {"barn", R"(<r level="1" capacity="10" upgrade_able="1"/> <r level="2" capacity="20"/>)"},
                   {"level", R"(<r level="1" exp_need="100"/>)"}});
        ItemConfigMgr::DoInit();
        BarnConfigMgr::DoInit();
        ExpLvlConfigMgr::DoInit();
        // Gives the barn a capacity of 10, on which the sums in the tests rest.
        items.SetWareHouseLevel(1);
    }

    ItemMgr& items = ItemMgr::instance();
    PlayerMgr& player = PlayerMgr::instance();
};

TEST_F(Inventory, TheCatalogueDrawsOnlyWhatHasWeightAndIsUnlocked) {
    ASSERT_TRUE(ItemConfigMgr::GetItemConfigUnit(CoopCoin));  // so that guild coins reach the guild's balance
    EXPECT_TRUE(ItemConfigMgr::GetItemConfigUnit(CoopCoin)->IsCoopCoin());
    // Wheat needs level 3, and Corn, which has no level requirement, has a weight of 0 and so
    // cannot be drawn.
    EXPECT_FALSE(ItemConfigMgr::GetMarketItem(2, false));
    EXPECT_FALSE(ItemConfigMgr::GetMarketItem(3, true));
    EXPECT_FALSE(ItemConfigMgr::GetTrainItemReward(5));
    // Repeated because the draws are random: one round could miss a wrong candidate.
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(ItemConfigMgr::GetMarketItem(3, false)->m_Id, Wheat);
        EXPECT_EQ(ItemConfigMgr::GetTrainItemReward(6), Unit(Plank, 2));
        // The first slot comes back in every round, although Corn has 7 of the box's 10 parts of
        // weight when boxes are opened.
        EXPECT_EQ(ItemConfigMgr::GetItemConfigUnit(LuckyBox)->GetChestItem(), Unit(Wheat, 1));
    }
}

TEST_F(Inventory, CapacityLimitsBarnItemsAlone) {
    EXPECT_TRUE(items.AddItem(Wheat, 9));
    EXPECT_TRUE(items.CanAddItem(Corn, 1));
    // Each entry fits alone beside the 9 already held, but together they make 11, so a list is
    // judged by its sum.
    EXPECT_FALSE(items.CanAddItems(ItemList{{Corn, 1}, {Wheat, 1}}));
    EXPECT_FALSE(items.CanAddItem(Unknown, 1));
    EXPECT_FALSE(items.AddItem(Corn, 2));
    // A refused gain adds nothing, not even the one piece that would have fitted.
    EXPECT_FALSE(items.GetItem(Corn));
    EXPECT_FALSE(items.AddItemAndPlayUIEffect(Corn, 2));

    EXPECT_TRUE(items.AddItem(Corn, 2, /*ignoreCapacity=*/true));
    // Ore has another storage type: it goes in although the barn is overfull at 11, and is left
    // out of the barn's count below.
    EXPECT_TRUE(items.CanAddItem(CopperOre, 50));
    EXPECT_TRUE(items.AddItem(CopperOre, 50));
    EXPECT_EQ(items.GetAllBarnableItemCnt(), 11u);
}

TEST_F(Inventory, ARemovalIsAllOrNothingAndSaysWhich) {
    items.AddItem(Wheat, 3);
    EXPECT_FALSE(items.AddItemAndPlayUIEffect(Wheat, -5));
    // Taking 5 from 3 fails without taking the 3.
    EXPECT_EQ(items.GetItemCnt(Wheat), 3u);
    EXPECT_TRUE(items.AddItemAndPlayUIEffect(Wheat, -3));
    // An item that reaches zero loses its entry instead of staying with a count of 0.
    EXPECT_FALSE(items.GetItem(Wheat));
}

TEST_F(Inventory, CostsAreSummedAndTakenFromTheirOwners) {
    items.AddItem(Coin, 60);
    items.AddItem(Heart, 5);
    items.AddItem(Wheat, 4);

    ItemList lack, has;
    // The two Wheat entries are summed to 6 and the empty entry is skipped. Of each cost, what is
    // held goes to one list and the rest to the other: Wheat 4 and 2, Coin 60 and 40.
    EXPECT_FALSE(items.CanConsume(ItemList{{Wheat, 3}, {Coin, 100}, {}, {Heart, 2}, {Wheat, 3}}, lack, has));
    EXPECT_THAT(lack, ElementsAre(Unit(Wheat, 2), Unit(Coin, 40)));
    EXPECT_THAT(has, ElementsAre(Unit(Wheat, 4), Unit(Coin, 60), Unit(Heart, 2)));
    EXPECT_TRUE(items.IfHaveAllRaw(ItemList{{Wheat, 4}, {}}));
    // This check looks at the manager's own items alone, so the player's 60 coins do not count.
    EXPECT_FALSE(items.IfHaveAllRaw(ItemList{{Coin, 1}}));

    items.Consume(has);
    EXPECT_EQ(player.pCoin(), 0u);
    EXPECT_EQ(player.pHeartNum, 3u);
    EXPECT_EQ(items.GetAllItemCnt(), 0u);
}

TEST_F(Inventory, ChestsOpenOnceAndIgnoreTheCapacity) {
    // The call returns false and opens a single bundle although five were asked for. Its 20 Wheat
    // go in past the capacity of 10.
    EXPECT_FALSE(items.AddItem(Bundle, 5));
    EXPECT_EQ(items.GetAllItemCnt(), 20u);
    EXPECT_EQ(player.pExp(), 4u);
    EXPECT_EQ(player.pHeartNum, 2u);

    for (int round = 0; round < 100; ++round) items.AddItem(LuckyBox, 1);
    EXPECT_EQ(items.GetAllItemCnt(), 120u);
    // Corn has weight 7 of 10, so about 70 of 100 boxes give it; the margin of 20 is more than
    // four standard deviations. The total of 120 above also shows that the coin slot of weight 0
    // was not drawn.
    EXPECT_NEAR(items.GetItemCnt(Corn), 70, 20);
}

TEST_F(Inventory, ExperienceGrantedDuringAGainWaitsForIt) {
    std::vector<uint32_t> totals;
    player.ExpChanged.Connect(Forever, [&](bool) {
        if (totals.empty()) {
            totals.push_back(0);
            // Granted from inside the signal for the first gain. Applied at once, it would make
            // the totals 0, 5, 5; held back until the signal is over, it gives 0, 2, 5.
            items.AddItem(Exp, 3);
        }
        totals.push_back(player.pExp());
    });
    player.AddExp(2);
    EXPECT_THAT(totals, ElementsAre(0, 2, 5));
}

TEST_F(Inventory, ASaveLoadsQuietlyWhateverItsLevelAndLoad) {
    PlayerDataFromLocal saved;
    // The table ends at level 2, so a saved 7 is brought down to 2, with a capacity of 20. The 31
    // saved items are all kept even so.
    saved.barnLvl = 7;
    saved.itemList = {{Corn, 30}, {Wheat, 1}};
    items.ItemAdded.Connect(Forever, [](int, int) { ADD_FAILURE() << "loading is no gain"; });
    items.InitFromData(saved);
    EXPECT_EQ(items.pBarnCapacity(), 20u);

    PlayerDataFromLocal written;
    items.WriteTo(written);
    EXPECT_EQ(written.barnLvl, 2);
    EXPECT_EQ(written.itemList, saved.itemList);
}

}  // namespace
}  // namespace tamwick
