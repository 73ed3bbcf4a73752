// The guild's tasks as the guild building keeps them: asking for them, the three messages that fill and change them,
// the queries of the week match, and the timer that turns their moments into time left for the HUD and the pages.
#include <algorithm>

#include "engine/base/time.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/match/coop_rank_pages.h"
#include "features/guild/match/coop_store_page.h"
#include "features/guild/match/uip_coop_active.h"
#include "features/guild/match/uip_coop_interseasonal.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/guild/tasks/trial_config.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_text.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

using enum COOPERATIVE_TASK_STATUS;
// Seconds the countdown coroutine waits between passes, so the pages and the HUD get new times
// about five times a second.
constexpr float kTimerStep = 0.2f;

uint32_t Me() { return PlayerMgr::instance().pPlayerId; }
// May be null, so callers test the result before they touch tips or ranks.
CooperativeTaskBuilding* Board() { return CooperativeTaskBuilding::instance.Get(); }

// Seconds left until `duration` after the server moment `begin`; 0 once it has passed.
float Remaining(uint64_t begin, int duration) {
    // The server moment is first put on the client's own clock, the one SinceStartup reads. If
    // `begin` maps to 100 and `duration` is 60, 30 is left at 130, and at 170 the result of -10 is
    // cut to 0. With a `duration` of 0 this counts down to `begin` itself.
    const float left = NetCodeMgr::instance().GetClientTimeByServer(begin) + static_cast<float>(duration) -
                       static_cast<float>(Time::SinceStartup());
    return left > 0 ? left : 0;
}

std::vector<ItemIDAndNumUnit> ToItemUnits(const std::vector<wire::ItemStack>& stacks) {
    std::vector<ItemIDAndNumUnit> items;
    items.reserve(stacks.size());
    for (const wire::ItemStack& stack : stacks) items.push_back(ToItemUnit(stack));
    return items;
}

// Copies the message's tasks into objects of their own. A page that holds a reference from an
// earlier list therefore keeps the old object, which later updates no longer reach.
std::vector<CoopTaskRef> Shared(const std::vector<CooperativeTask>& tasks) {
    std::vector<CoopTaskRef> shared;
    shared.reserve(tasks.size());
    for (const CooperativeTask& task : tasks) shared.push_back(std::make_shared<CooperativeTask>(task));
    return shared;
}

std::vector<CoopTaskPacketRef> Shared(const std::vector<CooperativeTaskPacket>& packets) {
    std::vector<CoopTaskPacketRef> shared;
    shared.reserve(packets.size());
    for (const CooperativeTaskPacket& packet : packets) {
        shared.push_back(std::make_shared<CooperativeTaskPacket>(packet));
    }
    return shared;
}

// What the HUD's task flag shows of a run.
HudGuildTask ForHud(const CooperativeTask& task) {
    return {task.m_TaskIcon, task.m_TaskDesc,  task.m_NeedNum, task.m_FinishNum, static_cast<int>(task.m_Status),
            task.m_CooPoint, task.m_Relayable, false};
}

// A task in a packet goes out with 0 points and as not relayable; the closing `true` is what sets
// it apart from a board run.
HudGuildTask ForHud(const CooperativeTaskInPacket& task) {
    return {task.m_TaskIcon,
            task.m_TaskDesc,
            task.m_NeedNum,
            task.m_FinishNum,
            static_cast<int>(task.m_Status),
            0,
            false,
            true};
}

}  // namespace

// Null outside a guild even if a record exists. Code that must read the record regardless of
// membership calls pMyCooTaskRecord() instead.
CooperativeTaskData* CooperativeBuilding::pMyCooTasks() const {
    return IsInCooperative() ? pMyCooTaskRecord() : nullptr;
}

// The record is changed before the page is told, so a page that reads the tasks on this call finds
// the member's runs gone and their bookings freed.
void CooperativeBuilding::OnCooMemberLeft(uint32_t playerId) {
    if (CooperativeTaskData* tasks = pMyCooTasks()) tasks->DelCooTask(playerId);
    if (const auto page = UIPCoopActive::Visible()) page->OnCoopMemberQuit(playerId);
}

