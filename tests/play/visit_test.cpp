#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/scene/scenes.h"
#include "features/house/page/uip_my_house.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/friends/friend_page.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "features/social/tree/giving_tree_config.h"
#include "features/social/visit/sys_friend_help.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "net/game_session.h"
#include "net/net_code_mgr.h"
#include "net/net_mgr.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "save/lzma_blob.h"
#include "save/save_codec.h"
#include "support/hud_paths.h"
#include "support/languages.h"
#include "support/logged.h"
#include "support/play.h"
#include "support/visited_town.h"
#include "town/building/building.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "town/camera/clear_view.h"
#include "ui/events/collider_click.h"
#include "ui/guide_mask.h"
#include "ui/page/block_op.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using wire::MSG_CODE;

constexpr uint32_t kQuinn = 5000;

class Visit : public Play {
protected:
    static VisitMgr& Visits() { return VisitMgr::instance(); }

    // The own town parked out of sight, as a visit has it.
    static bool OwnTownParked() {
        const BuildingList own = BuildingMgr::instance().GetBuildingList();
        return !own.empty() && std::ranges::all_of(own, [](const Ref<Building>& b) {
            return b->pTransform()->Position().z < -TownView::kParkingDistance / 2;
        });
    }

    // Quinn's town: the built-in friend's, grown, with every tree growing and none helped.
    static PlayerDataFromLocal QuinnsTown() { return GrownTownOf(kQuinn, "Quinnsby"); }

    static wire::G2C_VisitOther AnswerWith(const PlayerDataFromLocal& town, uint32_t id = kQuinn) {
        wire::G2C_VisitOther answer = VisitAnswerWith(town);
        answer.m_OtherPlayerId = id;
        return answer;
    }

    void Answer(const wire::G2C_VisitOther& answer, MSG_CODE code = MSG_CODE::SUCCESS) {
        Visits().OnRecvVisitOther({.mMsgId = wire::MSG_ID::VISIT_OTHER, .mResultCode = code}, answer);
    }

    void BeFriendsWithQuinn() {
        wire::G2C_FriendUnit row;
        row.m_Friend = {.m_FriendId = kQuinn, .m_Lvl = 20, .m_State = FriendUnitData::Friend, .m_VillageName = "Q"};
        FriendMgr::instance().OnRecvFriendUnit({.mMsgId = wire::MSG_ID::FRIEND_UNIT}, row);
    }

    static std::vector<const Node*> Named(const Ref<Node>& root, std::string_view name) {
        std::vector<const Node*> found;
        root->Visit(Search::WithInactive, [&](const Node& node) {
            if (node.Name() == name) found.push_back(&node);
        });
        return found;
    }

    // The markers on Quinn's trees that still take taps.
    static std::vector<Ref<Node>> HelpableMarkers() {
        std::vector<Ref<Node>> markers;
        for (const VisitOtherBuildingDataAndGO& built : Visits().pVisitBuildingList()) {
            const Ref<Node> marker = built.m_GOBuilding->Find("tree_help");
            if (marker && marker->Get<Collider3DOnClick>()) markers.push_back(marker);
        }
        return markers;
    }
};

TEST_F(Visit, TheSystemFriendsTownComesBehindABlinkAndHomeBringsTheOwnBack) {
    StartTown(Town(12));
    const size_t ownBuildings = BuildingMgr::instance().GetBuildingList().size();
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    Tap("UIPFriend/ImgBg/Scroll Rect/Content/#0");
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    EXPECT_TRUE(GameConfig::m_IsVisitingOther);
    EXPECT_TRUE(OwnTownParked());
    WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
    EXPECT_FALSE(Visits().pVisitBuildingList().empty());
    EXPECT_EQ(Shown("UIPVisitOtherMenu/Image/TxtName"), GameConfig::GetString("Sys.Friend.Name"));
    EXPECT_FALSE(Visible("UIPVisitOtherMenu/TxtLoadingTip"));
    EXPECT_FALSE(Visible("UIPVisitOtherMenu/BtnAddOrDelFriend"));
    Look("UIPVisitOtherMenu");

    // Its trees ask for help today; helping one sends nothing and marks it as the player's.
    const std::vector<Ref<Node>> markers = HelpableMarkers();
    ASSERT_FALSE(markers.empty());
    Tap(markers.front());
    Wait(0.5f);
    EXPECT_EQ(HelpableMarkers().size(), markers.size() - 1);
    EXPECT_EQ(HelpTreeGrowMgr::instance().GetToHelpTreeGrowCnt(0), 1);
    EXPECT_EQ(std::ranges::count_if(SysFriendHelpMgr::instance().pTrees(),
                                    [](const SysFriendTreeHelp& tree) { return tree.m_TreeHelpByMe; }),
              1);

    const uint32_t likes = PlayerMgr::instance().pSysFriendLikeNum;
    Tap("UIPVisitOtherMenu/Image/BtnLike");
    Wait(0.3f);
    EXPECT_EQ(Shown("UIPVisitOtherMenu/Image/ImgLike/TxtLikeNum"), std::to_string(likes + 1));
    EXPECT_TRUE(PlayerMgr::instance().pIsLikeSysFriend);

    Tap("UIPVisitOtherMenu/BtnHome");
    WaitUntil("home", [] { return !UISystem::GetUIPage<UIPVisitOtherMenu>(); });
    EXPECT_FALSE(GameConfig::m_IsVisitingOther);
    EXPECT_FALSE(OwnTownParked());
    EXPECT_TRUE(Visits().pVisitBuildingList().empty());
    EXPECT_EQ(BuildingMgr::instance().GetBuildingList().size(), ownBuildings);
}

