/*
 * Plays the expedition from the station in town to the sea, through loading, sailing, coming home
 * and handing out awards, with the help boat, friends' help and saved states beside it. Tests
 * start from a built save, act mostly by taps and drags on named nodes, and then compare the
 * screen with the record that Data() gives. A boat's state is the thread through them: HOME, OUT
 * while it sails, BACK while awards wait, and HOME again once they are taken. The parameterised
 * fixtures at the end open the same pages in other languages and screen sizes.
 */
#include <set>
#include <tuple>

#include "app/wiring/wiring.h"
#include "engine/canvas/canvas.h"
#include "features/expedition/expedition_config.h"
#include "features/expedition/pages/finish_now_page.h"
#include "features/expedition/pages/island_flag.h"
#include "features/expedition/pages/item_odds.h"
#include "features/expedition/pages/science_load_page.h"
#include "features/expedition/pages/science_main_menu.h"
#include "features/expedition/science_station_building.h"
#include "features/hud/dialogs/stage_bar.h"
#include "features/production/collect_tip.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "protocol/records/social.h"
#include "support/play.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Goods of the item table that awards here are made of.
constexpr int kPlank = 1009, kNail = 1010, kBrick = 1012, kSaw = 1015;

// The helpers build on each other and expect a certain place: TapStation, OpenIslands and
// TapTownBoat start in the town, while SelectIsland and OpenLoadPage start in the sea.
class Expedition : public Play {
protected:
    static ScienceStationBuilding& Station() { return *ScienceStationBuilding::instance; }
    // Null below the station's level and after a return to the main menu, so tests of those cases
    // compare the pointer before reading through it.
    static ExpeditionUnit* Data() { return Station().pExpeditionData(); }

    // The ribbon's tails reach out above and below the round close button's middle: they stay clear of it while the
    // ribbon ends short of its middle by six tenths of its radius.
    static void ExpectTheCloseButtonClearOfTheRibbon(std::string_view page) {
        // With a close button 60 wide whose middle is at x 900, the ribbon has to end left of 900
        // - 0.6 * 30 = 882.
        const Rect ribbon = Canvases::ScreenRect(Target(fmt::format("{}/ImageBG/Ribbon", page)).Find());
        const Rect close = Canvases::ScreenRect(Target(fmt::format("{}/ImageBG/BtnClose", page)).Find());
        EXPECT_LT(ribbon.Max().x, close.Center().x - 0.6f * close.width / 2)
            << "the ribbon ends at " << ribbon.Max().x << ", the close button's middle is at " << close.Center().x;
    }

    // The camera moves first, because the tap needs the building on the screen.
    void TapStation() {
        const Target station(Station().node().Child(0));
        GameView::PanTo(Game(), station);
        Tap(station);
    }
    void OpenIslands() {
        TapStation();
        // The flag can turn before the menu is up, so both are awaited before anything on the menu
        // is touched.
        WaitUntil("the islands", [] { return GameConfig::m_IsOnScience; });
        WaitUntilVisible("UIPScienceMainMenu");
        Wait(0.5f);
    }
    static Target IslandOf(const IslandPtr& island) { return Target(island->m_IslandTransform); }
    static uint32_t Held(int itemId) { return ItemMgr::instance().GetItemCnt(itemId); }
    static IslandPtr FirstIsland() { return Data()->m_Islands.front(); }

    // Meant for an island that no boat is exploring: a tap on the explored one opens the
    // finish-now page, and the wait for the right panel would not be met. The page is tested for
    // null first because the condition is asked again and again while the sea may still be setting
    // up.
    void SelectIsland(const IslandPtr& island) {
        const Target target = IslandOf(island);
        GameView::PanTo(Game(), target);
        Tap(target);
        WaitUntil("the island panel", [] { return Station().pPage() && Station().pPage()->pPanelRightVisible(); });
        Wait(0.6f);
    }
    // The button sits on the island's panel, so an island has to be selected first.
    void OpenLoadPage() {
        Tap("UIPScienceMainMenu/ImgConvene/BtnToConvene");
        WaitUntilVisible("UIPScienceLoad");
        Wait(0.5f);
    }
    // Drags the copper bar onto the boat.
    void LoadCopper() {
        Drag({"UIPScienceLoad/ImgTool1", "UIPScienceLoad/ImgBg/ImgMetalBg"});
        Wait(1.5f);
    }
    // From the town: to the sea, the first island, a copper bar, and away.
    void SendBoat() {
        // Leaves the player in the sea with the boat out; a test that goes on in the town has to
        // tap BtnHome itself. The save needs coins for the start and a copper bar, which Stocked
        // gives.
        OpenIslands();
        SelectIsland(FirstIsland());
        OpenLoadPage();
        LoadCopper();
        Tap("UIPScienceLoad/ImgBg/BtnOK");
        WaitUntilGone("UIPScienceLoad");
    }
    // Level 24 is the first at which the station is open; at 23 it is still locked.
    static SaveBuilder Stocked() { return Town(24).With(ItemId::Coin, 5000).With(ItemId::Copper, 3); }
    // A boat back home with these awards, from island 1, which is still at sea.
    static SaveBuilder BackWith(std::vector<ItemIDAndNumUnit> normal, std::vector<ItemIDAndNumUnit> chest,
                                std::vector<ItemIDAndNumUnit> big = {}) {
        // The lists are captured by copy because the edit is handed back inside the builder and
        // can run after this function's parameters are gone.
        return Stocked().Edit([=](PlayerDataFromLocal& data) {
            ExpeditionBoatUnit& boat = data.myBoat.emplace();
            boat.m_State = EXPEDITION_BOAT_STATE::AWARD;
            // Friends' help names its voyage by this number, so the help tests send 4 to reach
            // this boat.
            boat.m_SerialId = 4;
            boat.m_IslandId = 1;
            // The same 9 stands in the boat, in the current serial and in the island below. That
            // is what ties the boat to its island; tests that clear the islands break the tie on
            // purpose.
            boat.m_IslandSerialId = 9;
            boat.m_AwardNormal = normal;
            boat.m_AwardChest = chest;
            boat.m_AwardBig = big;
            data.helpBoat.emplace();
            data.currIslandSerialId = 9;
            data.islands = {
                {.m_Id = 1, .m_SerialId = 9, .m_Pos = 2, .m_BeginShowTime = data.loginLastTime, .m_CurrExpPoint = 10}};
        });
    }
    void TapTownBoat() {
        // After a start or an award page the boat may not be standing there yet, and its node can
        // be read only once it is present.
        WaitUntil("the boat", [] { return Station().pMyBoat() && Station().pMyBoat()->IsPresent(); });
        Wait(0.5f);
        const Target boat(Station().pMyBoat()->m_NPC);
        GameView::PanTo(Game(), boat);
        Tap(boat);
    }
    // Cells count from 1, so the first normal award is in B1 and the third in B3.
    static std::string Cell(int n) { return fmt::format("UIPCollectExpeditionAward/Root/B{}", n); }
};

