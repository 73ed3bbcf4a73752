/*
 * Shows the guild on the HUD: a chat button with its badges, and a flag for the player's guild
 * task with a small panel that opens from it. The task is asked from CooperativeBuilding as an
 * optional, so having no guild and having no task are handled alike. RefreshCooTaskGoingFlag
 * updates the flag and the tip on the task board in the town, while OnGoingTaskUpdate writes the
 * countdown into the open panel. Two booleans record whether the chat button and the panel are
 * shown, so a fade starts just on a change.
 */
#include "features/hud/parts/hud_guild_panel.h"

#include "engine/canvas/canvas_tween.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/match/uip_coop_active.h"
#include "features/guild/match/uip_coop_interseasonal.h"
#include "features/guild/pages/uip_coop_message_bar.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/time_helper.h"
#include "guide_state/guide_mgr.h"
#include "player/player_mgr.h"
#include "town/town_helpers.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kFadeTime = 0.3f;
// Larger counts are cut to this, so 120 new messages read 99.
constexpr int kMostMessagesCounted = 99;

// The chat button is offered only while the guild is shown at all.
bool IsChatOpen() { return !CooperativeBuilding::LOCK && CooperativeBuilding::instance; }

std::optional<HudGuildTask> LastAcceptedTask() {
    const auto& guild = CooperativeBuilding::instance;
    return guild ? guild->GetHudCooTask(false) : std::nullopt;
}

std::optional<HudGuildTask> GoingOrLastTask() {
    const auto& guild = CooperativeBuilding::instance;
    return guild ? guild->GetHudCooTask(true) : std::nullopt;
}

void HideTaskTip() {
    if (CooperativeTaskBuilding::instance) CooperativeTaskBuilding::instance->HideTaskTip();
}

// Both codes count as failure. ShowTaskProgress gives success the first word, so a task that has
// reached its goal is shown as won whatever its status.
bool HasFailed(const HudGuildTask& task) { return task.m_Status == 4 || task.m_Status == 5; }

// 250 reads "2.5".
std::string Hundredths(int amount) { return fmt::format("{}", amount / 100.0); }

void FadeGroup(const Ref<CanvasGroup>& group, bool in, Action done = {}) {
    // An earlier fade on the same group is stopped first, or a quick hide and show would leave two
    // tweens pulling at one alpha.
    Tween::KillAll(*group);
    // Taps are switched at the start of the fade, so a group on its way out no longer catches
    // them.
    group->SetBlocksRaycasts(in);
    CanvasTween::Fade(group, in ? 1 : 0, kFadeTime).OnComplete(std::move(done));
}

}  // namespace

void HudGuildPanel::Bind() {
    UIPMainGameMenu& hud = Hud();
    m_BtnCoopChat = hud.OnTap("BtnChat", [] {
        // Tested at the tap as well as in ShowBtnCoopMsgEntry, since the answer may have changed
        // while the button was on screen.
        if (!GuideMgr::pWasBeginGuide && IsChatOpen()) UIPCoopMessageBar::Open();
    });
    m_Flag = hud.OnTap("ImgCooTaskFlag", [this] { OnClickFlag(); });
    hud.OnTap("ImgCooTaskFlag/ImgPanel/Button", [this] { OnClickToTaskPage(); });
    pImgCooTaskIcon = hud.Child<Image>("ImgCooTaskFlag/ImgTaskIcon");
    m_TxtCooTaskProgress = hud.Child<Text>("ImgCooTaskFlag/Text");
    m_ImgCooTaskCheck = hud.Child<Image>("ImgCooTaskFlag/ImgCheck");
    m_CooTaskPanelCG = hud.Child<CanvasGroup>("ImgCooTaskFlag/ImgPanel");
    m_TxtGoingTaskTime = hud.Child<Text>("ImgCooTaskFlag/ImgPanel/ImgTime/Text");
}

void HudGuildPanel::ShowBtnCoopMsgEntry() {
    // The order of the tests counts: with the chat closed the flag stays unset, so a later call
    // can still show the button.
    if (!IsChatOpen() || std::exchange(m_BtnCoopMsgEntryVisible, true)) return;
    m_BtnCoopChat->SetActive(true);
    FadeGroup(m_BtnCoopChat->Get<CanvasGroup>(), true);
}

void HudGuildPanel::HideBtnCoopMsgEntry() {
    if (!std::exchange(m_BtnCoopMsgEntryVisible, false)) return;
    // The node is switched off when the fade is over, as doing it now would cut the fade short.
    FadeGroup(m_BtnCoopChat->Get<CanvasGroup>(), false, {m_BtnCoopChat, [this] { m_BtnCoopChat->SetActive(false); }});
}

void HudGuildPanel::ShowBtnCoopChatNewMsgNum(int num) {
    m_BtnCoopChat->Child("ImgNewMsg")->SetActive(num > 0);
    m_BtnCoopChat->Child("ImgNewMsg/Text")->Get<Text>()->SetText(std::to_string(std::min(num, kMostMessagesCounted)));
}

void HudGuildPanel::HideBtnCoopChatNewMsgNum() { ShowBtnCoopChatNewMsgNum(0); }
void HudGuildPanel::ShowBtnCoopChatNewMailTip() { m_BtnCoopChat->Child("ImgNewMail")->SetActive(true); }
void HudGuildPanel::HideBtnCoopChatNewMailTip() { m_BtnCoopChat->Child("ImgNewMail")->SetActive(false); }