TEST_F(Visit, AFriendsTreesTakeThreeHelpsADayAndAFourthIsRefused) {
    StartTown(Town(12));
    BeFriendsWithQuinn();
    Visits().VisitOther(kQuinn, {});
    Answer(AnswerWith(QuinnsTown()));
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
    EXPECT_EQ(Shown("UIPVisitOtherMenu/Image/TxtName"), "Quinnsby");
    EXPECT_EQ(Shown("UIPVisitOtherMenu/Image/ImgHelpNum/Text"), "3");
    ASSERT_GE(HelpableMarkers().size(), 4u);
    Look("UIPVisitOtherMenu");

    const uint32_t hearts = PlayerMgr::instance().pHeartNum;
    for (int help = 0; help < 3; ++help) {
        Tap(HelpableMarkers().front());
        Wait(0.5f);
    }
    EXPECT_EQ(HelpTreeGrowMgr::instance().GetToHelpTreeGrowCnt(kQuinn), 3);
    EXPECT_EQ(Shown("UIPVisitOtherMenu/Image/ImgHelpNum/Text"), "0");
    const size_t left = HelpableMarkers().size();
    Tap(HelpableMarkers().front());
    Wait(0.5f);
    EXPECT_EQ(HelpableMarkers().size(), left);
    EXPECT_EQ(HelpTreeGrowMgr::instance().GetToHelpTreeGrowCnt(kQuinn), 3);
    EXPECT_GT(PlayerMgr::instance().pHeartNum, hearts);
}

TEST_F(Visit, ALateAnswerARefusalAndASaveThatClaimsTheSystemFriendChangeNothingTheyShouldNot) {
    StartTown(Town(12));
    // No answer in time: the wait ends, and the answer that follows is dropped.
    Visits().VisitOther(kQuinn, {});
    Wait(VisitMgr::kAnswerTimeout + 0.5f);
    EXPECT_FALSE(Visits().pWaitingAnswer());
    Answer(AnswerWith(QuinnsTown()));
    Wait(1);
    EXPECT_FALSE(GameConfig::m_IsVisitingOther);

    // A refusal carries id 0 without the system friend's code.
    Visits().VisitOther(kQuinn, {});
    Answer({}, MSG_CODE::NO_VISIT_PLAYER);
    Wait(1);
    EXPECT_FALSE(GameConfig::m_IsVisitingOther);

    // Quinn's save says it is the system friend's: the visit is still Quinn's.
    PlayerDataFromLocal claimsZero = QuinnsTown();
    claimsZero.playerId = 0;
    Visits().VisitOther(kQuinn, {});
    Answer(AnswerWith(claimsZero));
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
    EXPECT_EQ(Visits().pOtherPlayerData()->m_OtherPlayerId, kQuinn);
    EXPECT_EQ(Shown("UIPVisitOtherMenu/Image/TxtName"), "Quinnsby");
}

