#include <cmath>
#include <functional>

#include "drive/canvas_view.h"
#include "drive/target.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/world/sprite_renderer.h"
#include "features/expedition/science_station_building.h"
#include "features/fishing/fishing_scene.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/friends/friend_page.h"
#include "features/social/gifts/airballoon.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/visit/visit_data.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "items/fly/fly_item_root.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "save/lzma_blob.h"
#include "save/player_data.h"
#include "save/save_codec.h"
#include "support/hud_paths.h"
#include "support/languages.h"
#include "support/play.h"
#include "town/town_helpers.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using wire::MSG_CODE;

constexpr uint32_t kAnn = 500, kBob = 600;

class Friends : public Play {
protected:
    static FriendMgr& List() { return FriendMgr::instance(); }
    static void Receive(uint32_t id, uint8_t state, MSG_CODE code = MSG_CODE::SUCCESS, std::string name = "Annsby") {
        wire::G2C_FriendUnit answer;
        answer.m_Friend = {.m_FriendId = id, .m_Lvl = 9, .m_State = state, .m_VillageName = std::move(name)};
        List().OnRecvFriendUnit({.mMsgId = wire::MSG_ID::FRIEND_UNIT, .mResultCode = code}, answer);
    }
    static std::vector<std::pair<uint32_t, int>> Rows() {
        std::vector<std::pair<uint32_t, int>> rows;
        for (const FriendRow& row : List().pFriendList()) rows.emplace_back(row->m_FriendId, row->m_State);
        return rows;
    }
    static std::string Cell(int idx, std::string_view child = {}) {
        return fmt::format("UIPFriend/ImgBg/Scroll Rect/Content/#{}{}{}", idx, child.empty() ? "" : "/", child);
    }
    // Takes every gift balloon by touches where it floats, without moving the camera; one out of reach of this view
    // ends the test. A balloon behind another shows once the one taken has faded away.
    void TakeEveryBalloonInSight() {
        GiftMgr& gifts = GiftMgr::instance();
        const auto reachable = [&] {
            const auto& balloons = gifts.pGiftAirballoonList();
            return std::ranges::find_if(balloons, [](const Ref<Airballoon>& balloon) {
                return Target(balloon->NodeRef()->Child(0)).TakeAim().point.has_value();
            });
        };
        while (!gifts.pGiftAirballoonList().empty()) {
            if (reachable() == gifts.pGiftAirballoonList().end()) Wait(2.2f);
            const auto balloon = reachable();
            ASSERT_NE(balloon, gifts.pGiftAirballoonList().end()) << "a gift floats out of sight";
            Tap(Target((*balloon)->NodeRef()->Child(0)));
            Wait(0.5f);
        }
    }
    // The gift balloons whose middle on the screen shows another balloon in front of it.
    static int BalloonsBehindOthers() {
        const auto& balloons = GiftMgr::instance().pGiftAirballoonList();
        return static_cast<int>(std::ranges::count_if(balloons, [&](const Ref<Airballoon>& balloon) {
            const Ref<Node> hit = NodeAt(Target(balloon->NodeRef()->Child(0)).Middle());
            return hit && hit != balloon->NodeRef()->Child(0) &&
                   std::ranges::any_of(balloons,
                                       [&](const Ref<Airballoon>& other) { return hit == other->NodeRef()->Child(0); });
        }));
    }
    // The same, and each of them pays its coins.
    void TakeEveryBalloonInSightAndBePaid() {
        uint32_t paid = 0;
        for (const GiftUnit& gift : GiftMgr::instance().pGiftList()) paid += gift.m_Item.m_Cnt;
        const uint32_t coins = PlayerMgr::instance().pCoin();
        TakeEveryBalloonInSight();
        Wait(3);
        EXPECT_EQ(PlayerMgr::instance().pCoin(), coins + paid);
    }
    static wire::G2C_NotifyGift Gifts(std::initializer_list<std::pair<int32_t, uint32_t>> serialAndSender) {
        wire::G2C_NotifyGift notice;
        for (const auto& [serial, sender] : serialAndSender) {
            notice.m_GiftList.push_back({.m_SerialId = serial,
                                         .m_FromPlayerId = sender,
                                         .m_FromHeadResIcon = 5,
                                         .m_FromVillageName = "Annsby"});
        }
        return notice;
    }
};

