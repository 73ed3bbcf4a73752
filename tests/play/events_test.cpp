/*
 * Plays the town's event fair from the outside: tests tap through its pages by path, while
 * HiddenServer feeds in the messages a server would send and records the requests that go out.
 * Each test starts a town with chosen goods, and all but the first then answer with an event
 * before opening the fair or the ticket machine. Checks compare what the pages show with the
 * requests sent and with the state held in the buildings, ItemMgr and PlayerMgr. The Fair fixture
 * holds the shared steps, and FairLooks reuses them to picture the pages in nine combinations of
 * language and screen size. Many steps wait, because pages, counts and the machine's sign change
 * over time.
 */
#include <fmt/format.h>

#include "drive/game_view.h"
#include "engine/canvas/canvas.h"
#include "engine/gfx/sprite.h"
#include "engine/world/sprite_renderer.h"
#include "features/events/event_game_building.h"
#include "features/events/pages/event_award_pages.h"
#include "features/events/pages/event_page.h"
#include "features/events/pages/event_rank_page.h"
#include "features/events/pages/ticket_maker_page.h"
#include "features/events/ticket_maker_building.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "foundation/time_helper.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "protocol/records/guild.h"
#include "protocol/records/pastime_requests.h"
#include "support/hidden_server.h"
#include "support/play.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// The event page and the game page end in the same button name, so the page at the root of the
// path tells them apart. The score is a text inside the game page's own button, which is why
// tapping that button redraws the number it shows.
constexpr const char* kPlay = "UIPActiveGame/ImgRoot/PanelBG/Page1/Img/BtnPlay";
constexpr const char* kGamePick = "UIPPlayActiveGame/ImgRoot/PanelBG/Page1/Img/BtnPlay";
constexpr const char* kGameScore = "UIPPlayActiveGame/ImgRoot/PanelBG/Page1/Img/BtnPlay/Root/TxtNum";
constexpr const char* kGameFinish = "UIPPlayActiveGame/ImgRoot/PanelBG/Page1/Img/BtnFinish";
constexpr const char* kTab2 = "UIPActiveGame/ImgRoot/TagBtns/Btn2";
constexpr const char* kRankButton = "UIPActiveGame/ImgRoot/PanelBG/Page2/BtnRank";
constexpr const char* kChest = "UIPActiveGame/ImgRoot/PanelBG/Page1/IconChest";
constexpr const char* kHelp = "UIPActiveGame/ImgRoot/PanelBG/BtnQue";
constexpr const char* kExplainNext = "UIPActiveExplain_Bubblegum/Dialog/ImgPageNext";

// Slots count from 0 in messages and from 1 in the node names: MakerPath(0, "BtnCollect") ends in
// Maker1/BtnCollect.
std::string MakerPath(int idx, std::string_view child) {
    return fmt::format("UIPActiveMake_Bubblegum/BoxList/ImageBG/ArryObj/Maker{}/{}", idx + 1, child);
}

// One making costs 2 wheat and 2 corn, whatever the slot yields, and the goods checked below
// follow from that. The tests pass 0 as the start time for an idle slot and a server time for one
// already running.
wire::EventTicketMakerUnit Slot(int idx, int tickets, int seconds, uint64_t began, bool ready = false) {
    return {static_cast<uint8_t>(idx),
            {{ItemId::Wheat, 2}, {ItemId::Corn, 2}},
            {ItemId::EventTicket, tickets},
            seconds,
            began,
            ready};
}

// The award is diamonds alone, so a test can read a collected stage straight off the diamond
// balance.
wire::EventStageAward Stage(int stage, int points, int diamonds) {
    return {stage, points, {{ItemId::Diamond, diamonds}}};
}

// A running event that began a minute ago and lasts a day.
wire::G2C_NotifyEventInfo RunningEvent(int ticketsAGame, std::vector<wire::EventStageAward> stages = {},
                                       wire::EventStageAward endless = Stage(99, 1'000'000, 1)) {
    wire::G2C_NotifyEventInfo info;
    info.m_State = wire::EVENT_GAME_STATE::GAMING;
    info.m_SerialId = 7;
    // The start is taken from the server's clock, not the machine's, so it stays in step with Skip
    // and with slot times built the same way.
    info.m_BeginTime = NetCodeMgr::instance().pNowServerTime() - 60;
    info.m_Duration = 24 * 3600;
    info.m_NeedTicketNum = ticketsAGame;
    info.m_NormalStageAward = std::move(stages);
    // The default endless stage asks for a million points, far above the few hundred a test here
    // scores, so it stays out of play unless a test passes its own.
    info.m_EndlessStageAward = std::move(endless);
    return info;
}

