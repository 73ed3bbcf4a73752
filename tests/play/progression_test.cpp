/*
 * Plays a town's story tasks, achievements, timed records, daily gifts and mailbox flag. Tests
 * edit a town's save before it starts, then call the managers directly or tap the pages, and
 * compare the player's totals with what the dialogs show. Where something must outlast a restart,
 * EarlierRun plays the first part, and StartTown without a town takes up the save that it left.
 * Several ASSERT lines check the game's own tables, since those tests rest on the levels and task
 * ids found there.
 */
#include "drive/built_in.h"
#include "drive/story_play.h"
#include "engine/base/files.h"
#include "engine/canvas/image.h"
#include "engine/canvas/recycling_list.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "features/hud/dialogs/stage_bar.h"
#include "features/progression/achievements/achievement_config.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "features/progression/profile/head_icon_mgr.h"
#include "features/progression/profile/town_hall.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/game_data_local_storge.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "support/hud_paths.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "ui/sprites.h"

namespace tamwick {
namespace {

constexpr double kDay = 86400;
constexpr int kOrdersAchievement = 9001;

class Progression : public Play {
protected:
    static PlayerMgr& Player() { return PlayerMgr::instance(); }
    // Asks the manager anew on each call, because a claim moves it on to the next task. pData must
    // not be null here.
    static const StoryTaskUnit& Task() { return *StoryTaskMgr::instance().pData(); }
};

TEST_F(Progression, ATaskCountsAcrossARestartPaysAndLeadsToTheNext) {
    EarlierRun([this] {
        StartTown(Town(3));
        ItemMgr::instance().AddItem(ItemId::Corn, 4);
        // Wheat must not count towards the corn task: the dialog shows 4/6 and not 8/6.
        ItemMgr::instance().AddItem(ItemId::Wheat, 4);
    });
    StartTown();
    Tap("UIPMainGameMenu/BtnPlotTask");
    Wait(1);
    Look("task");
    EXPECT_EQ(Shown("UIPPlotTaskDialog/CloudBG/LittleBG/ProgressCnt"), "4/6");
    Tap("UIPPlotTaskDialog/CloudBG/LittleBG/BtnShow");
    WaitUntil("a field is selected", [] { return !!BuildingMgr::instance().pBuildingSelect(); });
    BuildingMgr::instance().ClearSelection();

    // With the 4 from before the restart this makes 9, past the 6 that are needed.
    ItemMgr::instance().AddItem(ItemId::Corn, 5);
    // Worked out before the claim, while Task() is still the task that pays; afterwards it would
    // give the next task's award.
    const uint32_t coins = Player().pCoin() + Task().m_AwardItem[0].m_ItemNum;
    Tap("UIPMainGameMenu/BtnPlotTask");
    Wait(1);
    Look("task_done");
    Tap("UIPPlotTaskDialog/CloudBG/BtnGet");
    Wait(2);
    EXPECT_EQ(Player().pCoin(), coins);
    EXPECT_EQ(Shown("UIPPlotTaskDialog/CloudBG/LittleBG/ProgressCnt"), "0/2");
}

TEST_F(Progression, TheWholeChainCountsSomethingAndStartsEachChapterOnce) {
    // At the top level, where every task of the chain is offered and shows its dialog.
    StartTown(Town(50));
    StoryTaskMgr& tasks = StoryTaskMgr::instance();
    // Two entries to begin with, then the 45 chapters from 6 to 50 less the three left out: 2 + 45
    // - 3 makes 44 starts to expect.
    std::vector<std::string> started, expected{"5", "5_1"};
    for (int chapter = 6; chapter <= 50; ++chapter) {
        if (chapter != 12 && chapter != 19 && chapter != 32) expected.push_back(std::to_string(chapter));
    }
    // Clearing first leaves the recorder as the one listener, so a wanted chapter is noted down
    // and does not play in the middle of the loop.
    tasks.ChapterWanted.Clear();
    tasks.ChapterWanted.Connect(Forever, [&started](const std::string& chapter) { started.push_back(chapter); });
    // Follows m_NextId from the town's present task until SetTaskForTest refuses an id. A link
    // broken midway ends the loop early, and the chapters after it are then missing from the
    // comparison below.
    for (int id = Task().m_TaskId; tasks.SetTaskForTest(id); id = Task().m_Config->m_NextId) {
        EXPECT_NE(Task().m_Config->Kind(), EQuestKind::None) << id;
        tasks.OpenStoryDialog();
        Game().Frames(2);
        Look("chain");
        tasks.BeginGuidePlotByPlotId();
    }
    // The lists must agree in order and length, so a chapter started twice fails as well as one
    // left out.
    EXPECT_EQ(started, expected);
}

TEST_F(Progression, AClaimPlaysItsChapterAndThenShowsTheNextTask) {
    StartTown(Town(5).Edit([](PlayerDataFromLocal& save) {
        // The task is saved as already done, so the dialog opens with its reward ready to be
        // taken.
        save.storyTaskId = 31003;
        save.storyTaskState = StoryTaskUnit::Collectable;
    }));
    Tap("UIPMainGameMenu/BtnPlotTask");
    Tap("UIPPlotTaskDialog/CloudBG/BtnGet");
    // A count above zero means that the claim did start a chapter to tap through.
    EXPECT_GT(StoryPlay::TapThrough(Game()), 0);
    WaitUntilVisible("UIPPlotTaskDialog");
    EXPECT_TRUE(Says("salad bar"));
}

// The first task asks for corn, which opens at level 3; a town of level 2 (a first session cut short, say) is not
// sent to greyed seeds. The task waits unseen, counts nothing, and comes with the level.
TEST_F(Progression, ATaskWaitsForItsLevelAndIsOfferedWithIt) {
    StartTown(Town(2));
    ASSERT_EQ(Task().m_TaskId, 31001);
    // If the tables opened corn at level 2, nothing below would test the waiting, so the test
    // stops here.
    ASSERT_GT(ItemConfigMgr::GetItemConfigUnit(ItemId::Corn)->m_LevelNeed, 2);
    EXPECT_FALSE(Visible("UIPMainGameMenu/BtnPlotTask"));
    // Asked for directly, since the button is hidden and the dialog has to hold back by itself.
    StoryTaskMgr::instance().OpenStoryDialog();
    Wait(1);
    EXPECT_FALSE(Visible("UIPPlotTaskDialog"));
    ItemMgr::instance().AddItem(ItemId::Corn, 2);
    EXPECT_EQ(Task().m_NeedItem.m_FinishNum, 0);

    // A level up, with its page.
    const ExpLvlConfigUnit& level = *PlayerLevelRow();
    // Gives just what is missing to the next level: a row that needs 100, with 30 of it already
    // gained, gets 70.
    Player().AddExp(static_cast<int>(level.m_ToNextLvlExpNeed) - ExpWithin(level));
    WaitUntilVisible("UIPLevelUp");
    Wait(2);
    Tap("UIPLevelUp/BtnOk");
    WaitUntilGone("UIPLevelUp");
    WaitUntilVisible("UIPMainGameMenu/BtnPlotTask");
    // The 2 added at level 2 stay uncounted, so the dialog shows 2/6 and not 4/6.
    ItemMgr::instance().AddItem(ItemId::Corn, 2);
    Tap("UIPMainGameMenu/BtnPlotTask");
    Wait(1);
    EXPECT_EQ(Shown("UIPPlotTaskDialog/CloudBG/LittleBG/ProgressCnt"), "2/6");
}

// A chapter that ends in the house, claimed a level below the next task: the town comes back with its buttons, and
// the next task comes with the level.
TEST_F(Progression, AChapterEndingIndoorsBelowTheNextTasksLevelLeavesTheTownItsButtons) {
    StartTown(Town(26).Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 31026;
        save.storyTaskState = StoryTaskUnit::Collectable;
    }));
    Tap("UIPMainGameMenu/BtnPlotTask");
    Tap("UIPPlotTaskDialog/CloudBG/BtnGet");
    EXPECT_GT(StoryPlay::TapThrough(Game()), 0);
    Wait(3);
    ASSERT_EQ(Task().m_TaskId, 31027);
    // The next task's item has to be above the player's level, or its dialog would be right to
    // appear.
    ASSERT_LT(Player().pLvl(), ItemConfigMgr::GetItemConfigUnit(Task().m_Config->Target())->m_LevelNeed);
    EXPECT_FALSE(Visible("UIPPlotTaskDialog"));
    EXPECT_TRUE(Visible(OnHud("BtnFriendEntry")));
    EXPECT_TRUE(Visible(OnHud("BtnOrderEntry")));
}

