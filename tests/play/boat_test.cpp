/*
 * Plays the boat orders as a player would, tapping through a running town, and checks both what
 * the screens show and what the manager's record, purse and item store hold. Every case begins by
 * starting a town, because the helpers reach singletons and a quay building that belong to it.
 * From there the usual path is to stock goods, open the boat page, load crates row by row and send
 * the boat, or to let time run out instead. Visits, rankings and other players' loads are fed
 * straight into the manager, in place of messages from a server. Rows and boxes count from 1 in
 * widget paths and from 0 in the record's arrays.
 */
#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/stage_bar.h"
#include "features/orders/boat/boat_npc_tips.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/boat/boat_order_config.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/boat/boat_order_other_page.h"
#include "features/orders/boat/boat_order_page.h"
#include "features/orders/boat/boat_point_rank_page.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/pending_guides.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "support/hud_paths.h"
#include "support/play.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Root of the paths for the player's own boat page. A friend's boat opens under another root,
// `UIPBoatOrderListOther`, so the helpers built on this one cannot drive a visit. Being a
// `string_view`, it is turned into a `std::string` where a call needs one.
constexpr std::string_view kPage = "UIPBoatOrderList";

// Holds no state of its own: the accessors ask the singletons anew at each call. `Record()` gives
// a reference into the live order, so a test that needs values from before an action has to copy
// them first.
class Boat : public Play {
protected:
    static BoatOrderMgr& Mgr() { return BoatOrderMgr::instance(); }
    static BoatOrderUnit& Record() { return *Mgr().pData(); }
    static PlayerMgr& Player() { return PlayerMgr::instance(); }
    static uint32_t Held(int itemId) { return ItemMgr::instance().GetItemCnt(itemId); }
    // Both numbers are one-based: `Box(2, 1)` is the widget for `m_GroupData[1].m_BoxUnit[0]`.
    static std::string Box(int group, int box) {
        return fmt::format("{}/ImgBg/ImgScene{}/Box{}/ImgBox", kPage, group, box);
    }
    static std::string Loaded(int group) { return fmt::format("{}/ImgBg/ImgScene{}/ImgLoaded/Text", kPage, group); }
    // Seconds until the stay ends, on the clock of `Time::SinceStartup`. The result turns negative
    // once the leaving time has passed.
    static float StayLeft() { return Mgr().pLeaveTime() - Time::SinceStartup(); }

    // The view is moved to the quay before the tap, so that the tap lands on it. Needs a started
    // town, since the building's `instance` is followed without a check.
    void OpenQuay() {
        const Target quay(BoatOrderBuilding::instance->node().Child(0));
        GameView::PanTo(Game(), quay);
        Tap(quay);
        Wait(1);
    }
    // Plenty of what every crate of the order takes.
    static void Stock() {
        // Four times the need covers the same box in all three rows with one load to spare: for a
        // need of 5 it adds 20, and three rows take 15. Columns with no goods have an item id of 0
        // and are passed over.
        for (const BoatBoxNeedData& column : Mgr().pFill().m_BoxNeedAndAward) {
            if (column.m_Need.m_ItemId > 0)
                ItemMgr::instance().AddItem(column.m_Need.m_ItemId, column.m_Need.m_ItemNum * 4, true);
        }
    }
    // Goes in through the HUD entry, which is absent below the boat's level, so the town must have
    // the boat unlocked. It works while the boat is away too.
    void OpenPage() {
        Tap(OnHud("BtnBoatOrderEntry"));
        WaitUntilVisible(std::string(kPage));
        Wait(0.5f);
    }
    // Tapping the box brings up the load panel, and its supply button does the loading. With too
    // few goods in hand that button raises the diamond question instead, so callers stock up
    // first.
    void LoadBox(int group, int box) {
        Tap(Box(group, box));
        Wait(0.4f);
        Tap(fmt::format("{}/LoadPanel/LoadInfo/BtnSupply", kPage));
        Wait(0.4f);
    }
    void LoadRow(int group) {
        for (int b = 1; b <= 3; ++b) {
            // An order may leave a box of the row unused; such a box is not valid and is skipped.
            // `group` and `b` are one-based, hence the `- 1` on both indices.
            if (Record().m_GroupData[group - 1].m_BoxUnit[b - 1].m_Valid) LoadBox(group, b);
        }
    }
    // From its first words to the boat page, which it leaves open.
    void PlayFirstPartOfTheGuide() {
        // The guide must already have begun when this is called. The taps have to follow the order
        // of the texts: the second step is answered on the guide's own button, which leads to the
        // boat page, and the others by a tap on the screen.
        Wait(3);
        EXPECT_TRUE(SaysText("GuideBoatOrderMgr.Text.1"));
        Look("boat_guide_1");
        Tap(Vec2(640, 360));
        Wait(1.5f);
        EXPECT_TRUE(SaysText("GuideBoatOrderMgr.Text.2"));
        Look("boat_guide_quay");
        Tap("UIPGuideNPC/BtnClick");
        WaitUntilVisible(std::string(kPage));
        Wait(1.5f);
        EXPECT_TRUE(SaysText("GuideBoatOrderMgr.Text.3"));
        Look("boat_guide_time");
        Tap(Vec2(640, 360));
        Wait(1.5f);
        EXPECT_TRUE(SaysText("GuideBoatOrderMgr.Text.4"));
        Tap(Vec2(640, 360));
        // The tap after the fourth text ends this part, and the flag dropping is the sign of it.
        // Callers can use the page freely from here on.
        WaitUntil("the first part ends", [] { return !GuideMgr::pWasBeginGuide; });
        EXPECT_TRUE(Visible(std::string(kPage)));
    }
    // With the page open.
    void SendFromPage() {
        // Stops at the question and does not answer it. While some row is still unfilled the
        // caller taps that page's own `BtnSend`; with a full boat there is no such button.
        Tap(fmt::format("{}/ImgBg/BtnSend", kPage));
        WaitUntilVisible("UIPBoatOrderNPCTips");
        Wait(0.5f);
    }
};

