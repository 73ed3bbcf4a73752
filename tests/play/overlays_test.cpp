#include <optional>

#include "drive/canvas_view.h"
#include "drive/first_session.h"
#include "drive/game_view.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/text/text3d.h"
#include "features/fishing/fishing_scene.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/tips/ui_little_bubble_tip.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/board/order_center_building.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/friends/friend_page.h"
#include "features/social/gifts/airballoon.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "save/player_data.h"
#include "support/hud_paths.h"
#include "support/languages.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building/cant_move_building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"
#include "ui/tips/clear_spot.h"
#include "ui/tips/float_tips.h"
#include "ui/ui_system.h"

// Toasts, hints, floating words, popups and confetti come up over the pages by themselves: each must leave the
// buttons under it in view and within reach of a finger, and not hide what it speaks of.
namespace tamwick {
namespace {

using testing::IsEmpty;

class Overlays : public Play {
protected:
    // A level-12 town whose story task is `task`, in `state`, with the task's dialog opened by its HUD button.
    void OpenTheTask(int task, StoryTaskUnit::State state) {
        StartTown(Town(12).Edit([task, state](PlayerDataFromLocal& save) {
            save.storyTaskId = task;
            save.storyTaskState = state;
        }));
        Tap("UIPMainGameMenu/BtnPlotTask");
    }

    // Where a player puts a finger on a button: its middle, whatever lies over it.
    void TapTheMiddleOf(const Target& target) { Tap(Target(target.Middle())); }

    // A suggestion's bubble saying `text`, over a spot of the ground that brings its middle to `middle` on the screen.
    struct Bubble {
        Ref<Node> spot, node;
    };
    static Bubble BubbleWithItsMiddleAt(Vec2 middle, std::string_view text, std::string name) {
        const auto ground = [](Vec2 screen) { return GameConfig::GetWorldGroundPosByClickPosition(screen, 0); };
        const Ref<Node> spot = Node::Create(std::move(name));
        spot->SetPosition(ground(middle));
        const Ref<Node> bubble = Hud().CreateLittleBubbleTipUI(spot, text, BubbleTipMgr::Flowers, 0)->NodeRef();
        // Its building goes where the bubble's middle would come there.
        Canvases::Layout();
        const Vec2 rise = Canvases::ScreenRect(bubble->Child("ImgBubble")).Center() - Canvases::LocalToScreen(bubble);
        spot->SetPosition(ground(middle - rise));
        return {spot, bubble};
    }

    // From a level-12 town, through the friends page, to the first friend's town.
    void VisitTheFirstFriend(ELangType language = ELangType::ENG) {
        StartTown(Town(12).InLanguage(language));
        Tap(OnHud("BtnFriendEntry"));
        WaitUntilVisible("UIPFriend/ImgClose");
        Tap("UIPFriend/ImgBg/Scroll Rect/Content/#0");
        WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
        Wait(1);
    }

    static void Befriend(uint32_t id, std::string name) {
        wire::G2C_FriendUnit answer;
        answer.m_Friend = {
            .m_FriendId = id, .m_Lvl = 9, .m_State = FriendUnitData::Friend, .m_VillageName = std::move(name)};
        FriendMgr::instance().OnRecvFriendUnit(
            {.mMsgId = wire::MSG_ID::FRIEND_UNIT, .mResultCode = wire::MSG_CODE::SUCCESS}, answer);
    }
};

// New friends reach an achievement while the friends page is open: its notice waits for the town and the tabs keep
// their taps; it comes once the page is closed, where it covers none of the HUD's buttons.
TEST_F(Overlays, AnAchievementReachedOnTheFriendsPageWaitsAndLeavesTheTabsToTheFinger) {
    StartTown(Town(20));
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    for (uint32_t id = 501; id < 506; ++id) Befriend(id, fmt::format("Town {}", id));
    Wait(1);
    EXPECT_FALSE(SaysText("Profile.Reached"));
    EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty());
    TapTheMiddleOf("UIPFriend/TagBtns/Btn4");
    Wait(0.5f);
    EXPECT_EQ(UIPFriend::m_NowTag, 4) << "the strangers' tab took the tap";

    Tap("UIPFriend/ImgClose");
    WaitUntilGone("UIPFriend");
    WaitUntil("the notice", [] { return SaysText("Profile.Reached"); }, 5);
    Wait(0.5f);
    Look("achievement_after_friends");
    EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty());
    // A dialog opened meanwhile has the screen to itself.
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    Wait(0.5f);
    EXPECT_FALSE(SaysText("Profile.Reached"));
}

// On a friend's town the notice of an achievement would lie on the visit card; it waits for the player's own town.
TEST_F(Overlays, AnAchievementReachedOnAVisitWaitsForHome) {
    VisitTheFirstFriend();
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::ColletMilkCount, 45);
    Wait(1);
    EXPECT_FALSE(SaysText("Profile.Reached"));
    EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty());
    Tap("UIPVisitOtherMenu/BtnHome");
    WaitUntil("the notice at home", [] { return SaysText("Profile.Reached"); }, 10);
    EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty());
}

// "You liked this town!" comes up beside the liked mark, and is written over nothing of the visit card.
TEST_F(Overlays, TheLikeTipOfAVisitStandsClearOfTheCard) {
    VisitTheFirstFriend();
    Tap("UIPVisitOtherMenu/Image/BtnLike");
    WaitUntil("the tip", [] { return SaysText("Common.T44"); }, 3);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty()) << "at " << frame * 0.4f << " s";
        if (frame == 1) Look("liked");
        Wait(0.4f);
    }
}

// The confetti of a task that is done flies round its dialog, never over Claim, which takes the first tap.
TEST_F(Overlays, TheConfettiOfADoneTaskFliesBehindClaim) {
    OpenTheTask(31003, StoryTaskUnit::Collectable);
    WaitUntilVisible("UIPPlotTaskDialog/CloudBG/BtnGet");
    for (int frame = 0; frame < 8; ++frame) {
        Wait(0.3f);
        EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty()) << "at " << frame * 0.3f << " s";
        if (frame == 2) Look("confetti");
    }
    TapTheMiddleOf("UIPPlotTaskDialog/CloudBG/BtnGet");
    WaitUntil("the claim", [] { return StoryTaskMgr::instance().pData()->m_TaskId != 31003; });
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

// A box on the screen, or an empty one for a node that is not there.
Rect BoxOf(const Target& target) {
    const Ref<Node> node = target.Find();
    return node && node->ActiveInHierarchy() ? Canvases::ScreenRect(node) : Rect{};
}

// The merchant's words stay whole beside a question over his page, and the close buttons of the market and of his
// list stand apart.
TEST_F(Overlays, TheMerchantsWordsStayClearOfAQuestionAndTheCloseButtonsStandApart) {
    StartTown(Town(12).With(ItemId::Coin, 5000).With(ItemId::Diamond, 300));
    PlayerMgr::instance().pShowDiamondConfirm(true);
    const Target market = BuildingOf(BuildingId::Market);
    GameView::PanTo(Game(), market);
    Tap(market);
    WaitUntilVisible("UIPMarket");
    Wait(1);
    const auto clear = [](const Target& words) {
        const Rect question = BoxOf("UIPConfirmDialog");
        EXPECT_GT(question.width, 0);
        EXPECT_FALSE(question.Overlaps(BoxOf(words))) << words.Name() << " is cut by the question";
    };
    Tap("UIPMarket/ImgBan/BtnRefresh");
    WaitUntilVisible("UIPConfirmDialog/BtnOk");
    Wait(0.5f);
    clear("UIPMarket/ImgRoot/Marketer/SpeakBG");
    Look("restock_question");
    Tap("UIPConfirmDialog/ImgClose");
    WaitUntilGone("UIPConfirmDialog");

    Tap("UIPMarket/ImgRoot/Marketer");
    WaitUntilVisible("UIPMarketerHire");
    Tap("UIPMarketerHire/Days_1/BtnOK");
    WaitUntilVisible("UIPConfirmDialog/BtnOk");
    Wait(0.5f);
    clear("UIPMarketerHire/SpeakBG");
    Look("hire_question");
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntilVisible("UIPMarketerItemList");
    Wait(0.5f);
    Look("search");
    const Rect own = BoxOf("UIPMarketerItemList/ImageBG/BtnClose"), markets = BoxOf("UIPMarket/ImgRoot/BtnClose");
    ASSERT_GT(own.width, 0);
    ASSERT_GT(markets.width, 0);
    const Rect apart = Rect::FromCorners(own.Min() - 16.0f, own.Max() + 16.0f);
    EXPECT_FALSE(apart.Overlaps(markets)) << "the list's close button lies on the market's";
}

// The load panel of a seat opens beside its wagon, below it on the upper lines and above it on the lowest, and leaves
// the wagon in view; its buttons are all on the screen, with or without coupons, on the own page as on a friend's.
TEST_F(Overlays, TheLoadPanelOfASeatLeavesItsWagonInView) {
    StartTown(Town(28));
    Tap(OnHud("BtnTrainEntry"));
    WaitUntilVisible("UIPTrain");
    Wait(0.5f);
    for (const int coupons : {0, 3}) {
        ItemMgr::instance().AddItem(ItemId::Coupon, coupons, /*ignoreCapacity=*/true);
        for (int line = 1; line <= 3; ++line) {
            const std::string when = fmt::format("line {} with {} coupons", line, coupons);
            Tap(fmt::format("UIPTrain/ImgBg/ImgScene{}/SeatsMask/Seats/Pos1/Seat1/ImgNeed", line));
            Wait(0.6f);
            ASSERT_TRUE(Visible("UIPTrain/LoadPanel/LoadInfo/BtnSupply")) << when;
            EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty()) << when;
            for (const char* button : {"BtnSupply", "BtnAsk", "BtnCoupon"}) {
                const Target control(fmt::format("UIPTrain/LoadPanel/LoadInfo/{}", button));
                if (Visible(control)) ExpectOnScreen(control);
            }
            Look(fmt::format("line{}_coupons{}", line, coupons));
            Tap("UIPTrain/ImgTitleBg");
            WaitUntilGone("UIPTrain/LoadPanel");
        }
    }
}

