/*
 * Plays the story's chapters in a running town and checks that they start, wait for taps, finish
 * and clean up. Some tests enter a chapter by the task button, others through Chapters::Begin, a
 * guide class defined here or a row of the launcher page. Control then passes to and fro: the
 * scene runs until it awaits a tap, the test taps, and the scene goes on. Much of what is checked
 * is global state, such as guide flags, light, hidden buildings and scene roots, so what one
 * chapter leaves behind would reach the next one played in the same town.
 */
#include "app/wiring/wiring.h"
#include "drive/story_play.h"
#include "engine/anim/animator.h"
#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/scenes.h"
#include "engine/world/light.h"
#include "engine/world/particle_system.h"
#include "features/house/house_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "foundation/game_config.h"
#include "guides/guide_mgr.h"
#include "items/item_mgr.h"
#include "story/book2/chapter_14.h"
#include "story/launcher/launcher_page.h"
#include "story/launcher/plot_task_mgr.h"
#include "story/script/indoor_chapter.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

const Vec2 kAnywhere{640, 400};

class Story : public Play {
protected:
    // Looks at root nodes only and compares the start of the name, so "Plot_" counts Plot_WenQuan
    // and Plot_MeiLaHome alike, while a node placed under another goes uncounted.
    static int CountRoots(std::string_view prefix) {
        return static_cast<int>(std::ranges::count_if(
            Scenes::Roots(), [&](const Ref<Node>& root) { return root->Name().starts_with(prefix); }));
    }

    // Covers the flags, the mask and the guide page. Scene nodes, light and hidden buildings are
    // left to the callers. Nothing here waits, so a caller must first give the scene time to wind
    // down.
    static void ExpectTownIsFree() {
        EXPECT_FALSE(Chapter::IsAnyPlaying());
        EXPECT_FALSE(GuideMgr::pWasBeginGuide);
        EXPECT_FALSE(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA);
        EXPECT_FALSE(BuildingMgr::instance().NOT_ALLOW_ENTER_BUILDING_STORE);
        EXPECT_FALSE(BuildingMgr::instance().NOT_ALLOW_ENTER_EDIT_STATUS);
        EXPECT_FALSE(ItemMgr::instance().NOT_ALLOW_ENTER_WAREHOUSE);
        EXPECT_FALSE(UISystem::pUIMask());
        EXPECT_FALSE(UIPGuidePlotTest::GetPage());
    }

    // Takes the first root with this prefix and gives null if there is none. If two roots share
    // the prefix, the second is never looked at.
    static Ref<Animator> FigureAnimator(std::string_view prefix) {
        for (const Ref<Node>& root : Scenes::Roots()) {
            if (root->Name().starts_with(prefix)) return root->GetInChildren<Animator>();
        }
        return nullptr;
    }

    void WaitForLine() {
        WaitUntil("a line", Chapter::AwaitsTap);
        // Two more frames pass before the caller reads the words or taps, so that the page has had
        // a chance to show the line.
        Game().Frames(2);
    }

    // Taps on through the scene until it shows these words.
    void PlayUntil(std::string_view words) {
        // The bound ends the loop for a scene that never speaks the words. The longest chapter in
        // the tables below takes 27 taps, so 60 leaves ample room.
        for (int taps = 0; taps < 60; ++taps) {
            WaitForLine();
            // Returns before tapping, so the scene stays on this line with its tap still owed.
            // Callers use that to inspect the scene, tap on, or log out in the middle of a wait.
            if (Says(words)) return;
            Tap(kAnywhere);
            // Without this wait the next pass could find the same line still awaiting its tap and
            // tap a second time for it.
            WaitUntil("the tap to count", [] { return !Chapter::AwaitsTap(); });
        }
        // FAIL leaves only this helper. The calling test records the failure and runs on.
        FAIL() << "the scene never said " << words;
    }
};

// One table row. The id picks the scene, by way of the save, while chapter only names the test and
// its pictures. The tap count is exact, and nextId must be the current task once the chapter is
// over.
struct Task {
    int id;
    const char* chapter;
    int taps;
    int nextId;
    ELangType language;
    // Where the task after it is open.
    int level = 10;
};

class StoryTask : public Story, public testing::WithParamInterface<Task> {};

// GoogleTest wants parameter names that are unique and made of letters, digits and underscores,
// which is why chapter 5_1 is written with an underscore and becomes Chapter5_1.
std::string ChapterName(const testing::TestParamInfo<Task>& info) {
    return std::string("Chapter") + info.param.chapter;
}

