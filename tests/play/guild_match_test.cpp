#include "drive/game_view.h"
#include "drive/monkey.h"
#include "engine/canvas/image.h"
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
#include "support/play.h"
#include "ui/page/modal_page.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using enum wire::COOPERATIVE_TASK_STATUS;
constexpr uint32_t kGuild = 41, kRival = 77, kOther = 900;
constexpr const char* kActive = "UIPCoopActive/ImgRoot/";

class GuildMatchPlay : public Play {
protected:
    void TearDown() override {
        m_Server.reset();
        CooperativeBuilding::LOCK = true;
        Play::TearDown();
    }

    // Lets the guild's messages through for the whole test.
    std::optional<HiddenServer> m_Server{std::in_place};

    static uint32_t Me() { return PlayerMgr::instance().pPlayerId; }
    static uint64_t Now() { return NetCodeMgr::instance().pNowServerTime(); }

    // The player's guild as the server tells it: the player leads it, with one other member.
    static void FeedOwnGuild(uint32_t coins = 120) {
        wire::G2C_NotifyMyCooperative notice{
            .m_CreateCooNeedCoinNum = 1000, .m_OpenNeedLevel = 18, .m_ItemRequestCD = 10800, .m_CooCoin = coins};
        wire::CooperativeUnit& guild = notice.m_MyCooperativeUnit.emplace();
        guild.m_Id = kGuild;
        guild.m_Name = "Harbour Hands";
        guild.m_MaxMemberNum = 30;
        guild.m_CurrCoopRank = 1;
        guild.m_Badge = {.m_BadgeSymbol = 4, .m_BadgeImage = 2, .m_BadgeFrame = 2, .m_BadgeColor = 5};
        guild.m_Members = {{.m_PlayerId = Me(), .m_Lvl = 50, .m_VillageName = "Mine", .m_MemberRight = 0},
                           {.m_PlayerId = kOther, .m_Lvl = 31, .m_VillageName = "Reedby", .m_MemberRight = 3}};
        HiddenServer::Answer(notice);
    }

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
        wire::G2C_CooTaskList list{.m_SeasonId = 4,
                                   .m_WeekIdx = 1,
                                   .m_MatchStatus = 1,
                                   .m_MatchBeginTime = Now() - 3600,
                                   .m_MatchTime = 5 * 86400};
        list.m_MyCooperativeTasks = {Slot(1, 11, 40), Slot(2, 12, 60)};
        for (auto& run : runs) list.m_MyCooperativeTasks.push_back(run);
        list.m_SiteRewardDropped = true;
        return list;
    }

    static void FeedRace(int ownPoints, int rivalPoints) {
        wire::G2C_CooWeekMatchTeams teams;
        teams.m_WeekRank = {
            {.m_Id = kRival, .m_Name = "Saltmarsh", .m_Badge = {7, 3, 1, 2}, .m_CurrWeekPoint = rivalPoints},
            {.m_Id = kGuild, .m_Name = "Harbour Hands", .m_Badge = {4, 2, 2, 5}, .m_CurrWeekPoint = ownPoints}};
        HiddenServer::Answer(teams);
    }

    // The guild's task page opens from the HUD's task flag, which shows the player's last task.
    void OpenFromFlag(std::string_view page) {
        WaitUntilVisible(OnHud("ImgCooTaskFlag"));
        Tap(OnHud("ImgCooTaskFlag"));
        Tap(OnHud("ImgCooTaskFlag/ImgPanel/Button"));
        WaitUntilVisible(std::string(page));
        Wait(0.6f);
    }

    void StartInGuild(const SaveBuilder& save = Town(50)) {
        CooperativeBuilding::LOCK = false;
        StartTown(save);
        FeedOwnGuild();
        Wait(0.2f);
    }
};

