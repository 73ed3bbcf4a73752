/*
 * Plays the train station from the first line's opening to the guide that explains it, on the
 * tracks, on the player's page and on the page of a visited friend. A train goes through READY,
 * GOING and AWARD: its seats are loaded, it leaves, it comes home with awards, and once these are
 * collected a new train with the next serial takes its line. The tests reach a state by taps or by
 * setting the seats and calling the manager, then check the units, the models and the pages
 * against each other. Time is skipped or spent between two runs to end a trip.
 */
#include <nlohmann/json.hpp>
#include "app/wiring/wiring.h"
#include "drive/autoplay/hands.h"
#include "drive/game_view.h"
#include "features/orders/train/train_config.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_models.h"
#include "features/orders/train/train_page.h"
#include "features/orders/train/train_page_other.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "foundation/game_config.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/pending_guides.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "protocol/records/social.h"
#include "save/player_data.h"
#include "support/hud_paths.h"
#include "support/play.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr double kDay = 24 * 3600;

TrainMgr& Trains() { return TrainMgr::instance(); }
TrainPtr Line(int line) { return Trains().GetTrain(line); }

// What a player sees on the tracks.
int WagonsInTown(int line) {
    const Ref<Node> model = Trains().GetTrainModel(line);
    return model ? model->ChildCount() - 1 : -1;
}

// Loads every seat as the player would have, without the page.
void LoadAll(int line) {
    // A need state of 1 is a seat loaded by its owner; a helper's load gives 2, and 0 is still
    // open.
    for (TrainSeatUnit& seat : Line(line)->m_SeatList) seat.m_NeedState = 1;
}

class TrainsPlay : public Play {};

TEST_F(TrainsPlay, LevelSixOpensTheFirstLineWithAWagonPerSeatAndLiftsTheBarrier) {
    StartTown(Town(5));
    EXPECT_FALSE(Trains().IsTrainSystemUnlock());
    ASSERT_TRUE(TrainMgr::pTrainLockObj());
    EXPECT_TRUE(TrainMgr::pTrainLockObj()->ActiveSelf());

    // The level-up page would otherwise come up over the town that the test goes on to look at.
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    const ExpLvlConfigUnit* level = ExpLvlConfigMgr::GetExpLvlConfigUnit(5);
    // The amount comes from the level table, so it is what level 5 asks for to reach level 6.
    PlayerMgr::instance().AddExp(level->m_ToNextLvlExpNeed);
    WaitUntil("level 6", [] { return PlayerMgr::instance().pLvl() == 6; });

    const TrainPtr train = Line(1);
    ASSERT_TRUE(train);
    EXPECT_EQ(train->m_SerialId, 1);
    EXPECT_EQ(train->m_State, TrainMgr::READY);
    // A line's length is not fixed, so the test holds it to 1 to 6 seats and then asks for as many
    // wagons.
    EXPECT_THAT(train->m_SeatList.size(), testing::AllOf(testing::Ge(1u), testing::Le(6u)));
    EXPECT_EQ(WagonsInTown(1), std::ssize(train->m_SeatList));
    EXPECT_FALSE(Line(2));
    EXPECT_FALSE(TrainMgr::pTrainLockObj()->ActiveSelf());
    WaitUntilVisible(OnHud("BtnTrainEntry"));
    for (const TrainSeatUnit& seat : train->m_SeatList) {
        EXPECT_GT(seat.m_NeedNum, 0);
        // An order may ask only for goods that a player of level 6 has already opened.
        EXPECT_LE(ItemConfigMgr::GetItemConfigUnit(seat.m_NeedId)->m_LevelNeed, 6);
    }
    // Of 61 places, counted from 1 whatever the trip's length.
    EXPECT_EQ(TrainMgr::GetDestinationName(61), GameConfig::GetString("train_city_1"));
    EXPECT_EQ(TrainMgr::GetDestinationName(60), GameConfig::GetString("train_city_61"));
    GameView::PanTo(Game(), Target(Trains().GetTrainModel(1)->Child(1)));
    Wait(0.5f);
    Look("train_opened");
}

