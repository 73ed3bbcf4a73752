/*
 * Plays a guest's visit from the walk into town through the offer to the departure, together with
 * the guide, the gift and restarts in between. Most tests write a guest into the save, start the
 * town and call OpenOffer, which leads to the panel. Guest() reads the manager's single record,
 * and a deal or a refusal draws the next guest into it at once, so whatever is needed about the
 * present guest must be copied before that tap. Stays and arrivals are passed with Skip, and a
 * short Wait then lets the state follow.
 */
#include "drive/canvas_view.h"
#include "drive/game_view.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/stage_bar.h"
#include "features/hud/ui_root_mgr.h"
#include "features/npc/guests/guest_visit_buy.h"
#include "features/npc/guests/guest_visitor_config.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "features/npc/townsfolk/npc_config.h"
#include "features/progression/profile/town_hall.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/fly/fly_item_root.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/town_helpers.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr int kUnlockLevel = 15;
// A saved guest asks for two planks, brings two nails and is on the second visit in a row.
constexpr int kPlank = 1009;
// The later tests only need to recognise this guest, to tell whether somebody else has come
// instead.
constexpr int kSavedNpc = 8;
constexpr int kGift = 1010;  // nails

class Guests : public Play {
protected:
    static GuestVisitorMgr& Mgr() { return GuestVisitorMgr::instance(); }
    // Dereferences the record, so it may be called only once there is one. Below the unlock level
    // the pointer is null, and the test there asks the manager directly.
    static const GuestVisitorUnit& Guest() { return *Mgr().pGuestVisitorUnit(); }
    static VisitorState State() { return Mgr().pVisitorState(); }

    static Target Figure() {
        return {"the guest", [] { return Mgr().pVistor(); }};
    }
    // What the player taps: the town hall stands round the guest's feet.
    static Target Bubble() {
        // Looks the bubble up at each use and gives null without a town hall or a tip, so a test
        // can also check that there is no bubble.
        return {"the guest's bubble", [] {
                    const Ref<TownHall> hall = TownHall::Find();
                    return hall ? hall->pGuestVisitTip() : nullptr;
                }};
    }
    // Waits for exactly this state. A guest who has already gone past it makes the wait run out,
    // so it has to be called before the state is over.
    void WaitForState(VisitorState state, float atMost = 20) {
        WaitUntil(std::string(ToString(state)), [state] { return State() == state; }, atMost);
    }
    // Gets from any point before the offer to its open panel. The guest must be waiting first,
    // since a walking one has no bubble, and must be brought into view before the tap. It does not
    // stock the goods; a test that wants to accept without a shortfall does that itself.
    void OpenOffer() {
        WaitForState(VisitorState::Waiting);
        GameView::PanTo(Game(), Figure());
        Wait(0.5f);
        Tap(Bubble());
        WaitUntilVisible("UIPGuestVisitBuy/CloudBG/BtnAccept");
        Wait(0.4f);
    }
    // Nothing of the rewards' overlay stands over the words or the pictures of the panel.
    static void ExpectNothingFliesOver(const Target& panel) {
        // Collects the screen areas to be kept free: the visible texts and the award pictures.
        // Backgrounds and other graphics are left out, as something flying over those hides
        // nothing that matters here.
        std::vector<Rect> own;
        for (const Ref<Graphic>& graphic : panel.Find()->GetAllInChildren<Graphic>()) {
            if (!Visible(graphic->NodeRef())) continue;
            if (const Ref<Text> words = graphic.As<Text>()) {
                // Measured by the letters and not by the node's rectangle, so that an empty margin
                // round the words does not count as covered.
                own.push_back(CanvasView::LettersOf(words));
            } else if (graphic->NodeRef()->Name() == "AwardIcon") {
                own.push_back(Canvases::ScreenRect(graphic->NodeRef()));
            }
        }
        // Without any area the loops below would compare nothing and pass. In a helper this
        // assertion leaves only the helper; the test that called it goes on.
        ASSERT_FALSE(own.empty());
        for (const Ref<Graphic>& flying : UIRootMgr::PAGE_BARN_ICON->NodeRef()->GetAllInChildren<Graphic>()) {
            // Hidden graphics and those fainter than 0.3 are taken to cover nothing.
            if (!Visible(flying->NodeRef()) || flying->Alpha() < 0.3f) continue;
            const Ref<Text> figures = flying.As<Text>();
            const Rect box = figures ? CanvasView::LettersOf(figures) : Canvases::ScreenRect(flying->NodeRef());
            for (const Rect& words : own) {
                EXPECT_FALSE(box.Overlaps(words)) << CanvasView::TextOf(flying->NodeRef()) << " at " << box.x << ","
                                                  << box.y << " over the panel at " << words.x << "," << words.y;
            }
        }
    }
    // Gives exactly what the guest asks for, less `short_`.
    static void Stock(int short_ = 0) {
        const int id = Guest().m_RequestItemId;
        const int have = static_cast<int>(ItemMgr::instance().GetItemCnt(id));
        // The amount is a difference and can go either way: for a request of 2 with 5 in the barn
        // and one to be missing, it is 2 - 1 - 5 = -4, which leaves 1.
        ItemMgr::instance().AddItem(id, Guest().m_RequestItemCnt - short_ - have, true);
    }

