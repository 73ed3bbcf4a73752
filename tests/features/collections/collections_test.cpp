#include <gmock/gmock.h>

#include "features/collections/collection_config.h"
#include "features/collections/collection_mgr.h"
#include "features/collections/news/news_config.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "save/player_data.h"
#include "support/fake_tables.h"

namespace tamwick {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int Fern = 5001, Shell = 5002, Stone = 5003, Bone = 5004, Leaf = 5005;  // set 1, from layer 5 of the mine
constexpr int Bell = 5011, Lamp = 5012;  // set 4, tab 4, from boat 1; Lamp only in slot 6
constexpr int Stray = 5099;              // a collectible that is in no set

// Set 1 comes twice: the second row's values win, in the first row's place.
constexpr const char* kSets =
    R"(<r collection_id="1" collection_type="2" show_layer="9"/>)"
    R"(<r collection_id="4" collection_type="4" show_boat_num="1" item_1_id="5011" item_6_id="5012"/>)"
    R"(<r collection_id="1" collection_type="1" show_layer="5" item_1_id="5001" item_2_id="5002" item_3_id="5003" )"
    R"(item_4_id="5004" item_5_id="5005" step1_reward_1_id="1001" step1_reward_1_num="100" )"
    R"(step2_reward_2_id="1002" step2_reward_2_num="3"/>)";

class CollectionRecord : public testing::Test {
protected:
    void SetUp() override {
        std::string items =
            R"(<r id="1001" type="1"/> <r id="1002" type="2"/> <r id="1048" type="15" storage_type="1"/>)";
        for (const int id : {Fern, Shell, Stone, Bone, Leaf, Bell, Lamp, Stray}) {
            items += fmt::format(R"(<r id="{}" type="30" max_gain_num="{}"/>)", id, id == Leaf ? 0 : 3);
        }
        UseTables({{"all_items", items}, {"collection", kSets}});
        ItemConfigMgr::DoInit();
        CollectionConfigMgr::DoInit();
        inventory.ItemAdded.Connect(&collections, &CollectionMgr::OnItemAdded);
    }

    // What the mine would find in layer `layer`, over many draws.
    std::set<int> Draws(int way, int param) {
        std::set<int> found;
        for (int round = 0; round < 200; ++round)
            found.insert(CollectionConfigMgr::CreateNewCollectionItem(way, param));
        return found;
    }

    void Hold(int id, int count) {
        inventory.InitItemByData({static_cast<uint16_t>(id), static_cast<uint32_t>(count)});
    }
    const CollectionConfigUnit& Fossils() const { return *CollectionConfigMgr::GetCollectionConfigUnit(1); }