TEST_F(Visit, AFirstVisitShowsHowToHelpATreeAndLeavesNoMaskOrBlockBehind) {
    StartTown(Town(12));
    PlayerMgr::instance().pIfFinishGuideSpeedHeart(false);
    BeFriendsWithQuinn();
    Visits().VisitOther(kQuinn, {});
    Answer(AnswerWith(QuinnsTown()));
    WaitUntil("the guide", [] { return GuideSpeedHeart::pBeginThisGuide; });
    EXPECT_TRUE(PlayerMgr::instance().pIfFinishGuideSpeedHeart());
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
    WaitUntil("a tap to go on", [] { return UISystem::pUIMask() && UISystem::pUIMask()->AwaitsTap(); });
    Wait(0.5f);
    Look("speed_heart_guide");
    Tap(Vec2(Screen::Size()) / 2.0f);
    WaitUntil("the arrow", [] { return !UISystem::pUIMask(); });
    Wait(0.5f);
    Tap(HelpableMarkers().front());
    WaitUntil("the end of the guide", [] { return !GuideSpeedHeart::pBeginThisGuide; });
    Wait(1);
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(UISystem::pUIMask());
    EXPECT_EQ(HelpTreeGrowMgr::instance().GetToHelpTreeGrowCnt(kQuinn), 1);
    EXPECT_TRUE(Visible("UIPVisitOtherMenu/BtnHome"));
}

// On the first visit the guide asks for a tap on the heart over a tree, its arrow's point on the heart all through its
// bob: the arrow comes down to it and leaves the heart in view, in each language and at each shape, and the tap at its
// point helps the tree.
class FirstVisitIn : public Visit, public testing::WithParamInterface<std::tuple<Language, Vec2i>> {};

TEST_P(FirstVisitIn, TheArrowLeavesTheHeartToTapInView) {
    const auto& [language, window] = GetParam();
    options.launch.size = window;
    options.locale = language.locale;
    StartTown(Town(12).InLanguage(language.language));
    PlayerMgr::instance().pIfFinishGuideSpeedHeart(false);
    BeFriendsWithQuinn();
    Visits().VisitOther(kQuinn, {});
    Answer(AnswerWith(QuinnsTown()));
    WaitUntil("the guide", [] { return GuideSpeedHeart::pBeginThisGuide; });
    WaitUntil("a tap to go on", [] { return UISystem::pUIMask() && UISystem::pUIMask()->AwaitsTap(); });
    Wait(0.5f);
    Tap(Vec2(Screen::Size()) / 2.0f);
    WaitUntil("the arrow", [] { return !UISystem::pUIMask(); });
    Wait(0.5f);
    const Target arrow("UIPGuideNPC/ImgArrow");
    ASSERT_TRUE(Visible(arrow));
    // The heart that the arrow means: the one nearest its point.
    Ref<Node> heart;
    float nearest = std::numeric_limits<float>::max();
    Vec2 tip{0};
    AtTheDraw([&] {
        const Rect drawn = Canvases::ScreenRect(arrow.Find());
        tip = {drawn.Center().x, drawn.y};
        for (const Ref<Node>& marker : HelpableMarkers()) {
            const std::optional<Rect> box = ClearView::ScreenBoxOf(marker);
            if (box && glm::distance(box->Center(), tip) < nearest)
                nearest = glm::distance(box->Center(), tip), heart = marker;
        }
    });
    ASSERT_TRUE(heart) << "no heart in view";
    // Pointing down, its point is the middle of its box's foot; the highest that the point goes is where a tap is
    // likeliest to miss.
    Vec2 highest{0, -1};
    for (int frame = 0; frame < 80; ++frame) {
        Rect drawn{}, seen{};
        AtTheDraw([&] {
            drawn = Canvases::ScreenRect(arrow.Find());
            seen = ClearView::ScreenBoxOf(heart).value_or(Rect{});
        });
        // Only its narrowing point may dip into the top of the heart, as it must to be tapped there: the heart's
        // middle and all below it stay in view.
        EXPECT_GE(drawn.y, seen.Center().y) << "frame " << frame << ": the arrow reaches down to " << drawn.y
                                            << " over the heart at " << seen.y << " to " << seen.Max().y;
        EXPECT_LT(drawn.Center().x, seen.Max().x);
        EXPECT_GT(drawn.Center().x, seen.x) << "frame " << frame << ": the arrow is not above the heart";
        if (drawn.y > highest.y) highest = {drawn.Center().x, drawn.y + 0.04f * drawn.height};
        if (frame == 20) Look("arrow_over_the_heart");
        Game().Frames(1);
    }
    Tap(highest);
    WaitUntil("the end of the guide", [] { return !GuideSpeedHeart::pBeginThisGuide; });
    EXPECT_EQ(HelpTreeGrowMgr::instance().GetToHelpTreeGrowCnt(kQuinn), 1);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, FirstVisitIn,
                         testing::Combine(testing::ValuesIn(kLanguages),
                                          testing::Values(Vec2i{1024, 768}, Vec2i{1280, 720}, Vec2i{1680, 720})),
                         [](const testing::TestParamInfo<std::tuple<Language, Vec2i>>& info) {
                             const Vec2i window = std::get<1>(info.param);
                             return fmt::format("{}{}x{}", std::get<0>(info.param).name, window.x, window.y);
                         });