// The HUD's hint comes up at the top of the town: until it is seen, a finger there still reaches the town, and as it
// fades out the town has it back; it covers no button of the HUD.
TEST_F(Overlays, TheHudsHintTakesTapsOnlyWhileItIsSeen) {
    StartTown(Town(20));
    const Target hint(OnHud("ImgTip"));
    const auto takes = [&] {
        const Ref<Node> hit = NodeAt(Canvases::ScreenRect(hint.Find()).Center());
        for (Ref<Node> node = hit; node; node = node->Parent()) {
            if (node == hint.Find()) return true;
        }
        return false;
    };
    Hud().ShowTip(GameConfig::GetString("FunctionTip1"), 2, Vec3(0), 1);
    Wait(0.05f);
    EXPECT_FALSE(takes()) << "taken as it comes up";
    EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty());
    Wait(0.5f);
    EXPECT_TRUE(takes()) << "a tap on the hint once it is seen leads to its place";
    EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty());
    Look("hint");
    Wait(1.45f + 0.25f);
    EXPECT_FALSE(takes()) << "taken as it fades out";
    EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty());
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

// A refusal's notice comes up where it hides none of the buttons and words of the page under it, however little room
// the page leaves round it, and the notices that follow rise clear of them too.
class FloatTipsOn : public Overlays, public testing::WithParamInterface<Vec2i> {
protected:
    void SetUp() override {
        Overlays::SetUp();
        options.launch.size = GetParam();
    }
    // Over the notice's life, from its pop until it fades.
    void ExpectClearWhile(std::string_view key, std::string_view look) {
        WaitUntil("the notice", [&] { return SaysText(key); }, 3);
        for (int frame = 0; frame < 8; ++frame) {
            Wait(0.4f);
            if (!SaysText(key)) break;
            EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty()) << "at " << 0.4f * (frame + 1) << " s";
            if (frame == 1) Look(look);
        }
    }
    // Ten requests wait for an answer, so a new one is refused.
    static void AskedTen() {
        for (uint32_t id = 601; id <= 610; ++id) {
            wire::G2C_FriendUnit answer;
            answer.m_Friend = {.m_FriendId = id,
                               .m_Lvl = 9,
                               .m_State = FriendUnitData::Asked,
                               .m_VillageName = fmt::format("Town {}", id)};
            FriendMgr::instance().OnRecvFriendUnit(
                {.mMsgId = wire::MSG_ID::FRIEND_UNIT, .mResultCode = wire::MSG_CODE::SUCCESS}, answer);
        }
    }
};

TEST_P(FloatTipsOn, TheFriendsPageAndTheInvite) {
    StartTown(Town(12));
    AskedTen();
    wire::G2C_StrangerList strangers{.m_LastRefreshTi = NetCodeMgr::instance().pNowServerTime(), .m_RefreshFreq = 300};
    for (uint32_t id = 701; id <= 704; ++id)
        strangers.m_StrangerList.push_back({.m_FriendId = id, .m_Lvl = 7, .m_VillageName = fmt::format("Town {}", id)});
    FriendMgr::instance().OnRecvStrangerList(strangers);
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    Tap("UIPFriend/TagBtns/Btn4");
    const std::string add = "UIPFriend/ImgBg/Scroll Rect/Content/#0/BtnOK";
    WaitUntilVisible(add);
    Wait(0.6f);
    Tap(add);
    ExpectClearWhile("Common.T24", "refused_on_the_friends_page");

    Tap("UIPFriend/TagBtns/Btn3");
    WaitUntilVisible("UIPFriend/BtnInvite");
    Tap("UIPFriend/BtnInvite");
    WaitUntilVisible("UIPInviteFriend/BtnInvite");
    Tap("UIPInviteFriend/InputField");
    Game().Type("QX44ZZ7");
    Wait(0.6f);
    Tap("UIPInviteFriend/BtnInvite");
    ExpectClearWhile("Common.T24", "refused_on_the_invite");
}

// The neighbours' list that a request empties brings up its bubble where the words that the request was sent came up:
// they step off the bubble and the neighbour's face, and stay clear of them until they go.
TEST_P(FloatTipsOn, TheWordsOfARequestSentStepOffTheBubbleThatTheEmptiedListBringsUp) {
    StartTown(Town(12));
    constexpr uint32_t kNeighbour = 701;
    wire::G2C_StrangerList strangers{.m_LastRefreshTi = NetCodeMgr::instance().pNowServerTime(), .m_RefreshFreq = 300};
    strangers.m_StrangerList.push_back({.m_FriendId = kNeighbour, .m_Lvl = 7, .m_VillageName = "Town 701"});
    FriendMgr::instance().OnRecvStrangerList(strangers);
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    Tap("UIPFriend/TagBtns/Btn4");
    const std::string add = "UIPFriend/ImgBg/Scroll Rect/Content/#0/BtnOK";
    WaitUntilVisible(add);
    Wait(0.6f);
    Tap(add);
    Wait(0.1f);
    // The server takes the request: the only neighbour has been asked, and the list is empty.
    wire::G2C_FriendUnit asked;
    asked.m_Friend = {
        .m_FriendId = kNeighbour, .m_Lvl = 7, .m_State = FriendUnitData::Asked, .m_VillageName = "Town 701"};
    FriendMgr::instance().OnRecvFriendUnit(
        {.mMsgId = wire::MSG_ID::FRIEND_UNIT, .mResultCode = wire::MSG_CODE::SUCCESS}, asked);
    WaitUntilVisible("UIPFriend/ImgBg/ImgNPC/ImgTalk");
    const std::string sent = GameConfig::GetString("Common.T23");
    const auto where = [](const Rect& box) {
        return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", box.x, box.y, box.width, box.height);
    };
    int seen = 0;
    for (int look = 0; look < 10; ++look) {
        Rect words{}, bubble{}, face{};
        AtTheDraw([&] {
            for (const Ref<Text>& text : Canvas::Main()->NodeRef()->GetAllInChildren<Text>()) {
                if (text->GetText() == sent && CanvasView::IsVisible(text->NodeRef()))
                    words = Canvases::ScreenRect(text->NodeRef()->Parent());
            }
            bubble = Canvases::ScreenRect(Target("UIPFriend/ImgBg/ImgNPC/ImgTalk").Find());
            face = Canvases::ScreenRect(Target("UIPFriend/ImgBg/ImgNPC").Find());
        });
        if (words.width == 0) break;
        ++seen;
        EXPECT_FALSE(words.Overlaps(bubble))
            << "the words at " << where(words) << " lie on the bubble at " << where(bubble) << " at look " << look;
        EXPECT_FALSE(words.Overlaps(face)) << "the words at " << where(words) << " lie on the face at " << where(face);
        if (look == 2) Look("request_sent_over_the_empty_list");
        Wait(0.15f);
    }
    EXPECT_GT(seen, 0) << "no words said the request was sent";
    EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty());
}

TEST_P(FloatTipsOn, TheSettingsPage) {
    StartTown(Town(5));
    Tap("UIPMainGameMenu/*/BtnSetting");
    WaitUntilVisible("UIPSetting/ImageBG/Page1/BtnConnect");
    Wait(0.6f);
    Tap("UIPSetting/ImageBG/Page1/BtnConnect");
    ExpectClearWhile("UIPSetting.NoAccountService", "refused_on_the_settings");
}

// The thanks for an advert watched to pay an order come up over the orders page: whole in their pill, and clear of
// the page's buttons and words.
TEST_P(FloatTipsOn, TheOrdersPageThanksForAnAdvertWatched) {
    StartTown(Town(30));
    const Target centre(OrderCenterBuilding::instance->node().Child(0));
    GameView::PanTo(Game(), centre);
    Tap(centre);
    WaitUntilVisible("UIPOrderList/BtnSend");
    ASSERT_TRUE(OrderListMgr::instance().GetCurrAdOrder());
    Wait(0.5f);
    Tap("UIPOrderList/BtnSend");
    WaitUntil("the advert's end", [] { return SaysText("Common.VideoRewardTip"); }, 12);
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_THAT(CanvasView::SpilledTexts(), IsEmpty()) << "at frame " << frame;
        Game().Frames(1);
    }
    Look("thanks_on_the_orders_page");
    ExpectClearWhile("Common.VideoRewardTip", "thanks_on_the_orders_page_later");
}

// A building's suggestion bubble that the camera brings under the HUD's hint stands below it while the hint is seen,
// its text too once opened, and is back over its building once the hint has gone.
TEST_P(FloatTipsOn, TheHudsHintOverABubble) {
    StartTown(Town(20));
    const Target hint(OnHud("ImgTip"));
    Hud().ShowTip(GameConfig::GetString("FunctionTip1"), 3, Vec3(0), 1);
    Wait(0.5f);
    const Vec2 middle = Canvases::ScreenRect(hint.Find()).Center();
    const auto ground = [](Vec2 screen) { return GameConfig::GetWorldGroundPosByClickPosition(screen, 0); };
    const Ref<Node> spot = Node::Create("Under the hint");
    spot->SetPosition(ground(middle));
    const std::string text = GameConfig::GetString("Common.T103");
    const Ref<Node> bubble = Hud().CreateLittleBubbleTipUI(spot, text, BubbleTipMgr::Flowers, 0)->NodeRef();
    // The bubble stands above its point: the point goes where the bubble's middle comes under the hint's.
    Canvases::Layout();
    const Vec2 rise = Canvases::ScreenRect(bubble->Child("ImgBubble")).Center() - Canvases::LocalToScreen(bubble);
    spot->SetPosition(ground(middle - rise));
    Wait(0.1f);
    // As the player sees it, and a finger on the bubble they see.
    std::vector<std::string> faults;
    Vec2 seen(0);
    AtTheDraw([&] {
        faults = CanvasView::OverlayFaults();
        seen = Canvases::ScreenRect(bubble->Child("ImgBubble")).Center();
    });
    EXPECT_THAT(faults, IsEmpty());
    Look("hint_over_a_bubble");
    Tap(Target(seen));
    Wait(0.5f);
    EXPECT_TRUE(Says(text)) << "the tap reached the bubble";
    AtTheDraw([&] { faults = CanvasView::OverlayFaults(); });
    EXPECT_THAT(faults, IsEmpty());

    WaitUntil("the hint to go", [&] { return !Visible(hint); }, 5);
    Wait(0.1f);
    EXPECT_LT(glm::distance(Canvases::LocalToScreen(bubble), middle - rise), 3.0f) << "back over its place";
}