    // A guest who comes at once, with no guide about it.
    static SaveBuilder GuestComing() { return WithSavedGuest(/*coolingDown=*/true, 1, /*gift=*/0); }
    // Guests never started: the first one comes with the guest guide.
    static SaveBuilder NoGuestsYet(int level) {
        return Town(level).Edit([](PlayerDataFromLocal& data) { data.guestVistorSerialId = 0; });
    }

    // A guest saved on the way in: `arrival` in server seconds.
    static SaveBuilder WithSavedGuest(bool coolingDown, uint64_t arrival, int gift = kGift) {
        // Captures by value, so the edit does not depend on these parameters outliving the call.
        return Town(kUnlockLevel).Edit([=](PlayerDataFromLocal& data) {
            data.guestVistorSerialId = 7;
            data.guestVistorLoopCnt = 2;
            data.guestVistorBeginTime = arrival;
            data.guestVistorNPCId = kSavedNpc;
            data.guestVistorRequestItemId = kPlank;
            data.guestVistorRequestItemNum = 2;
            data.guestVistorRequestTotalPrice = 55;
            data.guestVistorSpecialItemId = gift;
            data.guestVistorSpecialItemNum = 2;
            data.cding = coolingDown ? 1 : 0;
        });
    }
};

TEST_F(Guests, AtTheUnlockLevelTheGuideBringsTheFirstGuestWhoSellsAndComesBackWithTwoStars) {
    // One level short of the unlock, so that there is no guest yet and the level-up itself has to
    // bring the first one.
    StartTown(NoGuestsYet(kUnlockLevel - 1));
    EXPECT_EQ(Mgr().pGuestVisitorUnit(), nullptr);
    // Without the level-up page nothing closes it either, which is why the test makes the idle
    // check by hand further down.
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    // Exactly what is missing to the next level: with 500 needed and 120 already earned within the
    // level, it adds 380.
    PlayerMgr::instance().AddExp(static_cast<int>(PlayerLevelRow()->m_ToNextLvlExpNeed) - ExpWithin(*PlayerLevelRow()));
    WaitUntil("level 15", [] { return PlayerMgr::instance().pLvl() == kUnlockLevel; });
    Wait(1.1f);
    ASSERT_NE(Mgr().pGuestVisitorUnit(), nullptr);
    EXPECT_EQ(Guest().m_LoopVisitCnt, 1);
    EXPECT_NE(Guest().m_NpcId, 0);
    EXPECT_NE(State(), VisitorState::None) << "the first guest comes at once";
    const int npc = Guest().m_NpcId;
    EXPECT_FALSE(Bubble().Find()) << "a walking guest has nothing to ask yet";
    // Calls the manager directly, because a walking guest offers no bubble to tap.
    Mgr().OnClickVisitor();
    EXPECT_FALSE(Visible("UIPGuestVisitBuy")) << "a walking guest cannot be asked";
    // The goods are put in the barn now, so that the sale after the guide goes through without the
    // question about diamonds.
    Stock();

    WaitUntil("the game to be idle", [] { return GameConfig::IsGameIdle(); });
    GameConfig::CheckIfGameIdle();  // as the closing level-up page does
    WaitUntilVisible("UIPCommonBigDialog/GuideGuestVisit");
    EXPECT_TRUE(GuideVisitor::pBeginThisGuide);
    Wait(0.5f);
    Look("guide_guest_intro");
    Tap(Vec2(30, 400));
    ReadLineAndTap("GuideVisitor.NpcTalk.1", "guide_guest_1");
    ReadLineAndTap("GuideVisitor.NpcTalk.2", "guide_guest_2");
    WaitUntilVisible("UIPGuideNPC/BtnClick");
    Wait(0.5f);
    Look("guide_guest_arrow");
    // This step taps the guide's own button and not the bubble, and the offer has to open from it.
    Tap("UIPGuideNPC/BtnClick");
    WaitUntilVisible("UIPGuestVisitBuy/CloudBG/BtnAccept");
    ReadLineAndTap("GuideVisitor.NpcTalk.4", "guide_guest_offer");
    ReadLineAndTap("GuideVisitor.NpcTalk.5", "guide_guest_5");
    ReadLineAndTap("GuideVisitor.NpcTalk.6", "guide_guest_6");
    WaitUntilGone("UIPGuideNPC");
    // The guide must leave nothing behind. If pBeginThisGuide stayed set, the guest's stay would
    // start again each time it ran out, as the next test shows.
    EXPECT_FALSE(GuideVisitor::pBeginThisGuide);
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(UISystem::pUIMask());

    const uint32_t coins = PlayerMgr::instance().pCoin();
    const int price = Guest().m_RequestTotalPrice;
    // The deal draws the next guest into the same record; and the gift may be more of what was sold.
    const int requested = Guest().m_RequestItemId;
    // The barn holds exactly the request, so the sale empties it unless the gift is the same item:
    // selling 2 and being given 3 of the same leaves 3, and any other gift leaves 0.
    const uint32_t gifted = Guest().m_SpecialItemId == requested ? Guest().m_SpecialItemCnt : 0;
    Look("guest_offer");
    EXPECT_EQ(Shown("UIPGuestVisitBuy/CloudBG/LittleBG/AwardIcon/Price"), std::to_string(price));
    Tap("UIPGuestVisitBuy/CloudBG/BtnAccept");
    WaitUntilGone("UIPGuestVisitBuy");
    EXPECT_EQ(PlayerMgr::instance().pCoin(), coins + price);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(requested), gifted);
    EXPECT_EQ(State(), VisitorState::ReadyLeave);
    Wait(1.5f);
    Look("guest_happy");
    WaitForState(VisitorState::None, 8);
    EXPECT_EQ(Mgr().pVistor(), nullptr);
    if (Guest().m_SpecialItemId == 0) {
        EXPECT_EQ(Guest().m_NpcId, npc);
        EXPECT_EQ(Guest().m_LoopVisitCnt, 2);
    }
}