TEST_F(Boat, BelowItsLevelTheQuayShowsTheLockAndThereIsNoBoat) {
    // Level 16 is one short of the boat's level, and the lock page must name 17.
    StartTown(Town(16));
    EXPECT_FALSE(Mgr().IsBoatOrderSystemUnlock());
    EXPECT_FALSE(Visible(OnHud("BtnBoatOrderEntry")));
    OpenQuay();
    WaitUntilVisible("UIPLockPage");
    EXPECT_TRUE(Says("17"));
    Look("boat_locked");
}

TEST_F(Boat, ReachingItsLevelBringsTheBoatItsGuideAndItsHudEntry) {
    StartTown(Town(16));
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    // Leaves the town exactly one point short of the next level: if the level takes 100 and 30 are
    // in, 69 are added. The single point given below then does the levelling through the normal
    // path, with its page and what follows it.
    Player().AddExp(static_cast<int>(PlayerLevelRow()->m_ToNextLvlExpNeed) - ExpWithin(*PlayerLevelRow()) - 1);
    // Must be back to false before that last point arrives, because the test goes on to wait for
    // the level-up page.
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = false;
    ASSERT_FALSE(Mgr().IsBoatOrderSystemUnlock());
    ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Exp, 1);
    WaitUntilVisible("UIPLevelUp");
    ASSERT_TRUE(Mgr().IsBoatOrderSystemUnlock());
    EXPECT_FALSE(Record().m_IsSetOut);
    Wait(1.5f);
    // The level-up page takes two taps on the same button, with a pause between them, before it
    // goes away.
    Tap("UIPLevelUp/BtnOk");
    Wait(2.5f);
    Tap("UIPLevelUp/BtnOk");
    WaitUntilGone("UIPLevelUp");
    WaitUntil("the guide", [] { return GuideMgr::pWasBeginGuide; });
    PlayFirstPartOfTheGuide();
    EXPECT_THAT(Shown(fmt::format("{}/ImgBg/ImgTimeBg/TxtTime", kPage)), testing::StartsWith(Lasting(14 * 3600)));
    Tap(fmt::format("{}/ImgTitleBg/ImgClose", kPage));
    WaitUntilGone(std::string(kPage));
    WaitUntilVisible(OnHud("BtnBoatOrderEntry"));
    EXPECT_FALSE(BoatOrderBuilding::instance->IsSailing());
}

TEST_F(Boat, TheBoatLiesAtTheQuayWithCratesOnlyOnceSomethingIsLoaded) {
    StartTown(Town(17));
    // The tip that something can be loaded is expected below, so the goods have to be in hand
    // before the quay is looked at.
    Stock();
    const Target quay(BoatOrderBuilding::instance->node().Child(0));
    GameView::PanTo(Game(), quay);
    Wait(1);
    EXPECT_FALSE(BoatOrderBuilding::instance->pBoxesShown());
    EXPECT_TRUE(BoatOrderBuilding::instance->pCanLoadTipShown());
    Look("boat_at_quay");
    OpenPage();
    LoadBox(1, 1);
    Tap(fmt::format("{}/ImgTitleBg/ImgClose", kPage));
    WaitUntilGone(std::string(kPage));
    EXPECT_TRUE(BoatOrderBuilding::instance->pBoxesShown());
    Look("boat_loaded_at_quay");
}