// Common ground for the fair's tests. The helpers reach the buildings through their static
// instances, so they are of use only once StartTown has put up the town.
class Fair : public Play {
protected:
    static EventGameBuilding& Ground() { return *EventGameBuilding::instance; }
    static EventTicketMakerBuilding& Machine() { return *EventTicketMakerBuilding::instance; }
    static Target GroundModel() { return Target(Ground().node().Child(0)); }
    static Target MachineModel() { return Target(Machine().node().Child(0)); }
    static int Held(int itemId) { return static_cast<int>(ItemMgr::instance().GetItemCnt(itemId)); }
    static int Points() { return Ground().pEventGameInfo()->m_CurrPoints; }
    static int Diamonds() { return static_cast<int>(PlayerMgr::instance().pDiamond()); }

    // Moves the camera to the place before tapping it. A further tap on the same place can then
    // use Tap alone.
    void TapPlace(const Target& place) {
        GameView::PanTo(Game(), place);
        Tap(place);
    }
    // Needs an event to have been answered beforehand: without one the tap brings up a notice
    // instead of the page, and the wait for the page would fail.
    void OpenFair() {
        TapPlace(GroundModel());
        WaitUntilVisible("UIPActiveGame");
        Wait(0.5f);
    }
    // Plays one game and books it; with `pick` the score is drawn anew first. Gives the score booked.
    int PlayOnce(bool pick) {
        Tap(kPlay);
        WaitUntilVisible("UIPPlayActiveGame");
        Wait(0.4f);
        if (pick) Tap(kGamePick);
        // The score has to be read after the optional redraw and before the finish, which closes
        // the page it stands on. Without a redraw it is the opening 100; with one it lies from 100
        // to 199.
        const int score = std::stoi(Shown(kGameScore));
        Tap(kGameFinish);
        WaitUntilGone("UIPPlayActiveGame");
        return score;
    }
    // Whether the sign over the ticket machine shows this picture.
    static bool SignShows(std::string_view sprite) {
        const Ref<Node> tip = Machine().pTip();
        // No sign and a sign with another picture both give false, so a test that wants no sign at
        // all checks pTip itself.
        if (!tip) return false;
        for (const Ref<SpriteRenderer>& picture : tip->GetAllInChildren<SpriteRenderer>()) {
            // A renderer may hold no sprite, so that is checked before its name is read.
            if (picture->GetSprite() && picture->GetSprite()->name == sprite) return true;
        }
        return false;
    }
    // Waits for the stage award page to count, and taps it away.
    void CollectStage() {
        // The award is already credited when this page shows; the tap only puts the page away. It
        // waits for pCanClose first, as the page decides when a tap may close it.
        WaitUntilVisible("UIPItemsInActiveLvUp");
        WaitUntil("the awards have counted", [] {
            const auto page = UISystem::GetUIPage<UIPItemsInActiveLvUp>();
            return page && page->pCanClose();
        });
        // A point near the corner of the screen, used here as a tap beside the page's content.
        Tap(Vec2(40, 40));
        WaitUntilGone("UIPItemsInActiveLvUp");
    }
};

// The town starts with no event answered, so both buildings must turn the tap into a notice, open
// no page and send the server nothing.
TEST_F(Fair, WithoutEventDataATapOnEitherPlaceSaysSoOnceAndOpensNothing) {
    HiddenServer server;
    StartTown(Town(10));
    const std::string closed = GameConfig::GetString("Common.T151");
    // Stops here if the text is missing from the config, so that the wait below looks for real
    // words.
    ASSERT_FALSE(closed.empty());
    for (const Target& place : {GroundModel(), MachineModel()}) {
        TapPlace(place);
        WaitUntil("the notice", [&] { return Says(closed); });
        Look(place.Find() == GroundModel().Find() ? "fair-closed-ground" : "fair-closed-machine");
        // Each building keeps its own notice node, so the one to compare is chosen by which
        // building was tapped.
        const Ref<Node> first = place.Find() == GroundModel().Find() ? Ground().pNoEventTip() : Machine().pNoEventTip();
        ASSERT_TRUE(first);
        // This second tap comes while the first notice still stands. Finding the same node
        // afterwards shows that no new notice took its place.
        Tap(place);
        Wait(0.5f);
        const Ref<Node> now = place.Find() == GroundModel().Find() ? Ground().pNoEventTip() : Machine().pNoEventTip();
        EXPECT_EQ(now, first) << "a second tap while the notice shows adds none";
        EXPECT_FALSE(UISystem::GetUIPage<UIPActiveGame>());
        EXPECT_FALSE(UISystem::GetUIPage<UIPActiveMake_Bubblegum>());
        // Both places use the same words, so the first notice gets time to go; left standing, it
        // could satisfy the wait for the second.
        Wait(4);
    }
    EXPECT_TRUE(server.Sent().empty());
    EXPECT_FALSE(Visible("UIPMainGameMenu/*/BtnActiveEntry")) << "the HUD's way to the fair stays hidden";
}

