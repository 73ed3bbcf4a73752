/*
 * Plays the game's feature guides in a live town and checks how they start, lead the player and
 * let go. A guide is made due by clearing its once-only mark in the save or by raising a static
 * flag of GameConfig, and GameConfig::CheckIfGameIdle then starts it. From there FollowUntil taps
 * what the guide asks for until a condition holds, and ExpectLetGo checks that the town is free
 * again. The flags and the running marks are statics shared by the whole process, so what one step
 * leaves set is seen by the next.
 */
#include "guide_state/feature_guides.h"
#include "app/wiring/wiring.h"
#include "drive/autoplay/hands.h"
#include "drive/canvas_view.h"
#include "features/collections/collection_page.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/pages/uip_cooperative.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/train/train_page.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/pending_guides.h"
#include "guides/features/guild_guide.h"
#include "guides/pages/uip_guide_npc.h"
#include "items/item_mgr.h"
#include "player/client_settings.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using Bit = EClintSwitchSettings;

// With the once-only mark of one guide cleared.
SaveBuilder Without(SaveBuilder town, Bit bit) {
    // Clears this one bit and keeps the others: settings 0b0110 with the mark 0b0100 become
    // 0b0010. The builder comes in by value, so the caller's own is not changed.
    // SaveBuilder::Without is another thing, as it takes a building away.
    return town.Edit([bit](PlayerDataFromLocal& data) { data.settings &= ~ClientSettings::SettingBit(bit); });
}

// Helpers for the guide tests; the parameterized fixtures below derive from it as well.
class FeatureGuides : public Play {
protected:
    // Looks at the pages on the canvas and matches by prefix, so a name with more text after
    // UIGuideMask counts too.
    static bool Masked() {
        const std::vector<std::string> pages = CanvasView::Pages();
        return std::ranges::any_of(pages, [](const std::string& page) { return page.starts_with("UIGuideMask"); });
    }
    // Does what the guide asks until `done`: a tap anywhere where it waits for one, else on what it points at.
    void FollowUntil(std::string_view what, const std::function<bool()>& done, float atMostSeconds = 40,
                     const std::function<void()>& eachStep = {}) {
        // The condition is tested before each step, so one that already holds costs no wait and no
        // tap. Only the half seconds waited here count: with a limit of 40 the step at 40.0 is
        // still taken and the failure comes at 40.5. FAIL returns from this helper alone; the
        // calling test goes on with its next line.
        for (float waited = 0; !done(); waited += 0.5f) {
            if (waited > atMostSeconds) FAIL() << "the guide did not come to " << what;
            Wait(0.5f);
            if (eachStep) eachStep();
            const Ref<UIGuideMask> mask = UISystem::pUIMask();
            // The order matters: a mask that waits for a tap anywhere is served before its target,
            // and the speaker's button is tried last, when the mask offers nothing to tap. At most
            // one tap is made in a step, and a step that finds none of the three just waits for
            // the next.
            if (mask && mask->AwaitsTap()) {
                Tap(Vec2(640, 360));
            } else if (mask && mask->GetTarget() && Visible(mask->GetTarget())) {
                Tap(Target(mask->GetTarget()));
            } else if (Visible("UIPGuideNPC/BtnClick")) {
                Tap("UIPGuideNPC/BtnClick");
            }
        }
    }
    // The town is the player's again.
    static void ExpectLetGo() {
        // Four separate holds on the game, checked without stopping at the first failure, so that
        // one run names each that was left behind.
        EXPECT_FALSE(GuideMgr::pWasBeginGuide);
        EXPECT_FALSE(Masked());
        EXPECT_FALSE(UISystem::pUIMask());
        EXPECT_EQ(BuildingMgr::instance().pLimitSelectThisBuldingId(), 0);
    }
    // Whatever opened over the town is closed.
    void CloseModalPages() {
        // Works in rounds because closing a page may bring up another, and the second between them
        // gives the hiding animation time. It gives up silently after ten rounds, so a page that
        // will not close shows in a later check and not here.
        for (int round = 0; round < 10 && UISystem::pPageController().GetModalPageCnt() > 0; ++round) {
            for (const Ref<UIPageCore>& page : UISystem::pPageController().GetAllModalPage()) {
                if (page) page->AnimationHide();
            }
            Wait(1);
        }
    }
    // Leaves `room` places free in the barn. With a capacity of 100, 40 held and a room of 11 it
    // adds 100 - 11 - 40 = 49 wheat, which makes 89.
    static void FillBarnToWithin(uint32_t room) {
        ItemMgr& items = ItemMgr::instance();
        const uint32_t held = items.GetAllBarnableItemCnt(), capacity = items.pBarnCapacity();
        // A barn that is already that full is left alone. The test also guards the unsigned
        // subtraction: with 95 held of 100 and a room of 11, the difference would wrap round to a
        // huge count.
        if (held + room < capacity) items.AddItem(ItemId::Wheat, static_cast<int>(capacity - room - held), true);
    }
};