TEST_F(GuildMatchPlay, TheBoardAndTheStoreOnlySayTheyAreClosedEvenWithTheGuildShown) {
    StartInGuild();
    for (const Ref<Node>& place :
         {CooperativeTaskBuilding::instance->NodeRef(), CooperativeStoreBuilding::instance->NodeRef()}) {
        const Target building(place->Child(0));
        GameView::PanTo(Game(), building);
        Tap(building);
        WaitUntil("the closed tip", [] { return Says(GameConfig::GetString("Common.T142")); });
        Wait(2.2f);
    }
    EXPECT_FALSE(UISystem::GetUIPage<UIPCoopActive>());
    EXPECT_FALSE(UISystem::GetUIPage<UIPCoopInterseasonal>());
}

// As shipped, whatever a player touches in a grown town, no page of the match opens.
TEST_F(GuildMatchPlay, AsShippedAMonkeyNeverReachesTheMatch) {
    m_Server.reset();
    StartTown(Town(50).WithPlenty().Grown());
    std::vector<std::string> opened;
    ModalPageSignals::Shown.Connect(Forever, [&opened] {
        if (UISystem::GetUIPage<UIPCoopActive>()) opened.push_back("UIPCoopActive");
        if (UISystem::GetUIPage<UIPCoopInterseasonal>()) opened.push_back("UIPCoopInterseasonal");
        if (UISystem::GetUIPage<UIPCoopActiveStore>()) opened.push_back("UIPCoopActiveStore");
        if (UISystem::GetUIPage<UIPCoopActReward>()) opened.push_back("UIPCoopActReward");
        if (UISystem::GetUIPage<UIPCoopActMemTotalTable>()) opened.push_back("UIPCoopActMemTotalTable");
    });
    Monkey(Game()).Play(90);
    EXPECT_THAT(opened, testing::IsEmpty());
    EXPECT_FALSE(Visible(OnHud("ImgCooTaskFlag")));
}

TEST_F(GuildMatchPlay, TheOwnBoatSailsWhereItsPointsTakeIt) {
    StartInGuild();
    // The player runs a task; three finished tasks of the other member make the guild's 450 points.
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30), Run(kOther, 22, FINISH, 200),
                                      Run(kOther, 23, FINISH, 150), Run(kOther, 24, FINISH, 100)}));
    FeedRace(450, 520);
    OpenFromFlag("UIPCoopActive");
    Look("guild_match_tasks");
    EXPECT_EQ(Shown(std::string(kActive) + "Bottom/ImgCooPointBg/TxtCooPoint"), "450");

    Tap(std::string(kActive) + "TagBtns/Btn2");
    Wait(0.5f);
    Look("guild_match_race");
    // Iron's thresholds are 60, 140, 240, 360, 500 at 0.45, 0.65, 0.85, 1.05, 1.25 of a thousand: 450 lies between
    // the fourth and the fifth flag.
    const float x = 1000 * (1.05f + (1.25f - 1.05f) * (450.0f - 360) / (500 - 360));
    const Ref<Node> boat = FindNode(std::string(kActive) + "RankObj/ScrollView/Viewport/Content/Rank_2/ImgBoat");
    ASSERT_TRUE(boat);
    EXPECT_NEAR(boat->Rect().AnchoredPosition().x, x, 0.5f);
    const std::string flags = std::string(kActive) + "RankObj/ScrollView/Viewport/Content/Rank_2/ChestFlagObj/";
    // The fifth flag may lie past the edge of the view; its number is there all the same.
    const auto score = [&flags](int k) { return FindNode(flags + fmt::format("ChestFlag_{}/Flag/TextScore", k)); };
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(score(k)->ActiveInHierarchy()) << k;
    ASSERT_TRUE(score(4)->ActiveInHierarchy());
    EXPECT_EQ(score(4)->Get<Text>()->GetText(), "500");

    Tap(std::string(kActive) + "TagBtns/Btn3");
    Wait(0.5f);
    Look("guild_match_season");
}