// Held tickets equal the price, which tests the boundary: 3 of 3 is enough for one game and leaves
// nothing for another.
TEST_F(Fair, AGameWithExactlyTheTicketsItCostsBooksTheClosingScore) {
    HiddenServer server;
    StartTown(Town(10).With(ItemId::EventTicket, 3));
    HiddenServer::Answer(RunningEvent(3));
    OpenFair();
    Look("fair-event-page");
    Tap(kPlay);
    WaitUntilVisible("UIPPlayActiveGame");
    Wait(0.5f);
    EXPECT_EQ(Shown(kGameScore), "100");
    // The tickets go when the game starts, not when its score is booked.
    EXPECT_EQ(Held(ItemId::EventTicket), 0);
    EXPECT_EQ(server.SentOf<wire::C2G_PlayEventGame>().size(), 1u);
    Look("fair-play-page");
    Tap(kGamePick);
    const int score = std::stoi(Shown(kGameScore));
    // A redraw gives at least 100 and less than 200, so it never falls below the opening score.
    EXPECT_GE(score, 100);
    EXPECT_LT(score, 200);
    Tap(kGameFinish);
    WaitUntilGone("UIPPlayActiveGame");
    const auto booked = server.SentOf<wire::C2G_FinishEventGame>();
    ASSERT_EQ(booked.size(), 1u);
    // The score shown, the score sent and the points added to the event must be one number; a
    // redraw that changed only the text would show up here.
    EXPECT_EQ(booked[0].m_Points, score);
    EXPECT_EQ(Points(), score);

    // No tickets left: the play button says so, and nothing is asked.
    Tap(kPlay);
    WaitUntil("the lack of tickets", [] { return Says(GameConfig::GetString("EventGame.NoTickets")); });
    EXPECT_FALSE(UISystem::GetUIPage<UIPPlayActiveGame>());
    // Still the one request from the first game: the refused tap is settled without asking the
    // server.
    EXPECT_EQ(server.SentOf<wire::C2G_PlayEventGame>().size(), 1u);
}

// Stage 1 and 2 are passed by the first game; the endless stage comes after the third.
TEST_F(Fair, EachFinishedGameCollectsAtMostTheNextStageInOrder) {
    HiddenServer server;
    StartTown(Town(10).With(ItemId::EventTicket, 10));
    // Thresholds are total points: 50, 100 and 350 for the normal stages and 450 for the endless
    // one. Stage n pays n diamonds, so the balance tells which stages have been paid.
    HiddenServer::Answer(RunningEvent(2, {Stage(1, 50, 1), Stage(2, 100, 2), Stage(3, 350, 3)}, Stage(4, 450, 4)));
    OpenFair();
    const int diamonds = Diamonds();
    std::vector<int> stages;
    // The first game's 100 points pass stages 1 and 2 but collect only 1; the second collects 2.
    // At 300 the third falls short of 350. The fourth redraws and ends from 400 to 499, perhaps
    // already past 450, yet takes only stage 3. The fifth takes the endless stage.
    for (const bool pick : {false, false, false, true, false}) {
        const int before = Ground().pEventGameInfo()->m_GotAwardStage;
        PlayOnce(pick);
        const int after = Ground().pEventGameInfo()->m_GotAwardStage;
        // True only in the first round, as the stage moves on to 2 in the next. The request must
        // not go out before the award page is put away, and exactly one must follow after it.
        if (after == 1) {
            EXPECT_TRUE(server.SentOf<wire::C2G_GetEventGamePointsPKMatchInfo>().empty()) << "asked before a second";
        }
        if (after != before) {
            // The sum of 1 to n: 1, 3, 6 and 10 diamonds after stages 1 to 4. It is checked before
            // the page is tapped, so the credit cannot depend on that tap.
            EXPECT_EQ(Diamonds(), diamonds + after * (after + 1) / 2) << "credited as the stage is collected";
            CollectStage();
        }
        stages.push_back(after);
        if (after == 1) EXPECT_EQ(server.SentOf<wire::C2G_GetEventGamePointsPKMatchInfo>().size(), 1u);
    }
    // 100, 200, 300 points, then 400 to 499, then 500 to 599.
    EXPECT_EQ(stages, (std::vector{1, 2, 2, 3, 4}));
    EXPECT_EQ(server.SentOf<wire::C2G_CollectEventGameStageAward>().size(), 4u);
    EXPECT_EQ(server.SentOf<wire::C2G_GetEventGamePointsPKMatchInfo>().size(), 1u) << "only the first stage asks";
    EXPECT_EQ(Diamonds(), diamonds + 1 + 2 + 3 + 4) << "and the page's tap adds nothing more";
    // Five games at 2 tickets each use up the 10 exactly.
    EXPECT_EQ(Held(ItemId::EventTicket), 0);
}