TEST_F(FeatureGuides, TheBarnGuideComesOnceWithinTenOfFullAndLeavesTheBarnOpen) {
    EarlierRun([this] {
        StartTown(Without(Town(5), Bit::FINISH_GUIDE_BARN_FULL));
        // One place more than the ten at which the guide is due, so the first idle check must
        // start nothing; the single wheat added later crosses the line.
        FillBarnToWithin(11);
        GameConfig::CheckIfGameIdle();
        Wait(0.5f);
        EXPECT_FALSE(GuideBarnFull::pBeginThisGuide);
        ItemMgr::instance().AddItem(ItemId::Wheat, 1, true);
        GameConfig::CheckIfGameIdle();
        WaitUntil("the guide runs", [] { return GuideBarnFull::pBeginThisGuide; });
        // The once-only mark is set while the guide is still running, not when it ends.
        EXPECT_TRUE(PlayerMgr::instance().pIfFinishGuideBarnFull());
        Wait(1);
        Look("barn-guide");
        FollowUntil("the barn", [] { return Visible("UIPBarn"); });
        Wait(1.5f);
        Look("barn-guide-count");
        FollowUntil("its end", [] { return !GuideBarnFull::pBeginThisGuide; });
        ExpectLetGo();
        EXPECT_TRUE(Visible("UIPBarn"));
    });
    // Comes back on the save of the earlier run. The barn was left nearly full there, so it is the
    // saved mark that has to keep the guide away.
    StartTown();
    GameConfig::CheckIfGameIdle();
    Wait(1);
    EXPECT_FALSE(GuideBarnFull::pBeginThisGuide);
}

TEST_F(FeatureGuides, TheFirstTaskGuideComesHalfwayThroughLevelThree) {
    StartTown(Without(Town(3), Bit::FINISH_GUIDE_FIRST_PLOT_TASK));
    const ExpLvlConfigUnit& three = *ExpLvlConfigMgr::GetExpLvlConfigUnit(3);
    // The sums below count from the first point of level three; a town that began further on would
    // cross the halfway mark too early.
    ASSERT_EQ(PlayerMgr::instance().pExp(), three.m_Exp);
    // One point short of half: if the level needs 300, this gives 149 and the guide stays away,
    // and the single point added later makes 150.
    PlayerMgr::instance().AddExp(three.m_ToNextLvlExpNeed / 2 - 1);
    Wait(1);
    // Pages opened by the gain are closed first, so that the idle check turns on the experience
    // and not on a page left over the town.
    CloseModalPages();
    GameConfig::CheckIfGameIdle();
    Wait(0.5f);
    EXPECT_FALSE(GuideFirstPlotTask::pBeginThisGuide);
    PlayerMgr::instance().AddExp(1);
    Wait(1);
    CloseModalPages();
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide runs", [] { return GuideFirstPlotTask::pBeginThisGuide; });
    Wait(2);
    Look("first-task-guide");
    FollowUntil("the dialog", [] { return Visible("UIPPlotTaskDialog"); });
    Wait(1.5f);
    Look("first-task-guide-dialog");
    FollowUntil("its end", [] { return !GuideFirstPlotTask::pBeginThisGuide; });
    ExpectLetGo();
    EXPECT_TRUE(Visible("UIPPlotTaskDialog"));
    EXPECT_TRUE(PlayerMgr::instance().pIfFinishGuideFirstPlotTask());
}