TEST_F(GuildMatchPlay, ABoatPastTheLastFlagWaitsOnItInsteadOfAtTheStart) {
    StartInGuild();
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30), Run(kOther, 22, FINISH, 1000)}));
    FeedRace(1000000, 10);
    OpenFromFlag("UIPCoopActive");
    Tap(std::string(kActive) + "TagBtns/Btn2");
    Wait(0.3f);
    const Ref<Node> boat = FindNode(std::string(kActive) + "RankObj/ScrollView/Viewport/Content/Rank_1/ImgBoat");
    ASSERT_TRUE(boat);
    EXPECT_NEAR(boat->Rect().AnchoredPosition().x, 2250, 0.5f);
}

// A week just over, with rewards and chests waiting and no race list come in.
static void FeedWeekOver() {
    wire::G2C_CooTaskList over{.m_SeasonId = 4,
                               .m_WeekIdx = 1,
                               .m_MatchStatus = 0,
                               .m_MatchBeginTime = NetCodeMgr::instance().pNowServerTime() + 3600,
                               .m_CurrCoopRank = 2,
                               .m_PrevCoopRank = 1};
    over.m_Reward = {{ItemId::Coin, 300}, {ItemId::Diamond, 5}};
    over.m_ChestReward = {{ItemId::Wheat, 4}, {ItemId::Egg, 3}};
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

TEST_F(GuildMatchPlay, AWaitingWeekRewardWithNoRaceListStillLetsThePlayerLeave) {
    StartInGuild();
    FeedWeekOver();
    OpenFromFlag("UIPCoopActive");
    // The rank is played first, then the reward waits on the race tab; a tap beside the page does not close it.
    WaitUntilVisible("UIPCoopRankChange");
    Look("guild_match_rank_change");
    WaitUntilGone("UIPCoopRankChange", 8);
    WaitUntilVisible(std::string(kActive) + "RankObj/TitleViewport/GetRewardBG/BtnGet");
    Wait(0.5f);
    Look("guild_match_week_reward");
    Tap(Vec2(20, 20));
    Wait(0.5f);
    EXPECT_TRUE(Visible("UIPCoopActive"));
    Tap("UIPCoopActive/BtnClose");
    WaitUntilGone("UIPCoopActive");
}

TEST_F(GuildMatchPlay, TheWeekChestsAreThePlayersOnceCollectedEvenIfTheGameIsLeftWithTheirPageOpen) {
    EarlierRun([this] {
        StartInGuild(Town(50).With(ItemId::Wheat, 0).With(ItemId::Coin, 1000));
        FeedWeekOver();
        OpenFromFlag("UIPCoopActive");
        WaitUntilVisible(std::string(kActive) + "RankObj/TitleViewport/GetRewardBG/BtnGet", 10);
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
    StartTown();
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Wheat), 4u);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Coin), 1300u);
}

TEST_F(GuildMatchPlay, ClosingTheChestsStopsTheirSoundAndGrantsNothingTwice) {
    StartInGuild(Town(50).With(ItemId::Wheat, 0));
    FeedWeekOver();
    OpenFromFlag("UIPCoopActive");
    WaitUntilVisible(std::string(kActive) + "RankObj/TitleViewport/GetRewardBG/BtnGet", 10);
    Tap(std::string(kActive) + "RankObj/TitleViewport/GetRewardBG/BtnGet");
    WaitUntilVisible("UIPCoopActReward");
    Wait(1.5f);
    EXPECT_TRUE(GameConfig::IsStartWorkSoundPlaying());
    Tap("UIPCoopActReward/Kuang/BtnClose");
    WaitUntilGone("UIPCoopActReward");
    EXPECT_FALSE(GameConfig::IsStartWorkSoundPlaying());
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Wheat), 4u);
}