// Follows one event through repeated openings of the rank page, since the rule under test depends
// on what was asked before, how long ago, and whether a list has come back.
TEST_F(Fair, RankListsAreAskedForAtMostOnceInFiveMinutesAndShownUnderTheirOwnTab) {
    HiddenServer server;
    StartTown(Town(10));
    HiddenServer::Answer(RunningEvent(1));
    OpenFair();
    Tap(kTab2);
    Wait(0.5f);
    Look("fair-event-page-rivals");
    EXPECT_EQ(FindNode(kTab2)->LocalScale(), Vec3(1));
    // The chosen tab stands at full height and the other is pressed down to 0.9.
    EXPECT_EQ(FindNode("UIPActiveGame/ImgRoot/TagBtns/Btn1")->LocalScale(), Vec3(1, 0.9f, 1));
    EXPECT_TRUE(UISystem::GetUIPage<UIPActiveGame>()->pStripRunning());
    Tap(kRankButton);
    WaitUntilVisible("UIPActivePointRank");
    Wait(0.5f);
    EXPECT_FALSE(Visible("UIPActivePointRank/Arry/Tag2")) << "outside a guild there is no guild tab";
    Tap("UIPActivePointRank/Arry/Tag3");
    Wait(0.5f);
    auto asked = server.SentOf<wire::C2G_GetEventGamePointsRankList>();
    ASSERT_EQ(asked.size(), 2u);
    // Opening the page asks for the friends' list by itself; the tap on the third tab adds the
    // request for everyone's.
    EXPECT_EQ(asked[0].m_Type, EventGameBuilding::FRIEND_RANK);
    EXPECT_EQ(asked[1].m_Type, EventGameBuilding::GLOBAL_RANK);

    // The friends' list comes while "everyone" is shown: it waits for its own tab.
    wire::G2C_NotifyEventGamePointsRankList friends;
    friends.m_Type = EventGameBuilding::FRIEND_RANK;
    // The lists arrive unsorted. With 90 points the player moves from second to first, and the two
    // villages at 40 follow in the order they were sent, Brook End before Mossy Ford.
    friends.m_RankList = {
        {11, 12, 0, 40, "Brook End"}, {PlayerMgr::instance().pPlayerId, 10, 0, 90, ""}, {13, 9, 0, 40, "Mossy Ford"}};
    HiddenServer::Answer(friends);
    Wait(0.3f);
    // The list on show is shared static state, so a late answer for another tab could overwrite
    // it; it must stay empty until the friends' tab is tapped.
    EXPECT_TRUE(UIPActivePointRank::m_PointTopListShowing.empty());
    Tap("UIPActivePointRank/Arry/Tag1");
    Wait(0.5f);
    Look("fair-rank-page");
    EXPECT_EQ(Shown("UIPActivePointRank/ImgMyPoint/TxtNum"), "1");
    ASSERT_EQ(UIPActivePointRank::m_PointTopListShowing.size(), 3u);
    EXPECT_EQ(UIPActivePointRank::m_PointTopListShowing[1].m_VillageName, "Brook End") << "ties keep their order";
    Tap("UIPActivePointRank/ImgClose");
    WaitUntilGone("UIPActivePointRank");

    // Within five minutes nothing is asked again; after them the empty list is.
    server.ClearSent();
    Tap(kRankButton);
    WaitUntilVisible("UIPActivePointRank");
    Tap("UIPActivePointRank/Arry/Tag3");
    Wait(0.5f);
    EXPECT_TRUE(server.SentOf<wire::C2G_GetEventGamePointsRankList>().empty());
    Tap("UIPActivePointRank/ImgClose");
    WaitUntilGone("UIPActivePointRank");
    // One second past the five minutes, so the limit has surely run out.
    Skip(301);
    Wait(1);
    Tap(kRankButton);
    WaitUntilVisible("UIPActivePointRank");
    Tap("UIPActivePointRank/Arry/Tag3");
    Wait(0.5f);
    asked = server.SentOf<wire::C2G_GetEventGamePointsRankList>();
    ASSERT_EQ(asked.size(), 1u) << "the friends' list is held, so only everyone's is asked";
    EXPECT_EQ(asked[0].m_Type, EventGameBuilding::GLOBAL_RANK);
    Tap("UIPActivePointRank/ImgClose");
    WaitUntilGone("UIPActivePointRank");

    // In a guild its tab shows; the first tap asks for its list, a second within five minutes says there is none yet.
    wire::G2C_NotifyMyCooperative guild;
    // Puts the player among the members of a guild, which is what makes the second tab appear.
    guild.m_MyCooperativeUnit.emplace();
    guild.m_MyCooperativeUnit->m_Id = 5;
    guild.m_MyCooperativeUnit->m_Members.emplace_back().m_PlayerId = PlayerMgr::instance().pPlayerId;
    HiddenServer::Answer(guild);
    server.ClearSent();
    Tap(kRankButton);
    WaitUntilVisible("UIPActivePointRank/Arry/Tag2");
    Tap("UIPActivePointRank/Arry/Tag2");
    Wait(0.5f);
    asked = server.SentOf<wire::C2G_GetEventGamePointsRankList>();
    // Only the guild's request goes out: the friends' list is already held, so opening the page
    // asks for nothing.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_Type, EventGameBuilding::COOP_RANK);
    Tap("UIPActivePointRank/Arry/Tag2");
    WaitUntil("the guild's empty list", [] { return Says(GameConfig::GetString("EventGame.NoGuildRanks")); });
    Look("fair-rank-page-guild");
    EXPECT_EQ(server.SentOf<wire::C2G_GetEventGamePointsRankList>().size(), 1u);
}