TEST_F(TrainsPlay, ATripEndedWhileClosedArrivesOnceAndIsParkedAtTheNextStart) {
    // Three runs on one save: the first sends the train off and is followed by a day, the second
    // sees it drive in, and the third must find it standing.
    EarlierRun(
        [this] {
            StartTown(Town(6));
            LoadAll(1);
            ASSERT_TRUE(Trains().StartOut(1));
            EXPECT_EQ(Line(1)->m_State, TrainMgr::GOING);
            Wait(1);
        },
        kDay);
    EarlierRun([this] {
        // Without a town given, the start goes on from the save that the run before left behind.
        StartTown();
        Wait(0.5f);
        ASSERT_EQ(Line(1)->m_State, TrainMgr::AWARD);
        // It is on its way in from the tunnel.
        EXPECT_LT(Trains().GetTrainModel(1)->Position().z, TrainModels::GetTrainAwardPos(1).z - 1);
        // Longer than the drive in, so the train must now stand exactly at its award place.
        Wait(TrainMgr::OUT_TIME + 1);
        EXPECT_NEAR(Trains().GetTrainModel(1)->Position().z, TrainModels::GetTrainAwardPos(1).z, 0.01f);
    });
    StartTown();
    Wait(0.2f);
    ASSERT_EQ(Line(1)->m_State, TrainMgr::AWARD);
    // The noted state is AWARD already, so nothing has changed since the last run and the train
    // stands in place 0.2 seconds after the start.
    EXPECT_EQ(LocalStorgeConst::GetTrainLastState(1), TrainMgr::AWARD);
    EXPECT_NEAR(Trains().GetTrainModel(1)->Position().z, TrainModels::GetTrainAwardPos(1).z, 0.01f);
    GameView::PanTo(Game(), Target(Trains().GetTrainModel(1)->Child(1)));
    Wait(0.5f);
    Look("train_home");

    // On the page it stands parked with its awards, the first time in the run and after a reopening.
    for (int opening = 0; opening < 2; ++opening) {
        Tap(OnHud("BtnTrainEntry"));
        WaitUntilVisible("UIPTrain");
        Wait(0.2f);
        EXPECT_FALSE(UIPTrain::IsMoving(1)) << "opening " << opening;
        EXPECT_TRUE(Visible("UIPTrain/ImgBg/ImgScene1/SeatsMask/Seats/Pos1/Seat1/ImgAward"));
        Tap("UIPTrain/ImgTitleBg/ImgClose");
        WaitUntilGone("UIPTrain");
        Wait(1);
    }
}

TEST_F(TrainsPlay, ALoginAsAnotherAccountKeepsNoTrainAndNoTripRunsOn) {
    StartTown(Town(6));
    LoadAll(1);
    ASSERT_TRUE(Trains().StartOut(1));
    // The trip is still running when the account is left, which is the case that could leave a
    // train or a countdown behind.
    GameConfig::ClearAndBackToMainMenu();
    EXPECT_FALSE(Line(1));
    EXPECT_FALSE(Trains().GetTrainModel(1));
    PlayerDataFromLocal data;
    Trains().WriteTo(data);
    // An order id of 0 stands for a line without a train, so nothing of the old account gets into
    // the next save.
    EXPECT_THAT(data.trainList, testing::Each(testing::Field(&TrainUnit::m_OrderId, 0)));
    // The countdown of the old account's train is gone with it.
    Skip(kDay);
    // After a skipped day a countdown still alive would have ended, and its effect would show
    // here.
    Wait(1);
    EXPECT_FALSE(Line(1));
}

// Builds a train as a save holds it. The order id is not checked here, so a test can pass one that
// the table lacks; the level and the time are fixed, as no test depends on them.
TrainUnit SavedTrain(int orderId, int serial, int state, std::vector<TrainSeatUnit> seats) {
    TrainUnit train;
    train.m_OrderId = orderId;
    train.m_SerialId = serial;
    train.m_Lvl = 1;
    train.m_State = state;
    train.m_Time = 600;
    train.m_SeatList = std::move(seats);
    return train;
}

TEST_F(TrainsPlay, AnEmptiedHomeTrainAndOneWhoseOrderIsGoneAreRenewedAtLoad) {
    // The first order of level 6 in the generated table.
    const int order = 60601;
    // Loaded seats whose awards are left at nothing: together with the AWARD state this is a train
    // that is home and already emptied.
    std::vector<TrainSeatUnit> collected(3);
    for (TrainSeatUnit& seat : collected) seat.m_NeedState = 1;
    StartTown(Town(28).Edit([&](PlayerDataFromLocal& data) {
        // Three cases in one save: the emptied train gives way to the next, serial 4 becoming 5;
        // the one with an unknown order starts afresh at serial 1; the empty entry is a line
        // without a train, which gets one.
        data.trainList = {SavedTrain(order, 4, TrainMgr::AWARD, collected),
                          SavedTrain(999999, 2, TrainMgr::READY, std::vector<TrainSeatUnit>(2)), TrainUnit{}};
    }));
    // If the table lacked this order, the first train would be renewed for the same reason as the
    // second and its case would prove nothing.
    ASSERT_TRUE(TrainConfigMgr::GetTrainOrderConfigUnit(order));
    ASSERT_TRUE(Line(1));
    EXPECT_EQ(Line(1)->m_SerialId, 5);
    EXPECT_EQ(Line(1)->m_State, TrainMgr::READY);
    ASSERT_TRUE(Line(2));
    EXPECT_EQ(Line(2)->m_SerialId, 1);
    EXPECT_NE(Line(2)->m_OrderId, 999999);
    ASSERT_TRUE(Line(3));
}