    ItemMgr& inventory = ItemMgr::instance();
    CollectionMgr& collections = CollectionMgr::instance();
};

TEST_F(CollectionRecord, ARepeatedRowRefillsItsSetInItsFirstPlace) {
    std::vector<int> order;
    for (const CollectionConfigUnit* set : CollectionConfigMgr::GetAllCollectionConfigUnit())
        order.push_back(set->m_Id);
    EXPECT_THAT(order, ElementsAre(1, 4));
    EXPECT_EQ(Fossils().m_ShowLayer, 5);
    EXPECT_EQ(Fossils().m_CollectionType, 1);
    EXPECT_EQ(Fossils().m_Reward_2_ByStep[1], (ItemIDAndNumUnit{1002, 3}));
    EXPECT_EQ(CollectionConfigMgr::GetCollectionConfByItemId(Shell), &Fossils());
    EXPECT_EQ(CollectionConfigMgr::GetCollectionConfByItemId(Lamp), nullptr);  // slot 6 is not searched
    EXPECT_EQ(CollectionConfigMgr::NewCollectionConfigUnit(1), nullptr);
    EXPECT_EQ(collections.GetAllCollectionStar(), 6);
}

TEST_F(CollectionRecord, ADrawTakesOpenSetsPiecesThatAreNotHeldToTheirMost) {
    EXPECT_THAT(Draws(CAWAY_MINE, 4), ElementsAre(0));
    // Leaf may never be drawn; Stone is held three times, its most.
    Hold(Stone, 3);
    EXPECT_THAT(Draws(CAWAY_MINE, 5), ElementsAre(Fern, Shell, Bone));
    // The boat's set shows Bell; Lamp lies in slot 6, where a find would belong to no set.
    EXPECT_THAT(Draws(CAWAY_BOAT, 1), ElementsAre(Bell));
    for (const auto [way, param] : {std::pair{CAWAY_TRAIN, 50}, {CAWAY_NONE, 5}, {CAWAY_END, 5}, {CAWAY_MINE, 0}}) {
        EXPECT_EQ(CollectionConfigMgr::CreateNewCollectionItem(way, param), 0) << way << " " << param;
    }
}

TEST_F(CollectionRecord, AFindIsRecordedOnceWithHowItWasFound) {
    inventory.AddItem(Shell, 1);
    collections.AddNewCollectionItem(Shell, CAWAY_MINE, 7);
    inventory.AddItem(Shell, 1);
    collections.AddNewCollectionItem(Shell, CAWAY_BOAT, 2);  // a second copy changes nothing
    inventory.AddItem(Bell, 1);
    collections.AddNewCollectionItem(Bell, CAWAY_BOAT, 3);  // a set of tab 4 keeps no place

    ASSERT_TRUE(collections.pCurCollectionData());
    const auto& sets = collections.pCurCollectionData()->m_CollectionUnitList;
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].m_CollectionId, 1);
    EXPECT_EQ(sets[0].m_GetRewardCnt, 0);
    ASSERT_EQ(sets[0].m_CollectionItemUnitList.size(), 1u);
    const CollectionItemUnit& shell = sets[0].m_CollectionItemUnitList[0];
    EXPECT_EQ(std::tuple(shell.m_CollectItemId, shell.m_FirstTimeAcquireId, shell.m_FirstTimeParam),
              std::tuple(Shell, int{CAWAY_MINE}, 7));
    EXPECT_EQ(collections.GetCollectionUnit(Bell)->m_FirstTimeParam, 0);
    EXPECT_EQ(collections.GetCollectionUnit(Bell)->m_FirstTimeAcquireId, CAWAY_BOAT);
    EXPECT_THAT(collections.pNewCollectionItemList(), ElementsAre(Shell, Bell));
    EXPECT_EQ(inventory.GetItemCnt(Shell), 2u);
}

TEST_F(CollectionRecord, APieceGainedAnyOtherWayIsRecordedToo) {
    inventory.AddItem(Fern, 1);
    const CollectionItemUnit* fern = collections.GetCollectionUnit(Fern);
    ASSERT_NE(fern, nullptr);
    EXPECT_EQ(fern->m_FirstTimeAcquireId, CAWAY_NONE);
    EXPECT_TRUE(collections.IsNew(Fern));
    // A second copy from the mine later on leaves the first find as it was.
    inventory.AddItem(Fern, 1);
    collections.AddNewCollectionItem(Fern, CAWAY_MINE, 6);
    EXPECT_EQ(collections.GetCollectionUnit(Fern)->m_FirstTimeAcquireId, CAWAY_NONE);
    inventory.AddItem(Stray, 1);  // in no set: there is nothing to record it in
    EXPECT_EQ(collections.GetCollectionUnit(Stray), nullptr);
}