TEST_P(StoryTask, PlaysItsChapterToTheEndAndLeavesTheTownAsItWas) {
    const Task task = GetParam();
    StartTown(Town(task.level).InLanguage(task.language).Edit([&](PlayerDataFromLocal& save) {
        save.storyTaskId = task.id;
        // The task starts out ready to collect, so that BtnGet in its dialog begins the chapter.
        save.storyTaskState = StoryTaskUnit::Collectable;
    }));
    const Ref<Building> barn = FindBuilding(BuildingId::Barn);
    // Noted before the chapter, so that a scene which moves the town's buildings is held to
    // putting this one back where it stood.
    const Vec3 barnPlace = barn->node().Position();

    Tap(Hud().pBtnPlotTask);
    Tap("UIPPlotTaskDialog/CloudBG/BtnGet");
    WaitUntil("the chapter", Chapter::IsAnyPlaying);
    const int taps = StoryPlay::TapThrough(Game(), [&](int tap) { Look(fmt::format("p{}-{:02}", task.chapter, tap)); });
    // A line lost or added anywhere in the chapter changes this number.
    EXPECT_EQ(taps, task.taps);

    // This dialog comes up by itself after the chapter and stands for the next task. A row whose
    // level is too low to open that task would wait here in vain.
    WaitUntilVisible("UIPPlotTaskDialog");
    EXPECT_EQ(StoryTaskMgr::instance().pData()->m_TaskId, task.nextId);
    Wait(1);
    // The tap near the left edge closes the dialog, so that the checks below meet the bare town.
    Tap(Vec2(20, 400));
    WaitUntilGone("UIPPlotTaskDialog");
    Wait(1);
    ExpectTownIsFree();
    EXPECT_TRUE(Hud().pBottomBtnsVisible());
    EXPECT_EQ(barn->node().Position(), barnPlace);
    // The ambient light is one global for all scenes. Chapter 14, for one, lowers it below 0.5, so
    // it has to read 1 again.
    EXPECT_FLOAT_EQ(Lighting::ambient.r, 1);
    EXPECT_FALSE(GameConfig::m_IsInHouse);
    // Also after a scene beyond the town's edge, the camera keeps to the town.
    CameraCtrl::instance().MoveTo(Vec3(400, 0, 400), ECamMoveMethod::Linear, -1, 0);
    Game().Frames(3);
    // The move above asks for x 400. Finding the camera below 200 shows that the town's limits are
    // in force again.
    EXPECT_LT(CameraCtrl::instance().GetCurrPos().x, 200);
    // One list serves every row, and a name that the chapter never staged simply counts 0. A
    // prefix added here must not match a root that belongs to the town itself.
    for (const char* left :
         {"Plot_", "Leo", "Amy", "DuoMa", "KaLuoEr", "ShiRuiKe", "HaiYa", "ZhangLao", "PanXi", "AiLiEr", "SaiBaSiDing",
          "ChaEr", "npc_b3", "DanNiEr", "WeiErSen", "LinBoShi", "InDoor_motuo2"}) {
        EXPECT_EQ(CountRoots(left), 0) << left;
    }
}

// The rows form a chain: 31003 leads to 31004, the id of the row below it, and so on. Chapter 8
// breaks it, leading to 310071 while chapter 9 starts from 31008. The level is left at its default
// of 10 throughout.
INSTANTIATE_TEST_SUITE_P(
    Book1, StoryTask,
    testing::Values(Task{31003, "5", 13, 31004, ELangType::ENG}, Task{31004, "5_1", 7, 31005, ELangType::CHS},
                    Task{31005, "6", 11, 31006, ELangType::ENG}, Task{31006, "7", 4, 31007, ELangType::CHS},
                    Task{31007, "8", 12, 310071, ELangType::ENG}, Task{31008, "9", 15, 31009, ELangType::CHS}),
    ChapterName);
// The trains' task opens the second book. Chapter 14 runs on into its part at the spring, whose four lines it counts.
INSTANTIATE_TEST_SUITE_P(
    Book2, StoryTask,
    testing::Values(Task{31009, "10", 14, 310091, ELangType::ENG}, Task{31010, "11", 27, 31011, ELangType::ZHT, 12},
                    Task{31011, "13", 9, 31012, ELangType::CHS, 13}, Task{31012, "14", 24, 31013, ELangType::ENG, 14},
                    Task{31013, "15", 10, 31014, ELangType::ZHT, 15}, Task{31014, "16", 11, 31015, ELangType::CHS, 16},
                    Task{31015, "17", 14, 31016, ELangType::ENG, 17}, Task{31016, "18", 25, 31018, ELangType::ZHT, 18},
                    Task{31018, "20", 12, 31019, ELangType::CHS, 19}, Task{31019, "21", 7, 31020, ELangType::ENG, 20},
                    Task{31020, "22", 9, 31021, ELangType::ZHT, 21}, Task{31021, "23", 20, 31022, ELangType::CHS, 22}),
    ChapterName);
// Book 3, from the programme's effect to the star's arrival.
INSTANTIATE_TEST_SUITE_P(
    Book3, StoryTask,
    testing::Values(Task{31022, "24", 9, 31023, ELangType::ENG, 23}, Task{31023, "25", 11, 31024, ELangType::ZHT, 24},
                    Task{31024, "26", 25, 31025, ELangType::CHS, 25}, Task{31025, "27", 16, 31026, ELangType::ENG, 26},
                    Task{31026, "28", 13, 31027, ELangType::ZHT, 27}, Task{31027, "29", 14, 31028, ELangType::CHS, 28},
                    Task{31028, "30", 25, 31029, ELangType::ENG, 29}),
    ChapterName);