TEST_F(Guests, AGuestWhoseStayRunsOutLeavesTiredUnlessTheGuideRuns) {
    StartTown(GuestComing());
    WaitForState(VisitorState::Waiting);
    // Sets the flag by hand, without playing the guide, since the flag alone decides whether the
    // stay starts again.
    GuideVisitor::pBeginThisGuide = true;
    Skip(Guest().m_VisitStayTi);
    Wait(1.5f);
    EXPECT_EQ(State(), VisitorState::Waiting) << "the stay starts again while the guide runs";
    GuideVisitor::pBeginThisGuide = false;
    Skip(Guest().m_VisitStayTi);
    Wait(1.5f);
    // Compared by order, as the guest may have moved on from ReadyLeave during the wait.
    EXPECT_GE(State(), VisitorState::ReadyLeave);
}

TEST_F(Guests, ARefusedGuestIsFollowedBySomebodyElseAndTheEndOfTheStayClosesTheOffer) {
    StartTown(GuestComing());
    OpenOffer();
    // Read before the refusal, which puts the next guest into the same record while this one is
    // still leaving.
    const int npc = Guest().m_NpcId;
    Tap("UIPGuestVisitBuy/CloudBG/BtnRefuse");
    WaitUntilGone("UIPGuestVisitBuy");
    EXPECT_EQ(State(), VisitorState::ReadyLeave);
    EXPECT_NE(Guest().m_NpcId, npc);
    EXPECT_EQ(Guest().m_LoopVisitCnt, 1);
    WaitForState(VisitorState::None, 8);

    // The next arrival is given on the clock of Time::SinceStartup. With an arrival at 500 and the
    // clock at 320 this skips 181 seconds, one past the arrival.
    Skip(Guest().m_GetVisitStartTimeByClient - Time::SinceStartup() + 1);
    OpenOffer();
    Skip(Guest().m_VisitStayTi);
    // Nothing is tapped here: the panel has to close by itself when the stay ends under it.
    WaitUntilGone("UIPGuestVisitBuy", 3);
    EXPECT_EQ(State(), VisitorState::ReadyLeave);
}