// Another player's save is outside input: what it names and the game lacks is left out, and said once.
TEST_F(Visit, WhatAVisitedSaveNamesAndTheGameLacksIsLeftOutTheRestIsBuilt) {
    StartTown(Town(12));
    PlayerDataFromLocal town = QuinnsTown();
    const size_t shown = town.buildingList.size();
    BuildingUnitData unknown = town.buildingList.front();
    unknown.m_Id = 990001;
    unknown.m_Level = 99;
    BuildingUnitData adrift = town.buildingList.front();
    adrift.m_Id = 990002;
    adrift.m_PosX = adrift.m_PosY = 900;
    town.buildingList.push_back(unknown);
    town.buildingList.push_back(adrift);
    town.roadDataList.push_back({.m_PosX = -4, .m_PosY = 700, .m_RoadId = 1});
    const GivingKernelConfigUnit* kernel = GivingTreeConfigMgr::GetKernelConfigByType(1);
    ASSERT_TRUE(kernel);
    town.givingTreeState = 1;
    town.givingKernels = {{.m_Id = kernel->m_KernelId, .m_Pos = 1},
                          {.m_Id = kernel->m_KernelId, .m_Pos = 42},
                          {.m_Id = 777777, .m_Pos = 2}};
    town.islands.push_back({.m_Id = 999999, .m_SerialId = 9});

    Visits().VisitOther(kQuinn, {});
    Answer(AnswerWith(town));
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
    EXPECT_EQ(Visits().pVisitBuildingList().size(), shown);
    EXPECT_TRUE(WasLogged("leaves out what it cannot show"));
    EXPECT_TRUE(Visits().pOtherPlayerData()->m_PlayerData->islands.empty() ||
                std::ranges::none_of(Visits().pOtherPlayerData()->m_PlayerData->islands,
                                     [](const IslandUnit& island) { return island.m_Id == 999999; }));
    // The one fruit that has its hook hangs on the tree.
    int fruits = 0;
    for (const VisitOtherBuildingDataAndGO& built : Visits().pVisitBuildingList()) {
        fruits += static_cast<int>(Named(built.m_GOBuilding, "fruit").size());
    }
    EXPECT_EQ(fruits, 1);
}

// A first visit holds the fingers while the town goes up; going home at that moment must let go of them, and the
// models that go back to the pool carry nothing of that town.
TEST_F(Visit, LeavingWhileTheTownIsBuiltFreesTheFingersAndThePoolKeepsNothingOfIt) {
    StartTown(Town(12));
    PlayerMgr::instance().pIfFinishGuideSpeedHeart(false);
    BeFriendsWithQuinn();
    PlayerDataFromLocal town = QuinnsTown();
    const GivingKernelConfigUnit* kernel = GivingTreeConfigMgr::GetKernelConfigByType(1);
    ASSERT_TRUE(kernel);
    town.givingTreeState = 1;
    town.givingKernels = {{.m_Id = kernel->m_KernelId, .m_Pos = 1}, {.m_Id = kernel->m_KernelId, .m_Pos = 2}};
    Visits().VisitOther(kQuinn, {});
    Answer(AnswerWith(town));
    WaitUntil("the held fingers", [] { return Visits().pBuilding() && UISystem::pUIBlockOP().IsBlock(); }, 10);
    Visits().BeginGoHome();
    WaitUntil("home", [] { return !UISystem::GetUIPage<UIPVisitOtherMenu>(); });
    Wait(0.5f);
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
    EXPECT_FALSE(GuideSpeedHeart::pBeginThisGuide);

    // A whole visit, then home: every model is back in the pool, bare.
    PlayerMgr::instance().pIfFinishGuideSpeedHeart(true);
    Visits().VisitOther(kQuinn, {});
    Answer(AnswerWith(town));
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
    Visits().BeginGoHome();
    WaitUntil("home", [] { return !UISystem::GetUIPage<UIPVisitOtherMenu>(); });
    const Ref<Node> pool = Scenes::Find("VisitBuildingGOCachePool");
    ASSERT_TRUE(pool);
    EXPECT_TRUE(Named(pool, "fruit").empty());
    EXPECT_TRUE(pool->GetAllInChildren<Collider3DOnClick>(Search::WithInactive).empty());
}