TEST_F(GuildMatchPlay, SelectingATaskOffersNoPurchaseWhereTheRankAllowsNone) {
    StartInGuild();
    // An iron guild that may take five tasks a week and buy none; the player has taken all five.
    const_cast<TrialLevelConfigUnit*>(TrialLevelConfigMgr::GetConfigUnit(1))->m_ExtraTaskNum = 0;
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 10), Run(Me(), 22, FINISH, 10), Run(Me(), 23, FINISH, 10),
                                      Run(Me(), 24, FINISH, 10), Run(Me(), 25, FINISH, 10)}));
    OpenFromFlag("UIPCoopActive");
    EXPECT_FALSE(Visible(std::string(kActive) + "TaskObj/BuyTaskObj"));
    const std::string cell = std::string(kActive) + "TaskObj/ScrollBG/Content/TaskRect/UICoopActItemCell_1";
    Drag({Target(std::string(kActive) + "TaskObj/ScrollBG/Content/TaskLog"), Target(std::string(kActive) + "Bottom")});
    Wait(1);
    Tap(cell);
    Wait(0.3f);
    EXPECT_FALSE(Visible(std::string(kActive) + "TaskObj/BuyTaskObj"));
    EXPECT_TRUE(Visible(std::string(kActive) + "TaskObj/RemainBG"));
}

TEST_F(GuildMatchPlay, AGuildLookedUpFromTheMatchOpensOnTheGuildPage) {
    StartInGuild();
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30)}));
    OpenFromFlag("UIPCoopActive");
    // As the visit button of a rival's popup on the match pages asks.
    CooperativeBuilding::instance->GetCooperativeInfo(kRival);
    wire::G2C_GetCooperativeInfo info{wire::CooperativeUnit{}};
    info.m_Cooperative->m_Id = kRival;
    info.m_Cooperative->m_Name = "Saltmarsh";
    info.m_Cooperative->m_MaxMemberNum = 30;
    HiddenServer::Answer(info);
    WaitUntilGone("UIPCoopActive");
    WaitUntilVisible("UIPCooperative/ImgRoot/PanelInOtherCoop");
    EXPECT_EQ(Shown("UIPCooperative/ImgRoot/PanelInOtherCoop/ImgKuang/Icon/CooName"), "Saltmarsh");
}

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

constexpr const char* kBetweenPage = "UIPCoopInterseasonal/ImgRoot/";

class BetweenSeasonsPlay : public GuildMatchPlay {
protected:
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
    static wire::G2C_CooTaskList Break(int finishedInPackets, bool running = true) {
        wire::G2C_CooTaskList list{.m_SeasonId = 5,
                                   .m_WeekIdx = -1,
                                   .m_MatchStatus = running ? uint8_t(1) : uint8_t(0),
                                   .m_MatchBeginTime = Now() - 3600,
                                   .m_MatchTime = 3 * 86400};
        std::vector<wire::CooperativeTaskPacket> packets = {
            Packet(1, {Task(0, IDLE, ItemId::Wheat), Task(0, IDLE, ItemId::Corn), Task(kOther, GOING, ItemId::Egg)}),
            Packet(2, {Task(Me(), GOING, ItemId::Bread), Task(0, IDLE, ItemId::Milk), Task(0, IDLE, ItemId::Carrot)})};
        // The other finished tasks fill done packets of their own.
        for (int done = 0, pos = 3; done < finishedInPackets; ++pos) {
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
        for (int site = 1; site <= 10; ++site) {
            wire::CoopInterseasonalSiteReward reward{.m_TaskNeed = static_cast<uint16_t>(site * 5)};
            reward.m_Awards = {wire::ItemStack{ItemId::Coin, 100 * site}, wire::ItemStack{ItemId::Diamond, site}};
            list.m_InterseasonalSiteReward.push_back(reward);
        }
        return list;
    }
};

TEST_F(BetweenSeasonsPlay, PacketsAreChosenTakenAndDropped) {
    StartInGuild();
    HiddenServer::Answer(Break(7));
    OpenFromFlag("UIPCoopInterseasonal");
    Look("guild_between_tasks");
    // The player runs a task of packet 2 already: a task of packet 1 cannot be taken as well.
    Tap(std::string(kBetweenPage) + "TaskObj/ScrollBG/Content/TaskRect/UICoopInSItemCell_1");
    Wait(0.3f);
    Look("guild_between_packet");
    m_Server->ClearSent();
    Tap(std::string(kBetweenPage) + "TaskObj/SelectObj/NumObj/Group_1/BtnBegin");
    Wait(0.3f);
    Look("guild_between_one_task");
    EXPECT_TRUE(Says(GameConfig::GetString("UIPCoopInterseasonal.UI.6")));
    EXPECT_TRUE(m_Server->SentOf<wire::C2G_CooperativeGetTask>().empty());
    // Giving up the own running task asks first, then tells the server and ends the HUD's mark at once.
    Tap(std::string(kBetweenPage) + "TaskObj/ScrollBG/Content/TaskRect/UICoopInSItemCell_2");
    Wait(0.3f);
    Tap(std::string(kBetweenPage) + "TaskObj/SelectObj/NumObj/Group_1/BtnGarbage");
    WaitUntilVisible("UIPConfirmDialog");
    Tap("UIPConfirmDialog/BtnOk");
    Wait(0.3f);
    const auto dropped = m_Server->SentOf<wire::C2G_CooperativeDelTask>();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].m_PosId, 0);
    EXPECT_EQ(dropped[0].m_TaskId, 0);
    EXPECT_FALSE(CooperativeTaskBuilding::instance->pDoingCooTask());
}

