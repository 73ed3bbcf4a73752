/*
 * Plays the guild match through its real pages, from the task board and the race to the season
 * map, the store and the break between seasons, with the test speaking for the server. A test that
 * opens a match page follows one order: the guild is unlocked, the town starts, the own guild and
 * then a task list are fed through HiddenServer::Answer, and the page is opened from the HUD's
 * task flag. The results are read back from shown texts, item counts and the messages the game
 * sent. CooperativeBuilding::LOCK is static and outlives a test, so the base fixture closes it
 * again at the end. Amounts of goods travel in hundredths: a need of 500 is shown as 5.
 */
#include "drive/game_view.h"
#include "drive/monkey.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/match/coop_rank_pages.h"
#include "features/guild/match/coop_reward_pages.h"
#include "features/guild/match/coop_store_page.h"
#include "features/guild/match/uip_coop_active.h"
#include "features/guild/match/uip_coop_interseasonal.h"
#include "features/guild/tasks/cooperative_task_building.h"
#include "features/guild/tasks/trial_config.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "fx/audio/game_sounds.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "protocol/records/guild_requests.h"
#include "support/hidden_server.h"
#include "support/hud_paths.h"
#include "support/languages.h"
#include "support/play.h"
#include "ui/page/modal_page.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using enum wire::COOPERATIVE_TASK_STATUS;
// The first two are guild ids, while kOther is a player id: the second member of the own guild.
constexpr uint32_t kGuild = 41, kRival = 77, kOther = 900;
// Ends in a slash, so that a path below the page's root can be appended as it is.
constexpr const char* kActive = "UIPCoopActive/ImgRoot/";

// The base for all the fixtures below. It supplies the messages the tests answer with and the ways
// into the match page. The hidden server exists from construction on, before any town starts, and
// a test that wants the shipped state resets it first.
class GuildMatchPlay : public Play {
protected:
    // The server goes before the base fixture takes the game down. LOCK is set back by hand
    // because it is a static that the next test in the same process would otherwise find open.
    void TearDown() override {
        m_Server.reset();
        CooperativeBuilding::LOCK = true;
        Play::TearDown();
    }

    // Lets the guild's messages through for the whole test.
    std::optional<HiddenServer> m_Server{std::in_place};

    // Read anew at each call, since the id belongs to the player of the running game. The feeds
    // below use it, so they come after StartTown.
    static uint32_t Me() { return PlayerMgr::instance().pPlayerId; }
    static uint64_t Now() { return NetCodeMgr::instance().pNowServerTime(); }

    // The player's guild as the server tells it: the player leads it, with one other member.
    static void FeedOwnGuild(uint32_t coins = 120, uint8_t myRight = 0, std::string otherName = "Reedby") {
        // Opening needs level 18, which the level 50 town of these tests is well past. The guild's
        // coins come in this same notice, so feeding it again with another sum also resets the
        // balance.
        wire::G2C_NotifyMyCooperative notice{
            .m_CreateCooNeedCoinNum = 1000, .m_OpenNeedLevel = 18, .m_ItemRequestCD = 10800, .m_CooCoin = coins};
        // The unit is optional in the notice: one without it would tell of no guild, so it has to
        // be emplaced before its fields are filled.
        wire::CooperativeUnit& guild = notice.m_MyCooperativeUnit.emplace();
        // The same id as in FeedRace, which is how the own boat is told from the rival's. Rank 1
        // is the iron rank, whose task limit and flag thresholds the tests count with.
        guild.m_Id = kGuild;
        guild.m_Name = "Harbour Hands";
        guild.m_MaxMemberNum = 30;
        guild.m_CurrCoopRank = 1;
        guild.m_Badge = {.m_BadgeSymbol = 4, .m_BadgeImage = 2, .m_BadgeFrame = 2, .m_BadgeColor = 5};
        // Rights run downwards: 0 leads the guild and 3 is a plain member. The own right is a
        // parameter so that the test of dropping tasks can go through them.
        guild.m_Members = {
            {.m_PlayerId = Me(), .m_Lvl = 50, .m_VillageName = "Mine", .m_MemberRight = myRight},
            {.m_PlayerId = kOther, .m_Lvl = 31, .m_VillageName = std::move(otherName), .m_MemberRight = 3}};
        HiddenServer::Answer(notice);
    }

    // A free task on the board: idle, with no player and nothing delivered. The position sets the
    // task id as well, so Slot(2, 12, 60) is task 102 at position 2, worth 60 points.
    static wire::CooperativeTask Slot(int pos, int serial, int points) {
        return {.m_SerialId = serial,
                .m_PosId = pos,
                .m_TaskId = 100 + pos,
                .m_TaskIcon = "icon_item_1501",
                .m_TaskDesc = "coo.task.desc.1",
                .m_NeedNum = 300,
                .m_Status = IDLE,
                .m_CooPoint = points,
                .m_CooCoin = 12,
                .m_TaskTime = 3600,
                .m_NeedLevel = 10};
    }

    // A run of a member: running, or finished with its points.
    static wire::CooperativeTask Run(uint32_t who, int serial, wire::COOPERATIVE_TASK_STATUS status, int points) {
        // Position 0 sets a member's run apart from the board's tasks, which start at 1. It was
        // taken ten minutes ago out of two hours, so a running one has 6600 seconds left. A
        // running one has 150 of 500 delivered, shown as 1.5/5.
        return {.m_SerialId = serial,
                .m_PosId = 0,
                .m_TaskId = 300 + serial,
                .m_TaskIcon = "icon_item_1048",
                .m_TaskDesc = "coo.task.desc.2",
                .m_NeedNum = 500,
                .m_Status = status,
                .m_CooPoint = points,
                .m_CooCoin = 20,
                .m_PlayerId = who,
                .m_GetTaskTime = Now() - 600,
                .m_TaskTime = 7200,
                .m_FinishNum = status == FINISH ? 500 : 150};
    }

    // A week's match that runs, with a board of two tasks and the runs given.
    static wire::G2C_CooTaskList RunningWeek(std::vector<wire::CooperativeTask> runs) {
        // The week index counts from 0, so 1 is the second week and the first one already lies
        // behind. The match began an hour ago and lasts five days, so it cannot run out during a
        // test.
        wire::G2C_CooTaskList list{.m_SeasonId = 4,
                                   .m_WeekIdx = 1,
                                   .m_MatchStatus = 1,
                                   .m_MatchBeginTime = Now() - 3600,
                                   .m_MatchTime = 5 * 86400};
        // Board tasks and runs share one list. The serials 11 and 12 keep clear of those the tests
        // give to runs, from 21 on.
        list.m_MyCooperativeTasks = {Slot(1, 11, 40), Slot(2, 12, 60)};
        for (auto& run : runs) list.m_MyCooperativeTasks.push_back(run);
        list.m_SiteRewardDropped = true;
        return list;
    }

    static void FeedRace(int ownPoints, int rivalPoints) {
        wire::G2C_CooWeekMatchTeams teams;
        // The rival stands first here whatever the points are. The page orders the lanes by points
        // itself, so a test finds the own boat in Rank_1 or Rank_2 according to the numbers it
        // passes.
        teams.m_WeekRank = {
            {.m_Id = kRival, .m_Name = "Saltmarsh", .m_Badge = {7, 3, 1, 2}, .m_CurrWeekPoint = rivalPoints},
            {.m_Id = kGuild, .m_Name = "Harbour Hands", .m_Badge = {4, 2, 2, 5}, .m_CurrWeekPoint = ownPoints}};
        HiddenServer::Answer(teams);
    }

    // The guild's task page opens from the HUD's task flag, which shows the player's last task.
    void OpenFromFlag(std::string_view page) {
        // The flag comes up some time after the task list is answered, so it is waited for. The
        // first tap opens its panel and the second presses the button there that leads to the
        // page. The last wait lets the page finish coming in before a test touches it.
        WaitUntilVisible(OnHud("ImgCooTaskFlag"));
        Tap(OnHud("ImgCooTaskFlag"));
        Tap(OnHud("ImgCooTaskFlag/ImgPanel/Button"));
        WaitUntilVisible(std::string(page));
        Wait(0.6f);
    }

