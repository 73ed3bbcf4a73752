#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/core/singleton.h"

namespace tamwick {

namespace wire {
struct CooperativeUnit;
}

// What the features use of the game server: its clock, the upload of the save, and a sender for every message.
// Logging in and staying connected is GameSession's work; what arrives goes through ReceiveDispatcher.
class NetCodeMgr : public Singleton<NetCodeMgr> {
public:
    NetCodeMgr();
    ~NetCodeMgr() override;

    // Server time is whole Unix seconds; client time is Time::SinceStartup().
    uint64_t pNowServerTime() const;
    uint64_t GetServerTimeByClient(float clientTime) const;
    float GetClientTimeByServer(uint64_t serverTime) const;
    // Ties the two clocks together, as every login does.
    void SetReferenceTimes(float clientTime, uint64_t serverTime);

    // Once the town is entered: writes the save file and, while connected, uploads it.
    void BeginUploadGameData();
    // The same after `seconds`. Each request restarts the wait, so a burst of changes makes one upload.
    void BeginUploadGameDataDelay(float seconds);
    // From the session: the game connection's socket has written that much of what was sent with that id; a message
    // came on it; it is lost.
    void OnWritten(uint32_t connId, uint32_t sendId, int size);
    void OnReceived(uint32_t connId);
    void OnConnectionLost(uint32_t connId);
    // The last uploads were each lost with their connection before the server had said anything after them, so often
    // in a row that sending the save again at a login would only go into the next loss. An upload that the server's
    // next message follows ends it.
    bool UploadsKeepBeingCut() const { return m_UploadsCutInARow >= kCutsBeforeHoldingBack; }
    static constexpr int kCutsBeforeHoldingBack = 2;
    // When the town stands at a start (later calls do nothing): where the last run's last upload went into a loss of
    // the connection, the server's copy is older than the save, and the save is sent once now, before any change of the
    // town asks for it. The count of losses in a row is kept in the preferences, so that it carries over.
    void SendWhatTheLastRunLeftBehind();
    // An analytics event. False when it has to wait for a connection.
    bool BeginUploadEvent(std::string_view name, int value1, int value2 = 0, int value3 = 0);
    void TrySendCacheEvent();

    // The game connection's id, 0 for none.
    uint32_t pGSConn() const;
    int pGSPort() const;
    // The town's rebuild has begun, which ends the login attempt.
    void EndLoginAttempt();
    // Every building stands: handles the messages that were held back meanwhile.
    void OnAllBuildingInitFinish();

    // The senders below do nothing while not connected, and await no answer. Numbers keep their low bits.

    // Friends, visits and help.
    void BeginRefreshFriendInfo();
    void BeginAskBeFriend(uint32_t playerId);
    void BeginAskBeFriend(const std::string& inviteCode);
    void BeginReplyBeFriend(uint32_t playerId);
    void BeginReplyNotBeFriend(uint32_t playerId);
    void BeginCancelAskBeFriend(uint32_t playerId);
    void BeginDelFriend(uint32_t playerId);
    void BeginUploadRefreshStrangerList();
    void BeginVisitOther(uint32_t playerId);
    void BeginUploadLikePlayer(uint32_t playerId);
    void BeginUploadSendGiftTo(uint32_t playerId);
    void BeginUploadCollectGift(int serialId, uint32_t fromPlayerId);
    void BeginUploadCollectHelp(int serialId, uint32_t fromPlayerId);
    void BeginUploadCollectThankMail(int serialId);
    void BeginUploadTrainItemToHelp(uint32_t playerId, int trainSerialId, int train);
    void BeginUploadBoatOrderToHelp(uint32_t playerId, int boatSerialId, int group);
    void BeginUploadHelpTreeGrow(uint32_t playerId, uint32_t treeBuildingId);
    void BeginExpeditionStartToHelp(int boatSerialId, uint32_t playerId);
    void BeginUploadTrainThankItemHelper(uint32_t helperId, int train, int seat);
    void BeginUploadBoatOrderThankItemHelper(uint32_t helperId, int group, int box);
    void BeginUploadExpeditionThankHelper(uint32_t helperId);
    void BeginUploadGetBoatPointFriendTopList();
    void BeginUploadGetBoatPointGlobalTopList();
    void BeginUploadGetHelpTreeGrow(uint32_t treeBuildingId);
    void BeginOpenLuckyChest(bool ownTown);