TEST_F(BetweenSeasonsPlay, TheTrackFillsAndStopsAtTheLastSite) {
    StartInGuild();
    HiddenServer::Answer(Break(7));
    OpenFromFlag("UIPCoopInterseasonal");
    Tap(std::string(kBetweenPage) + "TagBtns/Btn2");
    Wait(0.5f);
    Look("guild_between_track");
    const auto bar = [] {
        return FindNode(std::string(kBetweenPage) + "RankObj/TitleViewport/Content/Part_2/Slider")
            ->Get<Slider>()
            ->Value();
    };
    const float sevenDone = bar();
    // Sites need 5, 10, ... 50: with 7 done the first is reached and the bar is on its way to the second.
    EXPECT_GT(sevenDone, 0.1f);
    EXPECT_LT(sevenDone, 0.34f);
    EXPECT_EQ(Shown(std::string(kBetweenPage) + "Bottom/ImgCooPointBg/TaskNum"), "7/10");
    // Site 1's rewards came on showing the tab.
    EXPECT_TRUE(CooperativeBuilding::instance->pMyCooTasks()->GetInterseasonalSiteRewardsNotCollect().empty());

    // Every site reached: the bar is full, never back at the start, and the counter asks for nothing more.
    Tap("UIPCoopInterseasonal/BtnClose");
    WaitUntilGone("UIPCoopInterseasonal");
    HiddenServer::Answer(Break(60));
    CooperativeTaskBuilding::instance->pDoingCooTask(true);
    HiddenServer::Answer(Break(60));
    OpenFromFlag("UIPCoopInterseasonal");
    Tap(std::string(kBetweenPage) + "TagBtns/Btn2");
    Wait(0.5f);
    Look("guild_between_track_done");
    EXPECT_FLOAT_EQ(bar(), 1.0f);
    EXPECT_EQ(Shown(std::string(kBetweenPage) + "Bottom/ImgCooPointBg/TaskNum"), "60");
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(Visible(fmt::format("{}RankObj/TitleViewport/Content/Part_2/Reward_{}/Lock", kBetweenPage, k)));
    }
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

class GuildStorePlay : public GuildMatchPlay {
protected:
    static std::string Goods(int idx) { return fmt::format("UIPCoopActiveStore/ImgBg/Scroll Rect/Content/#{}", idx); }

    void OpenStore() {
        if (!Visible("UIPCoopActive")) OpenFromFlag("UIPCoopActive");
        Tap(std::string(kActive) + "TagBtns/Btn3");
        Tap(std::string(kActive) + "DetailsObj/Kuang/BoatIcon");
        WaitUntilVisible("UIPCoopActiveStore");
        Wait(0.5f);
    }
};