    // The page opens on the player's own running task; the board lies above it.
    void ShowBoard() {
        // Pulling the task log down to the bottom bar scrolls the list back to its upper part,
        // where the board's cells can be touched. The wait lets the scroll come to rest, as a tap
        // on a moving cell could miss it.
        Drag({Target(std::string(kActive) + "TaskObj/ScrollBG/Content/TaskLog"),
              Target(std::string(kActive) + "Bottom")});
        Wait(1);
    }

    // The usual start. The lock is opened before the town is built, and the guild is fed
    // afterwards, once there is a player whose id can stand among the members.
    void StartInGuild(const SaveBuilder& save = Town(50)) {
        CooperativeBuilding::LOCK = false;
        StartTown(save);
        FeedOwnGuild();
        Wait(0.2f);
    }
};

// No task list is answered here, so the buildings have the guild but no match to show. Both must
// give the same closed tip and open neither the match page nor the page between seasons.
TEST_F(GuildMatchPlay, TheBoardAndTheStoreOnlySayTheyAreClosedEvenWithTheGuildShown) {
    StartInGuild();
    for (const Ref<Node>& place :
         {CooperativeTaskBuilding::instance->NodeRef(), CooperativeStoreBuilding::instance->NodeRef()}) {
        // The tap is aimed at the building's first child, and the camera is moved there first
        // because the building may stand outside the view.
        const Target building(place->Child(0));
        GameView::PanTo(Game(), building);
        Tap(building);
        WaitUntil("the closed tip", [] { return Says(GameConfig::GetString("Common.T142")); });
        // Lets the tip fade before the next building is tapped. Otherwise the tip of the first
        // could still be on screen and pass for that of the second.
        Wait(2.2f);
    }
    EXPECT_FALSE(UISystem::GetUIPage<UIPCoopActive>());
    EXPECT_FALSE(UISystem::GetUIPage<UIPCoopInterseasonal>());
}

// As shipped, whatever a player touches in a grown town, no page of the match opens.
TEST_F(GuildMatchPlay, AsShippedAMonkeyNeverReachesTheMatch) {
    // Without the hidden server the guild's messages no longer get through. LOCK is left alone
    // too, as this test starts the town itself instead of calling StartInGuild.
    m_Server.reset();
    StartTown(Town(50).WithPlenty().Grown());
    std::vector<std::string> opened;
    // The pages are looked for at the moment any modal page is shown. A check after the play would
    // miss one that the monkey opened and closed again on its way.
    ModalPageSignals::Shown.Connect(Forever, [&opened] {
        if (UISystem::GetUIPage<UIPCoopActive>()) opened.push_back("UIPCoopActive");
        if (UISystem::GetUIPage<UIPCoopInterseasonal>()) opened.push_back("UIPCoopInterseasonal");
        if (UISystem::GetUIPage<UIPCoopActiveStore>()) opened.push_back("UIPCoopActiveStore");
        if (UISystem::GetUIPage<UIPCoopActReward>()) opened.push_back("UIPCoopActReward");
        if (UISystem::GetUIPage<UIPCoopActMemTotalTable>()) opened.push_back("UIPCoopActMemTotalTable");
    });
    // The second check below covers the way in: without the task flag on the HUD there is nothing
    // from which the match page could be opened.
    Monkey(Game()).Play(90);
    EXPECT_THAT(opened, testing::IsEmpty());
    EXPECT_FALSE(Visible(OnHud("ImgCooTaskFlag")));
}

// Follows one set of figures through all three tabs: the bottom bar sums the guild's points, the
// race tab turns the same 450 into a place on the lane, and the season tab is looked at last.
TEST_F(GuildMatchPlay, TheOwnBoatSailsWhereItsPointsTakeIt) {
    StartInGuild();
    // The player runs a task; three finished tasks of the other member make the guild's 450 points.
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30), Run(kOther, 22, FINISH, 200),
                                      Run(kOther, 23, FINISH, 150), Run(kOther, 24, FINISH, 100)}));
    FeedRace(450, 520);
    OpenFromFlag("UIPCoopActive");
    Look("guild_match_tasks");
    // 200 + 150 + 100 from the finished runs. The 30 points of the player's own run stay out of
    // the sum as long as it is still going.
    EXPECT_EQ(Shown(std::string(kActive) + "Bottom/ImgCooPointBg/TxtCooPoint"), "450");
    // The chosen task's title says how much it asks, as its row does.
    EXPECT_THAT(Shown(std::string(kActive) + "TaskObj/SelectObj/TextLanTitle"), testing::EndsWith("×5"));

    Tap(std::string(kActive) + "TagBtns/Btn2");
    Wait(0.5f);
    Look("guild_match_race");
    // Iron's thresholds are 60, 140, 240, 360, 500 at 0.45, 0.65, 0.85, 1.05, 1.25 of a thousand: 450 lies between
    // the fourth and the fifth flag.
    const float x = 1000 * (1.05f + (1.25f - 1.05f) * (450.0f - 360) / (500 - 360));
    // The place works out at about 1178.6: 450 is 90 of the 140 points past the fourth flag, or
    // 0.643 of the way, and that share of 0.2 is added to 1.05. The lane is Rank_2 because the
    // rival has 520.
    const Ref<Node> boat = FindNode(std::string(kActive) + "RankObj/ScrollView/Viewport/Content/Rank_2/ImgBoat");
    ASSERT_TRUE(boat);
    EXPECT_NEAR(boat->Rect().AnchoredPosition().x, x, 0.5f);
    // The race opens where the own boat is, not at the start of the lanes.
    EXPECT_TRUE(Visible(Target(boat)));
    const std::string flags = std::string(kActive) + "RankObj/ScrollView/Viewport/Content/Rank_2/ChestFlagObj/";
    // The fifth flag may lie past the edge of the view; its number is there all the same.
    const auto score = [&flags](int k) { return FindNode(flags + fmt::format("ChestFlag_{}/Flag/TextScore", k)); };
    // Flags are numbered from 0 here. The first four ask for 60 to 360, which 450 has passed, so
    // their numbers are put away, and the flag still ahead shows its 500.
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(score(k)->ActiveInHierarchy()) << k;
    ASSERT_TRUE(score(4)->ActiveInHierarchy());
    EXPECT_EQ(score(4)->Get<Text>()->GetText(), "500");

    Tap(std::string(kActive) + "TagBtns/Btn3");
    Wait(0.5f);
    Look("guild_match_season");
}

// With no further flag to measure towards, a share of the way cannot be worked out as in the test
// above. The boat must then rest at 2250, the place of the last flag, and not fall back to 0.
TEST_F(GuildMatchPlay, ABoatPastTheLastFlagWaitsOnItInsteadOfAtTheStart) {
    StartInGuild();
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30), Run(kOther, 22, FINISH, 1000)}));
    FeedRace(1000000, 10);
    OpenFromFlag("UIPCoopActive");
    Tap(std::string(kActive) + "TagBtns/Btn2");
    Wait(0.3f);
    // The own guild is the second entry in the message but sails in the first lane, since its
    // million points beat the rival's 10.
    const Ref<Node> boat = FindNode(std::string(kActive) + "RankObj/ScrollView/Viewport/Content/Rank_1/ImgBoat");
    ASSERT_TRUE(boat);
    EXPECT_NEAR(boat->Rect().AnchoredPosition().x, 2250, 0.5f);
}

// A week just over, with rewards and chests waiting and no race list come in.
static void FeedWeekOver() {
    // The match is not running and the next one begins in an hour. The previous rank 1 and the
    // current rank 2 differ, which is what brings up the page of the rank's change on opening.
    wire::G2C_CooTaskList over{.m_SeasonId = 4,
                               .m_WeekIdx = 1,
                               .m_MatchStatus = 0,
                               .m_MatchBeginTime = NetCodeMgr::instance().pNowServerTime() + 3600,
                               .m_CurrCoopRank = 2,
                               .m_PrevCoopRank = 1};
    // The reward and the chests are separate lists, but one tap on the reward's button grants
    // both. The tests rely on these figures: 300 coins from the first and 4 wheat from the second.
    over.m_Reward = {{ItemId::Coin, 300}, {ItemId::Diamond, 5}};
    over.m_ChestReward = {{ItemId::Wheat, 4}, {ItemId::Egg, 3}};
    // A finished task of the player's own. The HUD's flag shows the player's last task, so
    // OpenFromFlag needs one here even though the week is over.
    over.m_MyCooperativeTasks = {{.m_SerialId = 21,
                                  .m_TaskId = 321,
                                  .m_TaskIcon = "icon_item_1048",
                                  .m_TaskDesc = "coo.task.desc.2",
                                  .m_NeedNum = 500,
                                  .m_Status = FINISH,
                                  .m_CooPoint = 30,
                                  .m_PlayerId = PlayerMgr::instance().pPlayerId,
                                  .m_GetTaskTime = NetCodeMgr::instance().pNowServerTime() - 600,
                                  .m_FinishNum = 500}};
    over.m_SiteRewardDropped = true;
    HiddenServer::Answer(over);
}

