/*
 * Lays out the guild requests that a client sends, from founding and joining a guild to its board,
 * tasks and matches. The records do not refer to each other: each has its message ID and a Fields
 * method that lists its members in wire order for reading and writing alike. Many IDs are shared
 * with a record that a server sends, so the direction of a message, and not its ID alone, tells
 * which record to read it as.
 */
#pragma once

#include "protocol/records/common.h"

// What the client asks of the guild.
namespace tamwick::wire {

// An edit carries the same full set of fields as a creation, so every setting has to be filled in,
// not just the changed ones.
struct C2G_CreateCooperative {
    static constexpr MSG_ID ID = MSG_ID::CREATE_COOPERATIVE;
    bool m_Create = false;  // False edits the guild.
    std::string m_Name;
    std::string m_Desc;
    uint8_t m_MainLanguage = 0;
    uint8_t m_Type = 0;
    uint32_t m_NeedLvl = 0;
    bool m_ShowMatchData = false;
    GuildBadge m_Badge;
    void Fields(auto& io) { io(m_Create, m_Name, m_Desc, m_MainLanguage, m_Type, m_NeedLvl, m_ShowMatchData, m_Badge); }
};

struct C2G_FindCooperative {
    static constexpr MSG_ID ID = MSG_ID::FIND_COOPERATIVE;
    std::string m_KeyWord;
    uint8_t m_Lang = 0;
    void Fields(auto& io) { io(m_KeyWord, m_Lang); }
};

// The answer, G2C_GetCooperativeInfo, has the same ID and holds the guild, or a lone id 0 for
// none.
struct C2G_GetCooperativeInfo {
    static constexpr MSG_ID ID = MSG_ID::GET_COOPERATIVE_INFO;
    uint32_t m_Id = 0;
    void Fields(auto& io) { io(m_Id); }
};

struct C2G_ApplyCooperative {
    static constexpr MSG_ID ID = MSG_ID::APPLY_COOPERATIVE;
    uint32_t m_CooperativeId = 0;
    std::string m_MailText;
    void Fields(auto& io) { io(m_CooperativeId, m_MailText); }
};

struct C2G_QuitCooperative {
    static constexpr MSG_ID ID = MSG_ID::QUIT_COOPERATIVE;
    uint32_t m_CooperativeId = 0;
    void Fields(auto& io) { io(m_CooperativeId); }
};

struct C2G_ReplyCooperativeMail {
    static constexpr MSG_ID ID = MSG_ID::REPLY_COOP_MAIL;
    int32_t m_MailId = 0;
    bool m_Reply = false;
    void Fields(auto& io) { io(m_MailId, m_Reply); }
};

// Names only the player, not the guild, unlike C2G_QuitCooperative and C2G_ApplyCooperative.
struct C2G_KickoutCooperative {
    static constexpr MSG_ID ID = MSG_ID::KICKOUT_COOP;
    uint32_t m_PlayerId = 0;
    std::string m_MailText;
    void Fields(auto& io) { io(m_PlayerId, m_MailText); }
};

struct C2G_ChangeCooMemberRight {
    static constexpr MSG_ID ID = MSG_ID::CHANGE_COOP_MEMBER_RIGHT;
    uint32_t m_PlayerId = 0;
    uint8_t m_Right = 0;
    std::string m_MailText;
    void Fields(auto& io) { io(m_PlayerId, m_Right, m_MailText); }
};

struct C2G_InviteCooperative {
    static constexpr MSG_ID ID = MSG_ID::INVITE_COOP;
    uint32_t m_PlayerId = 0;
    std::string m_MailText;
    void Fields(auto& io) { io(m_PlayerId, m_MailText); }
};

// Shares its ID with G2C_NotifyCooItemRequestMsg, whose body is quite different: here just the
// item, there a board entry with amounts and rewards.
struct C2G_CooItemRequest {
    static constexpr MSG_ID ID = MSG_ID::COOP_ITEM_REQUEST;
    uint16_t m_ItemId = 0;
    void Fields(auto& io) { io(m_ItemId); }
};

struct C2G_CooTalk {
    static constexpr MSG_ID ID = MSG_ID::COOP_TALK;
    std::string m_TalkMsg;
    void Fields(auto& io) { io(m_TalkMsg); }
};

// Has no fields, so the body is the packet head alone: 12 bytes, or 16 for the frame with its
// length field.
struct C2G_CooperativeAllMsg {
    static constexpr MSG_ID ID = MSG_ID::COOP_ALL_MSG;
    void Fields(auto&) {}
};

struct C2G_CooGiveItem {
    static constexpr MSG_ID ID = MSG_ID::COOP_GIVE_ITEM;
    int32_t m_MsgId = 0;
    uint16_t m_ItemId = 0;
    bool m_IsUseDiamond = false;
    // The three rewards are signed here but unsigned in CooperativeMessage, so the two agree only
    // from 0 to 32767.
    int16_t m_CoinReward = 0;
    int16_t m_ExpReward = 0;
    int16_t m_HeartReward = 0;
    void Fields(auto& io) { io(m_MsgId, m_ItemId, m_IsUseDiamond, m_CoinReward, m_ExpReward, m_HeartReward); }
};

struct C2G_CooperativeTaskList {
    static constexpr MSG_ID ID = MSG_ID::COOP_TASK_LIST;
    void Fields(auto&) {}
};

// Has the same layout as C2G_CooperativeDelTask and C2G_CooperativeRefreshTaskByDiamond; only the
// ID tells the three apart.
struct C2G_CooperativeGetTask {
    static constexpr MSG_ID ID = MSG_ID::COOP_GET_TASK;
    int32_t m_PosId = 0;
    int32_t m_TaskId = 0;
    void Fields(auto& io) { io(m_PosId, m_TaskId); }
};

struct C2G_CooperativeDelTask {
    static constexpr MSG_ID ID = MSG_ID::COOP_DEL_TASK;
    int32_t m_PosId = 0;
    int32_t m_TaskId = 0;
    void Fields(auto& io) { io(m_PosId, m_TaskId); }
};

struct C2G_CooperativeRefreshTaskByDiamond {
    static constexpr MSG_ID ID = MSG_ID::COOP_REFRESH_TASK_BY_DIAMOND;
    int32_t m_PosId = 0;
    int32_t m_TaskId = 0;
    void Fields(auto& io) { io(m_PosId, m_TaskId); }
};

struct C2G_CoopWeekMatchTeams {
    static constexpr MSG_ID ID = MSG_ID::COOP_WEEK_MATCH_TEAMS;
    void Fields(auto&) {}
};

// The time comes behind the position and task that the other task requests also start with.
struct C2G_CooperativeBookTask {
    static constexpr MSG_ID ID = MSG_ID::COOP_BOOK_TASK;
    int32_t m_PosId = 0;
    int32_t m_TaskId = 0;
    int32_t m_Time = 0;
    void Fields(auto& io) { io(m_PosId, m_TaskId, m_Time); }
};

struct C2G_CooperativeBuyTask {
    static constexpr MSG_ID ID = MSG_ID::COOP_BUY_TASK;
    void Fields(auto&) {}
};

// The answer repeats the region but not m_PrevSeason; it gives a season id instead.
struct C2G_CooperativeSeasonMatchRank {
    static constexpr MSG_ID ID = MSG_ID::COOP_SEASON_MATCH_RANK;
    uint8_t m_Region = 0;
    bool m_PrevSeason = false;
    void Fields(auto& io) { io(m_Region, m_PrevSeason); }
};

struct C2G_CoopGetWeekReward {
    static constexpr MSG_ID ID = MSG_ID::COOP_GET_WEEK_REWARD;
    bool m_IsGetInterseasonalSiteAward = false;
    void Fields(auto& io) { io(m_IsGetInterseasonalSiteAward); }
};

struct C2G_GetItemWithCoopCoin {
    static constexpr MSG_ID ID = MSG_ID::GET_ITEM_WITH_COOP_COIN;
    int32_t m_GoodsId = 0;
    void Fields(auto& io) { io(m_GoodsId); }
};

struct C2G_ForbitOtherJoinCoopMatch {
    static constexpr MSG_ID ID = MSG_ID::FORBIT_JOIN_COOP_MATCH;
    uint32_t m_PlayerId = 0;
    void Fields(auto& io) { io(m_PlayerId); }
};

}  // namespace tamwick::wire