TEST_F(Expedition, BelowItsLevelTheStationIsLockedAndAtItAnIslandTurnsUp) {
    StartTown(Town(23));
    EXPECT_EQ(Data(), nullptr);
    TapStation();
    WaitUntilVisible("UIPLockPage");
    EXPECT_TRUE(Says("24"));
    Look("expedition_locked");

    // Keeps the level-up page from coming up over the town when the experience below lifts the
    // level.
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    // Adds exactly what is missing: if the level needs 500 and 120 are there already, 380 are
    // added, which reaches 24 and goes no further.
    PlayerMgr::instance().AddExp(static_cast<int>(PlayerLevelRow()->m_ToNextLvlExpNeed) - ExpWithin(*PlayerLevelRow()));
    ASSERT_EQ(PlayerMgr::instance().pLvl(), 24u);
    ASSERT_NE(Data(), nullptr) << "reaching the level makes the record";
    EXPECT_EQ(Data()->m_Islands.size(), 1u) << "and the first island comes at once";
}

TEST_F(Expedition, TheStationOpensTheSeaWithTheFirstIslandAndItsFlag) {
    StartTown(Town(24));
    ASSERT_NE(Data(), nullptr);
    ASSERT_EQ(Data()->m_Islands.size(), 1u) << "the first attempt comes at once, with odds 1";
    OpenIslands();
    const IslandPtr island = Data()->m_Islands.front();
    ASSERT_TRUE(island->m_UICell);
    Wait(1.5f);
    // An island nobody has explored still shows this much of its bar; the share of points won is
    // laid on top of it.
    EXPECT_EQ(island->m_UICell->pFill(), 0.115f);
    EXPECT_TRUE(Says(island->m_Config->pName()));
    Look("expedition_sea");
}

// A flag shows with the sea, also over an island whose model has gone, and steps aside while its island is chosen.
TEST_F(Expedition, AnIslandsFlagShowsWithTheSeaAndStepsAsideWhileItsIslandIsChosen) {
    StartTown(Town(24));
    OpenIslands();
    const IslandPtr island = FirstIsland();
    // The node is fetched once and kept, so the later checks ask the same name tag.
    // ActiveInHierarchy also turns false when a parent is hidden, so it does not matter which node
    // the game switches off.
    const Ref<Node> name = island->m_UICell->NodeRef()->Find("TxtName");
    EXPECT_TRUE(name->ActiveInHierarchy());
    SelectIsland(island);
    EXPECT_FALSE(name->ActiveInHierarchy());
    Tap("UIPScienceMainMenu/ImgConvene/ImgClose");
    Wait(0.6f);
    EXPECT_TRUE(name->ActiveInHierarchy());

    // Takes the model away under a living island. The reference reads as null after the wait, and
    // the flag has to stand without it.
    island->m_IslandTransform->Destroy();
    Wait(0.2f);
    ASSERT_FALSE(island->m_IslandTransform);
    EXPECT_TRUE(name->ActiveInHierarchy());
    Tap("UIPScienceMainMenu/BtnHome");
    WaitUntil("the town", [] { return !GameConfig::m_IsOnScience; });
    Wait(1);
    EXPECT_FALSE(name->ActiveInHierarchy());
}

