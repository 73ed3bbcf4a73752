/*
 * Sends what the player does with friends and other towns: friend requests, visits, likes, gifts,
 * help and thanks, and top lists. Most of it goes straight to Send, which drops a record when
 * there is no connection. Collecting a gift, help or a thank-you mail instead goes through
 * SendAfterEarlierSaves, so that it cannot overtake saves still being packed. The friend actions
 * share one mail record and differ in its type.
 */
#include "net/send.h"
#include "protocol/records/social_requests.h"

namespace tamwick {

using namespace wire;

namespace {

// Fills the mail id's place so that the player id after it lands in its own field.
constexpr uint32_t kNoMail = 0;
// The order is what is sent: 0 asks for friends, 1 for everyone.
enum TopList : uint8_t { kFriendsTopList, kGlobalTopList };

}  // namespace

void NetCodeMgr::BeginRefreshFriendInfo() { Send(C2G_MailTo(MailType::RefreshFriends)); }

void NetCodeMgr::BeginAskBeFriend(uint32_t playerId) { Send(C2G_MailTo(MailType::Ask, kNoMail, playerId)); }

// With an invite code there is no player id to give, so that field keeps its default. Naming the
// fields skips over it.
void NetCodeMgr::BeginAskBeFriend(const std::string& inviteCode) {
    Send(C2G_MailTo{.m_MailType = MailType::Ask, .m_InviteCode = inviteCode});
}

void NetCodeMgr::BeginReplyBeFriend(uint32_t playerId) { Send(C2G_MailTo(MailType::Accept, kNoMail, playerId)); }

void NetCodeMgr::BeginReplyNotBeFriend(uint32_t playerId) { Send(C2G_MailTo(MailType::Refuse, kNoMail, playerId)); }

void NetCodeMgr::BeginCancelAskBeFriend(uint32_t playerId) { Send(C2G_MailTo(MailType::Withdraw, kNoMail, playerId)); }

void NetCodeMgr::BeginDelFriend(uint32_t playerId) { Send(C2G_MailTo(MailType::Remove, kNoMail, playerId)); }

void NetCodeMgr::BeginUploadRefreshStrangerList() { Send(C2G_RefreshStrangerList()); }

void NetCodeMgr::BeginVisitOther(uint32_t playerId) { Send(C2G_VisitOther(playerId)); }

void NetCodeMgr::BeginUploadLikePlayer(uint32_t playerId) { Send(C2G_LikePlayer(playerId)); }

void NetCodeMgr::BeginUploadSendGiftTo(uint32_t playerId) { Send(C2G_SendGiftTo(playerId)); }

void NetCodeMgr::BeginUploadCollectGift(int serialId, uint32_t fromPlayerId) {
    // While m_SavesBeingPacked is 1 or more, a copy of the record waits in m_AfterSavesPacked; at
    // 0 it goes out at once. The connection is checked when it is finally sent, not when it is
    // queued.
    SendAfterEarlierSaves(C2G_CollectGift(serialId, fromPlayerId));
}

void NetCodeMgr::BeginUploadCollectHelp(int serialId, uint32_t fromPlayerId) {
    SendAfterEarlierSaves(C2G_CollectHelp(serialId, fromPlayerId));
}

void NetCodeMgr::BeginUploadCollectThankMail(int serialId) { SendAfterEarlierSaves(C2G_CollectThankMail(serialId)); }

void NetCodeMgr::BeginUploadTrainItemToHelp(uint32_t playerId, int trainSerialId, int train) {
    Send(C2G_TrainItemToHelp(playerId, trainSerialId, train));
}

void NetCodeMgr::BeginUploadBoatOrderToHelp(uint32_t playerId, int boatSerialId, int group) {
    Send(C2G_BoatOrderLoadToHelp(playerId, boatSerialId, group));
}

void NetCodeMgr::BeginUploadHelpTreeGrow(uint32_t playerId, uint32_t treeBuildingId) {
    Send(C2G_HelpTreeGrow(playerId, treeBuildingId));
}

// The boat's serial id comes before the player id, unlike in the help methods above. Both are
// integers, so swapped arguments would still compile.
void NetCodeMgr::BeginExpeditionStartToHelp(int boatSerialId, uint32_t playerId) {
    Send(C2G_ExpeditionToHelp(boatSerialId, playerId));
}

void NetCodeMgr::BeginUploadTrainThankItemHelper(uint32_t helperId, int train, int seat) {
    Send(C2G_ThankItemHelper(helperId, HelpWhat::Train, train, seat));
}

void NetCodeMgr::BeginUploadBoatOrderThankItemHelper(uint32_t helperId, int group, int box) {
    // The two zeros fill the train and seat fields, so that group and box reach their own.
    Send(C2G_ThankItemHelper(helperId, HelpWhat::Boat, 0, 0, group, box));
}

void NetCodeMgr::BeginUploadExpeditionThankHelper(uint32_t helperId) {
    // Train, seat, group and box all keep their defaults, as an expedition is thanked for as a
    // whole.
    Send(C2G_ThankItemHelper(helperId, HelpWhat::Expedition));
}

void NetCodeMgr::BeginUploadGetBoatPointFriendTopList() {
    Send(C2G_GetBoatPointTopList{.m_TopListType = kFriendsTopList});
}

void NetCodeMgr::BeginUploadGetBoatPointGlobalTopList() {
    Send(C2G_GetBoatPointTopList{.m_TopListType = kGlobalTopList});
}

void NetCodeMgr::BeginUploadGetHelpTreeGrow(uint32_t treeBuildingId) { Send(C2G_GetHelpTreeGrow(treeBuildingId)); }

void NetCodeMgr::BeginOpenLuckyChest(bool ownTown) { Send(C2G_OpenLuckyChest(ownTown)); }

}  // namespace tamwick