TEST_F(Friends, ThePageOpensOnFriendsWithTheBuiltInFriendFirstAndWithoutButtons) {
    StartTown(Town(12));
    Receive(kAnn, FriendUnitData::Friend, MSG_CODE::REFRESH_FRIEND_INFO);
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    EXPECT_EQ(UIPFriend::m_NowTag, UIPFriend::Friends);
    EXPECT_EQ(Shown(Cell(0, "Text")), GameConfig::GetString("Sys.Friend.Name"));
    EXPECT_FALSE(Visible(Cell(0, "BtnOK")));
    EXPECT_FALSE(Visible(Cell(0, "ImgClose")));
    EXPECT_EQ(Shown(Cell(1, "Text")), "Annsby");
    EXPECT_TRUE(Visible(Cell(1, "BtnOK")));
    EXPECT_EQ(Shown("UIPFriend/ImgGiftBg/TxtGiftNum"), "5");
    Wait(0.6f);  // the page has faded in
    Look("UIPFriend");

    // A gift: the mark, and four left; the row keeps its mark when bound again.
    Tap(Cell(1, "BtnOK"));
    Wait(0.5f);
    EXPECT_TRUE(Visible(Cell(1, "ImgWasSendGift")));
    EXPECT_FALSE(Visible(Cell(1, "BtnOK")));
    EXPECT_EQ(Shown("UIPFriend/ImgGiftBg/TxtGiftNum"), "4");
    EXPECT_TRUE(GiftMgr::instance().HasSendGiftTo(kAnn));
}

TEST_F(Friends, AnUnreadRequestOpensTheRequestsAndTheHudCountsIt) {
    StartTown(Town(12));
    Receive(kBob, FriendUnitData::Asking);
    EXPECT_EQ(List().GetFriendWaitMyReplyCnt(true), 1);
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    EXPECT_EQ(UIPFriend::m_NowTag, UIPFriend::Requests);
    EXPECT_EQ(Shown("UIPFriend/TagBtns/Btn2/Text"), "1");
    EXPECT_EQ(Shown(Cell(0, "BtnOK/Text")), GameConfig::GetString("Common.T20"));
    // Shown once, it is read.
    EXPECT_EQ(List().GetFriendWaitMyReplyCnt(true), 0);
    Wait(0.6f);  // the page has faded in
    Look("UIPFriend.Requests");
}