// True means the requests went out. The flag tested here is set when the list arrives, not when it
// is asked for, so a call made before the answer asks again.
bool CooperativeBuilding::CooperativeGetTaskList() {
    if (m_WasRecvCooTaskList || !IsInCooperative()) return false;
    NetCodeMgr& net = NetCodeMgr::instance();
    net.BeginCooperativeTaskList();
    net.BeginCooperativeWeekMatchTeams();
    net.BeginCooperativePrevSeasonMatchRank();
    net.BeginCooperativeCurrSeasonMatchRank();
    return true;
}

void CooperativeBuilding::OnRecvMyCooperativeTaskList(const wire::G2C_CooTaskList& data) {
    if (CooperativeTaskData* tasks = pMyCooTasks()) {
        m_WasRecvCooTaskList = true;
        // Taken before the record is overwritten, because the two handlers below compare it with
        // the new status to tell a match that just began or ended from a repeated list. A new
        // record starts as FINISH, so a first list that says GAMINE counts as a beginning.
        const int oldStatus = tasks->m_MatchStatus;
        tasks->m_Tasks = Shared(data.m_MyCooperativeTasks);
        tasks->m_TaskPackets = Shared(data.m_MyCooperativeTaskPackets);
        tasks->m_WeekStastics = data.m_WeekStastics;
        tasks->m_MatchStatus = data.m_MatchStatus;
        tasks->m_MatchBeginTime = data.m_MatchBeginTime;
        tasks->m_MatchTime = data.m_MatchTime;
        tasks->m_SeasonId = data.m_SeasonId;
        tasks->m_WeekIdx = data.m_WeekIdx;
        // When the message says the site rewards were dropped, the ones already in the record
        // stay, and so do the needs set earlier.
        if (!data.m_SiteRewardDropped) {
            tasks->m_InterseasonalSiteReward = data.m_InterseasonalSiteReward;
            // The sites' needs come along with their rewards.
            for (size_t s = 0; s < data.m_InterseasonalSiteReward.size(); ++s) {
                // Sites count from 1 while the vector counts from 0, so entry 0 sets the need of
                // site 1.
                TrialBreakAwardsConfigMgr::SetTaskNeed(static_cast<int>(s) + 1,
                                                       data.m_InterseasonalSiteReward[s].m_TaskNeed);
            }
        }
        if (tasks->m_MatchStatus == COOPERATIVE_MATCH_STATUS::FINISH) {
            OnCooMatchFinished(data, oldStatus);
        } else if (tasks->m_MatchStatus == COOPERATIVE_MATCH_STATUS::GAMINE) {
            OnCooMatchGaming(oldStatus);
        }
        // The flag keeps a second list from starting a second timer. The coroutine clears it when
        // it ends for want of a record, so the next list after that starts a new one.
        if (!m_UpdatingCooTask) {
            m_UpdatingCooTask = true;
            Start(CorUpdateCooTask());
        }
        // The bought total lives on the member entry, not in the task record; if the own member
        // isn't found, the number is not kept.
        if (auto* me = GetMyCooMember(Me())) me->m_TotalBuyTaskNum = data.m_MyCooBuyTaskTotalNum;
        UIPConfirmDialog::OnRecvTaskList();
    }
    // Reads the ungated record, as this line also runs outside a guild. There the refresh finds no
    // tasks and hides the flag.
    const CooperativeTaskData* record = pMyCooTaskRecord();
    RefreshCooTaskGoingFlag(record && record->IsInInterseasonal(), true);
}