TEST_F(Guests, AShortfallIsBoughtWithDiamondsAndClosingTheOfferLetsTheGuestWait) {
    StartTown(GuestComing());
    OpenOffer();
    // Waiting is neither a sale nor a refusal. The guest stays, and the same offer can be opened
    // again below.
    Tap("UIPGuestVisitBuy/CloudBG/BtnWait");
    WaitUntilGone("UIPGuestVisitBuy");
    EXPECT_EQ(State(), VisitorState::Waiting);

    Stock(1);
    // Turns the confirmation on, so that the dialog is sure to come up and the test can tap it
    // without asking whether it is there.
    PlayerMgr::instance().pShowDiamondConfirm(true);
    const uint32_t diamonds = PlayerMgr::instance().pDiamond();
    OpenOffer();
    Tap("UIPGuestVisitBuy/CloudBG/BtnAccept");
    WaitUntilVisible("UIPConfirmDialog/*/BtnOk");
    Look("guest_shortfall");
    Tap("UIPConfirmDialog/*/BtnOk");
    WaitUntilGone("UIPGuestVisitBuy");
    // Checks only that something was paid. The price of the missing item is not worked out here.
    EXPECT_LT(PlayerMgr::instance().pDiamond(), diamonds);
    EXPECT_EQ(State(), VisitorState::ReadyLeave);
}

TEST_F(Guests, AGiftArrivesWithTheDealEvenWithAFullBarnAndAQuitOnItsPanel) {
    // The template town's stock, which the earlier run cannot hand back.
    const uint32_t gifts = 0;
    EarlierRun([this, gifts] {
        StartTown(WithSavedGuest(/*coolingDown=*/true, 1));
        // Leaves room for just two more items, which the planks on the next line take up, so the
        // barn is full when the deal is made.
        ItemMgr::instance().SetWareHouseCapacity(ItemMgr::instance().GetAllBarnableItemCnt() + 2);
        ItemMgr::instance().AddItem(kPlank, 2, true);
        ASSERT_EQ(ItemMgr::instance().GetItemCnt(kGift), gifts);
        OpenOffer();
        EXPECT_EQ(Shown("UIPGuestVisitBuy/CloudBG/Text"),
                  GameConfig::GetString("UIPGuestVisitBuy.SpecialText", "<color=#00b3ff>2</color>",
                                        "<color=#00aa00>12%</color>"));
        Tap("UIPGuestVisitBuy/CloudBG/BtnAccept");
        WaitUntilVisible("UIPGuestVisitBuy/CloudBG_SpecialAward/BtnGet");
        // What the deal pays comes up beside the gift, not over its words or its picture, and sets off from there.
        for (const float at : {0.1f, 0.2f, 0.2f}) {
            // The waits add up, so the overlay is looked at about 0.1, 0.3 and 0.5 seconds after
            // the panel has come up, while the payment is on its way.
            Wait(at);
            ExpectNothingFliesOver("UIPGuestVisitBuy/CloudBG_SpecialAward");
        }
        Wait(0.5f);
        Look("guest_gift");
        EXPECT_EQ(ItemMgr::instance().GetItemCnt(kGift), gifts + 2) << "credited at the deal, before any tap";
        // A gift ends the run: somebody else comes next, at one star.
        EXPECT_NE(Guest().m_NpcId, kSavedNpc);
        EXPECT_EQ(Guest().m_LoopVisitCnt, 1);
    });
    // Goes on from what the earlier run left, which ended with the gift panel still open. Two more
    // nails, neither none nor four, show that the gift was saved with the deal and is not given
    // again.
    StartTown();
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(kGift), gifts + 2);
}