TEST_F(Friends, RowAnswersReplaceUpdateOrRemoveByTheirResult) {
    StartTown(Town(12));
    Receive(kAnn, FriendUnitData::Asked);
    Receive(kAnn, FriendUnitData::Friend, MSG_CODE::REFRESH_FRIEND_INFO, "Renamed");
    EXPECT_EQ(Rows(), (std::vector<std::pair<uint32_t, int>>{{0, 3}, {kAnn, 1}})) << "result 7 keeps the state";
    EXPECT_EQ(List().GetFriendUnit(kAnn)->GetVillageName(), "Renamed");
    Receive(kBob, FriendUnitData::Friend);
    Receive(kAnn, FriendUnitData::Friend);
    EXPECT_EQ(Rows(), (std::vector<std::pair<uint32_t, int>>{{0, 3}, {kBob, 3}, {kAnn, 3}}))
        << "a replaced row moves on";
    EXPECT_EQ(PlayerMgr::instance().GetRecordsValue(ERecordsType::HaveFriendsCount), 3);
    Receive(kBob, FriendUnitData::Removed);
    EXPECT_EQ(Rows(), (std::vector<std::pair<uint32_t, int>>{{0, 3}, {kAnn, 3}}));

    // A refusal leaves the list alone.
    Receive(kBob, FriendUnitData::Asked, MSG_CODE::FRIEND_NUM_LIMIT);
    EXPECT_FALSE(List().GetFriendUnit(kBob));
    EXPECT_TRUE(Says(GameConfig::GetString("Common.T155")));
    // So does a gift that the server turned down, which the player is told of. Refused between friends, it stays
    // given: the server has counted it.
    Receive(kAnn, FriendUnitData::Stranger, MSG_CODE::GIFT_REFUSED);
    EXPECT_EQ(Rows(), (std::vector<std::pair<uint32_t, int>>{{0, 3}, {kAnn, 3}}));
    EXPECT_TRUE(Says(GameConfig::GetString("friend.gift.refused", "Annsby")));
    GiftMgr& gifts = GiftMgr::instance();
    const int left = gifts.GetLeftGiftNumToSend();
    ASSERT_TRUE(gifts.SendGiftTo(kBob));
    Receive(kBob, FriendUnitData::Friend, MSG_CODE::GIFT_REFUSED);
    EXPECT_TRUE(gifts.HasSendGiftTo(kBob));
    EXPECT_EQ(gifts.GetLeftGiftNumToSend(), left - 1);
    // A gift to one who ended the friendship meanwhile (the server tells of the end first) never went: the player
    // may give it again.
    Receive(kBob, FriendUnitData::Removed);
    Receive(kBob, FriendUnitData::Stranger, MSG_CODE::GIFT_REFUSED);
    EXPECT_FALSE(gifts.HasSendGiftTo(kBob));
    EXPECT_EQ(gifts.GetLeftGiftNumToSend(), left);
}

TEST_F(Friends, RowsThatCameWhileTheTownWasBuiltStay) {
    StartTown(Town(12));
    List().Clear();
    Receive(kBob, FriendUnitData::Asking);
    List().InitFromData(GameDataLocalStorge::instance().pData());
    EXPECT_EQ(Rows(), (std::vector<std::pair<uint32_t, int>>{{0, 3}, {kBob, 2}}));
    EXPECT_EQ(List().GetFriendWaitMyReplyCnt(true), 1);
}

TEST_F(Friends, TheInviteUpperCasesWhatIsTypedAndRefusesTheOwnCode) {
    StartTown(Town(12));
    PlayerMgr::instance().pInviteCode = "AB12CD3";
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/BtnInvite");
    Tap("UIPFriend/BtnInvite");
    WaitUntilVisible("UIPInviteFriend/BtnInvite");
    EXPECT_EQ(Shown("UIPInviteFriend/TxtYourCode"), "AB12CD3");
    Tap("UIPInviteFriend/InputField");
    Game().Type("ab12cd3");
    EXPECT_EQ(Shown("UIPInviteFriend/InputField/Text"), "AB12CD3");
    Look("UIPInviteFriend");
    Tap("UIPInviteFriend/BtnInvite");
    Wait(0.3f);
    EXPECT_TRUE(Says(GameConfig::GetString("Common.T95")));
    EXPECT_FALSE(List().pInvitingWithCode);
    EXPECT_TRUE(Visible("UIPInviteFriend/BtnInvite"));
}

TEST_F(Friends, RemovingAFriendAsksFirstAndDropsTheRow) {
    StartTown(Town(12));
    Receive(kAnn, FriendUnitData::Friend);
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible(Cell(1, "ImgClose"));
    Tap(Cell(1, "ImgClose"));
    WaitUntilVisible("UIPDeleteFriend/BtnDelete");
    EXPECT_THAT(Shown("UIPDeleteFriend/TxtTip"), testing::HasSubstr("Annsby"));
    Wait(0.6f);  // the page has faded in
    Look("UIPDeleteFriend");
    Tap("UIPDeleteFriend/BtnDelete");
    Wait(0.5f);
    EXPECT_FALSE(List().GetFriendUnit(kAnn));
}