// Call it with the record present and the list's fields already copied in: the record is
// dereferenced without a test, and the week index read below is the new one.
void CooperativeBuilding::OnCooMatchFinished(const wire::G2C_CooTaskList& data, int oldStatus) {
    CooperativeTaskData& tasks = *pMyCooTasks();
    m_MyCooperativeUnit->m_CurrCoopRank = data.m_CurrCoopRank;
    tasks.m_PrevCoopRank = data.m_PrevCoopRank;
    tasks.m_WeekReward = ToItemUnits(data.m_Reward);
    tasks.m_WeekChestReward = ToItemUnits(data.m_ChestReward);
    // Pages hear of the end once, on the change from running to finished; later lists that still
    // say FINISH skip this.
    if (oldStatus == COOPERATIVE_MATCH_STATUS::GAMINE) {
        if (const auto page = UIPCoopActive::Visible()) page->OnMatchFinish(tasks.m_WeekIdx);
        if (const auto page = UIPCoopInterseasonal::Visible()) page->OnMatchFinish(tasks.m_WeekIdx);
    }
    // Weeks 0 to 3 ask for the season ranking again; the week between seasons, -1, does not.
    if (tasks.m_WeekIdx >= 0) NetCodeMgr::instance().BeginCooperativeCurrSeasonMatchRank();
    CooperativeTaskBuilding* board = Board();
    if (!board) return;
    // Either a week reward or a site reward that still waits is enough to show the tip. It is
    // judged on each finished list, so it goes away with the first list that leaves nothing to
    // collect.
    if (tasks.CanGetWeekReward() || !tasks.GetInterseasonalSiteRewardsNotCollect().empty()) {
        board->ShowMatchAwardTip();
    } else {
        board->HideMatchAwardTip();
    }
    board->HideMatchGoingTip();
}

// Needs the record present, as it is dereferenced untested. The page changes and rank requests run
// once at the start of a match, while the tips at the end are set again on each list received
// during it.
void CooperativeBuilding::OnCooMatchGaming(int oldStatus) {
    const CooperativeTaskData& tasks = *pMyCooTasks();
    CooperativeTaskBuilding* board = Board();
    if (oldStatus == COOPERATIVE_MATCH_STATUS::FINISH) {
        // The match has just begun.
        if (const auto page = UISystem::GetVisibleUIPage<UIPCoopActMemTotalTable>()) page->AnimationHide();
        if (const auto page = UISystem::GetVisibleUIPage<UIPCoopActWorldTop>()) page->AnimationHide();
        if (const auto store = UISystem::GetVisibleUIPage<UIPCoopActiveStore>()) store->AnimationHide();
        // The open page must suit the kind of match that begins. A season week replaces the
        // between-season page with the active one, or tells an active page already open; a
        // between-season match does the swap the other way. If neither page is open, none is
        // opened.
        if (tasks.m_WeekIdx != COOP_INTERSEASONAL_WEEK) {
            if (const auto between = UIPCoopInterseasonal::Visible()) {
                between->AnimationHide();
                UIPCoopActive::Open();
            } else if (const auto page = UIPCoopActive::Visible()) {
                page->OnMatchStart(tasks.m_WeekIdx);
            }
        } else if (const auto page = UIPCoopActive::Visible()) {
            page->AnimationHide();
            UIPCoopInterseasonal::Open();
        }
        // Old ranks are emptied before the new ones are asked for, so the board doesn't hold the
        // last match's teams while the answer is on its way.
        if (board) board->m_WeekMatchRank.clear();
        NetCodeMgr& net = NetCodeMgr::instance();
        net.BeginCooperativeWeekMatchTeams();
        // True for week 0, the first of a season, and for -1, between seasons. In weeks 1 to 3 the
        // season rankings stay as they are.
        if (tasks.m_WeekIdx < 1) {
            if (board) {
                board->m_PrevSeasonMatchRank.clear();
                board->m_SeasonMatchRank.clear();
            }
            net.BeginCooperativePrevSeasonMatchRank();
            net.BeginCooperativeCurrSeasonMatchRank();
        }
    }
    if (!board) return;
    // Asks about the guild as a whole, not the player: one task taken by a member is enough to end
    // the call to join. Packets count between seasons, board tasks in a season week.
    const bool taken =
        tasks.m_WeekIdx < 0 ? tasks.HasCooInterseasonalTaskAccepted() : tasks.GetCooTaskAllAcceptedNum() > 0;
    if (taken) {
        board->HideMatchGoingTip();
    } else {
        board->ShowMatchGoingTip();
    }
    board->HideMatchAwardTip();
}

