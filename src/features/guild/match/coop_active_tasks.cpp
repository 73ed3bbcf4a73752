// The activity page's first tab: the task board, the members at work, the player's own record and the selected task.
#include <algorithm>

#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/match/coop_active_cells.h"
#include "features/guild/match/uip_coop_active.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/guild/tasks/trial_config.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/speedup_config.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/tools.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

using enum COOPERATIVE_TASK_STATUS;

CooperativeBuilding& Guild() { return *CooperativeBuilding::instance; }
// Can be null, so the callers treat a missing task record as no tasks accepted and none running.
const CooperativeTaskData* Tasks() { return Guild().pMyCooTasks(); }
uint32_t Me() { return PlayerMgr::instance().pPlayerId; }
int Level() { return static_cast<int>(PlayerMgr::instance().pLvl()); }

// The labels are reused from task to task, so both colour and outline are written for an ordinary
// reward too; otherwise the look of an extra one would stay behind. A label without an outline is
// accepted.
void ShowReward(const Ref<Text>& text, int amount, bool extra) {
    text->SetText(std::to_string(amount));
    text->SetColor(extra ? CooperativeTaskBuilding::EX_REWARD_NUM_COLOR
                         : CooperativeTaskBuilding::NORMAL_REWARD_NUM_COLOR);
    if (const auto outline = text->node().Get<Outline>()) outline->SetEnabled(extra);
}

}  // namespace

// Showing one panel hides the other three, which keeps the states exclusive. A node that is not
// among the four would hide them all.
void UIPCoopActive::ShowOnlyPanel(const Ref<Node>& panel) {
    for (const Ref<Node>& each : {m_NoSelectObj_P1, m_SelectNoActive_P1, m_SelectObj_P1, m_NoTaskObj_P1}) {
        each->SetActive(each == panel);
    }
}

// Nodes and lists are emptied together, because the lists are later searched and their cells
// called. The selected task is left alone, so a caller that wants it gone must drop it separately.
void UIPCoopActive::ClearCells() {
    m_ScrollTaskList_P1->DestroyChildren();
    m_TaskList_P1.clear();
    m_ScrollMemberList_P1->DestroyChildren();
    m_MemList_P1.clear();
    m_ScrollTotalActList_P1->DestroyChildren();
    m_MyActList_P1.clear();
}