// Taking a friend's gift takes every gift of that friend, and each pays its coins as it goes; another friend's waits.
TEST_F(Friends, AGiftTakesAllOfThatFriendsGiftsEachPaidAndARepeatIsOnlyAcknowledged) {
    StartTown(Town(12));
    GiftMgr& gifts = GiftMgr::instance();
    gifts.OnRecvNotifyGift(Gifts({{1800, kAnn}, {1801, kBob}, {1802, kAnn}}));
    gifts.OnRecvNotifyGift(Gifts({{1801, kBob}}));
    ASSERT_EQ(gifts.pGiftList().size(), 3u);
    ASSERT_EQ(gifts.pGiftAirballoonList().size(), 3u);
    for (const GiftUnit& gift : gifts.pGiftList()) {
        EXPECT_EQ(gift.m_Item.m_Id, ItemId::Coin);
        EXPECT_THAT(gift.m_Item.m_Cnt, testing::AllOf(testing::Ge(20u), testing::Le(100u)));
    }

    // Each balloon carries its sender's head.
    for (const Ref<Airballoon>& balloon : gifts.pGiftAirballoonList()) {
        const Ref<Node> head = balloon->NodeRef()->Child(0)->Find("head");
        ASSERT_TRUE(head);
        const Sprite* picture = head->Get<SpriteRenderer>()->GetSprite();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->name, "icon_head_5");
    }

    const uint32_t coins = PlayerMgr::instance().pCoin();
    uint32_t paid = 0;
    for (const GiftUnit& gift : gifts.pGiftList()) paid += gift.m_FromPlayerId == kAnn ? gift.m_Item.m_Cnt : 0;
    const auto& balloons = gifts.pGiftAirballoonList();
    const auto anns = std::ranges::find_if(balloons, [](const Ref<Airballoon>& balloon) {
        return balloon->pGift()->m_FromPlayerId == kAnn &&
               Target(balloon->NodeRef()->Child(0)).TakeAim().point.has_value();
    });
    ASSERT_NE(anns, balloons.end());
    Tap(Target((*anns)->NodeRef()->Child(0)));
    Wait(3);
    EXPECT_EQ(PlayerMgr::instance().pCoin(), coins + paid) << "both of Ann's gifts are paid";
    ASSERT_EQ(gifts.pGiftList().size(), 1u) << "Bob's gift stays";
    EXPECT_EQ(gifts.pGiftList().front().m_SerialId, 1801);
    ASSERT_EQ(gifts.pGiftAirballoonList().size(), 1u) << "both of Ann's balloons are gone";
    EXPECT_EQ(gifts.pGiftAirballoonList().front()->pGift()->m_SerialId, 1801);
    gifts.OnRecvNotifyGift(Gifts({{1800, kAnn}, {1802, kAnn}}));
    EXPECT_EQ(gifts.pGiftList().size(), 1u) << "a repeat of a gift taken comes back no more";

    // A second restore starts from the save alone.
    PlayerDataFromLocal saved;
    gifts.WriteTo(saved);
    gifts.InitFriendGiftFromData(saved);
    gifts.InitFriendGiftFromData(saved);
    EXPECT_EQ(gifts.pGiftList().size(), 1u);
    EXPECT_EQ(gifts.pGiftAirballoonList().size(), 1u);
}