// `inPacket` picks packets or board tasks as the source. With `askLastTask` false, `hasLast`
// starts out true, so the look for an earlier task is skipped and the board's doing mark decides
// alone when nothing runs.
void CooperativeBuilding::RefreshCooTaskGoingFlag(bool inPacket, bool askLastTask) {
    UIPMainGameMenu& hud = Hud();
    CooperativeTaskBuilding* board = Board();
    const CooperativeTaskData* tasks = pMyCooTasks();
    bool going = false;
    bool hasLast = !askLastTask;
    if (tasks && inPacket) {
        int idx = 0;
        const CooperativeTaskInPacket* task = nullptr;
        going = tasks->GetCooGoingTaskPacket(Me(), idx, task) != nullptr;
        hasLast = hasLast || tasks->GetCooLastAcceptedTaskInPacket(Me()) != nullptr;
    } else if (tasks) {
        going = tasks->GetCooGoingTask(Me()) != nullptr;
        hasLast = hasLast || tasks->GetCooLastAcceptedTask(Me()) != nullptr;
    }
    // The mark is set here and not cleared here, which is what keeps the flag up after a run ends.
    // When an update turns the run from GOING to FINISH, `going` is false, but the mark from
    // before still shows the flag with the result.
    if (going && board) board->pDoingCooTask(true);
    if (tasks && (going || (hasLast && board && board->pDoingCooTask()))) {
        hud.ShowCooTaskGoingFlag();
        hud.RefreshCooTaskGoingFlag();
    } else {
        hud.HideCooTaskGoingFlag();
    }
}

// With `goingFirst` the running task wins and the last accepted one is the fallback; without it
// the last accepted one is taken at once. Empty outside a guild or when the player has neither.
std::optional<HudGuildTask> CooperativeBuilding::GetHudCooTask(bool goingFirst) const {
    const CooperativeTaskData* tasks = pMyCooTaskRecord();
    if (!tasks || !IsInCooperative()) return {};
    if (tasks->IsInInterseasonal()) {
        int idx = 0;
        const CooperativeTaskInPacket* task = nullptr;
        // `task` is filled in by the lookup, so it may be read only when a packet came back.
        if (goingFirst && tasks->GetCooGoingTaskPacket(Me(), idx, task)) return ForHud(*task);
        if (const auto* last = tasks->GetCooLastAcceptedTaskInPacket(Me())) return ForHud(*last);
        return {};
    }
    if (goingFirst) {
        if (const CoopTaskRef going = tasks->GetCooGoingTask(Me())) return ForHud(*going);
    }
    if (const CoopTaskRef last = tasks->GetCooLastAcceptedTask(Me())) return ForHud(*last);
    return {};
}

// Hides the tip and does not bring it back; showing it is left to OnCooMatchGaming. The tip is
// tested first, so the tasks aren't searched when there is nothing to hide.
void CooperativeBuilding::HideCooMatchGoingTipOnceTaken() {
    CooperativeTaskBuilding* board = Board();
    const CooperativeTaskData* tasks = pMyCooTaskRecord();
    if (!board || !board->pMatchGoingTipShowing() || !tasks) return;
    const bool taken =
        tasks->m_WeekIdx < 0 ? tasks->HasCooInterseasonalTaskAccepted() : tasks->GetCooTaskAllAcceptedNum() > 0;
    if (taken) board->HideMatchGoingTip();
}

