/*
 * Answers questions about the guild's tasks from two lists: m_Tasks, the single tasks on the
 * board, and m_TaskPackets, groups of tasks where the packet has a status of its own beside that
 * of each task. The lookups and counts walk these lists afresh at each call and keep no totals, so
 * a change to the lists shows at once. Searches give null and list queries come back empty when
 * nothing fits. IsTaken and HasTasks hold the status rules that the other methods share; the few
 * methods that change anything drop a player's tasks or mark rewards as collected.
 */
#include "features/guild/tasks/coop_task_data.h"

#include <algorithm>

#include "features/guild/tasks/trial_config.h"
#include "foundation/game_text.h"
#include "player/player_mgr.h"

namespace tamwick {
namespace {

using enum COOPERATIVE_TASK_STATUS;

uint32_t Me() { return PlayerMgr::instance().pPlayerId; }

template <class Test>
int CountTasks(const std::vector<CoopTaskRef>& tasks, Test test) {
    return static_cast<int>(std::ranges::count_if(tasks, [&](const CoopTaskRef& task) { return test(*task); }));
}

template <class Test>
CoopTaskRef FirstTask(const std::vector<CoopTaskRef>& tasks, Test test) {
    const auto found = std::ranges::find_if(tasks, [&](const CoopTaskRef& task) { return test(*task); });
    return found != tasks.end() ? *found : nullptr;
}

// Calls `visit(packet, index, task)` for each task that a packet carries.
template <class Visit>
void ForEachTaskInPacket(const std::vector<CoopTaskPacketRef>& packets, Visit visit) {
    for (const CoopTaskPacketRef& packet : packets) {
        if (!HasTasks(*packet)) continue;
        for (int i = 0; i < static_cast<int>(packet->m_Task.size()); ++i) visit(*packet, i, packet->m_Task[i]);
    }
}

bool HoldsTaskOf(const CooperativeTaskPacket& packet, uint32_t playerId) {
    return HasTasks(packet) && std::ranges::any_of(packet.m_Task, [playerId](const CooperativeTaskInPacket& task) {
               return task.m_PlayerId == playerId;
           });
}

// The newest take of any of the packet's tasks, whoever took it.
uint64_t LatestTake(const CooperativeTaskPacket& packet) {
    uint64_t latest = 0;
    if (!HasTasks(packet)) return latest;
    for (const CooperativeTaskInPacket& task : packet.m_Task) latest = std::max(latest, task.m_GetTaskTime);
    return latest;
}

// A stable bubble sort: `before(a, b)` says that b must move ahead of a.
void BubbleSort(std::vector<CoopTaskPacketRef>& packets, auto swapWhen) {
    // swapWhen must be false for equal packets, or they would trade places and lose their order.
    const int count = static_cast<int>(packets.size());
    for (int pass = 0; pass < count - 1; ++pass) {
        // Each pass settles one more packet at the end. With 4 packets the first pass compares 3
        // pairs, the second 2 and the last 1.
        for (int j = 1; j - 1 < count - 1 - pass; ++j) {
            if (swapWhen(*packets[j - 1], *packets[j])) std::swap(packets[j - 1], packets[j]);
        }
    }
}

// ClearMyGotTaskChest empties the award, after which the task no longer passes this test.
bool IsMyFinishedChest(const CooperativeTaskInPacket& task) {
    return task.m_PlayerId == Me() && task.m_Status == FINISH && task.m_Award.m_Id > 0;
}

}  // namespace

// FAIL_GIVEUP counts as taken, while GIVEUP does not and is counted apart by the give-up methods.
// IDLE and CD are not taken either.
bool IsTaken(COOPERATIVE_TASK_STATUS status) {
    return status == GOING || status == FINISH || status == FAIL || status == FAIL_GIVEUP;
}

// A packet in CD counts as carrying no tasks, whatever m_Task still holds, so check this before
// reading its contents.
bool HasTasks(const CooperativeTaskPacket& packet) { return packet.m_Status != CD; }

ItemIDAndNumUnit ToItemUnit(const wire::ItemStack& stack) { return {stack.m_Id, stack.m_Num}; }

// Gives the award of the player's first task in the packet whose award has both an id and an
// amount above zero; the task's status plays no part. An empty unit comes back for a packet in CD
// or once the award has been cleared.
ItemIDAndNumUnit GetMyChestReward(const CooperativeTaskPacket& packet) {
    if (!HasTasks(packet)) return {};
    for (const CooperativeTaskInPacket& task : packet.m_Task) {
        if (task.m_PlayerId == Me() && task.m_Award.m_Id > 0 && task.m_Award.m_Num > 0) return ToItemUnit(task.m_Award);
    }
    return {};
}

CoopTaskRef CooperativeTaskData::GetCooTask(int posId) const {
    return FirstTask(m_Tasks, [posId](const CooperativeTask& task) { return task.m_PosId == posId; });
}

CoopTaskPacketRef CooperativeTaskData::GetCooTaskPacket(int posId) const {
    const auto found = std::ranges::find(m_TaskPackets, posId, [](const auto& packet) { return packet->m_PosId; });
    return found != m_TaskPackets.end() ? *found : nullptr;
}

CoopTaskPacketRef CooperativeTaskData::GetCooTaskPacketBySerialId(int serialId) const {
    const auto found =
        std::ranges::find(m_TaskPackets, serialId, [](const auto& packet) { return packet->m_SerialId; });
    return found != m_TaskPackets.end() ? *found : nullptr;
}

// Drops each task that fits both player and status and tells whether there was one. An IDLE task
// is erased outright here, unlike in the overload below, which keeps its slot.
bool CooperativeTaskData::DelCooTask(uint32_t playerId, COOPERATIVE_TASK_STATUS status) {
    return std::erase_if(m_Tasks, [&](const CoopTaskRef& task) {
               return task->m_PlayerId == playerId && task->m_Status == status;
           }) > 0;
}

int CooperativeTaskData::DelCooTask(uint32_t playerId) {
    int touched = 0;
    // Runs from the back so that an erase shifts only entries already visited. A player with one
    // IDLE and two GOING tasks gives 3: two entries go, and the IDLE one stays with owner 0.
    for (int i = static_cast<int>(m_Tasks.size()) - 1; i >= 0; --i) {
        CooperativeTask& task = *m_Tasks[i];
        if (task.m_PlayerId != playerId) continue;
        ++touched;
        if (task.m_Status == IDLE) {
            task.m_PlayerId = 0;  // the slot stays on the board
        } else {
            m_Tasks.erase(m_Tasks.begin() + i);
        }
    }
    return touched;
}

int CooperativeTaskData::GetCooTaskAllAcceptedNum() const {
    return CountTasks(m_Tasks, [](const CooperativeTask& task) { return IsTaken(task.m_Status); });
}

CoopTaskRef CooperativeTaskData::GetCooGoingTask(uint32_t playerId) const {
    return FirstTask(m_Tasks, [playerId](const CooperativeTask& task) {
        return task.m_PlayerId == playerId && task.m_Status == GOING;
    });
}

// Finished and failed tasks count as well as the running one. On equal take times the entry that
// comes first in the list stays.
CoopTaskRef CooperativeTaskData::GetCooLastAcceptedTask(uint32_t playerId) const {
    CoopTaskRef last;
    for (const CoopTaskRef& task : m_Tasks) {
        if (task->m_PlayerId != playerId || !IsTaken(task->m_Status)) continue;
        if (!last || task->m_GetTaskTime > last->m_GetTaskTime) last = task;
    }
    return last;
}

CoopTaskRef CooperativeTaskData::GetCooAcceptedTask(uint32_t playerId, int taskSerialId) const {
    return FirstTask(m_Tasks, [&](const CooperativeTask& task) {
        return task.m_PlayerId == playerId && task.m_SerialId == taskSerialId && IsTaken(task.m_Status);
    });
}

// Taken but not GOING leaves FINISH, FAIL and FAIL_GIVEUP.
CoopTaskRef CooperativeTaskData::GetCooFinishOrFailTask(uint32_t playerId, int serialId) const {
    return FirstTask(m_Tasks, [&](const CooperativeTask& task) {
        return task.m_PlayerId == playerId && task.m_SerialId == serialId && IsTaken(task.m_Status) &&
               task.m_Status != GOING;
    });
}

int CooperativeTaskData::GetCooTaskAcceptedNum(uint32_t playerId) const {
    return CountTasks(m_Tasks, [playerId](const CooperativeTask& task) {
        return task.m_PlayerId == playerId && IsTaken(task.m_Status);
    });
}

// Counts players, not tasks: taken tasks of players 7, 7 and 9 give 2. Id 0 marks a slot without
// an owner and is passed over.
int CooperativeTaskData::GetCooTaskMemberNum() const {
    std::vector<uint32_t> takers;
    for (const CoopTaskRef& task : m_Tasks) {
        if (task->m_PlayerId != 0 && IsTaken(task->m_Status) &&
            std::ranges::find(takers, task->m_PlayerId) == takers.end()) {
            takers.push_back(task->m_PlayerId);
        }
    }
    return static_cast<int>(takers.size());
}

int CooperativeTaskData::GetCooTaskGiveUpNum(uint32_t playerId) const {
    return CountTasks(m_Tasks, [playerId](const CooperativeTask& task) {
        return task.m_PlayerId == playerId && task.m_Status == GIVEUP;
    });
}

int CooperativeTaskData::GetCooTaskTotalGiveUpNum() const {
    return CountTasks(m_Tasks, [](const CooperativeTask& task) { return task.m_Status == GIVEUP; });
}

int CooperativeTaskData::GetCooTaskFinishPoint(uint32_t playerId) const {
    int points = 0;
    for (const CoopTaskRef& task : m_Tasks) {
        if (task->m_PlayerId == playerId && task->m_Status == FINISH) points += task->m_CooPoint;
    }
    return points;
}

int CooperativeTaskData::GetCooTaskTotalFinishPoint() const {
    int points = 0;
    for (const CoopTaskRef& task : m_Tasks) {
        if (task->m_Status == FINISH) points += task->m_CooPoint;
    }
    return points;
}

int CooperativeTaskData::GetCooTaskFinishNum(uint32_t playerId) const {
    return CountTasks(m_Tasks, [playerId](const CooperativeTask& task) {
        return task.m_PlayerId == playerId && task.m_Status == FINISH;
    });
}

// Empty while IsGaming is false, even if m_Tasks still holds entries.
std::vector<CoopTaskRef> CooperativeTaskData::GetIdleAndCDTaskList() const {
    std::vector<CoopTaskRef> tasks;
    if (!IsGaming()) return tasks;
    for (const CoopTaskRef& task : m_Tasks) {
        if (task->m_Status == IDLE || task->m_Status == CD) tasks.push_back(task);
    }
    return tasks;
}

std::vector<CoopTaskRef> CooperativeTaskData::GetGoingTaskList() const {
    std::vector<CoopTaskRef> tasks;
    for (const CoopTaskRef& task : m_Tasks) {
        if (task->m_Status == GOING) tasks.push_back(task);
    }
    return tasks;
}

std::vector<CoopTaskRef> CooperativeTaskData::GetMyFinishAndFailTaskList() const {
    std::vector<CoopTaskRef> tasks;
    for (const CoopTaskRef& task : m_Tasks) {
        if (task->m_PlayerId == Me() && IsTaken(task->m_Status) && task->m_Status != GOING) tasks.push_back(task);
    }
    return tasks;
}

// ForEachTaskInPacket has no early exit, so the flag is only ever raised and a later task cannot
// lower it.
bool CooperativeTaskData::HasCooInterseasonalTaskAccepted() const {
    bool accepted = false;
    ForEachTaskInPacket(m_TaskPackets, [&](const CooperativeTaskPacket&, int, const CooperativeTaskInPacket& task) {
        accepted = accepted || IsTaken(task.m_Status);
    });
    return accepted;
}

// Tell success by the returned packet, not by taskIdx, which is 0 both on failure and for the
// first task. taskInPacket points into the packet's own m_Task, so it is good only while that
// packet lives and its list stays unchanged.
CoopTaskPacketRef CooperativeTaskData::GetCooGoingTaskPacket(uint32_t playerId, int& taskIdx,
                                                             const CooperativeTaskInPacket*& taskInPacket) const {
    taskIdx = 0;
    taskInPacket = nullptr;
    for (const CoopTaskPacketRef& packet : m_TaskPackets) {
        if (packet->m_Status != IDLE) continue;
        for (int i = 0; i < static_cast<int>(packet->m_Task.size()); ++i) {
            const CooperativeTaskInPacket& task = packet->m_Task[i];
            if (task.m_PlayerId == playerId && task.m_Status == GOING) {
                taskIdx = i;
                taskInPacket = &task;
                return packet;
            }
        }
    }
    return nullptr;
}

// Unlike GetCooLastAcceptedTask this tests only the task's owner, not its status. The pointer
// leads into a packet's m_Task and must not be kept past a change of it.
const CooperativeTaskInPacket* CooperativeTaskData::GetCooLastAcceptedTaskInPacket(uint32_t playerId) const {
    const CooperativeTaskInPacket* last = nullptr;
    ForEachTaskInPacket(m_TaskPackets, [&](const CooperativeTaskPacket&, int, const CooperativeTaskInPacket& task) {
        if (task.m_PlayerId != playerId) return;
        if (!last || task.m_GetTaskTime > last->m_GetTaskTime) last = &task;
    });
    return last;
}

std::vector<CoopTaskPacketRef> CooperativeTaskData::GetIdleAndCDTaskPacketList() const {
    std::vector<CoopTaskPacketRef> packets;
    if (!IsGaming()) return packets;
    for (const CoopTaskPacketRef& packet : m_TaskPackets) {
        if (packet->m_Status == IDLE || packet->m_Status == CD) packets.push_back(packet);
    }
    BubbleSort(packets, [](const auto& earlier, const auto& later) { return later.m_PosId < earlier.m_PosId; });
    return packets;
}

std::vector<CoopTaskPacketRef> CooperativeTaskData::GetMyTaskPacketList() const {
    std::vector<CoopTaskPacketRef> packets;
    if (!IsGaming()) return packets;
    for (const CoopTaskPacketRef& packet : m_TaskPackets) {
        if (HoldsTaskOf(*packet, Me())) packets.push_back(packet);
    }
    // Newest first. LatestTake looks at the whole packet, so a take by another member also moves
    // it up the player's list.
    BubbleSort(packets, [](const auto& earlier, const auto& later) { return LatestTake(earlier) < LatestTake(later); });
    // The one the player is running goes to the top, whatever its time.
    const auto going = std::ranges::find_if(packets, [](const CoopTaskPacketRef& packet) {
        // m_Task can be read without HasTasks here, as HoldsTaskOf let through only packets that
        // carry tasks.
        return std::ranges::any_of(packet->m_Task, [](const CooperativeTaskInPacket& task) {
            return task.m_PlayerId == Me() && task.m_Status == GOING;
        });
    });
    // The two packets trade places: A, B, C with C running becomes C, B, A.
    if (going != packets.end() && going != packets.begin()) std::iter_swap(going, packets.begin());
    return packets;
}

// Counts tasks, not packets: a packet with two finished tasks adds 2, and one in CD adds nothing.
int CooperativeTaskData::GetAllFinishTaskInPacketCnt() const {
    if (!IsInInterseasonal()) return 0;
    int count = 0;
    ForEachTaskInPacket(m_TaskPackets, [&](const CooperativeTaskPacket&, int, const CooperativeTaskInPacket& task) {
        count += task.m_Status == FINISH ? 1 : 0;
    });
    return count;
}

int CooperativeTaskData::GetFinishTaskInPacketCntByPlayerId(uint32_t playerId) const {
    if (!IsInInterseasonal()) return 0;
    int count = 0;
    ForEachTaskInPacket(m_TaskPackets, [&](const CooperativeTaskPacket&, int, const CooperativeTaskInPacket& task) {
        count += task.m_Status == FINISH && task.m_PlayerId == playerId ? 1 : 0;
    });
    return count;
}

// Here the packet's own status decides, so a packet in GIVEUP adds 1 however many tasks it holds.
int CooperativeTaskData::GetAllDelTaskPacketCnt() const {
    if (!IsInInterseasonal()) return 0;
    return static_cast<int>(
        std::ranges::count_if(m_TaskPackets, [](const auto& packet) { return packet->m_Status == GIVEUP; }));
}

int CooperativeTaskData::GetDelTaskPacketCntByPlayerId(uint32_t playerId) const {
    if (!IsInInterseasonal()) return 0;
    return static_cast<int>(std::ranges::count_if(m_TaskPackets, [playerId](const auto& packet) {
        return packet->m_Status == GIVEUP && packet->m_DelPlayerId == playerId;
    }));
}

// A finished match alone does not end the season: the week index must also be 3 or more.
bool CooperativeTaskData::IsSeasonMatchFinish() const {
    return m_MatchStatus == COOPERATIVE_MATCH_STATUS::FINISH && m_WeekIdx > 2;
}

const CooperativeWeekStastics* CooperativeTaskData::GetWeekStastics(int weekIdx) const {
    if (weekIdx < 0 || weekIdx >= static_cast<int>(m_WeekStastics.size())) return nullptr;
    return &m_WeekStastics[weekIdx];
}

float CooperativeTaskData::GetSumWeekPoints() const {
    float sum = 0;
    for (const CooperativeWeekStastics& week : m_WeekStastics) sum += week.m_TotalPoints;
    return sum;
}

bool CooperativeTaskData::CanGetWeekReward() const {
    return m_MatchStatus == COOPERATIVE_MATCH_STATUS::FINISH && !m_WeekReward.empty();
}

// In C++ the remainder of a negative number can be negative, so 2 is added and the remainder taken
// again: season -3 gives -1, then 1. The key thus ends in 0 or 1 whatever the id.
std::string CooperativeTaskData::GetSeasonTitle() const {
    // Even and odd seasons have names of their own.
    const int parity = ((m_SeasonId % 2) + 2) % 2;
    return GameConfig::GetString("coo.task.season_title" + std::to_string(parity));
}

// Finds the lowest rank whose number of chests covers the index, which counts from 0. If the first
// two ranks allowed 2 and 4 chests, index 1 would belong to the first and index 2 to the second.
// An index beyond them all gets the golden rank.
int CooperativeTaskData::GetCooRankByChestIdx(int chestIdx) {
    for (int rank = CoopRank::Wooden; rank <= CoopRank::Golden; ++rank) {
        if (chestIdx < TrialLevelConfigMgr::GetCooTaskChestMaxNumByCooRank(rank)) return rank;
    }
    return CoopRank::Golden;
}

// A chest needs both enough finished points and a rank that includes it. While IsGaming is false
// the rank passed in is ignored and m_PrevCoopRank decides.
int CooperativeTaskData::GetCanGetChestNum(int currCoopRank) const {
    const int points = GetCooTaskTotalFinishPoint();
    const int rank = IsGaming() ? currCoopRank : m_PrevCoopRank;
    int chests = 0;
    for (int i = 0; i < COOP_WEEK_CHEST_NUM; ++i) {
        // GetNeedPoints is asked with chest numbers from 1, GetCooRankByChestIdx with indices from
        // 0; hence i + 1 beside i.
        if (points >= TrialAwardsConfigMgr::GetNeedPoints(i + 1, rank) && rank >= GetCooRankByChestIdx(i)) ++chests;
    }
    return chests;
}

// Sites count from 1, so site 1 is entry 0 of the list.
const CoopInterseasonalSiteReward* CooperativeTaskData::GetInterseasonalSiteRewards(int site) const {
    if (!IsInInterseasonal() || site < 1 || site > static_cast<int>(m_InterseasonalSiteReward.size())) return nullptr;
    return &m_InterseasonalSiteReward[site - 1];
}

// Lists the sites reached but not yet collected; reading and clearing the rewards both build on
// it. With needs of 5, 10 and 15 tasks, 12 finished and site 1 collected, the result is site 2
// alone. A site without a table row is left out.
std::vector<int> CooperativeTaskData::SitesNotCollected() const {
    std::vector<int> sites;
    if (!IsInInterseasonal()) return sites;
    const int finished = GetAllFinishTaskInPacketCnt();
    for (int site = 1; site <= static_cast<int>(m_InterseasonalSiteReward.size()); ++site) {
        const auto* row = TrialBreakAwardsConfigMgr::GetConfigUnit(site);
        if (row && finished >= row->m_TaskNeed && !m_InterseasonalSiteReward[site - 1].m_IsCollect) {
            sites.push_back(site);
        }
    }
    return sites;
}

// Strings the awards of the due sites together without merging, so one item may appear more than
// once.
std::vector<ItemIDAndNumUnit> CooperativeTaskData::GetInterseasonalSiteRewardsNotCollect() const {
    std::vector<ItemIDAndNumUnit> rewards;
    for (const int site : SitesNotCollected()) {
        for (const wire::ItemStack& award : m_InterseasonalSiteReward[site - 1].m_Awards) {
            if (award.m_Id > 0) rewards.push_back(ToItemUnit(award));
        }
    }
    return rewards;
}

// Read the rewards before calling this: it marks the same sites, and they then drop out of the
// list above. SitesNotCollected returns a list of its own, so marking does not disturb the loop.
void CooperativeTaskData::ClearInterseasonalSiteRewardsNotCollect() {
    for (const int site : SitesNotCollected()) m_InterseasonalSiteReward[site - 1].m_IsCollect = true;
}

// The packet as a whole must be in FINISH, besides holding a finished task of the player's with an
// award. It is listed once even if several of its tasks fit.
std::vector<CoopTaskPacketRef> CooperativeTaskData::GetMyGotTaskChestList() const {
    std::vector<CoopTaskPacketRef> chests;
    if (!IsInInterseasonal()) return chests;
    for (const CoopTaskPacketRef& packet : m_TaskPackets) {
        if (packet->m_Status == FINISH && std::ranges::any_of(packet->m_Task, IsMyFinishedChest)) {
            chests.push_back(packet);
        }
    }
    return chests;
}

// Empties only the player's own awards; the packets and other members' awards stay. The tests are
// those of GetMyGotTaskChestList, so fetch that list first: afterwards it is empty.
void CooperativeTaskData::ClearMyGotTaskChest() {
    if (!IsInInterseasonal()) return;
    for (const CoopTaskPacketRef& packet : m_TaskPackets) {
        if (packet->m_Status != FINISH) continue;
        for (CooperativeTaskInPacket& task : packet->m_Task) {
            if (IsMyFinishedChest(task)) task.m_Award = {};
        }
    }
}

}  // namespace tamwick