// No FeedRace here on purpose: the reward has to be reached and the page left although the race
// tab has no list of guilds to show.
TEST_F(GuildMatchPlay, AWaitingWeekRewardWithNoRaceListStillLetsThePlayerLeave) {
    StartInGuild();
    FeedWeekOver();
    OpenFromFlag("UIPCoopActive");
    // The rank is played first, then the reward waits on the race tab; a tap beside the page does not close it.
    WaitUntilVisible("UIPCoopRankChange");
    // The old badge comes under its own name, not an empty ribbon.
    EXPECT_EQ(Shown("UIPCoopRankChange/TxtTip"), TrialLevelConfigMgr::GetCoopRankName(1));
    Look("guild_match_rank_change");
    // Nothing is tapped in between: the page of the rank's change goes by itself, and the reward
    // behind it can be touched after that.
    WaitUntilGone("UIPCoopRankChange", 8);
    WaitUntilVisible(std::string(kActive) + "RankObj/TitleViewport/GetRewardBG/BtnGet");
    Wait(0.5f);
    Look("guild_match_week_reward");
    Tap(Vec2(20, 20));
    Wait(0.5f);
    EXPECT_TRUE(Visible("UIPCoopActive"));
    // The reward has not been collected at this point. The close button must work all the same, or
    // the player would be held on the page.
    Tap("UIPCoopActive/BtnClose");
    WaitUntilGone("UIPCoopActive");
}

// Leaves the game between the grant and the end of the chests' page, then starts it again. The
// grant has to be in the save by then, and must not hang on that page being closed.
TEST_F(GuildMatchPlay, TheWeekChestsAreThePlayersOnceCollectedEvenIfTheGameIsLeftWithTheirPageOpen) {
    EarlierRun([this] {
        // Known starting amounts make the sums below exact: 1000 coins and 300 from the reward
        // give 1300, and no wheat and 4 from the chests give 4.
        StartInGuild(Town(50).With(ItemId::Wheat, 0).With(ItemId::Coin, 1000));
        FeedWeekOver();
        OpenFromFlag("UIPCoopActive");
        WaitUntilVisible(std::string(kActive) + "RankObj/TitleViewport/GetRewardBG/BtnGet", 10);
        // Forgets what was sent while the town started and the page opened, so that the single
        // message counted below is the answer to this one tap.
        m_Server->ClearSent();
        Tap(std::string(kActive) + "RankObj/TitleViewport/GetRewardBG/BtnGet");
        // Credited before the server hears of it: the chests too, though their page has yet to open.
        EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Coin), 1300u);
        EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Wheat), 4u);
        EXPECT_EQ(m_Server->SentOf<wire::C2G_CoopGetWeekReward>().size(), 1u);
        WaitUntilVisible("UIPCoopActReward");
        Wait(1.5f);
        Look("guild_match_chests");
    });
    // Started without a save of its own, the town goes on from what the earlier run left behind.
    // The same 4 and 1300 show that the grant was kept, and that starting again did not repeat it.
    StartTown();
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Wheat), 4u);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Coin), 1300u);
}

// The chests' page plays a sound that runs on while it is open, so closing it has to stop that
// sound as well. A second grant on closing would show as 8 wheat instead of 4.
TEST_F(GuildMatchPlay, ClosingTheChestsStopsTheirSoundAndGrantsNothingTwice) {
    StartInGuild(Town(50).With(ItemId::Wheat, 0));
    FeedWeekOver();
    OpenFromFlag("UIPCoopActive");
    WaitUntilVisible(std::string(kActive) + "RankObj/TitleViewport/GetRewardBG/BtnGet", 10);
    Tap(std::string(kActive) + "RankObj/TitleViewport/GetRewardBG/BtnGet");
    WaitUntilVisible("UIPCoopActReward");
    Wait(1.5f);
    // Confirms that the sound is running before the page is closed. Without this the check after
    // closing would pass even if it had never started.
    EXPECT_TRUE(GameConfig::IsStartWorkSoundPlaying());
    Tap("UIPCoopActReward/Kuang/BtnClose");
    WaitUntilGone("UIPCoopActReward");
    EXPECT_FALSE(GameConfig::IsStartWorkSoundPlaying());
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Wheat), 4u);
}

// Selecting a task offers the first purchase only, and only where the rank sells any; the counter offers the rest.
struct BuyCase {
    // The limit is how many extra tasks the rank sells in a week, and bought is how many of them
    // the player already has.
    int limit, bought;
    bool offeredOnOpening;
};

// Runs the one test below for each BuyCase on top of the usual guild, so the cases differ just in
// the limit and in what was bought.
class GuildTaskPurchase : public GuildMatchPlay, public testing::WithParamInterface<BuyCase> {};

// Two moments are compared. On opening, the page stands on the player's own run and the purchase
// shows if the case allows it. After a board task is chosen the purchase must be gone in both
// cases, with the remaining count in its place.
TEST_P(GuildTaskPurchase, SelectingATaskOffersNoPurchaseBeyondTheFirstOrTheRanksLimit) {
    const BuyCase c = GetParam();
    StartInGuild();
    // An iron guild lets a member take five tasks a week, and those bought; the player has taken them all.
    const_cast<TrialLevelConfigUnit*>(TrialLevelConfigMgr::GetConfigUnit(1))->m_ExtraTaskNum = c.limit;
    // One run going and the rest finished, so that all tasks allowed are used up. With none bought
    // that is 1 + 4 = 5 runs, and with one bought 1 + 5 = 6.
    std::vector<wire::CooperativeTask> runs{Run(Me(), 21, GOING, 10)};
    for (int k = 1; k < 5 + c.bought; ++k) runs.push_back(Run(Me(), 21 + k, FINISH, 10));
    HiddenServer::Answer(RunningWeek(runs));
    // The tasks bought this week, as the server's answer to a purchase has them.
    if (c.bought > 0) HiddenServer::Answer(wire::G2C_CooBuyTask{.m_TotalBuyCooTaskNum = uint8_t(c.bought)});
    OpenFromFlag("UIPCoopActive");
    EXPECT_EQ(Visible(std::string(kActive) + "TaskObj/BuyTaskObj"), c.offeredOnOpening);
    // The page opened on the own run further down, so the board has to be brought into view before
    // its first cell can be touched.
    ShowBoard();
    Tap(std::string(kActive) + "TaskObj/ScrollBG/Content/TaskRect/UICoopActItemCell_1");
    Wait(0.3f);
    EXPECT_FALSE(Visible(std::string(kActive) + "TaskObj/BuyTaskObj"));
    EXPECT_TRUE(Visible(std::string(kActive) + "TaskObj/RemainBG"));
}

// The first case is a rank that sells nothing. The second still has one of its two purchases left,
// so it is offered on opening but not on choosing another task.
INSTANTIATE_TEST_SUITE_P(Limits, GuildTaskPurchase,
                         testing::Values(BuyCase{.limit = 0, .bought = 0, .offeredOnOpening = false},
                                         BuyCase{.limit = 2, .bought = 1, .offeredOnOpening = true}),
                         [](const auto& c) { return fmt::format("Limit{}Bought{}", c.param.limit, c.param.bought); });