TEST_F(TrainsPlay, AFriendsLoadFillsTheAskingSeatOfThatTrainOnlyAndLowersTheHelpBit) {
    StartTown(Town(6));
    const TrainPtr train = Line(1);
    // Marks the seat as asking by hand, as no friend or server takes part in the test.
    train->m_SeatList[0].m_IsSendHelp = true;
    EXPECT_EQ(Trains().GetHelpFlags(), 1u);
    EXPECT_EQ(Trains().GetHelpTrainSerialId(1), train->m_SerialId);
    EXPECT_EQ(Trains().GetHelpTrainSerialId(4), 0);

    EXPECT_FALSE(Trains().ApplyHelpPatch(1, train->m_SerialId + 1, 77, 3));
    EXPECT_FALSE(Trains().ApplyHelpPatch(2, train->m_SerialId, 77, 3));
    ASSERT_TRUE(Trains().ApplyHelpPatch(1, train->m_SerialId, 77, 3));
    const TrainSeatUnit& seat = train->m_SeatList[0];
    EXPECT_EQ(seat.m_NeedState, 2);
    EXPECT_EQ(seat.m_ItemHelperPlayerId, 77u);
    // The owner has yet to thank the helper, so the mark must start out lowered.
    EXPECT_FALSE(seat.m_IsThankItemHelper);
    EXPECT_EQ(Trains().GetHelpFlags(), 0u);
    // The seat asked only once: after the first load a second helper is refused, and the first
    // one's id stays.
    EXPECT_FALSE(Trains().ApplyHelpPatch(1, train->m_SerialId, 78, 3)) << "no seat asks any more";
}

TEST_F(TrainsPlay, DuringTheGuideTheFirstTrainComesHomeOnlyWhenFinishedNow) {
    StartTown(Town(6));
    // The flag is static and outlives this town, so it is put back at the end for the tests that
    // follow.
    GuideTrainCenterMgr::m_TrainGuiding = true;
    LoadAll(1);
    ASSERT_TRUE(Trains().StartOut(1));
    EXPECT_FALSE(Trains().StartOut(1)) << "it has left";
    // A day would end any trip, but during the guide the train must still be away.
    Skip(kDay);
    Wait(1);
    EXPECT_EQ(Line(1)->m_State, TrainMgr::GOING);
    // Stands for finishing at once, which changes the state directly. The manager has to notice
    // the change by itself within half a second and note it as the last state.
    Line(1)->m_State = TrainMgr::AWARD;
    Wait(0.5f);
    EXPECT_EQ(LocalStorgeConst::GetTrainLastState(1), TrainMgr::AWARD);
    EXPECT_TRUE(Trains().GetTrainModel(1));
    GuideTrainCenterMgr::m_TrainGuiding = false;
}