void CooperativeBuilding::OnRecvMyCooperativeTaskUpdate(const wire::G2C_NotifyCooTaskUpdate& data) {
    // Stored before the guild test, so the coins are updated even when the tasks are not.
    m_CooCoin = data.unCooCoin;
    if (CooperativeTaskData* tasks = pMyCooTasks()) {
        for (const CooperativeTask& update : data.m_MyCooperativeTaskUpdate) {
            if (update.m_PosId >= 1) {
                // Board slots are overwritten in place, so a page that shares the slot sees the
                // new values. A position the record doesn't know is skipped, not added.
                if (const CoopTaskRef slot = tasks->GetCooTask(update.m_PosId)) {
                    *slot = update;
                    if (const auto page = UIPCoopActive::Visible()) page->OnRecvTaskDataUpdate(slot);
                }
                continue;
            }
            if (update.m_Status == GOING) {
                // Removing the member's old running entry first leaves one GOING run per member,
                // which GetCooGoingTask relies on. After the push, this call would delete the new
                // run too.
                tasks->DelCooTask(update.m_PlayerId, GOING);
                tasks->m_Tasks.push_back(std::make_shared<CooperativeTask>(update));
                if (const auto page = UIPCoopActive::Visible()) page->OnRecvTaskDataUpdate(tasks->m_Tasks.back());
                continue;
            }
            if (update.m_Status == FINISH || update.m_Status == FAIL || update.m_Status == FAIL_GIVEUP) {
                // The run that ended is the one still marked running, if it is that run.
                CoopTaskRef ended = tasks->GetCooGoingTask(update.m_PlayerId);
                // Both the task and the moment it was taken must match. If the member runs a task
                // taken at 5000 and the end of one taken at 1000 arrives, the running entry stays
                // and the ended one is added beside it.
                if (ended && ended->m_TaskId == update.m_TaskId && ended->m_GetTaskTime == update.m_GetTaskTime) {
                    *ended = update;
                } else {
                    ended = tasks->m_Tasks.emplace_back(std::make_shared<CooperativeTask>(update));
                }
                if (const auto page = UIPCoopActive::Visible()) page->OnRecvTaskDataUpdate(ended);
                continue;
            }
            tasks->m_Tasks.push_back(std::make_shared<CooperativeTask>(update));
        }
        // Told once after the whole batch, when the record holds all its changes.
        if (CooperativeTaskBuilding* board = Board()) board->OnMyCooWeekPointChange();
        UIPConfirmDialog::OnRecvTaskUpdate(data.m_MyCooperativeTaskUpdate);
    }
    RefreshCooTaskGoingFlag(false, false);
    HideCooMatchGoingTipOnceTaken();
}

void CooperativeBuilding::OnRecvMyCooperativeTaskPacketUpdate(const wire::G2C_NotifyCooInterseasonalTaskUpdate& data) {
    if (CooperativeTaskData* tasks = pMyCooTasks()) {
        for (const CooperativeTaskPacket& update : data.m_MyCooperativeTaskPacketUpdate) {
            CoopTaskPacketRef packet;
            if (update.m_PosId > 0) {
                packet = tasks->GetCooTaskPacket(update.m_PosId);
                // As with board slots, an update for an unknown position is dropped; only packets
                // without a position can be added below.
                if (!packet) continue;
                *packet = update;
            } else if ((packet = tasks->GetCooTaskPacketBySerialId(update.m_SerialId))) {
                *packet = update;
            } else {
                // Reached when neither position nor serial id finds a packet. A repeat of the same
                // update then matches by serial id and overwrites this entry instead of adding a
                // second.
                packet = tasks->m_TaskPackets.emplace_back(std::make_shared<CooperativeTaskPacket>(update));
            }
            if (const auto page = UIPCoopInterseasonal::Visible()) page->OnRecvTaskPacketDataUpdate(packet);
        }
        UIPConfirmDialog::OnRecvTaskPacketUpdate(data.m_MyCooperativeTaskPacketUpdate);
    }
    RefreshCooTaskGoingFlag(true, false);
    HideCooMatchGoingTipOnceTaken();
}