// Book 4, the shadow at the spring and the idol's secret.
INSTANTIATE_TEST_SUITE_P(
    Book4, StoryTask,
    testing::Values(Task{31029, "31", 24, 31031, ELangType::CHS, 30}, Task{31031, "33", 17, 31032, ELangType::ENG, 31},
                    Task{31032, "34", 13, 31033, ELangType::ZHT, 32}, Task{31033, "35", 14, 31034, ELangType::CHS, 33},
                    Task{31034, "36", 12, 31035, ELangType::ENG, 34}, Task{31035, "37", 15, 31036, ELangType::ZHT, 35},
                    Task{31036, "38", 25, 31037, ELangType::CHS, 36}),
    ChapterName);
// Book 5, the mountain. The last chapter opens no task after it, and has a test of its own.
INSTANTIATE_TEST_SUITE_P(
    Book5, StoryTask,
    testing::Values(Task{31037, "39", 7, 31038, ELangType::ENG, 37}, Task{31038, "40", 13, 31039, ELangType::ZHT, 38},
                    Task{31039, "41", 7, 31040, ELangType::CHS, 39}, Task{31040, "42", 11, 31041, ELangType::ENG, 40},
                    Task{31041, "43", 11, 31042, ELangType::ZHT, 41}, Task{31042, "44", 13, 31043, ELangType::CHS, 42},
                    Task{31043, "45", 10, 31044, ELangType::ENG, 43}, Task{31044, "46", 20, 31045, ELangType::ZHT, 44},
                    Task{31045, "47", 16, 31046, ELangType::CHS, 46}, Task{31046, "48", 18, 31047, ELangType::ENG, 48},
                    Task{31047, "49", 7, 31048, ELangType::ZHT, 50}),
    ChapterName);

TEST_F(Story, TheLastChapterEndsInTheHouseWithItsPictureAndOpensNoTask) {
    StartTown(Town(50).Edit([&](PlayerDataFromLocal& save) {
        save.storyTaskId = 31048;
        save.storyTaskState = StoryTaskUnit::Collectable;
    }));
    Tap(Hud().pBtnPlotTask);
    Tap("UIPPlotTaskDialog/CloudBG/BtnGet");
    WaitUntil("the chapter", Chapter::IsAnyPlaying);
    bool pictureIndoors = false;
    const int taps = StoryPlay::TapThrough(Game(), [&](int tap) {
        Look(fmt::format("p50-{:02}", tap));
        // This has to be looked at during the run, because the house has been left by the time the
        // chapter is over, as the checks further down confirm.
        if (tap == 13) pictureIndoors = GameConfig::m_IsInHouse && SaysText("GuidePlotTestMgr_p50.13");
    });
    EXPECT_EQ(taps, 15);
    EXPECT_TRUE(pictureIndoors);
    // Gives the dialog of a further task time to come up, so that finding no modal page means that
    // none was opened.
    Wait(3);
    EXPECT_EQ(UISystem::pPageController().GetModalPageCnt(), 0);
    EXPECT_FALSE(Visible("UIPPlotTaskDialog"));
    ExpectTownIsFree();
    EXPECT_TRUE(Hud().pBottomBtnsVisible());
    EXPECT_FALSE(GameConfig::m_IsInHouse);
    for (const char* left : {"Plot_", "Leo", "ChaEr", "LinBoShi", "AnQiEr", "npc_b", "handle03"}) {
        EXPECT_EQ(CountRoots(left), 0) << left;
    }
}

// Stopped halfway, a scene at the volcano, with a loose bike or picnic, or at the house leaves the town as it was,
// and the camera kept to the town's bounds.
TEST_F(Story, LoggingOutInTheLaterBooksLeavesNoSceneBehind) {
    StartTown(Town(48));
    // The town may have boats of its own under this prefix, so later counts are compared with this
    // one and not with 0.
    const int boats = CountRoots("dachuan_boat");
    // The five chapters are cut off one after another in the same town, so each but the first also
    // starts in what the one before it left.
    for (const auto& [chapter, words] : {std::pair{"30", "one smile"},
                                         {"40", "Put your hand"},
                                         {"46", "twisted"},
                                         {"48", "sit down"},
                                         {"50", "second hot spring"}}) {
        Chapters::Begin(chapter);
        PlayUntil(words);
        // PlayUntil has left the line's tap unsent, so the logout strikes a scene that is waiting.
        GameConfig::ClearAndBackToMainMenu();
        Wait(3);
        ExpectTownIsFree();
        EXPECT_FALSE(GameConfig::m_IsInHouse) << chapter;
        EXPECT_FALSE(BuildingMgr::instance().pHideAllBuildingWhenPlayPlot()) << chapter;
        EXPECT_EQ(CountRoots("dachuan_boat"), boats) << chapter;
        for (const char* left : {"Plot_", "Leo", "ChaEr", "LinBoShi", "DanNiEr", "InDoor_motuo2", "peijian", "npc_b"}) {
            EXPECT_EQ(CountRoots(left), 0) << chapter << " " << left;
        }
        CameraCtrl::instance().MoveTo(Vec3(400, 0, 400), ECamMoveMethod::Linear, -1, 0);
        Game().Frames(3);
        EXPECT_LT(CameraCtrl::instance().GetCurrPos().x, 200) << chapter;
    }
}