TEST_F(TrainsPlay, AfterTheLastAwardTheEmptiedTrainLeavesAndTheNextComesInWithNewNeeds) {
    StartTown(Town(6));
    const TrainPtr first = Line(1);
    LoadAll(1);
    ASSERT_TRUE(Trains().StartOut(1));
    Skip(kDay);
    Wait(TrainMgr::OUT_TIME + 1);
    ASSERT_EQ(first->m_State, TrainMgr::AWARD);
    // Takes the awards as the player would, since the call that follows only reports that the last
    // one is gone.
    for (TrainSeatUnit& seat : first->m_SeatList) seat.m_AwardId = seat.m_AwardNum = 0;
    Trains().OnCollectAwardAllFinish(1, 0);
    const TrainPtr next = Line(1);
    // The next train is a new unit and not the old one refilled, so first can still be read for
    // comparison.
    ASSERT_NE(next, first);
    EXPECT_EQ(next->m_SerialId, 2);
    EXPECT_NE(next->m_OrderId, first->m_OrderId);
    EXPECT_TRUE(Trains().IsMoving(1));
    // Twice the time for coming in, as the old train drives off first and the new one then drives
    // in, with half a second to spare.
    Wait(2 * TrainMgr::IN_TIME + 0.5f);
    EXPECT_FALSE(Trains().IsMoving(1));
    EXPECT_EQ(WagonsInTown(1), std::ssize(next->m_SeatList));
    EXPECT_NEAR(Trains().GetTrainModel(1)->Position().z, TrainModels::GetTrainLoadPos(1).z, 0.01f);
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

std::string SeatPath(int line, int seat, std::string_view part = "ImgNeed") {
    return fmt::format("UIPTrain/ImgBg/ImgScene{}/SeatsMask/Seats/Pos{}/Seat{}/{}", line, seat + 1, seat + 1, part);
}

void GiveNeeds(int line, int extra = 0) {
    for (const TrainSeatUnit& seat : Line(line)->m_SeatList) {
        // Ignores the barn's capacity, so that a small barn at a low level cannot refuse part of
        // the goods.
        ItemMgr::instance().AddItem(seat.m_NeedId, seat.m_NeedNum + extra, /*ignoreCapacity=*/true);
    }
}

class TrainPage : public Play {
protected:
    void OpenPage() {
        Tap(OnHud("BtnTrainEntry"));
        WaitUntilVisible("UIPTrain");
        Wait(0.5f);
    }
    // The first tap opens the seat's panel and the second presses a button on it, the supply or
    // the coupon. The waits let the panel come up and the load take effect.
    void LoadSeat(int line, int seat, std::string_view button = "BtnSupply") {
        Tap(SeatPath(line, seat));
        Wait(0.3f);
        Tap(fmt::format("UIPTrain/LoadPanel/LoadInfo/{}", button));
        Wait(0.2f);
    }
    // The first line's train away with every seat loaded, and its page open, with diamonds to bring it home now.
    TrainPtr SendTheFirstTrainFull() {
        StartTown(Town(6).With(ItemId::Diamond, 500));
        // Switches off the question before diamonds are spent, so a tap on BtnHomeNow pays
        // directly.
        PlayerMgr::instance().pShowDiamondConfirm(false);
        GiveNeeds(1);
        const TrainPtr train = Line(1);
        for (TrainSeatUnit& seat : train->m_SeatList) seat.m_NeedState = 1;
        // Leaves before the page opens, so the page is first shown with the train already away and
        // no departure has to be waited for.
        EXPECT_TRUE(Trains().StartOut(1));
        OpenPage();
        Wait(1);
        return train;
    }
};

// In Chinese, to see that its texts fit in that language too.
TEST_F(TrainPage, LoadingEverySeatSendsTheTrainAndTheLockedLinesSayWhenTheyOpen) {
    StartTown(Town(6).InLanguage(ELangType::CHS));
    GiveNeeds(1);
    OpenPage();
    // The tip of the second line names its level, 20, while the third line leaves its tip empty.
    EXPECT_THAT(Shown("UIPTrain/ImgBg/ImgScene2/TxtUnlockTip"), testing::HasSubstr("20"));
    EXPECT_EQ(Shown("UIPTrain/ImgBg/ImgScene3/TxtUnlockTip"), "");
    Look("train_page");
    // Below the academy's level the badge only says so.
    Tap("UIPTrain/ImgBg/ImgScene1/ImgLvl");
    Wait(0.5f);
    EXPECT_FALSE(Visible("UIPGoToTechUI"));

    const TrainPtr train = Line(1);
    const uint32_t exp = PlayerMgr::instance().pExp();
    // Read before the loading, because the last load sends the train off.
    const int seats = static_cast<int>(train->m_SeatList.size());
    for (int seat = 0; seat < seats; ++seat) {
        LoadSeat(1, seat);
        if (seat == 0) {
            // Only the first seat is looked at closely. The wait lets its animation end before the
            // picture is taken and the cover is checked.
            Wait(3);
            Look("train_seat_loaded");
            EXPECT_EQ(train->m_SeatList[0].m_NeedState, 1);
            EXPECT_TRUE(Visible(SeatPath(1, 0, "ImgNeed/ImgCover")));
            EXPECT_GT(PlayerMgr::instance().pExp(), exp) << "the load pays experience";
        }
    }
    // No call sends the train: loading the last seat is what makes it leave.
    EXPECT_EQ(train->m_State, TrainMgr::GOING);
    Wait(6);
    EXPECT_TRUE(Visible("UIPTrain/ImgBg/ImgScene1/BtnHomeNow"));
    // The place is worked out from the length of the trip, so the page must name the one that the
    // same call gives here.
    EXPECT_EQ(Shown("UIPTrain/ImgBg/ImgScene1/TxtReturnTip/ImgDestination/TxtDestination"),
              TrainMgr::GetDestinationName(train->m_Time));
    Look("train_away");
}

TEST_F(TrainPage, FinishingNowBringsTheAwardsWhichOneSweepCollectsAndTheNextTrainComes) {
    const TrainPtr first = SendTheFirstTrainFull();
    // Counted after the train has left, so that only the price of bringing it home can lower it.
    const uint32_t diamonds = PlayerMgr::instance().pDiamond();
    Tap("UIPTrain/ImgBg/ImgScene1/BtnHomeNow");
    EXPECT_LT(PlayerMgr::instance().pDiamond(), diamonds);
    EXPECT_EQ(first->m_State, TrainMgr::AWARD);
    // The state is AWARD at once; the six seconds are for the train to drive in, as its awards
    // cannot be swept before it stands.
    Wait(6);
    Look("train_awards");

    const int seats = static_cast<int>(first->m_SeatList.size());
    std::vector<Target> sweep;
    // One press drawn over the award of every seat in order, as a finger would do it.
    for (int seat = 0; seat < seats; ++seat) sweep.emplace_back(SeatPath(1, seat, "ImgAward"));
    Drag(sweep);
    Wait(0.5f);
    for (const TrainSeatUnit& seat : first->m_SeatList) EXPECT_EQ(seat.m_AwardId, 0);
    const TrainPtr next = Line(1);
    // Taking the last award replaces the train by itself. The old unit is still held by first, so
    // its emptied seats could be read above.
    ASSERT_NE(next, first);
    EXPECT_EQ(next->m_SerialId, 2);
    // Time for the old train to leave and the new one to come in before its needs are looked for
    // on the page.
    Wait(9);
    EXPECT_FALSE(UIPTrain::IsMoving(1));
    EXPECT_TRUE(Visible(SeatPath(1, 0)));
}

// A quick hand's sweep: pressed on the first award and seen next a seat past the last, one frame later. Its way from
// the press is swept, so every award is taken.
TEST_F(TrainPage, AQuickSweepFromTheFirstAwardTakesThemAll) {
    const TrainPtr train = SendTheFirstTrainFull();
    Tap("UIPTrain/ImgBg/ImgScene1/BtnHomeNow");
    Wait(6);
    const int seats = static_cast<int>(train->m_SeatList.size());
    const Vec2 first = Target(SeatPath(1, 0, "ImgAward")).Middle();
    const Vec2 last = Target(SeatPath(1, seats - 1, "ImgAward")).Middle();
    Game().Press(first);
    // The difference divided by seats - 1 is the step from one seat to the next: awards at 100,
    // 200 and 300 give a step of 100 and an end at 400. A slide of 0 seconds has no points
    // between, so the seats in the middle are met only if the page sweeps the whole way.
    Game().SlideTo(last + (last - first) / static_cast<float>(seats - 1), 0);
    Game().Lift();
    Wait(0.5f);
    for (const TrainSeatUnit& seat : train->m_SeatList) EXPECT_EQ(seat.m_AwardId, 0);
}

TEST_F(TrainPage, ShortOfGoodsTheRestIsOfferedForDiamondsAndACouponLoadsASeat) {
    // No goods are given, so the supply button has to offer the missing ones for diamonds.
    StartTown(Town(6).With(ItemId::Diamond, 500).With(ItemId::Coupon, 1));
    OpenPage();
    const TrainPtr train = Line(1);
    Tap(SeatPath(1, 0));
    Wait(0.3f);
    Tap("UIPTrain/LoadPanel/LoadInfo/BtnSupply");
    WaitUntilVisible("UIPConfirmDialog");
    Look("train_shortfall");
    // Taken with the question open, so the check after it measures what the answer costs.
    const uint32_t diamonds = PlayerMgr::instance().pDiamond();
    Tap("UIPConfirmDialog/BtnOk");
    Wait(0.5f);
    EXPECT_EQ(train->m_SeatList[0].m_NeedState, 1);
    EXPECT_LT(PlayerMgr::instance().pDiamond(), diamonds);

    // A train may have a single seat, and the coupon needs a second one that is still open.
    if (train->m_SeatList.size() > 1) {
        LoadSeat(1, 1, "BtnCoupon");
        EXPECT_EQ(train->m_SeatList[1].m_NeedState, 1);
        EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Coupon), 0u);
    }
}