// The server ends an event; until it does, an event past its end shows no time left rather than a time gone round.
// A stage without items has no count to wait for, and still closes and gives the camera back.
TEST_F(Fair, AnEventPastItsEndShowsNoTimeLeftAndAnEmptyStageAwardStillCloses) {
    HiddenServer server;
    StartTown(Town(10).With(ItemId::EventTicket, 1));
    // A stage at 0 points is passed by any score, and its item list is empty.
    wire::G2C_NotifyEventInfo info = RunningEvent(1, {{1, 0, {}}});
    // The event now began two days and a minute ago but lasts one day, so it is over by a day and
    // a minute while its state still says it is running.
    info.m_BeginTime -= 2 * 24 * 3600;
    HiddenServer::Answer(info);
    OpenFair();
    EXPECT_EQ(Shown("UIPActiveGame/ImgRoot/PanelBG/Page1/TimeBG/TxtTime"),
              TimeHelper::GetMatchTimeStringEx(0, ELangType::ENG));
    PlayOnce(false);
    WaitUntilVisible("UIPItemsInActiveLvUp");
    Wait(0.5f);
    // The award page holds a static flag that keeps the player from moving the camera. Closing
    // must clear it, or the town would stay locked after the page is gone.
    EXPECT_TRUE(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA);
    Tap(Vec2(40, 40));
    WaitUntilGone("UIPItemsInActiveLvUp");
    EXPECT_FALSE(CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA);
    EXPECT_EQ(Ground().pEventGameInfo()->m_GotAwardStage, 1);
}