TEST_F(Boat, AtItsLevelTheBoatLiesInPortWithThreeRowsAndAFullStay) {
    StartTown(Town(17));
    ASSERT_TRUE(Mgr().IsBoatOrderSystemUnlock());
    EXPECT_EQ(Record().m_SerialId, 1);
    EXPECT_FALSE(Record().m_IsSetOut);
    // The stay has been running since the town started, so the check allows 30 seconds of
    // difference.
    EXPECT_NEAR(StayLeft(), BasicConfigMgr::BOAT_STAY_TIME, 30);
    EXPECT_GE(BoatOrderConfigMgr::GetOrderConfigUnit(Record().m_OrderId)->m_NeedLevel, 1);
    WaitUntilVisible(OnHud("BtnBoatOrderEntry"));
    OpenPage();
    // An order fills either two or three boxes of a row. The first row decides the total for all
    // three, so every row must read "0/2" or every row "0/3".
    const int used = Record().m_GroupData[0].m_BoxUnit[2].m_Valid ? 3 : 2;
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(Shown(Loaded(g)), fmt::format("0/{}", used));
    EXPECT_THAT(Shown(fmt::format("{}/ImgBg/ImgTimeBg/TxtTime", kPage)), testing::StartsWith(Lasting(14 * 3600)));
    // Each flag fills both its rows: coins over points, and over the full boat's points the chest it opens.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::string flag = fmt::format("{}/ImgBg/ImgTimeBg/ImgAward{}", kPage, n);
        EXPECT_TRUE(Visible(flag + "/ImgCoin"));
        EXPECT_TRUE(Visible(flag + "/ImgPoint"));
        EXPECT_EQ(Shown(flag + "/ImgPoint/TxtNum").empty(), false);
    }
    // The third flag's number is the first award entry of its tier. In the first tier that entry
    // holds the coins and the second one the points, so the two tiers are not laid out alike.
    EXPECT_EQ(Shown(fmt::format("{}/ImgBg/ImgTimeBg/ImgAward3/ImgPoint/TxtNum", kPage)),
              std::to_string(Mgr().pFill().m_GroupBonus[2].m_Award[0].m_ItemNum));
    Look("boat_page");
}

TEST_F(Boat, ALoadedBoxTakesItsGoodsPaysAndShowsCratesOnDeck) {
    StartTown(Town(17));
    Stock();
    OpenPage();
    // A copy, so the amounts to compare with stay put whatever the loading does to the manager's
    // data.
    const BoatBoxNeedData column = Mgr().pFill().m_BoxNeedAndAward[0];
    const uint32_t goods = Held(column.m_Need.m_ItemId), coins = Player().pCoin(), points = Record().m_Point;
    Tap(Box(1, 1));
    Wait(0.5f);
    Look("boat_load_panel");
    Tap(fmt::format("{}/LoadPanel/LoadInfo/BtnSupply", kPage));
    Wait(2);
    // Exactly one need is taken: 20 held with a need of 5 must leave 15. Stocking beforehand also
    // keeps this unsigned subtraction from going below zero.
    EXPECT_EQ(Held(column.m_Need.m_ItemId), goods - column.m_Need.m_ItemNum);
    EXPECT_TRUE(Record().m_GroupData[0].m_BoxUnit[0].m_IsLoaded);
    EXPECT_EQ(Player().pCoin(), coins + column.m_Award[0].m_ItemNum);
    EXPECT_EQ(Record().m_Point, points) << "the owner earns no points by the box";
    EXPECT_TRUE(BoatOrderBuilding::instance->pBoxesShown());
    EXPECT_THAT(Shown(Loaded(1)), testing::StartsWith("1/"));
    Look("boat_loaded");
}