Sequence CooperativeBuilding::CorUpdateCooTask() {
    while (true) {
        // Record and pages are fetched anew on each pass, since the guild may be left or a page
        // closed during the wait. Without a record the timer ends and frees its flag for the next
        // list.
        const CooperativeTaskData* tasks = pMyCooTasks();
        if (!tasks) {
            m_UpdatingCooTask = false;
            co_return;
        }
        UIPMainGameMenu& hud = Hud();
        const auto page = UIPCoopActive::Visible();
        for (const CoopTaskRef& task : tasks->m_Tasks) {
            const CooperativeTask& t = *task;
            if (t.m_Status == IDLE) {
                if (!page) continue;
                // A relayable idle task can have two clocks at once: the time left of the run
                // being handed on, and the time left of a booking. Both checks therefore run, and
                // both may report.
                if (t.m_Relayable && t.m_GetTaskTime != 0) {
                    page->OnIdleTaskRelayUpdate(t, Remaining(t.m_GetTaskTime, t.m_TaskTime));
                }
                // What marks a booking differs: a relayable task has one when its CD moment is
                // set, another idle task when a player id stands on it. Both count down on the CD
                // fields.
                if (t.m_Relayable ? t.m_CDBeginTime != 0 : t.m_PlayerId != 0) {
                    page->OnIdleTaskBookUpdate(t, Remaining(t.m_CDBeginTime, t.m_CDTime));
                }
            } else if (t.m_Status == CD) {
                if (page) page->OnCDTaskUpdate(t, Remaining(t.m_CDBeginTime, t.m_CDTime));
            } else if (t.m_Status == GOING) {
                const float left = Remaining(t.m_GetTaskTime, t.m_TaskTime);
                if (page) page->OnGoingTaskUpdate(t, left);
                // The page gets the times of all running tasks, the HUD just the player's own.
                if (t.m_PlayerId == Me()) hud.OnGoingTaskUpdate(left);
            }
        }
        const auto between = UIPCoopInterseasonal::Visible();
        for (const CoopTaskPacketRef& packet : tasks->m_TaskPackets) {
            if (packet->m_Status == CD) {
                if (between) between->OnCDTaskUpdate(*packet, Remaining(packet->m_CDBeginTime, packet->m_CDTime));
                continue;
            }
            // Must come before the loop, as a packet in this state has no tasks to go through.
            if (!HasTasks(*packet)) continue;
            for (int i = 0; i < static_cast<int>(packet->m_Task.size()); ++i) {
                const CooperativeTaskInPacket& task = packet->m_Task[i];
                if (task.m_Status != GOING) continue;
                const float left = Remaining(task.m_GetTaskTime, task.m_TaskTime);
                // `i` tells the page which task of the packet the time belongs to, as several may
                // run at once.
                if (between) between->OnGoingTaskUpdate(*packet, task, i, left);
                if (task.m_PlayerId == Me()) hud.OnGoingTaskInPacketUpdate(left);
            }
        }
        // The match's time goes to the page of the kind of match that runs.
        const bool betweenSeasons = tasks->IsInInterseasonal();
        if (tasks->IsGaming()) {
            const float left = Remaining(tasks->m_MatchBeginTime, tasks->m_MatchTime);
            if (betweenSeasons && between) between->OnMatchGamingUpdate(left);
            if (!betweenSeasons && page) page->OnMatchGamingUpdate(left);
            hud.OnMatchGamingUpdate(left);
        } else if (tasks->m_MatchStatus == COOPERATIVE_MATCH_STATUS::FINISH) {
            // Between matches the begin time is that of the next match, so a duration of 0 gives
            // the time until it starts. At 0 it stays there until a new list changes the status.
            const float left = Remaining(tasks->m_MatchBeginTime, 0);
            if (betweenSeasons && between) between->OnMatchFinishUpdate(left);
            if (!betweenSeasons && page) page->OnMatchFinishUpdate(left);
        }
        co_await Seconds{kTimerStep};
    }
}