// The tap on the price must only ask. The request goes out once, after the player agrees in the
// dialog, and no diamonds leave the player on the game's own account.
TEST_F(GuildMatchPlay, ATaskIsBoughtOnceThePlayerSaysYes) {
    StartInGuild(Town(50).With(ItemId::Diamond, 100));
    // The limit is no part of the messages fed here, so it is written straight into the config of
    // rank 1, the rank FeedOwnGuild gives the guild.
    const_cast<TrialLevelConfigUnit*>(TrialLevelConfigMgr::GetConfigUnit(1))->m_ExtraTaskNum = 2;
    // Five runs, which is the whole allowance of an iron guild. That leaves nothing but a purchase
    // to get another task.
    std::vector<wire::CooperativeTask> runs{Run(Me(), 21, GOING, 10)};
    for (int k = 1; k < 5; ++k) runs.push_back(Run(Me(), 21 + k, FINISH, 10));
    HiddenServer::Answer(RunningWeek(runs));
    OpenFromFlag("UIPCoopActive");
    m_Server->ClearSent();
    Tap(std::string(kActive) + "TaskObj/BuyTaskObj/BuyFin");
    WaitUntilVisible("UIPConfirmDialog");
    Wait(0.5f);
    Look("buying a task");
    // Empty while the dialog is still open. If the request were already sent here, saying no could
    // not take it back.
    EXPECT_TRUE(m_Server->SentOf<wire::C2G_CooperativeBuyTask>().empty());
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntilGone("UIPConfirmDialog");
    EXPECT_EQ(m_Server->SentOf<wire::C2G_CooperativeBuyTask>().size(), 1u);
    // The diamonds go when the server answers.
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), 100u);
}

// The update comes while the page is open and the task is chosen, so the shown amount has to
// change without the page being opened again.
TEST_F(GuildMatchPlay, TheOwnRunningTaskShowsWhatIsDeliveredAsItComes) {
    StartInGuild();
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30)}));
    OpenFromFlag("UIPCoopActive");
    const std::string amount = std::string(kActive) + "TaskObj/SelectObj/RewardNum";
    EXPECT_EQ(Shown(amount), "1.5/5");
    // The same serial 21 as in the list, so this changes the run on show instead of adding one.
    // 320 delivered of 500 reads as 3.2/5.
    wire::CooperativeTask more = Run(Me(), 21, GOING, 30);
    more.m_FinishNum = 320;
    HiddenServer::Answer(wire::G2C_NotifyCooTaskUpdate{.unCooCoin = 120, .m_MyCooperativeTaskUpdate = {more}});
    Wait(0.3f);
    EXPECT_EQ(Shown(amount), "3.2/5");
}

// Once the cover lifts, the tab's list is as long as the cells it holds, so that scrolling reaches the last of them.
TEST_F(GuildMatchPlay, TheTaskListTakesTheSizeOfItsNewCells) {
    StartInGuild();
    std::vector<wire::CooperativeTask> runs{Run(Me(), 21, GOING, 10)};
    for (int k = 1; k < 4; ++k) runs.push_back(Run(Me(), 21 + k, FINISH, 10));
    HiddenServer::Answer(RunningWeek(runs));
    OpenFromFlag("UIPCoopActive");
    const Ref<Node> content = FindNode(std::string(kActive) + "TaskObj/ScrollBG/Content");
    ASSERT_TRUE(content);
    EXPECT_FALSE(Visible(std::string(kActive) + "TaskNoActObj"));
    // The content's height must equal what layout measures for its cells. If it kept an earlier
    // size, the last cells could not be scrolled to. The next check makes sure that the list is
    // longer than its window, since otherwise nothing would need scrolling.
    EXPECT_EQ(content->Rect().Size().y, Layout::Measure(content, AxisY).preferred);
    EXPECT_GT(content->Rect().Size().y, FindNode(std::string(kActive) + "TaskObj/ScrollBG")->Rect().Size().y);
}

// The page must open on the old figures and count up to the new ones, holding off input meanwhile,
// and must clear the mark of the running task when it is done.
TEST_F(GuildMatchPlay, ATaskFinishedWhileAwayCountsItsPointsAndCoinsUpOnOpening) {
    StartInGuild();
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30)}));
    // Set before the update and again after it, because the page is opened below from the HUD's
    // flag, and a finished run could otherwise take that flag away.
    CooperativeTaskBuilding::instance->pDoingCooTask(true);
    // The run ends while the page is shut: the guild has 30 points more and the player 20 coins.
    wire::CooperativeTask done = Run(Me(), 21, FINISH, 30);
    HiddenServer::Answer(wire::G2C_NotifyCooTaskUpdate{.unCooCoin = 140, .m_MyCooperativeTaskUpdate = {done}});
    CooperativeTaskBuilding::instance->pDoingCooTask(true);
    const std::string points = std::string(kActive) + "Bottom/ImgCooPointBg/TxtCooPoint";
    const std::string coins = std::string(kActive) + "Bottom/ImgCooCoinBg/TxtCooCoin";
    WaitUntilVisible(OnHud("ImgCooTaskFlag"));
    // The taps of OpenFromFlag are written out here because that helper waits another 0.6 seconds.
    // By then the figures could have begun to count and the starting ones could no longer be read.
    Tap(OnHud("ImgCooTaskFlag"));
    Tap(OnHud("ImgCooTaskFlag/ImgPanel/Button"));
    WaitUntilVisible("UIPCoopActive");
    EXPECT_EQ(Shown(points), "0");
    EXPECT_EQ(Shown(coins), "120/800");
    EXPECT_TRUE(UISystem::pUIBlockOP().IsBlock());
    // Long enough for the counting to end. Points go from 0 to 30, coins from 120 to 140, and
    // input must be free again.
    Wait(3);
    EXPECT_EQ(Shown(points), "30");
    EXPECT_EQ(Shown(coins), "140/800");
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
    EXPECT_FALSE(CooperativeTaskBuilding::instance->pDoingCooTask());
}

// The same page is opened once for each right. Dropping the own run is open to all three, while
// dropping a task from the board depends on the right.
TEST_F(GuildMatchPlay, OnlyTheGuildsLeadersMayDropATaskFromTheBoard) {
    StartInGuild();
    const std::string drop = std::string(kActive) + "TaskObj/SelectObj/BtnObj/BtnGarbage";
    // 0 leads the guild, 1 is the vice chairman, 3 a plain member.
    for (const auto& [right, may] : {std::pair{3, false}, std::pair{1, true}, std::pair{0, true}}) {
        // Feeds the whole guild again, as the right is carried by the member's entry. The page was
        // closed at the end of the round before, so it opens with the new right.
        FeedOwnGuild(120, static_cast<uint8_t>(right));
        HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30)}));
        Wait(0.2f);
        OpenFromFlag("UIPCoopActive");
        // Every member may drop the own running task, which the page opens on.
        EXPECT_TRUE(Visible(drop)) << right;
        // Moves from the own run to a task of the board, where the button for dropping follows the
        // right and not the ownership.
        ShowBoard();
        Tap(std::string(kActive) + "TaskObj/ScrollBG/Content/TaskRect/UICoopActItemCell_1");
        Wait(0.3f);
        EXPECT_EQ(Visible(drop), may) << right;
        Tap("UIPCoopActive/BtnClose");
        WaitUntilGone("UIPCoopActive");
    }
}

// A relay task the player runs comes twice in the list: as the board's entry, which has no amount
// delivered, and as the player's leg, which has 150. The board's cell must show the figure of the
// leg.
TEST_F(GuildMatchPlay, ARelayLegThePlayerRunsShowsHowFarThePlayerHasCome) {
    StartInGuild();
    wire::CooperativeTask relay = Slot(3, 31, 50);
    relay.m_Relayable = true;
    relay.m_PlayerId = Me();
    relay.m_GetTaskTime = Now() - 600;
    // Both entries carry the serial 31, though their task ids differ (103 and 331). The need is
    // lowered from 500 to 300 to match the board's entry, so the amount reads 1.5/3.
    wire::CooperativeTask leg = Run(Me(), 31, GOING, 50);
    leg.m_Relayable = true;
    leg.m_NeedNum = 300;
    wire::G2C_CooTaskList week = RunningWeek({leg});
    week.m_MyCooperativeTasks.push_back(relay);
    HiddenServer::Answer(week);
    OpenFromFlag("UIPCoopActive");
    ShowBoard();
    Tap(std::string(kActive) + "TaskObj/ScrollBG/Content/TaskRect/UICoopActItemCell_3");
    Wait(0.3f);
    EXPECT_EQ(Shown(std::string(kActive) + "TaskObj/SelectObj/RewardNum"), "1.5/3");
}