TEST_F(Boat, TiersPayByHowManyRowsAreFullNotWhichAndTheNextBoatIsAnother) {
    StartTown(Town(17));
    Stock();
    OpenPage();
    // Fills the last row on purpose. One full row has to pay the first tier, entry 0 of
    // `m_GroupBonus`; paying by row number would pick entry 2 and fail the sums below.
    LoadRow(3);
    Wait(3);
    EXPECT_EQ(Mgr().pCurrGroupLoadedNum(), 1);
    const int sent = Record().m_OrderId;
    const BoatGroupBonusData first = Mgr().pFill().m_GroupBonus[0];
    // Read after the row is loaded, since crates pay coins of their own and those must not count
    // towards the tier.
    const uint32_t coins = Player().pCoin(), points = Record().m_Point;
    SendFromPage();
    Look("boat_send_question");
    Tap("UIPBoatOrderNPCTips/ImgBg/BtnSend");
    // Paid as she sails, before anything has flown.
    EXPECT_EQ(Player().pCoin(), coins + first.m_Award[0].m_ItemNum);
    EXPECT_EQ(Record().m_Point, points + first.m_Award[1].m_ItemNum);
    EXPECT_TRUE(Record().m_IsSetOut);
    // The following order is already chosen when the boat leaves, and it may not repeat the one
    // just sent.
    EXPECT_NE(Record().m_NextOrderId, sent);
    EXPECT_EQ(Player().GetRecordsValue(ERecordsType::SendCargoShipCount), 1);
    WaitUntilGone(std::string(kPage));
    Wait(3);
    EXPECT_EQ(Player().pCoin(), coins + first.m_Award[0].m_ItemNum) << "the flight pays nothing more";
    EXPECT_TRUE(BoatOrderBuilding::instance->IsSailing());
}

TEST_F(Boat, AFullBoatPaysItsChestAndTimeBonusAtTheSendAndTheirPagesOnlyShowThem) {
    StartTown(Town(17));
    Stock();
    OpenPage();
    // With all three rows loaded the count reaches 3, which pays every tier and the chest in one
    // send.
    for (int g = 1; g <= 3; ++g) LoadRow(g);
    Wait(6);
    ASSERT_EQ(Mgr().pCurrGroupLoadedNum(), 3);
    const uint32_t coins = Player().pCoin(), points = Record().m_Point;
    SendFromPage();
    Look("boat_full");
    EXPECT_FALSE(Visible("UIPBoatOrderNPCTips/ImgBg/BtnSend"));
    // The question has no send button for a full boat. A tap near the corner, outside the buttons,
    // is enough, and the boat must be out directly after it.
    Tap(Vec2(30, 30));
    ASSERT_TRUE(Record().m_IsSetOut);
    // Three tiers, a time bonus for leaving early, and whatever the chest holds: all in hand already.
    const uint32_t paidCoins = Player().pCoin(), paidPoints = Record().m_Point;
    // Adds up the points of all three tiers, leaving out awards of other kinds. With tiers of 10,
    // 20 and 30 points the sum is 60, and the record must have grown by more than that for the
    // time bonus to show.
    int tierPoints = 0;
    for (const BoatGroupBonusData& tier : Mgr().pFill().m_GroupBonus) {
        for (const ItemIDAndNumUnit& award : tier.m_Award)
            tierPoints += award.m_ItemId == ItemId::BoatPoint ? award.m_ItemNum : 0;
    }
    EXPECT_GT(paidCoins, coins);
    EXPECT_GT(paidPoints, points + tierPoints) << "the time bonus brings points too";
    EXPECT_EQ(Player().GetRecordsValue(ERecordsType::SendFullCargoShipCount), 1);
    WaitUntilVisible("UIPItemsInChest");
    Wait(1.5f);
    Look("boat_chest");
    Tap(Vec2(30, 30));
    WaitUntilVisible("UIPItemsAwardShow");
    WaitUntilGone("UIPItemsAwardShow");
    Wait(4);
    // The chest and award pages have come and gone by now. Equal amounts prove that neither page
    // pays a second time.
    EXPECT_EQ(Player().pCoin(), paidCoins);
    EXPECT_EQ(Record().m_Point, paidPoints);
}

