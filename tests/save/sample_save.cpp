/*
 * Builds one save with most of its sections filled, and the lookups that tell which kind its
 * buildings and fishing tools are. FullSave sets the leading fields and hands the same
 * PlayerDataFromLocal to five helpers in turn. Each helper writes fields that no other touches, so
 * their order doesn't matter. Values are mostly picked to show a field that is cut short, swapped
 * or read with the wrong sign. SampleLookups has to know each building type that AddTown places,
 * so the two change together.
 */
#include "save/sample_save.h"

namespace tamwick {
namespace {

// Its low 32 bits are zero: stored in 32 bits, T would come back as 0 and T + 5 as 5, so a
// narrowed time can't pass for the right one. The small offsets added to it below tell
// neighbouring times apart.
constexpr uint64_t T = 0x1'0000'0000;  // a time that needs all of its 64 bits

void AddTown(PlayerDataFromLocal& data) {
    // The id is worked out before the building is added, so the first gets 70000, the second
    // 70001, all too large for 16 bits. Each returned reference is done with before the next call,
    // so nothing depends on elements staying in place as the list grows.
    const auto add = [&data](uint16_t type) -> BuildingUnitData& {
        const uint32_t id = 70000 + data.buildingList.size();
        return data.buildingList.emplace_back(BuildingUnitData{id, type, 12, -39, 1, T + id, true, false});
    };
    add(BuildingId::Barn);
    // Three fields: one bare, one with wheat and a time, one with corn, its flag set and a time of
    // 0. The two trees below split in the same way, one harvestable and one with a start time.
    add(BuildingId::Farmland);
    add(BuildingId::Farmland).SetCrop(ItemId::Wheat, false, T + 1);
    add(BuildingId::Farmland).SetCrop(ItemId::Corn, true, 0);
    add(BuildingId::AppleTree).m_Harvestable = true;
    add(BuildingId::AppleTree).m_BeginProduceTime = T + 2;
    add(BuildingId::Flowers).m_FlowerGatherNum = 5;
    add(BuildingId::BlockArea).m_UnlockBlockNum = 3;

    BuildingUnitData& factory = add(BuildingId::XianBingFactory);
    // The factory has one start time for the whole building, the hive below one per slot, of which
    // only the first is set.
    factory.m_BeginProduceTime = T + 3;
    factory.SetProducing(std::vector{ItemId::Bread, 0, -1, -1});
    factory.SetGoodsDone(std::vector{ItemId::Bread, 0});
    BuildingUnitData& hive = add(BuildingId::Hive);
    hive.SetProducing(std::vector{ItemId::Honey, 0, 0, -1});
    // Honey sits in the second place behind a 0, so a reader that closes gaps or drops zeros would
    // change the list.
    hive.SetGoodsDone(std::vector{0, ItemId::Honey, 0, -1});
    hive.m_BeginProduceTimeList[0] = T + 4;

    data.recycleBuildingList = {{3060, 2, 70000}};
    data.roadDataList = {{1, -2, 3}, {2, -2, 4}};
    data.techList = {{64001, {1, 2, 3, 4}, {5, 6, 7, 8}}};
    data.itemList = {{ItemId::Wheat, 70000}};
}

void AddTrade(PlayerDataFromLocal& data) {
    data.orderRefreshCnt = 4;
    data.normalOrderContCnt = 5;
    data.orderList = {{10005, 2, T}};
    // Three trains, the last two left at their defaults. In the first, one seat sets only its
    // leading flag and the other fills in its fields, the -1 among them calling for a signed one.
    data.trainList = {{20001, 2, 3, 1, T, 600, 4, {{true}, {false, 1, true, 1005, 2, 77, -1, true}}}, {}, {}};
    data.boatOrderUnit = {
        .m_OrderId = 5, .m_Point = 6, .m_OrderBeginTime = T, .m_SerialId = 7, .m_NotGetCollectableItemTimes = 8};
    // The unit must have been assigned above before it is reached through the arrow. Only the
    // second box of the third group is set, so a mix-up of group and box indices would move it.
    data.boatOrderUnit->m_GroupData[2].m_BoxUnit[1] = {true, true, false, true, 77, 9};

    data.marketSerialId = 1;
    data.marketLastRefreshTi = T;
    data.unlockByDiamondCnt = 2;
    data.unlockByFriendCnt = 3;
    // An empty slot stands before the filled one, so the position in the array has to survive as
    // well as the content.
    data.marketSlotInfoArray = {{}, {1048, 4, 70000}};

    data.merchantSerialId = 1;
    data.hireState = EMerchantState::ItemShowing;
    data.showDiscountLastTi = T + 1;
    data.showDiscountId = 2;
    data.hireLastTi = T + 3;
    data.hireTime = 86400;
    data.buyLastTi = T + 5;
    data.merchantItemId = 1049;
    data.merchantItemCnt = {1, 2, 3};
    // 60000 fits in 16 bits only if they are unsigned; read as signed it would be -5536.
    data.merchantItemPrice = {4, 5, 60000};

    data.guestVistorSerialId = 1;
    data.guestVistorLoopCnt = 2;
    data.guestVistorBeginTime = T;
    data.guestVistorNPCId = 3;
    data.guestVistorRequestItemId = 4;
    data.guestVistorRequestItemNum = 5;
    data.guestVistorRequestTotalPrice = 70000;
    data.guestVistorSpecialItemId = 7;
    data.guestVistorSpecialItemNum = 8;
    data.cding = 1;
}

void AddOutdoors(PlayerDataFromLocal& data) {
    data.fishingLastTime = 999;
    data.fishingContDays = 2;
    // One area with bait, one with the net, a time and a catch, and one with its flag set and
    // little else. The tool ids of the first two are those that SampleLookups recognises as Bait
    // and Net. The fractions here and below, such as 0.5 and 7.25, are exact in binary and can be
    // compared for equality.
    data.fishingAreaList = {{4981, false, ItemId::NormalBait, 1, 2, 0.5f},
                            {4982, false, SAMPLE_NET, 0, 0, 0, T, {{1, 2}}},
                            {4983, true, 9}};
    data.fishBookList = {{1, 2.5f, 7.25f}};
    data.myBoat = {EXPEDITION_BOAT_STATE::GOING, 1, 2, 3, T, 0.25f, true, 1036};
    data.helpBoat = {.m_State = EXPEDITION_BOAT_STATE::AWARD, .m_AwardNormal = {{1, 2}}, .m_AwardBig = {{3, 4}}};
    data.currIslandSerialId = 4;
    data.islands = {{1, 2, 3, T, 5}};
    data.duckProduceState = EDuckMarketState::Hold;
    data.duckProduceItems = {{{1081, 1}, {1082, 2}}};
    data.beastSerialId = 3;
    data.beastRefreshLastTime = T;
    // One beast per state, each with the data that goes with it: times while driving, feed rewards
    // after feeding, drive rewards after driving.
    data.beasts = {{1, EBeastState::BEAST_DRIVING, 64001, 2, 3, 4, 5, T, T + 1},
                   {.m_State = EBeastState::BEAST_FEEDING_FINISH, .m_FeedRewardItems = {{1, 2}}},
                   {.m_State = EBeastState::BEAST_DRIVING_FINISH, .m_DriveRewardItems = {{3, 4}}}};
    data.mineLayerNum = 9;
    data.mineCurrGroupSerialId = 2;
    data.mineLayerGroupId = {70000, 70001};
    // The single layer carries the number set in mineLayerNum. Its first unit has an id alone, its
    // second an item and a count too.
    data.mineLayers = {{9, {{{66002}, {66027, 1032, 2}}}}};
}

void AddFriends(PlayerDataFromLocal& data) {
    data.luckChestLastRefreshTime = T;
    data.luckChestAwardList = {{1002, 3}};
    data.likeNum = 4;
    // Player 77 is the sender here and comes back in the gifts and tree help; the second mail has
    // 0, -1 and an empty name in those places.
    data.thankMailList = {{true, 1, 2, 77, 4, "Ivy", 5}, {false, 2, 1, 0, -1, "", 1}};
    data.sendGiftLastRefreshTime = T + 1;
    data.sendGiftPlayerList = {77, 78};
    data.giftList = {{true, 1, 77, 2, "Ivy", {1001, 20}}};
    data.currFriendGiftSearialId = 1;
    data.currHelpPatchSearialId = 2;
    // The two kinds of help fill different fields: the train seat uses 3 and 4, the boat box
    // leaves that pair at 0 and uses the 5 and 2 after it. The last id, 2, equals the serial set
    // just above.
    data.helpPatchList = {{1, 0, 2, "Ivy", EHelpType::TrainSeat, 3, 4}, {2, 77, 2, "", EHelpType::BoatBox, 0, 0, 5, 2}};
    data.currThankMailSerialId = 3;
    data.givingTreeState = 1;
    // The growing kernel has a start time and no reward, the ripe one a time of 0 and a reward.
    data.givingKernels = {{1, EGivingKernleState::GROWING, 2, T}, {2, EGivingKernleState::RIPE, 3, 0, {1002, 1}}};
    data.treeHelpCntLastRefreshTime = T + 2;
    data.toHelpTreeGrowList = {{77, 2}};
    data.treeHelpInfoList = {{77, -1, "Ivy", 70004, 1}};

    data.expIsSendHelp = 1;
    // The two directions of help name different players, 77 and 78, so that swapping them would be
    // noticed.
    data.expToHelpPlayerId = 77;
    data.expToHelpHeadIcon = 2;
    data.expToHelpPlayerName = "Ivy";
    data.expHelpMePlayerId = 78;
    data.expHelpMeHeadIcon = 3;
    data.expHelpMePlayerName = "Oak";
    data.expHelpMeCollect = 1;

    data.sysFriendTrainHelpRefreshTime = T + 3;
    data.sysFriendTrainList = {
        {.m_OrderId = 1, .m_Lvl = 1, .m_SeatList = {{false, 1, true, 0, 0, 42}, {}}, .m_SceneIdx = 1},
        {.m_Lvl = 1, .m_SceneIdx = 2}};
    data.sysFriendBoatHelpRefreshTime = T + 4;
    data.sysFriendBoatUnit = {.m_OrderId = 5, .m_OrderBeginTime = T};
    data.sysFriendBoatUnit->m_GroupData[1].m_BoxUnit[0] = {.m_IsHelp = true, .m_HelpPlayerId = 42};
    data.sysFriendExpHelpRefreshTime = T + 5;
    data.sysFriendExpHelpIslandId = 6;
    data.sysFriendExpBeginTime = T + 7;
    data.sysFriendTreeHelpRefreshTime = T + 8;
    data.sysFriendTreeHelpList = {{9, T, true}};
}

void AddProgress(PlayerDataFromLocal& data) {
    data.recordList = {{ERecordsType::HaveFarmlandCount, 30}, {ERecordsType::HarvestFishCount, 70000}};
    data.achiList = {{9003, 1, 3}};
    // Three slots: an item with its time, a zero id, and NoneSpace, the last two without a time.
    data.miracleSlotList = {{7001, T}, {0}, {ItemId::NoneSpace}};
    data.collectionList = {{1, 2, {{3, 4, 5, T}}}};
    data.timeRecoredList = {{ERecordsType::HarvestFarmlandCount_By10min, T, T + 5, 6}};
    data.storyTaskId = 80001;
    data.storyTaskState = 1;
    data.storyTaskFinishNum = {1, 2};
    data.houseUnlocked = true;
    data.furnitureList = {{1, 2, 3, 4, 5, 6, 7}};
    data.furnitureRecycleList = {{1, 2}};
    data.roomList = {{1, 2, 3}};
    // 40000, like 40001 in the floor list, is beyond a signed 16-bit number, whereas the opaque
    // ids need a sign for -5.
    data.newCollectionItemList = {40000};
    data.lastQuitCoopTime = T;
    data.opaqueIdList = {-5, 6};
    data.floorList = {40001};
    data.wallList = {1, 2};
    data.wasRating = true;
}

}  // namespace

// The lambdas capture nothing, so the lookups stay valid after this returns. A building type
// without a case gets nullopt, so a new one in AddTown needs its case here.
SaveLookups SampleLookups() {
    const auto buildingKind = [](int id, int) -> std::optional<EBuildingConfigType> {
        switch (id) {
            case BuildingId::Barn: return EBuildingConfigType::Barn;
            case BuildingId::BlockArea: return EBuildingConfigType::BlockArea;
            case BuildingId::Farmland: return EBuildingConfigType::Farmland;
            case BuildingId::Hive: return EBuildingConfigType::Bee;
            case BuildingId::Flowers: return EBuildingConfigType::Flower;
            case BuildingId::AppleTree: return EBuildingConfigType::Tree;
            case BuildingId::XianBingFactory: return EBuildingConfigType::CommonFactory;
            default: return std::nullopt;
        }
    };
    const auto fishingTool = [](int id) {
        if (id == SAMPLE_NET) return EFishingToolKind::Net;
        return id == ItemId::NormalBait ? EFishingToolKind::Bait : EFishingToolKind::Unknown;
    };
    return {buildingKind, fishingTool};
}

PlayerDataFromLocal FullSave() {
    // These values go in by position, not by name, so they must follow the order of the struct's
    // members. The Chinese name takes more bytes than characters in UTF-8, which shows up a length
    // counted in characters.
    PlayerDataFromLocal data{0, T, 42, "hunter2", 0x110, 3, "小镇", 500, 20, 1234, 9, 6, 2, 3, T + 1, 4};
    AddTown(data);
    AddTrade(data);
    AddOutdoors(data);
    AddFriends(data);
    AddProgress(data);
    return data;
}

}  // namespace tamwick