    // The guild.
    void BeginUploadCreateCooperative(const wire::CooperativeUnit& guild);
    void BeginUploadEditCooperative(const wire::CooperativeUnit& guild);
    void BeginUploadFindCooperative(const std::string& keyWord);
    void BeginUploadGetCooperativeInfo(uint32_t guildId);
    void BeginApplyCooperative(uint32_t guildId, const std::string& mailText);
    void BeginQuitCooperative(uint32_t guildId);
    void BeginReplyApplyCooperative(int mailId, bool agree);
    void BeginReplyInviteCooperative(int mailId, bool agree);
    void BeginKickoutCooperative(uint32_t playerId, const std::string& mailText);
    void BeginChangeCooMemberRight(uint32_t playerId, int right, const std::string& mailText);
    void BeginInviteCooperative(uint32_t playerId, const std::string& mailText);
    void BeginCooItemRequest(int itemId);
    void BeginCooTalk(const std::string& text);
    void BeginCooperativeAllMsg();
    void BeginCooGiveItem(int msgId, int itemId, bool useDiamond, int coins, int exp, int hearts);
    void BeginCooperativeTaskList();
    void BeginCooperativeGetTask(int position, int taskId);
    void BeginCooperativeDelTask(int position, int taskId);
    void BeginCooperativeRefreshTaskByDiamond(int position, int taskId);
    void BeginCooperativeWeekMatchTeams();
    void BeginCooperativeBookTask(int position, int taskId, int time);
    void BeginCooperativeBuyTask();
    void BeginCooperativePrevSeasonMatchRank();
    void BeginCooperativeCurrSeasonMatchRank();
    void BeginCooperativeGetWeekReward();
    void BeginCooperativeGetWeekInterseasonalSiteReward();
    void BeginUploadGetItemWithCoopCoin(int goodsId);
    void BeginForbitJoinMatch(uint32_t playerId);

    // The town and the account. `seconds` is the time left from which a price in diamonds was worked out.
    void BeginUploadNewBuilding(uint32_t buildingId, int configId, int x, int y, int storeGoodsId, bool fromGuildStore);
    void BeginUploadNewFromRecycleBuilding(uint32_t buildingId, int configId, int x, int y);
    void BeginUploadMoveBuilding(uint32_t buildingId, int x, int y);
    void BeginUploadDeleteBuilding(uint32_t buildingId);
    void BeginUploadRecycleBuilding(uint32_t buildingId);
    void BeginUploadBuildFinishNow(uint32_t buildingId, int diamonds, int seconds);
    void BeginUploadBuildComplete(uint32_t buildingId);
    void BeginUpgradeBuilding(uint32_t buildingId, bool useDiamond);
    void BeginUpgradeBuildingByConfigId(int configId, bool useDiamond);
    void BeginUploadUnlockBlockArea(uint32_t buildingId, bool useDiamond);
    void BeginUploadEditRoad(int roadId,
                             const std::vector<std::pair<int, int>>& tiles);  // Road -1 removes; tiles are x, y.
    void BeginUploadProduce(uint32_t buildingId, int itemId, int slot, bool useDiamond);
    void BeginUploadProduceFinishNow(uint32_t buildingId, int itemId, int slot, int diamonds, int seconds);
    void BeginUploadCollect(uint32_t buildingId, int shelf, bool miracleEffect);
    void BeginUploadUnlockProducingCell(uint32_t buildingId, int slot);
    void BeginDeleteOrder(int orderIndex);
    void BeginRefreshOrder(int orderIndex, bool refreshNow, int diamonds, int seconds);
    void BeginCompleteOrder(int orderIndex, bool useDiamond);
    void BeginUploadAddItemTest(int itemId, int count);
    void BeginUploadSellItemWithCoin(int itemId, int count);
    void BeginUploadGetItemWithDiamond(int itemId, int count);
    void BeginUploadUpgradeBarn(bool useDiamond);
    void BeginClickLittleBubbleTip(int bubbleId, int exp);
    void BeginUploadCollectAchiAward(int achievementId);
    void BeginUploadUpgradeTech(int techId, int effectId, bool useDiamond);
    void BeginUploadEquipMiracle(uint32_t buildingId, int effectId, int slot, bool useDiamond);
    void BeginUploadUnequipMiracle(int slot);
    void BeginUploadUnlockMiracleSlot(int slot, bool useDiamond);
    void BeginUploadMiracleFistGiveItems();
    void BeginUploadCollectionGetReward(int collectionId, int rewardCount);
    void BeginGetStoryTaskAward(int serialId);
    void BeginUploadClientSettings(uint64_t settings);
    void BeginConnectQZOpenId(uint32_t openId, bool ignoreConnected);
    void BeginDisconnectQZOpenId(uint32_t openId);
    void BeginChangeVillageName(const std::string& name);
    void BeginChangeHeadIcon(int headIcon);