TEST_F(Boat, AStayThatRunsOutSailsWithoutPayAndBackdatesTheDeparture) {
    StartTown(Town(17));
    Stock();
    OpenPage();
    // A full row would earn a tier if the boat were sent by hand, so unchanged coins and points
    // show that running out of time pays nothing.
    LoadRow(1);
    const uint32_t coins = Player().pCoin(), points = Record().m_Point;
    const float overshoot = 3.7f;
    // Goes 3.7 seconds past the leaving time, so that the moment the stay ended and the moment the
    // game notices it are clearly apart.
    Skip(StayLeft() + overshoot);
    Wait(1.5f);
    ASSERT_TRUE(Record().m_IsSetOut);
    EXPECT_EQ(Player().pCoin(), coins);
    EXPECT_EQ(Record().m_Point, points);
    EXPECT_EQ(Player().GetRecordsValue(ERecordsType::SendCargoShipCount), 0);
    const float awayLeft = Mgr().pNewBoatTime() - Time::SinceStartup();
    // Counted from the end of the stay, about 3.7 + 1.5 = 5.2 seconds of the trip are gone by now.
    // Counted from when the game noticed, only about 1.5 would be, and the margin of 3 tells the
    // two apart.
    EXPECT_LT(awayLeft, BasicConfigMgr::BOAT_REFRESH_TIME - 3.0f);
    EXPECT_FALSE(Visible(fmt::format("{}/LoadPanel", kPage)));
}

TEST_F(Boat, ReturnNowBringsTheNextBoatAtOnceAndASaveKeepsIt) {
    // Plays a first session, which the later `StartTown()` without a town then continues from its
    // save.
    EarlierRun([this] {
        StartTown(Town(17).With(ItemId::Diamond, 500));
        // With the confirmation off, the return button spends the diamonds at once, and the checks
        // follow the tap without a wait.
        Player().pShowDiamondConfirm(false);
        OpenPage();
        // Nothing has been loaded: an empty boat can be sent too.
        SendFromPage();
        Tap("UIPBoatOrderNPCTips/ImgBg/BtnSend");
        WaitUntilGone(std::string(kPage));
        Wait(2);
        OpenPage();
        Look("boat_away");
        const uint32_t diamonds = Player().pDiamond();
        Tap(fmt::format("{}/ImgBg/BtnRefresh", kPage));
        EXPECT_LT(Player().pDiamond(), diamonds);
        EXPECT_FALSE(Record().m_IsSetOut);
        // Serial numbers count boats, so the first boat's 1 becomes 2. The restarted town must
        // still hold 2, neither falling back to the old boat nor moving on to a third.
        EXPECT_EQ(Record().m_SerialId, 2);
        Wait(1);
        for (int n = 1; n <= 3; ++n) {
            // The open page must have been redrawn for the new boat, whose rows are empty, so no
            // flag may keep its colour.
            EXPECT_TRUE(UISystem::GetUIPage<UIPBoatOrderList>()->pGroupAwardUIArr()[n - 1].m_ImgAwardFlag->IsGrey())
                << "flag " << n << " of the new boat";
        }
    });
    StartTown();
    ASSERT_TRUE(Mgr().IsBoatOrderSystemUnlock());
    EXPECT_FALSE(Record().m_IsSetOut);
    EXPECT_EQ(Record().m_SerialId, 2);
}

TEST_F(Boat, AfterAnAbsenceLongerThanStayAndTripANewBoatIsInPort) {
    // Twenty hours away outlast the 14 hours of the stay by six. On return there must be just one
    // new boat, serial 2, with its stay still whole to within 30 seconds.
    EarlierRun([this] { StartTown(Town(17)); }, 20 * 3600);
    StartTown();
    Wait(3);
    ASSERT_TRUE(Mgr().IsBoatOrderSystemUnlock());
    EXPECT_FALSE(Record().m_IsSetOut);
    EXPECT_EQ(Record().m_SerialId, 2);
    EXPECT_NEAR(StayLeft(), BasicConfigMgr::BOAT_STAY_TIME, 30);
}

TEST_F(Boat, AskingHelpMarksOneBoxARowAndTheUploadWordCarriesItsBit) {
    StartTown(Town(17));
    OpenPage();
    // Like `LoadBox`, but ends on the ask button. One-based as well.
    const auto ask = [this](int group, int box) {
        Tap(Box(group, box));
        Wait(0.4f);
        Tap(fmt::format("{}/LoadPanel/LoadInfo/BtnAsk", kPage));
        Wait(0.4f);
    };
    ask(2, 1);
    EXPECT_TRUE(Record().m_GroupData[1].m_BoxUnit[0].m_IsHelp);
    // 16 is bit 4 alone, the bit of row 2, box 1. Any other box marked by mistake would change the
    // number.
    EXPECT_EQ(Mgr().GetBoatHelpBits(), 16u);
    Look("boat_help_asked");
    ask(2, 2);
    EXPECT_FALSE(Record().m_GroupData[1].m_BoxUnit[1].m_IsHelp) << "one box a row";
    EXPECT_TRUE(SaysText("Common.T73"));
    // A friend's load, as the help patch makes it, clears the bit; so does the owner's own.
    Record().m_GroupData[1].m_BoxUnit[0] = {.m_Valid = true, .m_IsLoaded = true, .m_IsHelp = true, .m_HelpPlayerId = 9};
    // The box still has `m_IsHelp` set here, yet its bit is gone: the word covers boxes that asked
    // and are not loaded yet.
    EXPECT_EQ(Mgr().GetBoatHelpBits(), 0u);
}