// A visit begun in the own house leaves it, and going home takes the player back in.
TEST_F(Visit, AVisitFromTheHouseEndsBackInTheHouse) {
    StartTown(Town(12));
    Tap(Target(Hud().pBtnMyHouse()));
    WaitUntil("indoors", [] { return GameConfig::m_IsInHouse && UISystem::GetVisibleUIPage<UIPMyHouse>(); });
    Wait(1);
    Tap(Target(Hud().pBtnFriendEntry()));
    WaitUntilVisible("UIPFriend/ImgClose");
    Tap("UIPFriend/ImgBg/Scroll Rect/Content/#0");
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    EXPECT_FALSE(GameConfig::m_IsInHouse);
    EXPECT_TRUE(Visible("UIPVisitOtherMenu/BtnHouse"));

    // The friend's house has a way back to the friend's town, and from there the visit's own way home.
    Tap("UIPVisitOtherMenu/BtnHouse");
    WaitUntil("the friend's house", [] { return GameConfig::m_IsInHouse && UISystem::GetVisibleUIPage<UIPMyHouse>(); });
    Wait(1);
    EXPECT_FALSE(Visible("UIPVisitOtherMenu/BtnHome"));
    Tap("UIPMyHouse/BtnHome");
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    EXPECT_FALSE(GameConfig::m_IsInHouse);
    EXPECT_TRUE(GameConfig::m_IsVisitingOther);
    Wait(0.5f);
    Tap("UIPVisitOtherMenu/BtnHome");
    WaitUntil("home", [] { return !UISystem::GetUIPage<UIPVisitOtherMenu>(); });
    WaitUntil("indoors again", [] { return GameConfig::m_IsInHouse; });
    Wait(1);
    EXPECT_FALSE(GameConfig::m_IsVisitingOther);
    EXPECT_TRUE(UISystem::GetVisibleUIPage<UIPMyHouse>());
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
}

// Every answer of the friend button needs the server: offline it says so and nothing changes.
TEST_F(Visit, OfflineTheFriendButtonSaysSoAndAsksNoOne) {
    StartTown(Town(12));
    Visits().VisitOther(kQuinn, {});
    Answer(AnswerWith(QuinnsTown()));
    WaitUntilVisible("UIPVisitOtherMenu/BtnAddOrDelFriend");
    WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
    GameConfig::ONLINE(false);
    Tap("UIPVisitOtherMenu/BtnAddOrDelFriend");
    WaitUntil("the offline line", [] { return Says(GameConfig::GetString("Common.OfflineTip")); });
    EXPECT_FALSE(FriendMgr::instance().GetFriendUnit(kQuinn));
    EXPECT_TRUE(Visible("UIPVisitOtherMenu/BtnAddOrDelFriend/ImgAdd"));
    Wait(1);

    GameConfig::ONLINE(true);
    Tap("UIPVisitOtherMenu/BtnAddOrDelFriend");
    WaitUntil("the request's line", [] { return Says(GameConfig::GetString("Common.T23")); });
    EXPECT_TRUE(Visible("UIPVisitOtherMenu/BtnAddOrDelFriend/ImgDel"));
}