TEST_F(GuildMatchPlay, AFinishedWeeksFiguresGoWithTheNextTouch) {
    StartInGuild();
    wire::G2C_CooTaskList week = RunningWeek({Run(Me(), 21, GOING, 30)});
    // One entry, for the first week. Its total of 12.5 is shown with two decimals, and the text
    // 12.50 then tells whether the popup is up.
    week.m_WeekStastics = {{.m_TotalPoints = 12.5f, .m_ChestNum = 2, .m_TaskerNum = 3}};
    HiddenServer::Answer(week);
    OpenFromFlag("UIPCoopActive");
    Tap(std::string(kActive) + "TagBtns/Btn3");
    Wait(0.5f);
    // Week 2 runs: the first week's marker tells its figures.
    Tap(std::string(kActive) + "DetailsObj/ScrollBG/Content/MapObj/BoatPoint/p2");
    Wait(0.5f);
    Look("guild_match_week_figures");
    ASSERT_TRUE(Says("12.50"));
    // Touches the page's title, which has nothing to do with the popup, to show that a touch
    // elsewhere puts the figures away.
    Tap(std::string(kActive) + "TxtTile");
    Wait(0.3f);
    EXPECT_FALSE(Says("12.50"));
}

// The answer to a lookup has to close the match page by itself and bring up the guild page on its
// panel for other guilds.
TEST_F(GuildMatchPlay, AGuildLookedUpFromTheMatchOpensOnTheGuildPage) {
    StartInGuild();
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30)}));
    OpenFromFlag("UIPCoopActive");
    // As the visit button of a rival's popup on the match pages asks.
    CooperativeBuilding::instance->GetCooperativeInfo(kRival);
    // Braced with an empty unit so that the optional holds one and its fields can be set. The id
    // is the one just asked for.
    wire::G2C_GetCooperativeInfo info{wire::CooperativeUnit{}};
    info.m_Cooperative->m_Id = kRival;
    info.m_Cooperative->m_Name = "Saltmarsh";
    info.m_Cooperative->m_MaxMemberNum = 30;
    HiddenServer::Answer(info);
    WaitUntilGone("UIPCoopActive");
    WaitUntilVisible("UIPCooperative/ImgRoot/PanelInOtherCoop");
    EXPECT_EQ(Shown("UIPCooperative/ImgRoot/PanelInOtherCoop/ImgKuang/Icon/CooName"), "Saltmarsh");
}

// Goes the whole way by touch: the plate on the race tab, the popup with the rival's name, its
// visit button, and the guild page once the server answers. The popup must not stay behind on top
// of that page.
TEST_F(GuildMatchPlay, ARivalsPlateInTheRaceLeadsToItsGuildByTouch) {
    StartInGuild();
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30)}));
    FeedRace(450, 520);
    OpenFromFlag("UIPCoopActive");
    Tap(std::string(kActive) + "TagBtns/Btn2");
    Wait(0.5f);
    // The rival has 520 points against 450, so its plate is the first one.
    Tap(std::string(kActive) + "RankObj/TitleViewport/Content/Rank_T1/RankNum");
    Wait(0.3f);
    Look("guild_match_rival_popup");
    ASSERT_TRUE(Visible("UIGoToCoopCell/BtnVisit"));
    EXPECT_EQ(Shown("UIGoToCoopCell/TxtName"), "Saltmarsh");
    Tap("UIGoToCoopCell/BtnVisit");
    wire::G2C_GetCooperativeInfo info{wire::CooperativeUnit{}};
    info.m_Cooperative->m_Id = kRival;
    info.m_Cooperative->m_Name = "Saltmarsh";
    info.m_Cooperative->m_MaxMemberNum = 30;
    HiddenServer::Answer(info);
    WaitUntilVisible("UIPCooperative/ImgRoot/PanelInOtherCoop");
    EXPECT_FALSE(Visible("UIGoToCoopCell"));
}

// Names are written by other players, so a colour tag in one must be drawn letter by letter and
// must not colour the label. One label cuts a long name and the other shows it whole, and both are
// checked.
TEST_F(GuildMatchPlay, NamesFromOtherPlayersShowTheirMarkupAsTyped) {
    // What a label drew, glyph by glyph, and whether any glyph took a colour from markup.
    const auto Drawn = [](const std::string& path) {
        // Collects the glyphs that were laid out instead of asking for the label's text, since
        // that string holds the tag whether or not it was taken as markup.
        std::u32string drawn;
        bool tinted = false;
        for (const TextLine& row : FindNode(path)->Get<Text>()->Lines().lines) {
            for (const PlacedGlyph& glyph : row.glyphs) {
                drawn += glyph.character;
                tinted = tinted || glyph.color.has_value();
            }
        }
        return std::pair{drawn, tinted};
    };
    StartInGuild();
    FeedOwnGuild(120, 0, "<color=#ff0000>Reed</color>");
    // The other member has a run too, so that both stand in the list of members. The second cell
    // there is the one with the tagged name.
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30), Run(kOther, 22, GOING, 0)}));
    wire::G2C_CooWeekMatchTeams teams;
    teams.m_WeekRank = {
        {.m_Id = kRival, .m_Name = "<color=#0000ff>Salt</color>", .m_Badge = {7, 3, 1, 2}, .m_CurrWeekPoint = 520},
        {.m_Id = kGuild, .m_Name = "Harbour Hands", .m_Badge = {4, 2, 2, 5}, .m_CurrWeekPoint = 450}};
    HiddenServer::Answer(teams);
    OpenFromFlag("UIPCoopActive");
    const std::string member = std::string(kActive) + "TaskObj/ScrollBG/Content/MemberRect/UICoopActMemberCell_2";
    const auto [memberName, memberTinted] = Drawn(member + "/CellBG/NoSelectObj/TxtName");
    // Cut with "..." as typed, which leaves the tag on screen.
    EXPECT_TRUE(memberName.starts_with(U"<color=#ff"));
    EXPECT_FALSE(memberTinted);
    Tap(std::string(kActive) + "TagBtns/Btn2");
    Wait(0.5f);
    Tap(std::string(kActive) + "RankObj/TitleViewport/Content/Rank_T1/RankNum");
    Wait(0.3f);
    ASSERT_TRUE(Visible("UIGoToCoopCell/TxtName"));
    const auto [rival, rivalTinted] = Drawn("UIGoToCoopCell/TxtName");
    EXPECT_NE(rival.find(U"<color=#0000ff>"), std::u32string::npos);
    EXPECT_FALSE(rivalTinted);
}

// The notice names the player as the member who left. The flag has to go within two seconds and
// the mark of a running task with it, although no new task list is sent.
TEST_F(GuildMatchPlay, LeavingTheGuildTakesItsRunningTaskOffTheHud) {
    StartInGuild();
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 10)}));
    WaitUntilVisible(OnHud("ImgCooTaskFlag"));
    // Put out of the guild from elsewhere: nothing of its task stays on the screen.
    HiddenServer::Answer(wire::G2C_NotifyCooMemberChange{.m_CooperativeId = kGuild, .m_Change = 1, .m_PlayerId = Me()});
    WaitUntilGone(OnHud("ImgCooTaskFlag"), 2);
    EXPECT_FALSE(CooperativeTaskBuilding::instance->pDoingCooTask());
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

// The counterpart of kActive for the page shown between seasons.
constexpr const char* kBetweenPage = "UIPCoopInterseasonal/ImgRoot/";

