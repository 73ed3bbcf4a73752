/*
 * Lets story tasks, collections and achievements follow what the player gains and does, and shows
 * the outcome on the menu button or in a tip. Items added reach the story tasks and the
 * collections through the same signal, while achievements live on the player's records.
 * ConnectProgression joins the groups in a fixed order, and last the day check, which three
 * features share.
 */
#include "app/wiring/wiring.h"
#include "features/collections/collection_mgr.h"
#include "features/house/house_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "features/progression/achievements/achievement_tip.h"
#include "features/progression/profile/head_icon_mgr.h"
#include "features/progression/profile/head_icon_page.h"
#include "features/progression/tasks/plot_task_dialog.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/signin/sign_in_mgr.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "story/book2/chapter_14.h"
#include "story/chapters.h"
#include "ui/tween/button_effects.h"

namespace tamwick {
namespace {

// The button breathes only while the task is collectable; with no task, or one in another state,
// the effect is taken off. GetOrAdd reuses an effect that is already there, so repeated updates do
// not pile up several.
void RefreshTaskButton() {
    Hud().ShowBtnPlotTaskEntry(true, false);
    const StoryTaskUnit* task = StoryTaskMgr::instance().pData();
    if (task && task->m_State == StoryTaskUnit::Collectable) {
        Hud().pBtnPlotTask->GetOrAdd<UITweenBreath>()->Play();
    } else if (UITweenBreath::Get(Hud().pBtnPlotTask)) {
        UITweenBreath::DoDestroy(Hud().pBtnPlotTask);
    }
}

void ConnectStoryTasks() {
    StoryTaskMgr& tasks = StoryTaskMgr::instance();
    ItemMgr::instance().ItemAdded.Connect(&tasks, &StoryTaskMgr::CheckStoryTaskAndNotifyOnItemAdd);
    tasks.TaskUpdated.Connect(Forever, RefreshTaskButton);
    tasks.DialogWanted.Connect(Forever, UIPPlotTaskDialog::Open);
    tasks.ChapterWanted.Connect(Forever, [](const std::string& number) { Chapters::Begin(number); });
    // Chapter 14 ends in the house, and leaving it plays the second part.
    House().LeftHouse.Connect(Forever, [] {
        // The exchange reads and clears the flag in one step, so the second part begins once for
        // each time the flag is set. Leaving the house at other times finds it false and does
        // nothing.
        if (std::exchange(GuidePlotTestMgr_p14::m_ContinueP14, false)) Chapters::Begin("14_2");
    });
}

// After the story tasks, which count what the inventory holds.
void ConnectCollections() {
    CollectionMgr& collections = CollectionMgr::instance();
    ItemMgr::instance().ItemAdded.Connect(&collections, &CollectionMgr::OnItemAdded);
}

void ConnectAchievements() {
    PlayerMgr& player = PlayerMgr::instance();
    AchievementMgr& achievements = AchievementMgr::instance();
    player.RecordRose.Connect(&achievements, &AchievementMgr::RefreshRecordAchiFinish);
    player.TimedRecordAdded.Connect(&achievements, [&achievements](ERecordsType type, int add) {
        // Added first, so that the check on the next line counts the new amount.
        achievements.AddTimeRecord(type, add);
        achievements.RefreshTimeRecordAchiFinish(false);
    });
    player.RecordsRestored.Connect(&achievements, [&achievements] { achievements.RefreshTimeRecordAchiFinish(true); });
    achievements.BecameCollectable.Connect(Forever, UIPAchiCollectableTip::ShowWithData);
    HeadIconMgr::instance().Unlocked.Connect(Forever, UIPNewBigHeadIconTip::ShowWithData);
}

// One signal from the sign-in manager renews the gift and help counts too. RestoreFeatures in
// save.cpp starts the sign-in check only after these three managers have read the save.
void CheckForNewDay() {
    SignInMgr::instance().CheckLoginContDayRunTime();
    GiftMgr::instance().CheckSendGiftNumRunTime();
    HelpTreeGrowMgr::instance().CheckHelpNumRunTime();
}

}  // namespace

void Wiring::ConnectProgression() {
    ConnectStoryTasks();
    ConnectCollections();
    ConnectAchievements();
    SignInMgr::instance().DayCheckDue.Connect(Forever, CheckForNewDay);
}

}  // namespace tamwick