INSTANTIATE_TEST_SUITE_P(Shapes, FloatTipsOn, testing::Values(Vec2i(1024, 768), Vec2i(1280, 720), Vec2i(1680, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

// The card of a task in hand, in each language: its need and count stand clear of Go, with room between, also as Go
// swells and shrinks.
class TaskCardIn : public Overlays, public testing::WithParamInterface<std::tuple<Language, Vec2i>> {};

TEST_P(TaskCardIn, TheTasksCountStandsClearOfGo) {
    const auto& [language, window] = GetParam();
    OpenIn(language, window);
    StartTown(Town(12).InLanguage(language.language).Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 31011;
        save.storyTaskState = StoryTaskUnit::InProgress;
    }));
    Tap("UIPMainGameMenu/BtnPlotTask");
    const std::string card = "UIPPlotTaskDialog/CloudBG/LittleBG";
    WaitUntilVisible(card + "/BtnShow");
    Wait(0.6f);
    Look("task_card");
    const auto where = [](const Rect& box) {
        return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", box.x, box.y, box.width, box.height);
    };
    for (int step = 0; step < 8; ++step) {
        Rect count{}, need{}, go{};
        AtTheDraw([&] {
            count = CanvasView::LettersOf(Target(card + "/ProgressCnt").Find()->Get<Text>());
            need = CanvasView::LettersOf(Target(card + "/TxtBuildingName").Find()->Get<Text>());
            // With a little room round it, as its rim is drawn a little beyond it.
            const Rect button = Canvases::ScreenRect(Target(card + "/BtnShow").Find());
            go = Rect::FromCorners(button.Min() - 6.0f, button.Max() + 6.0f);
        });
        ASSERT_GT(count.width, 0);
        EXPECT_FALSE(count.Overlaps(go)) << "the count at " << where(count) << " lies on Go at " << where(go) << " at "
                                         << step * 0.15f << " s";
        EXPECT_FALSE(need.Overlaps(count))
            << "the need at " << where(need) << " runs into the count at " << where(count);
        Wait(0.15f);
    }
}

const auto kLanguagesAndShapes = testing::Combine(
    testing::ValuesIn(kLanguages), testing::Values(Vec2i{1024, 768}, Vec2i{1280, 720}, Vec2i{1680, 720}));
std::string LanguageAndShape(const testing::TestParamInfo<std::tuple<Language, Vec2i>>& info) {
    const Vec2i window = std::get<1>(info.param);
    return fmt::format("{}{}x{}", std::get<0>(info.param).name, window.x, window.y);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, TaskCardIn, kLanguagesAndShapes, LanguageAndShape);

// Once an advert is watched, the next advert's customer slides onto the map and the thanks come up: at no frame, as the
// player sees it, does her pin lie under the thanks, which then stay for their time.
class AdvertThanksIn : public Overlays, public testing::WithParamInterface<std::tuple<Language, Vec2i>> {
protected:
    // A grown town in the language and size asked, with the orders window open, and the advert of its customer played;
    // the customer whose advert it was.
    OrderPtr WatchTheAdvert() {
        const auto& [language, window] = GetParam();
        OpenIn(language, window);
        StartTown(Town(30).InLanguage(language.language));
        const Target centre(OrderCenterBuilding::instance->node().Child(0));
        GameView::PanTo(Game(), centre);
        Tap(centre);
        WaitUntilVisible("UIPOrderList/BtnSend");
        const OrderPtr watched = OrderListMgr::instance().GetCurrAdOrder();
        EXPECT_TRUE(watched) << "no advert to watch";
        Wait(0.5f);
        Tap("UIPOrderList/BtnSend");
        return watched;
    }
};

TEST_P(AdvertThanksIn, TheNextCustomersPinComesInClearOfThem) {
    const OrderPtr watched = WatchTheAdvert();
    ASSERT_TRUE(watched);
    WaitUntil("the next customer", [&] { return OrderListMgr::instance().GetCurrAdOrder() != watched; }, 12);
    const OrderPtr next = OrderListMgr::instance().GetCurrAdOrder();
    ASSERT_TRUE(next) << "no customer followed";
    const Target pin(fmt::format("UIPOrderList/ImgMap/BtnOrder{}", next->m_DstIdx));
    // The pin as far as the map shows it, and the thanks' pill as drawn, popping in or not.
    const auto seenOf = [](const Ref<Node>& node) {
        Rect box = Canvases::ScreenRect(node);
        for (Ref<Node> above = node->Parent(); above; above = above->Parent()) {
            if (!above->Get<Mask>()) continue;
            const Rect mask = Canvases::ScreenRect(above);
            const Vec2 low = glm::max(box.Min(), mask.Min()), high = glm::max(low, glm::min(box.Max(), mask.Max()));
            box = Rect::FromCorners(low, high);
        }
        return box;
    };
    int thanked = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Rect seen{}, thanks{};
        AtTheDraw([&] {
            seen = seenOf(pin.Find());
            if (const Ref<Node> tip = FindNode(UIFloatTips::FLOAT_TIPS_DLG_PAGENAME); tip && tip->ActiveInHierarchy())
                thanks = Canvases::ScreenRect(tip);
        });
        if (thanks.width == 0) continue;
        ++thanked;
        EXPECT_FALSE(seen.width > 0 && seen.height > 0 && seen.Overlaps(thanks))
            << "the pin at " << Where(seen) << " lies under the thanks at " << Where(thanks) << " at frame " << frame;
    }
    EXPECT_GT(thanked, 0) << "no thanks";
    Look("thanks_and_the_next_customer");
    Wait(2);
    EXPECT_TRUE(SaysText("Common.VideoRewardTip")) << "the thanks went early";
}

// The thanks stand wholly inside the orders window that they thank in, also where a wide screen leaves room beside
// it, never across its frame, and off the advert's play box that they thank for, from their pop until they go.
TEST_P(AdvertThanksIn, TheThanksStandInsideTheWindowAndOffThePlayBox) {
    ASSERT_TRUE(WatchTheAdvert());
    WaitUntil("the thanks", [] { return SaysText("Common.VideoRewardTip"); }, 12);
    for (int look = 0; look < 8 && SaysText("Common.VideoRewardTip"); ++look) {
        Wait(0.4f);
        Rect thanks{}, frame{};
        std::optional<Rect> play;
        AtTheDraw([&] {
            if (const Ref<Node> tip = FindNode(UIFloatTips::FLOAT_TIPS_DLG_PAGENAME); tip && tip->ActiveInHierarchy())
                thanks = Canvases::ScreenRect(tip);
            frame = Canvases::ScreenRect(Target("UIPOrderList/ImageBG").Find());
            if (const Ref<Node> box = Target("UIPOrderList/ImgNeedListBg/ImgAd").Find();
                box && CanvasView::IsVisible(box))
                play = Canvases::ScreenRect(box);
        });
        if (thanks.width == 0) break;
        const bool inside = glm::all(glm::greaterThanEqual(thanks.Min(), frame.Min())) &&
                            glm::all(glm::lessThanEqual(thanks.Max(), frame.Max()));
        EXPECT_TRUE(inside) << "the thanks at " << Where(thanks) << " stand outside the window at " << Where(frame);
        EXPECT_THAT(CanvasView::OverlayFaults(), IsEmpty()) << "look " << look;
        if (play)
            EXPECT_FALSE(thanks.Overlaps(*play))
                << "the thanks at " << Where(thanks) << " lie on the play box at " << Where(*play);
        if (look == 1) Look("thanks_off_the_play_box");
    }
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, AdvertThanksIn, kLanguagesAndShapes, LanguageAndShape);

// On a visit, a finger held on the count of tree helps left opens the words that explain it: they stand whole on the
// screen and leave the visited town's name on the card uncovered, in each language; neither they nor the card lie on
// its name board.
class VisitCardIn : public Overlays, public testing::WithParamInterface<std::tuple<Language, Vec2i>> {
protected:
};

TEST_P(VisitCardIn, TheVisitCardAndItsWordsLeaveTheVisitedTownsNamesInView) {
    const auto& [language, window] = GetParam();
    OpenIn(language, window);
    VisitTheFirstFriend(language.language);
    const std::string count = "UIPVisitOtherMenu/Image/ImgHelpNum";
    ASSERT_TRUE(Visible(count));
    Game().Press(Target(count));
    Wait(0.3f);
    // Whichever way they open, what counts is what they cover.
    Ref<Node> words = Target("UITextBriefDownCell/ImgBg").Find();
    if (!words) words = Target("UITextBriefUpCell/ImgBg").Find();
    ASSERT_TRUE(words) << "no words opened";
    Rect shown{}, name{};
    AtTheDraw([&] {
        shown = Canvases::ScreenRect(words);
        name = Canvases::ScreenRect(Target("UIPVisitOtherMenu/Image/TxtName").Find());
    });
    Look("tree_helps_words_and_the_name");
    // The visited town's name board, as the visit shows the town, lies clear of the card and of the words.
    std::vector<Rect> boards;
    Rect card{};
    AtTheDraw([&] {
        card = Canvases::ScreenRect(Target("UIPVisitOtherMenu/Image").Find());
        for (const VisitOtherBuildingDataAndGO& built : VisitMgr::instance().pVisitBuildingList()) {
            const Ref<Node> label = built.m_GOBuilding ? built.m_GOBuilding->Find("TamwickName") : nullptr;
            if (const auto seen = label ? ClearView::ScreenBoxOf(label) : std::nullopt) boards.push_back(*seen);
        }
    });
    ASSERT_FALSE(boards.empty()) << "no name board in view";
    for (const Rect& board : boards) {
        EXPECT_FALSE(card.Overlaps(board))
            << "the card at " << Where(card) << " lies on the name board at " << Where(board);
        EXPECT_FALSE(shown.Overlaps(board)) << "the words lie on the name board at " << Where(board);
    }
    EXPECT_FALSE(shown.Overlaps(name)) << "the words at " << Where(shown) << " lie on the name at " << Where(name);
    const Vec2 screen(Screen::Size());
    EXPECT_TRUE(shown.x >= 0 && shown.y >= 0 && shown.Max().x <= screen.x && shown.Max().y <= screen.y)
        << "the words at " << Where(shown) << " leave the screen";
    Game().Lift();
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, VisitCardIn, kLanguagesAndShapes, LanguageAndShape);

