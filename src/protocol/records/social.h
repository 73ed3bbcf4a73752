/*
 * Carries what other players do to or for this one. Units such as FriendUnitData and HelpPatchUnit
 * appear in several messages, so changing one of them changes the layout of each message that
 * holds it. Records that name a friend call NameSystemFriend after the id and name have been
 * handled. Two layouts vary: a help patch by its type, and a visit by whether bytes remain after
 * the id. GiftDayOf is plain integer division, so second 86,399 is day 0 and second 86,400 is day
 * 1.
 */
#pragma once

#include "protocol/records/common.h"

// What the server tells of friends, visits, gifts, help and thanks.
namespace tamwick::wire {

struct G2C_FriendUnit {
    static constexpr MSG_ID ID = MSG_ID::FRIEND_UNIT;
    FriendUnitData m_Friend;

    void Fields(auto& io) {
        io(m_Friend);
        // Has to follow the line above, since a reader's id and name are filled only there.
        NameSystemFriend(io, m_Friend.m_FriendId, m_Friend.m_VillageName);
    }
};

// Uses the same unit as the friend messages but does not call NameSystemFriend for its entries.
struct G2C_StrangerList {
    static constexpr MSG_ID ID = MSG_ID::REFRESH_STRANGER_LIST;
    uint64_t m_LastRefreshTi = 0;
    int32_t m_RefreshFreq = 0;
    std::vector<FriendUnitData> m_StrangerList;
    void Fields(auto& io) { io(m_LastRefreshTi, m_RefreshFreq, List<uint8_t>(m_StrangerList)); }
};

// Numbering starts at 1, so a value-initialised HelpType is 0 and matches none of the names.
enum class HelpType : uint8_t { Train = 1, Boat = 2, Tree = 3, Expedition = 4 };

// One help that another player gave.
struct HelpPatchUnit {
    int32_t m_SerialId = 0;
    uint32_t m_FromPlayerId = 0;
    int16_t m_FromHeadResIcon = 0;
    std::string m_FromVillageName;
    HelpType m_HelpType = {};
    int32_t m_TrainSerialId = 0;
    uint8_t m_TrainIdx = 0;
    int32_t m_BoatSerialId = 0;
    uint8_t m_BoatGroup = 0;
    uint32_t m_TreeBuildingId = 0;
    int32_t m_ExpBoatSerialId = 0;

    void Fields(auto& io) {
        io(m_SerialId, m_FromPlayerId, m_FromHeadResIcon, m_FromVillageName, m_HelpType);
        // Each kind of help sends only the ids that locate it: a train needs a serial and an
        // index, a tree just its building. A type outside 1 to 4 matches no case and adds nothing,
        // so a new type needs its case on both ends. Returning io(...) from a void method works
        // because the call itself yields void.
        switch (m_HelpType) {
            case HelpType::Train: return io(m_TrainSerialId, m_TrainIdx);
            case HelpType::Boat: return io(m_BoatSerialId, m_BoatGroup);
            case HelpType::Tree: return io(m_TreeBuildingId);
            case HelpType::Expedition: return io(m_ExpBoatSerialId);
        }
    }
};

// The answer about a player who cannot be visited ends after the id.
struct G2C_VisitOther {
    static constexpr MSG_ID ID = MSG_ID::VISIT_OTHER;
    uint32_t m_OtherPlayerId = 0;
    int16_t m_HeadIcon = 0;
    uint32_t m_Level = 0;
    bool m_IsLike = false;
    uint32_t m_LikeNum = 0;
    uint32_t m_CooId = 0;
    GuildBadge m_CooBadge;
    uint32_t m_HelpFlag = 0;
    Bytes m_GameData;  // The visited player's compressed save.
    std::vector<HelpPatchUnit> m_HelpPatchList;
    // Fields does not touch it, so it stays true until other code changes it.
    bool m_IsBrokenBridge = true;  // Not on the wire.
    // The client adds the decoded save and the village name to it (VisitOtherData).