TEST_F(FeatureGuides, AtLevelSevenTheWildLandGuidePlaysAndThenTheRoads) {
    // Both guides are due at once here, the roads' by its cleared mark and the wild land's by its
    // flag, and one idle check may start just the latter.
    StartTown(Without(Town(7), Bit::FINISH_GUIDE_ROAD));
    GameConfig::ToUnlockGrassGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    WaitUntil("the wild land guide", [] { return GuideLockGrassMgr::pBeginThisGuide; });
    EXPECT_FALSE(GuideRoad::pBeginThisGuide);
    Wait(5);
    Look("grass-guide");
    FollowUntil("its end", [] { return !GuideLockGrassMgr::pBeginThisGuide; });
    ExpectLetGo();

    // Whatever the wild land opened is closed, and the roads' turn comes.
    CloseModalPages();
    // The roads' guide needs an idle check of its own, since the earlier one was spent on the wild
    // land.
    GameConfig::CheckIfGameIdle();
    WaitUntil("the road guide", [] { return GuideRoad::pBeginThisGuide; });
    FollowUntil("the road editor", [] { return BuildingMgr::instance().pIsRoadEditorState(); });
    // The road editor's parts, one by one.
    for (const char* part : {"road-guide-picker", "road-guide-eraser", "road-guide-exit"}) {
        // Tapped by hand instead of through FollowUntil, so that each part can be looked at before
        // the tap that moves on. The names follow the order in which the guide shows the parts.
        Wait(1.2f);
        Look(part);
        Tap(Vec2(640, 360));
    }
    FollowUntil("its end", [] { return !GuideRoad::pBeginThisGuide; });
    ExpectLetGo();
    EXPECT_TRUE(PlayerMgr::instance().pIfFinishGuideRoad());
}

TEST_F(FeatureGuides, TheHiveGuideLeadsToAFlowerBedInTheStore) {
    StartTown(Town(4).WithPlenty());
    GameConfig::ToHiveGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide runs", [] { return GuideHiveMgr::pBeginThisGuide; });
    FollowUntil("the hive's menu", [] { return Visible("UIPHiveMenu"); });
    Wait(1.5f);
    Look("hive-guide-menu");
    FollowUntil("the store", [] { return Visible("UIPBuildingStore"); });
    Wait(1.5f);
    Look("hive-guide-store");
    FollowUntil("its end", [] { return !GuideHiveMgr::pBeginThisGuide; });
    ExpectLetGo();
    // The guide lets go while the player is still in the building editor, so ExpectLetGo must hold
    // in that state too.
    EXPECT_TRUE(BuildingMgr::instance().pIsBuildingEditorState());
}

// Two guides due in one pass: the hive's comes first and the academy's waits; with a flower bed standing the hive has
// nothing to show, and the academy's guide has the same pass.
class HiveAndAcademyDue : public FeatureGuides, public testing::WithParamInterface<bool> {};

TEST_P(HiveAndAcademyDue, TheHiveGoesFirstOrGivesItsTurnAwayWhenAFlowerBedStands) {
    const bool flowers = GetParam();
    const SaveBuilder town = Town(13);
    // Both cases set the flower bed explicitly, so neither depends on what the level 13 town holds
    // by itself.
    StartTown(flowers ? SaveBuilder(town).WithBuilding(BuildingId::Flowers, 31, 33)
                      : SaveBuilder(town).Without(BuildingId::Flowers));
    GameConfig::ToHiveGuideWhenGameIdle = GameConfig::ToTechGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    // The checks follow the idle check without a wait, so the choice must be made within that one
    // call. The hive's flag is spent either way, even when its guide had nothing to show. Without
    // flowers the hive runs and the academy's flag stays raised for a later pass; with them the
    // academy runs and its flag is spent.
    EXPECT_FALSE(GameConfig::ToHiveGuideWhenGameIdle);
    EXPECT_EQ(GuideHiveMgr::pBeginThisGuide, !flowers);
    EXPECT_EQ(GuideTechMgr::pBeginThisGuide, flowers);
    EXPECT_EQ(GameConfig::ToTechGuideWhenGameIdle, !flowers);
}

INSTANTIATE_TEST_SUITE_P(FlowerBed, HiveAndAcademyDue, testing::Bool());