// Each piece that comes up by itself over the town or the HUD, at the three shapes of screen: it leaves the HUD's
// buttons, the hint at the top and what they speak of in view, and a finger that goes for it reaches it.
class OverOthersAt : public Overlays, public testing::WithParamInterface<Vec2i> {
protected:
    void SetUp() override {
        Overlays::SetUp();
        options.launch.size = GetParam();
    }

    // The HUD's buttons and words, as the pieces over the town must leave them.
    static std::vector<Rect> HudButtons() {
        std::vector<Rect> taken;
        for (const Ref<Node>& part : Hud().NodeRef()->Children()) {
            if (part != Hud().pTitleUIRoot) std::ranges::move(ClearSpot::Taken(part), std::back_inserter(taken));
        }
        return taken;
    }

    // A level-20 town with the giving tree's hint up at its home, and a sign on a walker in the middle of the view,
    // with the way that the walker takes to bring the sign under the hint.
    struct WalkingSign {
        Target strip{OnHud("ImgTip")};
        Ref<Node> walker, sign;
        Rect home{};
        Vec3 from{0}, to{0};
    };
    void ASignThatWalksToTheHint(WalkingSign& walking) {
        StartTown(Town(20));
        const Ref<Node> tree = FindBuilding(BuildingId::GivingTree)->NodeRef();
        walking.walker = Node::Create("Walker");
        walking.walker->SetPosition(
            GameConfig::GetWorldGroundPosByClickPosition(Vec2(Screen::Size()) * Vec2(0.5f, 0.3f), 0));
        walking.sign = GameConfig::CreateCommonTip(walking.walker, "tip3", Vec3(0, 2, 0), {}, 0, false);
        Hud().ShowTip(GameConfig::GetString("FunctionTip1"), 60, tree->Position(), 1, tree);
        Wait(0.6f);
        ASSERT_TRUE(Visible(walking.strip));
        walking.home = Canvases::ScreenRect(walking.strip.Find());
        const Ray ray = GameConfig::ScreenPosToRay(walking.home.Center());
        const Vec3 sign = walking.sign->Position();
        const float depth = glm::dot(sign - ray.origin, ray.direction) / glm::dot(ray.direction, ray.direction);
        walking.from = walking.walker->Position();
        walking.to = ray.At(depth) - (sign - walking.from);
    }

    // The walker brings the sign to where the hint comes up, a step at a time.
    void WalkUnderTheHint(const WalkingSign& walking) {
        for (float share = 0; share <= 1; share += 0.05f) {
            walking.walker->SetPosition(glm::mix(walking.from, walking.to, share));
            Wait(0.05f);
        }
        Wait(0.5f);
    }
    // The sign stands where the hint comes up, and the hint has stepped off it.
    void ExpectTheHintBelowTheSign(const WalkingSign& walking) {
        std::optional<Rect> seen;
        Rect hint{};
        AtTheDraw([&] {
            seen = ClearView::ScreenBoxOf(walking.sign);
            hint = Canvases::ScreenRect(walking.strip.Find());
        });
        ASSERT_TRUE(seen && Visible(walking.strip));
        ASSERT_TRUE(seen->Overlaps(walking.home))
            << "the sign at " << Where(*seen) << " is not where the hint comes up";
        EXPECT_FALSE(seen->Overlaps(hint)) << "the hint at " << Where(hint) << " lies on the sign at " << Where(*seen);
        walking.sign->Destroy();
    }

    // The idle player's hint of the giving tree, up and seen.
    void HintIsUp(float seconds = 12) {
        Hud().ShowTip(GameConfig::GetString("FunctionTip1"), seconds, Vec3(0), 1);
        Wait(0.5f);
        ASSERT_TRUE(Visible(OnHud("ImgTip")));
    }

    // A town of `level` whose giving tree shows that its fruit is ripe, dragged until that sign stands where the hint
    // comes up; with `zoomedOut`, the wheel first turned as far out as the town goes.
    void TheTreesSignWhereTheHintComesUp(Ref<Node>& tree, Ref<Node>& sign, int level = 20, bool zoomedOut = false,
                                         const Language& language = kLanguages[0]) {
        options.locale = language.locale;
        StartTown(Town(level).InLanguage(language.language));
        // A long absence ripens the tree's fruit, and the new day's gift is taken.
        Skip(100'000);
        WaitUntilVisible("UIPSignIn/ImageBG/BtnOK");
        Wait(0.5f);
        Tap("UIPSignIn/ImageBG/BtnOK");
        WaitUntilGone("UIPSignIn");
        if (zoomedOut) {
            for (int notch = 0; notch < 40; ++notch) {
                Input::FeedWheel(-1, Vec2(Screen::Size()) / 2.0f);
                Game().Frames(3);
            }
            Wait(1);
        }
        tree = FindBuilding(BuildingId::GivingTree)->NodeRef();
        const std::vector<Ref<Node>> signs = GameConfig::SignsOver(tree);
        ASSERT_FALSE(signs.empty()) << "the tree shows no sign";
        sign = signs.front();
        const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
        DragTownUntil(sign, Vec2(middle.x, Screen::Size().y - 156.0f * Screen::Size().y / 720.0f), 12);
    }

    // A grown level-30 town seen from as far out as the wheel goes, the tree's sign where the hint comes up, and the
    // hint of the tree up.
    void TheTreesHintFromAfar(Ref<Node>& tree, const Language& language = kLanguages[0]) {
        Ref<Node> sign;
        ASSERT_NO_FATAL_FAILURE(TheTreesSignWhereTheHintComesUp(tree, sign, 30, true, language));
        Hud().ShowTip(GameConfig::GetString("FunctionTip1"), 12, tree->Position(), 1, tree);
        Wait(0.6f);
    }

    // What is seen of `piece`, with all that it draws beyond its box (as the hint's bulb), lies on neither the tree
    // nor any sign in view, nor on `besides` while that is seen, nor on the HUD's buttons, and its words fit.
    void ExpectTheTreeInViewBeside(const Target& piece, const Ref<Node>& tree, const std::optional<Target>& besides,
                                   std::string_view look) {
        const auto drawn = [](const Ref<Node>& node) {
            Rect box = Canvases::ScreenRect(node);
            for (const Ref<Image>& image : node->GetAllInChildren<Image>()) {
                const Rect part = Canvases::ScreenRect(image->NodeRef());
                box = Rect::FromCorners(glm::min(box.Min(), part.Min()), glm::max(box.Max(), part.Max()));
            }
            return box;
        };
        std::optional<Rect> crown, other;
        std::vector<Rect> signs;
        Rect seen{};
        AtTheDraw([&] {
            crown = ClearView::ScreenBoxOf(tree);
            seen = drawn(piece.Find());
            if (besides && Visible(*besides)) other = drawn(besides->Find());
            GameConfig::ForEachSignShown([&](const Ref<Node>& sign, const Ref<Node>&) {
                if (const std::optional<Rect> box = ClearView::ScreenBoxOf(sign)) signs.push_back(*box);
            });
        });
        Look(look);
        ASSERT_TRUE(crown);
        ASSERT_TRUE(Visible(piece));
        EXPECT_FALSE(crown->Overlaps(seen))
            << piece.Name() << " at " << Where(seen) << " lies on the tree at " << Where(*crown);
        for (const Rect& sign : signs)
            EXPECT_FALSE(sign.Overlaps(seen))
                << piece.Name() << " at " << Where(seen) << " lies on a sign at " << Where(sign);
        if (other)
            EXPECT_FALSE(other->Overlaps(seen))
                << piece.Name() << " at " << Where(seen) << " lies on " << besides->Name() << " at " << Where(*other);
        for (const Rect& taken : HudButtons())
            EXPECT_FALSE(seen.Overlaps(taken)) << piece.Name() << " lies on the HUD at " << Where(taken);
        EXPECT_THAT(CanvasView::SpilledTexts(), IsEmpty());
    }

    // A level-20 town with a pond to fish in and bait for it, so that the fishing hut shows its sign, dragged until
    // that sign stands where the hint and the town hall's toasts come up.
    void TheHutsSignWhereTheHintComesUp(Ref<Node>& sign) {
        StartTown(Town(20).With(ItemId::NormalBait, 3).Edit([](PlayerDataFromLocal& data) {
            data.fishingAreaList = {{.m_Id = FishingAreaId::First, .m_Lock = false}};
        }));
        // The hut's sign waits a second after the last change of the barn.
        Wait(1.2f);
        ASSERT_TRUE(FishingHunterBuilding::instance);
        const std::vector<Ref<Node>> signs = GameConfig::SignsOver(FishingHunterBuilding::instance->NodeRef());
        ASSERT_FALSE(signs.empty()) << "the fishing hut shows no sign";
        sign = signs.front();
        const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
        DragTownUntil(sign, Vec2(middle.x, Screen::Size().y - 156.0f * Screen::Size().y / 720.0f), 12);
    }

    // `piece`, up and seen, lies on neither the fishing hut's sign nor the HUD's buttons, and a tap in the middle of
    // the sign is the hut's: it takes the player to the fishing island.
    void ExpectTheHutsSignClearOf(const Target& piece, const Ref<Node>& sign, std::string_view look) {
        std::optional<Rect> seen;
        Rect over{};
        AtTheDraw([&] {
            seen = ClearView::ScreenBoxOf(sign);
            over = Canvases::ScreenRect(piece.Find());
        });
        Look(look);
        ASSERT_TRUE(seen);
        ASSERT_TRUE(Visible(piece));
        EXPECT_FALSE(seen->Overlaps(over))
            << piece.Name() << " at " << Where(over) << " lies on the sign at " << Where(*seen);
        for (const Rect& taken : HudButtons())
            EXPECT_FALSE(over.Overlaps(taken)) << piece.Name() << " lies on the HUD at " << Where(taken);
        TapTheMiddleOf(Target(sign));
        WaitUntil("the fishing island", [] { return GameConfig::m_IsOnFishHunter; }, 6);
    }

    // Drags the town with a finger, as a player would, until the middle of `thing` stands within `near` pixels of `at`.
    void DragTownUntil(const Ref<Node>& thing, Vec2 at, float near) {
        const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
        for (int drag = 0; drag < 12; ++drag) {
            const std::optional<Rect> seen = ClearView::ScreenBoxOf(thing);
            ASSERT_TRUE(seen);
            const Vec2 far = at - seen->Center();
            if (glm::length(far) < near) break;
            const Vec2 way = glm::clamp(far, -middle * 0.8f, middle * 0.8f);
            Game().Press(middle - way / 2.0f);
            Game().SlideTo(middle + way / 2.0f);
            Wait(0.2f);
            Game().Lift();
            Wait(0.3f);
        }
    }

    // A level-20 town whose town hall shows the sign of an achievement reached, `seen` there, with the camera on the
    // hall.
    void TheTownHallsSignInView(Ref<Node>& sign, Rect& seen) {
        StartTown(Town(20));
        PlayerMgr::instance().AddRecordsCnt(ERecordsType::ColletMilkCount, 45);
        WaitUntilVisible("UIPAchiCollectableTip");
        const Ref<Building> hall = BuildingMgr::instance().GetBuildingByConfigId(BuildingId::Main);
        ASSERT_TRUE(hall);
        GameView::PanTo(Game(), hall->NodeRef());
        WaitUntilGone("UIPAchiCollectableTip", 12);
        Wait(1);
        const std::vector<Ref<Node>> signs = GameConfig::SignsOver(hall->NodeRef());
        ASSERT_FALSE(signs.empty()) << "the town hall shows no sign";
        sign = signs.front();
        const std::optional<Rect> box = ClearView::ScreenBoxOf(sign);
        ASSERT_TRUE(box);
        seen = *box;
    }

    // The `part` of a suggestion's bubble that is seen lies on neither the town hall's sign nor the HUD's buttons, and
    // a tap in the middle of the sign is the sign's: it opens the sign's page and leaves the bubble as it was.
    void ExpectTheHallsSignClearOf(const Ref<Node>& bubble, std::string_view part, const Ref<Node>& sign,
                                   std::string_view look) {
        Rect over{};
        std::optional<Rect> now;
        AtTheDraw([&] {
            over = Canvases::ScreenRect(bubble->Child(part));
            now = ClearView::ScreenBoxOf(sign);
        });
        Look(look);
        ASSERT_TRUE(now);
        EXPECT_FALSE(over.Overlaps(*now)) << part << " at " << Where(over) << " lies on the sign at " << Where(*now);
        for (const Rect& taken : HudButtons())
            EXPECT_FALSE(over.Overlaps(taken)) << part << " lies on the HUD at " << Where(taken);
        const bool open = bubble->Child("ImgTip")->ActiveInHierarchy();
        TapTheMiddleOf(Target(now->Center()));
        // Long enough for a bubble that the tap closed to have gone.
        Wait(1.5f);
        ASSERT_TRUE(bubble) << "the tap on the sign closed the bubble";
        EXPECT_EQ(bubble->Child("ImgTip")->ActiveInHierarchy(), open) << "the tap on the sign was the bubble's";
        EXPECT_GT(UISystem::pPageController().GetModalPageCnt(), 0) << "the tap on the sign opened nothing";
    }
};

// An achievement reached while the hint is up: its toast comes below the hint, which reads whole.
TEST_P(OverOthersAt, AnAchievementsToastLeavesTheHintWhole) {
    StartTown(Town(20));
    HintIsUp();
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::ColletMilkCount, 45);
    WaitUntilVisible("UIPAchiCollectableTip");
    Wait(0.6f);
    std::vector<std::string> faults;
    Rect toast{}, hint{};
    AtTheDraw([&] {
        faults = CanvasView::OverlayFaults();
        toast = Canvases::ScreenRect(Target("UIPAchiCollectableTip").Find());
        hint = Canvases::ScreenRect(Target(OnHud("ImgTip")).Find());
    });
    Look("toast_and_hint");
    EXPECT_FALSE(toast.Overlaps(hint)) << "the toast at " << Where(toast) << " lies on the hint at " << Where(hint);
    EXPECT_THAT(faults, IsEmpty());
    // A tap on the toast is still the toast's: it takes the camera to the town hall, and goes.
    TapTheMiddleOf("UIPAchiCollectableTip");
    WaitUntilGone("UIPAchiCollectableTip", 2);
}