// Adds the messages of the break between seasons, in which tasks come in packets of three and the
// guild works through a row of sites.
class BetweenSeasonsPlay : public GuildMatchPlay {
protected:
    // A player id of 0 means that nobody has taken the task, and then there is no time of taking
    // either. The item serves as the task's id as well as its icon. A finished task has all 400
    // delivered.
    static wire::CooperativeTaskInPacket Task(uint32_t who, wire::COOPERATIVE_TASK_STATUS status, int item) {
        return {.m_TaskId = item,
                .m_Status = status,
                .m_NeedNum = 400,
                .m_PlayerId = who,
                .m_GetTaskTime = who ? Now() - 300 : 0,
                .m_FinishNum = status == FINISH ? 400 : 100,
                .m_TaskTime = 3600,
                .m_Award = {ItemId::Egg, 2},
                .m_NeedLevel = 10,
                .m_TaskIcon = fmt::format("icon_item_{}", item),
                .m_TaskDesc = "coo.task.desc.3"};
    }

    // The packet starts out idle, and Break sets the finished ones afterwards. Its position counts
    // from 1, and the serial follows from it, so packet 2 has serial 52.
    static wire::CooperativeTaskPacket Packet(int pos, std::array<wire::CooperativeTaskInPacket, 3> tasks) {
        return {.m_SerialId = 50 + pos,
                .m_PosId = pos,
                .m_PacketId = 7,
                .m_Status = IDLE,
                .m_Task = tasks,
                .m_PacketIcon = "chest_wood",
                .m_PacketName = "coo.task.desc.3"};
    }

    // A break between seasons with its match running, `finished` tasks done over all packets, and ten sites.
    static wire::G2C_CooTaskList Break(int finishedInPackets, bool running = true, bool mineRunning = true) {
        // The week index of -1 stands for the break. That is what makes the HUD's flag lead to the
        // page between seasons and not to the week's match.
        wire::G2C_CooTaskList list{.m_SeasonId = 5,
                                   .m_WeekIdx = -1,
                                   .m_MatchStatus = running ? uint8_t(1) : uint8_t(0),
                                   .m_MatchBeginTime = Now() - 3600,
                                   .m_MatchTime = 3 * 86400};
        // Two packets that are still open. The first has a task run by the other member, the
        // second one run by the player, or left free when mineRunning is false.
        std::vector<wire::CooperativeTaskPacket> packets = {
            Packet(1, {Task(0, IDLE, ItemId::Wheat), Task(0, IDLE, ItemId::Corn), Task(kOther, GOING, ItemId::Egg)}),
            Packet(2, {mineRunning ? Task(Me(), GOING, ItemId::Bread) : Task(0, IDLE, ItemId::Bread),
                       Task(0, IDLE, ItemId::Milk), Task(0, IDLE, ItemId::Carrot)})};
        // The other finished tasks fill done packets of their own.
        for (int done = 0, pos = 3; done < finishedInPackets; ++pos) {
            // Filled with finished tasks first, then corrected. For 7 finished tasks this makes
            // packets 3, 4 and 5: two with three done, and a last one with one done and two
            // failed, so that the sum is exact.
            auto packet = Packet(pos, {Task(kOther, FINISH, ItemId::Egg), Task(kOther, FINISH, ItemId::Egg),
                                       Task(kOther, FINISH, ItemId::Egg)});
            packet.m_Status = FINISH;
            for (int i = 0; i < 3; ++i) {
                if (done < finishedInPackets) {
                    ++done;
                } else {
                    packet.m_Task[i] = Task(kOther, FAIL, ItemId::Egg);
                }
            }
            packets.push_back(packet);
        }
        list.m_MyCooperativeTaskPackets = packets;
        // Ten sites that need 5, 10 and so on up to 50 finished tasks. Site 3, for example, needs
        // 15 and gives 300 coins and 3 diamonds.
        for (int site = 1; site <= 10; ++site) {
            wire::CoopInterseasonalSiteReward reward{.m_TaskNeed = static_cast<uint16_t>(site * 5)};
            reward.m_Awards = {wire::ItemStack{ItemId::Coin, 100 * site}, wire::ItemStack{ItemId::Diamond, site}};
            list.m_InterseasonalSiteReward.push_back(reward);
        }
        return list;
    }
};

// Takes the packets through a whole round: a second task is refused while one is running, the
// running one is given up, the server frees it, and then a new one is taken.
TEST_F(BetweenSeasonsPlay, PacketsAreChosenTakenAndDropped) {
    StartInGuild();
    HiddenServer::Answer(Break(7));
    OpenFromFlag("UIPCoopInterseasonal");
    Look("guild_between_tasks");
    // The player runs a task of packet 2 already: a task of packet 1 cannot be taken as well.
    Tap(std::string(kBetweenPage) + "TaskObj/ScrollBG/Content/TaskRect/UICoopInSItemCell_1");
    Wait(0.3f);
    Look("guild_between_packet");
    // From here on the log holds just what the taps below send, so an empty list of taken tasks
    // means that the refusal happened in the game itself.
    m_Server->ClearSent();
    Tap(std::string(kBetweenPage) + "TaskObj/SelectObj/NumObj/Group_1/BtnBegin");
    Wait(0.3f);
    Look("guild_between_one_task");
    EXPECT_TRUE(Says(GameConfig::GetString("UIPCoopInterseasonal.UI.6")));
    // The tip rises from the button it answers, leaving it and the other tasks' buttons in view.
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty()) << "at " << 0.3f + frame * 0.4f << " s";
        Wait(0.4f);
    }
    EXPECT_TRUE(m_Server->SentOf<wire::C2G_CooperativeGetTask>().empty());
    // Giving up the own running task asks first, then tells the server and ends the HUD's mark at once.
    Tap(std::string(kBetweenPage) + "TaskObj/ScrollBG/Content/TaskRect/UICoopInSItemCell_2");
    Wait(0.3f);
    Tap(std::string(kBetweenPage) + "TaskObj/SelectObj/NumObj/Group_1/BtnGarbage");
    WaitUntilVisible("UIPConfirmDialog");
    Tap("UIPConfirmDialog/BtnOk");
    Wait(0.3f);
    // The request carries 0 for both the position and the task, although the run sits in packet 2:
    // it does not name the task that is given up.
    const auto dropped = m_Server->SentOf<wire::C2G_CooperativeDelTask>();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].m_PosId, 0);
    EXPECT_EQ(dropped[0].m_TaskId, 0);
    EXPECT_FALSE(CooperativeTaskBuilding::instance->pDoingCooTask());

    // The server frees the task; now a task of packet 1 can be taken, once the player says yes.
    HiddenServer::Answer(Break(7, true, false));
    // Goes back to the first tab after the new list has come in, then chooses packet 1 again,
    // since packet 2 was the one on show.
    Tap(std::string(kBetweenPage) + "TagBtns/Btn1");
    Wait(0.3f);
    Tap(std::string(kBetweenPage) + "TaskObj/ScrollBG/Content/TaskRect/UICoopInSItemCell_1");
    Wait(0.3f);
    Tap(std::string(kBetweenPage) + "TaskObj/SelectObj/NumObj/Group_2/BtnBegin");
    WaitUntilVisible("UIPConfirmDialog");
    // The log has not been cleared since the refused attempt, so this covers both that tap and the
    // one that has just opened the dialog.
    EXPECT_TRUE(m_Server->SentOf<wire::C2G_CooperativeGetTask>().empty());
    Tap("UIPConfirmDialog/BtnOk");
    Wait(0.3f);
    const auto taken = m_Server->SentOf<wire::C2G_CooperativeGetTask>();
    ASSERT_EQ(taken.size(), 1u);
    // The position is that of packet 1. The task is its place within the packet counted from 0, so
    // the button of Group_2 sends 1.
    EXPECT_EQ(taken[0].m_PosId, 1);
    EXPECT_EQ(taken[0].m_TaskId, 1);
}