TEST_F(GuildStorePlay, GoodsCostGuildCoinsAndABuildingIsPaidOnceItStands) {
    CooperativeBuilding::LOCK = false;
    StartTown(Town(50));
    FeedOwnGuild(800);
    HiddenServer::Answer(RunningWeek({Run(Me(), 21, GOING, 30)}));
    OpenStore();
    Look("guild_store");
    const auto diamonds = PlayerMgr::instance().pDiamond();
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

struct Display {
    const char* name;
    Vec2i size;
    ELangType language;
};

// Every page of the match in each language and screen shape: a spilled text fails the look.
class GuildPagesInEachLanguage : public BetweenSeasonsPlay, public testing::WithParamInterface<Display> {
protected:
    std::string Shot(std::string_view name) const { return fmt::format("{}-{}", name, GetParam().name); }

    void StartShown() {
        options.launch.size = GetParam().size;
        CooperativeBuilding::LOCK = false;
        StartTown(Town(50).InLanguage(GetParam().language));
        FeedOwnGuild();
    }

    void LookAndClose(std::string_view page, std::string_view close, std::string_view name) {
        WaitUntilVisible(std::string(page));
        Wait(0.6f);
        Look(Shot(name));
        Tap(std::string(close));
        WaitUntilGone(std::string(page));
    }

    static void FeedSeasons() {
        wire::G2C_CooSeasonMatchRank current{.m_SeasonId = 4};
        wire::G2C_CooSeasonMatchRank previous{.m_SeasonId = 3};
        const char* names[] = {"Saltmarsh Sailors", "Harbour Hands", "Cobble End Crew", "The Millers"};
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

TEST_P(GuildPagesInEachLanguage, TheWeekMatchPagesFit) {
    StartShown();
    wire::G2C_CooTaskList week = RunningWeek({Run(Me(), 21, GOING, 30), Run(kOther, 22, FINISH, 200)});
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
    Tap(std::string(kActive) + "DetailsObj/ScrollBG/Content/MapObj/BtnTotalRank");
    LookAndClose("UIPCoopActNewTotalRank", "UIPCoopActNewTotalRank/ImgClose", "match_statistics");
    Drag({Target(std::string(kActive) + "DetailsObj/ScrollBG"), Target(std::string(kActive) + "TagBtns/Btn3")});
    Wait(1);
    Look(Shot("match_season_ranking"));
    Tap(std::string(kActive) + "DetailsObj/ScrollBG/Content/Title4/BtnTotal");
    LookAndClose("UIPCoopActWorldTop", "UIPCoopActWorldTop/ImgRoot/BtnClose", "match_world_top");
    Tap(std::string(kActive) + "TagBtns/Btn1");
    Wait(0.3f);
    Tap(std::string(kActive) + "TaskObj/ScrollBG/Content/TaskLog/BtnTotal");
    LookAndClose("UIPCoopActMemTotalTable", "UIPCoopActMemTotalTable/ImgRoot/BtnClose", "match_members");
}

TEST_P(GuildPagesInEachLanguage, TheBetweenSeasonPagesFit) {
    StartShown();
    HiddenServer::Answer(Break(12));
    FeedSeasons();
    OpenFromFlag("UIPCoopInterseasonal");
    Tap(std::string(kBetweenPage) + "TaskObj/ScrollBG/Content/TaskRect/UICoopInSItemCell_2");
    Wait(0.4f);
    Look(Shot("between_tasks"));
    Tap(std::string(kBetweenPage) + "TagBtns/Btn2");
    Wait(2);
    Look(Shot("between_track"));
    Tap(std::string(kBetweenPage) + "TagBtns/Btn3");
    Wait(0.5f);
    Look(Shot("between_last_season"));
}

INSTANTIATE_TEST_SUITE_P(Displays, GuildPagesInEachLanguage,
                         testing::Values(Display{"Square", {1024, 768}, ELangType::ENG},
                                         Display{"Short", {1200, 720}, ELangType::CHS},
                                         Display{"Wide", {1680, 720}, ELangType::ZHT}),
                         [](const auto& display) { return display.param.name; });

}  // namespace
}  // namespace tamwick