// Queries of the week match on the own guild

int CooperativeBuilding::GetMatchStatus() const {
    // The fallback 0 equals FINISH, so having no guild reads as having no match.
    const CooperativeTaskData* tasks = pMyCooTasks();
    return tasks ? tasks->m_MatchStatus : 0;
}

// The fallback 0 is also the first week's index; a caller that must tell them apart has to check
// for a guild itself.
int CooperativeBuilding::GetCurrCooWeekIdx() const {
    const CooperativeTaskData* tasks = pMyCooTasks();
    return tasks ? tasks->m_WeekIdx : 0;
}

bool CooperativeBuilding::IsInInterseasonal() const {
    // Reads the ungated record, unlike the queries around it, so membership plays no part in the
    // answer.
    const CooperativeTaskData* tasks = pMyCooTaskRecord();
    return tasks && tasks->IsInInterseasonal();
}

bool CooperativeBuilding::IsSeasonMatchFinish() const {
    const CooperativeTaskData* tasks = pMyCooTasks();
    // Without a guild the season counts as finished.
    return !tasks || tasks->IsSeasonMatchFinish();
}

int CooperativeBuilding::GetCooTaskTotalFinishPoint() const {
    const CooperativeTaskData* tasks = pMyCooTasks();
    return tasks ? tasks->GetCooTaskTotalFinishPoint() : 0;
}

int CooperativeBuilding::GetMyPrevCooRank() const {
    const CooperativeTaskData* tasks = pMyCooTasks();
    return tasks ? tasks->m_PrevCoopRank : 0;
}

void CooperativeBuilding::GetCoopRankChange(int& prevRank, int& currRank) const {
    const CooperativeTaskData* tasks = pMyCooTasks();
    prevRank = tasks ? tasks->m_PrevCoopRank : 0;
    currRank = tasks ? GetMyCooRank() : 0;
}

bool CooperativeBuilding::CanGetWeekReward() const {
    const CooperativeTaskData* tasks = pMyCooTasks();
    return tasks && tasks->CanGetWeekReward();
}

std::string CooperativeBuilding::GetSeasonTitle() const {
    const CooperativeTaskData* tasks = pMyCooTasks();
    return tasks ? tasks->GetSeasonTitle() : std::string();
}

int CooperativeBuilding::GetPrevSeasonId() const {
    const CooperativeTaskData* tasks = pMyCooTasks();
    // Season 5 gives 4; without a guild the answer is -1.
    return tasks ? tasks->m_SeasonId - 1 : -1;
}

int CooperativeBuilding::GetMyTotalCooBuyTaskNum() {
    const auto* me = GetMyCooMember(Me());
    return me ? me->m_TotalBuyTaskNum : 0;
}

int CooperativeBuilding::GetMyCooTaskMaxNumByCooRank() const {
    // Outside a guild the limit is looked up for rank 0.
    return TrialLevelConfigMgr::GetCooTaskMaxNumByCooRank(IsInCooperative() ? GetMyCooRank() : 0);
}

int CooperativeBuilding::GetCanGetChestNum() const {
    const CooperativeTaskData* tasks = pMyCooTasks();
    // The current rank is passed along, but the record uses it just while a match runs and takes
    // the previous rank otherwise.
    return tasks ? tasks->GetCanGetChestNum(GetMyCooRank()) : 0;
}

// Outside a guild false, and between matches true, whatever the join time. During a match a member
// who joined at the very moment it began still counts: with a start of 1000, joining at 1000
// passes and at 1001 does not. A member entry that isn't found gives false.
bool CooperativeBuilding::IsJoinTimeBeforeWeekMatchStart() {
    const CooperativeTaskData* tasks = pMyCooTasks();
    if (!tasks) return false;
    if (!tasks->IsGaming()) return true;
    const auto* me = GetMyCooMember(Me());
    return me && tasks->m_MatchBeginTime >= me->m_JoinTime;
}

}  // namespace tamwick
