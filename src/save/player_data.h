#pragma once

#include <optional>
#include <string>
#include <vector>

#include "save/outdoor_records.h"
#include "save/progress_records.h"
#include "save/social_records.h"
#include "save/town_records.h"
#include "save/trade_records.h"

namespace tamwick {

// Everything a save holds, in the order it is stored. Managers copy from it when the town is rebuilt and fill it
// when the game is saved. payload.cpp says how wide each field is stored, and under which condition.
struct PlayerDataFromLocal {
    static constexpr int TRAIN_LINE_COUNT = 3;

    // Head
    int storgeVersion = 0;
    uint64_t timestamp = 0;
    uint32_t playerId = 0;  // 0 means no save
    std::string pwd;
    uint64_t settings = 0;
    int headIcon = 0;
    std::string villageName;
    uint32_t coinNum = 0;
    uint32_t diamondNum = 0;
    uint32_t exp = 0;
    uint32_t level = 0;
    uint32_t heartNum = 0;
    int barnLvl = 0;
    int loginContDays = 0;
    uint64_t loginLastTime = 0;
    int areaUnlockNum = 0;

    // Town
    std::vector<RecycleBuildingUnitData> recycleBuildingList;
    std::vector<BuildingUnitData> buildingList;
    std::vector<RoadDataUnit> roadDataList;
    std::vector<TechUnit> techList;
    std::vector<GoodsUnitData> itemList;

    // Order board and trains
    uint32_t orderRefreshCnt = 0;
    uint32_t normalOrderContCnt = 0;
    std::vector<OrderUnitData> orderList;
    std::vector<TrainUnit> trainList;

    // Achievements
    std::vector<RecordsDataUnit> recordList;
    std::vector<AchievementUnitData> achiList;

    // Chests, likes, mail and gifts
    uint64_t luckChestLastRefreshTime = 0;
    std::vector<ItemIDAndNumUnit> luckChestAwardList;
    uint32_t likeNum = 0;
    std::vector<ThankMailUnit> thankMailList;
    uint64_t sendGiftLastRefreshTime = 0;
    std::vector<uint32_t> sendGiftPlayerList;
    std::vector<GiftUnit> giftList;

    std::vector<MiracleSlotUnit> miracleSlotList;

    // Fishing
    uint64_t fishingLastTime = 0;
    int fishingContDays = 0;
    std::vector<FishingAreaUnit> fishingAreaList;
    std::vector<FishBookUnit> fishBookList;

    std::optional<BoatOrderUnit> boatOrderUnit;
    std::vector<CollectionUnit> collectionList;

    // Market
    int marketSerialId = 0;
    uint64_t marketLastRefreshTi = 0;
    int unlockByDiamondCnt = 0;
    int unlockByFriendCnt = 0;
    std::vector<MarketSlotUnit> marketSlotInfoArray;

    // Hired merchant
    int merchantSerialId = 0;
    EMerchantState hireState = EMerchantState::NoHire;
    uint64_t showDiscountLastTi = 0;
    int showDiscountId = 0;
    uint64_t hireLastTi = 0;
    int hireTime = 0;
    uint64_t buyLastTi = 0;
    int merchantItemId = 0;
    std::array<int, 3> merchantItemCnt{};
    std::array<int, 3> merchantItemPrice{};

    // Guest
    int guestVistorSerialId = 0;
    int guestVistorLoopCnt = 0;
    uint64_t guestVistorBeginTime = 0;
    int guestVistorNPCId = 0;
    int guestVistorRequestItemId = 0;
    int guestVistorRequestItemNum = 0;
    int guestVistorRequestTotalPrice = 0;
    int guestVistorSpecialItemId = 0;
    int guestVistorSpecialItemNum = 0;
    uint8_t cding = 0;

    // Expeditions; without `myBoat` there are none
    std::optional<ExpeditionBoatUnit> myBoat;
    std::optional<ExpeditionBoatUnit> helpBoat;
    int currIslandSerialId = 0;
    std::vector<IslandUnit> islands;

    // Duck market
    EDuckMarketState duckProduceState = EDuckMarketState::Lock;
    uint64_t duckProduceCDBeginTime = 0;
    std::array<ItemIDAndNumUnit, 2> duckProduceItems;

    // Wild beasts
    int beastSerialId = 0;
    uint64_t beastRefreshLastTime = 0;
    std::vector<BeastUnit> beasts;

    // Mine
    int mineLayerNum = 0;
    int mineCurrGroupSerialId = 0;
    std::vector<int> mineLayerGroupId;
    std::vector<MineLayerUnit> mineLayers;

    // Help from friends
    int currFriendGiftSearialId = 0;
    int currHelpPatchSearialId = 0;
    std::vector<HelpPatchUnit> helpPatchList;
    int currThankMailSerialId = 0;

    // Giving tree
    int givingTreeState = 0;
    std::vector<GivingKernelUnit> givingKernels;

    // Help with fruit trees
    uint64_t treeHelpCntLastRefreshTime = 0;
    std::vector<ToHelpTreeGrow> toHelpTreeGrowList;
    std::vector<TreeHelpInfo> treeHelpInfoList;

    // Help with expeditions
    uint8_t expIsSendHelp = 0;
    uint32_t expToHelpPlayerId = 0;
    int expToHelpHeadIcon = 0;
    std::string expToHelpPlayerName;
    uint32_t expHelpMePlayerId = 0;
    int expHelpMeHeadIcon = 0;
    std::string expHelpMePlayerName;
    uint8_t expHelpMeCollect = 0;

    std::vector<TimeRecored> timeRecoredList;

    // What the system friend has asked of the player
    uint64_t sysFriendTrainHelpRefreshTime = 0;
    std::vector<TrainUnit> sysFriendTrainList;
    uint64_t sysFriendBoatHelpRefreshTime = 0;
    std::optional<BoatOrderUnit> sysFriendBoatUnit;
    uint64_t sysFriendExpHelpRefreshTime = 0;
    int sysFriendExpHelpIslandId = 0;
    uint64_t sysFriendExpBeginTime = 0;
    uint64_t sysFriendTreeHelpRefreshTime = 0;
    std::vector<SysFriendTreeHelp> sysFriendTreeHelpList;

    // Story task
    int storyTaskId = 0;
    int storyTaskState = 0;
    std::vector<int> storyTaskFinishNum;

    // House; its lists are stored only once it is unlocked
    bool houseUnlocked = false;
    std::vector<FurnitureUnit> furnitureList;
    std::vector<FurnitureRecycleUnit> furnitureRecycleList;
    std::vector<RoomUnit> roomList;

    // Trailing values. The collection marks, the quit time and the rating count only in the player's own save.
    std::vector<int> newCollectionItemList;
    uint64_t lastQuitCoopTime = 0;
    std::vector<int> opaqueIdList;  // kept without being understood
    std::vector<int> floorList;
    std::vector<int> wallList;
    bool wasRating = false;

    bool operator==(const PlayerDataFromLocal&) const = default;
};

}  // namespace tamwick