// A speaker who strikes a pose for a line drops it with the tap that ends the line, not after the pause that follows.
TEST_F(Story, APoseTakenForALineEndsWithItsTap) {
    StartTown(Town(48));
    struct Case {
        const char* chapter;
        const char* words;
        const char* figure;
        const char* pose;
    };
    for (const Case& line : {Case{"42", "Is Daniel well", "Leo", "bai"}, Case{"34", "Muddy again", "Amy", "Take"}}) {
        Chapters::Begin(line.chapter);
        PlayUntil(line.words);
        // Looked up once the line is on show and kept across the tap, so both clips are read from
        // the same figure.
        const Ref<Animator> animator = FigureAnimator(line.figure);
        ASSERT_TRUE(animator) << line.chapter;
        EXPECT_EQ(animator->CurrentClip(), line.pose) << line.chapter;
        Tap(kAnywhere);
        // Short enough to fall within the pause after the line. A longer wait could no longer tell
        // a pose dropped with the tap from one dropped later.
        Wait(0.25f);
        EXPECT_EQ(animator->CurrentClip(), "idle") << line.chapter;
        GameConfig::ClearAndBackToMainMenu();
        Wait(3);
    }
}

// A prop that belongs to no figure is cleared behind the black, never in front of the town.
TEST_F(Story, ThePicnicAtTheMineIsGoneBeforeTheTownComesBack) {
    StartTown(Town(48));
    Chapters::Begin("40");
    PlayUntil("sleep one night");
    // Shows that the prop is there on the line before the town returns, which gives the 0 below
    // its meaning.
    EXPECT_EQ(CountRoots("peijian"), 1);
    Tap(kAnywhere);
    // Waits for the buildings to be shown again, which happens before the chapter is over.
    WaitUntil("the town back", [] { return !BuildingMgr::instance().pHideAllBuildingWhenPlayPlot(); });
    EXPECT_EQ(CountRoots("peijian"), 0);
    // The chapter is still running here, so the prop cannot owe its removal to a clean-up after
    // the scene's end.
    EXPECT_TRUE(Chapter::IsAnyPlaying());
    WaitUntil("the end", [] { return !Chapter::IsAnyPlaying(); });
}

TEST_F(Story, TheRainyNightEndsInTheBathAndLeavingTheHouseGoesOnToTheSpring) {
    StartTown(Town(14));
    // Packs two counts and two id lists into one value that a single == can compare. Furniture and
    // rooms go in by number only, so a piece swapped for another would not show.
    const auto ownHouse = [] {
        return std::tuple(House().pDataList().size(), House().pRoomDataList().size(), House().pFloorIdList(),
                          House().pWallIdList());
    };
    const auto before = ownHouse();
    Chapters::Begin("14");
    PlayUntil("soaked through");
    EXPECT_LT(Lighting::ambient.r, 0.5f);
    // The night scene hangs a particle system under the guide page itself, not among the scene's
    // roots.
    EXPECT_TRUE(UIPGuidePlotTest::GetPage()->node().GetInChildren<ParticleSystem>());
    EXPECT_EQ(CountRoots("Plot_MeiLaHome"), 1);

    // Into Mira's house, where it is light.
    PlayUntil("hot tap");
    EXPECT_TRUE(GameConfig::m_IsPlayingInDoorPlot);
    // The light is back at 1 in the middle of the chapter: it follows the place, and drops again
    // at the spring below.
    EXPECT_FLOAT_EQ(Lighting::ambient.r, 1);
    PlayUntil("cocoa");
    EXPECT_TRUE(House().IsInRoom());

    // The way out of the house is the way to the spring.
    PlayUntil("moonlight");
    // Since the cocoa only the scene's own lines have been tapped, so the scene itself has led the
    // way out of the house.
    EXPECT_FALSE(GameConfig::m_IsInHouse);
    // Must be down again by the time the part at the spring runs. The visit at the end of the test
    // checks that leaving the house later starts no chapter.
    EXPECT_FALSE(GuidePlotTestMgr_p14::m_ContinueP14);
    EXPECT_EQ(CountRoots("Plot_WenQuan"), 1);
    // The stage of the first part still stands beside the spring's, and there is only one of it.
    EXPECT_EQ(CountRoots("Plot_MeiLaHome"), 1);
    EXPECT_LT(Lighting::ambient.r, 0.5f);
    // The taps that remain are not counted here. The Book2 table checks the chapter's total of 24.
    StoryPlay::TapThrough(Game(), {});
    Wait(3);
    // The next task, if it is open.
    if (UISystem::pPageController().GetModalPageCnt() > 0) Tap(Vec2(20, 400));
    Wait(1);
    ExpectTownIsFree();
    EXPECT_FLOAT_EQ(Lighting::ambient.r, 1);
    // The bare prefix covers both stages seen above, the house and the spring.
    EXPECT_EQ(CountRoots("Plot_"), 0);
    EXPECT_FALSE(BuildingMgr::instance().pHideAllBuildingWhenPlayPlot());

    // The player's own house is as it was, and a later visit starts nothing.
    House().HomeToHouse(true, false);
    Wait(1);
    EXPECT_EQ(ownHouse(), before);
    // The lists could be right while the room is drawn empty or double, so the pieces on show are
    // counted against them too.
    EXPECT_EQ(House().ShownFurniture().size(), House().pDataList().size());
    House().HouseToHome(true);
    Wait(1);
    EXPECT_FALSE(Chapter::IsAnyPlaying());
}

