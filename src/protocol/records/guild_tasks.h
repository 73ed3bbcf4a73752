/*
 * Lays out guild tasks, the task packets offered between seasons, and match standings. A task's or
 * packet's status decides which fields follow it, so the same struct takes several shapes on the
 * wire, and members that its shape leaves out keep their earlier values. G2C_CooTaskList is the
 * largest record: its week value chooses between a season's form, with single tasks, and the form
 * between seasons, with site rewards and packets. The update messages reuse the same task and
 * packet layouts.
 */
#pragma once

#include "protocol/records/common.h"

// What a server would tell of guild tasks and matches. The game connection accepts none of it.
namespace tamwick::wire {

// Numbered from IDLE as 0 to GIVEUP as 6 by position, and sent as one byte, so a new status
// belongs at the end.
enum class COOPERATIVE_TASK_STATUS : uint8_t { IDLE, CD, GOING, FINISH, FAIL, FAIL_GIVEUP, GIVEUP };

struct CooperativeTask {
    int32_t m_SerialId = 0;
    int32_t m_PosId = 0;
    int32_t m_TaskId = 0;
    bool m_Seasonalable = false;
    bool m_Relayable = false;
    std::string m_TaskIcon;
    std::string m_TaskDesc;
    int32_t m_NeedNum = 0;
    COOPERATIVE_TASK_STATUS m_Status = {};
    int32_t m_CooPoint = 0;
    bool m_IsExCooPoint = false;
    int32_t m_CooCoin = 0;
    bool m_IsExCooCoin = false;
    uint32_t m_PlayerId = 0;
    uint64_t m_GetTaskTime = 0;
    uint64_t m_CDBeginTime = 0;
    int32_t m_CDTime = 0;
    int32_t m_TaskTime = 0;
    int32_t m_NeedLevel = 0;
    int32_t m_FinishNum = 0;

    void Fields(auto& io) {
        io(m_SerialId, m_PosId, m_TaskId, m_Seasonalable, m_Relayable, m_TaskIcon, TextKey(m_TaskDesc), m_NeedNum,
           m_Status, m_CooPoint, m_IsExCooPoint, m_CooCoin, m_IsExCooCoin);
        // Only the fields that the status needs follow. A value outside the seven matches no case
        // and adds none.
        switch (m_Status) {
            using enum COOPERATIVE_TASK_STATUS;
            case IDLE: return OpenTaskFields(io);
            case CD: return io(m_CDBeginTime, m_CDTime);
            case GOING: return io(m_PlayerId, m_GetTaskTime, m_FinishNum, m_TaskTime);
            // These three carry who took the task, when, and how far it got, but not m_TaskTime,
            // which GOING adds.
            case FINISH:
            case FAIL:
            case FAIL_GIVEUP: return io(m_PlayerId, m_GetTaskTime, m_FinishNum);
            case GIVEUP: return io(m_PlayerId, m_TaskTime);
        }
    }

    // The fields of an idle task, chosen by m_Relayable, which Fields has handled before. Not
    // relayable with player 0: the player, task time and level. Not relayable with player 7: the
    // two CD fields as well. Relayable: m_GetTaskTime and the CD fields, whoever the player is.
    void OpenTaskFields(auto& io) {
        io(m_PlayerId);
        if (m_Relayable) io(m_GetTaskTime);
        if (m_Relayable || m_PlayerId != 0) io(m_CDBeginTime, m_CDTime);
        io(m_TaskTime, m_NeedLevel);
    }
};

struct CooperativeTaskInPacket {
    int32_t m_TaskId = 0;
    COOPERATIVE_TASK_STATUS m_Status = {};
    int32_t m_NeedNum = 0;
    uint32_t m_PlayerId = 0;
    uint64_t m_GetTaskTime = 0;
    int32_t m_FinishNum = 0;
    int32_t m_TaskTime = 0;
    ItemStack m_Award;
    int32_t m_NeedLevel = 0;
    std::string m_TaskIcon;
    std::string m_TaskDesc;

    // A tuple of references, so nothing is copied and it must not outlive the object. A new member
    // has to be added here, or IsEqual will not see it. The award goes in as its two parts, as
    // ItemStack has no comparison of its own.
    auto Values() const {
        return std::tie(m_TaskId, m_Status, m_NeedNum, m_PlayerId, m_GetTaskTime, m_FinishNum, m_TaskTime, m_Award.m_Id,
                        m_Award.m_Num, m_NeedLevel, m_TaskIcon, m_TaskDesc);
    }
    bool IsEqual(const CooperativeTaskInPacket& other) const { return Values() == other.Values(); }