TEST_F(Boat, AHelpersLoadWhileTheShortfallQuestionIsOpenLeavesNothingToPay) {
    // No goods are stocked, so the supply button leads to the question about paying diamonds.
    StartTown(Town(17).With(ItemId::Diamond, 300));
    OpenPage();
    Tap(Box(1, 1));
    Wait(0.4f);
    Tap(fmt::format("{}/LoadPanel/LoadInfo/BtnSupply", kPage));
    WaitUntilVisible("UIPConfirmDialog");
    // A friend loads that very box meanwhile.
    Record().m_GroupData[0].m_BoxUnit[0].m_IsLoaded = true;
    Record().m_GroupData[0].m_BoxUnit[0].m_HelpPlayerId = 9;
    // The load above was written straight into the record, so the page has to be told to read it
    // again. That refresh must also take down the open question, before anyone can say yes to it.
    UISystem::GetUIPage<UIPBoatOrderList>()->InitWithData(false, true);
    WaitUntilGone("UIPConfirmDialog");
    EXPECT_EQ(Player().pDiamond(), 300u);
}

// Two short of a crate's need, on the own boat and on a friend's: yes to the question spends diamonds for what is
// missing and the goods held, and loads the crate.
class BoatShortfall : public Boat, public testing::WithParamInterface<bool /*visiting*/> {};

TEST_P(BoatShortfall, TheQuestionBuysWhatIsMissingAndTakesWhatIsHeld) {
    StartTown(Town(17).With(ItemId::Diamond, 500));
    // Taken from the player's own order. It holds for the friend's boat as well, because that boat
    // is made from a copy of the same record.
    const ItemIDAndNumUnit need = Mgr().pFill().m_BoxNeedAndAward[0].m_Need;
    // Keeps the amount added below above zero. For a need of 5 the town ends up with 3, and the
    // question has to buy the other 2.
    ASSERT_GT(need.m_ItemNum, 2);
    // Clears whatever the town began with; otherwise the shortfall would not be exactly two.
    ItemMgr::instance().RemoveGoods(need.m_ItemId, Held(need.m_ItemId));
    ItemMgr::instance().AddItem(need.m_ItemId, need.m_ItemNum - 2, true);
    std::shared_ptr<BoatVisitData> visit;
    std::string page(kPage);
    if (GetParam()) {
        BoatOrderUnit visited = Record();
        visited.m_GroupData[0].m_BoxUnit[0].m_IsHelp = true;
        // The test keeps its own share of the visit, so it can read afterwards what the page has
        // written into it.
        visit = std::make_shared<BoatVisitData>(BoatVisitData{.m_OtherPlayerId = 0, .boatOrderUnit = visited});
        Mgr().OpenOtherMainPage(visit);
        page = "UIPBoatOrderListOther";
        WaitUntilVisible(page);
        Wait(0.5f);
    } else {
        OpenPage();
    }
    const uint32_t diamonds = Player().pDiamond();
    Tap(fmt::format("{}/ImgBg/ImgScene1/Box1/ImgBox", page));
    Wait(0.4f);
    Tap(fmt::format("{}/LoadPanel/LoadInfo/BtnSupply", page));
    WaitUntilVisible("UIPConfirmDialog/*/BtnOk");
    Tap("UIPConfirmDialog/*/BtnOk");
    WaitUntilGone("UIPConfirmDialog");
    Wait(0.5f);
    EXPECT_LT(Player().pDiamond(), diamonds);
    EXPECT_EQ(Held(need.m_ItemId), 0u);
    // `visit` stays null on the own boat, and it is followed in the visiting case alone. Both
    // branches are lvalues of one type, so this binds to the real boat and not to a copy.
    const BoatOrderUnit& boat = GetParam() ? *visit->boatOrderUnit : Record();
    EXPECT_TRUE(boat.m_GroupData[0].m_BoxUnit[0].m_IsLoaded);
}

// The returned words become the test names, so they have to differ from one another and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(, BoatShortfall, testing::Bool(),
                         [](const auto& info) { return info.param ? "OnAFriendsBoat" : "OnTheOwnBoat"; });