void HudGuildPanel::ShowCooTaskGoingFlag() {
    const std::optional<HudGuildTask> task = LastAcceptedTask();
    m_Flag->SetActive(true);
    // The relay mark needs a task that is outside a packet and can be relayed. With no task it is
    // off, though the flag itself is shown.
    m_Flag->Child("ImgTaskIcon/ImgRelay")->SetActive(task && !task->m_InPacket && task->m_Relayable);
}

void HudGuildPanel::HideCooTaskGoingFlag() {
    m_Flag->SetActive(false);
    // The tip belongs to the task board in the town, so it has to be taken down separately.
    HideTaskTip();
}

void HudGuildPanel::RefreshCooTaskGoingFlag() {
    if (const std::optional<HudGuildTask> task = LastAcceptedTask()) return ShowTaskProgress(*task);
    m_TxtCooTaskProgress->SetText("0/0");
    HideTaskTip();
}

void HudGuildPanel::ShowTaskProgress(const HudGuildTask& task) {
    // Capped so that the text does not run past the goal. Amounts are in hundredths: 300 done of
    // 250 becomes 250, reads 2.5/2.5 and counts as a success.
    const int done = std::min(task.m_FinishNum, task.m_NeedNum);
    const bool succeeded = done >= task.m_NeedNum;
    const bool over = succeeded || HasFailed(task);
    pImgCooTaskIcon->SetSprite(GameConfig::GetSprite(task.m_TaskIcon));
    m_TxtCooTaskProgress->SetText(Hundredths(done) + "/" + Hundredths(task.m_NeedNum));
    m_ImgCooTaskCheck->node().SetActive(over);
    if (CooperativeTaskBuilding* board = CooperativeTaskBuilding::instance.Get()) {
        // The board carries a tip for a task that is over, won or lost, and none while it is
        // running.
        over ? board->ShowTaskTip(task.m_TaskIcon, succeeded) : board->HideTaskTip();
    }
    // While the task runs, the time text is left to OnGoingTaskUpdate; once it is over, the result
    // is written in its place.
    if (!over) return;
    m_ImgCooTaskCheck->SetSprite(GameConfig::GetSprite(succeeded ? "dagou" : "haoyou10"));
    m_TxtGoingTaskTime->SetText(GameConfig::GetString(succeeded ? "Hud.Guild.Success" : "Hud.Guild.Failure"));
}

void HudGuildPanel::ShowCooTaskInfoPanel() {
    if (std::exchange(m_GoingTaskInfoPanelVisible, true)) return;
    FadeGroup(m_CooTaskPanelCG, true);
    if (const std::optional<HudGuildTask> task = GoingOrLastTask()) DescribeTask(*task);
}

void HudGuildPanel::HideCooTaskInfoPanel() {
    if (std::exchange(m_GoingTaskInfoPanelVisible, false)) FadeGroup(m_CooTaskPanelCG, false);
}

void HudGuildPanel::DescribeTask(const HudGuildTask& task) {
    const Node& panel = m_CooTaskPanelCG->node();
    // A task in a packet shows a fixed +1 with its own icon; others show their guild points.
    const std::string icon = task.m_InPacket ? "lz_icon7" : fmt::format("icon_item_{}", ItemId::CoopPoint);
    // The goal is joined straight onto the description, so a need of 250 adds 2.5 at its end.
    panel.Child("Text")->Get<Text>()->SetText(task.m_TaskDesc + Hundredths(task.m_NeedNum));
    panel.Child("ImgCooPoint/Text")->Get<Text>()->SetText(task.m_InPacket ? "+1" : std::to_string(task.m_CooPoint));
    panel.Child("ImgCooPoint/Image")->Get<Image>()->SetSprite(GameConfig::GetSprite(icon));
}

void HudGuildPanel::OnGoingTaskUpdate(float leftTime) {
    if (!m_GoingTaskInfoPanelVisible) return;
    // The shorter time counts: with 7200 seconds left for the task and 3600 for the week's match,
    // the panel shows 3600.
    const float seconds = std::min(m_WeekMatchLeftTime, leftTime);
    m_TxtGoingTaskTime->SetText(TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage()));
}

void HudGuildPanel::OnClickFlag() {
    // An open panel can be closed whether or not the game is idle; opening it needs an idle game.
    if (m_GoingTaskInfoPanelVisible) {
        HideCooTaskInfoPanel();
    } else if (GameConfig::IsGameIdle()) {
        ShowCooTaskInfoPanel();
    }
}

void HudGuildPanel::OnClickToTaskPage() {
    // The panel is faded out and not switched off, so its button has to make sure that the panel
    // is open.
    if (!m_GoingTaskInfoPanelVisible || !GameConfig::IsGameIdle()) return;
    HideCooTaskInfoPanel();
    // By now the panel has been closed, even when there is no guild to open a page for.
    if (!CooperativeBuilding::instance) return;
    CooperativeBuilding::instance->IsInInterseasonal() ? UIPCoopInterseasonal::Open() : UIPCoopActive::Open();
}

}  // namespace tamwick