// Taking the gift, by its button or by a tap beside the panel, flies it to the barn from its picture and counts it
// no second time: it was credited with the sale.
class GiftTakenBy : public Guests, public testing::WithParamInterface<const char*> {};

TEST_P(GiftTakenBy, TakingTheGiftFliesItToTheBarnAndCountsItOnce) {
    const char* take = GetParam();
    StartTown(WithSavedGuest(/*coolingDown=*/true, 1));
    // The two planks the saved guest asks for, so that accepting leads straight to the gift.
    ItemMgr::instance().AddItem(kPlank, 2, true);
    const uint32_t before = ItemMgr::instance().GetItemCnt(kGift);
    OpenOffer();
    Tap("UIPGuestVisitBuy/CloudBG/BtnAccept");
    WaitUntilVisible("UIPGuestVisitBuy/CloudBG_SpecialAward/BtnGet");
    Wait(1.5f);  // what the sale paid has reached its counters
    ASSERT_EQ(ItemMgr::instance().GetItemCnt(kGift), before + 2);
    // The overlay can also carry what the sale paid, so an icon counts only if it is a visible
    // UICollect with the picture of the gift.
    const auto giftsInFlight = [] {
        int flying = 0;
        for (const Ref<Image>& icon : UIRootMgr::PAGE_BARN_ICON->NodeRef()->GetAllInChildren<Image>()) {
            if (icon->NodeRef()->Name() == "UICollect" && Visible(icon->NodeRef()) &&
                icon->GetSprite() == ItemConfigMgr::GetIcon(kGift)) {
                ++flying;
            }
        }
        return flying;
    };
    EXPECT_EQ(giftsInFlight(), 0) << "nothing flies before the gift is taken";
    Tap(take);
    // Waits for the icon instead of looking once, since it need not be there in the very frame of
    // the tap.
    WaitUntil("the gift flies", [&] { return giftsInFlight() > 0; });
    WaitUntilGone("UIPGuestVisitBuy");
    // Gives the flight time to end before the count, so that an item added on landing would be
    // noticed.
    Wait(2);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(kGift), before + 2) << "taking it adds nothing more";
}

INSTANTIATE_TEST_SUITE_P(ButtonAndBackground, GiftTakenBy,
                         testing::Values("UIPGuestVisitBuy/CloudBG_SpecialAward/BtnGet", "UIPGuestVisitBuy/ImgBG"));

TEST_F(Guests, AGuestInTownWalksInAgainAfterARestartAndKeepsTheFirstDeparture) {
    uint64_t arrival = 0;
    EarlierRun(
        [this] {
            StartTown(GuestComing());
            WaitForState(VisitorState::Waiting);
        },
        60);
    StartTown();
    // Kept so that the check near the end can tell whether the stay was started afresh in the
    // meantime.
    arrival = Guest().m_VisitStartTime;
    WaitForState(VisitorState::GoInto, 3);
    // The moment of departure on the client's clock: the arrival as that clock counts it, plus the
    // length of the stay.
    const float leaveAt = Guest().m_GetVisitStartTimeByClient + static_cast<float>(Guest().m_VisitStayTi);
    EXPECT_GT(leaveAt - Time::SinceStartup(), 0);
    // If the stay were 300 seconds, fewer than 300 - 60 + 2 = 242 could remain after the 60 handed
    // to EarlierRun. A stay counted from the restart would leave nearly the full 300.
    EXPECT_LT(leaveAt - Time::SinceStartup(), Guest().m_VisitStayTi - 60 + 2)
        << "the stay counts from the first arrival";
    // Stops two seconds short of the departure. One second later the arrival must be unchanged,
    // and after two more the guest must be on the way out.
    Skip(leaveAt - Time::SinceStartup() - 2);
    Wait(1);
    EXPECT_EQ(Guest().m_VisitStartTime, arrival);
    Wait(2);
    EXPECT_GE(State(), VisitorState::ReadyLeave);
}

