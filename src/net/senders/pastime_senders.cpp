/*
 * Sends the requests of the side games: fishing, ducks, the mine, expeditions and hunts, event
 * tickets and event games. Each method fills one record and passes it to Send, which does nothing
 * while disconnected. Some records serve several actions, and then a special tool number, a flag
 * or a field left at its default tells the actions apart. Values such as diamonds and seconds come
 * from the caller and are sent unchecked.
 */
#include "net/send.h"
#include "protocol/records/pastime_requests.h"

namespace tamwick {

using namespace wire;

namespace {

// What a dig message means when it names no tool.
enum MineOperation { kTakeItem = 0, kDropTopLayer = -1, kOpenLockedChest = -2, kGetAllLayers = -3, kShowLayer = -4 };
// The values go out as they stand, 0 for global, 1 for friends and 2 for the guild, so a new
// ranking belongs at the end.
enum Ranking { kGlobalRanking, kFriendRanking, kGuildRanking };

}  // namespace

void NetCodeMgr::BeginUploadUnlockFishingArea(int areaId, bool useDiamond) {
    Send(C2G_UnlockFishingArea(areaId, useDiamond));
}

void NetCodeMgr::BeginUploadFishing(int areaId, int toolId, bool success, int bigFishBonus) {
    Send(C2G_Fishing(areaId, toolId, success, bigFishBonus));
}

// Uses the same record as BeginUploadFishing but leaves success and bonus at their defaults.
void NetCodeMgr::BeginUploadFishingNet(int areaId, int toolId) { Send(C2G_Fishing(areaId, toolId)); }

void NetCodeMgr::BeginUploadCollectFishingItem(int areaId, int index) { Send(C2G_CollectFishingItem(areaId, index)); }

void NetCodeMgr::BeginUploadFishingNetFinishNow(int areaId, int diamonds, int seconds) {
    Send(C2G_FishingNetFinishNow(pNowServerTime(), areaId, diamonds, seconds));
}

void NetCodeMgr::BeginGetDuckProduce(bool more) { Send(C2G_GetDuckProduce(more)); }

// toolId shares its field with MineOperation, so a real tool must not be numbered 0 or -1 to -4.
// With toolId 0 this would build the very record of BeginUploadGetMineTileItem.
void NetCodeMgr::BeginUploadMineDig(int layer, int position, int toolId) { Send(C2G_MineDig(layer, position, toolId)); }

void NetCodeMgr::BeginUploadGetMineTileItem(int layer, int position) { Send(C2G_MineDig(layer, position, kTakeItem)); }

void NetCodeMgr::BeginUploadGetMineTileLockChestItem(int layer, int position) {
    Send(C2G_MineDig(layer, position, kOpenLockedChest));
}

// This acts on no particular tile, so layer and position keep their defaults.
void NetCodeMgr::BeginUploadDelHeadMineLayer() { Send(C2G_MineDig{.m_ToolId = kDropTopLayer}); }

void NetCodeMgr::BeginUploadGetMineAllLayerData() { Send(C2G_MineDig{.m_ToolId = kGetAllLayers}); }

void NetCodeMgr::BeginUploadCurrShowingMineLayer(int layer) {
    Send(C2G_MineDig{.m_Layer = layer, .m_ToolId = kShowLayer});
}

void NetCodeMgr::BeginUploadMineStoreList() { Send(C2G_MineStoreList()); }

void NetCodeMgr::BeginUploadMineBuyTool(int storeItemId, int count) { Send(C2G_MineBuyTool(storeItemId, count)); }

// Only the target layer is named; the record is given no target position.
void NetCodeMgr::BeginUploadMineItemRePos(int fromLayer, int fromPosition, int toLayer) {
    Send(C2G_MineItemRePos(fromLayer, fromPosition, toLayer));
}

void NetCodeMgr::BeginRefreshExpedition() { Send(C2G_RefreshExpedition()); }

// The record wants helpBoat first, while the method takes it last.
void NetCodeMgr::BeginUploadExpFinishByDiamond(int diamonds, int seconds, bool helpBoat) {
    Send(C2G_ExpeditionFinishNow(helpBoat, diamonds, seconds));
}

void NetCodeMgr::BeginCollectExpeditionAward(int awardIndex) { Send(C2G_CollectExpeditionAward(awardIndex)); }

void NetCodeMgr::BeginCollectExpeditionHelpAward(int awardIndex) {
    // Naming the fields needs braces, which refuse to narrow an int, hence the cast. It keeps the
    // low byte only, so index 3 stays 3 but 256 would become 0.
    Send(C2G_CollectExpeditionAward{.m_ExpAwardIdx = static_cast<uint8_t>(awardIndex), .m_IsHelpAward = true});
}

// No index is given, since m_IsBigAward alone marks this award.
void NetCodeMgr::BeginUploadHuntCollectDefeatBonus() { Send(C2G_CollectExpeditionAward{.m_IsBigAward = true}); }

void NetCodeMgr::BeginUploadHuntCollectHelpBonus() { Send(C2G_CollectExpeditionAward{.m_IsHelpAward = true}); }

// Callers count from zero and the record from one, so index 0 goes out as 1.
void NetCodeMgr::BeginUploadHuntGetHelp(int index) { Send(C2G_HuntGetHelp(pNowServerTime(), index + 1)); }

void NetCodeMgr::BeginMakeEventTicket(int maker, bool useDiamond) { Send(C2G_MakeEventTicket(maker, useDiamond)); }

void NetCodeMgr::BeginCollectEventTicket(int maker) { Send(C2G_CollectEventTicket(maker)); }

void NetCodeMgr::BeginEventTicketFinishByDiamond(int maker, int diamonds, int seconds) {
    Send(C2G_EventTicketFinishByDiamond(maker, diamonds, seconds));
}

void NetCodeMgr::BeginPlayEventGame() { Send(C2G_PlayEventGame()); }

void NetCodeMgr::BeginFinishEventGame(int points) { Send(C2G_FinishEventGame(points)); }

void NetCodeMgr::BeginCollectEventGameStageAward() { Send(C2G_CollectEventGameStageAward()); }

void NetCodeMgr::BeginGetEventPKMatchInfo() { Send(C2G_GetEventGamePointsPKMatchInfo()); }

void NetCodeMgr::BeginGetEventPointsGlobalRankList() { Send(C2G_GetEventGamePointsRankList(kGlobalRanking)); }

void NetCodeMgr::BeginGetEventPointsFriendRankList() { Send(C2G_GetEventGamePointsRankList(kFriendRanking)); }

void NetCodeMgr::BeginGetEventPointsCoopRankList() { Send(C2G_GetEventGamePointsRankList(kGuildRanking)); }

}  // namespace tamwick