// The server goes away at each moment of a visit from the friends page, and the game logs in again once it is back: the
// visit goes on or never begins, the way home works, and the HUD's buttons come back with the own town.
TEST_F(Visit, AServerThatGoesAwayMidVisitLeavesTheWayHomeAndTheHud) {
    StartTown(Town(12));
    BeFriendsWithQuinn();
    const auto serverGoes = [&] {
        NetMgr::instance().DisConn(GameSession::instance().pGSConn());
        WaitUntil("the loss", [] { return !GameConfig::ONLINE(); }, 0.5f);
    };
    const auto fromTheFriendsPage = [&] {
        Tap(OnHud("BtnFriendEntry"));
        WaitUntilVisible("UIPFriend/ImgClose");
        Visits().VisitOther(kQuinn, UISystem::GetVisibleUIPage<UIPFriend>());
    };
    const auto arrive = [&] {
        Answer(AnswerWith(QuinnsTown()));
        WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
        WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
    };
    const struct {
        const char* moment;
        std::function<void()> visit;
    } cases[] = {
        {"before the answer",
         [&] {
             fromTheFriendsPage();
             serverGoes();
             Wait(VisitMgr::kAnswerTimeout + 0.5f);
             EXPECT_FALSE(GameConfig::m_IsVisitingOther);
             Tap("UIPFriend/ImgClose");
         }},
        {"in the blink there",
         [&] {
             fromTheFriendsPage();
             Answer(AnswerWith(QuinnsTown()));
             serverGoes();
             arrive();
             Tap("UIPVisitOtherMenu/BtnHome");
         }},
        {"in the friend's town",
         [&] {
             fromTheFriendsPage();
             arrive();
             serverGoes();
             Wait(1);
             Tap("UIPVisitOtherMenu/BtnHome");
         }},
        {"in the blink home",
         [&] {
             fromTheFriendsPage();
             arrive();
             Tap("UIPVisitOtherMenu/BtnHome");
             serverGoes();
         }},
    };
    for (const auto& [moment, visit] : cases) {
        SCOPED_TRACE(moment);
        visit();
        WaitUntil("home", [] { return !UISystem::GetUIPage<UIPVisitOtherMenu>() && !GameConfig::m_IsVisitingOther; });
        EXPECT_FALSE(OwnTownParked());
        WaitUntil("the login after the return", [] { return GameConfig::ONLINE(); });
        Tap(OnHud("BtnFriendEntry"));
        WaitUntilVisible("UIPFriend/ImgClose");
        Tap("UIPFriend/ImgClose");
        WaitUntilGone("UIPFriend");
    }
}

// The count of tree helps left says what it counts while a finger rests on it, above it and clear of it, and the
// words go when the finger lifts.
TEST_F(Visit, TheTreeHelpsCountSaysWhatItCountsWhileHeld) {
    StartTown(Town(12));
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    Tap("UIPFriend/ImgBg/Scroll Rect/Content/#0");
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
    const std::string count = "UIPVisitOtherMenu/Image/ImgHelpNum";
    const std::string bubble = "UITextBriefUpCell";
    EXPECT_EQ(Shown(count, "Text"), "3");

    Game().Press(count);
    Wait(1);
    Look("visit_tree_helps_count");
    ASSERT_TRUE(Visible(bubble));
    EXPECT_TRUE(SaysText("Common.T94"));
    const Ref<Node> words = FindNode(bubble + "/ImgBg");
    EXPECT_GE(Canvases::ScreenRect(words).Min().y, Canvases::ScreenRect(FindNode(count + "/Text")).Max().y);
    Game().Lift();
    Wait(0.2f);
    EXPECT_FALSE(FindNode(bubble));
}

// A grown town is built around the camera at once and the rest of it a little at a time, and the words that say the
// player is on the way go when it all stands. A large town drawn at a low frame rate, as a slow machine draws it,
// stands within a couple of seconds all the same: the rest is built by the clock, not by the frame.
TEST_F(Visit, TheWalkingOverWordsGoSoonAfterAGrownTownStandsAtALowFrameRate) {
    StartTown(Town(12));
    BeFriendsWithQuinn();
    PlayerDataFromLocal town = Town(50).Grown().Build();
    town.playerId = kQuinn;
    town.villageName = "Quinnsby";
    constexpr int kSlowFrameRate = 20;
    Game().SetFrameRate(kSlowFrameRate);
    Visits().VisitOther(kQuinn, {});
    Answer(AnswerWith(town));
    WaitUntil("the first of the town", [] { return !Visits().pVisitBuildingList().empty(); });
    const float built = Time::SinceStartup();
    EXPECT_TRUE(Visible("UIPVisitOtherMenu/TxtLoadingTip"));
    WaitUntil("the town stands", [] { return !Visits().pBuilding(); });
    const float stands = Time::SinceStartup() - built;
    Game().SetFrameRate(60);
    Wait(0.5f);
    EXPECT_FALSE(Visible("UIPVisitOtherMenu/TxtLoadingTip"));
    Look("grown_town_visited");
    const size_t buildings = Visits().pVisitBuildingList().size();
    EXPECT_GT(buildings, 300u) << "a grown town";
    EXPECT_LT(stands, 2.5f) << buildings << " buildings";
}

}  // namespace
}  // namespace tamwick
