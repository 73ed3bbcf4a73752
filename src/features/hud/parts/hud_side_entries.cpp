/*
 * Decides when the story task button and the portrait of a building request stand on the left
 * edge, and what they show. Each has a flag for whether it is wanted, which keeps repeated show
 * and hide calls from replaying its animation, while a HudPopUp does the moving. The task's
 * content is read afresh from StoryTaskMgr on each refresh; the portrait follows the store id that
 * StoreStock's check hands to OnReminderChecked, and a tap on it opens the dialog for the id last
 * shown.
 */
#include "features/hud/parts/hud_side_entries.h"

#include "features/hud/uip_main_game_menu.h"
#include "features/progression/tasks/plot_task_dialog.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "foundation/game_config.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "player/player_mgr.h"
#include "town/reminders/npc_big_dialog.h"
#include "town/reminders/reminder_config.h"
#include "town/store/store_stock.h"
#include "ui/tween/button_effects.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Below this player level the portrait stays hidden: level 3 hides it, level 4 lets it through.
constexpr uint32_t kFirstRequestLevel = 4;

// What the button shows of the story task.
struct StoryTaskFace {
    std::string npcSprite;
    int finished = 0;
    int needed = 0;
    bool rewardReady = false;
};

// None while no task is under way or waiting to be claimed.
std::optional<StoryTaskFace> CurrentStoryTask() {
    const StoryTaskUnit* task = StoryTaskMgr::instance().pData();
    if (!task || !StoryTaskMgr::instance().IsOffered()) return {};
    return StoryTaskFace{.npcSprite = task->m_Config->m_NPCId,
                         .finished = task->m_NeedItem.m_FinishNum,
                         .needed = task->m_NeedItem.m_ItemNum,
                         .rewardReady = task->m_State == StoryTaskUnit::Collectable};
}

// The guide for the first story task needs the button, so it is the one guide that does not hold
// it back.
bool GuideKeepsTaskAway() { return GuideMgr::pWasBeginGuide && !GuideFirstPlotTask::pBeginThisGuide; }

void OpenStoryTask() {
    if (GuideKeepsTaskAway()) return;
    if (!UISystem::GetVisibleUIPage<UIPPlotTaskDialog>()) StoryTaskMgr::instance().OpenStoryDialog();
}

}  // namespace

void HudSideEntries::Bind() {
    UIPMainGameMenu& hud = Hud();
    pBtnPlotTask = hud.OnTap("BtnPlotTask", OpenStoryTask);
    m_PlotTask.Bind(pBtnPlotTask, "Show");
    m_ImgIconPlotTask = hud.Child<Image>("BtnPlotTask/BG/Mask/Image");
    m_TextPlotTaskNum = hud.Child<Text>("BtnPlotTask/ProgressBG/Text");
    m_PlotStar = hud.Child("BtnPlotTask/Star");
    pImgLeftNpcHead = hud.OnFreeTap("NpcHead", [this] { OnClickNpcHead(); });
    m_NpcHead.Bind(pImgLeftNpcHead, "AnimShowOrHide");
}

void HudSideEntries::ShowBtnPlotTaskEntry(bool isRecvMsg, bool fromExitHouse) {
    RefreshPlotTaskBtn();
    // Must follow the refresh, which sets this flag when the progress changes and turns the star
    // off while items are lacking. Going from 1/3 to 2/3 lights the star; a further call at 2/3
    // puts it out again.
    if (std::exchange(m_IfNeedShowPlotParticle, false)) ShowPlotBtnStar();
    const std::optional<StoryTaskFace> task = CurrentStoryTask();
    if (!task) {
        // Cleared so that the next task can bring the button up again.
        m_BtnPlotTaskEntryVisible = false;
        return pBtnPlotTask->SetActive(false);
    }
    if (m_BtnPlotTaskEntryVisible || (GuideKeepsTaskAway() && !fromExitHouse)) return;
    // Returns before the flag is set, so a later call can still show the button once the way is
    // free.
    if (UISystem::pPageController().GetModalPageCnt() > 0 || (isRecvMsg && !GameConfig::IsOnHomeScene())) return;

    m_BtnPlotTaskEntryVisible = true;
    m_PlotTask.Show();
    if (!task->rewardReady) return;
    // The old tween goes first, so that two never run on the button together.
    UITweenBreath::DoDestroy(pBtnPlotTask);
    pBtnPlotTask->Add<UITweenBreath>()->Play();
}