    void Fields(auto& io) {
        io(m_TaskId, m_Status, m_NeedNum, m_PlayerId);
        // With player 0 nobody has taken the task, so there is no start time or progress to carry.
        if (m_PlayerId != 0) io(m_GetTaskTime, m_FinishNum);
        io(m_TaskTime, m_Award, m_NeedLevel, m_TaskIcon, TextKey(m_TaskDesc));
    }
};

// Three tasks offered together between seasons.
struct CooperativeTaskPacket {
    int32_t m_SerialId = 0;
    int32_t m_PosId = 0;
    int32_t m_PacketId = 0;
    COOPERATIVE_TASK_STATUS m_Status = {};
    uint64_t m_CDBeginTime = 0;
    int32_t m_CDTime = 0;
    std::array<CooperativeTaskInPacket, 3> m_Task{};
    std::string m_PacketIcon;
    std::string m_PacketName;
    uint32_t m_DelPlayerId = 0;

    void Fields(auto& io) {
        io(m_SerialId, m_PosId, m_PacketId, m_Status);
        // During CD the tasks, icon and name are not sent, and m_Task holds no news of the packet.
        if (m_Status == COOPERATIVE_TASK_STATUS::CD) return io(m_CDBeginTime, m_CDTime);
        io(m_Task, m_PacketIcon, TextKey(m_PacketName));
        // Comes last, behind the tasks, and in this status only.
        if (m_Status == COOPERATIVE_TASK_STATUS::GIVEUP) io(m_DelPlayerId);
    }
};

struct CooperativeWeekStastics {
    float m_MembersPoints = 0;
    float m_RankPoints = 0;
    float m_ScalePoints = 0;
    float m_GiveUpPoints = 0;
    float m_TotalPoints = 0;
    uint8_t m_ChestNum = 0;
    uint16_t m_TaskerNum = 0;
    void Fields(auto& io) {
        io(m_MembersPoints, m_RankPoints, m_ScalePoints, m_GiveUpPoints, m_TotalPoints, m_ChestNum, m_TaskerNum);
    }
};

struct CoopInterseasonalSiteReward {
    std::array<ItemStack, 2> m_Awards{};
    bool m_IsCollect = false;
    uint16_t m_TaskNeed = 0;  // For the award table's row of the same position.
    void Fields(auto& io) { io(m_Awards, m_IsCollect, m_TaskNeed); }
};

struct G2C_CooTaskList {
    static constexpr MSG_ID ID = MSG_ID::COOP_TASK_LIST;
    int32_t m_SeasonId = 0;
    // Wider than the byte on the wire, so that it can hold -1 beside the weeks 0 to 254.
    int16_t m_WeekIdx = 0;  // -1 between seasons.
    uint8_t m_MatchStatus = 0;
    uint64_t m_MatchBeginTime = 0;
    int32_t m_MatchTime = 0;
    uint8_t m_MyCooBuyTaskTotalNum = 0;
    std::vector<CooperativeWeekStastics> m_WeekStastics;
    uint8_t m_CurrCoopRank = 0;
    uint8_t m_PrevCoopRank = 0;
    std::vector<ItemStack> m_Reward;
    std::vector<ItemStack> m_ChestReward;
    std::vector<CoopInterseasonalSiteReward> m_InterseasonalSiteReward;
    bool m_SiteRewardDropped = false;  // No list at all, as opposed to an empty one.
    std::vector<CooperativeTaskPacket> m_MyCooperativeTaskPackets;
    std::vector<CooperativeTask> m_MyCooperativeTasks;

    // Stands for no week in the week byte and for no list in the site reward count.
    static constexpr uint8_t kAbsent = 255;

    void Fields(auto& io) {
        // Writing turns -1 into 255, which is kAbsent. While reading, this is only a starting
        // value that the next call replaces.
        auto week = static_cast<uint8_t>(m_WeekIdx);
        io(m_SeasonId, week, m_MatchStatus, m_MatchBeginTime, m_MatchTime, m_MyCooBuyTaskTotalNum,
           List<uint8_t>(m_WeekStastics));
        // Byte 3 gives week 3, and byte 255 gives -1.
        if (io.kReading) m_WeekIdx = week == kAbsent ? -1 : week;
        // The ranks depend on the match status alone, so they come before the two forms part.
        if (m_MatchStatus == 0) io(m_CurrCoopRank, m_PrevCoopRank);
        // Tests the local byte, which is right for reading and writing alike. The season's rewards
        // and tasks are not part of this form.
        if (week == kAbsent) return InterseasonalFields(io);
        if (m_MatchStatus == 0) io(List<uint8_t>(m_Reward), List<uint8_t>(m_ChestReward));
        io(List<uint16_t>(m_MyCooperativeTasks));
    }