TEST_F(Expedition, LoadingABarRaisesTheOddsAndTheStartPaysAddsPointsAndSails) {
    StartTown(Stocked());
    OpenIslands();
    const IslandPtr island = FirstIsland();
    const ExpeditionIslandConfig& row = *island->m_Config;
    EXPECT_EQ(island->m_TotalExpPoint, row.m_HP);
    // Taken before an island is chosen, as the zoom to which the camera must return after the
    // start.
    const float seaZoom = CameraCtrl::instance().GetCurrZoomFactor();
    SelectIsland(island);
    EXPECT_NEAR(CameraCtrl::instance().GetCurrZoomFactor(), 0.3f, 0.01f) << "the camera closes in on the island";
    // The bar's text is points won over points needed, so a fresh island starts at 0.
    EXPECT_EQ(Shown("UIPScienceMainMenu/ImgPanel/BeastAtk/Text"), fmt::format("0/{}", row.m_HP));
    EXPECT_FALSE(Shown("UIPScienceMainMenu/ImgConvene/ImgBg/ImgTime/Text").empty());
    Look("expedition_island_panel");

    OpenLoadPage();
    const Ref<UIPScienceLoad> load = UISystem::GetUIPage<UIPScienceLoad>();
    // pOdds counts from 0 while the page's nodes count from 1, so pOdds(1) belongs to Item2, the
    // slot held further down.
    const float before = load->pOdds(1)->pTarget();
    EXPECT_EQ(Shown("UIPScienceLoad/ImgTool1/ImgNumBg/TxtNum"), "3");
    LoadCopper();
    // At this point the bar is only set aside on the page: the shown count falls to 2, and the
    // start is what settles the payment.
    EXPECT_EQ(load->pLoadedMetalId(), ItemId::Copper);
    EXPECT_GT(load->pOdds(1)->pTarget(), before);
    EXPECT_EQ(Shown("UIPScienceLoad/ImgTool1/ImgNumBg/TxtNum"), "2") << "the bar on board is counted out";
    Look("expedition_load");

    // Holding an award slot tells what it is and how likely.
    Game().Press("UIPScienceLoad/ImgBg/ImgBg2/Item2/ImgItem");
    Wait(0.3f);
    ASSERT_TRUE(Visible("UIItemInfoCell"));
    EXPECT_EQ(Shown("UIItemInfoCell/TxtInfo"), load->pOdds(1)->OddsWord());
    // The bubble's time row tells how many are owned, with no clock beside it.
    ASSERT_TRUE(FindNode("UIItemInfoCell/TimeObj/ImgTime"));
    EXPECT_FALSE(Visible("UIItemInfoCell/TimeObj/ImgTime"));
    const int slotItem = load->pOdds(1)->pItemConfig()->m_Id;
    EXPECT_EQ(Shown("UIItemInfoCell/TimeObj/TxtTime"),
              GameConfig::GetString("Common.T120", ItemMgr::instance().GetItemCnt(slotItem)));
    Look("expedition_odds_bubble");
    // The bubble lives as long as the finger is down, so each press is lifted before the next slot
    // is held.
    Game().Lift();
    Wait(0.3f);
    EXPECT_FALSE(Visible("UIItemInfoCell"));
    // The special award keeps the count to itself.
    Game().Press("UIPScienceLoad/ImgBg/ImgBg2/Item4/ImgItem");
    Wait(0.3f);
    ASSERT_TRUE(Visible("UIItemInfoCell"));
    EXPECT_FALSE(Visible("UIItemInfoCell/TimeObj/TxtTime"));
    Game().Lift();
    Wait(0.3f);

    // Read just before the start, so that the difference is the price of this one voyage.
    const uint32_t coins = Held(ItemId::Coin);
    Tap("UIPScienceLoad/ImgBg/BtnOK");
    WaitUntilGone("UIPScienceLoad");
    Wait(1);
    EXPECT_NEAR(CameraCtrl::instance().GetCurrZoomFactor(), seaZoom, 0.01f) << "and draws back once the boat is off";
    const ExpeditionBoat& boat = Data()->m_Boat;
    EXPECT_EQ(boat.State(), ExpeditionState::OUT);
    EXPECT_EQ(boat.m_MetalItemId, ItemId::Copper);
    EXPECT_EQ(Held(ItemId::Coin), coins - row.m_NeedItem.m_ItemNum);
    EXPECT_EQ(Held(ItemId::Copper), 2u);
    // The points are credited when the boat leaves, not when it arrives.
    EXPECT_EQ(island->m_CurrExpPoint, row.m_ExpeditionAtk);
    // An island with 20 points needed and 5 won would show 0.115 + 0.885 * 0.25 = 0.33625, and a
    // finished one shows 1.
    EXPECT_FLOAT_EQ(island->m_UICell->pFill(),
                    0.115f + 0.885f * static_cast<float>(row.m_ExpeditionAtk) / static_cast<float>(row.m_HP));
    // It first turns about, for a twentieth of the voyage.
    Wait(14);
    ASSERT_TRUE(Station().pMyBoatInIslandScene());
    // Measured from the boat's resting place in the sea, so a boat that merely turned on the spot
    // would fail here.
    EXPECT_GT(glm::distance(Station().pMyBoatInIslandScene()->m_NPC->Position(),
                            ScienceStationBuilding::m_MyBoatInIslandScenePos),
              0.3f)
        << "the boat is on its way";
    Look("expedition_sailing");

    Tap("UIPScienceMainMenu/BtnHome");
    // The page can outlast the flag, so the wait asks for both to be gone before the town is
    // looked at.
    WaitUntil("the town", [] { return !GameConfig::m_IsOnScience && !UISystem::GetUIPage<UIPScienceMainMenu>(); });
    Wait(1);
    ASSERT_TRUE(Station().pBoatOutFlag());
    ASSERT_TRUE(Station().pBoatTimeLabel());
    GameView::PanTo(Game(), Target(Station().pBoatOutFlag()));
    Wait(0.5f);
    Look("expedition_flag_in_town");
}

TEST_F(Expedition, AVoyageGoesOnOverARestartAndPastItsEndTheBoatWaitsWithAwards) {
    constexpr float kAway = 120;
    // The first run starts the voyage and ends, and 120 then pass before the second run begins.
    EarlierRun(
        [this] {
            StartTown(Stocked());
            SendBoat();
            Wait(1);
        },
        kAway);
    // Called without a save, so the town goes on from what the earlier run stored.
    StartTown();
    Wait(1);
    ASSERT_EQ(Data()->m_Boat.State(), ExpeditionState::OUT);
    const float voyage = static_cast<float>(Data()->m_Boat.m_ExpeditionTime);
    // The rest of the voyage must have shrunk by the time away, with 30 to spare for loading and
    // play. A voyage of 600 would have between 450 and 480 left.
    EXPECT_LT(Station().pBoatHomeTime(), voyage - kAway);
    EXPECT_GT(Station().pBoatHomeTime(), voyage - kAway - 30);
    ASSERT_TRUE(Station().pBoatTimeLabel());

    // Skips a whole voyage although part of it is over, which puts the clock safely past the
    // arrival.
    Skip(voyage);
    Wait(1);
    ASSERT_EQ(Data()->m_Boat.State(), ExpeditionState::BACK);
    // Three normal awards, one for each cell of the award page.
    EXPECT_EQ(Data()->m_Boat.m_AwardNormal.size(), 3u);
    EXPECT_FALSE(Station().pBoatOutFlag());
    const NPCPtr boat = Station().pMyBoat();
    ASSERT_TRUE(boat && boat->IsPresent());
    const Ref<CollectTip> tip = boat->m_NPC->Get<CollectTip>();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->pTipVisible()) << "what it brought shows over it";
    GameView::PanTo(Game(), Target(boat->m_NPC));
    Wait(0.5f);
    Look("expedition_back");
}