// The first slot runs out with the page closed; the page then shows it ready. Collecting it redraws the sign from what
// is left: another slot that can start, not the ticket of a slot that is gone.
TEST_F(Fair, ASlotThatRunsOutUnseenShowsReadyAndCollectingItRedrawsTheSign) {
    HiddenServer server;
    StartTown(Town(10).With(ItemId::Wheat, 10).With(ItemId::Corn, 10));
    HiddenServer::Answer(RunningEvent(1));
    wire::G2C_NotifyEventTicketMaker slots;
    const uint64_t now = NetCodeMgr::instance().pNowServerTime();
    // Slot 0 is running and has 60 seconds to go; slots 1 and 2 are idle, and the goods held are
    // enough to start either.
    slots.m_MakerList = {Slot(0, 3, 60, now), Slot(1, 2, 120, 0), Slot(2, 2, 120, 0)};
    HiddenServer::Answer(slots);
    Wait(0.5f);
    EXPECT_TRUE(SignShows("tip32")) << "an idle slot can start";
    GameView::PanTo(Game(), MachineModel());
    Wait(0.5f);
    Look("fair-machine-sign");
    // One second more than the slot needs, spent with the machine's page closed, so the building
    // itself has to notice the end.
    Wait(61);
    EXPECT_TRUE(Machine().GetMakerByIdx(0)->m_CanCollect);

    TapPlace(MachineModel());
    WaitUntilVisible("UIPActiveMake_Bubblegum");
    Wait(0.5f);
    EXPECT_TRUE(Visible(MakerPath(0, "BtnCollect")));
    EXPECT_TRUE(Visible(MakerPath(1, "BtnMake")));
    Tap(MakerPath(2, "BtnMake"));
    Wait(0.5f);
    EXPECT_TRUE(Visible(MakerPath(2, "BtnSpeed")));
    EXPECT_EQ(Held(ItemId::Wheat), 8);
    Look("fair-ticket-machine");
    const auto made = server.SentOf<wire::C2G_MakeEventTicket>();
    ASSERT_EQ(made.size(), 1u);
    // The request carries the index counted from 0, though the button tapped sits under Maker3.
    EXPECT_EQ(made[0].m_MakerIdx, 2);
    EXPECT_FALSE(made[0].m_UseDiamond);
    Wait(1.2f);  // the goods taken are a change of the goods held
    // Slot 0 is ready and slot 1 could still start with 8 of each good left, so the sign puts a
    // finished slot before an idle one.
    EXPECT_TRUE(SignShows("icon_item_2101"));

    Tap(MakerPath(0, "BtnCollect"));
    Wait(1.5f);
    EXPECT_EQ(Held(ItemId::EventTicket), 3);
    EXPECT_FALSE(Visible(MakerPath(0, "BtnCollect")));
    // Collecting removes the slot altogether, so looking it up gives null rather than an idle
    // slot.
    EXPECT_EQ(Machine().GetMakerByIdx(0), nullptr);
    EXPECT_EQ(server.SentOf<wire::C2G_CollectEventTicket>().size(), 1u);
    EXPECT_TRUE(SignShows("tip32")) << "the collected slot no longer signs ready";
}