TEST_F(Story, LoggingOutAtTheSpringOrIndoorsLeavesNoSceneBehind) {
    StartTown(Town(14));
    const Ref<Building> barn = FindBuilding(BuildingId::Barn);
    const Vec3 barnPlace = barn->node().Position();
    // Chapter 14 is stopped at two lines. At "moonlight" it has already left the house for the
    // spring, as the test above shows.
    for (const auto& [chapter, words] :
         {std::pair{"11", "peppermint"}, {"14", "Herbs"}, {"14", "moonlight"}, {"18", "teeth"}}) {
        Chapters::Begin(chapter);
        PlayUntil(words);
        GameConfig::ClearAndBackToMainMenu();
        Wait(3);
        ExpectTownIsFree();
        EXPECT_FALSE(GameConfig::m_IsInHouse) << chapter;
        EXPECT_FALSE(GameConfig::m_IsPlayingInDoorPlot) << chapter;
        EXPECT_FALSE(BuildingMgr::instance().pHideAllBuildingWhenPlayPlot()) << chapter;
        EXPECT_FLOAT_EQ(Lighting::ambient.r, 1) << chapter;
        for (const char* left : {"Plot_", "Leo", "Amy", "PanXi", "AiLiEr", "npc_b3"}) {
            EXPECT_EQ(CountRoots(left), 0) << chapter << " " << left;
        }
        // The same barn is checked after each stop, so a shift left by one chapter is reported
        // under that chapter's name.
        EXPECT_EQ(barn->node().Position(), barnPlace) << chapter;
    }
    // The next chapter sets its stage and gives the town back as it was.
    Chapters::Begin("21");
    StoryPlay::TapThrough(Game(), {});
    Wait(3);
    EXPECT_FALSE(BuildingMgr::instance().pHideAllBuildingWhenPlayPlot());
    EXPECT_EQ(barn->node().Position(), barnPlace);
}

TEST_F(Story, TheScenesThatTheGameNeverPlaysDoNotStart) {
    StartTown(Town(17));
    for (const char* chapter : {"12", "19"}) {
        // Begin answers true for both even though no scene follows, so its result does not tell
        // whether a chapter is playing.
        EXPECT_TRUE(Chapters::Begin(chapter));
        Wait(1);
        EXPECT_FALSE(Chapter::IsAnyPlaying()) << chapter;
        EXPECT_FALSE(UIPGuidePlotTest::GetPage()) << chapter;
        EXPECT_FALSE(GuideMgr::pWasBeginGuide) << chapter;
    }
    // Chapter 19 speaks chapter 18's lines.
    Chapters::Rehearse("19");
    // Rehearse, unlike Begin, does bring chapter 19 as far as a line that awaits a tap.
    WaitForLine();
    EXPECT_TRUE(Says("genuine ghost charms"));
}

TEST_F(Story, TapsBeforeALineAsksForOneAreLost) {
    StartTown(Town(10));
    Chapters::Begin("7");
    while (!Chapter::AwaitsTap()) Tap(kAnywhere);
    // The loop above keeps tapping until a line asks. If one of those taps had been stored, it
    // would answer the first line during these seconds and the words below would be gone.
    Wait(3);
    EXPECT_TRUE(Says("before my tea went cold"));

    Tap(kAnywhere);
    // The first tap answers the line, and this one arrives before the next line asks. If it
    // counted, the scene would be past "full of crabs" when it is checked.
    Tap(kAnywhere);
    Wait(3);
    EXPECT_TRUE(Says("full of crabs"));
    EXPECT_EQ(UISystem::pPageController().GetModalPageCnt(), 0);
}

TEST_F(Story, LoggingOutEndsAChapterAtAnyPoint) {
    StartTown(Town(10));
    // These stops go by the clock and not by a line, so the logout need not find the scene waiting
    // for a tap.
    for (const float seconds : {0.1f, 2.0f, 8.0f}) {
        Chapters::Begin("8");
        Wait(seconds);
        GameConfig::ClearAndBackToMainMenu();
        Wait(3);
        ExpectTownIsFree();
        // This state is global too: left up by a chapter that was cut off, it would let
        // WaitForLine return at once in the next one.
        EXPECT_FALSE(Chapter::AwaitsTap());
        EXPECT_FALSE(BuildingMgr::instance().pHideAllBuildingWhenPlayPlot());
    }
}