TEST_F(Expedition, OneSwipeTakesTheCellsTheChestPaysAtOnceAndTheBoatDocks) {
    // The two coin awards lie in cells 1 and 3 with the nails between them, so the swipe must add
    // 120 + 40 = 160 coins and 2 nails.
    StartTown(BackWith({{ItemId::Coin, 120}, {kNail, 2}, {ItemId::Coin, 40}}, {{kPlank, 2}, {kBrick, 1}}));
    ASSERT_EQ(Data()->m_Boat.State(), ExpeditionState::BACK);
    const uint32_t coins = Held(ItemId::Coin), nails = Held(kNail), planks = Held(kPlank);
    TapTownBoat();
    WaitUntilVisible("UIPCollectExpeditionAward");
    Wait(0.6f);
    Look("expedition_awards");
    // The finger goes down left of the first cell and moves into it, so that cell is taken by the
    // sweep and not by the press.
    Drag({Target(Cell(1)).Middle() + Vec2(-80, 0), Cell(1), Cell(2), Cell(3)});
    EXPECT_EQ(Held(ItemId::Coin), coins + 160) << "what is taken is the player's before its icon lands";
    Wait(2);
    EXPECT_EQ(Held(kNail), nails + 2);
    EXPECT_EQ(Held(ItemId::Coin), coins + 160);
    EXPECT_EQ(Data()->m_Boat.State(), ExpeditionState::BACK) << "the chest is still to open";

    Tap("UIPCollectExpeditionAward/Root/BChest");
    WaitUntilVisible("UIPItemsInChest");
    EXPECT_EQ(Held(kPlank), planks + 2) << "the chest's contents are the player's before its page closes";
    // A taken award may be dropped from the list or merely blanked in its place, so both forms
    // count as an empty chest.
    EXPECT_TRUE(Data()->m_Boat.m_AwardChest.empty() || IsAwardListClear(Data()->m_Boat.m_AwardChest));
    WaitUntilGone("UIPCollectExpeditionAward");
    Look("expedition_chest");
    // A tap near the corner, off the page's contents, closes the chest page.
    Tap(Vec2(30, 30));
    WaitUntilGone("UIPItemsInChest");
    Wait(2);
    EXPECT_EQ(Held(kPlank), planks + 2) << "and nothing twice";
    EXPECT_EQ(Data()->m_Boat.State(), ExpeditionState::HOME);
    // Docking also clears the island from the boat, which leaves it free for another voyage.
    EXPECT_EQ(Data()->m_Boat.m_IslandId, 0);
}

// A quick hand's swipe: pressed on the first cell and seen next beyond the last, one frame later. Its way from the
// press is swept, so every cell is taken.
TEST_F(Expedition, AQuickSwipeFromTheFirstCellTakesThemAll) {
    StartTown(BackWith({{ItemId::Coin, 120}, {kNail, 2}, {ItemId::Coin, 40}}, {{kPlank, 2}}));
    const uint32_t coins = Held(ItemId::Coin), nails = Held(kNail);
    TapTownBoat();
    WaitUntilVisible("UIPCollectExpeditionAward");
    Wait(0.6f);
    const Vec2 first = Target(Cell(1)).Middle(), last = Target(Cell(3)).Middle();
    Game().Press(first);
    // Ends half the row's length past the last cell: with cells at x 400 and 800 the finger is
    // next seen at 1000. No frame finds it on cell 2 or 3, so they can be taken only through the
    // path between the two points.
    Game().SlideTo(last + (last - first) / 2.0f, 0);
    Game().Lift();
    Wait(2);
    EXPECT_EQ(Held(ItemId::Coin), coins + 160);
    EXPECT_EQ(Held(kNail), nails + 2);
}

TEST_F(Expedition, ABoatThatBroughtItsIslandDownShowsTheFinishAwardFirst) {
    // The middle slot is {0, 0}, an award that is not there, and the chest is empty. Two coin
    // awards are left after the finish award, which is why the boat stays BACK.
    StartTown(BackWith({{ItemId::Coin, 120}, {0, 0}, {ItemId::Coin, 40}}, {}, {{ItemId::GemTopaz, 1}, {kSaw, 3}}));
    const uint32_t saws = Held(kSaw);
    TapTownBoat();
    WaitUntilVisible("UIPCollectExpeditionBigAward");
    Wait(0.8f);
    Look("expedition_big_award");
    Tap("UIPCollectExpeditionBigAward/ImgBg/BtnGet");
    WaitUntilGone("UIPCollectExpeditionBigAward");
    Wait(2);
    EXPECT_EQ(Held(kSaw), saws + 3);
    EXPECT_TRUE(Data()->m_Boat.m_AwardBig.empty());
    EXPECT_EQ(Data()->m_Boat.State(), ExpeditionState::BACK);
    // The finish award's page does not lead on to the other awards, so the boat is tapped a second
    // time.
    TapTownBoat();
    WaitUntilVisible("UIPCollectExpeditionAward");
    EXPECT_FALSE(Visible(Cell(2) + "/ImgItem")) << "an empty slot shows its cell without an item";
}

// By taps alone: voyage after voyage to the first island until one brings it down; that boat's finish award comes
// before its other awards, and a later voyage there brings none.
TEST_F(Expedition, TheVoyageThatBringsTheIslandDownShowsItsFinishAwardFirst) {
    // Each start costs coins and this test makes several in a row, hence the larger purse.
    StartTown(Stocked().With(ItemId::Coin, 20000));
    OpenIslands();
    const IslandPtr island = FirstIsland();
    // One voyage from the sea back to the sea: it expects the boat at home and ends with the tap
    // that opens the awards. No bar is loaded, since a start does not need one and the three in
    // stock could run out. ASSERT_EQ needs a function that returns nothing, so the lambda has no
    // result.
    const auto sail = [&] {
        SelectIsland(island);
        OpenLoadPage();
        Tap("UIPScienceLoad/ImgBg/BtnOK");
        WaitUntilGone("UIPScienceLoad");
        Skip(Data()->m_Boat.m_ExpeditionTime);
        Wait(1);
        ASSERT_EQ(Data()->m_Boat.State(), ExpeditionState::BACK);
        Tap(IslandOf(island));
    };
    // Expects the award page to be open or on its way, and returns once the boat is HOME, which
    // the next sail() relies on.
    const auto takeAll = [&] {
        WaitUntilVisible("UIPCollectExpeditionAward");
        Wait(0.6f);
        for (int n = 1; n <= 3; ++n) {
            // What a voyage brings is drawn, so a cell may be without an item and is passed over.
            if (!Visible(Cell(n) + "/ImgItem")) continue;
            Tap(Cell(n));
            Wait(0.3f);
        }
        // The chest button can be on show with nothing behind it, so the award list is asked as
        // well.
        if (Visible("UIPCollectExpeditionAward/Root/BChest") && !IsAwardListClear(Data()->m_Boat.m_AwardChest)) {
            Tap("UIPCollectExpeditionAward/Root/BChest");
            WaitUntilVisible("UIPItemsInChest");
            Wait(0.6f);
            Tap(Vec2(30, 30));
            WaitUntilGone("UIPItemsInChest");
        }
        WaitUntil("the boat docks", [] { return Data()->m_Boat.State() == ExpeditionState::HOME; });
        Wait(0.5f);
    };

    // Divides and rounds up: 30 points at 7 a voyage give (30 + 6) / 7 = 5, as four voyages reach
    // only 28.
    const int voyages =
        (island->m_TotalExpPoint + island->m_Config->m_ExpeditionAtk - 1) / island->m_Config->m_ExpeditionAtk;
    // Runs one voyage short of that number, so none of these may bring the island down; the next
    // one does.
    for (int voyage = 1; voyage < voyages; ++voyage) {
        sail();
        EXPECT_FALSE(Data()->m_Boat.m_IsPointFull);
        takeAll();
    }
    sail();
    EXPECT_TRUE(Data()->m_Boat.m_IsPointFull);
    WaitUntilVisible("UIPCollectExpeditionBigAward");
    EXPECT_FALSE(Visible("UIPCollectExpeditionAward")) << "the finish award comes first";
    Wait(0.8f);
    Tap("UIPCollectExpeditionBigAward/ImgBg/BtnGet");
    WaitUntilGone("UIPCollectExpeditionBigAward");
    // The same boat still has its other awards, and a second tap on the island brings up their
    // page.
    Tap(IslandOf(island));
    takeAll();

    sail();
    EXPECT_FALSE(Data()->m_Boat.m_IsPointFull) << "an island already down gives no second finish award";
    WaitUntilVisible("UIPCollectExpeditionAward");
    EXPECT_FALSE(Visible("UIPCollectExpeditionBigAward"));
}