// A task done before tasks waited for their items is claimed at once, though its corn is still locked, and the
// dialog comes back for the next one.
TEST_F(Progression, ADoneTaskBelowItsLevelIsStillClaimed) {
    StartTown(Town(2).Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 31001;
        save.storyTaskState = StoryTaskUnit::Collectable;
    }));
    ASSERT_GT(ItemConfigMgr::GetItemConfigUnit(ItemId::Corn)->m_LevelNeed, 2);
    WaitUntilVisible("UIPMainGameMenu/BtnPlotTask");
    Tap("UIPMainGameMenu/BtnPlotTask");
    WaitUntilVisible("UIPPlotTaskDialog/CloudBG/BtnGet");
    Tap("UIPPlotTaskDialog/CloudBG/BtnGet");
    WaitUntil("the next task", [] { return Task().m_TaskId == 31002; });
    WaitUntilVisible("UIPPlotTaskDialog/CloudBG/LittleBG/BtnShow");
}

// A task whose row comes a level later but whose item can be made now is given at once: claiming the cookies at
// level 8 brings the apple pie (a level-9 row, made from level 8) back in the dialog, and a pie counts.
TEST_F(Progression, ATaskWhoseItemCanBeMadeIsOfferedBeforeItsRowsLevel) {
    constexpr int kApplePie = 1504;
    StartTown(Town(8).Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 310071;
        save.storyTaskState = StoryTaskUnit::Collectable;
    }));
    Tap("UIPMainGameMenu/BtnPlotTask");
    Tap("UIPPlotTaskDialog/CloudBG/BtnGet");
    WaitUntil("the next task", [] { return Task().m_TaskId == 31008; });
    // These three lines make the case: the row's level is above the player's, the item is the pie,
    // and the pie's own level is not above the player's.
    ASSERT_GT(Task().m_Config->m_Level, Player().pLvl());
    ASSERT_EQ(Task().m_Config->Target(), kApplePie);
    ASSERT_LE(ItemConfigMgr::GetItemConfigUnit(kApplePie)->m_LevelNeed, Player().pLvl());
    WaitUntilVisible("UIPPlotTaskDialog/CloudBG/LittleBG/BtnShow");
    EXPECT_EQ(Shown("UIPPlotTaskDialog/CloudBG/LittleBG/ProgressCnt"), "0/2");
    ItemMgr::instance().AddItem(kApplePie, 1);
    EXPECT_EQ(Task().m_NeedItem.m_FinishNum, 1);
}