// Rebuilds the three lists from the guild's task record, then settles whether the player sees the
// board or the notice that there is no activity. Without a record the lists stay empty, yet the
// counters and the notice are still brought up to date.
void UIPCoopActive::ShowListP1(bool fromClickTabUI) {
    ClearCells();
    const CooperativeTaskData* tasks = Tasks();
    if (tasks) {
        int k = 0;
        for (const CoopTaskRef& task : tasks->GetIdleAndCDTaskList()) {
            const auto cell = NewCoopCell<UICoopActItemCell>(UICoopActItemCell::TEMPLATE, m_ScrollTaskList_P1, ++k,
                                                             "UICoopActItemCell");
            cell->DoInit(task);
            m_TaskList_P1.push_back(cell);
        }
        std::vector<CoopTaskRef> going = tasks->GetGoingTaskList();
        // Relay tasks get no cell among the members at work; OnRecvTaskDataUpdate keeps to the
        // same rule when a run starts.
        std::erase_if(going, [](const CoopTaskRef& task) { return task->m_Relayable; });
        const CoopTaskRef mine = tasks->GetCooGoingTask(Me());
        if (mine) {
            // Taking the player's run out before putting it in front avoids showing it twice: B,
            // mine, C becomes mine, B, C. A relay run is already gone from the list and is not put
            // back.
            std::erase(going, mine);
            if (!mine->m_Relayable) going.insert(going.begin(), mine);
        }
        k = 0;
        for (const CoopTaskRef& task : going) {
            const auto cell = NewCoopCell<UICoopActMemberCell>(UICoopActMemberCell::TEMPLATE, m_ScrollMemberList_P1,
                                                               ++k, "UICoopActMemberCell");
            cell->DoInit(task);
            m_MemList_P1.push_back(cell);
        }
        std::vector<CoopTaskRef> own = tasks->GetMyFinishAndFailTaskList();
        // Reversed so that the last entry stands on top, in line with OnRecvTaskDataUpdate, which
        // puts a newly ended task at the front.
        std::ranges::reverse(own);
        // The running task leads the player's own record even when it is a relay, unlike in the
        // member list above.
        if (mine) own.insert(own.begin(), mine);
        k = 0;
        for (const CoopTaskRef& task : own) {
            const auto cell = NewCoopCell<UICoopActTotalCell>(UICoopActTotalCell::TEMPLATE, m_ScrollTotalActList_P1,
                                                              ++k, "UICoopActTotalCell");
            cell->DoInit(task);
            m_MyActList_P1.push_back(cell);
        }
    }
    RefreshRemainTaskNumUI();
    RefreshMyTotalCooPointAndCoinUI();
    // A click on the tab opens the board with nothing selected; other callers leave the selection
    // as it is.
    if (fromClickTabUI) OnClickIdleOrCDTask(nullptr, nullptr, true);
    const CooperativeMember* me = Guild().GetMyCooMember(Me());
    // The board is open only to a known member who is not barred, while the match is on. Failing
    // any of these leads to the notice below, where a barred member gets a text in place of the
    // button.
    if (Guild().pMyCooperativeUnit() && me && tasks && tasks->IsGaming() && !me->m_CantJoinMatch) {
        m_TaskNoActObj_P1->SetActive(false);
        // Once the new cells stand, the list measures itself afresh.
        GameConfig::DelayFramesDo(1, {this, [this] {
                                          const Ref<Node> content = m_ScrollTotal_P1->Content();
                                          const Ref<ContentSizeFitter> fitter =
                                              content ? content->Get<ContentSizeFitter>() : nullptr;
                                          if (!fitter) return;
                                          // Switching it off first makes the next call a real
                                          // change of state; enabling a fitter that is already on
                                          // would be none.
                                          fitter->SetEnabled(false);
                                          fitter->SetEnabled(true);
                                      }});
        return;
    }
    m_TaskNoActObj_P1->SetActive(true);
    const bool barred = me && me->m_CantJoinMatch;
    m_BtnTotalNoAct_P1->Parent()->SetActive(!barred);
    m_TxtCantJoinMatch->node().SetActive(barred);
    m_TxtTotalRemainTime->SetText(GameConfig::GetString("UIPCoopActive.Text.5"));
}

void UIPCoopActive::RefreshRemainTaskNumUI() {
    const int rank = Guild().GetMyCooRank();
    const int bought = Guild().GetMyTotalCooBuyTaskNum();
    // Bought tasks raise the quota. With 5 from the rank, 1 bought and 4 taken the text reads
    // "2/6"; should more be taken than the quota allows, the remainder stops at 0.
    const int quota = TrialLevelConfigMgr::GetCooTaskMaxNumByCooRank(rank) + bought;
    const int buyLimit = TrialLevelConfigMgr::GetBuyTaskNumByCooRank(rank);
    const CooperativeTaskData* tasks = Tasks();
    const int taken = tasks ? tasks->GetCooTaskAcceptedNum(Me()) : 0;
    m_RemainTaskCnt_P1->SetText(fmt::format("{}/{}", std::max(0, quota - taken), quota));
    m_RectBuyTaskObj->SetActive(taken >= quota && bought < buyLimit);
    // This is the exact opposite of the condition above, so one of the two nodes shows and the
    // other does not. OnClickIdleOrCDTask sets the same pair by a narrower rule, and whichever ran
    // last decides.
    m_RectRemainBG->SetActive(taken < quota || bought >= buyLimit);
}