// A full barn refuses a seat's award: the award stays on its seat, three tries give a tip each and the fourth offers
// a bigger barn.
TEST_F(TrainPage, AFullBarnKeepsTheAwardOnItsSeat) {
    StartTown(Town(6).With(ItemId::Diamond, 500));
    PlayerMgr::instance().pShowDiamondConfirm(false);
    const TrainPtr train = Line(1);
    // The seats are loaded without goods, which keeps the barn's contents out of the preparation.
    LoadAll(1);
    ASSERT_TRUE(Trains().StartOut(1));
    OpenPage();
    Wait(1);
    Tap("UIPTrain/ImgBg/ImgScene1/BtnHomeNow");
    Wait(6);
    ASSERT_EQ(train->m_State, TrainMgr::AWARD);
    TrainSeatUnit& seat = train->m_SeatList[0];
    // Replaces the award drawn by the order with two wheat, a good that takes room in the barn, so
    // the refusal does not depend on what the order pays.
    seat.m_AwardId = ItemId::Wheat;
    seat.m_AwardNum = 2;
    ItemMgr& items = ItemMgr::instance();
    // Fills exactly the room that is left: with a capacity of 50 and 20 goods stored, 30 more are
    // added.
    items.AddItem(ItemId::Wheat, static_cast<int>(items.pBarnCapacity() - items.GetAllBarnableItemCnt()), true);
    for (int tap = 1; tap <= 3; ++tap) {
        Tap(SeatPath(1, 0, "ImgAward"));
        Wait(0.2f);
        if (tap == 1) Look("train_barn_full");
        EXPECT_TRUE(Says(GameConfig::GetString("Common.T35"))) << "tap " << tap;
        EXPECT_FALSE(Visible("UIPConfirmDialog")) << "tap " << tap;
        // Lets the tip go before the next tap, so that each try has to show a tip of its own.
        Wait(1);
    }
    Tap(SeatPath(1, 0, "ImgAward"));
    WaitUntilVisible("UIPConfirmDialog");
    // Neither the tips nor the offer may use up the award or send the train on.
    EXPECT_EQ(seat.m_AwardId, ItemId::Wheat);
    EXPECT_EQ(seat.m_AwardNum, 2);
    EXPECT_EQ(train->m_State, TrainMgr::AWARD);
    EXPECT_TRUE(Visible(SeatPath(1, 0, "ImgAward/ImgFront/ImgItem")));
}

