#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/item_unit.h"
#include "protocol/records/guild_tasks.h"

namespace tamwick {

// The guild's board, its members' runs, its task packets between seasons and the state of the week match, as the
// server last told them. The records are the server's own; lists share them, so a page may keep one it shows.
using COOPERATIVE_TASK_STATUS = wire::COOPERATIVE_TASK_STATUS;
using CooperativeTask = wire::CooperativeTask;
using CooperativeTaskInPacket = wire::CooperativeTaskInPacket;
using CooperativeTaskPacket = wire::CooperativeTaskPacket;
using CooperativeWeekStastics = wire::CooperativeWeekStastics;
using CoopInterseasonalSiteReward = wire::CoopInterseasonalSiteReward;
using CooperativeWeekMatchRank = wire::CooperativeWeekMatchRank;
using CooperativeSeasonMatchRank = wire::CooperativeSeasonMatchRank;

using CoopTaskRef = std::shared_ptr<CooperativeTask>;
using CoopTaskPacketRef = std::shared_ptr<CooperativeTaskPacket>;

namespace COOPERATIVE_MATCH_STATUS {
inline constexpr int FINISH = 0;  // between matches
inline constexpr int GAMINE = 1;  // a match runs
}  // namespace COOPERATIVE_MATCH_STATUS

// The week index between seasons.
inline constexpr int COOP_INTERSEASONAL_WEEK = -1;

// Running, finished or failed: a member has taken it.
bool IsTaken(COOPERATIVE_TASK_STATUS status);
// A packet that cools down carries no tasks.
bool HasTasks(const CooperativeTaskPacket& packet);
// The award of the first task of the packet that the player took and that still holds one; (0, 0) if none.
ItemIDAndNumUnit GetMyChestReward(const CooperativeTaskPacket& packet);
ItemIDAndNumUnit ToItemUnit(const wire::ItemStack& stack);

struct CooperativeTaskData {
    std::vector<CoopTaskRef> m_Tasks;  // board slots (position 1 and up) and members' runs (below 1)
    std::vector<CoopTaskPacketRef> m_TaskPackets;
    int m_SeasonId = 0;
    int m_WeekIdx = 0;  // 0 to 3, or COOP_INTERSEASONAL_WEEK
    int m_MatchStatus = COOPERATIVE_MATCH_STATUS::FINISH;
    uint64_t m_MatchBeginTime = 0;  // server seconds: of the running match, or of the next one
    int m_MatchTime = 0;
    std::vector<CooperativeWeekStastics> m_WeekStastics;
    int m_PrevCoopRank = 0;
    std::vector<ItemIDAndNumUnit> m_WeekReward;
    std::vector<ItemIDAndNumUnit> m_WeekChestReward;
    std::vector<CoopInterseasonalSiteReward> m_InterseasonalSiteReward;

    bool IsInInterseasonal() const { return m_WeekIdx == COOP_INTERSEASONAL_WEEK; }
    bool IsGaming() const { return m_MatchStatus == COOPERATIVE_MATCH_STATUS::GAMINE; }

    // Lookups and removals
    CoopTaskRef GetCooTask(int posId) const;
    CoopTaskPacketRef GetCooTaskPacket(int posId) const;
    CoopTaskPacketRef GetCooTaskPacketBySerialId(int serialId) const;
    // Every task of that taker in that state; true when there was one.
    bool DelCooTask(uint32_t playerId, COOPERATIVE_TASK_STATUS status);
    // A member has gone: their bookings are freed and their runs dropped. Gives how many tasks it touched.
    int DelCooTask(uint32_t playerId);

    // Tasks of the week
    int GetCooTaskAllAcceptedNum() const;
    CoopTaskRef GetCooGoingTask(uint32_t playerId) const;
    CoopTaskRef GetCooLastAcceptedTask(uint32_t playerId) const;
    CoopTaskRef GetCooAcceptedTask(uint32_t playerId, int taskSerialId) const;
    CoopTaskRef GetCooFinishOrFailTask(uint32_t playerId, int serialId) const;
    int GetCooTaskAcceptedNum(uint32_t playerId) const;
    int GetCooTaskMemberNum() const;
    int GetCooTaskGiveUpNum(uint32_t playerId) const;
    int GetCooTaskTotalGiveUpNum() const;
    int GetCooTaskFinishPoint(uint32_t playerId) const;
    int GetCooTaskTotalFinishPoint() const;
    int GetCooTaskFinishNum(uint32_t playerId) const;
    std::vector<CoopTaskRef> GetIdleAndCDTaskList() const;
    std::vector<CoopTaskRef> GetGoingTaskList() const;
    std::vector<CoopTaskRef> GetMyFinishAndFailTaskList() const;

    // Task packets between seasons
    bool HasCooInterseasonalTaskAccepted() const;
    CoopTaskPacketRef GetCooGoingTaskPacket(uint32_t playerId, int& taskIdx,
                                            const CooperativeTaskInPacket*& taskInPacket) const;
    const CooperativeTaskInPacket* GetCooLastAcceptedTaskInPacket(uint32_t playerId) const;
    std::vector<CoopTaskPacketRef> GetIdleAndCDTaskPacketList() const;
    std::vector<CoopTaskPacketRef> GetMyTaskPacketList() const;
    int GetAllFinishTaskInPacketCnt() const;
    int GetFinishTaskInPacketCntByPlayerId(uint32_t playerId) const;
    int GetAllDelTaskPacketCnt() const;
    int GetDelTaskPacketCntByPlayerId(uint32_t playerId) const;

    // The week match and the season
    bool IsSeasonMatchFinish() const;
    const CooperativeWeekStastics* GetWeekStastics(int weekIdx) const;
    float GetSumWeekPoints() const;
    bool CanGetWeekReward() const;
    std::string GetSeasonTitle() const;
    // Chests reached this week, at the current rank while the match runs and at the one before it otherwise.
    int GetCanGetChestNum(int currCoopRank) const;
    // The lowest rank that may reach chest `chestIdx` (0 to 8).
    static int GetCooRankByChestIdx(int chestIdx);

    // Between-season rewards
    const CoopInterseasonalSiteReward* GetInterseasonalSiteRewards(int site) const;
    std::vector<ItemIDAndNumUnit> GetInterseasonalSiteRewardsNotCollect() const;
    void ClearInterseasonalSiteRewardsNotCollect();
    std::vector<CoopTaskPacketRef> GetMyGotTaskChestList() const;
    void ClearMyGotTaskChest();

private:
    // The reached sites whose rewards wait, from 1.
    std::vector<int> SitesNotCollected() const;
};

}  // namespace tamwick