// Fills the panel for a task on the board; a null cell and task clear the selection. The buttons
// are first set generally and then narrowed by relay, booking and rights, so later lines override
// earlier ones and their order matters.
void UIPCoopActive::OnClickIdleOrCDTask(UICoopActItemCell* cell, const CoopTaskRef& task, bool forceUpdate) {
    // A second click on the selected task changes nothing. Forcing is needed when the same record
    // has new contents, as after an update of its slot.
    if (m_CurSelectTask && task == m_CurSelectTask && !forceUpdate) return;
    m_CurSelectTask = task;
    // A null cell matches none in the list, so clearing the selection deselects every cell here.
    for (const auto& each : m_TaskList_P1) each.Get() == cell ? each->OnSelect() : each->OnDeselect();
    for (const auto& each : m_MemList_P1) each->OnDeselect();
    // OnClickGoingTask hides this parent for another member's task, so it has to be shown again.
    m_BtnBegin_P1->Parent()->SetActive(true);
    const int rank = Guild().GetMyCooRank();
    const int bought = Guild().GetMyTotalCooBuyTaskNum();
    const int quota = TrialLevelConfigMgr::GetCooTaskMaxNumByCooRank(rank) + bought;
    const CooperativeTaskData* tasks = Tasks();
    const bool canTake = (tasks ? tasks->GetCooTaskAcceptedNum(Me()) : 0) < quota;
    // A task that is neither idle nor cooling down is handled like no task at all.
    if (!task || (task->m_Status != IDLE && task->m_Status != CD)) {
        ShowOnlyPanel(m_NoSelectObj_P1);
    } else if (task->m_Status == CD) {
        ShowOnlyPanel(m_SelectNoActive_P1);
        // These are placeholders; OnCDTaskUpdate writes the time and the price at its next call
        // for this slot.
        m_TxtTaskCDTime->SetText("");
        m_TxtTaskCDDiamond->SetText("-");
    } else {
        const CooperativeTask& t = *task;
        ShowOnlyPanel(m_SelectObj_P1);
        if (cell) m_ImgNeedItem_P1->SetSprite(cell->pIcon()->GetSprite());
        m_ImgNeedItemRelay->node().SetActive(t.m_Relayable);
        m_TextNeedItem_P1->SetText("x" + CoopAmount(t.m_NeedNum));
        // A task cannot outlast the match: 3600 seconds with 1200 left of the match shows 1200.
        m_TaskRemainTime_P1->SetText(CoopTimeText(std::min(m_WeekMatchLeftTime, static_cast<float>(t.m_TaskTime))));
        ShowReward(m_TaskReward_P1, t.m_CooPoint, t.m_IsExCooPoint);
        ShowReward(m_TaskScore_P1, t.m_CooCoin, t.m_IsExCooCoin);
        m_TextSelectTitle_P1->SetText(t.m_TaskDesc + CoopAmount(t.m_NeedNum));  // the text ends on "×"
        m_BtnBook_P1->SetActive(true);
        // True once a member holds the relay and has a start time. A booking is told apart by
        // m_CDBeginTime: the start button goes away for a running leg only while that is 0.
        const bool legRunning = t.m_Relayable && t.m_PlayerId != 0 && t.m_GetTaskTime != 0;
        const bool hasGoing = tasks && tasks->GetCooGoingTask(Me());
        m_BtnBegin_P1->SetActive(!hasGoing && Level() >= t.m_NeedLevel && (!legRunning || t.m_CDBeginTime != 0));
        // Clears the grey that an earlier relay may have left on this shared button; the relay
        // branch below may set it again.
        Tools::SetGrey(m_BtnBegin_P1, false, true);
        // Only the chairman and the vice chairman may take a task off the board.
        const CooperativeMember* me = Guild().GetMyCooMember(Me());
        m_BtnGarbage_P1->SetActive(me && CooperativeBuilding::CanDelCooTask(me->m_MemberRight));
        bool relayDone = false;
        if (t.m_Relayable) {
            if (legRunning && t.m_CDBeginTime == 0) {
                if (t.m_PlayerId == Me()) {
                    // The player's own leg shows how far the player has come.
                    const CoopTaskRef leg = tasks ? tasks->GetCooGoingTask(Me()) : nullptr;
                    m_TextNeedItem_P1->SetText(
                        fmt::format("{}/{}", CoopAmount(leg ? leg->m_FinishNum : 0), CoopAmount(t.m_NeedNum)));
                } else {
                    // A leg being run by someone else cannot be removed here, even by a member who
                    // has the right to remove tasks.
                    m_BtnGarbage_P1->SetActive(false);
                }
            }
            // The serial id ties the player's finished or failed leg to this very relay. Such a
            // player sees the start button greyed and, through relayDone, loses the booking button
            // further down.
            if (tasks && tasks->GetCooFinishOrFailTask(Me(), t.m_SerialId)) {
                Tools::SetGrey(m_BtnBegin_P1, true, true);
                relayDone = true;
            }
        }
        // A player id together with a non-zero m_CDBeginTime marks a booking. The player's own
        // shows as a greyed button, another member's as that member's head icon.
        const bool bookedByMe = t.m_PlayerId == Me() && t.m_CDBeginTime != 0;
        if (bookedByMe) {
            m_OtherMemberIcon_P1->SetActive(false);
            Tools::SetGrey(m_BtnBook_P1, true, true);
        } else {
            const bool bookedByOther = t.m_PlayerId != 0 && t.m_CDBeginTime != 0;
            m_OtherMemberIcon_P1->SetActive(bookedByOther);
            if (bookedByOther) {
                if (const CooperativeMember* booker = Guild().GetMyCooMember(t.m_PlayerId)) {
                    m_ImgOtherMemberIcon->SetSprite(GameConfig::GetPlayerHeadIconSprite(booker->m_HeadRes));
                }
            }
            Tools::SetGrey(m_BtnBook_P1, false, true);
            m_BtnBook_P1->SetActive(Level() >= t.m_NeedLevel);
        }
        m_ImgBookInfo->SetActive(false);
        // The seasonal text comes first, so a task that is both seasonal and a relay shows that
        // one; a plain task clears the text.
        m_TxtTaskExDesc->SetText(t.m_Seasonalable ? GameConfig::GetString("UIPCoopActive.UI.29")
                                 : t.m_Relayable  ? GameConfig::GetString("UIPCoopActive.UI.30")
                                                  : std::string());
        // Has the last word on booking: no membership, a finished leg, a missing right, a used-up
        // quota or a running leg each hide the button, whatever was set above.
        if (!me || relayDone || !CooperativeBuilding::CanBookCooTask(me->m_MemberRight) || !canTake || legRunning) {
            m_BtnBook_P1->SetActive(false);
        }
    }
    // Selecting offers the first purchase only, and only where the rank sells one at all.
    const int buyLimit = TrialLevelConfigMgr::GetBuyTaskNumByCooRank(rank);
    // With a limit of 0 the test 0 < 0 fails and nothing is offered; with a limit of 2 and one
    // bought, bought < 1 already fails.
    const bool offer = !canTake && bought < 1 && bought < buyLimit;
    m_RectBuyTaskObj->SetActive(offer);
    m_RectRemainBG->SetActive(!offer);
}