TEST_F(Progression, ASavedTaskWithoutARowFallsBackToTheFirst) {
    StartTown(Town(3).Edit([](PlayerDataFromLocal& save) { save.storyTaskId = 777; }));
    // A single matcher in ElementsAre asks for exactly one error, and that error has to name the
    // id.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("777")));
    EXPECT_EQ(Task().m_TaskId, 31001);
    EXPECT_EQ(Task().m_State, StoryTaskUnit::InProgress);
}

TEST_F(Progression, AnAchievementIsAnnouncedAndClaimedAtTheTownHall) {
    StartTown(Town(10));
    // Enough milk in one go to finish the first stage of achievement 9007, whose title the toast
    // then shows.
    Player().AddRecordsCnt(ERecordsType::ColletMilkCount, 45);
    Wait(0.5f);
    EXPECT_TRUE(Says(AchievementConfigMgr::GetAchievementConfigUnit(9007)->Title(1)));
    EXPECT_TRUE(TownHall::Find()->HasAchiTip());
    Look("achievement_toast");
    Tap("UIPAchiCollectableTip");
    Wait(1.5f);
    Tap(BuildingOf(BuildingId::Main));
    Wait(1);
    Look("achievements");
    const uint32_t diamonds = Player().pDiamond();
    const auto list = FindNode("UIPBuildingMain/*/Scroll Rect")->Get<RecyclingList>();
    // The result of HasCollectableAchi serves as the index of the cell in the list, not as a yes
    // or no.
    Tap(list->CellAt(AchievementMgr::instance().HasCollectableAchi())->Child("BtnGet"));
    EXPECT_EQ(Player().pDiamond(), diamonds + 1);
    EXPECT_FALSE(TownHall::Find()->HasAchiTip());

    Tap("UIPBuildingMain/ImgRoot/TagBtns/Btn1");
    Wait(3);
    Look("profile");
    Tap("UIPBuildingMain/ImgRoot/PanelInfo/ImgHeadIcon");
    WaitUntilVisible("UIPHeadIcon/ImageBG/ImgCurrentHeadIcon");
    EXPECT_EQ(Target("UIPHeadIcon/ImageBG/ImgCurrentHeadIcon").Find()->Get<Image>()->GetSprite(),
              GameConfig::GetPlayerHeadIconSprite(Player().pHeadIconRes))
        << "the frame shows the picture that the player has now";
    Tap("UIPHeadIcon/*/Content/#7");
    // A pick alone hides the current picture; the player's own icon is checked only after BtnOk.
    EXPECT_FALSE(Visible("UIPHeadIcon/ImageBG/ImgCurrentHeadIcon"));
    Tap("UIPHeadIcon/ImageBG/BtnOk");
    Look("head_icons");
    EXPECT_EQ(Player().pHeadIconRes, 0);
    Tap("UIPHeadIcon/*/Content/#2");
    Tap("UIPHeadIcon/ImageBG/BtnOk");
    EXPECT_EQ(Player().pHeadIconRes, 2);
}