TEST_F(Boat, AVisitorLoadsAFriendsBoxAndAnotherVisitorsLoadIsShown) {
    StartTown(Town(17));
    Stock();
    BoatOrderUnit visited = Record();
    visited.m_SerialId = 5;
    for (BoatGroupData& group : visited.m_GroupData) {
        // Strips the copied boat down to which boxes are in use, dropping loads, help marks and
        // helper ids. The right side is built before the assignment, so reading `box.m_Valid`
        // there is fine.
        for (BoatBoxUnit& box : group.m_BoxUnit) box = {.m_Valid = box.m_Valid};
    }
    // Two boxes ask for help, in different rows: row 1, box 2 for this player to load, and row 2,
    // box 1 for the other visitor.
    visited.m_GroupData[0].m_BoxUnit[1].m_IsHelp = true;
    visited.m_GroupData[1].m_BoxUnit[0].m_IsHelp = true;
    auto visit = std::make_shared<BoatVisitData>(BoatVisitData{.m_OtherPlayerId = 0, .boatOrderUnit = visited});
    const uint32_t points = Record().m_Point;
    Mgr().OpenOtherMainPage(visit);
    WaitUntilVisible("UIPBoatOrderListOther");
    Wait(0.5f);
    Look("boat_visitor");
    Tap("UIPBoatOrderListOther/ImgBg/ImgScene1/Box2/ImgBox");
    Wait(0.4f);
    Tap("UIPBoatOrderListOther/LoadPanel/LoadInfo/BtnSupply");
    Wait(2);
    const BoatBoxUnit& mine = visit->boatOrderUnit->m_GroupData[0].m_BoxUnit[1];
    EXPECT_TRUE(mine.m_IsLoaded);
    // The load is signed with the helper's id, which is how a friend's load can be told from the
    // owner's own.
    EXPECT_EQ(mine.m_HelpPlayerId, Player().pPlayerId);
    EXPECT_GT(Record().m_Point, points) << "helpers earn the box's points";

    // Another friend's load, as the server tells it; a group out of range changes nothing.
    Mgr().OnNoticyOtherBoatLoad({.m_NeedHelpPlayerId = 0, .m_SerialId = 5, .m_Group = 7, .m_PlayerId = 42});
    Mgr().OnNoticyOtherBoatLoad({.m_NeedHelpPlayerId = 0, .m_SerialId = 4, .m_Group = 2, .m_PlayerId = 42});
    EXPECT_FALSE(visit->boatOrderUnit->m_GroupData[1].m_BoxUnit[0].m_IsLoaded);
    // Now serial and row both fit. `m_Group` is one-based, so 2 means `m_GroupData[1]`. The
    // message names no box; the one in that row that asked for help gets the load.
    Mgr().OnNoticyOtherBoatLoad(
        {.m_NeedHelpPlayerId = 0, .m_SerialId = 5, .m_Group = 2, .m_PlayerId = 42, .m_HeadIcon = 3});
    const BoatBoxUnit& theirs = visit->boatOrderUnit->m_GroupData[1].m_BoxUnit[0];
    EXPECT_TRUE(theirs.m_IsLoaded);
    EXPECT_EQ(theirs.m_HelpPlayerId, 42u);
    EXPECT_EQ(Shown("UIPBoatOrderListOther/ImgBg/ImgScene2/ImgLoaded/Text").substr(0, 2), "1/");
}

TEST_F(Boat, TheRankingShowsTheListsThatArriveAndTheOwnLine) {
    StartTown(Town(17));
    OpenPage();
    Tap(fmt::format("{}/ImgBg/ImgPoint/BtnRank", kPage));
    WaitUntilVisible("UIPBoatPointRank");
    // The server's own answer comes first; a later one replaces it.
    Wait(1);
    // The player stands second in this list, so the own line must read "2". The list carries an
    // outdated village name for the player, to show that the page puts in the current one.
    Mgr().OnGetBoatPointTopList(
        {.m_TopListType = 0,
         .m_TopList = {{.m_PlayerId = 5, .m_Lvl = 30, .m_VillageName = "Seaview", .m_Point = 900},
                       {.m_PlayerId = Player().pPlayerId, .m_Lvl = 3, .m_VillageName = "old name", .m_Point = 10}}});
    Wait(0.5f);
    EXPECT_EQ(Shown("UIPBoatPointRank/ImgMyPoint/TxtNum"), "2");
    EXPECT_TRUE(Says("Seaview"));
    EXPECT_FALSE(Says("old name")) << "the own line shows the own village";
    Look("boat_ranking");
    Tap("UIPBoatPointRank/Tag2");
    Wait(1);  // the server's answer, which now ranks the town by its first upload, comes first here too
    // The second tab takes lists of type 1. The player is not in this one, and the own line shows
    // "--" in place of a rank.
    Mgr().OnGetBoatPointTopList({.m_TopListType = 1, .m_TopList = {{.m_PlayerId = 5, .m_Point = 900}}});
    Wait(0.3f);
    EXPECT_EQ(Shown("UIPBoatPointRank/ImgMyPoint/TxtNum"), "--");
}