// The button beside home on a visit says what a tap on it does: it ends the friendship, which asks first, asks again,
// and takes the request back.
TEST_F(Friends, TheVisitsFriendButtonSaysWhatATapOnItDoes) {
    StartTown(Town(12));
    Receive(kAnn, FriendUnitData::Friend);
    PlayerDataFromLocal town = *GameDataLocalStorge::instance().pSysFriendGameData();
    town.playerId = kAnn;
    town.villageName = "Annsby";
    wire::G2C_VisitOther answer{.m_OtherPlayerId = kAnn, .m_HeadIcon = 3, .m_Level = 9};
    answer.m_GameData = LzmaBlob::Compress(SaveCodec::Write(town, GameDataLocalStorge::Lookups).value());
    VisitMgr::instance().VisitOther(kAnn, {});
    VisitMgr::instance().OnRecvVisitOther({.mMsgId = wire::MSG_ID::VISIT_OTHER}, answer);
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");

    const std::string button = "UIPVisitOtherMenu/BtnAddOrDelFriend";
    // Modal pages take the bottom buttons away; they slide back in when the last one closes.
    const auto says = [&] {
        WaitUntilVisible(button + "/Caption");
        Wait(0.5f);
        return Shown(button, "Caption");
    };
    WaitUntil("the town stands", [] { return !VisitMgr::instance().pBuilding(); });
    Wait(1);  // The bottom buttons slide in.
    EXPECT_EQ(says(), GameConfig::GetString("UIPVisitOtherMenu.Unfriend"));
    Look("a friend's town");
    Tap(button);
    WaitUntilVisible("UIPDeleteFriend/BtnDelete");
    EXPECT_THAT(Shown("UIPDeleteFriend/TxtTip"), testing::HasSubstr("Annsby"));
    Tap("UIPDeleteFriend/BtnDelete");
    WaitUntilGone("UIPDeleteFriend");
    EXPECT_FALSE(List().GetFriendUnit(kAnn));
    EXPECT_EQ(says(), GameConfig::GetString("UIPVisitOtherMenu.AddFriend"));
    Tap(button);
    Wait(1);
    EXPECT_EQ(says(), GameConfig::GetString("UIPVisitOtherMenu.Withdraw"));
    Look("a town whose owner was asked");
    Receive(kAnn, FriendUnitData::Asked);
    Wait(1);
    Tap(button);
    Wait(1);
    EXPECT_EQ(says(), GameConfig::GetString("UIPVisitOtherMenu.AddFriend"));
    EXPECT_FALSE(List().GetFriendUnit(kAnn));
}

// A player finds a gift where they look: one that comes while the town is in view floats into that view, and those
// kept over a restart float into the view that the town opens on.
TEST_F(Friends, GiftsFloatWhereThePlayerLooksAndAreTakenByATouch) {
    uint32_t paid = 0;
    EarlierRun([&] {
        StartTown(Town(12));
        GiftMgr::instance().OnRecvNotifyGift(Gifts({{1800, kAnn}, {1801, kBob}}));
        Wait(2);
    });
    StartTown();
    GiftMgr& gifts = GiftMgr::instance();
    ASSERT_EQ(gifts.pGiftAirballoonList().size(), 2u);
    gifts.OnRecvNotifyGift(Gifts({{1802, kAnn + 1}}));
    ASSERT_EQ(gifts.pGiftAirballoonList().size(), 3u);
    for (const GiftUnit& gift : gifts.pGiftList()) paid += gift.m_Item.m_Cnt;
    const uint32_t coins = PlayerMgr::instance().pCoin();
    TakeEveryBalloonInSight();
    Wait(3);
    EXPECT_EQ(PlayerMgr::instance().pCoin(), coins + paid);
    EXPECT_TRUE(gifts.pGiftList().empty());
}

// Gifts that come while the player is away in a friend's town wait hidden, and float into the own town's view on the
// way home, where a touch takes each.
TEST_F(Friends, GiftsThatComeDuringAVisitAreInViewOnTheWayHome) {
    StartTown(Town(12));
    Tap(OnHud("BtnFriendEntry"));
    WaitUntilVisible("UIPFriend/ImgClose");
    Tap(Cell(0));
    WaitUntilVisible("UIPVisitOtherMenu/BtnHome");
    WaitUntil("the town stands", [] { return !VisitMgr::instance().pBuilding(); });
    GiftMgr& gifts = GiftMgr::instance();
    std::vector<std::pair<int32_t, uint32_t>> sent;
    for (uint32_t i = 0; i < 12; ++i) sent.emplace_back(1900 + static_cast<int32_t>(i), kAnn + i);
    wire::G2C_NotifyGift notice;
    for (const auto& [serial, sender] : sent) {
        notice.m_GiftList.push_back(
            {.m_SerialId = serial, .m_FromPlayerId = sender, .m_FromHeadResIcon = 5, .m_FromVillageName = "Annsby"});
    }
    gifts.OnRecvNotifyGift(notice);
    ASSERT_EQ(gifts.pGiftAirballoonList().size(), sent.size());
    for (const Ref<Airballoon>& balloon : gifts.pGiftAirballoonList()) EXPECT_FALSE(balloon->pVisible());

    Wait(1);
    Tap("UIPVisitOtherMenu/BtnHome");
    WaitUntil("home", [] { return !UISystem::GetUIPage<UIPVisitOtherMenu>(); });
    Wait(1);
    TakeEveryBalloonInSightAndBePaid();
}