TEST_F(TrainPage, AFriendsLoadWhileTheShortfallIsOpenClosesItAndNothingIsPaid) {
    StartTown(Town(6).With(ItemId::Diamond, 500));
    const TrainPtr train = Line(1);
    // Only a seat that asks for help can be filled by a friend, so it is marked before the page is
    // opened.
    train->m_SeatList[0].m_IsSendHelp = true;
    OpenPage();
    Tap(SeatPath(1, 0));
    Wait(0.3f);
    Tap("UIPTrain/LoadPanel/LoadInfo/BtnSupply");
    WaitUntilVisible("UIPConfirmDialog");
    const uint32_t diamonds = PlayerMgr::instance().pDiamond();
    // The friend's load arrives while the question is open. The seat no longer needs goods, so the
    // question must close by itself without an answer.
    ASSERT_TRUE(Trains().ApplyHelpPatch(1, train->m_SerialId, 55, 2));
    WaitUntilGone("UIPConfirmDialog");
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), diamonds);
    EXPECT_EQ(train->m_SeatList[0].m_NeedState, 2);
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

// The same counting as in SeatPath, under the visitor's own page.
std::string OtherSeat(int line, int seat, std::string_view part = "ImgNeed") {
    return fmt::format("UIPTrainOther/ImgBg/ImgScene{}/SeatsMask/Seats/Pos{}/Seat{}/{}", line, seat + 1, seat + 1,
                       part);
}

// A friend whose first line loads and asks help on its first seat, whose second is away and third home, and whose
// save has a fourth line and a train of an order that the table lacks.
std::shared_ptr<TrainVisitData> FriendsTrains(uint32_t friendId) {
    // Borrows the order of the player's own first line, which the table is sure to hold, and takes
    // the number of seats from the table. The player's town must therefore be started before.
    const int order = Line(1)->m_OrderId;
    const int seats = TrainConfigMgr::GetTrainOrderConfigUnit(order)->SeatCount();
    // Four copies with serial 7, which are then set apart by changing single fields.
    std::vector<TrainUnit> saved(4, SavedTrain(order, 7, TrainMgr::READY, std::vector<TrainSeatUnit>(seats)));
    saved[0].m_SeatList[0].m_IsSendHelp = true;
    saved[1].m_State = TrainMgr::GOING;
    saved[2].m_State = TrainMgr::AWARD;
    const std::shared_ptr<TrainVisitData> visit = TrainMgr::MakeVisitData(friendId, saved);
    // The manager keeps the same object that is returned, so a notice it handles later can be seen
    // through the test's pointer.
    Trains().pVisitData(visit);
    return visit;
}

class VisitorsTrains : public Play {
protected:
    void OpenFriendsPage(const std::shared_ptr<TrainVisitData>& visit) {
        // The page stands for a visit of the friend's town; others' loads are heard only then.
        GameConfig::m_IsVisitingOther = true;
        UIPTrainOther::ShowWithData(visit);
        WaitUntilVisible("UIPTrainOther");
        Wait(0.5f);
    }
};

TEST_F(VisitorsTrains, OnlyALoadingTrainShowsAndTheVisitorLoadsTheSeatThatAsks) {
    StartTown(Town(6));
    GiveNeeds(1);
    const std::shared_ptr<TrainVisitData> visit = FriendsTrains(0);
    OpenFriendsPage(visit);
    EXPECT_TRUE(Visible("UIPTrainOther/ImgBg/ImgScene1/SeatsMask/Seats/PuppetTrain"));
    EXPECT_FALSE(Visible("UIPTrainOther/ImgBg/ImgScene2/SeatsMask/Seats/PuppetTrain"));
    EXPECT_FALSE(Visible("UIPTrainOther/ImgBg/ImgScene3/SeatsMask/Seats/PuppetTrain"));
    Look("train_visitor");

    Tap(OtherSeat(1, 0));
    Wait(0.5f);
    // Its panel hangs below the wagon, which stays in view.
    EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty());
    Look("train_visitor_panel");
    Tap("UIPTrainOther/LoadPanel/LoadInfo/BtnSupply");
    Wait(0.5f);
    const TrainSeatUnit& seat = visit->m_TrainList[0]->m_SeatList[0];
    // State 2 and the player's own id show that the load was booked as a helper's and not as the
    // owner's.
    EXPECT_EQ(seat.m_NeedState, 2);
    EXPECT_EQ(seat.m_ItemHelperPlayerId, PlayerMgr::instance().pPlayerId);
    EXPECT_EQ(Line(1)->m_SeatList[0].m_NeedState, 0) << "the visitor's own train is not touched";
}

