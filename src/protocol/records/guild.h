/*
 * Lays out the guild messages that a server sends, built from a few shared pieces. CooperativeUnit
 * splits its layout into nested parts, which a search result, a whole guild and a settings change
 * reuse; WholeGuild adds the case of no guild. CooperativeMessage does the same for the board,
 * where the type is either on the wire or fixed by the notice that holds it. A value that decides
 * what follows, such as an id of 0 or a message type, goes first, since a reader must know it by
 * then.
 */
#pragma once

#include "protocol/records/common.h"

// What the server tells of guilds, their mail and their message board.
namespace tamwick::wire {

// How often a guild came first, second and third.
struct CooperativeWeekRankTopNum {
    uint16_t m_Top1Num = 0;
    uint16_t m_Top2Num = 0;
    uint16_t m_Top3Num = 0;
    void Fields(auto& io) { io(m_Top1Num, m_Top2Num, m_Top3Num); }
};

struct CooperativeMember {
    uint32_t m_PlayerId = 0;
    int16_t m_HeadRes = 0;
    uint32_t m_Lvl = 0;
    std::string m_VillageName;
    uint8_t m_MemberRight = 0;
    uint8_t m_TotalBuyTaskNum = 0;
    uint64_t m_JoinTime = 0;
    bool m_CantJoinMatch = false;
    void Fields(auto& io) {
        io(m_PlayerId, m_HeadRes, m_Lvl, m_VillageName, m_MemberRight, m_TotalBuyTaskNum, m_JoinTime, m_CantJoinMatch);
    }
};

// A guild. Messages carry different selections of its fields.
struct CooperativeUnit {
    uint32_t m_Id = 0;
    std::string m_Name;
    std::string m_Desc;
    std::string m_Code;
    int32_t m_MaxMemberNum = 0;
    uint8_t m_MainLanguage = 0;
    uint8_t m_Type = 0;  // How players may join.
    uint32_t m_NeedLvl = 0;
    bool m_ShowMatchData = false;
    GuildBadge m_Badge;
    uint8_t m_CurrCoopRank = 0;
    // This, the two point totals below and the member list travel only in WholeGuild; after a
    // search they hold their defaults.
    std::array<CooperativeWeekRankTopNum, 5> m_WeekRankTopNum{};
    int32_t m_HighestPoints = 0;
    int32_t m_CurrWeekPoints = 0;
    std::vector<CooperativeMember> m_Members;
    // Read from the wire in a search result, but counted from m_Members when a whole guild is
    // read.
    int16_t m_MemberNum = 0;
    bool m_HaveFriend = false;
    bool m_NearLvl = false;

    // The summary in a search result.
    void Fields(auto& io) {
        io(m_Id);
        ProfileFields(io);
        io(m_MemberNum, m_HaveFriend, m_NearLvl);
    }

    // Shared by ProfileFields and G2C_NotifyCooBaseChange, so a change here alters search results,
    // whole guilds and the change notice at once.
    void SettingFields(auto& io) { io(m_MainLanguage, m_Type, m_NeedLvl, m_ShowMatchData, m_Badge); }

    // Leaves out the id, because WholeGuild has to handle that first to learn whether a guild
    // follows.
    void ProfileFields(auto& io) {
        io(m_Name, m_Desc, Fixed<10>(m_Code), m_MaxMemberNum);
        SettingFields(io);
        io(m_CurrCoopRank);
    }
};

// A guild with its members, or the id 0 alone for no guild.
struct WholeGuild {
    // Refers to the caller's optional, which must outlive this wrapper; reading fills it in place.
    std::optional<CooperativeUnit>& guild;

    void Fields(auto& io) {
        // A local, since there may be no guild to hold the id while reading. Writing an empty
        // optional, or a guild whose id is 0, sends the 0 alone.
        uint32_t id = guild ? guild->m_Id : 0;
        io(id);
        // The optional is left as it was, not reset, so it reads as no guild only if it started
        // empty, as it does in a new record.
        if (id == 0) return;
        // Starts from a fresh unit, so m_HaveFriend and m_NearLvl, which do not travel here, are
        // false.
        if (io.kReading) guild.emplace().m_Id = id;
        guild->ProfileFields(io);
        io(guild->m_WeekRankTopNum, guild->m_HighestPoints, guild->m_CurrWeekPoints, List<int16_t>(guild->m_Members));
        // The count is not on the wire in this form: a list of 30 members gives 30.
        if (io.kReading) guild->m_MemberNum = static_cast<int16_t>(guild->m_Members.size());
    }
};

struct CooperativeMail {
    int32_t m_Id = 0;
    uint64_t m_Time = 0;
    int16_t m_MailType = 0;
    uint32_t m_FromPlayerId = 0;
    uint32_t m_FromLvl = 0;
    int16_t m_FromHeadRes = 0;
    std::string m_FromVillageName;
    uint32_t m_FromCooperativeId = 0;
    uint8_t m_FromMemberRight = 0;
    GuildBadge m_FromBadge;
    std::string m_FromCooperativeName;
    std::string m_MailText;

