/*
 * Sends the requests that change the player's town: buildings, roads, production, orders, items,
 * technologies, miracles and settings. Each method fills one record and gives it to Send, which
 * drops it when there is no connection. Many records start with the server time, read as the
 * record is built, followed by an operation code that lets one record serve several actions.
 * Nothing is checked or changed locally here, apart from the road edit, which ignores empty
 * requests and sorts its tiles into lists.
 */
#include "net/send.h"
#include "protocol/records/session.h"
#include "protocol/records/town_requests.h"

namespace tamwick {

using namespace wire;

namespace {

// These numbers are sent, so they must not be renumbered. kStorage works in both directions: with
// C2G_NewBuilding the building comes out of storage, with C2G_DeleteBuilding it goes in.
enum Operation { kOrdinary = 1, kStorage = 2, kFromGuildStore = 3 };
constexpr int kRemoveRoad = -1;

}  // namespace

void NetCodeMgr::BeginUploadNewBuilding(uint32_t buildingId, int configId, int x, int y, int storeGoodsId,
                                        bool fromGuildStore) {
    // Both kinds of purchase send the same fields, so this code is what says which store
    // storeGoodsId belongs to.
    const int operation = fromGuildStore ? kFromGuildStore : kOrdinary;
    Send(C2G_NewBuilding(pNowServerTime(), operation, buildingId, configId, x, y, storeGoodsId));
}

// A building from storage is not bought, so the goods id is left at the record's default.
void NetCodeMgr::BeginUploadNewFromRecycleBuilding(uint32_t buildingId, int configId, int x, int y) {
    Send(C2G_NewBuilding(pNowServerTime(), kStorage, buildingId, configId, x, y));
}

void NetCodeMgr::BeginUploadMoveBuilding(uint32_t buildingId, int x, int y) {
    Send(C2G_MoveBuilding(pNowServerTime(), kOrdinary, buildingId, x, y));
}

void NetCodeMgr::BeginUploadDeleteBuilding(uint32_t buildingId) {
    Send(C2G_DeleteBuilding(pNowServerTime(), kOrdinary, buildingId));
}

// Differs from BeginUploadDeleteBuilding only in the operation code.
// BeginUploadNewFromRecycleBuilding is the way back.
void NetCodeMgr::BeginUploadRecycleBuilding(uint32_t buildingId) {
    Send(C2G_DeleteBuilding(pNowServerTime(), kStorage, buildingId));
}

void NetCodeMgr::BeginUploadBuildFinishNow(uint32_t buildingId, int diamonds, int seconds) {
    Send(C2G_BuildFinishNow(pNowServerTime(), buildingId, diamonds, seconds));
}

void NetCodeMgr::BeginUploadBuildComplete(uint32_t buildingId) {
    Send(C2G_BuildComplete(pNowServerTime(), kOrdinary, buildingId));
}

void NetCodeMgr::BeginUpgradeBuilding(uint32_t buildingId, bool useDiamond) {
    // The record can name its target by config id or by building id, and 0 marks the one not used.
    // Here it is a single building.
    Send(C2G_UpgradeBuilding(pNowServerTime(), 0, buildingId, useDiamond));
}

// The counterpart of BeginUpgradeBuilding: the target is a config id, and the building id is 0.
void NetCodeMgr::BeginUpgradeBuildingByConfigId(int configId, bool useDiamond) {
    Send(C2G_UpgradeBuilding(pNowServerTime(), configId, 0, useDiamond));
}

void NetCodeMgr::BeginUploadUnlockBlockArea(uint32_t buildingId, bool useDiamond) {
    Send(C2G_UnlockBlockArea(pNowServerTime(), kOrdinary, buildingId, useDiamond));
}

void NetCodeMgr::BeginUploadEditRoad(int roadId, const std::vector<std::pair<int, int>>& tiles) {
    // Road 0 names neither a road nor a removal, and without tiles there is nothing to edit, so no
    // message goes out.
    if (roadId == 0 || tiles.empty()) return;
    C2G_EditRoad edit;
    // One call either lays or removes, never both. Road 3 over tiles (4,5) and (4,6) puts two
    // entries with road 3 in m_AddList and leaves m_DelList empty; road -1 puts the same two tiles
    // in m_DelList, without a road id.
    for (const auto& [x, y] : tiles) {
        if (roadId > 0) edit.m_AddList.emplace_back(x, y, roadId);
        if (roadId == kRemoveRoad) edit.m_DelList.emplace_back(x, y);
    }
    Send(edit);
}

void NetCodeMgr::BeginUploadProduce(uint32_t buildingId, int itemId, int slot, bool useDiamond) {
    // The record takes the slot before the item, the reverse of this method's parameters. Both are
    // integers, so the compiler would not notice a mix-up.
    Send(C2G_Produce(pNowServerTime(), kOrdinary, buildingId, slot, itemId, useDiamond));
}

void NetCodeMgr::BeginUploadProduceFinishNow(uint32_t buildingId, int itemId, int slot, int diamonds, int seconds) {
    Send(C2G_ProduceFinishNow(pNowServerTime(), buildingId, slot, itemId, diamonds, seconds));
}

void NetCodeMgr::BeginUploadCollect(uint32_t buildingId, int shelf, bool miracleEffect) {
    // Here too the order changes: miracleEffect goes before the shelf.
    Send(C2G_Collect(pNowServerTime(), kOrdinary, buildingId, miracleEffect, shelf));
}

void NetCodeMgr::BeginUploadUnlockProducingCell(uint32_t buildingId, int slot) {
    Send(C2G_UnlockProducingCell(pNowServerTime(), kOrdinary, buildingId, slot));
}

// The record's first field names the order to delete and its second the one to refresh. Only the
// first is set here.
void NetCodeMgr::BeginDeleteOrder(int orderIndex) { Send(C2G_RefreshOrder(orderIndex)); }

void NetCodeMgr::BeginRefreshOrder(int orderIndex, bool refreshNow, int diamonds, int seconds) {
    // The leading 0 says that no order is being deleted, and moves orderIndex into the field for
    // refreshing.
    Send(C2G_RefreshOrder(0, orderIndex, refreshNow, diamonds, seconds));
}

void NetCodeMgr::BeginCompleteOrder(int orderIndex, bool useDiamond) {
    Send(C2G_CompleteOrder(orderIndex, useDiamond));
}

void NetCodeMgr::BeginUploadAddItemTest(int itemId, int count) {
    Send(C2G_AddItemTest(pNowServerTime(), kOrdinary, itemId, count));
}

void NetCodeMgr::BeginUploadSellItemWithCoin(int itemId, int count) {
    Send(C2G_SellItemWithCoin(pNowServerTime(), kOrdinary, itemId, count));
}

void NetCodeMgr::BeginUploadGetItemWithDiamond(int itemId, int count) {
    Send(C2G_GetItemWithDiamond(pNowServerTime(), kOrdinary, itemId, count));
}

void NetCodeMgr::BeginUploadUpgradeBarn(bool useDiamond) {
    Send(C2G_UpgradeBarn(pNowServerTime(), kOrdinary, useDiamond));
}

void NetCodeMgr::BeginClickLittleBubbleTip(int bubbleId, int exp) { Send(C2G_ClickLittleBubbleTip(bubbleId, exp)); }

void NetCodeMgr::BeginUploadCollectAchiAward(int achievementId) { Send(C2G_CollectAchiAward(achievementId)); }

void NetCodeMgr::BeginUploadUpgradeTech(int techId, int effectId, bool useDiamond) {
    Send(C2G_UpgradeTech(techId, effectId, useDiamond));
}

void NetCodeMgr::BeginUploadEquipMiracle(uint32_t buildingId, int effectId, int slot, bool useDiamond) {
    Send(C2G_EquipMiracleSlot(pNowServerTime(), buildingId, effectId, slot, useDiamond));
}

// Emptying a slot is sent as equipping it with building 0 and effect 0, free of diamonds. A check
// added to BeginUploadEquipMiracle must therefore let those zeros through.
void NetCodeMgr::BeginUploadUnequipMiracle(int slot) { BeginUploadEquipMiracle(0, 0, slot, false); }

void NetCodeMgr::BeginUploadUnlockMiracleSlot(int slot, bool useDiamond) {
    Send(C2G_UnlockMiracleSlot(pNowServerTime(), slot, useDiamond));
}

void NetCodeMgr::BeginUploadMiracleFistGiveItems() { Send(C2G_MiracleFirstGiveItems()); }

void NetCodeMgr::BeginUploadCollectionGetReward(int collectionId, int rewardCount) {
    Send(C2G_CollectionGetReward(pNowServerTime(), collectionId, rewardCount));
}

void NetCodeMgr::BeginGetStoryTaskAward(int serialId) { Send(C2G_GetStoryTaskAward(serialId)); }

// All settings travel together as one 64-bit value, so the caller must pass the full set and not
// just the bit that changed.
void NetCodeMgr::BeginUploadClientSettings(uint64_t settings) { Send(C2G_UploadClientSettings(settings)); }

void NetCodeMgr::BeginConnectQZOpenId(uint32_t openId, bool ignoreConnected) {
    Send(C2G_ConnectQZOpenId{.m_QZOpenId = openId, .m_IgnoreConnected = ignoreConnected});
}

void NetCodeMgr::BeginDisconnectQZOpenId(uint32_t openId) { Send(C2G_DisconnectQZOpenId(openId)); }

void NetCodeMgr::BeginChangeVillageName(const std::string& name) { Send(C2G_ChangeVillageName(name)); }

void NetCodeMgr::BeginChangeHeadIcon(int headIcon) { Send(C2G_ChangeHeadIcon(headIcon)); }

}  // namespace tamwick