TEST_F(Story, ThePrologueWaitsUntilTheGameIsIdleBeforeItGoesIndoors) {
    StartTown(Town(1));
    Chapters::Begin("1");
    // Raised after Begin, this flag does not stop the first part, which plays through its 11 taps.
    // It only holds back the part indoors.
    GuideMgr::pWasBeginSoftGuide = true;
    EXPECT_EQ(StoryPlay::TapThrough(Game(), [&](int tap) { Look(fmt::format("p1-{:02}", tap)); }), 11);
    // Time in which the indoor part would show itself if it did not heed the flag.
    Wait(2);
    EXPECT_FALSE(Chapter::IsAnyPlaying());

    GuideMgr::pWasBeginSoftGuide = false;
    // Nothing is tapped here. Lowering the flag must be enough to bring the indoor part to its
    // first line.
    WaitForLine();
    EXPECT_TRUE(SaysText("GuideIndoorMgr_p1.1"));

    GameConfig::ClearAndBackToMainMenu();
    Wait(2);
    ExpectTownIsFree();
    EXPECT_FALSE(GameConfig::m_IsPlayingInDoorPlot);
    EXPECT_EQ(CountRoots("ZhangLao"), 0);
}

TEST_F(Story, TheRehearsalWalksSitsAndChangesRoom) {
    StartTown(Town(10));
    Chapters::Begin("indoor_test");
    // The rehearsal asks for two taps in all, so a walk or a seat that held it up for good would
    // keep it from ending with this count.
    EXPECT_EQ(StoryPlay::TapThrough(Game(), [&](int tap) { Look(fmt::format("rehearsal-{}", tap)); }), 2);
    EXPECT_FALSE(GameConfig::m_IsInHouse);
}

TEST_F(Story, ThePagePointsAndDimsTheLight) {
    StartTown(Town(10));
    // Drives the page directly with no chapter behind it, so the test itself has to undo the light
    // and the finger that it switches on.
    const auto page = UIPGuidePlotTest::BeginShow(false);
    page->ShowLight();
    page->PlayFingerDragAnimation(page->node().Position(), Hud().pBtnPlotTask->Position(), 1);
    page->ArrowButton(ARROW_GUIDE_POS::RIGHT, Hud().pBtnPlotTask, Action{Forever, [] {}});
    Wait(1);
    Look("story_night_arrow");
    // ShowLight darkens the town: the ambient light goes from 1 to 0.45, and HideLight brings it
    // back to 1.
    EXPECT_FLOAT_EQ(Lighting::ambient.r, 0.45f);
    page->HideLight();
    page->StopFingerDragAnimation();
    Wait(2);
    EXPECT_FLOAT_EQ(Lighting::ambient.r, 1);
    EXPECT_FALSE(Visible(page->Child("ImgFinger")));
    Tap(page->Child("BtnClick"));
    EXPECT_FALSE(page->pVisible());
}

TEST_F(Story, TheSpeakerStandsOutAndAnEmptiedSlotLeaves) {
    using enum NPC_POS_TYPE;
    StartTown(Town(10));
    const auto page = UIPGuidePlotTest::BeginShow(false);
    // The x scale stands for the size and the red channel for the brightness, so a change to
    // another axis or colour alone would go unseen.
    const auto expectLook = [&](const char* slot, Vec2 place, float scale, float brightness) {
        const Ref<Node> portrait = page->Child(slot);
        EXPECT_EQ(portrait->Rect().AnchoredPosition(), place) << slot;
        EXPECT_FLOAT_EQ(portrait->LocalScale().x, scale) << slot;
        EXPECT_FLOAT_EQ(portrait->Get<Image>()->GetColor().r, brightness) << slot;
    };
    // The half second lets the portraits come to rest, as expectLook compares exact places and
    // sizes.
    const auto say = [&](NPC_POS_TYPE slot, const char* picture) {
        page->ShowTalk(slot, picture, "Name", "Words");
        Wait(0.5f);
    };

    // Whoever starts to speak ends up at scale 0.9 and brightness 1. When Leo takes over below,
    // this portrait stays in place but falls to 0.8 and 0.7.
    say(NPC_3, "MeiLa_happy");
    expectLook("NPC3", {-300, 150}, 0.9f, 1);
    say(NPC_1, "Leo_happy");
    expectLook("NPC1", {130, 150}, 0.9f, 1);
    expectLook("NPC3", {-300, 150}, 0.8f, 0.7f);
    // The speaker must also come later in sibling order than the silent portrait, although NPC_3
    // was shown first.
    EXPECT_GT(page->Child("NPC1")->SiblingIndex(), page->Child("NPC3")->SiblingIndex());
    // A new face in the same slot is no change of speaker.
    say(NPC_1, "Leo_sleepy");
    // The scale settles at 0.8 here and not 0.9, while the brightness stays 1: the larger size
    // goes with a change of speaker, the full light with speaking.
    expectLook("NPC1", {130, 150}, 0.8f, 1);

    page->HideNpcPic(NPC_3);
    // Slot 7 is neither of the two portraits checked here, so the talk leaves both without the
    // word and NPC1 dims to 0.7.
    say(NPC_POS_TYPE{7}, "Leo_happy");
    // The emptied slot ends at y -1000 and keeps the scale and brightness it had while silent.
    expectLook("NPC3", {0, -1000}, 0.8f, 0.7f);
    expectLook("NPC1", {130, 150}, 0.8f, 0.7f);
}