// Gifts that come while the player is in the house, on the fishing island or at the science station's islands float
// over any part of the town: on the way back each comes into the view the player is given, where a touch takes it.
TEST_F(Friends, GiftsThatComeWhileThePlayerIsElsewhereAreInViewOnTheWayBack) {
    StartTown(
        Town(24).Edit([](PlayerDataFromLocal& data) { data.fishingAreaList = {{.m_Id = 4981, .m_Lock = false}}; }));
    const Target hut("the fishing hut", [] { return FishingHunterBuilding::instance->NodeRef(); });
    const Target station("the science station", [] { return ScienceStationBuilding::instance->node().Child(0); });
    struct Away {
        const char* place;
        std::function<void()> go, back;
    };
    // Through a door in the town, to a page with a way home.
    const auto through = [this](Target door, const char* page) {
        return [this, door, page] {
            GameView::PanTo(Game(), door);
            Tap(door);
            WaitUntilVisible(page);
        };
    };
    const Away aways[] = {
        {"the house", [&] { Tap("UIPMainGameMenu/*/BtnHouse"); }, [&] { Tap("UIPMyHouse/BtnHome"); }},
        {"the fishing island", through(hut, "UIPFishHunterMainMenu"), [&] { Tap("UIPFishHunterMainMenu/BtnHome"); }},
        {"the islands", through(station, "UIPScienceMainMenu"), [&] { Tap("UIPScienceMainMenu/BtnHome"); }},
    };
    GiftMgr& gifts = GiftMgr::instance();
    uint32_t sender = kAnn;
    for (const Away& away : aways) {
        SCOPED_TRACE(away.place);
        away.go();
        Wait(2);
        ASSERT_FALSE(GameConfig::IsOnHomeScene());
        wire::G2C_NotifyGift notice;
        for (int i = 0; i < 12; ++i, ++sender) {
            notice.m_GiftList.push_back({.m_SerialId = static_cast<int32_t>(sender + 1000),
                                         .m_FromPlayerId = sender,
                                         .m_FromHeadResIcon = 5,
                                         .m_FromVillageName = "Annsby"});
        }
        gifts.OnRecvNotifyGift(notice);
        Wait(1);
        away.back();
        WaitUntil("the town", [] { return GameConfig::IsOnHomeScene(); });
        Wait(2);
        Look(fmt::format("gifts back from {}", away.place));
        TakeEveryBalloonInSightAndBePaid();
    }
}

// While the view has room, a gift that comes floats clear of the others: none in front of another's middle.
TEST_F(Friends, GiftsThatComeWhileThePlayerLooksFloatApart) {
    StartTown(Town(24));
    for (uint32_t sender = kAnn; sender < kAnn + 3; ++sender) {
        GiftMgr::instance().OnRecvNotifyGift(Gifts({{static_cast<int32_t>(sender), sender}}));
        Wait(0.5f);
    }
    Look("three gifts");
    EXPECT_EQ(BalloonsBehindOthers(), 0);
    TakeEveryBalloonInSightAndBePaid();
}