    void Fields(auto& io) {
        io(m_OtherPlayerId);
        // BytesLeft is needed only on a reader. As the condition is a compile-time one inside a
        // template, a writer without that method still compiles. The reference must be stripped
        // first, because decltype(io) is a reference type and has no members to name.
        if constexpr (std::remove_reference_t<decltype(io)>::kReading) {
            // Nothing left after the id means the short answer, and the other members keep their
            // defaults. A single further byte commits the reader to the full layout. A writer
            // skips this test and sends the full form.
            if (io.BytesLeft() == 0) return;
        }
        io(m_HeadIcon, m_Level, m_IsLike, m_LikeNum, m_CooId, m_CooBadge, m_HelpFlag, List<int32_t>(m_GameData));
        // On writing this is the number of patches to send. On reading the list is normally still
        // empty, and the next line replaces the value with the one from the wire.
        auto helpCount = static_cast<int16_t>(m_HelpPatchList.size());
        io(helpCount);
        // The count is signed, so the wire can hold a negative one: the bits 0xFFFF read as -1. It
        // has to be turned away before it is used as a number of elements.
        if (helpCount < 0) throw DecodeError("a visit with a negative help count");
        io.Elements(m_HelpPatchList, helpCount);
    }
};

struct G2C_NotifyLikeNum {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_LIKE_NUM;
    uint32_t m_LikeNum = 0;
    uint32_t m_SysFriendLikeNum = 0;
    bool m_IsLikeSysFriend = false;
    void Fields(auto& io) { io(m_LikeNum, m_SysFriendLikeNum, m_IsLikeSysFriend); }
};

// Begins with the mail type and then the serial, while ThankMailUnit has the serial first. The
// remaining members match, so the two are easily confused.
struct GiftUnit {
    int16_t m_MailType = 0;
    int32_t m_SerialId = 0;
    uint32_t m_FromPlayerId = 0;
    int16_t m_FromHeadResIcon = 0;
    std::string m_FromVillageName;
    void Fields(auto& io) { io(m_MailType, m_SerialId, m_FromPlayerId, m_FromHeadResIcon, m_FromVillageName); }
};

// The day on which the gifts a player may send are counted, on both sides of the connection: the server's calendar
// day (UTC) of a moment in server seconds. A device's own midnight would let the game offer a gift that the server
// then turns down.
constexpr int64_t GiftDayOf(uint64_t serverSeconds) { return static_cast<int64_t>(serverSeconds / 86'400); }

struct G2C_NotifyGift {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_GIFT;
    std::vector<GiftUnit> m_GiftList;
    void Fields(auto& io) { io(List<int16_t>(m_GiftList)); }
};

struct G2C_NotifyPlayerBaseChange {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_PLAYER_BASE_CHANGE;
    uint32_t m_PlayerId = 0;
    uint32_t m_CooId = 0;
    GuildBadge m_Badge;
    int16_t m_HeadRes = 0;
    uint32_t m_Lvl = 0;
    uint8_t m_IsNeedHelp = 0;
    std::string m_VillageName;
    void Fields(auto& io) { io(m_PlayerId, m_CooId, m_Badge, m_HeadRes, m_Lvl, m_IsNeedHelp, m_VillageName); }
};

struct G2C_NotifyHelpPatch {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_HELP_PATCH;
    std::vector<HelpPatchUnit> m_HelpPatchList;
    void Fields(auto& io) { io(List<int16_t>(m_HelpPatchList)); }
};

struct ThankMailUnit {
    int32_t m_SerialId = 0;
    int16_t m_MailType = 0;
    uint32_t m_FromPlayerId = 0;
    int16_t m_FromHeadResIcon = 0;
    std::string m_FromVillageName;

    void Fields(auto& io) {
        io(m_SerialId, m_MailType, m_FromPlayerId, m_FromHeadResIcon, m_FromVillageName);
        // Called per unit, so each mail has its sender's name handled as soon as its own members
        // are done, with no pass over the list afterwards.
        NameSystemFriend(io, m_FromPlayerId, m_FromVillageName);
    }
};

struct G2C_NotifyThankMail {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_THANK_MAIL;
    std::vector<ThankMailUnit> m_ThankMailList;
    void Fields(auto& io) { io(List<int16_t>(m_ThankMailList)); }
};

// The three notices about help for others end with the same trio of helper, icon and flag. They
// differ in how they locate the help: a scene and a serial here, a serial and a group for a boat,
// a serial alone for an expedition.
struct G2C_NotifyOtherTrainLoad {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_OTHER_TRAIN_LOAD;
    uint32_t m_NeedHelpPlayerId = 0;
    uint8_t m_SceneIdx = 0;
    int32_t m_TrainSerialId = 0;
    uint32_t m_PlayerId = 0;  // The helper.
    int16_t m_HeadIcon = 0;
    uint8_t m_NeedHelpIsHelp = 0;  // The owner still asks for help.
    void Fields(auto& io) {
        io(m_NeedHelpPlayerId, m_SceneIdx, m_TrainSerialId, m_PlayerId, m_HeadIcon, m_NeedHelpIsHelp);
    }
};

struct G2C_NotifyOtherBoatOrderLoad {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_OTHER_BOAT_LOAD;
    uint32_t m_NeedHelpPlayerId = 0;
    int32_t m_SerialId = 0;
    uint8_t m_Group = 0;
    uint32_t m_PlayerId = 0;
    int16_t m_HeadIcon = 0;
    uint8_t m_NeedHelpIsHelp = 0;
    void Fields(auto& io) { io(m_NeedHelpPlayerId, m_SerialId, m_Group, m_PlayerId, m_HeadIcon, m_NeedHelpIsHelp); }
};

struct G2C_NotifyOtherExpeditionBeHelp {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_OTHER_EXPEDITION_LOAD;
    uint32_t m_NeedHelpPlayerId = 0;
    int32_t m_ExpBoatSerialId = 0;
    uint32_t m_PlayerId = 0;
    int16_t m_HeadIcon = 0;
    uint8_t m_NeedHelpIsHelp = 0;
    void Fields(auto& io) { io(m_NeedHelpPlayerId, m_ExpBoatSerialId, m_PlayerId, m_HeadIcon, m_NeedHelpIsHelp); }
};

struct G2C_ExpeditionStart {
    static constexpr MSG_ID ID = MSG_ID::EXPEDITION_TO_HELP;
    void Fields(auto&) {}
};

struct BoatPointRank {
    uint32_t m_PlayerId = 0;
    uint32_t m_Lvl = 0;
    int16_t m_HeadRes = 0;
    std::string m_VillageName;
    uint32_t m_Point = 0;
    void Fields(auto& io) { io(m_PlayerId, m_Lvl, m_HeadRes, m_VillageName, m_Point); }
};

struct G2C_GetBoatPointTopList {
    static constexpr MSG_ID ID = MSG_ID::GET_BOAT_POINT_TOP_LIST;
    // G2C_NotifyEventGamePointsRankList numbers its lists the other way round, with 0 for everyone
    // and 1 for friends.
    uint8_t m_TopListType = 0;  // 0 friends, 1 everyone.
    std::vector<BoatPointRank> m_TopList;
    void Fields(auto& io) { io(m_TopListType, List<uint16_t>(m_TopList)); }
};

// The list holds bare player ids, not units with a Fields of their own.
struct G2C_NotifySendGift {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_SEND_GIFT;
    int16_t m_GiftTotalNum = 0;
    std::vector<uint32_t> m_SendPlayerList;
    void Fields(auto& io) { io(m_GiftTotalNum, List<int16_t>(m_SendPlayerList)); }
};

// FromHelpTreeGrow in player_data.h has the same members, but with the name in third place on the
// wire.
struct G2C_NotifyHelpTreeGrow {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_HELP_TREE_GROW;
    uint32_t m_FromPlayerId = 0;
    int16_t m_HeadIcon = 0;
    uint32_t m_TreeBuildingId = 0;
    bool m_Got = false;
    std::string m_VillageName;
    void Fields(auto& io) { io(m_FromPlayerId, m_HeadIcon, m_TreeBuildingId, m_Got, m_VillageName); }
};

struct G2C_NotifyGivingTree {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_GIVING_TREE;
    int32_t m_TreeLevel = 0;
    int32_t m_HeartsTotalNeedNum = 0;
    int32_t m_IsUpGradeable = 0;
    float m_FinKernelTiReducePerByNextLv = 0;
    int32_t m_AddKernelTypeByNextLv = 0;
    int32_t m_AddFruitCntByNextLv = 0;
    int32_t m_HeartsToNextLevelNum = 0;
    int32_t m_MaxKernelPlaceCnt = 0;
    uint64_t m_RefreshTi = 0;
    int32_t m_KernelCnt = 0;
    void Fields(auto& io) {
        io(m_TreeLevel, m_HeartsTotalNeedNum, m_IsUpGradeable, m_FinKernelTiReducePerByNextLv, m_AddKernelTypeByNextLv,
           m_AddFruitCntByNextLv, m_HeartsToNextLevelNum, m_MaxKernelPlaceCnt, m_RefreshTi, m_KernelCnt);
    }

    // Reading the message leaves these lists as they were. In a fresh object they are empty, and
    // the getters below return an empty string until other code fills them.
    std::vector<std::string> m_KernelNameString;  // These three are not on the wire.
    std::vector<std::string> m_KernelDescString;
    std::vector<std::string> m_KernelResString;

    std::string GetKernelNameStr(size_t kernel) const { return TextAt(m_KernelNameString, kernel); }
    std::string GetKernelDescStr(size_t kernel) const { return TextAt(m_KernelDescString, kernel); }
    std::string GetKernelResStr(size_t kernel) const { return TextAt(m_KernelResString, kernel); }

private:
    // An index past the end gives an empty string instead of undefined behaviour. With two texts,
    // index 1 gives the second and index 2 gives "". A negative number converted to size_t becomes
    // huge and ends up the same way. The result is a copy, so it outlives later changes to the
    // list.
    static std::string TextAt(const std::vector<std::string>& texts, size_t index) {
        return index < texts.size() ? texts[index] : "";
    }
};

}  // namespace tamwick::wire