// A make that is short of goods buys the rest with diamonds. Finishing at once takes exactly its price; a diamond short
// says so and takes nothing. A burst of changes of the goods held looks at the sign once, a second after the last.
TEST_F(Fair, TheTicketMachineBuysWhatIsShortFinishesForDiamondsAndLooksAtItsSignOnce) {
    HiddenServer server;
    // With 1 corn of the 2 needed, the make must first ask whether to buy the missing one.
    StartTown(Town(10).With(ItemId::Wheat, 10).With(ItemId::Corn, 1).With(ItemId::Diamond, 500));
    HiddenServer::Answer(RunningEvent(1));
    wire::G2C_NotifyEventTicketMaker slots;
    slots.m_MakerList = {Slot(0, 3, 3600, 0)};
    HiddenServer::Answer(slots);
    TapPlace(MachineModel());
    WaitUntilVisible("UIPActiveMake_Bubblegum");
    Wait(0.5f);
    Tap(MakerPath(0, "BtnMake"));
    WaitUntilVisible("UIPConfirmDialog");
    Wait(0.5f);
    // Prices are read from the page, not written down here, so the test holds whatever the price
    // rules give.
    const int shortPrice = std::stoi(Shown("UIPConfirmDialog/BtnOk/Root/TxtNum"));
    EXPECT_GT(shortPrice, 0);
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntilGone("UIPConfirmDialog");
    Wait(0.3f);
    EXPECT_EQ(Diamonds(), 500 - shortPrice);
    EXPECT_EQ(Held(ItemId::Wheat), 8);
    EXPECT_EQ(Held(ItemId::Corn), 0) << "the part held goes too";
    const auto made = server.SentOf<wire::C2G_MakeEventTicket>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].m_UseDiamond);
    EXPECT_TRUE(Visible(MakerPath(0, "BtnSpeed")));

    const int price = std::stoi(Shown(MakerPath(0, "BtnSpeed/Root/TxtNum")));
    // Above 1, so that one diamond less is still a balance of at least 1.
    ASSERT_GT(price, 1);
    // AddDiamond takes a change, so this works out the step from the present balance to price - 1.
    // With 490 held and a price of 60 it adds -431, which leaves 59.
    PlayerMgr::instance().AddDiamond(price - 1 - Diamonds(), true);
    Tap(MakerPath(0, "BtnSpeed"));
    WaitUntilVisible("UIPLackOfCurrency");
    Wait(0.5f);
    Tap("UIPLackOfCurrency/BtnOk");
    WaitUntilGone("UIPLackOfCurrency");
    EXPECT_EQ(Diamonds(), price - 1);
    EXPECT_TRUE(server.SentOf<wire::C2G_EventTicketFinishByDiamond>().empty());

    // The one missing diamond brings the balance to exactly the price, so finishing must leave 0.
    PlayerMgr::instance().AddDiamond(1, true);
    Tap(MakerPath(0, "BtnSpeed"));
    WaitUntilVisible("UIPConfirmDialog");
    Wait(0.5f);
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntilGone("UIPConfirmDialog");
    Wait(0.3f);
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_TRUE(Visible(MakerPath(0, "BtnCollect")));
    const auto finished = server.SentOf<wire::C2G_EventTicketFinishByDiamond>();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].m_Diamond, price);
    // The slot runs 3600 seconds and is finished moments after it starts, so nearly all of that
    // time is still to be paid for.
    EXPECT_GT(finished[0].m_CalDiamondTime, 3500);
    Tap(MakerPath(0, "BtnCollect"));
    Wait(1.5f);
    EXPECT_EQ(Held(ItemId::EventTicket), 3);
    Tap("UIPActiveMake_Bubblegum/BoxList/ImageBG/BtnClose");
    WaitUntilGone("UIPActiveMake_Bubblegum");

    // The same message is sent again with a new idle slot. Wheat stands at 8 but corn at 0, so it
    // cannot start.
    slots.m_MakerList = {Slot(1, 2, 120, 0)};
    HiddenServer::Answer(slots);
    Wait(1.5f);
    ASSERT_FALSE(Machine().pTip()) << "no corn, so nothing can start";
    // The second corn already makes a start possible, but each addition puts the check off again.
    // At the first look below about 1.7 seconds have passed since the first corn but only 0.89
    // since the last, so a check timed from the first would already show the sign. Another 0.4
    // brings it to about 1.3, past the second.
    for (int k = 0; k < 10; ++k) {
        ItemMgr::instance().AddItem(ItemId::Corn, 1);
        Wait(0.09f);
    }
    Wait(0.8f);
    EXPECT_FALSE(Machine().pTip()) << "the check waits for a second without changes";
    Wait(0.4f);
    EXPECT_TRUE(SignShows("tip32"));
}

struct FairScreen {
    const char* name;
    ELangType language;
    Vec2i size;

    // GoogleTest finds this by argument lookup and prints the screen's name in its reports instead
    // of the raw bytes of the struct.
    friend void PrintTo(const FairScreen& screen, std::ostream* out) { *out << screen.name; }
};

// Every page of the fair, in each language and from 4:3 to 21:9: Look fails on text that does not fit.
class FairLooks : public Fair, public testing::WithParamInterface<FairScreen> {};