// Two figures sit down in the same frame, and a third on something that is not there.
class Seating final : public Guide<Seating, IndoorChapter> {
    Sequence CorBeginPlay() override {
        Mask();
        OpenPage("");
        co_await EnterHouse(1, 1);
        // Asked for only after EnterHouse, as the piece belongs to the house just entered. All
        // three figures are staged at this spot.
        const Vec3 table = FurniturePos(152);
        // Start sets this sit going without waiting for it, so the awaited sit on the next line
        // begins in the same frame.
        Start(Sit(Stage(Cast::MeiLa, table), 211, kAnySeat));
        co_await Sit(Stage(Cast::ZhangLao, table), 151, 1);
        // This sit has to return although it finds no seat. If it waited, IndoorFinish would never
        // be reached and the chapter would not end.
        co_await Sit(Stage(Cast::Leo, table), 999, 0);
        co_await IndoorFinish();
    }
};

TEST_F(Story, NoWaitForASeatLastsForEver) {
    StartTown(Town(10));
    Seating::instance().BeginGuide();
    WaitUntil("the scene's end", [] { return !Chapter::IsAnyPlaying(); });
    EXPECT_FALSE(GameConfig::m_IsInHouse);
    // Reaching the end is not enough. The missing seat must have been reported as well.
    EXPECT_TRUE(TakeError("no seat on furniture 999"));
}

// A figure is taken away while it sits down, so the house never hands its seats back; the next sit goes on regardless.
class BrokenSeating final : public Guide<BrokenSeating, IndoorChapter> {
    Sequence CorBeginPlay() override {
        Mask();
        OpenPage("");
        co_await EnterHouse(1, 1);
        const Vec3 table = FurniturePos(152);
        // Kept in a variable, unlike the figures in Seating, so that it can be destroyed while its
        // own sit is still running.
        const Actor mira = Stage(Cast::MeiLa, table);
        Start(Sit(mira, 211, kAnySeat));
        // The frame in between lets the started sit get under way before its figure is taken away.
        co_await NextFrame{};
        mira->DoDestroy();
        // Leo goes to another piece, 150 and not 211, yet the unfinished sit holds him up all the
        // same. The test expects an error that names him.
        co_await Sit(Stage(Cast::Leo, table), 150, 0);
        co_await IndoorFinish();
    }
};

TEST_F(Story, ASeatThatTheHouseNeverFreesHoldsTheSceneUpForSecondsOnly) {
    StartTown(Town(10));
    BrokenSeating::instance().BeginGuide();
    const double start = Time::Now();
    WaitUntil("the scene's end", [] { return !Chapter::IsAnyPlaying(); });
    // The limit covers nearly the whole scene, with entering and leaving the house, and not just
    // the wait for the seat.
    EXPECT_LT(Time::Now() - start, 12);
    EXPECT_FALSE(GameConfig::m_IsInHouse);
    EXPECT_TRUE(TakeError("before Leo, who stays standing"));
}

// The developers' launcher plays each chapter of the second book; the rows of 12 and 19 start nothing.
struct LauncherRow {
    // Compared with the start of a row's title. The space after the number ends the match there,
    // so that "P10 " cannot match a longer number.
    const char* title;
    // Zero where pressing Begin must start no scene, as for P12, P19 and P32.
    int taps;
};

class LauncherChapter : public Story, public testing::WithParamInterface<LauncherRow> {};

TEST_P(LauncherChapter, PlaysByTapsToItsEnd) {
    const LauncherRow row = GetParam();
    StartTown(Town(17));
    const std::vector<PlotTaskConfigUnit> rows = MakePlotTaskRows();
    const auto index =
        std::ranges::find_if(rows, [&](const auto& unit) { return unit.m_TitleName.starts_with(row.title); });
    // The iterator is read further down, so the test must stop here if no title matches.
    ASSERT_NE(index, rows.end());
    // Set before the page is created, so that the page finds the wanted row's index when it first
    // shows.
    UIPPlotTask_Test::CURR_IDX = static_cast<int>(index - rows.begin());
    UISystem::CreateAndGetUIPage<UIPPlotTask_Test>()->AnimationShow();
    Wait(1);
    Ref<Node> cell;
    // The cell is found by the title it shows, so the test does not depend on a cell's place among
    // the children matching its row number. If two cells showed the same title, the later one
    // would be taken.
    for (const Ref<Node>& each : Target("UIPPlotTask_Test/ImgRoot/ImgBg/Scroll Rect/Content").Find()->Children()) {
        if (each->Child("TitleName")->Get<Text>()->GetText() == index->m_TitleName) cell = each;
    }
    ASSERT_TRUE(cell) << row.title;
    Tap(cell->Child("Begin/BtnBegin"));
    Wait(1);
    EXPECT_EQ(StoryPlay::TapThrough(Game(), {}), row.taps) << row.title;
    Wait(3);
    // A task dialog may or may not follow a launcher run. The tap is sent only when a page is
    // open, as it would otherwise land on the town.
    if (UISystem::pPageController().GetModalPageCnt() > 0) Tap(Vec2(20, 400));
    Wait(1);
    ExpectTownIsFree();
    EXPECT_EQ(CountRoots("Plot_"), 0);
    EXPECT_FALSE(BuildingMgr::instance().pHideAllBuildingWhenPlayPlot());
}