TEST_F(FeatureGuides, TheMuseumGuideShowsTheTabsAndEndsOnAShelfsNamePlate) {
    StartTown(Town(22).With(5001, 1));
    GameConfig::ToCollectionGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide runs", [] { return GuideCollectionMgr::pBeginThisGuide; });
    FollowUntil("the museum", [] { return Visible("UIPCollection"); });
    Wait(2);
    Look("museum-guide-tab");
    FollowUntil("its end", [] { return !GuideCollectionMgr::pBeginThisGuide; });
    ExpectLetGo();
    EXPECT_TRUE(Visible("UIPCollection"));
    // The name plate's dialog stays open over the museum after the guide has let go.
    EXPECT_TRUE(Visible("UIPCommonBigDialog"));
}

// The guild's guide waits for the guild to open: as shipped nothing starts it. Played through, it speaks every line
// in the player's language and gives the town back.
class GuildGuide : public FeatureGuides, public testing::WithParamInterface<ELangType> {
protected:
    // The test unlocks the guild through a static, which would stay unlocked for later tests in
    // the process. Locking it here also covers a body that ends early.
    void TearDown() override {
        CooperativeBuilding::LOCK = true;
        FeatureGuides::TearDown();
    }
};

TEST_P(GuildGuide, NothingStartsItAsShippedAndPlayedThroughItLeavesTheTownFree) {
    StartTown(Town(18).InLanguage(GetParam()));
    GameConfig::ToCoopGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    // The request is dropped, not kept for later: the flag falls although no guide started.
    EXPECT_FALSE(GameConfig::ToCoopGuideWhenGameIdle);
    EXPECT_FALSE(GuideCoop::pBeginThisGuide);
    ExpectLetGo();
    // Started all the same while the guild is hidden, it ends at the hall's door.
    GuideCoop::BeginGuide();
    FollowUntil("its end with the guild hidden", [] { return !GuideCoop::pBeginThisGuide; });
    ExpectLetGo();
    EXPECT_FALSE(UISystem::GetUIPage<UIPCooperative>());
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());

    CooperativeBuilding::LOCK = false;
    GuideCoop::BeginGuide();
    EXPECT_TRUE(GuideMgr::pWasBeginGuide);
    std::set<int> said;
    const auto listen = [&said] {
        for (int k = 1; k <= 7; ++k) {
            const std::string key = fmt::format("GuideCoop.NpcTalk.{}", k);
            EXPECT_NE(GameConfig::GetString(key), key);
            if (Says(GameConfig::GetString(key))) said.insert(k);
        }
    };
    FollowUntil("the guild hall", [] { return Visible("UIPCooperative"); }, 40, listen);
    Wait(2);
    Look("guild-guide-hall");
    FollowUntil("its end", [] { return !GuideCoop::pBeginThisGuide; }, 40, listen);
    EXPECT_EQ(said.size(), 7u);
    ExpectLetGo();
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
    EXPECT_FALSE(UISystem::GetUIPage<UIPGuideNPC>());
    EXPECT_TRUE(Visible("UIPCooperative"));
}

// Names each case by the number of its language, as GoogleTest takes only letters, digits and
// underscores in such names.
INSTANTIATE_TEST_SUITE_P(Languages, GuildGuide, testing::Values(ELangType::ENG, ELangType::CHS, ELangType::ZHT),
                         [](const auto& language) { return std::to_string(static_cast<int>(language.param)); });

// Each of these guides, broken off by a return to the login half-way, leaves nothing behind.
class GuideBrokenOff : public FeatureGuides, public testing::WithParamInterface<int> {};