// A finger that goes down on the hint as it starts to fade, and comes up a moment later, is the hint's: the camera
// glides to its place, and nothing of the town under it opens.
TEST_P(OverOthersAt, TheHintTappedAsItFadesTakesTheTap) {
    StartTown(Town(20));
    const Vec3 before = CameraCtrl::instance().pCameraTrans()->Position();
    Hud().ShowTip(GameConfig::GetString("FunctionTip1"), 1, before + Vec3(8, 0, -8), 1);
    // The fade begins at 1 s; the finger is down within it, and up after it would have ended.
    Wait(1.05f);
    Hold(OnHud("ImgTip"), 0.3f);
    Wait(2.5f);
    EXPECT_EQ(UISystem::pPageController().GetModalPageCnt(), 0) << CanvasView::Pages().back();
    EXPECT_GT(glm::distance(CameraCtrl::instance().pCameraTrans()->Position(), before), 1.0f)
        << "the camera went nowhere";
}

// A suggestion bubble over a building that stands under a HUD button, or under the level bar at the top, stands
// clear of it, whole on the screen, and a tap on it opens its words rather than what lies under it.
TEST_P(OverOthersAt, ABubbleUnderTheHudsButtonsStandsClearOfThem) {
    StartTown(Town(20));
    const std::string text = GameConfig::GetString("Common.T109");
    for (const char* under : {"BtnOrderEntry", "BtnTrainEntry", "BtnExpLvl"}) {
        const Ref<Node> button = Target(OnHud(under)).Find();
        ASSERT_TRUE(button) << under;
        const Vec2 middle = Canvases::ScreenRect(button).Center();
        const auto [spot, bubble] = BubbleWithItsMiddleAt(middle, text, "Under a button");
        Wait(0.3f);
        Rect seen{};
        AtTheDraw([&] { seen = Canvases::ScreenRect(bubble->Child("ImgBubble")); });
        Look(fmt::format("bubble_under_{}", under));
        const Vec2 screen(Screen::Size());
        EXPECT_TRUE(seen.x >= 0 && seen.y >= 0 && seen.Max().x <= screen.x && seen.Max().y <= screen.y)
            << "under " << under << " it spills off the screen: " << Where(seen);
        for (const Rect& taken : HudButtons())
            EXPECT_FALSE(seen.Overlaps(taken))
                << "under " << under << " it lies under the HUD at " << Where(taken) << "; it is at " << Where(seen);
        Tap(Target(seen.Center()));
        Wait(0.5f);
        EXPECT_TRUE(Says(text)) << "under " << under << " the tap did not reach the bubble";
        EXPECT_EQ(UISystem::pPageController().GetModalPageCnt(), 0) << CanvasView::Pages().back();
        bubble->Destroy();
        spot->Destroy();
        Wait(0.2f);
    }
}

// The buttons at the foot of the HUD slide away and back, as they do for the building editor: a bubble that stepped
// clear of the orders' button stands over its building while the buttons are away, and steps clear again once they
// are back, where a tap on it is its own.
TEST_P(OverOthersAt, ABubbleFollowsTheHudsButtonsAwayAndBack) {
    StartTown(Town(20));
    const std::string text = GameConfig::GetString("Common.T109");
    const Rect button = Canvases::ScreenRect(Target(OnHud("BtnOrderEntry")).Find());
    const auto [spot, bubble] = BubbleWithItsMiddleAt(button.Center(), text, "Under the orders");
    const auto seen = [&] {
        Rect box{};
        AtTheDraw([&] { box = Canvases::ScreenRect(bubble->Child("ImgBubble")); });
        return box;
    };
    const auto clearOfTheHud = [&](std::string_view when) {
        const Rect box = seen();
        for (const Rect& taken : HudButtons())
            EXPECT_FALSE(box.Overlaps(taken))
                << when << " it lies under the HUD at " << Where(taken) << "; it is at " << Where(box);
        return box;
    };
    Wait(0.3f);
    clearOfTheHud("at first");
    Hud().HideAllBottomBtns();
    Wait(1);
    const Rect away = seen();
    EXPECT_TRUE(away.Overlaps(button)) << "with the buttons away it stays off their place, at " << Where(away);
    Hud().ShowAllBottomBtns();
    Wait(1);
    const Rect back = clearOfTheHud("with the buttons back");
    Tap(Target(back.Center()));
    Wait(0.5f);
    EXPECT_TRUE(Says(text)) << "the tap did not reach the bubble";
    EXPECT_EQ(UISystem::pPageController().GetModalPageCnt(), 0) << CanvasView::Pages().back();
}