    // The count is handled by hand because 255 means that there is no list, which List has no way
    // to tell here. A list may therefore hold at most 254 rewards.
    void InterseasonalFields(auto& io) {
        auto count = m_SiteRewardDropped ? kAbsent : static_cast<uint8_t>(m_InterseasonalSiteReward.size());
        io(count);
        // A count of 0 leaves the flag false, which keeps an empty list apart from a missing one.
        if (io.kReading) m_SiteRewardDropped = count == kAbsent;
        // The count is already on the wire, so only the elements follow.
        if (count != kAbsent) io.Elements(m_InterseasonalSiteReward, count);
        io(List<uint16_t>(m_MyCooperativeTaskPackets));
    }
};

struct G2C_NotifyCooTaskUpdate {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_COOP_TASK_UPDATE;
    int32_t nCooCoinAdd = 0;
    uint32_t unCooCoin = 0;
    std::vector<CooperativeTask> m_MyCooperativeTaskUpdate;
    void Fields(auto& io) { io(nCooCoinAdd, unCooCoin, List<uint16_t>(m_MyCooperativeTaskUpdate)); }
};

struct G2C_NotifyCooInterseasonalTaskUpdate {
    static constexpr MSG_ID ID = MSG_ID::NOTIFY_COOP_INTERSEASONAL_TASK_UPDATE;
    std::vector<CooperativeTaskPacket> m_MyCooperativeTaskPacketUpdate;
    void Fields(auto& io) { io(List<uint16_t>(m_MyCooperativeTaskPacketUpdate)); }
};

struct G2C_CooRefreshTaskByDiamond {
    static constexpr MSG_ID ID = MSG_ID::COOP_REFRESH_TASK_BY_DIAMOND;
    int32_t m_Diamond = 0;
    void Fields(auto& io) { io(m_Diamond); }
};

struct G2C_CooBuyTask {
    static constexpr MSG_ID ID = MSG_ID::COOP_BUY_TASK;
    int32_t m_Diamond = 0;
    uint8_t m_TotalBuyCooTaskNum = 0;
    void Fields(auto& io) { io(m_Diamond, m_TotalBuyCooTaskNum); }
};

struct CooperativeWeekMatchRank {
    uint32_t m_Id = 0;
    uint8_t m_Status = 0;  // 1: only the id is known.
    std::string m_Name;
    GuildBadge m_Badge;
    int32_t m_CurrWeekPoint = 0;

    void Fields(auto& io) {
        io(m_Id, m_Status);
        // Status 1 ends the entry after two fields; the name, badge and points then keep their
        // defaults.
        if (m_Status != 1) io(m_Name, m_Badge, m_CurrWeekPoint);
    }
};

struct G2C_CooWeekMatchTeams {
    static constexpr MSG_ID ID = MSG_ID::COOP_WEEK_MATCH_TEAMS;
    std::vector<CooperativeWeekMatchRank> m_WeekRank;
    void Fields(auto& io) { io(List<uint8_t>(m_WeekRank)); }
};

struct CooperativeSeasonMatchRank {
    uint32_t m_CooId = 0;
    uint8_t m_Region = 0;
    std::string m_Name;
    GuildBadge m_Badge;
    // A float here, while the weekly ranking has whole points in an int32_t.
    float m_TotalPoint = 0;
    int32_t m_RankChange = 0;
    void Fields(auto& io) { io(m_CooId, m_Region, m_Name, m_Badge, m_TotalPoint, m_RankChange); }
};

struct G2C_CooSeasonMatchRank {
    static constexpr MSG_ID ID = MSG_ID::COOP_SEASON_MATCH_RANK;
    uint8_t m_Region = 0;
    int32_t m_SeasonId = 0;
    std::vector<CooperativeSeasonMatchRank> m_SeasonRank;
    // The list is sized by int16_t, where the weekly teams use uint8_t; the two are not
    // interchangeable.
    void Fields(auto& io) { io(m_Region, m_SeasonId, List<int16_t>(m_SeasonRank)); }
};

}  // namespace tamwick::wire
