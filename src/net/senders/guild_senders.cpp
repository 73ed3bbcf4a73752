/*
 * Turns guild actions into request records and hands each one to Send, which drops it without a
 * word when there is no connection. The methods return nothing and keep nothing, so a caller
 * cannot tell a dropped request from a sent one. Arguments go into the records by position, so
 * their order must match that of the fields. Several pairs of actions share one record and differ
 * only in a flag or an id.
 */
#include "net/send.h"
#include "player/player_mgr.h"
#include "protocol/records/guild.h"
#include "protocol/records/guild_requests.h"

namespace tamwick {

using namespace wire;

namespace {

// Creating and editing share this record, and `create` tells them apart. The name is a parameter
// of its own because an edit does not send the guild's m_Name. The braces refuse narrowing here,
// so a field of CooperativeUnit that is made wider than its counterpart stops the build.
C2G_CreateCooperative GuildRequest(bool create, const std::string& name, const CooperativeUnit& guild) {
    return {
        create,       name, guild.m_Desc, guild.m_MainLanguage, guild.m_Type, guild.m_NeedLvl, guild.m_ShowMatchData,
        guild.m_Badge};
}

}  // namespace

void NetCodeMgr::BeginUploadCreateCooperative(const CooperativeUnit& guild) {
    Send(GuildRequest(true, guild.m_Name, guild));
}

// The fixed word "edit" goes out in place of the name, so a name changed in `guild` does not reach
// the record.
void NetCodeMgr::BeginUploadEditCooperative(const CooperativeUnit& guild) { Send(GuildRequest(false, "edit", guild)); }

void NetCodeMgr::BeginUploadFindCooperative(const std::string& keyWord) {
    // The player's language is read at the moment of the search and cut to one byte: 256 would go
    // out as 0.
    Send(C2G_FindCooperative(keyWord, static_cast<uint8_t>(PlayerMgr::instance().pLanguage())));
}

void NetCodeMgr::BeginUploadGetCooperativeInfo(uint32_t guildId) { Send(C2G_GetCooperativeInfo(guildId)); }

void NetCodeMgr::BeginApplyCooperative(uint32_t guildId, const std::string& mailText) {
    Send(C2G_ApplyCooperative(guildId, mailText));
}

void NetCodeMgr::BeginQuitCooperative(uint32_t guildId) { Send(C2G_QuitCooperative(guildId)); }

void NetCodeMgr::BeginReplyApplyCooperative(int mailId, bool agree) { Send(C2G_ReplyCooperativeMail(mailId, agree)); }

// Builds the same record as the reply to an application. Only mailId says which of the two is
// being answered.
void NetCodeMgr::BeginReplyInviteCooperative(int mailId, bool agree) { Send(C2G_ReplyCooperativeMail(mailId, agree)); }

void NetCodeMgr::BeginKickoutCooperative(uint32_t playerId, const std::string& mailText) {
    Send(C2G_KickoutCooperative(playerId, mailText));
}

void NetCodeMgr::BeginChangeCooMemberRight(uint32_t playerId, int right, const std::string& mailText) {
    Send(C2G_ChangeCooMemberRight(playerId, right, mailText));
}

void NetCodeMgr::BeginInviteCooperative(uint32_t playerId, const std::string& mailText) {
    Send(C2G_InviteCooperative(playerId, mailText));
}

void NetCodeMgr::BeginCooItemRequest(int itemId) { Send(C2G_CooItemRequest(itemId)); }

void NetCodeMgr::BeginCooTalk(const std::string& text) { Send(C2G_CooTalk(text)); }

void NetCodeMgr::BeginCooperativeAllMsg() { Send(C2G_CooperativeAllMsg()); }

void NetCodeMgr::BeginCooGiveItem(int msgId, int itemId, bool useDiamond, int coins, int exp, int hearts) {
    Send(C2G_CooGiveItem(msgId, itemId, useDiamond, coins, exp, hearts));
}

void NetCodeMgr::BeginCooperativeTaskList() { Send(C2G_CooperativeTaskList()); }

void NetCodeMgr::BeginCooperativeGetTask(int position, int taskId) { Send(C2G_CooperativeGetTask(position, taskId)); }

void NetCodeMgr::BeginCooperativeDelTask(int position, int taskId) { Send(C2G_CooperativeDelTask(position, taskId)); }

void NetCodeMgr::BeginCooperativeRefreshTaskByDiamond(int position, int taskId) {
    Send(C2G_CooperativeRefreshTaskByDiamond(position, taskId));
}

void NetCodeMgr::BeginCooperativeWeekMatchTeams() { Send(C2G_CoopWeekMatchTeams()); }

void NetCodeMgr::BeginCooperativeBookTask(int position, int taskId, int time) {
    Send(C2G_CooperativeBookTask(position, taskId, time));
}

void NetCodeMgr::BeginCooperativeBuyTask() { Send(C2G_CooperativeBuyTask()); }

// One record asks for either season's ranking: the flag is true here and false for the current
// season.
void NetCodeMgr::BeginCooperativePrevSeasonMatchRank() { Send(C2G_CooperativeSeasonMatchRank{.m_PrevSeason = true}); }

void NetCodeMgr::BeginCooperativeCurrSeasonMatchRank() { Send(C2G_CooperativeSeasonMatchRank{.m_PrevSeason = false}); }

// The interseasonal site reward below uses the same record with the flag set, so the two rewards
// take separate requests.
void NetCodeMgr::BeginCooperativeGetWeekReward() {
    Send(C2G_CoopGetWeekReward{.m_IsGetInterseasonalSiteAward = false});
}

void NetCodeMgr::BeginCooperativeGetWeekInterseasonalSiteReward() {
    Send(C2G_CoopGetWeekReward{.m_IsGetInterseasonalSiteAward = true});
}

void NetCodeMgr::BeginUploadGetItemWithCoopCoin(int goodsId) { Send(C2G_GetItemWithCoopCoin(goodsId)); }

void NetCodeMgr::BeginForbitJoinMatch(uint32_t playerId) { Send(C2G_ForbitOtherJoinCoopMatch(playerId)); }

}  // namespace tamwick