TEST_P(GuideBrokenOff, AtTheLoginNothingOfTheGuideStays) {
    struct Case {
        bool* pending;  // a level's flag, or none for a guide that the game's state starts once
        bool* running;
        int level;
        // Read only for rows without a pending flag; the rows that have one keep this default and
        // it has no effect.
        Bit once = Bit::FINISH_GUIDE_ROAD;
    };
    // The test parameter is an index into these rows, so a new row also needs a wider Range below,
    // whose end is exclusive. The first task's guide uses level 4, which is already past the
    // middle of level three, so no experience has to be added.
    const Case cases[] = {
        {&GameConfig::ToHiveGuideWhenGameIdle, &GuideHiveMgr::pBeginThisGuide, 4},
        {&GameConfig::ToCollectionGuideWhenGameIdle, &GuideCollectionMgr::pBeginThisGuide, 22},
        {&GameConfig::ToUnlockGrassGuideWhenGameIdle, &GuideLockGrassMgr::pBeginThisGuide, 7},
        {&GameConfig::ToTechGuideWhenGameIdle, &GuideTechMgr::pBeginThisGuide, 13},
        {&GameConfig::ToMarketGuideWhenGameIdle, &GuideMarketMgr::pBeginThisGuide, 11},
        {nullptr, &GuideRoad::pBeginThisGuide, 7, Bit::FINISH_GUIDE_ROAD},
        {nullptr, &GuideBarnFull::pBeginThisGuide, 5, Bit::FINISH_GUIDE_BARN_FULL},
        {nullptr, &GuideFirstPlotTask::pBeginThisGuide, 4, Bit::FINISH_GUIDE_FIRST_PLOT_TASK},
    };
    const Case& c = cases[GetParam()];
    StartTown(c.pending ? Town(c.level) : Without(Town(c.level), c.once));
    // The barn's guide needs more than its cleared mark: five free places are well within its ten.
    if (c.running == &GuideBarnFull::pBeginThisGuide) FillBarnToWithin(5);
    if (c.pending) *c.pending = true;
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide runs", [&c] { return *c.running; });
    // Lets the guide get under way, so that the return to the login has something to clean up.
    Wait(3.5f);
    GameConfig::ClearAndBackToMainMenu();
    Wait(0.5f);
    EXPECT_FALSE(*c.running);
    ExpectLetGo();
    EXPECT_FALSE(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA);
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
    EXPECT_FALSE(UISystem::GetUIPage<UIPGuideNPC>());
}

INSTANTIATE_TEST_SUITE_P(Each, GuideBrokenOff, testing::Range(0, 8));

// A player who taps each arrow the moment it takes taps is followed to the guide's end, and gets back to the town.
class GuideTappedAtOnce : public FeatureGuides, public testing::WithParamInterface<int> {};

TEST_P(GuideTappedAtOnce, ItGoesOnToItsEnd) {
    struct Case {
        bool* pending;
        bool* running;
        int level;
    };
    const Case cases[] = {
        {&GameConfig::ToTechGuideWhenGameIdle, &GuideTechMgr::pBeginThisGuide, 13},
        {&GameConfig::ToMarketGuideWhenGameIdle, &GuideMarketMgr::pBeginThisGuide, 11},
        {&GameConfig::ToHuntingGuideWhenGameIdle, &GuideScienceStation::pBeginThisGuide, 24},
    };
    const Case& c = cases[GetParam()];
    StartTown(Town(c.level));
    *c.pending = true;
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide runs", [&c] { return *c.running; });
    // Plays with the hands of Autoplay instead of FollowUntil and its half-second steps. The guide
    // must be over when this returns, as the checks after it do not wait.
    Autoplay::Hands(Game()).ReturnToTown();
    EXPECT_FALSE(*c.running);
    ExpectLetGo();
    EXPECT_FALSE(GameConfig::m_IsOnScience);
}

INSTANTIATE_TEST_SUITE_P(Each, GuideTappedAtOnce, testing::Range(0, 3));

// The jump to the station that a new train's notice starts ends with the login, and opens nothing after it.
TEST_F(FeatureGuides, AReturnToTheLoginCutsTheJumpToANewTrainShort) {
    StartTown(Town(20));
    GameConfig::ToTrainSecondUnlockGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    Wait(1.5f);
    Tap("UIPNewUnlockTips/*/BtnShow");
    // The block on input shows that the jump is under way; leaving before it would not test a jump
    // cut short.
    WaitUntil("the jump", [] { return UISystem::pUIBlockOP().IsBlock(); });
    GameConfig::ClearAndBackToMainMenu();
    // Checked with no wait, so the return to the login itself must lift the block and end the
    // jump.
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
    EXPECT_FALSE(BuildingMgr::JUMPING_TO);
    // Time for a leftover step of the jump to open the train page, if one had survived.
    Wait(2);
    EXPECT_FALSE(UISystem::GetUIPage<UIPTrain>());
}

}  // namespace
}  // namespace tamwick