TEST_F(Expedition, ABoatWithNothingLeftToOfferGoesHomeRatherThanWaitForever) {
    // Both ways of writing an empty award are used, {0, 0} and {-1, -1}. Left BACK, such a boat
    // would have no award to take and so no way to dock.
    StartTown(BackWith({{0, 0}, {0, 0}, {0, 0}}, {{0, 0}}, {{-1, -1}}));
    EXPECT_EQ(Data()->m_Boat.State(), ExpeditionState::HOME) << "the load mends a boat with nothing left";
}

TEST_F(Expedition, ABoatThatBroughtOnlyAFinishAwardGoesHomeOnceItIsTaken) {
    // The normal slots and the chest are empty from the start, so taking the finish award has to
    // dock the boat by itself.
    StartTown(BackWith({{0, 0}, {0, 0}, {0, 0}}, {}, {{kSaw, 3}}));
    TapTownBoat();
    WaitUntilVisible("UIPCollectExpeditionBigAward");
    Wait(0.8f);
    Tap("UIPCollectExpeditionBigAward/ImgBg/BtnGet");
    WaitUntilGone("UIPCollectExpeditionBigAward");
    EXPECT_EQ(Data()->m_Boat.State(), ExpeditionState::HOME) << "nothing is left for the award page to offer";
    EXPECT_EQ(Data()->m_Boat.m_IslandSerialId, 0);
}

TEST_F(Expedition, AnIslandLeftWithItsPanelOpenOpensItAgainOnTheNextVisit) {
    StartTown(Stocked());
    OpenIslands();
    SelectIsland(FirstIsland());
    Tap("UIPScienceMainMenu/BtnHome");
    WaitUntil("the town", [] { return !GameConfig::m_IsOnScience && !UISystem::GetUIPage<UIPScienceMainMenu>(); });
    Wait(1);
    // SelectIsland waits for the right panel and OpenLoadPage for the page behind it, so a panel
    // state left over from the first visit would stop the test here.
    OpenIslands();
    SelectIsland(FirstIsland());
    OpenLoadPage();
}

// Nothing in the sea opens the panel for the island being explored (a tap there opens the finish-now page), but the
// panel knows that form: the voyage's time and price as the boat's timer writes them, and finish-now in place of Go.
TEST_F(Expedition, ThePanelOfTheExploredIslandShowsTheVoyageUnderWayAndFinishesIt) {
    StartTown(Stocked().With(ItemId::Diamond, 100));
    SendBoat();
    Wait(1);
    // Calls the page directly, since a tap on this island would lead to the finish-now page.
    Station().pPage()->OnClickIsland(FirstIsland());
    Wait(0.6f);
    EXPECT_TRUE(Visible("UIPScienceMainMenu/ImgConvene/BtnAtkFinishNow"));
    EXPECT_FALSE(Visible("UIPScienceMainMenu/ImgConvene/BtnToConvene"));
    EXPECT_NE(Shown("UIPScienceMainMenu/ImgConvene/ImgBg/ImgTime/Text"), "");
    const std::string price = Shown("UIPScienceMainMenu/ImgConvene/BtnAtkFinishNow/ImgIcon/Text");
    ASSERT_NE(price, "");
    const uint32_t diamonds = Held(ItemId::Diamond);
    Tap("UIPScienceMainMenu/ImgConvene/BtnAtkFinishNow");
    WaitUntilVisible("UIPConfirmDialog");
    Tap("UIPConfirmDialog/BtnOk");
    // The purchase ends the voyage, so the boat is awaited as BACK without any time being skipped.
    WaitUntil("the boat back", [] { return Data()->m_Boat.State() == ExpeditionState::BACK; });
    EXPECT_LT(Held(ItemId::Diamond), diamonds) << "finishing it costs diamonds";
}

TEST_F(Expedition, FinishingNowForDiamondsRunsTheBoatHomeFastAndThenItWaits) {
    StartTown(Stocked().With(ItemId::Diamond, 100));
    SendBoat();
    Wait(1);
    const uint32_t diamonds = Held(ItemId::Diamond);
    Tap(IslandOf(FirstIsland()));
    WaitUntilVisible("UIPExpeditionFinishNow");
    Wait(0.6f);
    const Ref<UIPExpeditionFinishNow> page = UISystem::GetUIPage<UIPExpeditionFinishNow>();
    const int price = page->pDiamondNum();
    EXPECT_GE(price, 1);
    Look("expedition_finish_now");
    Tap("UIPExpeditionFinishNow/BtnFinish");
    WaitUntilVisible("UIPConfirmDialog");
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntilGone("UIPExpeditionFinishNow");
    // The price is read from the page before the purchase, and exactly that much must be gone.
    EXPECT_EQ(Held(ItemId::Diamond), diamonds - price);
    // The state turns at once while the boat on the sea is still on its run home, so record and
    // picture differ for a moment.
    EXPECT_EQ(Data()->m_Boat.State(), ExpeditionState::BACK) << "the awards are drawn at once";
    Wait(1.5f);
    Look("expedition_fast_home");
    Wait(3);
    // 1.5 and 3 have passed since the page closed, more than the run may take, so the boat must be
    // near its resting place by now.
    EXPECT_LT(glm::distance(Station().pMyBoatInIslandScene()->m_NPC->Position(),
                            ScienceStationBuilding::m_MyBoatInIslandScenePos),
              2.5f)
        << "the run home takes at most three seconds";
}