// The task is dereferenced, so it must not be null. There is no way to force a redraw: the record
// already selected returns at once, and only a different one fills the panel.
void UIPCoopActive::OnClickGoingTask(UICoopActMemberCell* cell, const CoopTaskRef& task) {
    if (task == m_CurSelectTask) return;
    m_CurSelectTask = task;
    for (const auto& each : m_TaskList_P1) each->OnDeselect();
    for (const auto& each : m_MemList_P1) each.Get() == cell ? each->OnSelect() : each->OnDeselect();
    ShowOnlyPanel(m_SelectObj_P1);
    const CooperativeTask& t = *task;
    m_ImgNeedItem_P1->SetSprite(GameConfig::GetSprite(t.m_TaskIcon));
    m_ImgNeedItemRelay->node().SetActive(t.m_Relayable);
    // A running task counts down from its start time and length, whereas an idle one shows its
    // length.
    m_TaskRemainTime_P1->SetText(CoopTimeText(CoopTimeLeft(t.m_GetTaskTime, t.m_TaskTime)));
    m_TaskReward_P1->SetText(std::to_string(t.m_CooPoint));
    m_TaskScore_P1->SetText(std::to_string(t.m_CooCoin));
    m_TextSelectTitle_P1->SetText(t.m_TaskDesc + CoopAmount(t.m_NeedNum));  // the text ends on "×"
    m_OtherMemberIcon_P1->SetActive(false);
    if (t.m_PlayerId == Me()) {
        m_TextNeedItem_P1->SetText(fmt::format("{}/{}", CoopAmount(t.m_FinishNum), CoopAmount(t.m_NeedNum)));
        m_BtnBegin_P1->Parent()->SetActive(true);
        // No right is checked for the player's own run, unlike for tasks still on the board.
        m_BtnGarbage_P1->SetActive(true);
        m_BtnBook_P1->SetActive(false);
        m_BtnBegin_P1->SetActive(false);
    } else {
        m_TextNeedItem_P1->SetText("x" + CoopAmount(t.m_NeedNum));
        m_BtnBegin_P1->Parent()->SetActive(false);
    }
}

void UIPCoopActive::BuyCooTask() {
    // The price is raised to at least 0 before the cast, because -1 as an unsigned number would be
    // 4294967295 and no balance would reach it.
    if (PlayerMgr::instance().pDiamond() <
        static_cast<uint32_t>(std::max(0, TrialLevelConfigMgr::GetBuyTaskPriceByCooRank(Guild().GetMyCooRank())))) {
        return UIPLackOfCurrency::ShowWithDiamond();
    }
    NetCodeMgr::instance().BeginCooperativeBuyTask();
}

