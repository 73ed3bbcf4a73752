#pragma once

#include "protocol/fields.h"
#include "protocol/msg_id.h"

// What the client asks about friends, visits, gifts and help.
namespace tamwick::wire {

enum class MailType : int16_t { Ask = 1, Accept = 2, Refuse = 3, Withdraw = 4, Remove = 5, RefreshFriends = 10 };
enum class HelpWhat : uint8_t { Train, Boat, Expedition };

struct C2G_MailTo {
    static constexpr MSG_ID ID = MSG_ID::MAIL_TO;
    MailType m_MailType = {};
    uint32_t m_ReplyMailId = 0;
    uint32_t m_ToPlayerId = 0;
    std::string m_InviteCode;
    void Fields(auto& io) { io(m_MailType, m_ReplyMailId, m_ToPlayerId, Fixed<7>(m_InviteCode)); }
};

struct C2G_RefreshStrangerList {
    static constexpr MSG_ID ID = MSG_ID::REFRESH_STRANGER_LIST;
    int32_t m_Time = 0;
    void Fields(auto& io) { io(m_Time); }
};

struct C2G_VisitOther {
    static constexpr MSG_ID ID = MSG_ID::VISIT_OTHER;
    uint32_t m_OtherPlayerId = 0;
    void Fields(auto& io) { io(m_OtherPlayerId); }
};

struct C2G_LikePlayer {
    static constexpr MSG_ID ID = MSG_ID::LIKE_PLAYER;
    uint32_t m_PlayerId = 0;
    void Fields(auto& io) { io(m_PlayerId); }
};

struct C2G_SendGiftTo {
    static constexpr MSG_ID ID = MSG_ID::SEND_GIFT_TO;
    uint32_t m_PlayerId = 0;
    void Fields(auto& io) { io(m_PlayerId); }
};

struct C2G_CollectGift {
    static constexpr MSG_ID ID = MSG_ID::COLLECT_GIFT;
    int32_t m_SerialId = 0;
    uint32_t m_FromPlayerId = 0;
    void Fields(auto& io) { io(m_SerialId, m_FromPlayerId); }
};

struct C2G_CollectHelp {
    static constexpr MSG_ID ID = MSG_ID::COLLECT_HELP;
    int32_t m_SerialId = 0;
    uint32_t m_FromPlayerId = 0;
    void Fields(auto& io) { io(m_SerialId, m_FromPlayerId); }
};

struct C2G_TrainItemToHelp {
    static constexpr MSG_ID ID = MSG_ID::TRAIN_ITEM_TO_HELP;
    uint32_t m_ToPlayerId = 0;
    int32_t m_TrainSerialId = 0;
    uint8_t m_SceneIdx = 0;
    void Fields(auto& io) { io(m_ToPlayerId, m_TrainSerialId, m_SceneIdx); }
};

struct C2G_BoatOrderLoadToHelp {
    static constexpr MSG_ID ID = MSG_ID::BOAT_ORDER_TO_HELP;
    uint32_t m_ToPlayerId = 0;
    int32_t m_SerialId = 0;
    uint8_t m_Group = 0;
    void Fields(auto& io) { io(m_ToPlayerId, m_SerialId, m_Group); }
};

struct C2G_ThankItemHelper {
    static constexpr MSG_ID ID = MSG_ID::ADV_THANK_ITEM_HELPER;
    uint32_t m_ToPlayerId = 0;
    HelpWhat m_HelpWhat = {};
    uint8_t m_SceneIdx = 0;
    uint8_t m_SeatIdx = 0;
    uint8_t m_Group = 0;
    uint8_t m_Box = 0;
    void Fields(auto& io) { io(m_ToPlayerId, m_HelpWhat, m_SceneIdx, m_SeatIdx, m_Group, m_Box); }
};

struct C2G_CollectThankMail {
    static constexpr MSG_ID ID = MSG_ID::COLLECT_THANK_MAIL;
    int32_t m_SerialId = 0;
    void Fields(auto& io) { io(m_SerialId); }
};

struct C2G_HelpTreeGrow {
    static constexpr MSG_ID ID = MSG_ID::HELP_TREE_GROW;
    uint32_t m_ToPlayerId = 0;
    uint32_t m_TreeBuildingId = 0;
    void Fields(auto& io) { io(m_ToPlayerId, m_TreeBuildingId); }
};

struct C2G_ExpeditionToHelp {
    static constexpr MSG_ID ID = MSG_ID::EXPEDITION_TO_HELP;
    int32_t m_ExpBoatSerialId = 0;
    uint32_t m_ToHelpPlayerId = 0;
    void Fields(auto& io) { io(m_ExpBoatSerialId, m_ToHelpPlayerId); }
};

struct C2G_GetBoatPointTopList {
    static constexpr MSG_ID ID = MSG_ID::GET_BOAT_POINT_TOP_LIST;
    uint8_t m_TopListType = 0;
    void Fields(auto& io) { io(m_TopListType); }
};

struct C2G_OpenLuckyChest {
    static constexpr MSG_ID ID = MSG_ID::OPEN_LUCKY_CHEST;
    bool m_SelfHome = false;
    void Fields(auto& io) { io(m_SelfHome); }
};

struct C2G_GetHelpTreeGrow {
    static constexpr MSG_ID ID = MSG_ID::GET_HELP_TREE_GROW;
    uint32_t m_TreeBuildingId = 0;
    void Fields(auto& io) { io(m_TreeBuildingId); }
};

}  // namespace tamwick::wire