// Checks the track on the way, past the sites of one part, and beyond the last site of all. The
// bar and the counter each have their own way to go wrong at those ends.
TEST_F(BetweenSeasonsPlay, TheTrackFillsAndStopsAtTheLastSite) {
    StartInGuild();
    HiddenServer::Answer(Break(7));
    OpenFromFlag("UIPCoopInterseasonal");
    Tap(std::string(kBetweenPage) + "TagBtns/Btn2");
    Wait(0.5f);
    Look("guild_between_track");
    // Looks the slider up at each call, because the page is closed and opened again between the
    // readings.
    const auto bar = [] {
        return FindNode(std::string(kBetweenPage) + "RankObj/TitleViewport/Content/Part_2/Slider")
            ->Get<Slider>()
            ->Value();
    };
    // Taken at 7 finished tasks. As a plain share of the 25 that the fifth site needs, that would
    // be 0.28, which lies within the bounds checked next.
    const float sevenDone = bar();
    // Sites need 5, 10, ... 50: with 7 done the first is reached and the bar is on its way to the second.
    EXPECT_GT(sevenDone, 0.1f);
    EXPECT_LT(sevenDone, 0.34f);
    EXPECT_EQ(Shown(std::string(kBetweenPage) + "Bottom/ImgCooPointBg/TaskNum"), "7/10");
    // Site 1's rewards came on showing the tab.
    EXPECT_TRUE(CooperativeBuilding::instance->pMyCooTasks()->GetInterseasonalSiteRewardsNotCollect().empty());

    // Past the fifth site (27 done, the sixth needs 30) and with every site reached, the bar stays full rather than
    // running back, and at the end the counter asks for nothing more.
    for (const int done : {27, 60}) {
        // The page is shut before the new count arrives, so that it is built from that count and
        // does not carry over the track it showed before.
        Tap("UIPCoopInterseasonal/BtnClose");
        WaitUntilGone("UIPCoopInterseasonal");
        HiddenServer::Answer(Break(done));
        CooperativeTaskBuilding::instance->pDoingCooTask(true);
        HiddenServer::Answer(Break(done));
        OpenFromFlag("UIPCoopInterseasonal");
        Tap(std::string(kBetweenPage) + "TagBtns/Btn2");
        Wait(0.5f);
        EXPECT_FLOAT_EQ(bar(), 1.0f) << done;
    }
    Look("guild_between_track_done");
    // While a site is ahead the counter reads as done over needed, such as 7/10. With 60 done the
    // last site's 50 is passed, and the bare number is left.
    EXPECT_EQ(Shown(std::string(kBetweenPage) + "Bottom/ImgCooPointBg/TaskNum"), "60");
    // The five sites of this part need at most 25 tasks, so with 60 done none of them may still
    // show its lock.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(Visible(fmt::format("{}RankObj/TitleViewport/Content/Part_2/Reward_{}/Lock", kBetweenPage, k)));
    }
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

// Adds the way to the guild's store, which is reached from the season tab of the match page.
class GuildStorePlay : public GuildMatchPlay {
protected:
    // Goods are found by their place among the list's children, as the number after the hash, and
    // not by a name.
    static std::string Goods(int idx) { return fmt::format("UIPCoopActiveStore/ImgBg/Scroll Rect/Content/#{}", idx); }

    // The match page is opened just when it is not up already: it stays after an ordinary
    // purchase, but goes away when a building is taken to the editor.
    void OpenStore() {
        if (!Visible("UIPCoopActive")) OpenFromFlag("UIPCoopActive");
        Tap(std::string(kActive) + "TagBtns/Btn3");
        Tap(std::string(kActive) + "DetailsObj/Kuang/BoatIcon");
        WaitUntilVisible("UIPCoopActiveStore");
        Wait(0.5f);
    }
};

// Follows one balance through three purchases: 800 - 300 leaves 500, 500 - 400 leaves 100, and a
// price of 600 is then refused without touching what is left.
TEST_F(GuildStorePlay, GoodsCostGuildCoinsAndABuildingIsPaidOnceItStands) {
    CooperativeBuilding::LOCK = false;
    StartTown(Town(50));
    // The town is started by hand in this test because StartInGuild would feed the guild with 120
    // coins, too few for any of this.
    FeedOwnGuild(800);
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30)}));
    OpenStore();
    Look("guild_store");
    const auto diamonds = PlayerMgr::instance().pDiamond();
    // A good that is delivered at once: it costs 300 and gives 5 diamonds. The coins go without an
    // answer from the server, and the match page behind shows the new balance.
    Tap(Goods(4));
    WaitUntilGone("UIPCoopActiveStore");
    EXPECT_EQ(CooperativeBuilding::instance->pCooCoin(), 500u);
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), diamonds + 5);
    EXPECT_EQ(Shown(std::string(kActive) + "Bottom/ImgCooCoinBg/TxtCooCoin"), "500");

    // A statue goes to the editor with the store and the match page out of the way; its price is taken once it stands.
    OpenStore();
    Tap(Goods(5));
    WaitUntilGone("UIPCoopActive");
    Wait(1);
    // The statue is in the editor but not yet placed, so nothing has been paid. Leaving the editor
    // now would have to cost nothing.
    EXPECT_EQ(CooperativeBuilding::instance->pCooCoin(), 500u);
    Tap(OnHud("EditorBtnsPanel/BtnGroup/BtnOk"));
    Wait(1);
    EXPECT_EQ(CooperativeBuilding::instance->pCooCoin(), 100u);
    // The editor offers another; leaving it takes nothing more.
    if (Visible(OnHud("EditorBtnsPanel/BtnGroup/BtnCancel"))) Tap(OnHud("EditorBtnsPanel/BtnGroup/BtnCancel"));
    Wait(1);
    EXPECT_EQ(CooperativeBuilding::instance->pCooCoin(), 100u);

    // 100 coins do not buy the 600 one: the guild's helper says so instead.
    OpenStore();
    // The store stays up behind the helper's dialog here, and the balance is read again to show
    // that the refused purchase took nothing.
    Tap(Goods(7));
    WaitUntilVisible("UIPCommonBigDialog");
    Wait(0.6f);
    Look("guild_store_short");
    EXPECT_EQ(CooperativeBuilding::instance->pCooCoin(), 100u);
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

// Every page of the match in each language and screen shape: a spilled text fails the look.
class GuildPagesInEachLanguage : public BetweenSeasonsPlay, public testing::WithParamInterface<Display> {
protected:
    // Puts the display's name behind that of the picture, so that the same page in several
    // languages and shapes gives pictures that can be told apart.
    std::string Shot(std::string_view name) const { return fmt::format("{}-{}", name, GetParam().name); }

    // The size and the language have to be set before or with StartTown, as the game is launched
    // with them. The lock is opened first, as in StartInGuild.
    void StartShown() {
        options.launch.size = GetParam().size;
        CooperativeBuilding::LOCK = false;
        StartTown(Town(50).InLanguage(GetParam().language));
        FeedOwnGuild();
    }

    // Waits for the page, lets it settle, takes the picture and closes it. Waiting until it is
    // gone matters, since the next tap is aimed at what lies beneath it.
    void LookAndClose(std::string_view page, std::string_view close, std::string_view name) {
        WaitUntilVisible(std::string(page));
        Wait(0.6f);
        Look(Shot(name));
        Tap(std::string(close));
        WaitUntilGone(std::string(page));
    }

    // Two rankings, this season's and the last one's. Long names and half points are there to
    // strain the width of the columns.
    static void FeedSeasons() {
        wire::G2C_CooSeasonMatchRank current{.m_SeasonId = 4};
        wire::G2C_CooSeasonMatchRank previous{.m_SeasonId = 3};
        const char* names[] = {"Saltmarsh Sailors", "Harbour Hands", "Cobble End Crew", "The Millers"};
        // The points fall by 200 a row, from 1520.5 to 920.5, and the change in rank runs from 1
        // down to -2, so that rises, falls and no change all appear. The last season gets three of
        // the four guilds.
        for (int i = 0; i < 4; ++i) {
            const wire::CooperativeSeasonMatchRank row{.m_CooId = 70u + i,
                                                       .m_Name = names[i],
                                                       .m_Badge = {uint8_t(i + 1), uint8_t(i % 5 + 1), 1, uint8_t(i)},
                                                       .m_TotalPoint = 1520.5f - 200 * i,
                                                       .m_RankChange = 1 - i};
            current.m_SeasonRank.push_back(row);
            if (i < 3) previous.m_SeasonRank.push_back(row);
        }
        HiddenServer::Answer(current);
        HiddenServer::Answer(previous);
    }
};