TEST_F(Expedition, AtTheMooragesLevelItIsBuiltFromItsTipAndTheHelpBoatDocks) {
    StartTown(Town(26).With(ItemId::Coin, 20000));
    // NONE means that there is no help boat yet. Building the moorage is what turns it into HOME.
    ASSERT_EQ(Data()->m_HelpBoat.State(), ExpeditionState::NONE);
    ASSERT_TRUE(Station().pMoorageTip());
    const Target tip(Station().pMoorageTip());
    GameView::PanTo(Game(), tip);
    Wait(0.5f);
    Look("expedition_moorage_tip");
    Tap(tip);
    WaitUntilVisible("UIPAreaUnlock");
    Wait(0.6f);
    Look("expedition_moorage_page");
    ExpectTheCloseButtonClearOfTheRibbon("UIPAreaUnlock");
    const uint32_t coins = Held(ItemId::Coin);
    Tap("UIPAreaUnlock/ImageBG/BtnOK");
    WaitUntil("the help boat", [] { return Data()->m_HelpBoat.State() == ExpeditionState::HOME; });
    EXPECT_LT(Held(ItemId::Coin), coins);
    EXPECT_FALSE(Station().pMoorageTip());
    Wait(1.5f);
    ASSERT_TRUE(Station().pHelpBoat() && Station().pHelpBoat()->IsPresent());
    // The distance is between the two boats, so both have to be standing in the town when it is
    // measured.
    EXPECT_LT(glm::distance(Station().pHelpBoat()->m_NPC->Position(), Station().pMyBoat()->m_NPC->Position()), 3.5f)
        << "beside the own boat";
    Look("expedition_help_boat");
}

// The help boat out to a friend's island: its finish-now page names the friend, and it comes back with normal awards
// only; taking them ends the help.
TEST_F(Expedition, TheHelpBoatNamesTheFriendItHelpsAndComesBackWithoutAFinishAward) {
    StartTown(Town(26).With(ItemId::Diamond, 100).Edit([](PlayerDataFromLocal& data) {
        data.myBoat.emplace().m_State = EXPEDITION_BOAT_STATE::IDLE;
        ExpeditionBoatUnit& help = data.helpBoat.emplace();
        // The save's GOING is read back as OUT, and since the voyage begins at the login time, its
        // whole length is still ahead.
        help.m_State = EXPEDITION_BOAT_STATE::GOING;
        help.m_SerialId = 1;
        help.m_IslandId = 2;
        help.m_IslandSerialId = 5;
        help.m_BeginExpeditionTime = data.loginLastTime;
        // Set on purpose: even with the points full, a help boat must come back without a finish
        // award.
        help.m_IsPointFull = true;
        data.expToHelpPlayerId = 99;
        data.expToHelpPlayerName = "Maple Hollow";
    }));
    // A reference into the record, so the checks after the skip and the taps read the boat's state
    // of that moment.
    const ExpeditionBoat& help = Data()->m_HelpBoat;
    ASSERT_EQ(help.State(), ExpeditionState::OUT);
    ASSERT_TRUE(Station().pHelpBoatOutFlag());
    const Target flag(Station().pHelpBoatOutFlag());
    GameView::PanTo(Game(), flag);
    Wait(0.5f);
    Tap(flag);
    WaitUntilVisible("UIPExpeditionFinishNow");
    Wait(0.6f);
    EXPECT_TRUE(Visible("UIPExpeditionFinishNow/title2"));
    EXPECT_NE(Shown("UIPExpeditionFinishNow/title2").find("Maple Hollow"), std::string::npos);
    EXPECT_EQ(Shown("UIPExpeditionFinishNow/TxtTitle"), help.m_IslandName);
    Look("expedition_help_finish_now");
    Tap("UIPExpeditionFinishNow/ImgClose");
    WaitUntilGone("UIPExpeditionFinishNow");

    Skip(help.m_ExpeditionTime);
    Wait(1);
    ASSERT_EQ(help.State(), ExpeditionState::BACK);
    EXPECT_TRUE(help.m_AwardBig.empty()) << "a help boat brings no finish award";
    WaitUntil("the help boat", [] { return Station().pHelpBoat() && Station().pHelpBoat()->IsPresent(); });
    Wait(0.5f);
    const Target boat(Station().pHelpBoat()->m_NPC);
    GameView::PanTo(Game(), boat);
    Tap(boat);
    WaitUntilVisible("UIPCollectExpeditionAward");
    Wait(0.6f);
    Look("expedition_help_awards");
    for (int n = 1; n <= 3; ++n) {
        if (!Visible(Cell(n) + "/ImgItem")) continue;
        Tap(Cell(n));
        Wait(0.3f);
    }
    if (Visible("UIPCollectExpeditionAward/Root/BChest") && !IsAwardListClear(help.m_AwardChest)) {
        Tap("UIPCollectExpeditionAward/Root/BChest");
        WaitUntilVisible("UIPItemsInChest");
        Wait(0.6f);
        Tap(Vec2(30, 30));
    }
    WaitUntil("the help boat docks", [] { return Data()->m_HelpBoat.State() == ExpeditionState::HOME; });
    EXPECT_EQ(Data()->m_ToHelpPlayerId, 0u) << "the help is over";
    EXPECT_EQ(Data()->m_Boat.State(), ExpeditionState::HOME) << "the own boat stays as it was";
}

// Help for one voyage, from player 77. The boat's serial decides whether it counts, so a test
// passes the serial of the voyage it wants to reach, or another one to be turned away.
wire::HelpPatchUnit HelpFor(int boatSerial) {
    return {.m_SerialId = 1,
            .m_FromPlayerId = 77,
            .m_FromHeadResIcon = 2,
            .m_FromVillageName = "Helperton",
            .m_HelpType = wire::HelpType::Expedition,
            .m_ExpBoatSerialId = boatSerial};
}