TEST_F(Progression, TheLastStageUnlocksItsHeadIcon) {
    // The first mask has the bits of stages one to three and lacks the fourth, so the icon is
    // still locked. SetCollectFlag(4) below brings the last stage.
    StartTown(Town(10).Edit([](PlayerDataFromLocal& save) { save.achiList = {{kOrdersAchievement, 0b0111, 0b1111}}; }));
    HeadIconBase& icon = *HeadIconMgr::instance().GetHeadIcon(23);
    EXPECT_FALSE(icon.isCheckCanUnlock(false));
    AchievementMgr::instance().GetAchievement(kOrdersAchievement)->SetCollectFlag(4);
    EXPECT_TRUE(icon.isCheckCanUnlock(false));
    WaitUntilVisible("UIPNewBigHeadIconTip");
}

// A second restore in one run starts from the save alone, and each achievement takes its row from the table as it
// is read then: none keeps a row of an earlier read, which that read freed.
TEST_F(Progression, ASecondRestoreOfTheAchievementsStartsFromTheSaveAlone) {
    StartTown(Town(10).Edit([](PlayerDataFromLocal& save) { save.achiList = {{kOrdersAchievement, 0b0111, 0b0011}}; }));
    AchievementMgr& achievements = AchievementMgr::instance();
    ASSERT_TRUE(achievements.GetAchievement(kOrdersAchievement)->IsCollected(2));
    // Taken as a plain number before the table is read again, because the row behind it does not
    // outlive that.
    const int need = achievements.GetAchievement(kOrdersAchievement)->GetNeedValue();
    // This read frees the old rows, so no achievement may be asked about its row between here and
    // InitFromData.
    AchievementConfigMgr::DoInit();
    achievements.InitFromData(PlayerDataFromLocal{});
    const AchievementBase& fresh = *achievements.GetAchievement(kOrdersAchievement);
    EXPECT_FALSE(fresh.IsCollected(1));
    // Compares the addresses of the rows, so an equal row from an earlier read would fail.
    EXPECT_EQ(fresh.m_AchiConfig, AchievementConfigMgr::GetAchievementConfigUnit(kOrdersAchievement));
    EXPECT_LT(fresh.GetNeedValue(), need) << "the first stage's target again";
}