void UIPCoopActive::RefreshCDTask() {
    // Compares against the price last worked out by OnCDTaskUpdate, the same figure the player
    // sees. The request then needs a selected task, as it names the slot and the task in it.
    if (PlayerMgr::instance().pDiamond() < static_cast<uint32_t>(std::max(0, m_TaskCDDiamond))) {
        return UIPLackOfCurrency::ShowWithDiamond();
    }
    if (m_CurSelectTask) {
        NetCodeMgr::instance().BeginCooperativeRefreshTaskByDiamond(m_CurSelectTask->m_PosId,
                                                                    m_CurSelectTask->m_TaskId);
    }
}

void UIPCoopActive::OnCDTaskUpdate(const CooperativeTask& task, float leftTime) {
    // The call may concern a slot other than the selected one, so the position decides whether the
    // panel follows it.
    if (!m_CurSelectTask || m_CurSelectTask->m_PosId != task.m_PosId) return;
    m_TxtTaskCDTime->SetText(CoopTimeText(leftTime));
    // Rounding up prices a started second as a whole one: 59.2 seconds left count as 60, and 0.4
    // still counts as 1.
    m_TaskCDDiamond = SpeedupConfigMgr::GetDiamondNumByTime(static_cast<int>(std::ceil(leftTime)));
    m_TxtTaskCDDiamond->SetText(std::to_string(m_TaskCDDiamond));
}

void UIPCoopActive::OnIdleTaskBookUpdate(const CooperativeTask& task, float leftTime) {
    if (!m_CurSelectTask || m_CurSelectTask->m_PosId != task.m_PosId) return;
    m_TxtBookTime->SetText(CoopTimeText(leftTime));
    UIPConfirmDialog::OnMyBookTimeUpdate(*m_CurSelectTask, leftTime);
}

void UIPCoopActive::OnIdleTaskRelayUpdate(const CooperativeTask& task, float leftTime) {
    const float shown = std::min(m_WeekMatchLeftTime, leftTime);
    if (m_CurSelectTask && m_CurSelectTask->m_PosId == task.m_PosId) m_TaskRemainTime_P1->SetText(CoopTimeText(shown));
    // The panel can show anyone's relay, but the time on the board cell is written only for the
    // player's own leg, found by its serial id.
    if (task.m_PlayerId != Me()) return;
    for (const auto& cell : m_TaskList_P1) {
        if (cell->pTask()->m_SerialId == task.m_SerialId) {
            cell->ShowMyRelayTime(CoopTimeText(shown));
            break;
        }
    }
}

void UIPCoopActive::OnGoingTaskUpdate(const CooperativeTask& task, float leftTime) {
    const float shown = std::min(m_WeekMatchLeftTime, leftTime);
    // Positions below 1 mark tasks that have left the board. They have no slot to compare, so the
    // member running the task identifies it.
    if (m_CurSelectTask && m_CurSelectTask->m_PosId < 1 && m_CurSelectTask->m_PlayerId == task.m_PlayerId) {
        m_TaskRemainTime_P1->SetText(CoopTimeText(shown));
    }
    if (task.m_PlayerId != Me()) return;
    for (const auto& cell : m_MemList_P1) {
        if (cell->pTask()->m_TaskId == task.m_TaskId && cell->pTask()->m_PlayerId == task.m_PlayerId) {
            cell->ShowTime(CoopTimeText(shown));
            break;
        }
    }
}