TEST_F(Expedition, AFriendsHelpAddsPointsShowsTheirFaceAndTheFirstTapOnlyThanks) {
    StartTown(Stocked());
    SendBoat();
    Tap("UIPScienceMainMenu/BtnHome");
    WaitUntil("the town", [] { return !UISystem::GetUIPage<UIPScienceMainMenu>(); });
    const IslandPtr island = FirstIsland();
    const int points = island->m_CurrExpPoint;
    EXPECT_EQ(Station().GetHelpFlags(), 0x40u) << "the upload asks friends for help";

    Station().OnHelpPatch(HelpFor(Data()->m_Boat.m_SerialId));
    // Points stop at the island's total: with 18 of 20 and 5 from the friend the island stands at
    // 20, not at 23.
    EXPECT_EQ(island->m_CurrExpPoint,
              std::min(island->m_TotalExpPoint, points + island->m_Config->m_HelpExpeditionAtk));
    EXPECT_EQ(Data()->m_HelperPlayerId, 77u);
    EXPECT_EQ(Station().GetHelpFlags(), 0u) << "a helper was found";
    ASSERT_TRUE(Station().pHelpMeHeadIcon());
    // The first of these names the wrong voyage, and the second comes from player 78 when 77 is
    // already there.
    Station().OnHelpPatch(HelpFor(Data()->m_Boat.m_SerialId + 1));
    Station().OnHelpPatch({.m_FromPlayerId = 78, .m_ExpBoatSerialId = Data()->m_Boat.m_SerialId});
    EXPECT_EQ(Data()->m_HelperPlayerId, 77u) << "another voyage's help, or a second helper, changes nothing";

    GameView::PanTo(Game(), Target(Station().pHelpMeHeadIcon()));
    Wait(1);
    Look("expedition_helper_face");
    TapStation();
    Wait(1.5f);
    EXPECT_FALSE(GameConfig::m_IsOnScience) << "the first tap thanks";
    // The thanks are recorded and the face goes, so the next tap on the station opens the sea as
    // usual.
    EXPECT_TRUE(Data()->m_CollectHelp);
    EXPECT_FALSE(Station().pHelpMeHeadIcon());
    EXPECT_TRUE(Says("Helperton"));
    OpenIslands();
}

TEST_F(Expedition, ArrivalTakesTheHelpersFacesAwayWithTheHelper) {
    StartTown(Stocked());
    SendBoat();
    Station().OnHelpPatch(HelpFor(Data()->m_Boat.m_SerialId));
    // The helper's face is shown twice, in the town and at the island, and the arrival has to
    // clear both.
    ASSERT_TRUE(Station().pHelpMeHeadIconOnIsland());
    Skip(Data()->m_Boat.m_ExpeditionTime);
    Wait(1);
    ASSERT_EQ(Data()->m_Boat.State(), ExpeditionState::BACK);
    EXPECT_EQ(Data()->m_HelperPlayerId, 0u);
    EXPECT_FALSE(Station().pHelpMeHeadIcon());
    EXPECT_FALSE(Station().pHelpMeHeadIconOnIsland());
}

TEST_F(Expedition, HelpForAVoyageWhoseIslandHasLeftRecordsTheHelperAlone) {
    StartTown(BackWith({{ItemId::Coin, 120}, {0, 0}, {0, 0}}, {}).Edit([](PlayerDataFromLocal& data) {
        data.islands.clear();
    }));
    // The serial 4 fits the boat, so the helper is taken on, but with no island in the save there
    // is nothing to add points to.
    Station().OnHelpPatch(HelpFor(4));
    EXPECT_EQ(Data()->m_HelperPlayerId, 77u);
    EXPECT_TRUE(Data()->m_Boat.m_AwardBig.empty()) << "no island, no finish award";
    EXPECT_FALSE(Data()->m_Boat.m_IsPointFull);
}

TEST_F(Expedition, HelpThatBringsTheIslandDownAfterTheBoatIsBackDrawsTheFinishAward) {
    StartTown(BackWith({{ItemId::Coin, 120}, {0, 0}, {0, 0}}, {}).Edit([](PlayerDataFromLocal& data) {
        // Leaves the island so near its total that a single friend's help closes the gap. The boat
        // is BACK already, so the finish award has to be added to awards that are waiting.
        data.islands.front().m_CurrExpPoint = 19;
    }));
    Station().OnHelpPatch(HelpFor(4));
    EXPECT_TRUE(Data()->m_Boat.m_IsPointFull);
    EXPECT_FALSE(Data()->m_Boat.m_AwardBig.empty());
}

TEST_F(Expedition, ASavedIslandOfAKindThatNoRowKnowsIsLeftOut) {
    StartTown(BackWith({{ItemId::Coin, 120}, {0, 0}, {0, 0}}, {}).Edit([](PlayerDataFromLocal& data) {
        // No row has id 99, so the load has to drop this island and keep the one beside it.
        data.islands.push_back({.m_Id = 99, .m_SerialId = 10, .m_Pos = 5, .m_BeginShowTime = data.loginLastTime});
        data.currIslandSerialId = 10;
    }));
    ASSERT_EQ(Data()->m_Islands.size(), 1u);
    EXPECT_EQ(FirstIsland()->m_Id, 1);
    // The current serial stays at 10 although the island that carried it was dropped.
    EXPECT_EQ(Station().pCurrIslandSerialId(), 10);
}

TEST_F(Expedition, ALoginAsAnotherAccountKeepsNoIslandNoBoatAndNoVoyageRunsOn) {
    StartTown(Stocked());
    SendBoat();
    GameConfig::ClearAndBackToMainMenu();
    EXPECT_FALSE(GameConfig::m_IsOnScience);
    EXPECT_EQ(Data(), nullptr);
    EXPECT_FALSE(Station().pMyBoatInIslandScene());
    EXPECT_FALSE(Station().pBoatTimeLabel());
    EXPECT_FALSE(UISystem::GetUIPage<UIPScienceMainMenu>());
    // Writes into a fresh record, so anything found in it afterwards would be left over from the
    // old account.
    PlayerDataFromLocal data;
    Station().WriteTo(data);
    EXPECT_FALSE(data.myBoat);
    EXPECT_TRUE(data.islands.empty());
    // Long enough for an old voyage or island timer to come due, and the wait after it gives such
    // a timer frames to act in.
    Skip(3600);
    Wait(2);
    EXPECT_EQ(Data(), nullptr) << "no timer of the old account runs on";
}