void HudSideEntries::HideBtnPlotTaskEntry(bool dontAnima) {
    if (std::exchange(m_BtnPlotTaskEntryVisible, false)) LaterHideBtnPlotTaskEntry(dontAnima);
}

void HudSideEntries::RefreshPlotTaskBtn() {
    const std::optional<StoryTaskFace> task = CurrentStoryTask();
    if (!task) return;
    const std::string progress = fmt::format("{}/{}", task->finished, task->needed);
    // The text on the button serves as the memory of the last progress, so it must be compared
    // before SetText below.
    if (progress != m_TextPlotTaskNum->GetText()) m_IfNeedShowPlotParticle = true;
    m_ImgIconPlotTask->SetSprite(GameConfig::GetSprite(task->npcSprite));
    m_TextPlotTaskNum->SetText(progress);
    if (task->finished < task->needed) m_PlotStar->SetActive(false);
    // The plate reaches out from behind the portrait.
    m_TextPlotTaskNum->node().Parent()->Rect().SetWidth(m_TextPlotTaskNum->PreferredWidth() * 1.07f + 83);
}

void HudSideEntries::ShowPlotBtnStar() { m_PlotStar->SetActive(true); }

void HudSideEntries::ShowBtnNpcDialogEntry(bool fromExitHouse) {
    // The flag is already true when StoreStock runs, so a check reported during that call finds
    // the portrait wanted.
    if (!std::exchange(m_BtnNpcDialogEntryVisible, true)) StoreStock::instance().RefreshNpcBigDialogBtn(fromExitHouse);
}

void HudSideEntries::HideBtnNpcDialogEntry(bool dontAnima) {
    if (std::exchange(m_BtnNpcDialogEntryVisible, false)) LaterHideLeftNpcIcon(dontAnima);
}

void HudSideEntries::ShowLeftNpcHead(int storeId, bool fromExitHouse) {
    if ((GuideMgr::pWasBeginGuide && !fromExitHouse) || PlayerMgr::instance().pLvl() < kFirstRequestLevel) {
        return pImgLeftNpcHead->SetActive(false);
    }
    // Comes before the early returns below, which would otherwise let a hide under way run to its
    // end although the portrait is wanted again.
    if (m_NpcHead.IsHiding()) m_NpcHead.Show();
    if (StoreStock::instance().pIsNotNeedFreshNpcBigDialogBtn) return;
    // The same face is already up, so its entrance is not played again.
    if (storeId == m_LeftNpcTipsStoreId && pImgLeftNpcHead->ActiveSelf()) return;
    m_NpcHead.Show();
    m_LeftNpcTipsStoreId = storeId;
    const std::string face = BuildingReminderConfigMgr::GetSmallIconByStoreId_InBeforeBuild(storeId);
    pImgLeftNpcHead->Child("ImageMask/Icon")->Get<Image>()->SetSprite(GameConfig::GetSprite(face));
}

void HudSideEntries::OnReminderChecked(int storeId) {
    if (storeId == 0) {
        // Leaves the wanted flag alone, so the next request brings the portrait back without a new
        // ShowBtnNpcDialogEntry.
        LaterHideLeftNpcIcon();
    } else if (m_BtnNpcDialogEntryVisible) {
        ShowLeftNpcHead(storeId);
    } else {
        pImgLeftNpcHead->SetActive(false);
    }
}

void HudSideEntries::OnClickNpcHead() const {
    UISystem::pUIBlockOP().Begin(0.5f);
    const auto page = UISystem::CreateAndGetUIPage<UIPNpcBigDialog>();
    if (page->pVisible()) return;
    page->AnimationShow();
    page->SetUI(m_LeftNpcTipsStoreId, /*ifBeforeBuild=*/true);
}

}  // namespace tamwick