// Walks through the pages of a running week in one go. Each popup is closed before the next is
// opened, and the order of the tabs matters, since a page is left on the tab and scroll from which
// the next is reached.
TEST_P(GuildPagesInEachLanguage, TheWeekMatchPagesFit) {
    StartShown();
    wire::G2C_CooTaskList week = RunningWeek({Run(Me(), 21, GOING, 30), Run(kOther, 22, FINISH, 200)});
    // The parts add up to the total: 310.5 + 40 + 12.25 - 8 = 354.75. They include a negative
    // figure and two decimals, which take more room than plain numbers.
    week.m_WeekStastics = {{.m_MembersPoints = 310.5f,
                            .m_RankPoints = 40,
                            .m_ScalePoints = 12.25f,
                            .m_GiveUpPoints = -8,
                            .m_TotalPoints = 354.75f,
                            .m_ChestNum = 3,
                            .m_TaskerNum = 6}};
    HiddenServer::Answer(week);
    FeedRace(200, 520);
    FeedSeasons();
    OpenFromFlag("UIPCoopActive");
    Look(Shot("match_tasks"));
    // Choosing a member changes what is on show before the board is dragged into view. The drag is
    // that of ShowBoard.
    Tap(std::string(kActive) + "TaskObj/ScrollBG/Content/MemberRect/UICoopActMemberCell_1");
    Drag({Target(std::string(kActive) + "TaskObj/ScrollBG/Content/TaskLog"), Target(std::string(kActive) + "Bottom")});
    Wait(1);
    Tap(std::string(kActive) + "TaskObj/ScrollBG/Content/TaskRect/UICoopActItemCell_1");
    Wait(0.4f);
    Look(Shot("match_task_chosen"));
    Tap("UIPCoopActive/BtnQue");
    LookAndClose("UIPCoopActExplain", "UIPCoopActExplain/ImgClose", "match_rules");
    Tap(std::string(kActive) + "TagBtns/Btn2");
    Wait(0.5f);
    Look(Shot("match_race"));
    Tap(std::string(kActive) + "RankObj/Kuang/BtnScore");
    LookAndClose("UIPCoopActLvExplain", "UIPCoopActLvExplain/Kuang/BtnClose", "match_ranks");
    Tap(std::string(kActive) + "RankObj/Kuang/Chest");
    LookAndClose("UIPCoopActReward", "UIPCoopActReward/Kuang/BtnClose", "match_chests");
    Tap(std::string(kActive) + "TagBtns/Btn3");
    Wait(0.5f);
    Look(Shot("match_season"));
    // The first week's figures, then the star flag's note; each goes with the next touch.
    Tap(std::string(kActive) + "DetailsObj/ScrollBG/Content/MapObj/BoatPoint/p2");
    Wait(0.5f);
    Look(Shot("match_week_figures"));
    Tap(std::string(kActive) + "TxtTile");
    Wait(0.3f);
    Tap(std::string(kActive) + "DetailsObj/ScrollBG/Content/Title2/BtnQues");
    Wait(0.5f);
    Look(Shot("match_star_flags"));
    Tap(std::string(kActive) + "TxtTile");
    Wait(0.3f);
    Tap(std::string(kActive) + "DetailsObj/Kuang/BoatIcon");
    LookAndClose("UIPCoopActiveStore", "UIPCoopActiveStore/Kuang/BtnClose", "match_store");
    Tap(std::string(kActive) + "DetailsObj/ScrollBG/Content/MapObj/BtnTotalRank");
    LookAndClose("UIPCoopActNewTotalRank", "UIPCoopActNewTotalRank/ImgClose", "match_statistics");
    // Drags the list up towards the tabs, so that the ranking below the map comes into view for
    // the next picture and for the check of its column heads.
    Drag({Target(std::string(kActive) + "DetailsObj/ScrollBG"), Target(std::string(kActive) + "TagBtns/Btn3")});
    Wait(1);
    Look(Shot("match_season_ranking"));
    {
        // The column heads ride on this season's ranking just above its first row, whatever the scroll.
        const Rect heads =
            Canvases::ScreenRect(FindNode(std::string(kActive) + "DetailsObj/ScrollTitle/Content/Title1"));
        const Rect first = Canvases::ScreenRect(
            FindNode(std::string(kActive) + "DetailsObj/ScrollBG/Content/CurRank_Content/UICoopActRankTextCell_1"));
        EXPECT_GE(heads.y, first.Max().y - 1) << "the heads lie on the rows";
        EXPECT_LT(heads.y, first.Max().y + 20) << "the heads are left behind";
    }
    Tap(std::string(kActive) + "DetailsObj/ScrollBG/Content/Title4/BtnTotal");
    LookAndClose("UIPCoopActWorldTop", "UIPCoopActWorldTop/ImgRoot/BtnClose", "match_world_top");
    Tap(std::string(kActive) + "TagBtns/Btn1");
    Wait(0.3f);
    Tap(std::string(kActive) + "TaskObj/ScrollBG/Content/TaskLog/BtnTotal");
    LookAndClose("UIPCoopActMemTotalTable", "UIPCoopActMemTotalTable/ImgRoot/BtnClose", "match_members");
}

// The same walk for the break between seasons: tasks, track, last season and chests. It ends on
// the first tab again, from where the chests are opened.
TEST_P(GuildPagesInEachLanguage, TheBetweenSeasonPagesFit) {
    StartShown();
    // 12 finished tasks pass the first two sites, at 5 and 10, so the track has both reached sites
    // and ones still ahead to show.
    HiddenServer::Answer(Break(12));
    FeedSeasons();
    OpenFromFlag("UIPCoopInterseasonal");
    Tap(std::string(kBetweenPage) + "TaskObj/ScrollBG/Content/TaskRect/UICoopInSItemCell_2");
    Wait(0.4f);
    Look(Shot("between_tasks"));
    Tap(std::string(kBetweenPage) + "TagBtns/Btn2");
    // Longer than on the other tabs, because showing this one also hands out the rewards of the
    // sites reached, and the picture should come after that.
    Wait(2);
    Look(Shot("between_track"));
    Tap(std::string(kBetweenPage) + "TagBtns/Btn3");
    Wait(0.5f);
    Look(Shot("between_last_season"));
    // A guild of the last season, with the button to look at it.
    Tap(std::string(kBetweenPage) + "DetailsObj/ScrollBG/Content/PreRank_Content/UICoopActRankTextCell_1");
    Wait(0.5f);
    Look(Shot("between_guild_popup"));
    // Its button is not closed by the touch that presses it: it asks for that guild and then goes.
    ASSERT_TRUE(Visible("UIGoToCoopCell/BtnVisit"));
    Tap("UIGoToCoopCell/BtnVisit");
    Wait(0.3f);
    EXPECT_FALSE(Visible("UIGoToCoopCell"));
    // No answer to the visit is fed, so the page between seasons stays open and the walk can go on
    // from here.
    Tap(std::string(kBetweenPage) + "TagBtns/Btn1");
    Wait(0.3f);
    Tap(std::string(kBetweenPage) + "TaskObj/Kuang/Chest");
    LookAndClose("UIPInterSeasonReward", "UIPInterSeasonReward/Kuang/BtnClose", "between_chests");
}

// The end of a week: the rank's change, the reward and the chests that open.
TEST_P(GuildPagesInEachLanguage, TheWeekRewardPagesFit) {
    StartShown();
    FeedWeekOver();
    OpenFromFlag("UIPCoopActive");
    WaitUntilVisible("UIPCoopRankChange");
    // The picture is taken late, when the change of rank has had time to play, but before the page
    // goes away by itself.
    Wait(3.5f);
    Look(Shot("week_rank_change"));
    WaitUntilGone("UIPCoopRankChange", 8);
    WaitUntilVisible(std::string(kActive) + "RankObj/TitleViewport/GetRewardBG/BtnGet");
    Wait(0.6f);
    Look(Shot("week_reward"));
    Tap(std::string(kActive) + "RankObj/TitleViewport/GetRewardBG/BtnGet");
    WaitUntilVisible("UIPCoopActReward");
    // Gives the chests time to open, so that the picture holds their contents and not the closed
    // lids.
    Wait(3.5f);
    Look(Shot("week_chests_open"));
}

// The displays come from a shared list, so an entry added there runs through all three tests of
// this fixture.
INSTANTIATE_TEST_SUITE_P(Displays, GuildPagesInEachLanguage, testing::ValuesIn(kDisplays), DisplayName);

}  // namespace
}  // namespace tamwick