TEST_F(Expedition, IslandsComeOverTimeEachOfItsOwnKindOnASpotOfItsOwn) {
    StartTown(Stocked());
    // Twelve steps of 600 make 7200 in all. The wait inside the loop lets the game run between
    // skips, so that islands can turn up one after another and not in a single jump.
    for (int i = 0; i < 12; ++i) {
        Skip(600);
        Wait(1.5f);
    }
    const std::vector<IslandPtr>& islands = Data()->m_Islands;
    ASSERT_GE(islands.size(), 3u);
    EXPECT_LE(islands.size(), 7u);
    std::set<int> kinds, spots, serials;
    for (const IslandPtr& island : islands) {
        kinds.insert(island->m_Id);
        spots.insert(island->m_Pos);
        serials.insert(island->m_SerialId);
    }
    // A set drops duplicates, so equal sizes prove that no two islands share a kind; spots and
    // serials are proved the same way.
    EXPECT_EQ(kinds.size(), islands.size());
    EXPECT_EQ(spots.size(), islands.size());
    EXPECT_EQ(serials.size(), islands.size());
    OpenIslands();
    Wait(1);
    Look("expedition_many_islands");
}

// The sea's pages in each language, where the texts run to other lengths, on a narrow, a usual and a wide screen.
class ExpeditionPagesOn : public Expedition, public testing::WithParamInterface<std::tuple<ELangType, Vec2i>> {
protected:
    void SetUp() override {
        // The size has to be in the options before the base SetUp runs, which works from them.
        options.launch.size = std::get<1>(GetParam());
        Expedition::SetUp();
    }
    static ELangType Language() { return std::get<0>(GetParam()); }
};

TEST_P(ExpeditionPagesOn, EveryPageFits) {
    StartTown(Stocked().With(ItemId::Diamond, 50).InLanguage(Language()));
    OpenIslands();
    SelectIsland(FirstIsland());
    Look("panel");
    Tap("UIPScienceMainMenu/ImgPanel/BeastAtk/ImgIcon");
    WaitUntilVisible("UIPHuntDefeatBonusNPCTips");
    Wait(0.6f);
    Look("preview");
    Tap(Vec2(30, 30));
    WaitUntilGone("UIPHuntDefeatBonusNPCTips");
    OpenLoadPage();
    Look("load");
    // Loading the bar and starting puts the island under exploration, so the next tap on it opens
    // the finish-now page.
    LoadCopper();
    Tap("UIPScienceLoad/ImgBg/BtnOK");
    WaitUntilGone("UIPScienceLoad");
    Wait(1);
    Tap(IslandOf(FirstIsland()));
    WaitUntilVisible("UIPExpeditionFinishNow");
    Wait(0.6f);
    Look("finish_now");
}

TEST_P(ExpeditionPagesOn, TheAwardPagesFit) {
    // All three kinds of award are filled, so both award pages come up with goods on them.
    StartTown(BackWith({{ItemId::Coin, 120}, {kNail, 2}, {ItemId::Coin, 40}}, {{kPlank, 2}}, {{kSaw, 3}, {kBrick, 2}})
                  .InLanguage(Language()));
    TapTownBoat();
    WaitUntilVisible("UIPCollectExpeditionBigAward");
    Wait(0.8f);
    Look("big_award");
    Tap("UIPCollectExpeditionBigAward/ImgBg/BtnGet");
    WaitUntilGone("UIPCollectExpeditionBigAward");
    Wait(0.5f);
    // Taking the finish award left the others on the boat, so it is tapped again for their page.
    TapTownBoat();
    WaitUntilVisible("UIPCollectExpeditionAward");
    Wait(0.6f);
    Look("awards");
    // The barn's counter, still up from the finish award's goods, has stepped off the page's title.
    const Target counter("UIPBarnIconAndFlyItemRoot/ImgBarnBg");
    ASSERT_TRUE(Visible(counter));
    EXPECT_FALSE(Canvases::ScreenRect(counter.Find())
                     .Overlaps(Canvases::ScreenRect(Target("UIPCollectExpeditionAward/Frame/Ribbon").Find())));
}

// Three languages by three sizes make nine runs of each test above.
INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, ExpeditionPagesOn,
                         testing::Combine(testing::Values(ELangType::ENG, ELangType::CHS, ELangType::ZHT),
                                          testing::Values(Vec2i{960, 720}, Vec2i{1280, 720}, Vec2i{1680, 720})));

// The lock and moorage pages in the two Chinese scripts.
class ExpeditionPagesIn : public Expedition, public testing::WithParamInterface<ELangType> {};

// Level 23 is one short of the station's, so the tap brings up the lock page.
TEST_P(ExpeditionPagesIn, TheLockPageFits) {
    StartTown(Town(23).InLanguage(GetParam()));
    TapStation();
    WaitUntilVisible("UIPLockPage");
    Wait(0.6f);
    Look("locked");
}

TEST_P(ExpeditionPagesIn, TheMooragePageFits) {
    // Level 26 with the moorage not yet built, which is when its tip stands in the town.
    StartTown(Town(26).InLanguage(GetParam()));
    const Target tip(Station().pMoorageTip());
    GameView::PanTo(Game(), tip);
    Wait(0.5f);
    Tap(tip);
    WaitUntilVisible("UIPAreaUnlock");
    Wait(0.6f);
    Look("moorage");
    ExpectTheCloseButtonClearOfTheRibbon("UIPAreaUnlock");
}

INSTANTIATE_TEST_SUITE_P(Chinese, ExpeditionPagesIn, testing::Values(ELangType::CHS, ELangType::ZHT));

// The panel on the right and the load page, on a narrow and a wide screen.
class ExpeditionPagesAt : public Expedition, public testing::WithParamInterface<Vec2i> {
protected:
    // The same order as in the fixture with languages: first the size, then the base SetUp.
    void SetUp() override {
        options.launch.size = GetParam();
        Expedition::SetUp();
    }
};

TEST_P(ExpeditionPagesAt, ThePanelAndTheLoadPageFit) {
    StartTown(Stocked());
    OpenIslands();
    SelectIsland(FirstIsland());
    Look("panel");
    // Both rectangles are taken on the screen, so the check holds for the layout that this screen
    // width really gives.
    const Rect chest = Canvases::ScreenRect(Target("UIPScienceMainMenu/ImgPanel/BeastAtk/ImgIcon").Find());
    const Rect panel = Canvases::ScreenRect(Target("UIPScienceMainMenu/ImgConvene").Find());
    EXPECT_FALSE(chest.Overlaps(panel)) << "the island panel leaves the explored bar's chest in view";
    OpenLoadPage();
    Look("load");
}

INSTANTIATE_TEST_SUITE_P(Screens, ExpeditionPagesAt,
                         testing::Values(Vec2i{960, 720}, Vec2i{1280, 720}, Vec2i{1680, 720}));

}  // namespace
}  // namespace tamwick