// A HUD button is put out of a finger's reach and back in three ways: its node hidden, its pictures switched off, or
// its pictures made to let touches through. While it is out of reach a bubble under it stands over its building;
// once it is back, the bubble steps clear of it, and a tap in the button's middle is the button's.
TEST_F(Overlays, ABubbleStepsClearOfAHudButtonThatComesBackAndATapThereIsTheButtons) {
    StartTown(Town(20));
    const std::string text = GameConfig::GetString("Common.T109");
    const Ref<Node> button = Target(OnHud("BtnOrderEntry")).Find();
    ASSERT_TRUE(button);
    const Rect place = Canvases::ScreenRect(button);
    // Its pictures alone: its words, switched off, would say that it changed by themselves.
    std::vector<Ref<Graphic>> pictures;
    button->Visit(Search::WithInactive, [&pictures](const Node& node) {
        for (const Ref<Graphic>& picture : node.GetAll<Graphic>()) {
            if (!dynamic_cast<const Text*>(picture.Get())) pictures.push_back(picture);
        }
    });
    const auto where = [](const Rect& box) {
        return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", box.x, box.y, box.width, box.height);
    };
    struct Way {
        const char* name;
        std::function<void(bool)> reachable;
    };
    const Way ways[] = {
        {"hidden", [&](bool on) { button->SetActive(on); }},
        {"its pictures switched off",
         [&](bool on) {
             for (const auto& picture : pictures) picture->SetEnabled(on);
         }},
        {"its pictures letting touches through",
         [&](bool on) {
             for (const auto& picture : pictures) picture->SetRaycastTarget(on);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.reachable(false);
        Wait(0.3f);
        const auto [spot, bubble] = BubbleWithItsMiddleAt(place.Center(), text, "Under the orders");
        const auto seen = [&] {
            Rect box{};
            AtTheDraw([&] { box = Canvases::ScreenRect(bubble->Child("ImgBubble")); });
            return box;
        };
        Wait(0.5f);
        ASSERT_TRUE(seen().Overlaps(place)) << "with the button out of reach the bubble keeps off its place";
        way.reachable(true);
        Wait(0.5f);
        const Rect back = seen();
        EXPECT_FALSE(back.Overlaps(place))
            << "the bubble at " << where(back) << " lies on the button at " << where(place);
        TapTheMiddleOf(Target(button));
        WaitUntilVisible("UIPOrderList/BtnClose", 3);
        EXPECT_FALSE(Says(text)) << "the tap on the button opened the bubble";
        Tap("UIPOrderList/BtnClose");
        WaitUntilGone("UIPOrderList");
        bubble->Destroy();
        spot->Destroy();
        Wait(0.5f);
    }
}

// A suggestion's bubble comes up over the barn while a finger is down on it: the finger's lift is the barn's, which
// opens, and the bubble takes touches again once the finger is up.
TEST_F(Overlays, ABubbleThatComesUpUnderAFingerThatIsDownLeavesItsLiftToWhatItWentDownOn) {
    StartTown(Town(20));
    const std::string text = GameConfig::GetString("Common.T109");
    const Target barn = BuildingOf(BuildingId::Barn);
    GameView::PanTo(Game(), barn);
    const Vec2 at = Game().Reach(barn);
    Game().Press(Target(at));
    Wait(0.05f);
    const auto [spot, bubble] = BubbleWithItsMiddleAt(at, text, "Under the finger");
    Wait(0.1f);
    ASSERT_TRUE(Canvases::ScreenRect(bubble->Child("ImgBubble")).Contains(at)) << "the bubble is not under the finger";
    Game().Lift();
    WaitUntilVisible("UIPBarn", 3);
    EXPECT_FALSE(Says(text)) << "the lift opened the bubble";
    Tap("UIPBarn/ImageBG/BtnClose");
    WaitUntilGone("UIPBarn");
    Wait(0.3f);
    Tap(Target(Canvases::ScreenRect(bubble->Child("ImgBubble")).Center()));
    Wait(0.5f);
    EXPECT_TRUE(Says(text)) << "once the finger was up, a tap did not reach the bubble";
}

TEST_P(OverOthersAt, TheTasksCountStandsClearOfGo) {
    OpenTheTask(31011, StoryTaskUnit::InProgress);
    const std::string card = "UIPPlotTaskDialog/CloudBG/LittleBG";
    WaitUntilVisible(card + "/BtnShow");
    Wait(0.6f);
    Look("task_card");
    for (int step = 0; step < 8; ++step) {
        Rect count{}, go{};
        AtTheDraw([&] {
            count = CanvasView::LettersOf(Target(card + "/ProgressCnt").Find()->Get<Text>());
            // With a little room round it, as its rim is drawn a little beyond it.
            const Rect button = Canvases::ScreenRect(Target(card + "/BtnShow").Find());
            go = Rect::FromCorners(button.Min() - 6.0f, button.Max() + 6.0f);
        });
        ASSERT_GT(count.width, 0);
        EXPECT_FALSE(count.Overlaps(go)) << "the count at " << Where(count) << " lies on Go at " << Where(go) << " at "
                                         << step * 0.15f << " s";
        Wait(0.15f);
    }
}

// A friend's gift that comes while the camera looks at the edge of the town, by the mine, where few of the places
// over which balloons float are in view: its balloon comes up whole in the view and under none of the HUD's buttons.
TEST_P(OverOthersAt, AGiftsBalloonAtTheEdgeOfTheTownComesUpInView) {
    StartTown(Town(30));
    const Ref<CantMoveBuilding> mine = CantMoveBuilding::Find(CantMoveBuilding::MINE);
    ASSERT_TRUE(mine);
    for (const Vec3& corner : {Vec3(-40, 0, 0), Vec3(0, 0, -40)}) {
        CameraCtrl::instance().MoveTo(mine->NodeRef()->Position() + corner, ECamMoveMethod::Linear,
                                      CameraCtrl::instance().GetCurrZoomFactor(), 0);
        Wait(0.5f);
        static int serial = 900;
        wire::G2C_NotifyGift notice;
        notice.m_GiftList.push_back(
            {.m_SerialId = ++serial, .m_FromPlayerId = 5000, .m_FromHeadResIcon = 5, .m_FromVillageName = "Annsby"});
        GiftMgr::instance().OnRecvNotifyGift(notice);
        Wait(0.5f);
        const Ref<Airballoon> balloon = GiftMgr::instance().pGiftAirballoonList().back();
        ASSERT_TRUE(balloon);
        std::optional<Rect> seen;
        AtTheDraw([&] { seen = ClearView::ScreenBoxOf(balloon->NodeRef()); });
        Look(fmt::format("gift_by_the_mine_{}", serial));
        ASSERT_TRUE(seen) << "the balloon is not drawn";
        const Vec2 screen(Screen::Size());
        EXPECT_TRUE(seen->x >= 0 && seen->y >= 0 && seen->Max().x <= screen.x && seen->Max().y <= screen.y)
            << "the balloon spills off the screen: " << Where(*seen);
        for (const Rect& taken : HudButtons())
            EXPECT_FALSE(seen->Overlaps(taken))
                << "the balloon lies under the HUD at " << Where(taken) << "; it is at " << Where(*seen);
    }
}

// The giving tree's sign that its fruit is ripe stands where the hint about it comes up: the hint stands below the
// sign, which stays whole in view. The camera glides away by itself, as a tap on a hint or a toast makes it do, and
// back: the hint goes back up, and then below the sign again, as soon as the camera rests, not some while later.
TEST_P(OverOthersAt, TheHintOfTheGivingTreeLeavesItsSignInView) {
    Ref<Node> tree, sign;
    ASSERT_NO_FATAL_FAILURE(TheTreesSignWhereTheHintComesUp(tree, sign));
    const Target strip(OnHud("ImgTip"));
    Hud().ShowTip(GameConfig::GetString("FunctionTip1"), 12, tree->Position(), 1, tree);
    Wait(0.6f);
    std::optional<Rect> seen;
    Rect hint{};
    const auto look = [&](std::string_view name) {
        AtTheDraw([&] {
            seen = ClearView::ScreenBoxOf(sign);
            hint = Canvases::ScreenRect(strip.Find());
        });
        Look(name);
    };
    look("hint_and_the_trees_sign");
    ASSERT_TRUE(seen);
    ASSERT_TRUE(Visible(strip));
    EXPECT_FALSE(seen->Overlaps(hint)) << "the hint at " << Where(hint) << " lies on the sign at " << Where(*seen);
    for (const Rect& taken : HudButtons())
        EXPECT_FALSE(hint.Overlaps(taken)) << "the hint lies on the HUD at " << Where(taken);

    const Rect below = hint;
    CameraCtrl& camera = CameraCtrl::instance();
    const Vec3 there = camera.GetCurrPos();
    const auto glideTo = [&](Vec3 to) {
        // Where the signs stand is worked out afresh just before, as a sign takes another look.
        GameConfig::NoteSignChanged();
        Game().Frames(2);
        camera.MoveTo(to, ECamMoveMethod::Linear, camera.GetCurrZoomFactor(), 0.3f);
        Wait(0.35f);
    };
    glideTo(there + Vec3(6, 0, 6));
    look("hint_with_the_sign_away");
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->Overlaps(hint)) << "the sign at " << Where(*seen) << " is still where the hint stands";
    EXPECT_GT(hint.y, below.y + 1) << "the hint at " << Where(hint) << " did not go back up";
    glideTo(there);
    look("hint_with_the_sign_back");
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->Overlaps(hint)) << "the hint at " << Where(hint) << " lies on the sign at " << Where(*seen);
}

// A grown town seen from as far out as the wheel goes, the tree's sign where the hint comes up: the hint that speaks
// of the tree leaves the tree whole in view, its crown and its sign, and every other sign and button to the finger.
TEST_P(OverOthersAt, TheHintOfTheGivingTreeLeavesTheTreeInViewFromAfar) {
    Ref<Node> tree;
    ASSERT_NO_FATAL_FAILURE(TheTreesHintFromAfar(tree));
    const Target strip(OnHud("ImgTip"));
    ExpectTheTreeInViewBeside(strip, tree, {}, "hint_and_the_tree_from_afar");
    // A tap on it is its own: the camera goes to the tree.
    const Vec3 before = CameraCtrl::instance().GetCurrPos();
    TapTheMiddleOf(strip);
    Wait(2.2f);
    EXPECT_GT(glm::distance(CameraCtrl::instance().GetCurrPos(), before), 0.5f) << "the tap on the hint went elsewhere";
}