// The tests are named by position because the titles hold spaces and Chinese characters, which a
// test name may not. Row2 is P12 here, and a row inserted above it would rename it. The tap counts
// repeat those of the StoryTask tables, so a chapter that gains a line has to be changed in both.
INSTANTIATE_TEST_SUITE_P(Book2, LauncherChapter,
                         testing::Values(LauncherRow{"P10 ", 14}, LauncherRow{"P11 ", 27}, LauncherRow{"弃用 P12", 0},
                                         LauncherRow{"P13 ", 9}, LauncherRow{"P14 ", 24}, LauncherRow{"P15 ", 10},
                                         LauncherRow{"P16 ", 11}, LauncherRow{"P17 ", 14}, LauncherRow{"P18 ", 25},
                                         LauncherRow{"弃用 P19", 0}, LauncherRow{"P20 ", 12}, LauncherRow{"P21 ", 7},
                                         LauncherRow{"P22 ", 9}, LauncherRow{"P23 ", 20}),
                         [](const auto& info) { return fmt::format("Row{}", info.index); });
INSTANTIATE_TEST_SUITE_P(Book3, LauncherChapter,
                         testing::Values(LauncherRow{"P24 ", 9}, LauncherRow{"P25 ", 11}, LauncherRow{"P26 ", 25},
                                         LauncherRow{"P27 ", 16}, LauncherRow{"P28 ", 13}, LauncherRow{"P29 ", 14},
                                         LauncherRow{"P30 ", 25}),
                         [](const auto& info) { return fmt::format("Row{}", info.index); });
// The mark stands before the number in P32's title, so the match has to begin with it. StoryTask
// has no such row: its table goes from chapter 31 straight to 33.
INSTANTIATE_TEST_SUITE_P(Book4, LauncherChapter,
                         testing::Values(LauncherRow{"P31 ", 24}, LauncherRow{"（弃用）P32", 0},
                                         LauncherRow{"P33 ", 17}, LauncherRow{"P34 ", 13}, LauncherRow{"P35 ", 14},
                                         LauncherRow{"P36 ", 12}, LauncherRow{"P37 ", 15}, LauncherRow{"P38 ", 25}),
                         [](const auto& info) { return fmt::format("Row{}", info.index); });
// P50 has a row here although StoryTask leaves it out, because this test does not require a next
// task. Its 15 taps agree with the last chapter's own test.
INSTANTIATE_TEST_SUITE_P(Book5, LauncherChapter,
                         testing::Values(LauncherRow{"P39 ", 7}, LauncherRow{"P40 ", 13}, LauncherRow{"P41 ", 7},
                                         LauncherRow{"P42 ", 11}, LauncherRow{"P43 ", 11}, LauncherRow{"P44 ", 13},
                                         LauncherRow{"P45 ", 10}, LauncherRow{"P46 ", 20}, LauncherRow{"P47 ", 16},
                                         LauncherRow{"P48 ", 18}, LauncherRow{"P49 ", 7}, LauncherRow{"P50 ", 15}),
                         [](const auto& info) { return fmt::format("Row{}", info.index); });

TEST_F(Story, TheLauncherStartsAChapterAndSetsTheTaskAfterIt) {
    StartTown(Town(10));
    UISystem::CreateAndGetUIPage<UIPPlotTask_Test>()->AnimationShow();
    Wait(1);
    Look("launcher");
    const Ref<Node> row = Target("UIPPlotTask_Test/ImgRoot/ImgBg/Scroll Rect/Content").Find()->Child(1);
    // Switched before Begin is pressed, so that the launch sets the story task as well as starting
    // the scene.
    Tap(row->Child("Doing/ToggleTaskStep"));
    Tap(row->Child("Begin/BtnBegin"));
    WaitForLine();
    EXPECT_TRUE(SaysText("GuidePlotTestMgr_p5.1"));
    // In the Book1 table, 31004 follows chapter 5's own 31003. Only the first line has been
    // reached, so the launcher sets the task without waiting for the chapter to end.
    EXPECT_EQ(StoryTaskMgr::instance().pData()->m_TaskId, 31004);
}

}  // namespace
}  // namespace tamwick