TEST_F(Progression, AWindowSurvivesARestartAndThenForgets) {
    constexpr auto kWindow = ERecordsType::FinishBoatOrderCount_By30min;
    EarlierRun(
        [this] {
            StartTown(Town(5));
            Player().AddTimeRecordsCnt(kWindow, 3);
        },
        1000);
    StartTown();
    EXPECT_EQ(Player().GetRecordsValue(kWindow), 3);
    // The 1000 s between the runs and these 900 s make 1900 s, past the 1800 s of a half-hour
    // window, while 900 s alone would fall short. So the window has to keep its beginning across
    // the restart.
    Skip(900);
    Wait(1);
    EXPECT_EQ(Player().GetRecordsValue(kWindow), 0);
}

TEST_F(Progression, EachNewDayPaysOnceEvenWhenTheGameIsQuitOnItsPage) {
    EarlierRun([this] {
        // With no coins and no diamonds at the start, the totals below are the gifts alone.
        StartTown(Town(5).With(ItemId::Coin, 0).With(ItemId::Diamond, 0).Edit([](PlayerDataFromLocal& save) {
            // Puts the last login a day back, so that this start counts as a new day.
            save.loginLastTime -= kDay;
        }));
        WaitUntilVisible("UIPSignIn");
    });
    StartTown();
    // Leaves the page time to come up, if the second start were to take the same day for a new
    // one.
    Wait(8);
    EXPECT_FALSE(Visible("UIPSignIn"));
    // The first day's gift is 100 coins, paid although its button was never tapped; 200 would mean
    // that the second start paid it again.
    EXPECT_EQ(Player().pCoin(), 100u);

    Skip(kDay);
    WaitUntilVisible("UIPSignIn");
    // The button is not there while today's tick waits, and a tap where it will be does nothing.
    Wait(0.5f);
    Look("sign_in_waiting");
    EXPECT_FALSE(Visible("UIPSignIn/ImageBG/BtnOK"));
    // Half of the width and 0.15 of the height: on a screen of 1280 by 720 that is (640, 108).
    Tap(Vec2(Screen::Size()) * Vec2(0.5f, 0.15f));
    Wait(3);
    Look("sign_in");
    Tap("UIPSignIn/ImageBG/BtnOK");
    WaitUntilGone("UIPSignIn");
    Wait(2);
    EXPECT_EQ(Player().pDiamond(), 2u);
    // Read back from the disk, as the total in memory does not show what a quit would keep. A
    // missing file gives no value, and the ASSERT then stops the test before onDisk is used.
    const auto blob = Files::Read(Platform::DataFolder() / GameDataLocalStorge::FILE_NAME);
    const auto onDisk = blob ? SaveCodec::Read(*blob, BuiltIn::Lookups()) : std::nullopt;
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->diamondNum, 2u) << "the collected gift is in the save within seconds";
}

TEST_F(Progression, MidnightOnTheSignInPagePaysBothDays) {
    StartTown(Town(5).With(ItemId::Coin, 0).With(ItemId::Diamond, 0).Edit([](PlayerDataFromLocal& save) {
        save.loginLastTime -= kDay;
    }));
    WaitUntilVisible("UIPSignIn");
    // The day changes while the first day's page is open and untapped, so that day's coins have to
    // be paid without its button.
    Skip(kDay);
    WaitUntil("the first day is paid", [] { return Player().pCoin() == 100; });
    Wait(4);
    // The second day's gift still waits for its tap: no diamonds now, and 2 after the button.
    EXPECT_EQ(Player().pDiamond(), 0u);
    Tap("UIPSignIn/ImageBG/BtnOK");
    WaitUntilGone("UIPSignIn");
    EXPECT_EQ(Player().pDiamond(), 2u);
}

TEST_F(Progression, MailRaisesTheTownHallsMailboxFlag) {
    StartTown(Town(10));
    const Ref<Node> flag = FindBuilding(BuildingId::Main)->pBuildingGO()->Child("Mailbox/MailFlag");
    GameView::PanTo(Game(), BuildingOf(BuildingId::Main));
    // The height of the flag's own up direction tells its pose: about 0 when it lies flat, about 1
    // when it stands upright.
    EXPECT_LT(flag->Up().y, 0.1f);
    TownHall::Find()->ShowThankMailTip();
    Wait(1);
    Game().Shot(options.launch.dataDir / "hall.png");  // only what is drawn is posed
    EXPECT_GT(flag->Up().y, 0.9f);
    Look("mailbox");
}

}  // namespace
}  // namespace tamwick