TEST_F(Boat, TheGuidePlaysItsFirstPartOnceAndItsSecondWhenARowIsFull) {
    StartTown(Town(17));
    Stock();
    // The guide is requested by a flag and picked up by the idle check, so the flag has to be set
    // before the call.
    GameConfig::ToBigBoatGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    Wait(0.2f);
    EXPECT_EQ(LocalStorgeConst::GetFinishGuideBigBoatStep(), 1) << "stored as the part starts";
    EXPECT_TRUE(GuideMgr::pWasBeginGuide);
    PlayFirstPartOfTheGuide();

    LoadRow(1);
    // Two full rows must not start the second part: the stored step stays 1 here and becomes 2
    // after the third row.
    LoadRow(2);
    EXPECT_EQ(LocalStorgeConst::GetFinishGuideBigBoatStep(), 1) << "the second part waits for a full boat";
    LoadRow(3);
    Wait(1);
    EXPECT_EQ(LocalStorgeConst::GetFinishGuideBigBoatStep(), 2);
    EXPECT_TRUE(SaysText("GuideBoatOrderMgr.Text.5"));
    Look("boat_guide_send");
    Tap(fmt::format("{}/ImgBg/BtnSend", kPage));
    Wait(1.5f);
    EXPECT_TRUE(SaysText("GuideBoatOrderMgr.Text.6"));
    Tap(Vec2(640, 360));
    WaitUntil("the second part ends", [] { return !GuideMgr::pWasBeginGuide; });
    // Done for good.
    Player().pFinishGuideByBoatOrder = 2;
    // With the finished step at 2, raising the event again must not begin another guide.
    GuideBoatOrderMgr::BeginGuideWanted.Raise();
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
}

// Every boat page in the two Chinese scripts, where the texts run to other lengths.
class BoatPagesIn : public Boat, public testing::WithParamInterface<ELangType> {};

TEST_P(BoatPagesIn, EveryPageFits) {
    // The same walk runs once per language. Apart from its waits, it leaves the judging to the
    // `Look` shots.
    StartTown(Town(17).InLanguage(GetParam()));
    Stock();
    OpenPage();
    Tap(Box(2, 1));
    Wait(0.5f);
    Look("boat_load_panel");
    Tap(fmt::format("{}/ImgTitleBg/ImgHelp", kPage));
    WaitUntilVisible("UIPBoatOrderNPCTips");
    Wait(0.5f);
    Look("boat_help");
    Tap(Vec2(30, 30));
    WaitUntilGone("UIPBoatOrderNPCTips");
    // One full row, not three, so that the question still offers both its close and its send
    // button. The first is used now, the second after the ranking.
    LoadRow(1);
    SendFromPage();
    Look("boat_send_question");
    Tap("UIPBoatOrderNPCTips/ImgBg/BtnClose");
    WaitUntilGone("UIPBoatOrderNPCTips");
    Tap(fmt::format("{}/ImgBg/ImgPoint/BtnRank", kPage));
    WaitUntilVisible("UIPBoatPointRank");
    Wait(0.5f);
    Look("boat_ranking");
    Tap("UIPBoatPointRank/ImgClose");
    WaitUntilGone("UIPBoatPointRank");
    SendFromPage();
    Tap("UIPBoatOrderNPCTips/ImgBg/BtnSend");
    WaitUntilGone(std::string(kPage));
    Wait(2);
    OpenPage();
    Look("boat_away");
}

// The name is picked by a two-way choice. A third language would also be called "Traditional", and
// googletest does not accept two tests of one name, so extend the lambda along with the values.
INSTANTIATE_TEST_SUITE_P(, BoatPagesIn, testing::Values(ELangType::CHS, ELangType::ZHT),
                         [](const auto& info) { return info.param == ELangType::CHS ? "Simplified" : "Traditional"; });

}  // namespace
}  // namespace tamwick