    void Fields(auto& io) {
        io(m_Id, m_Time, m_MailType, m_FromPlayerId, m_FromLvl, m_FromHeadRes, m_FromVillageName, m_FromCooperativeId);
        // A sender without a guild has id 0, and then the text follows at once. The three members
        // skipped keep their defaults.
        if (m_FromCooperativeId != 0) io(m_FromMemberRight, m_FromBadge, m_FromCooperativeName);
        io(m_MailText);
    }
};

struct G2C_CreateCooperative {
    static constexpr MSG_ID ID = MSG_ID::CREATE_COOPERATIVE;
    bool m_Create = false;  // False answers an edit.
    uint32_t m_Id = 0;
    int32_t m_MaxMemberNum = 0;
    std::string m_Code;
    uint64_t m_CreateTime = 0;
    void Fields(auto& io) { io(m_Create, m_Id, m_MaxMemberNum, Fixed<10>(m_Code), m_CreateTime); }
};

struct G2C_NotifyMyCooperative {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_MY_COOPERATIVE;
    int32_t m_CreateCooNeedCoinNum = 0;
    int32_t m_OpenNeedLevel = 0;
    int32_t m_ItemRequestCD = 0;
    uint64_t m_ItemRequestLastTime = 0;
    uint32_t m_CooCoin = 0;
    std::optional<CooperativeUnit> m_MyCooperativeUnit;
    std::vector<CooperativeMail> m_MyCooperativeMail;

    void Fields(auto& io) {
        io(m_CreateCooNeedCoinNum, m_OpenNeedLevel, m_ItemRequestCD, m_ItemRequestLastTime, m_CooCoin);
        // The guild may shrink to a single 0, but the mail list follows it in either case.
        io(WholeGuild(m_MyCooperativeUnit), ReversedList<int32_t>(m_MyCooperativeMail));
    }
};

struct G2C_FindCooperative {
    static constexpr MSG_ID ID = MSG_ID::FIND_COOPERATIVE;
    std::vector<CooperativeUnit> m_CooperativeList;
    void Fields(auto& io) { io(List<int16_t>(m_CooperativeList)); }
};

struct G2C_GetCooperativeInfo {
    static constexpr MSG_ID ID = MSG_ID::GET_COOPERATIVE_INFO;
    std::optional<CooperativeUnit> m_Cooperative;

    void Fields(auto& io) { io(WholeGuild(m_Cooperative)); }
};

struct G2C_NotifyCooMemberChange {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_COOP_MEMBER_CHANGE;
    uint32_t m_CooperativeId = 0;
    uint8_t m_Change = 0;  // 0 joined, 1 left, 2 changed.
    uint32_t m_PlayerId = 0;
    uint32_t m_Lvl = 0;
    int16_t m_HeadRes = 0;
    uint8_t m_Right = 0;
    std::string m_VillageName;
    bool m_CantJoinMatch = false;
    // The layout is the same for the three kinds of change, so a member who left still comes with
    // level, icon and name.
    void Fields(auto& io) {
        io(m_CooperativeId, m_Change, m_PlayerId, m_Lvl, m_HeadRes, m_Right, m_VillageName, m_CantJoinMatch);
    }
};

// The head's result says whether this is all mail or only the new.
struct G2C_NotifyMyCooperativeMail {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_COOP_MAIL_LIST;
    std::vector<CooperativeMail> m_MyCooperativeMail;
    void Fields(auto& io) { io(ReversedList<int32_t>(m_MyCooperativeMail)); }
};

struct G2C_NotifyCooBaseChange {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_COOP_BASE_CHANGE;
    // Only the id, the settings and the description are filled. The name, code, members and points
    // stay at their defaults, so this unit cannot replace a complete one.
    CooperativeUnit m_MyCooperativeUnit;

    void Fields(auto& io) {
        io(m_MyCooperativeUnit.m_Id);
        m_MyCooperativeUnit.SettingFields(io);
        io(m_MyCooperativeUnit.m_Desc);
    }
};

struct G2C_NotifyCooGiveItem {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_COOP_GIVE_ITEM;
    uint16_t m_ItemId = 0;
    uint16_t m_ItemNum = 0;
    uint32_t m_FromPlayerId = 0;
    uint32_t m_FromLvl = 0;
    int16_t m_FromHeadIcon = 0;
    std::string m_FromVillageName;
    void Fields(auto& io) { io(m_ItemId, m_ItemNum, m_FromPlayerId, m_FromLvl, m_FromHeadIcon, m_FromVillageName); }
};

// The numbers go on the wire as one byte, so they must not be renumbered.
enum class COOPERATIVE_MSG : uint8_t { TALK = 1, ITEM_REQUEST = 2, IN = 3, OUT = 4, HELP = 5, EDIT = 6, SYSTEM = 10 };

// One entry of the message board.
struct CooperativeMessage {
    // Has to stay the first member: the notices below set it by writing just
    // {COOPERATIVE_MSG::TALK} and the like. Left at {}, it is 0, which is none of the named types.
    COOPERATIVE_MSG m_Type = {};
    int32_t m_Id = 0;
    uint64_t m_Time = 0;
    uint32_t m_FromPlayerId = 0;
    int16_t m_FromHeadIcon = 0;
    std::string m_FromVillageName;
    std::string m_TalkMsg;
    uint16_t m_RequestItem = 0;
    uint16_t m_RequestNum = 0;
    uint16_t m_RequestGotNum = 0;
    uint16_t m_RewardCoin = 0;
    uint16_t m_RewardExp = 0;
    uint16_t m_RewardHeart = 0;
    uint32_t m_AgreePlayerId = 0;
    std::string m_AgreeVillageName;
    uint8_t m_HelpType = 0;