TEST_F(VisitorsTrains, AnotherHelpersLoadIsShownAndClosesThePanelOnlyForTheSameTrain) {
    StartTown(Town(6));
    constexpr uint32_t kFriend = 42;
    const std::shared_ptr<TrainVisitData> visit = FriendsTrains(kFriend);
    OpenFriendsPage(visit);
    Tap(OtherSeat(1, 0));
    Wait(0.3f);
    // Makes sure that the panel is open, or its being closed later would prove nothing.
    ASSERT_TRUE(UISystem::GetUIPage<UIPTrainOther>()->pLoadPanelVisible());

    // Scene 1 is the first entry of the train list. The serial, 8, is one more than that of the
    // train on show, so the first sending must change nothing.
    wire::G2C_NotifyOtherTrainLoad notice{.m_NeedHelpPlayerId = kFriend,
                                          .m_SceneIdx = 1,
                                          .m_TrainSerialId = 8,
                                          .m_PlayerId = 77,
                                          .m_HeadIcon = 3,
                                          .m_NeedHelpIsHelp = false};
    Trains().OnNoticyOtherTrainLoad(notice);
    EXPECT_EQ(visit->m_TrainList[0]->m_SeatList[0].m_NeedState, 0) << "another serial";
    // Now it is the train on show: the same notice fills the seat and closes the panel that was
    // open for it.
    notice.m_TrainSerialId = 7;
    Trains().OnNoticyOtherTrainLoad(notice);
    EXPECT_EQ(visit->m_TrainList[0]->m_SeatList[0].m_NeedState, 2);
    EXPECT_EQ(visit->m_TrainList[0]->m_SeatList[0].m_ItemHelperPlayerId, 77u);
    EXPECT_FALSE(UISystem::GetUIPage<UIPTrainOther>()->pLoadPanelVisible());
    Wait(0.5f);
    EXPECT_TRUE(Visible(OtherSeat(1, 0, "ImgNeed/ImgItemHelperIcon")));
}

// The question of buying goods for one seat is void once a helper's load changes the friend's trains.
TEST_F(VisitorsTrains, AnotherHelpersLoadClosesAShortfallQuestionOpenForAnySeat) {
    StartTown(Town(6).With(ItemId::Diamond, 500));
    constexpr uint32_t kFriend = 42;
    const std::shared_ptr<TrainVisitData> visit = FriendsTrains(kFriend);
    const TrainPtr third = visit->m_TrainList[2];
    // Turns the third train, home until now, into one that loads and asks. This must come before
    // the page opens, which shows the trains as they are then.
    third->m_State = TrainMgr::READY;
    third->m_SeatList[0].m_IsSendHelp = true;
    // Takes away whatever the barn holds of the needed good, so that the supply button is sure to
    // ask about buying it.
    ItemMgr::instance().RemoveGoods(third->m_SeatList[0].m_NeedId,
                                    ItemMgr::instance().GetItemCnt(third->m_SeatList[0].m_NeedId));
    OpenFriendsPage(visit);
    Tap(OtherSeat(3, 0));
    Wait(0.3f);
    Tap("UIPTrainOther/LoadPanel/LoadInfo/BtnSupply");
    WaitUntilVisible("UIPConfirmDialog");
    const uint32_t diamonds = PlayerMgr::instance().pDiamond();
    Trains().OnNoticyOtherTrainLoad(
        {.m_NeedHelpPlayerId = kFriend, .m_SceneIdx = 1, .m_TrainSerialId = 7, .m_PlayerId = 77, .m_HeadIcon = 3});
    WaitUntilGone("UIPConfirmDialog");
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), diamonds);
    // The closed question counts as no answer: the third seat stays open and nothing is spent.
    EXPECT_EQ(third->m_SeatList[0].m_NeedState, 0);
    EXPECT_FALSE(UISystem::GetUIPage<UIPTrainOther>()->pLoadPanelVisible());
}

TEST_F(VisitorsTrains, AVisitedSaveIsReadAsFarAsItCanBeTrusted) {
    StartTown(Town(6));
    // Entry by entry: nine seats are cut to the six that a train can have, an unknown order and an
    // empty entry give no train, and a fourth entry lies beyond the three lines.
    std::vector<TrainUnit> saved{SavedTrain(Line(1)->m_OrderId, 1, TrainMgr::READY, std::vector<TrainSeatUnit>(9)),
                                 SavedTrain(999999, 1, TrainMgr::READY, std::vector<TrainSeatUnit>(2)), TrainUnit{},
                                 SavedTrain(Line(1)->m_OrderId, 1, TrainMgr::READY, std::vector<TrainSeatUnit>(2))};
    const std::shared_ptr<TrainVisitData> visit = TrainMgr::MakeVisitData(5, saved);
    ASSERT_TRUE(visit->m_TrainList[0]);
    EXPECT_EQ(visit->m_TrainList[0]->m_SeatList.size(), 6u);
    EXPECT_FALSE(visit->m_TrainList[1]) << "its order is gone";
    EXPECT_FALSE(visit->m_TrainList[2]);
}