// The same in a Chinese script, simplified at the narrower windows and traditional at the widest, where the narrower
// shapes wrap the words otherwise: the hint stands whole beside the tree, and stays where it came to rest from frame
// to frame while nothing moves.
TEST_P(OverOthersAt, TheHintOfTheGivingTreeFromAfarStandsStillInChinese) {
    const Language& language = GetParam().x >= 1680 ? kLanguages[2] : kLanguages[1];
    Ref<Node> tree;
    ASSERT_NO_FATAL_FAILURE(TheTreesHintFromAfar(tree, language));
    const Target strip(OnHud("ImgTip"));
    ExpectTheTreeInViewBeside(strip, tree, {}, "hint_and_the_tree_from_afar_in_chinese");
    Rect rested{};
    AtTheDraw([&] { rested = Canvases::ScreenRect(strip.Find()); });
    for (int step = 1; step <= 15; ++step) {
        Wait(0.1f);
        Rect now{};
        AtTheDraw([&] { now = Canvases::ScreenRect(strip.Find()); });
        EXPECT_LT(glm::distance(now.Min(), rested.Min()) + glm::distance(now.Max(), rested.Max()), 1.0f)
            << "the hint moved from " << Where(rested) << " to " << Where(now) << " at " << step * 0.1f << " s";
    }
}

// The same, and an achievement reached while the hint is up: its toast, which comes below the hint, leaves the tree
// that the hint speaks of in view as the hint does, and the hint too; a tap on it is still its own.
TEST_P(OverOthersAt, AnAchievementsToastLeavesTheTreeOfTheHintInViewFromAfar) {
    Ref<Node> tree;
    ASSERT_NO_FATAL_FAILURE(TheTreesHintFromAfar(tree));
    const Target strip(OnHud("ImgTip"));
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::ColletMilkCount, 45);
    WaitUntilVisible("UIPAchiCollectableTip");
    Wait(0.6f);
    ExpectTheTreeInViewBeside("UIPAchiCollectableTip", tree, strip, "toast_hint_and_the_tree_from_afar");
    ExpectTheTreeInViewBeside(strip, tree, {}, "hint_beside_the_toast");
    TapTheMiddleOf("UIPAchiCollectableTip");
    WaitUntilGone("UIPAchiCollectableTip", 2);
}

// Below the tree's sign, where the hint would step down to, stands the sign of another building: the hint keeps clear
// of both, and a tap on the other sign is that sign's own.
TEST_P(OverOthersAt, TheHintOfTheGivingTreeLeavesTheOtherBuildingsSignsToTheFinger) {
    Ref<Node> tree, treeSign;
    ASSERT_NO_FATAL_FAILURE(TheTreesSignWhereTheHintComesUp(tree, treeSign));
    const Target strip(OnHud("ImgTip"));
    Hud().ShowTip(GameConfig::GetString("FunctionTip1"), 12, tree->Position(), 1, tree);
    Wait(0.6f);
    ASSERT_TRUE(Visible(strip));
    // The town hall's sign, at the depth of the tree's, where the hint stands now.
    const Ray ray = GameConfig::ScreenPosToRay(Canvases::ScreenRect(strip.Find()).Center());
    const float depth =
        glm::dot(treeSign->Position() - ray.origin, ray.direction) / glm::dot(ray.direction, ray.direction);
    const Ref<Node> hall = FindBuilding(BuildingId::Main)->NodeRef();
    bool touched = false;
    const Ref<Node> other = GameConfig::CreateCommonTip(hall, "tip3", ray.At(depth) - hall->Position(),
                                                        {Forever, [&] { touched = true; }}, 0, false);
    Wait(0.3f);
    std::optional<Rect> treeSeen, otherSeen;
    Rect hint{};
    AtTheDraw([&] {
        treeSeen = ClearView::ScreenBoxOf(treeSign);
        otherSeen = ClearView::ScreenBoxOf(other);
        hint = Canvases::ScreenRect(strip.Find());
    });
    Look("hint_and_two_signs");
    ASSERT_TRUE(treeSeen && otherSeen);
    ASSERT_TRUE(Visible(strip));
    EXPECT_FALSE(treeSeen->Overlaps(hint))
        << "the hint at " << Where(hint) << " lies on the tree's sign at " << Where(*treeSeen);
    EXPECT_FALSE(otherSeen->Overlaps(hint))
        << "the hint at " << Where(hint) << " lies on the hall's sign at " << Where(*otherSeen);
    for (const Rect& taken : HudButtons())
        EXPECT_FALSE(hint.Overlaps(taken)) << "the hint lies on the HUD at " << Where(taken);
    TapTheMiddleOf(Target(other));
    Wait(0.3f);
    EXPECT_TRUE(touched) << "the tap on the hall's sign went elsewhere";
    other->Destroy();
}

// A sign that walks in under the hint while the view stays, as a visitor's does, moves the hint below it as one that
// the view brings there does.
TEST_P(OverOthersAt, TheHintStepsBelowASignThatWalksUnderIt) {
    WalkingSign walking;
    ASSERT_NO_FATAL_FAILURE(ASignThatWalksToTheHint(walking));
    // Signs that stand still count as still: the hint does not weigh the town's signs again in every frame.
    const uint64_t still = GameConfig::SignMoves();
    Wait(0.3f);
    EXPECT_EQ(GameConfig::SignMoves(), still) << "a sign of a town that stands still moved";
    WalkUnderTheHint(walking);
    ExpectTheHintBelowTheSign(walking);
}

// A finger held on the town, as on a building that it is tapping or a town that it drags, does not find the hint come
// under it before it lifts: a sign that walks in under the hint meanwhile moves it only once the finger is up.
TEST_P(OverOthersAt, TheHintKeepsItsPlaceWhileAFingerIsDown) {
    WalkingSign walking;
    ASSERT_NO_FATAL_FAILURE(ASignThatWalksToTheHint(walking));
    const Rect& home = walking.home;
    // The finger goes down on the town just below the hint, where it would step to.
    Game().Press(Vec2(home.Center().x, home.Min().y - home.Size().y * 0.75f));
    WalkUnderTheHint(walking);
    EXPECT_EQ(Where(Canvases::ScreenRect(walking.strip.Find())), Where(home))
        << "the hint moved while the finger was down";
    Game().Lift();
    Wait(0.5f);
    ExpectTheHintBelowTheSign(walking);
}

// The idle hint about the giving tree comes up at its usual place while the fishing hut's sign stands there: it
// stands below the sign, which stays whole in view, and a tap on the sign is the hut's.
TEST_P(OverOthersAt, TheHintLeavesTheFishingHutsSignToTheFinger) {
    Ref<Node> sign;
    ASSERT_NO_FATAL_FAILURE(TheHutsSignWhereTheHintComesUp(sign));
    const Ref<Node> tree = FindBuilding(BuildingId::GivingTree)->NodeRef();
    Hud().ShowTip(GameConfig::GetString("FunctionTip1"), 12, tree->Position(), 1, tree);
    Wait(0.6f);
    ASSERT_TRUE(Visible(OnHud("ImgTip")));
    ExpectTheHutsSignClearOf(OnHud("ImgTip"), sign, "hint_and_the_huts_sign");
}

// An achievement reached while the fishing hut's sign stands where its toast comes up: the toast stands below the
// sign, and a tap on the sign is the hut's.
TEST_P(OverOthersAt, AnAchievementsToastLeavesTheFishingHutsSignToTheFinger) {
    Ref<Node> sign;
    ASSERT_NO_FATAL_FAILURE(TheHutsSignWhereTheHintComesUp(sign));
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::ColletMilkCount, 45);
    WaitUntilVisible("UIPAchiCollectableTip");
    Wait(0.6f);
    std::vector<std::string> faults;
    AtTheDraw([&] { faults = CanvasView::OverlayFaults(); });
    EXPECT_THAT(faults, IsEmpty());
    ExpectTheHutsSignClearOf("UIPAchiCollectableTip", sign, "toast_and_the_huts_sign");
}

// On a visit, a help to one tree flies its hearts to their counter at the top: the counter stands clear of the
// marker of the next tree, which the town was dragged to bring under it, so that the tree can be helped next.
TEST_P(OverOthersAt, TheHeartsOfATreeHelpLeaveTheNextTreesMarkerInView) {
    VisitTheFirstFriend();
    const auto markers = [] {
        std::vector<Ref<Node>> found;
        for (const VisitOtherBuildingDataAndGO& built : VisitMgr::instance().pVisitBuildingList()) {
            const Ref<Node> marker = built.m_GOBuilding->Find("tree_help");
            if (marker && marker->ActiveInHierarchy() && marker->Get<Collider3DOnClick>()) found.push_back(marker);
        }
        return found;
    };
    ASSERT_GE(markers().size(), 2u);
    const Ref<Node> next = markers().front();
    const Ref<Node> counter = Target("UIPBarnIconAndFlyItemRoot/ImgHeartBg").Find();
    ASSERT_TRUE(counter);
    const Vec2 home = Canvases::ScreenRect(counter).Center();
    DragTownUntil(next, home, 8);
    if (HasFatalFailure()) return;
    // Another tree in reach of a finger.
    Ref<Node> helped;
    for (const Ref<Node>& marker : markers()) {
        if (marker != next && Target(marker).TakeAim().point) helped = marker;
    }
    ASSERT_TRUE(helped) << "no other tree in reach";
    Tap(helped);
    WaitUntil("the hearts' counter", [&] { return Visible(Target(counter)); }, 3);
    for (int step = 0; step < 6; ++step) {
        Wait(0.3f);
        std::optional<Rect> marker;
        Rect shown{};
        bool up = false;
        AtTheDraw([&] {
            up = Visible(Target(counter));
            marker = ClearView::ScreenBoxOf(next);
            shown = Canvases::ScreenRect(counter);
        });
        if (step == 1) Look("hearts_and_the_next_tree");
        if (!up) break;
        ASSERT_TRUE(marker);
        EXPECT_FALSE(shown.Overlaps(*marker))
            << "the counter at " << Where(shown) << " lies on the next tree's marker at " << Where(*marker) << " at "
            << step * 0.3f << " s";
    }
}