    // As an element of the whole board.
    void Fields(auto& io) {
        // The type comes first because ContentFields chooses by it.
        io(m_Type, m_Id, m_Time, m_FromPlayerId, m_FromHeadIcon, m_FromVillageName);
        ContentFields(io);
    }

    // As a notice of its own: the message id tells the type, and an item request does not describe its sender.
    void NoticeFields(auto& io) {
        // The type is not read here, so it must be set before the call; the notices do so in their
        // member initializers.
        io(m_Id, m_Time, m_FromPlayerId);
        if (m_Type != COOPERATIVE_MSG::ITEM_REQUEST) io(m_FromHeadIcon, m_FromVillageName);
        ContentFields(io);
    }

    // Carries what depends on the type. TALK has its text, ITEM_REQUEST six numbers and HELP one
    // byte, while EDIT and SYSTEM have nothing. IN and OUT end with a player id and, unless that
    // is 0, a name.
    void ContentFields(auto& io) {
        using enum COOPERATIVE_MSG;
        if (m_Type == TALK) io(m_TalkMsg);
        if (m_Type == ITEM_REQUEST)
            io(m_RequestItem, m_RequestNum, m_RequestGotNum, m_RewardCoin, m_RewardExp, m_RewardHeart);
        if (m_Type == HELP) io(m_HelpType);
        if (m_Type != IN && m_Type != OUT) return;
        io(m_AgreePlayerId);
        if (m_AgreePlayerId != 0) io(m_AgreeVillageName);
    }
};

struct G2C_NotifyCooTalkMsg {
    static constexpr MSG_ID ID = MSG_ID::COOP_TALK;
    // Decides how the notice is read, since its type is not on the wire. With another type here,
    // the bytes of the text would be taken for something else or left unread.
    CooperativeMessage m_TalkMsg = {COOPERATIVE_MSG::TALK};

    void Fields(auto& io) { m_TalkMsg.NoticeFields(io); }
};

struct G2C_NotifyCooItemRequestMsg {
    static constexpr MSG_ID ID = MSG_ID::COOP_ITEM_REQUEST;
    // With this type, NoticeFields goes from the sender's id straight to the six request numbers.
    CooperativeMessage m_Msg = {COOPERATIVE_MSG::ITEM_REQUEST};

    void Fields(auto& io) { m_Msg.NoticeFields(io); }
};

struct G2C_NotifyCooInMsg {
    static constexpr MSG_ID ID = MSG_ID::COOP_IN;
    CooperativeMessage m_Msg = {COOPERATIVE_MSG::IN};

    void Fields(auto& io) { m_Msg.NoticeFields(io); }
};

struct G2C_NotifyCooOutMsg {
    static constexpr MSG_ID ID = MSG_ID::COOP_OUT;
    CooperativeMessage m_Msg = {COOPERATIVE_MSG::OUT};

    void Fields(auto& io) { m_Msg.NoticeFields(io); }
};

struct G2C_NotifyCooHelpMsg {
    static constexpr MSG_ID ID = MSG_ID::COOP_HELP;
    CooperativeMessage m_Msg = {COOPERATIVE_MSG::HELP};

    void Fields(auto& io) { m_Msg.NoticeFields(io); }
};

struct G2C_NotifyCooEditMsg {
    static constexpr MSG_ID ID = MSG_ID::COOP_EDIT;
    // Brings only the id, time, sender, icon and name, as ContentFields adds nothing for EDIT.
    CooperativeMessage m_Msg = {COOPERATIVE_MSG::EDIT};

    void Fields(auto& io) { m_Msg.NoticeFields(io); }
};

struct G2C_NotifyCooDelMsg {
    static constexpr MSG_ID ID = MSG_ID::COOP_DEL_MSG;
    CooperativeMessage m_Msg;

    // Only the id travels; the type and the rest of the message mean nothing here.
    void Fields(auto& io) { io(m_Msg.m_Id); }
};

struct G2C_NotifyCooAllMsg {
    static constexpr MSG_ID ID = MSG_ID::COOP_ALL_MSG;
    std::vector<CooperativeMessage> m_MyCooperativeMsg;
    // Elements go through CooperativeMessage::Fields, which carries the type, so one list can mix
    // entries of different types.
    void Fields(auto& io) { io(ReversedList<uint16_t>(m_MyCooperativeMsg)); }
};

}  // namespace tamwick::wire