    // Trains, the boat, the market, the merchant and visitors.
    void BeginUploadTrainLoad(int train, int seat, bool useDiamond);
    void BeginUploadTrainStartOut(int train);
    void BeginUploadTrainHomeNow(int train, int diamonds, int seconds);
    void BeginUploadTrainCollectSeatAward(int train, int seat);
    void BeginUploadTrainItemHelp(int train, int seat);
    void BeginUploadBoatOrderSend(int orderId, bool timedOut);
    void BeginUploadGetBoatOrder();
    void BeginUploadGetBoatOrderByDiamond(int diamonds, int seconds);
    void BeginUploadBoatOrderAskHelp(int orderId, int group, int box);
    void BeginUploadMarketRefresh(int operateId, int serialId, int diamonds, int seconds);
    void BeginUploadMarketSlot(int slot, int operateId, int serialId, int diamonds);
    void BeginUploadMerchantRefresh(int operateId, int serialId);
    void BeginUploadMerchantHire(int operateId, int serialId);
    // The merchant's hire times, for the log line of the hire; supplied by the wiring.
    static inline std::function<std::string()> MerchantHireTimes;
    void BeginUploadMerchantBuy(int serialId, int slot, int itemId, int count, int price);
    void BeginUploadGuestVisit(int serialId, int operateId, bool useDiamond);
    void BeginUploadGivingTreeFinish(int operateId, int serialId, int diamonds);
    void BeginUploadBeastDealMode(int serialId, int operateId, bool useDiamond);
    void BeginUploadBeastVisitFinish(int serialId, int operateId, int diamonds, bool miracleEffect);
    void BeginUploadBeastRefresh();

    // Fishing, the mine, expeditions and the event game.
    void BeginUploadUnlockFishingArea(int areaId, bool useDiamond);
    void BeginUploadFishing(int areaId, int toolId, bool success, int bigFishBonus);
    void BeginUploadFishingNet(int areaId, int toolId);
    void BeginUploadCollectFishingItem(int areaId, int index);
    void BeginUploadFishingNetFinishNow(int areaId, int diamonds, int seconds);
    void BeginGetDuckProduce(bool more);
    void BeginUploadMineDig(int layer, int position, int toolId);
    void BeginUploadGetMineTileItem(int layer, int position);
    void BeginUploadGetMineTileLockChestItem(int layer, int position);
    void BeginUploadDelHeadMineLayer();
    void BeginUploadGetMineAllLayerData();
    void BeginUploadCurrShowingMineLayer(int layer);
    void BeginUploadMineStoreList();
    void BeginUploadMineBuyTool(int storeItemId, int count);
    void BeginUploadMineItemRePos(int fromLayer, int fromPosition, int toLayer);
    void BeginRefreshExpedition();
    void BeginUploadExpFinishByDiamond(int diamonds, int seconds, bool helpBoat);
    void BeginCollectExpeditionAward(int awardIndex);
    void BeginCollectExpeditionHelpAward(int awardIndex);
    void BeginUploadHuntCollectDefeatBonus();
    void BeginUploadHuntCollectHelpBonus();
    void BeginUploadHuntGetHelp(int index);
    void BeginMakeEventTicket(int maker, bool useDiamond);
    void BeginCollectEventTicket(int maker);
    void BeginEventTicketFinishByDiamond(int maker, int diamonds, int seconds);
    void BeginPlayEventGame();
    void BeginFinishEventGame(int points);
    void BeginCollectEventGameStageAward();
    void BeginGetEventPKMatchInfo();
    void BeginGetEventPointsGlobalRankList();
    void BeginGetEventPointsFriendRankList();
    void BeginGetEventPointsCoopRankList();

private:
    struct EventCache;

    void OnSaveCompressed(const Bytes& save, const Bytes& blob);
    bool IsConnected() const;
    // Defined in net/send.h.
    template <class Record>
    void Send(const Record& record);
    // For the acknowledgement of something the game has taken from the server: the server forgets it at the next
    // upload, so the acknowledgement waits behind every save taken before and still being packed, which lacks it.
    template <class Record>
    void SendAfterEarlierSaves(const Record& record);

    float m_ClientTime = 0;
    uint64_t m_ServerTime = 0;
    int m_BeginUploadGameDataDelayId = 0;
    int m_SavesBeingPacked = 0;
    std::vector<std::function<void()>> m_AfterSavesPacked;
    std::unique_ptr<EventCache> m_UploadEventList;
    // The last upload, until a message of the server follows it: what of it the socket has still to write.
    struct UploadOnItsWay {
        uint32_t connId = 0;
        uint32_t sendId = 0;
        int64_t left = 0;
    };
    std::optional<UploadOnItsWay> m_UploadOnItsWay;
    int m_UploadsCutInARow = 0;
    bool m_LeftBehindSent = false;
    void KeepCutsInARow(int count);
};

}  // namespace tamwick