TEST_F(CollectionRecord, LoadingMakesRecordAndInventoryAgree) {
    PlayerDataFromLocal save;
    save.collectionList = {{.m_CollectionId = 1,
                            .m_GetRewardCnt = 1,
                            .m_CollectionItemUnitList = {{.m_CollectItemId = Fern, .m_FirstTimeAcquireId = 1}}}};
    Hold(Shell, 2);  // held but never recorded: kept, and recorded now
    Hold(Stray, 1);  // in no set: kept as it is
    save.newCollectionItemList = {Bone, Shell, Shell, Fern};
    collections.InitFromData(save);

    EXPECT_EQ(inventory.GetItemCnt(Fern), 1u);  // a recorded find comes back with one copy
    EXPECT_EQ(inventory.GetItemCnt(Shell), 2u);
    EXPECT_EQ(inventory.GetItemCnt(Stray), 1u);
    ASSERT_NE(collections.GetCollectionUnit(Shell), nullptr);
    EXPECT_EQ(collections.GetGotRewardCntByCollectionId(1), 1);
    EXPECT_THAT(collections.pNewCollectionItemList(), ElementsAre(Shell, Fern));  // Bone is not held

    PlayerDataFromLocal written;
    collections.WriteTo(written);
    EXPECT_EQ(written.collectionList[0].m_CollectionItemUnitList.size(), 2u);
    EXPECT_THAT(written.newCollectionItemList, ElementsAre(Shell, Fern));

    collections.OnLoginClear();
    EXPECT_FALSE(collections.pCurCollectionData());
    EXPECT_THAT(collections.pNewCollectionItemList(), IsEmpty());
}

TEST_F(CollectionRecord, StarsCountTheFewestCopiesOfTheFiveAndPayOneStepEach) {
    EXPECT_EQ(collections.AddGotRewardCntByCollectionId(Fossils()), 0);  // no record: nothing changes
    for (const int id : {Fern, Shell, Stone, Bone}) Hold(id, 2);
    EXPECT_EQ(CollectionMgr::GetStars(Fossils()), 0);
    EXPECT_FALSE(collections.IsRewardReady(Fossils()));
    Hold(Leaf, 1);
    EXPECT_EQ(CollectionMgr::GetStars(Fossils()), 1);
    EXPECT_TRUE(collections.IsRewardReady(Fossils()));  // with no record at all, one star is enough
    Hold(Leaf, 4);
    EXPECT_EQ(CollectionMgr::GetStars(Fossils()), 2);  // at most 3, and the fewest held is 2

    collections.InitFromData({});  // records the five
    EXPECT_EQ(collections.AddGotRewardCntByCollectionId(Fossils()), 1);
    EXPECT_EQ(collections.AddGotRewardCntByCollectionId(Fossils()), 2);
    EXPECT_FALSE(collections.IsRewardReady(Fossils()));
    EXPECT_EQ(collections.GetCurCollectionStar(), 2);
    EXPECT_EQ(collections.GetCollectionCompleteTypeCnt(), 5);
    const CollectionConfigUnit& bells = *CollectionConfigMgr::GetCollectionConfigUnit(4);
    Hold(Bell, 3);
    EXPECT_EQ(CollectionMgr::GetStars(bells), 0);  // its slots 2 to 5 are empty
}

// Row 5 comes twice: the later values, in the first place. Row 0 is skipped; row 6 is loaded but not listed.
TEST(NewsTable, ARepeatedIdKeepsItsPlaceWithTheLaterValues) {
    UseTables({{"news", R"(<r id="5" showable="1" type="0" award_id_1="1001"/> <r id="0" showable="1"/>)"
                        R"(<r id="6" showable="0" type="1"/> <r id="5" showable="1" type="2" small_icon="a"/>)"}});
    NewsConfigMgr::DoInit();
    std::vector<int> ids;
    for (const NewsConfigUnit* news : NewsConfigMgr::GetAllNewsConfigUnit()) ids.push_back(news->m_Id);
    EXPECT_THAT(ids, ElementsAre(5, 6));
    ASSERT_EQ(NewsConfigMgr::GetAllShowableNewsConfigUnit().size(), 1u);
    const NewsConfigUnit& five = *NewsConfigMgr::GetNewsConfigUnit(5);
    EXPECT_EQ(five.m_Type, NewsConfigUnit::WithReadButton);
    EXPECT_EQ(five.m_SmallIcon, "a");
    EXPECT_EQ(five.m_RewardItemId[0], 0);
    EXPECT_EQ(NewsConfigMgr::NewNewsConfigUnit(6), nullptr);
}

}  // namespace
}  // namespace tamwick