// Here the device's midnight comes eleven hours before the server's: the gifts sent stay counted until the server's,
// which is the one it counts them by.
TEST_F(Friends, TheGiftDayTurnsAtTheServersMidnight) {
    StartTown(Town(12));
    // The game's own clock, thirteen hours ahead of UTC, for as long as this lasts.
    struct Ahead final : TimeSource {
        explicit Ahead(const VirtualTime& clock) : clock(clock) { Time::SetSource(this); }
        ~Ahead() override { Time::SetSource(&clock); }
        double SinceStartup() const override { return clock.SinceStartup(); }
        double Unix() const override { return clock.Unix(); }
        int UtcOffset(int64_t) const override { return 13 * 3600; }
        const VirtualTime& clock;
    } ahead(Game().Clock());
    const auto skipToUtc = [this](double hour) {
        const double now = std::fmod(Time::Unix(), 86'400);
        ASSERT_LT(now, hour * 3600);
        Skip(hour * 3600 - now);
        Wait(3);
    };
    GiftMgr& gifts = GiftMgr::instance();
    Receive(kAnn, FriendUnitData::Friend);
    skipToUtc(10.5);
    EXPECT_TRUE(gifts.SendGiftTo(kAnn));
    skipToUtc(11.5);  // The device's new day.
    EXPECT_TRUE(gifts.HasSendGiftTo(kAnn));
    EXPECT_EQ(gifts.GetLeftGiftNumToSend(), 4);
    skipToUtc(24.5);
    EXPECT_FALSE(gifts.HasSendGiftTo(kAnn));
    EXPECT_EQ(gifts.GetLeftGiftNumToSend(), 5);
}

TEST_F(Friends, TheDaysGiftsEndAtFiveAndComeBackOnTheNextDay) {
    StartTown(Town(12));
    GiftMgr& gifts = GiftMgr::instance();
    for (uint32_t id = 1; id <= 5; ++id) EXPECT_TRUE(gifts.SendGiftTo(id));
    EXPECT_EQ(gifts.GetLeftGiftNumToSend(), 0);
    EXPECT_FALSE(gifts.SendGiftTo(6));
    Skip(86'400);
    Wait(3);
    EXPECT_EQ(gifts.GetLeftGiftNumToSend(), 5);
    EXPECT_FALSE(gifts.HasSendGiftTo(1));
}

// The coins of a gift come up at its balloon and fly to the counter, and the sender's name stands under them: no
// frame draws the coins over the name, in any language or shape of the window.
class GiftNameOn : public Friends, public testing::WithParamInterface<std::tuple<Language, Vec2i>> {
protected:
    void StartInLanguageAndShape() {
        const auto& [language, window] = GetParam();
        OpenIn(language, window);
        StartTown(Town(12).InLanguage(language.language));
    }
    static bool OnTheScreen(const Rect& box) {
        return glm::all(glm::greaterThanEqual(box.Min(), Vec2(0))) &&
               glm::all(glm::lessThanEqual(box.Max(), Vec2(Screen::Size())));
    }
    // Takes the balloon by a touch and watches the coins come up and fly to the counter: in no frame do they pass
    // over the sender's name, which stands wholly on the screen.
    void LookAsTheCoinsLeaveTheName(const Ref<Airballoon>& balloon, std::string_view look) {
        Tap(Target(balloon->NodeRef()->Child(0)));
        const Ref<Node> flights = UIRootMgr::PAGE_BARN_ICON->NodeRef()->Child("TitleUIRoot");
        int seen = 0;
        for (int frame = 0; frame < 120; ++frame) {
            if (frame == 20) Look(look);
            AtTheDraw([&] {
                for (const Ref<Node>& tip : Hud().pTitleUIRoot->Children()) {
                    if (tip->Name() != "UIPTipsText" || !Visible(tip->Child("HArry/Text"))) continue;
                    const Rect name = CanvasView::LettersOf(tip->Child("HArry/Text")->Get<Text>());
                    EXPECT_TRUE(OnTheScreen(name))
                        << "frame " << frame << ": the name is cut at " << name.x << "," << name.y;
                    for (const Ref<Node>& coins : flights->Children()) {
                        if (coins->Name() != "UICoinAdd" || !Visible(coins)) continue;
                        ++seen;
                        const Rect icon = Canvases::ScreenRect(coins);
                        const Rect amount = CanvasView::LettersOf(coins->Child("Text")->Get<Text>());
                        EXPECT_FALSE(icon.Overlaps(name) || amount.Overlaps(name))
                            << "frame " << frame << ": the coins at " << icon.x << "," << icon.y << " over the name at "
                            << name.x << "," << name.y;
                    }
                }
            });
        }
        EXPECT_GT(seen, 10) << "the coins and the name are seen together";
    }
};

// Two days' gifts of one friend: taking one takes both, and the coins of the other, which come up at its own balloon,
// leave the name in view as well.
TEST_P(GiftNameOn, TheCoinsOfAGiftLeaveTheSendersNameInView) {
    StartInLanguageAndShape();
    GiftMgr::instance().OnRecvNotifyGift(Gifts({{1800, kAnn}, {1801, kAnn}}));
    Wait(1);
    LookAsTheCoinsLeaveTheName(GiftMgr::instance().pGiftAirballoonList().front(), "a gift taken");
}

// A balloon that the player has dragged down to the foot of the screen, at its middle and near either side: the coins
// come up at the screen's edge, and the name finds room where they do not pass on their way up to the counter.
TEST_P(GiftNameOn, TheCoinsOfAGiftAtTheFootOfTheScreenLeaveTheSendersNameInView) {
    StartInLanguageAndShape();
    const Vec2 screen(Screen::Size());
    int32_t serial = 1800;
    for (const float across : {0.5f, 0.15f, 0.85f}) {
        SCOPED_TRACE(fmt::format("{} of the way across", across));
        const uint32_t sender = kAnn + static_cast<uint32_t>(serial);
        GiftMgr::instance().OnRecvNotifyGift(Gifts({{serial, sender}, {serial + 1, sender}}));
        serial += 2;
        Wait(1);
        const Ref<Airballoon> balloon = GiftMgr::instance().pGiftAirballoonList().back();
        // Grab the ground beside the balloon, on the side towards the middle, and bring the balloon to the foot. The
        // balloon high over the ground does not move just as far as the finger, so the hand goes half way first and
        // then by what that showed.
        const Vec2 goal(screen.x * across, 70);
        const auto where = [&] { return GameConfig::WorldToScreenPos(balloon->NodeRef()->Position()); };
        Vec2 perFinger(1);
        for (int drag = 0; drag < 4 && glm::length(where() - goal) > 30; ++drag) {
            const Vec2 at = where();
            const Vec2 way = (goal - at) / perFinger * (drag == 0 ? 0.5f : 1.0f);
            const Vec2 from = at + Vec2(at.x < screen.x / 2 ? 160 : -160, 0);
            Drag({Target(from), Target(from + way)});
            Wait(0.5f);
            const Vec2 moved = where() - at;
            for (int axis = 0; axis < 2; ++axis) {
                if (std::abs(way[axis]) > 20) perFinger[axis] = moved[axis] / way[axis];
            }
        }
        const Vec2 now = where();
        ASSERT_LT(now.y, 120) << "the balloon stands at the foot of the screen";
        ASSERT_LT(std::abs(now.x - goal.x), 80) << "the balloon stands where it was dragged";
        LookAsTheCoinsLeaveTheName(balloon, fmt::format("a gift taken at the foot, {} across", across));
        Wait(2.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, GiftNameOn,
                         testing::Combine(testing::ValuesIn(kLanguages),
                                          testing::Values(Vec2i{1024, 768}, Vec2i{1280, 720}, Vec2i{1680, 720})),
                         [](const auto& info) {
                             const Vec2i window = std::get<1>(info.param);
                             return fmt::format("{}{}x{}", std::get<0>(info.param).name, window.x, window.y);
                         });

}  // namespace
}  // namespace tamwick