// Takes one changed record and patches the lists instead of rebuilding them. A position below 1
// means a member's run that ended, moved on or began; a higher one means a slot on the board. The
// counters are refreshed in either case.
void UIPCoopActive::OnRecvTaskDataUpdate(const CoopTaskRef& task) {
    const CooperativeTask& t = *task;
    if (t.m_PosId < 1) {
        if (t.m_Status == FINISH || t.m_Status == FAIL || t.m_Status == FAIL_GIVEUP) {
            const auto ended = std::ranges::find_if(
                m_MemList_P1, [&t](const auto& cell) { return cell->pTask()->m_PlayerId == t.m_PlayerId; });
            // No cell is found for a relay run, since none was made. Otherwise the node is
            // destroyed before the entry is erased, because erasing invalidates the iterator that
            // leads to it.
            if (ended != m_MemList_P1.end()) {
                (*ended)->node().Destroy();
                m_MemList_P1.erase(ended);
            }
            if (m_CurSelectTask && m_CurSelectTask->m_PlayerId == t.m_PlayerId)
                OnClickIdleOrCDTask(nullptr, nullptr, true);
            if (t.m_PlayerId == Me()) {
                if (!m_MyActList_P1.empty()) {
                    const CooperativeTask& first = *m_MyActList_P1.front()->pTask();
                    // The front card may be the same run while it was still going; it is removed
                    // so the ended one replaces it. The start time is compared too, because the
                    // same task can be taken more than once.
                    if (first.m_TaskId == t.m_TaskId && first.m_GetTaskTime == t.m_GetTaskTime) {
                        m_MyActList_P1.front()->node().Destroy();
                        m_MyActList_P1.erase(m_MyActList_P1.begin());
                    }
                }
                const auto cell =
                    NewCoopCell<UICoopActTotalCell>(UICoopActTotalCell::TEMPLATE, m_ScrollTotalActList_P1,
                                                    static_cast<int>(m_MyActList_P1.size()), "UICoopActTotalCell");
                // The node goes to the top of the canvas list and the cell to the front of the
                // vector, keeping both orders alike; the check of the front card above depends on
                // that.
                cell->node().SetAsFirstSibling();
                cell->DoInit(task);
                m_MyActList_P1.insert(m_MyActList_P1.begin(), cell);
            }
        } else if (t.m_Status == GOING) {
            const auto same = std::ranges::find_if(m_MemList_P1, [&t](const auto& cell) {
                return cell->pTask()->m_PlayerId == t.m_PlayerId && cell->pTask()->m_Status == t.m_Status;
            });
            if (same != m_MemList_P1.end()) {
                // The update is a new record of the same run: the cell and the panel follow it, so that what has
                // been delivered so far shows.
                const bool selected = m_CurSelectTask == (*same)->pTask();
                (*same)->Retake(task);
                (*same)->InitUI();
                // The selection was tested before Retake, while the cell still held the old
                // record. m_CurSelectTask still refers to that one, so the handler sees a
                // different task and redraws the panel.
                if (selected) OnClickGoingTask(same->Get(), task);
            } else {
                // Stays null for a relay, which gets no member cell; the player's own relay still
                // gets a card in the record below but is not selected.
                Ref<UICoopActMemberCell> made;
                if (!t.m_Relayable) {
                    made =
                        NewCoopCell<UICoopActMemberCell>(UICoopActMemberCell::TEMPLATE, m_ScrollMemberList_P1,
                                                         static_cast<int>(m_MemList_P1.size()), "UICoopActMemberCell");
                    made->DoInit(task);
                    // The player's run goes on top and another member's at the end, as in the
                    // order ShowListP1 builds.
                    if (t.m_PlayerId == Me()) {
                        made->node().SetAsFirstSibling();
                        m_MemList_P1.insert(m_MemList_P1.begin(), made);
                    } else {
                        m_MemList_P1.push_back(made);
                    }
                }
                if (t.m_PlayerId == Me()) {
                    const auto own = NewCoopCell<UICoopActTotalCell>(UICoopActTotalCell::TEMPLATE,
                                                                     m_ScrollTotalActList_P1, 0, "UICoopActTotalCell");
                    own->node().SetAsFirstSibling();
                    own->DoInit(task);
                    m_MyActList_P1.insert(m_MyActList_P1.begin(), own);
                    if (made) OnClickGoingTask(made.Get(), task);
                }
            }
        }
    } else {
        for (const auto& cell : m_TaskList_P1) {
            if (cell->pTask()->m_PosId != t.m_PosId) continue;
            // Unlike a running task, the cell is not handed the new record; it redraws from the
            // one it holds, and the panel is filled from that same one.
            cell->InitUI();
            if (m_CurSelectTask && m_CurSelectTask->m_PosId == t.m_PosId) {
                // A confirmation still open refers to the slot as it was before the update, so it
                // is closed before the panel is redrawn.
                if (m_ConfirmPage && m_ConfirmPage->pVisible()) m_ConfirmPage->AnimationHide();
                OnClickIdleOrCDTask(cell.Get(), cell->pTask(), true);
            }
        }
    }
    RefreshRemainTaskNumUI();
    RefreshMyTotalCooPointAndCoinUI();
    RefreshTab2IconGrayOrNot();
}

}  // namespace tamwick