TEST_P(FairLooks, EveryPageOfTheFair) {
    const ELangType language = GetParam().language;
    // Locale and window size are set before StartTown, so the game comes up with them. The last
    // branch takes what is neither English nor Simplified.
    options.locale = language == ELangType::ENG ? "en_GB" : language == ELangType::CHS ? "zh_CN" : "zh_TW";
    options.launch.size = GetParam().size;
    // Goes into the name of each picture, so the nine runs do not share names.
    const std::string tag = GetParam().name;
    HiddenServer server;
    StartTown(Town(10).With(ItemId::EventTicket, 4).With(ItemId::Wheat, 10).InLanguage(language));
    // The opening score of 100 passes this single stage, so one game without a redraw is enough to
    // bring up the award page.
    HiddenServer::Answer(RunningEvent(2, {Stage(1, 50, 5)}));
    OpenFair();
    Look("fair-" + tag + "-event");
    Tap(kChest);
    WaitUntilVisible("UIPEventGameAwardList");
    Wait(0.5f);
    Look("fair-" + tag + "-awards");
    Tap("UIPEventGameAwardList/BtnClose");
    WaitUntilGone("UIPEventGameAwardList");
    Tap(kHelp);
    WaitUntilVisible("UIPActiveExplain_Bubblegum");
    for (int page = 1; page <= 5; ++page) {
        Wait(0.4f);
        Look(fmt::format("fair-{}-explain-{}", tag, page));
        // Five pages need four taps; on the last the button is gone, as checked below.
        if (page < 5) Tap(kExplainNext);
    }
    EXPECT_FALSE(Visible(kExplainNext));
    Tap(Vec2(40, 40));
    WaitUntilGone("UIPActiveExplain_Bubblegum");
    Tap(kPlay);
    WaitUntilVisible("UIPPlayActiveGame");
    Wait(0.5f);
    Look("fair-" + tag + "-play");
    Tap(Vec2(40, 40));  // a tap beside the page books the score like the finish
    WaitUntilVisible("UIPItemsInActiveLvUp");
    Wait(1);
    Look("fair-" + tag + "-stage-before-count");
    WaitUntil("the awards have counted", [] {
        const auto page = UISystem::GetUIPage<UIPItemsInActiveLvUp>();
        return page && page->pCanClose();
    });
    Look("fair-" + tag + "-stage");
    Tap(Vec2(40, 40));
    WaitUntilGone("UIPItemsInActiveLvUp");
    // The tap beside the game page books the score once, and the later tap on the award page must
    // not book it again.
    EXPECT_EQ(server.SentOf<wire::C2G_FinishEventGame>().size(), 1u);
    Wait(2);  // the award flies to its counter first
    Tap(kTab2);
    Wait(0.5f);
    Look("fair-" + tag + "-rivals");
    Tap(kRankButton);
    WaitUntilVisible("UIPActivePointRank");
    wire::G2C_NotifyEventGamePointsRankList friends;
    friends.m_Type = EventGameBuilding::FRIEND_RANK;
    // A long village name and a four-digit score put the rows' text to the test of fitting.
    friends.m_RankList = {{11, 32, 0, 4120, "Brook End on the Hill"},
                          {PlayerMgr::instance().pPlayerId, 10, 0, 100, ""},
                          {13, 9, 0, 60, "Mossy Ford"}};
    HiddenServer::Answer(friends);
    Wait(0.5f);
    Look("fair-" + tag + "-ranks");
    {
        // The tabs stand on the list they choose, low enough under the title ribbon to be read whole.
        const Rect tab = Canvases::ScreenRect(FindNode("UIPActivePointRank/Arry/Tag1"));
        const Rect list = Canvases::ScreenRect(FindNode("UIPActivePointRank/ScrollBg"));
        // Screen y grows upwards here, so the tab's lower edge is compared with the list's upper
        // edge, with 2 units of slack.
        EXPECT_NEAR(tab.y, list.Max().y, 2) << "the tabs float over the list";
    }
    Tap("UIPActivePointRank/ImgClose");
    WaitUntilGone("UIPActivePointRank");
    Tap("UIPActiveGame/ImgRoot/PanelBG/BtnClose");
    WaitUntilGone("UIPActiveGame");

    wire::G2C_NotifyEventTicketMaker slots;
    const uint64_t now = NetCodeMgr::instance().pNowServerTime();
    // One slot in each state for a single picture: running, idle, and ready, the last with its 60
    // seconds over 40 seconds ago.
    slots.m_MakerList = {Slot(0, 3, 3600, now), Slot(1, 2, 120, 0), Slot(2, 5, 60, now - 100, true)};
    HiddenServer::Answer(slots);
    TapPlace(MachineModel());
    WaitUntilVisible("UIPActiveMake_Bubblegum");
    Wait(0.5f);
    Look("fair-" + tag + "-ticket-machine");
}

// Three languages on three shapes of screen: 16:9, 4:3 and 21:9. The names become part of the test
// names, where GoogleTest wants letters and digits without spaces and no name twice.
INSTANTIATE_TEST_SUITE_P(Screens, FairLooks,
                         testing::Values(FairScreen{"English", ELangType::ENG, {1280, 720}},
                                         FairScreen{"EnglishTablet", ELangType::ENG, {1024, 768}},
                                         FairScreen{"EnglishWide", ELangType::ENG, {1680, 720}},
                                         FairScreen{"Simplified", ELangType::CHS, {1280, 720}},
                                         FairScreen{"SimplifiedTablet", ELangType::CHS, {1024, 768}},
                                         FairScreen{"SimplifiedWide", ELangType::CHS, {1680, 720}},
                                         FairScreen{"Traditional", ELangType::ZHT, {1280, 720}},
                                         FairScreen{"TraditionalTablet", ELangType::ZHT, {1024, 768}},
                                         FairScreen{"TraditionalWide", ELangType::ZHT, {1680, 720}}),
                         [](const testing::TestParamInfo<FairScreen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tamwick