TEST_F(TrainsPlay, TheDriversStateListsTheThreeLines) {
    StartTown(Town(6));
    LoadAll(1);
    ASSERT_TRUE(Trains().StartOut(1));
    // Parsed from the text that the driver hands out, so the names and the form are checked along
    // with the values.
    const auto state = nlohmann::json::parse(GameView::StateJson());
    ASSERT_EQ(state["trains"].size(), 3u);
    EXPECT_EQ(state["trains"][0]["state"], "away");
    // Compared with each other and not with a number, as the length of the train differs from
    // order to order.
    EXPECT_EQ(state["trains"][0]["loaded"], state["trains"][0]["seats"]);
    EXPECT_GT(state["trains"][0]["left"].get<int>(), 0);
    // Level 6 has opened only the first line, yet the others are listed too, marked as locked.
    EXPECT_EQ(state["trains"][1]["state"], "locked");
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

// Each departure counts towards the task, whichever line it leaves from and whoever loaded it.
TEST_F(TrainsPlay, SendingTheTasksTrainsCompletesIt) {
    // Starts in the middle of the story, with the task already in progress and nothing sent so
    // far.
    StartTown(Town(10).Edit([](PlayerDataFromLocal& save) {
        save.storyTaskId = 31009;
        save.storyTaskState = StoryTaskUnit::InProgress;
    }));
    const int trains = StoryTaskMgr::instance().pData()->m_NeedItem.m_ItemNum;
    // With one train the task would be complete at once, and the check that it stays open between
    // trips would test nothing.
    ASSERT_GT(trains, 1);
    for (int trip = 1; trip <= trains; ++trip) {
        EXPECT_NE(StoryTaskMgr::instance().pData()->m_State, StoryTaskUnit::Collectable) << trip;
        LoadAll(1);
        ASSERT_TRUE(Trains().StartOut(1));
        // The count rises with the departure, not with the return: after the second start it must
        // be 2 while the train is still away.
        EXPECT_EQ(StoryTaskMgr::instance().pData()->m_NeedItem.m_FinishNum, trip);
        // Cuts the trip short: the train is set home, its awards are taken and the end is
        // reported, which puts a new train on the line for the next round.
        Line(1)->m_State = TrainMgr::AWARD;
        for (TrainSeatUnit& seat : Line(1)->m_SeatList) seat.m_AwardId = seat.m_AwardNum = 0;
        Trains().OnCollectAwardAllFinish(1, 0);
    }
    EXPECT_EQ(StoryTaskMgr::instance().pData()->m_State, StoryTaskUnit::Collectable);
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

// The guide hands over what the first train lacks, and leads from the station to the awards of its first trip.
TEST_F(TrainsPlay, TheFirstTrainsGuideRunsFromTheStationToTheAwardsAndLeavesTheTownFree) {
    StartTown(Town(6));
    const TrainPtr first = Line(1);
    const uint32_t diamonds = PlayerMgr::instance().pDiamond();
    // The guide waits for an idle game. Asking for that check by hand starts it at once, as the
    // next line confirms.
    GameConfig::ToTrainGuideWhenGameIdle = true;
    GameConfig::CheckIfGameIdle();
    ASSERT_TRUE(GuideTrainCenterMgr::m_TrainGuiding);
    // Plays the guide's steps as a player would; ReturnToTown goes on until the town is free
    // again.
    Autoplay::Hands hands(Game());
    Wait(3);
    Look("train_guide");
    hands.ReturnToTown();

    // Each of these left behind would keep the player from the town: the guide's own flag, the
    // general one, the mask over the screen and the page.
    EXPECT_FALSE(GuideTrainCenterMgr::m_TrainGuiding);
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(UISystem::pUIMask());
    EXPECT_FALSE(UISystem::GetVisibleUIPage<UIPTrain>());
    // The first train has made its trip and been emptied, so its line holds the next one.
    EXPECT_NE(Line(1), first);
    EXPECT_EQ(Line(1)->m_SerialId, 2);
    for (const TrainSeatUnit& seat : first->m_SeatList) EXPECT_EQ(seat.m_AwardId, 0);
    // Adds one on the left because the counts are unsigned: diamonds - 1 would wrap round at 0.
    // From 20 diamonds, 19 is the least that passes.
    EXPECT_GE(PlayerMgr::instance().pDiamond() + 1, diamonds) << "a diamond at most, if any was given";
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

// From the academy's level on, the badge leads to the line's technology.
TEST_F(TrainPage, TheLevelBadgeLeadsToTheLinesTechnology) {
    // Level 14 is high enough for the academy; at level 6 the same tap opened no page.
    StartTown(Town(14));
    OpenPage();
    // Tapped right after the opening, as the badge answers whatever the train is doing.
    Tap("UIPTrain/ImgBg/ImgScene1/ImgLvl");
    WaitUntilVisible("UIPGoToTechUI");
    // Going on to the academy puts the station's page away.
    Tap("UIPGoToTechUI/*/BtnGo");
    WaitUntilGone("UIPTrain");
}

}  // namespace
}  // namespace tamwick