// A player may name the town anything; a guest, a customer at the board or one of the townsfolk speaks of the town
// they stand in and of no other, in every language.
TEST_F(Guests, AGuestInATownNamedBrooksideSpeaksOfThisTownAndNoOther) {
    StartTown(GuestComing().Edit([](PlayerDataFromLocal& data) {
        data.villageName = "Brookside";
        // Puts the guest on the first visit, so that the line shown is one written for it,
        // Guest.Ask.1.1, and not one for the saved second visit.
        data.guestVistorLoopCnt = 1;
    }));
    OpenOffer();
    const std::string line = Shown("UIPGuestVisitBuy/CloudBG/FinishTitle");
    EXPECT_EQ(line, GameConfig::GetString("Guest.Ask.1.1"));
    // The name that every town starts with, which this one no longer has.
    const std::string otherTown = GameConfig::GetString("island_name");
    EXPECT_THAT(line, testing::Not(testing::HasSubstr(otherTown)));
    std::vector<std::string> keys;
    // Visits are numbered from 1, and the first number without a row ends the loop, so a visit
    // added to the table is covered without a change here.
    for (int visit = 1; const GuestVisitorConfigUnit* row = GuestVisitorConfigMgr::GetConfigUnit(visit); ++visit) {
        keys.insert(keys.end(), row->m_Dialog.begin(), row->m_Dialog.end());
    }
    for (int slot = 1; slot <= 10; ++slot) keys.push_back(fmt::format("order_text_{}", slot));
    // And the townsfolk who ask for a workshop and thank the player for it.
    for (int building = 3000; building < 3100; ++building) {
        for (const int moment : {1, 2}) {
            // The row's id is the building's number with the moment as its last digit: 3004 and
            // moment 2 give 30042. Most numbers in the range need not have a row, and those
            // without one are passed over.
            if (const auto* line = DialogTextsConfigMgr::GetConfigUnit(building * 10 + moment)) {
                keys.push_back(line->m_StringId);
            }
        }
    }
    // Guards against tables that came up empty or under other ids, with which the loop below would
    // pass on next to nothing.
    ASSERT_GT(keys.size(), 60u);
    for (const std::string& key : keys) {
        EXPECT_THAT(GameConfig::GetString(key), testing::Not(testing::HasSubstr(otherTown))) << key;
    }
}

TEST_F(Guests, AGuestWhoseStayEndedLongAgoIsReplacedAtOnce) {
    // The same old arrival as in GuestComing, but no longer cooling down: this guest counts as
    // having come already, so the stay is over and somebody else is drawn at the start.
    StartTown(WithSavedGuest(/*coolingDown=*/false, 1));
    ASSERT_NE(Mgr().pGuestVisitorUnit(), nullptr);
    EXPECT_NE(Guest().m_NpcId, kSavedNpc);
    EXPECT_EQ(Guest().m_LoopVisitCnt, 1);
    WaitForState(VisitorState::GoInto, 3);
}

class GuestPages : public Guests, public testing::WithParamInterface<ELangType> {};

TEST_P(GuestPages, TheOfferAndTheGiftFitInEveryLanguage) {
    // The language goes into the save, so the town starts in it and the panels are built with its
    // texts.
    StartTown(WithSavedGuest(/*coolingDown=*/true, 1).InLanguage(GetParam()));
    ItemMgr::instance().AddItem(kPlank, 2, true);
    OpenOffer();
    Look("offer");
    Tap("UIPGuestVisitBuy/CloudBG/BtnAccept");
    WaitUntilVisible("UIPGuestVisitBuy/CloudBG_SpecialAward/BtnGet");
    // Lets what the sale paid fly off first, so that it does not stand in the view of the gift.
    Wait(1.5f);
    Look("gift");
}

INSTANTIATE_TEST_SUITE_P(Languages, GuestPages, testing::Values(ELangType::CHS, ELangType::ZHT, ELangType::ENG));

}  // namespace
}  // namespace tamwick