// In the first session, once the bakery is built, Angie asks for it to be unwrapped, and then entered, while an
// arrow points at it: her portrait stands clear of the arrow, at every point of its bob, and of the bakery's place
// under it that takes the tap.
TEST_P(OverOthersAt, AngiesPortraitLeavesTheBakeryAndItsArrowInView) {
    Launch();
    int asked = 0;
    const auto tapArea = [] {
        for (const Ref<Node>& piece : Hud().pTitleUIRoot->Children()) {
            if (piece->Name() == "UIBuildingBtn" && piece->ActiveInHierarchy()) return piece;
        }
        return Ref<Node>();
    };
    FirstSessionPlay::Play(Game(), {.beforeMove = [&](std::string_view move) -> bool {
                               if (move != "bakery") return false;
                               // The talk has come in, and the arrow after it.
                               Wait(1.5f);
                               for (int step = 0; step < 6; ++step) {
                                   Rect figure{}, arrow{}, area{};
                                   bool pointing = false;
                                   std::vector<std::string> hidden;
                                   AtTheDraw([&] {
                                       hidden = CanvasView::GuideOverlaps();
                                       figure = Canvases::ScreenRect(Target("UIPGuidePart1/NpcTalk/ImgNPCBg").Find());
                                       const Ref<Node> shown = Target("UIPGuidePart1/ImgArrow").Find();
                                       pointing = Visible(Target(shown));
                                       if (pointing) arrow = Canvases::ScreenRect(shown->Child(0));
                                       if (const Ref<Node> at = tapArea()) area = Canvases::ScreenRect(at);
                                   });
                                   if (step == 2) Look(fmt::format("angie_and_the_bakery_{}", asked));
                                   // Where the talk finds no room, her bubble may talk without her.
                                   const bool seen = Visible("UIPGuidePart1/NpcTalk/ImgNPCBg");
                                   EXPECT_TRUE(pointing) << "ask " << asked;
                                   EXPECT_THAT(hidden, IsEmpty()) << "ask " << asked;
                                   EXPECT_GT(area.width, 0) << "ask " << asked << ": no place takes the tap";
                                   EXPECT_FALSE(seen && figure.Overlaps(area))
                                       << "ask " << asked << ": her portrait at " << Where(figure)
                                       << " lies on the bakery's place at " << Where(area);
                                   EXPECT_FALSE(seen && pointing && figure.Overlaps(arrow))
                                       << "ask " << asked << ": her portrait at " << Where(figure)
                                       << " lies under the arrow at " << Where(arrow) << " at " << step * 0.15f << " s";
                                   Wait(0.15f);
                               }
                               return ++asked == 2;
                           }});
    EXPECT_EQ(asked, 2);
}

// Ten minutes of a grown town, waited out with suggestion bubbles in view, one of them over a building under a HUD
// button, while the town works on, the counters change and hints come and go: the bubbles stand clear of the HUD's
// buttons all along. Their placement once cost more than all the rest of a frame, and made such a wait take minutes.
TEST_F(Overlays, TenMinutesOfAGrownTownWithBubblesInViewLeaveTheHudsButtonsClear) {
    StartTown(Town(30).Grown());
    const auto hudButtons = [] {
        std::vector<Rect> taken;
        for (const Ref<Node>& part : Hud().NodeRef()->Children()) {
            if (part != Hud().pTitleUIRoot) std::ranges::move(ClearSpot::Taken(part), std::back_inserter(taken));
        }
        return taken;
    };
    const auto where = [](const Rect& box) {
        return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", box.x, box.y, box.width, box.height);
    };
    const auto ground = [](Vec2 screen) { return GameConfig::GetWorldGroundPosByClickPosition(screen, 0); };
    const Ref<Node> under = Node::Create("Under the orders");
    under->SetPosition(ground(Canvases::ScreenRect(Target(OnHud("BtnOrderEntry")).Find()).Center()));
    const Ref<Node> open = Node::Create("In the open");
    open->SetPosition(ground(Vec2(Screen::Size()) / 2.0f));
    std::vector<Ref<Node>> bubbles;
    for (const Ref<Node>& spot : {under, open}) {
        bubbles.push_back(
            Hud()
                .CreateLittleBubbleTipUI(spot, GameConfig::GetString("Common.T109"), BubbleTipMgr::Flowers, 0)
                ->NodeRef());
    }
    for (int minute = 1; minute <= 10; ++minute) {
        Wait(60);
        std::vector<Rect> seen;
        std::vector<Rect> taken;
        AtTheDraw([&] {
            taken = hudButtons();
            for (const Ref<Node>& bubble : bubbles) seen.push_back(Canvases::ScreenRect(bubble->Child("ImgBubble")));
        });
        ASSERT_FALSE(taken.empty());
        for (const Rect& bubble : seen) {
            for (const Rect& button : taken)
                EXPECT_FALSE(bubble.Overlaps(button)) << "after " << minute << " min a bubble at " << where(bubble)
                                                      << " lies under the HUD at " << where(button);
        }
    }
}

// The words on the town's name board, brought where the hint and the town hall's toasts come up, with a suggestion's
// bubble over a building whose place brings it onto them: all three stand clear of them, and a tap on the board is the
// board's.
TEST_P(OverOthersAt, TheHintTheToastAndABubbleLeaveTheTownsNameBoardToTheFinger) {
    StartTown(Town(20));
    const Ref<Building> board = BuildingMgr::instance().GetBuildingByConfigType(EBuildingConfigType::Name);
    ASSERT_TRUE(board);
    const Ref<Text3D> name = board->NodeRef()->GetInChildren<Text3D>();
    ASSERT_TRUE(name);
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    DragTownUntil(name->NodeRef(), Vec2(middle.x, Screen::Size().y - 150.0f * Screen::Size().y / 720.0f), 12);
    HintIsUp(30);
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::ColletMilkCount, 45);
    WaitUntilVisible("UIPAchiCollectableTip");
    Wait(0.6f);
    const std::optional<Rect> before = ClearView::ScreenBoxOf(name->NodeRef());
    ASSERT_TRUE(before);
    const auto [spot, bubble] = BubbleWithItsMiddleAt(before->Center(), GameConfig::GetString("Common.T109"), "Under");
    Wait(0.5f);
    std::optional<Rect> words;
    Rect toast{}, hint{}, thought{};
    AtTheDraw([&] {
        words = ClearView::ScreenBoxOf(name->NodeRef());
        toast = Canvases::ScreenRect(Target("UIPAchiCollectableTip").Find());
        hint = Canvases::ScreenRect(Target(OnHud("ImgTip")).Find());
        thought = Canvases::ScreenRect(bubble->Child("ImgBubble"));
    });
    Look("toast_hint_bubble_and_name_board");
    ASSERT_TRUE(words);
    ASSERT_GT(words->Max().y, Screen::Size().y * 0.6f) << "the name board at " << Where(*words) << " is not up there";
    EXPECT_FALSE(words->Overlaps(hint)) << "the hint at " << Where(hint) << " lies on the name at " << Where(*words);
    EXPECT_FALSE(words->Overlaps(toast)) << "the toast at " << Where(toast) << " lies on the name at " << Where(*words);
    // Both stepped down, the toast still below the hint, which reads whole.
    EXPECT_FALSE(toast.Overlaps(hint)) << "the toast at " << Where(toast) << " lies on the hint at " << Where(hint);
    EXPECT_FALSE(words->Overlaps(thought))
        << "the bubble at " << Where(thought) << " lies on the name at " << Where(*words);
    TapTheMiddleOf(Target(words->Center()));
    Wait(0.3f);
    EXPECT_EQ(BuildingMgr::instance().pBuildingSelect(), board) << "the tap on the name board was not the board's";
    EXPECT_FALSE(bubble->Child("ImgTip")->ActiveInHierarchy()) << "the tap on the name board opened the bubble";
}

// A suggestion's bubble over a building whose place brings it onto the town hall's sign: it stands clear of the sign,
// which a tap in its middle still reaches.
TEST_P(OverOthersAt, ABubbleLeavesTheTownHallsSignToTheFinger) {
    Ref<Node> sign;
    Rect seen{};
    ASSERT_NO_FATAL_FAILURE(TheTownHallsSignInView(sign, seen));
    const std::string text = GameConfig::GetString("Common.T109");
    const auto [spot, bubble] = BubbleWithItsMiddleAt(seen.Center(), text, "Under the sign");
    Wait(0.5f);
    ExpectTheHallsSignClearOf(bubble, "ImgBubble", sign, "bubble_and_the_halls_sign");
}

// A suggestion's bubble opened into its words, over a building whose place brings the words onto the town hall's
// sign: the words stand clear of the sign, a tap in its middle is the sign's, and the words stay open.
TEST_P(OverOthersAt, ABubblesWordsLeaveTheTownHallsSignToTheFinger) {
    Ref<Node> sign;
    Rect seen{};
    ASSERT_NO_FATAL_FAILURE(TheTownHallsSignInView(sign, seen));
    const std::string text = GameConfig::GetString("Common.T109");
    // Opened in the open, low on the screen, and then brought with its words' middle onto the sign.
    const Vec2 open = Vec2(Screen::Size()) * Vec2(0.5f, 0.25f);
    const auto [spot, bubble] = BubbleWithItsMiddleAt(open, text, "Under the sign");
    Wait(0.3f);
    Tap(Target(Canvases::ScreenRect(bubble->Child("ImgBubble")).Center()));
    Wait(0.5f);
    const Ref<Node> words = bubble->Child("ImgTip");
    ASSERT_TRUE(words->ActiveInHierarchy()) << "the bubble did not open";
    const Vec2 rise = Canvases::ScreenRect(words).Center() - Canvases::LocalToScreen(bubble);
    spot->SetPosition(GameConfig::GetWorldGroundPosByClickPosition(seen.Center() - rise, 0));
    Wait(0.5f);
    ExpectTheHallsSignClearOf(bubble, "ImgTip", sign, "bubbles_words_and_the_halls_sign");
}

INSTANTIATE_TEST_SUITE_P(Shapes, OverOthersAt, testing::Values(Vec2i(1024, 768), Vec2i(1280, 720), Vec2i(1680, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace tamwick
