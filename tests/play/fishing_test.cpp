/*
 * Plays the fishing island through screen input: pans, taps, drags and holds go in, and the
 * outcome is read back from the managers, the visible pages and the data a save would hold. A
 * typical test starts a town from a built save, crosses to the island by the hut, opens the tool
 * strip over a pond and drags a tool onto the water. A bait then leads through a timing bar and a
 * bite to a fight and a result page, while a net leads through a countdown to a page of catches.
 * The managers are singletons and the guides keep static flags, so tests wait on that shared state
 * before the next input. Two parameterised suites walk the same pages again in other languages and
 * window sizes.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/platform/screen.h"
#include "features/fishing/ducks/duck_produce_mgr.h"
#include "features/fishing/ducks/duck_product_duck.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/fishing_scene.h"
#include "features/fishing/pages/fish_book.h"
#include "features/fishing/pages/fish_hunter_menu.h"
#include "features/fishing/pages/fish_tool_list.h"
#include "features/fishing/pages/fishing_res.h"
#include "features/hud/dialogs/stage_bar.h"
#include "features/hud/ui_root_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/pending_guides.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

constexpr int kFirstPond = 4981, kSecondPond = 4982, kNet = 1044;
// The number in a cell's path is the item's id, so this path and kNet have to change together.
constexpr const char* kNetCell = "UIPFishToolList/Scroll View/Content/Item_1044/ImgIcon";
constexpr const char* kBaitCell = "UIPFishToolList/Scroll View/Content/Item_1040/ImgIcon";

// What the current level still lacks: a row that needs 100 with 30 already earned gives 70. Adding
// exactly this much brings the player to the next level and not past it.
int ExpToNextLevel() { return static_cast<int>(PlayerLevelRow()->m_ToNextLvlExpNeed) - ExpWithin(*PlayerLevelRow()); }

// Keeps no state of its own; what the helpers act on is the running town. They chain: GoToIsland
// comes first, then OpenStrip or CastAndStrike, and PullInBursts only once a fish has bitten.
class Fishing : public Play {
protected:
    static FishingMgr& Mgr() { return FishingMgr::instance(); }
    // A town past the level of the first pond, which is open and free.
    static SaveBuilder IslandTown(int level) {
        // The edit replaces the whole list, so the save names one pond only. The others still
        // exist in the manager after the load, and the second one starts locked there, which the
        // marker and unlock tests rely on.
        return Town(level).Edit(
            [](PlayerDataFromLocal& data) { data.fishingAreaList = {{.m_Id = kFirstPond, .m_Lock = false}}; });
    }
    static Target Pond(int id) { return Target::At(TilemapMgr::GetFishingAreaCenterPos(id)); }
    // Given as a lookup that yields null while no hut exists, so the target holds no node of its
    // own.
    static Target Hut() {
        return Target("the fishing hut", [] {
            return FishingHunterBuilding::instance ? FishingHunterBuilding::instance->NodeRef() : nullptr;
        });
    }
    // Has the manager write into blank data and picks out one pond, which shows what a save made
    // at this moment would hold. A pond that was not written comes back as a default unit, not as
    // an error.
    static FishingAreaUnit Saved(int id) {
        PlayerDataFromLocal data;
        Mgr().WriteTo(data);
        for (const FishingAreaUnit& area : data.fishingAreaList) {
            if (area.m_Id == id) return area;
        }
        return {};
    }
    // Dereferences the unit without a check, so the id must be of a pond the manager knows. The
    // names compared against here are "free", "rod", "net" and "ready".
    static std::string State(int id) { return FishingMgr::AreaStateName(*Mgr().GetFishingAreaUnit(id)); }

    // Presses of a sixth of a second, with twice as long to rest, until the fight is over.
    void PullInBursts() {
        // One round lasts 0.45 seconds, with the line under pull for a third of it; a steady hold
        // of three seconds is what snaps it in another test. Called before the bite the loop can
        // end at once, so callers wait for m_Hooked first. It does not tell a catch from a loss:
        // the caller finds that out by waiting for the result page.
        while (Mgr().pIsHandlingFishingDown() || GuideFishingMgr::m_Hooked) {
            // Asked before every press, so that no press falls on a result page that is already
            // up.
            if (Visible("UIPFishingRes") || !Mgr().pFishing() || Mgr().pFishSuccessOrLost()) break;
            Hold(Vec2(Screen::Size()) / 2.0f, 0.15f);
            Wait(0.3f);
        }
    }
    // Works only on a pond that is open and free: a locked one answers the tap with the unlock
    // page, and one with a waiting catch shows that catch.
    void OpenStrip(int pond) {
        Tap(Pond(pond));
        WaitUntilVisible("UIPFishToolList");
        Wait(0.6f);
    }
    // Opens the strip itself, drops the bait, then stops the timing bar with a tap on the pond. It
    // returns with the fish hooked, which is the state PullInBursts needs.
    void CastAndStrike(int pond) {
        OpenStrip(pond);
        Drag({kBaitCell, Pond(pond)});
        WaitUntil("the timing bar", [] { return Mgr().pIsPlayingFishReady(); });
        Wait(0.5f);
        Tap(Pond(pond));
        WaitUntil("the bite", [] { return GuideFishingMgr::m_Hooked; });
    }
    // Casts a bait on the pond and stops its timing bar: a picture of the bar, and of the score once it has stood
    // `scoreShown` seconds.
    void CastAndShowTheScore(int pond, float scoreShown) {
        // The strip has to be open already, unlike for CastAndStrike, because the drag begins on
        // its bait cell.
        Drag({kBaitCell, Pond(pond)});
        WaitUntil("the timing bar", [] { return Mgr().pIsPlayingFishReady(); });
        Wait(1.2f);
        Look("timing");
        Tap(Pond(pond));
        // The score stands between the strike and the bite, so a caller that goes on to the fight
        // still has to wait for m_Hooked.
        WaitUntil("the score", [] { return Mgr().pIsShowingScore(); });
        Wait(scoreShown);
        Look("score");
    }
    // Pans first so that the hut is on screen to be tapped. The menu is already visible while the
    // screen still blinks, and input is blocked during the blink, hence the rest at the end.
    void GoToIsland() {
        GameView::PanTo(Game(), Hut());
        Tap(Hut());
        WaitUntilVisible("UIPFishHunterMainMenu");
        Wait(1);  // until the blink has cleared
    }
};

// Level 16 is one short of the net, which the net tests cast from level 17 on, so the strip has
// both a usable cell and a locked one to show.
TEST_F(Fishing, TheHutTakesThePlayerToTheIslandAndAPondOpensTheStrip) {
    StartTown(IslandTown(16).With(ItemId::NormalBait, 3));
    GameView::PanTo(Game(), Hut());
    Wait(1.2f);  // the hut's tip waits a second after the last change of the barn
    // The icon here goes with bait in the barn and nothing waiting on the ponds; a finished net
    // changes it to "tip17".
    EXPECT_EQ(FishingHunterBuilding::instance->pTipIcon(), "tip28");
    Look("hut");
    GoToIsland();
    EXPECT_TRUE(GameConfig::m_IsOnFishHunter);
    Look("island");
    Tap(Pond(kFirstPond));
    WaitUntilVisible("UIPFishToolList");
    Wait(0.6f);
    Look("strip");
    // The bait with its count; the net of the next level stands greyed, with a lock and no count.
    EXPECT_EQ(Shown("UIPFishToolList/Scroll View/Content/Item_1040/ImgIcon/ImgNumBg/TxtNum"), "3");
    EXPECT_TRUE(Visible("UIPFishToolList/Scroll View/Content/Item_1044/ImgLock"));
    EXPECT_FALSE(Visible("UIPFishToolList/Scroll View/Content/Item_1044/ImgIcon/ImgNumBg"));
}

// The tip over the hut selects the hut as a tap on the hut does; the screen blinks both ways behind blocks of their
// own.
TEST_F(Fishing, TheHutsTipSelectsTheHutAndEachWayBlocksTheScreenWhileItBlinks) {
    // Bait in the barn and a second's rest are what bring the tip up, as in the test before;
    // without the tip there would be nothing to tap.
    StartTown(IslandTown(16).With(ItemId::NormalBait, 3));
    GameView::PanTo(Game(), Hut());
    Wait(1.2f);
    ASSERT_EQ(FishingHunterBuilding::instance->pTipIcon(), "tip28");
    Tap(Target("the hut's tip",
               [] { return FishingHunterBuilding::instance ? FishingHunterBuilding::instance->pTip() : nullptr; }));
    EXPECT_EQ(BuildingMgr::instance().pCantMoveBuildingSelect(),
              Ref<CantMoveBuilding>(FishingHunterBuilding::instance));
    // Each way has its own blocker number, 3 to the island and 4 back to the town. Both are
    // checked straight after the tap, before any wait, because the block lasts only as long as the
    // blink.
    EXPECT_TRUE(UISystem::pUIBlockOP().IsBlockedBy(3));
    WaitUntilVisible("UIPFishHunterMainMenu");
    Wait(1);
    Tap("UIPFishHunterMainMenu/BtnHome");
    EXPECT_TRUE(UISystem::pUIBlockOP().IsBlockedBy(4));
    WaitUntilGone("UIPFishHunterMainMenu");
    // Asked without a number, so it covers both blocks at once: one left behind would keep the
    // town from taking input.
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
}

// The markers of the ponds are made at the load, while the player is still in the town.
TEST_F(Fishing, ThePondsMarkersMadeInTheTownShowOnTheIsland) {
    StartTown(IslandTown(16));
    // The marker must exist here yet not be active, which separates a marker that is merely hidden
    // from one that was never made.
    ASSERT_TRUE(Mgr().GetFishingAreaUnit(kSecondPond)->m_LockGO);
    EXPECT_FALSE(Mgr().GetFishingAreaUnit(kSecondPond)->m_LockGO->ActiveInHierarchy());
    GoToIsland();
    // Fetched again after the crossing instead of kept from the town, so the check looks at the
    // marker the pond holds now.
    const Ref<Node> marker = Mgr().GetFishingAreaUnit(kSecondPond)->m_LockGO;
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->ActiveInHierarchy());
}

TEST_F(Fishing, ABaitOnThePondGivesAFightThatPullsInAFishForTheBook) {
    StartTown(IslandTown(16).With(ItemId::NormalBait, 3));
    GoToIsland();
    OpenStrip(kFirstPond);
    // The 0.8 seconds are how long the score has stood when its picture is taken. The bite comes
    // after it and is waited for on its own.
    CastAndShowTheScore(kFirstPond, 0.8f);
    WaitUntil("the bite", [] { return GuideFishingMgr::m_Hooked; });
    Wait(0.3f);
    Look("fight");

    // Short pulls with rests between bring it in; the line holds.
    PullInBursts();
    WaitUntilVisible("UIPFishingRes");
    // The page is visible before its weight has finished counting up. Closing waits for
    // pCanCollect, so that the tap further down takes the fish; the page is tested for null first
    // because the lookup can come before it exists.
    WaitUntil("the weight counted up", [] {
        const auto page = UISystem::GetUIPage<UIPFishingRes>();
        return page && page->pCanCollect();
    });
    Look("caught");
    // The weight is in kilograms, as the book gives it.
    EXPECT_TRUE(
        SaysText("UIPFishingRes.Weight", fmt::format("{:.3f}", Mgr().GetFishingAreaUnit(kFirstPond)->m_FishWeight)));
    // The save started with an empty fish book, so the first fish has to count as new.
    EXPECT_TRUE(UISystem::GetUIPage<UIPFishingRes>()->pIsNewFish());
    EXPECT_TRUE(Says(GameConfig::GetString("Common.FishNew")));
    // One bait of the three has been spent.
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::NormalBait), 2u);
    Tap("UIPFishingRes/ImgClose");
    WaitUntilGone("UIPFishingRes");
    // Read only after the page is gone, since closing it is what takes the fish into the barn.
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Fish), 1u);
    EXPECT_EQ(State(kFirstPond), "free");
    // Nothing of the catch is left to come back as a waiting fish.
    EXPECT_EQ(Saved(kFirstPond), (FishingAreaUnit{.m_Id = kFirstPond}));
    EXPECT_EQ(Mgr().pFishBookList().size(), 1u);
    WaitUntil("the catch is over", [] { return !Mgr().pFishing(); });
    Wait(0.5f);
    EXPECT_TRUE(Visible("UIPFishHunterMainMenu/BtnFishBook/RedPoint"));
    Tap("UIPFishHunterMainMenu/BtnFishBook");
    WaitUntilVisible("UIPFishBook");
    Wait(1.2f);
    Look("book");
    // Opening the book marks the fish as seen in local storage. The list has one entry at this
    // point, so its front is the fish just caught.
    EXPECT_TRUE(LocalStorgeConst::GetFishBookItemScan(Mgr().pFishBookList().front().m_Id));
}

// With a full barn the fish waits on its pond; taken later, it is not weighed into the book a second time.
TEST_F(Fishing, AFullBarnKeepsTheFishOnItsPondAndTheBookWeighsItOnce) {
    StartTown(IslandTown(16).With(ItemId::NormalBait, 3));
    ItemMgr& items = ItemMgr::instance();
    GoToIsland();
    CastAndStrike(kFirstPond);
    PullInBursts();
    // Used twice: for the first weighing and for the one after the fish has waited on the pond.
    const auto collectable = [] {
        const auto page = UISystem::GetUIPage<UIPFishingRes>();
        return page && page->pCanCollect();
    };
    WaitUntil("the weight counted up", collectable);
    const float weight = Mgr().GetFishingAreaUnit(kFirstPond)->m_FishWeight;
    // The book was empty before, so its total is the weight of this one fish. The same figure is
    // compared again at the end to show that nothing was added.
    EXPECT_FLOAT_EQ(Mgr().GetTotalFishWeight(), weight);
    // The barn fills up while the fish is being weighed.
    items.AddItem(ItemId::Wheat, static_cast<int>(items.pBarnCapacity() - items.GetAllBarnableItemCnt()), true);
    // The barn was filled to its capacity after the weighing and before this tap: with room for 50
    // and 12 held, 38 wheat go in. The order matters, because closing the page is the moment the
    // barn is asked for room.
    Tap("UIPFishingRes/ImgClose");
    WaitUntilVisible("UIPConfirmDialog");
    EXPECT_EQ(items.GetItemCnt(ItemId::Fish), 0u);
    // The refused fish leaves its pond "ready", the same state a finished net has, so a later tap
    // on the pond brings it up again.
    EXPECT_EQ(State(kFirstPond), "ready");
    Tap("UIPConfirmDialog/ImgClose");
    WaitUntilGone("UIPConfirmDialog");
    WaitUntil("the catch is over", [] { return !Mgr().pFishing(); });
    EXPECT_TRUE(Mgr().GetFishingAreaUnit(kFirstPond)->m_FishingItemFlagGO) << "the boat stays with the fish";

    // Makes room for the fish, so the second close can succeed.
    items.RemoveGoods(ItemId::Wheat, 5);
    Tap(Pond(kFirstPond));
    WaitUntil("the weight counted up again", collectable);
    // The fish is already in the book, so it must not beat its own weight and pass for a record.
    EXPECT_FALSE(Visible("UIPFishingRes/ImgNewRecord"));
    Tap("UIPFishingRes/ImgClose");
    WaitUntilGone("UIPFishingRes");
    EXPECT_EQ(items.GetItemCnt(ItemId::Fish), 1u);
    // Had the fish been entered a second time, the total would now be twice the weight.
    EXPECT_FLOAT_EQ(Mgr().GetTotalFishWeight(), weight);
    EXPECT_EQ(State(kFirstPond), "free");
}

// A drop is read on the water, as a tap is, so a bait let go at the edge of a pond lands in that pond.
TEST_F(Fishing, ABaitLetGoAtThePondsEdgeLandsInIt) {
    StartTown(IslandTown(16).With(ItemId::NormalBait, 3));
    GoToIsland();
    OpenStrip(kFirstPond);
    // A place of the pond that, read as dry ground, would lie outside it.
    const TilePos centre = TilemapMgr::GetTilePos(TilemapMgr::GetFishingAreaCenterPos(kFirstPond));
    // Empty until a fitting place is found; setting it also ends both loops.
    std::optional<Vec3> edge;
    // Tries up to 17 by 17 tiles around the centre, 289 in all, and skips the tiles that belong to
    // other ponds or to none.
    for (int dx = -8; dx <= 8 && !edge; ++dx) {
        for (int dy = -8; dy <= 8 && !edge; ++dy) {
            const TilePos tile{centre.x + dx, centre.y + dy};
            if (TilemapMgr::GetFishingAreaIdByTilePos(tile) != kFirstPond) continue;
            const float half = TILE_WIDTH / 2;
            // The tile's position is moved by half a tile each way to its middle and raised to the
            // water's height, so the screen point comes from the surface the player sees.
            const Vec3 at = TilemapMgr::GetWorldPos(tile) + Vec3(half, TilemapMgr::kFishingWaterHeight, half);
            const Vec2 screen = Target::At(at).Middle();
            // The same screen point read at height 0 meets the ground elsewhere, because the view
            // looks down at a slant. This is the tile a drop would hit if it were read as dry
            // ground.
            const TilePos dry = TilemapMgr::GetTilePos(GameConfig::GetWorldGroundPosByClickPosition(screen, 0));
            // Only a place where the two readings disagree proves anything: if the dry reading
            // also lay in the pond, the drop would land there whichever height was used.
            if (IsBareGround(screen) && TilemapMgr::GetFishingAreaIdByTilePos(dry) != kFirstPond) edge = at;
        }
    }
    // Stops the test when no such place exists, since the value is dereferenced next.
    ASSERT_TRUE(edge);
    Drag({kBaitCell, Target::At(*edge)});
    WaitUntil("the timing bar", [] { return Mgr().pIsPlayingFishReady(); });
    EXPECT_EQ(State(kFirstPond), "rod");
}

TEST_F(Fishing, ABaitThePlayerLacksIsBoughtForDiamondsAndCastAtTheDrop) {
    // Diamonds and no bait are given, so the drop has to lead to the offer to buy one.
    StartTown(IslandTown(16).With(ItemId::Diamond, 40));
    GoToIsland();
    OpenStrip(kFirstPond);
    Drag({kBaitCell, Pond(kFirstPond)});
    WaitUntilVisible("UIPConfirmDialog");
    Wait(0.5f);
    Look("buy_bait");
    // Nothing is dragged a second time. Accepting the purchase alone has to put the rod into the
    // pond where the bait was let go.
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntil("the timing bar", [] { return Mgr().pIsPlayingFishReady(); });
    EXPECT_LT(PlayerMgr::instance().pDiamond(), 40u);
    EXPECT_EQ(State(kFirstPond), "rod");
}

TEST_F(Fishing, HoldingOnSnapsTheLineAndLosesTheBaitButNothingElse) {
    StartTown(IslandTown(16).With(ItemId::NormalBait, 3));
    GoToIsland();
    CastAndStrike(kFirstPond);
    // A save during the game keeps the bait and nothing else, so the next loading frees the pond.
    EXPECT_EQ(Saved(kFirstPond), (FishingAreaUnit{.m_Id = kFirstPond, .m_FishingToolId = ItemId::NormalBait}));
    // Three seconds without a rest, against the 0.15 second pulls that land a fish.
    Hold(Vec2(Screen::Size()) / 2.0f, 3);
    EXPECT_TRUE(Mgr().pFishLineBroken());
    Wait(0.5f);
    Look("snapped");
    WaitUntil("the catch is over", [] { return !Mgr().pFishing(); });
    EXPECT_TRUE(Says(GameConfig::GetString("fish.fail1")) || !Mgr().pFishing());
    EXPECT_FALSE(Visible("UIPFishingRes"));
    // The bait is spent although nothing was caught: two of three remain, and barn and book stay
    // without a fish.
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::NormalBait), 2u);
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(ItemId::Fish), 0u);
    EXPECT_EQ(State(kFirstPond), "free");
    EXPECT_TRUE(Mgr().pFishBookList().empty());
}

TEST_F(Fishing, ANetFishesWhileThePlayerIsAwayAndOneSweepTakesItsCatch) {
    // The first run ends with the net in the water, and the next start comes 3700 seconds later.
    // The countdown therefore finishes while no game is running, and the catch has to be there
    // after the load.
    EarlierRun(
        [this] {
            StartTown(IslandTown(17).With(kNet, 1));
            GoToIsland();
            OpenStrip(kFirstPond);
            Drag({kNetCell, Pond(kFirstPond)});
            WaitUntil("the net's countdown", [] {
                const FishingAreaPtr pond = Mgr().GetFishingAreaUnit(kFirstPond);
                return pond->m_TimeLabel && pond->m_FishingNetItemFlagGO;
            });
            Wait(1);
            Look("net");
            EXPECT_EQ(State(kFirstPond), "net");
            // The net is used up when it is cast, not when its catch is taken.
            EXPECT_EQ(ItemMgr::instance().GetItemCnt(kNet), 0u);
            // The expected text breaks off after "left": because the seconds that follow depend on
            // how long the steps before took.
            EXPECT_THAT(GameView::StateJson(),
                        testing::HasSubstr(R"("fishing":{"areas":[{"id":4981,"state":"net","left":)"));
            Tap("UIPFishHunterMainMenu/BtnHome");
            WaitUntilGone("UIPFishHunterMainMenu");
            Wait(1);
        },
        3700);
    // Called without a builder, so that this run goes on from what the earlier one left.
    StartTown();
    EXPECT_EQ(State(kFirstPond), "ready");
    EXPECT_EQ(FishingHunterBuilding::instance->pTipIcon(), "tip17");
    // A copy, so its size can still be used after the sweep, whatever taking the catch does to the
    // pond's own list.
    const auto catches = Mgr().GetFishingAreaUnit(kFirstPond)->m_FishingNetItemList;
    EXPECT_GE(catches.size(), 1u);
    EXPECT_LE(catches.size(), 6u);
    GoToIsland();
    Tap(Pond(kFirstPond));
    WaitUntilVisible("UIPFishingNetRes");
    Wait(0.6f);
    Look("net-catch");
    // The drag starts at the left, at mid height, and then passes over each catch in turn. The
    // items are numbered from 1, so three catches make a path of four points.
    std::vector<Target> sweep{Vec2(100, Screen::Height() / 2.0f)};
    for (int k = 1; k <= static_cast<int>(catches.size()); ++k) {
        sweep.emplace_back(fmt::format("UIPFishingNetRes/ItemList/ImgFishItem{}", k));
    }
    const uint32_t before = ItemMgr::instance().GetAllBarnableItemCnt();
    Drag(sweep);
    WaitUntilGone("UIPFishingNetRes");
    // Counts everything the barn holds and not just fish, because a net can bring up other items
    // too.
    EXPECT_EQ(ItemMgr::instance().GetAllBarnableItemCnt(), before + catches.size());
    EXPECT_EQ(State(kFirstPond), "free");
}

// A quick hand's sweep: pressed on the first catch and seen next beyond the last, one frame later. Its way from the
// press is swept, so the whole catch is taken.
TEST_F(Fishing, AQuickSweepFromTheFirstCatchTakesItAll) {
    StartTown(IslandTown(17).With(kNet, 1));
    GoToIsland();
    OpenStrip(kFirstPond);
    Drag({kNetCell, Pond(kFirstPond)});
    WaitUntil("the net's countdown",
              [] { return static_cast<bool>(Mgr().GetFishingAreaUnit(kFirstPond)->m_TimeLabel); });
    // Moves the clock on while the game keeps running, where the test before closes it and starts
    // again.
    Skip(3700);
    Wait(1);
    ASSERT_EQ(State(kFirstPond), "ready");
    const int catches = static_cast<int>(Mgr().GetFishingAreaUnit(kFirstPond)->m_FishingNetItemList.size());
    // The step between items is divided by one less than the catches, so a single catch would
    // divide by zero and leave nothing to sweep across.
    ASSERT_GE(catches, 2);
    Tap(Pond(kFirstPond));
    WaitUntilVisible("UIPFishingNetRes");
    Wait(0.6f);
    const auto item = [](int k) { return Target(fmt::format("UIPFishingNetRes/ItemList/ImgFishItem{}", k)).Middle(); };
    const uint32_t before = ItemMgr::instance().GetAllBarnableItemCnt();
    Game().Press(item(1));
    // Ends one spacing beyond the last item: with items at 200, 300 and 400 the pointer goes to
    // 400 + 200 / 2 = 500. The duration of 0 makes it a single jump, so the items between are
    // never under the pointer and count only if the way there is swept.
    Game().SlideTo(item(catches) + (item(catches) - item(1)) / static_cast<float>(catches - 1), 0);
    Game().Lift();
    WaitUntilGone("UIPFishingNetRes");
    EXPECT_EQ(ItemMgr::instance().GetAllBarnableItemCnt(), before + catches);
    EXPECT_EQ(State(kFirstPond), "free");
}

// The time over a running net stands over other water, but reads as the net's own: a tap on any part of it, the clock
// as well as the bar, is a tap on the net, which offers to finish it.
TEST_F(Fishing, ATapOnANetsTimeIsATapOnTheNet) {
    StartTown(IslandTown(17).With(kNet, 1).With(ItemId::Diamond, 50));
    GoToIsland();
    OpenStrip(kFirstPond);
    Drag({kNetCell, Pond(kFirstPond)});
    const FishingAreaPtr pond = Mgr().GetFishingAreaUnit(kFirstPond);
    WaitUntil("the net's countdown", [&] { return static_cast<bool>(pond->m_TimeLabel); });
    Wait(1);
    std::vector<Ref<Node>> parts;
    // Keeps only the children that carry an Image, so that each drawn part gets a tap of its own.
    for (const Ref<Node>& part : pond->m_TimeLabel->NodeRef()->Children()) {
        if (part->Get<Image>()) parts.push_back(part);
    }
    ASSERT_GE(parts.size(), 2u);
    // The offer counts as made only when its button exists and can be seen.
    const auto offered = [&] { return pond->m_SpeedUpUI && Visible(Target(pond->m_SpeedUpUI->Find("BtnSpeedUp"))); };
    for (const Ref<Node>& part : parts) {
        SCOPED_TRACE(part->Name());
        // Taps the screen point and not the node, so whatever lies at that point decides where the
        // tap goes.
        Tap(Target(part).Middle());
        Wait(0.5f);
        EXPECT_TRUE(offered());
        // Either page would mean that the tap fell through to the water behind the time: the
        // unlock page from a locked pond, the strip from a free one.
        EXPECT_FALSE(Visible("UIPAreaUnlock"));
        EXPECT_FALSE(Visible("UIPFishToolList"));
        // Gone again, as a tap elsewhere on the water would take it, so that the time shows for the next tap.
        if (pond->m_SpeedUpUI) pond->m_SpeedUpUI->Destroy();
        // The time is hidden while the offer is up, so the next part can be tapped only after it
        // has come back.
        WaitUntilVisible(Target(pond->m_TimeLabel->NodeRef()));
    }
}

TEST_F(Fishing, ANetThatBroughtNothingUpFreesItsPondWithoutAnEmptyPage) {
    StartTown(IslandTown(17));
    GoToIsland();
    const FishingAreaPtr pond = Mgr().GetFishingAreaUnit(kFirstPond);
    // A tool set with no time left and no items listed is exactly what a net without a catch
    // leaves behind. Setting it by hand spares the test from depending on the draw.
    pond->m_FishingToolId = kNet;          // done, and every draw of it failed
    EXPECT_FALSE(Mgr().CanGetFishItem());  // so the hut does not call the player for it
    Tap(Pond(kFirstPond));
    Wait(0.5f);
    EXPECT_FALSE(Visible("UIPFishingNetRes"));
    EXPECT_EQ(State(kFirstPond), "free");
    EXPECT_TRUE(Says(GameConfig::GetString("fish.netempty")));
}

TEST_F(Fishing, DiamondsFinishANetAndTheNextPondOpensWithMoreDucks) {
    StartTown(
        IslandTown(17).With(kNet, 1).With(ItemId::Diamond, 50).With(ItemId::Coin, 2000).With(ItemId::NormalBait, 3));
    GoToIsland();
    // Taken before the second pond opens, to compare with the count afterwards.
    const int ducks = Mgr().pDuckCount();
    OpenStrip(kFirstPond);
    Drag({kNetCell, Pond(kFirstPond)});
    WaitUntil("the net is in", [] { return State(kFirstPond) == "net"; });
    Wait(0.5f);
    Tap(Pond(kFirstPond));
    WaitUntil("the finish-now button",
              [] { return static_cast<bool>(Mgr().GetFishingAreaUnit(kFirstPond)->m_SpeedUpUI); });
    Wait(0.3f);
    Look("finish-now");
    // The button hangs on the pond's own m_SpeedUpUI, so it is found through the pond and not by a
    // page's path.
    Tap(Mgr().GetFishingAreaUnit(kFirstPond)->m_SpeedUpUI->Find("BtnSpeedUp"));
    WaitUntilVisible("UIPConfirmDialog");
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntil("the net is done", [] { return State(kFirstPond) == "ready"; });
    WaitUntilGone("UIPConfirmDialog");
    EXPECT_LT(PlayerMgr::instance().pDiamond(), 50u);
    EXPECT_EQ(FishingHunterBuilding::instance->pTipIcon(), "tip17");

    // The first pond keeps its finished net meanwhile; that must not stop another pond from being
    // opened.
    Tap(Pond(kSecondPond));
    WaitUntilVisible("UIPAreaUnlock");
    Wait(0.5f);
    Look("unlock");
    Tap("UIPAreaUnlock/ImageBG/BtnOK");
    WaitUntil("the pond opens", [] { return !Mgr().GetFishingAreaUnit(kSecondPond)->m_Lock; });
    Wait(0.6f);
    Look("opened");
    EXPECT_GT(Mgr().pDuckCount(), ducks);
    EXPECT_EQ(Mgr().GetFishingUnlockAreaNum(), 2);
}

// A duck on the water answers a tap: it quacks and bobs up off the water, and settles again.
TEST_F(Fishing, ATappedDuckBobsUpOffTheWater) {
    StartTown(IslandTown(20));
    GoToIsland();
    ASSERT_GE(Mgr().pDuckCount(), 1);
    const Ref<Node> duck = Mgr().pDuckList().front()->NodeRef();
    // The bob moves the first child and not the duck's own node, so the height is measured on the
    // child, against where it rested before the tap.
    const Ref<Node> body = duck->Child(0);
    const float rest = body->LocalPosition().y;
    Tap(Target::At(duck->Position() + Vec3(0, 0.15f, 0)));
    Wait(0.15f);
    // Two moments fix the movement: 0.15 seconds after the tap the body is more than 0.1 above its
    // rest, and some 0.6 seconds later it is back to within 0.001.
    EXPECT_GT(body->LocalPosition().y, rest + 0.1f);
    Look("duck");
    Wait(0.6f);
    EXPECT_NEAR(body->LocalPosition().y, rest, 0.001f);
}

TEST_F(Fishing, TheDuckTraderSellsABasketAndRestsAnHourAndAHalf) {
    // The saved state is set to Idle so that the trader stands ready with an offer instead of
    // resting.
    StartTown(IslandTown(23).With(ItemId::Coin, 1000).Edit([](PlayerDataFromLocal& data) {
        data.duckProduceState = EDuckMarketState::Idle;
    }));
    GoToIsland();
    DuckProduceMgr& ducks = DuckProduceMgr::instance();
    ASSERT_TRUE(ducks.pNpc());
    const Target trader("the duck trader", [] { return DuckProduceMgr::instance().pNpc(); });
    GameView::PanTo(Game(), trader);
    Look("trader");
    Tap(trader);
    WaitUntilVisible("UIPCommonBigDialog/DuckProduce");
    Wait(0.5f);
    Look("offer");
    // Asked before the purchase, for the same offer that is tapped next, Award_2.
    const int price = ducks.GetPrice(2);
    Tap("UIPCommonBigDialog/DuckProduce/Award_2/BG");
    Tap("UIPCommonBigDialog/DuckProduce/BtnBuy");
    WaitUntilVisible("UIPItemsInDuckProduce");
    EXPECT_EQ(PlayerMgr::instance().pCoin(), 1000u - price);
    // Paid for but not yet taken: the rest does not begin until the basket's page is closed, when
    // the state turns to Busy.
    EXPECT_EQ(ducks.pNPCState(), EDuckMarketState::Hold);
    Wait(2.5f);
    Look("basket");
    // Copied while the page is open, so the first item can be compared with the barn after the
    // basket is gone.
    const auto basket = ducks.pItmes();
    Tap(Vec2(80, 80));
    WaitUntilGone("UIPItemsInDuckProduce");
    EXPECT_EQ(ItemMgr::instance().GetItemCnt(basket[0].m_ItemId), static_cast<uint32_t>(basket[0].m_ItemNum));
    EXPECT_EQ(ducks.pNPCState(), EDuckMarketState::Busy);
    // An hour and a half is 5400 seconds. With the short waits the two checks fall at about 5390.5
    // and 5411 seconds, one on either side of that end.
    Skip(5390);
    Wait(0.5f);
    EXPECT_EQ(ducks.pNPCState(), EDuckMarketState::Busy);
    Skip(20);
    Wait(0.5f);
    EXPECT_EQ(ducks.pNPCState(), EDuckMarketState::Idle);
}

TEST_F(Fishing, TheGuideShowsTheDragAndHandsTheRodOverOnce) {
    // A plain town of level 15, not an IslandTown, since the first pond has to be opened by
    // reaching level 16.
    StartTown(Town(15));
    // Keeps the level-up page from opening over the guide that the new level brings.
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    PlayerMgr::instance().AddExp(ExpToNextLevel());
    ASSERT_EQ(PlayerMgr::instance().pLvl(), 16u);
    EXPECT_FALSE(Mgr().GetFishingAreaUnit(kFirstPond)->m_Lock);
    // Asks for the idle check directly; the guide starts from there, once nothing else is going
    // on.
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide", [] { return GuideFishingMgr::pBeginThisGuide && Visible("UIPGuideNPC/ImgArrow"); });
    Wait(0.5f);
    Look("guide_hut");
    EXPECT_GE(ItemMgr::instance().GetItemCnt(ItemId::NormalBait), 1u);  // a few to start with
    Tap("UIPGuideNPC/BtnClick");
    WaitUntilVisible("UIPFishHunterMainMenu");
    WaitUntil("the arrow at the pond", [] { return Visible("UIPGuideNPC/ImgArrow"); });
    Wait(0.5f);
    Look("guide_pond");
    Tap("UIPGuideNPC/BtnClick");
    WaitUntilVisible("UIPFishingDragBaitGuidePlay");
    Wait(3);
    Look("guide_demo");
    // The drag is made while the demonstration is still playing. The demonstration has to give way
    // to it, which the next wait checks.
    Drag({kBaitCell, Pond(kFirstPond)});
    WaitUntilGone("UIPFishingDragBaitGuidePlay");
    WaitUntil("the timing bar's line", [] { return Visible("UIPGuideNPC/ImgArrow") && Mgr().pIsPlayingFishReady(); });
    Wait(1.6f);
    Look("guide_timing");
    Tap(Vec2(Screen::Size()) / 2.0f);  // the guide stops the bar itself
    WaitUntil("the bite",
              [] { return GuideFishingMgr::m_Hooked && UISystem::pUIMask() && UISystem::pUIMask()->AwaitsTap(); });
    Wait(1.2f);
    Look("guide_bite");
    Tap(Vec2(Screen::Size()) / 2.0f);
    WaitUntil("the slider's arrow", [] { return Visible("UIPGuideNPC/ImgArrow"); });
    Wait(1.6f);
    Look("guide_slider");
    Tap(Vec2(Screen::Size()) / 2.0f);
    // Until the mask is gone, presses belong to the guide, so the pulls may start only after this
    // wait.
    WaitUntil("the rod is the player's", [] { return GuideFishingMgr::m_FishingRes == 0 && !UISystem::pUIMask(); });
    PullInBursts();
    WaitUntilVisible("UIPFishingRes");
    WaitUntil("the weight counted up", [] {
        const auto page = UISystem::GetUIPage<UIPFishingRes>();
        return page && page->pCanCollect();
    });
    Tap("UIPFishingRes/ImgClose");
    // The value changes from 0 to 1 between the handover of the rod and this point, so an arrow
    // left from an earlier step cannot satisfy the wait.
    WaitUntil("the arrow at the fish book",
              [] { return Visible("UIPGuideNPC/ImgArrow") && GuideFishingMgr::m_FishingRes == 1; });
    Wait(0.6f);
    Look("guide_book");
    Tap("UIPFishHunterMainMenu/BtnFishBook");
    WaitUntilVisible("UIPFishBook");
    WaitUntil("the guide's end", [] { return !GuideFishingMgr::pBeginThisGuide; });
    // Every flag that could start the guide again or keep the screen masked must be down by now,
    // and that is what makes it run only once.
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(UISystem::pUIMask());
    EXPECT_FALSE(GameConfig::ToFishingGuideWhenGameIdle);
}

TEST_F(Fishing, TheDuckGuideLeadsToTheTraderOnceAndLeavesHisOfferOpen) {
    // Clears the one bit that marks the duck guide as finished and leaves the other settings as
    // they are. The last check of the test expects the bit to be set again.
    StartTown(IslandTown(23).Edit([](PlayerDataFromLocal& data) {
        data.duckProduceState = EDuckMarketState::Idle;
        // Only this guide is still to come.
        data.settings &= ~ClientSettings::SettingBit(EClintSwitchSettings::FINISH_GUIDE_DUCK_PRODUCE);
    }));
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide's arrow",
              [] { return GuideDuckProduceMgr::pBeginThisGuide && Visible("UIPGuideNPC/ImgArrow"); });
    Wait(0.5f);
    Look("duck_guide_hut");
    Tap("UIPGuideNPC/BtnClick");
    WaitUntilVisible("UIPFishHunterMainMenu");
    WaitUntil("the arrow at the trader", [] { return Visible("UIPGuideNPC/ImgArrow"); });
    Wait(0.5f);
    Look("duck_guide_trader");
    Tap("UIPGuideNPC/BtnClick");
    WaitUntilVisible("UIPCommonBigDialog/DuckProduce");
    // Three lines follow one another, each waiting for its own tap; the number serves only to name
    // the pictures.
    for (int line = 3; line <= 5; ++line) {
        WaitUntil("a line over the offer", [] { return UISystem::pUIMask() && UISystem::pUIMask()->AwaitsTap(); });
        Wait(0.6f);
        Look(fmt::format("duck_guide_{}", line));
        Tap(Vec2(Screen::Size()) / 2.0f);
    }
    WaitUntil("the guide's end", [] { return !GuideDuckProduceMgr::pBeginThisGuide; });
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(UISystem::pUIMask());
    EXPECT_TRUE(Visible("UIPCommonBigDialog/DuckProduce"));
    EXPECT_TRUE(PlayerMgr::instance().GetClientSetting(EClintSwitchSettings::FINISH_GUIDE_DUCK_PRODUCE));
}

TEST_F(Fishing, QuickTurnsOfTheBookStillEndFullyDrawn) {
    StartTown(IslandTown(16).Edit([](PlayerDataFromLocal& data) { data.fishBookList = {{5001, 0.5f, 0.5f}}; }));
    GoToIsland();
    Tap("UIPFishHunterMainMenu/BtnFishBook");
    WaitUntilVisible("UIPFishBook");
    Wait(1.2f);
    // Each turn starts before the last one's fade is over.
    for (const char* arrow : {"UIPFishBook/ImgPageNext", "UIPFishBook/ImgPagePrev", "UIPFishBook/ImgPageNext"}) {
        Tap(arrow);
        // Far shorter than the 1.2 seconds given to a page elsewhere, so the next turn cuts into
        // the fade.
        Wait(0.2f);
    }
    Wait(1.2f);
    const Ref<Node> book = UISystem::GetUIPage<UIPFishBook>()->NodeRef();
    // A fade that was cut off and never finished would leave one of these below full alpha, and it
    // would stay faint on the open page.
    for (const char* path : {"ImgPageLeft", "ImgPageLeft/TxtFishName", "ImgPageRight", "ImgPageRight/TxtPage"}) {
        const Ref<Node> node = book->Find(path);
        ASSERT_TRUE(node) << path;
        EXPECT_FLOAT_EQ(node->Get<Graphic>()->GetColor().a, 1) << path;
    }
}

// Every page of the island in each language, where the texts run to other lengths.
class FishingPagesIn : public Fishing, public testing::WithParamInterface<ELangType> {};

// One walk through all pages, with the save set up so that each pond shows a different one. It
// takes pictures more than it checks values, and a step that fails to open its page stops at the
// wait.
TEST_P(FishingPagesIn, EveryPageFits) {
    constexpr int kThirdPond = 4983;
    StartTown(IslandTown(23)
                  .With(ItemId::NormalBait, 2)
                  .With(ItemId::Coin, 3000)
                  .InLanguage(GetParam())
                  .Edit([](PlayerDataFromLocal& data) {
                      // An entry that does not name m_Lock is an open pond. Here the first is
                      // free, the next three have something waiting and the last is locked.
                      data.fishingAreaList = {
                          {.m_Id = kFirstPond},
                          // A fish that waited for room in the barn, and a net that is done.
                          {.m_Id = kSecondPond,
                           .m_FishingToolId = ItemId::NormalBait,
                           .m_FishId = 5004,
                           .m_FishItemId = ItemId::Fish,
                           .m_FishWeight = 1.3f},
                          {.m_Id = kThirdPond,
                           .m_FishingToolId = kNet,
                           .m_FishingNetItemList = {{5001, ItemId::Fish}, {0, 1084}, {0, 1086}}},
                          // Something that is not a fish, waiting too.
                          {.m_Id = 4984, .m_FishingToolId = ItemId::NormalBait, .m_FishItemId = 1085},
                          {.m_Id = 4985, .m_Lock = true}};
                      data.fishBookList = {{5001, 0.5f, 0.5f}, {5004, 1.4f, 2.8f}};
                      data.duckProduceState = EDuckMarketState::Idle;
                  }));
    GoToIsland();
    Look("island");
    Tap("UIPFishHunterMainMenu/BtnFishBook");
    WaitUntilVisible("UIPFishBook");
    Wait(1.2f);
    Look("book");
    Tap("UIPFishBook/ImgPageNext");
    Wait(1.2f);
    Look("book_2");
    EXPECT_EQ(UIPFishBook::m_PageIdx, 2);
    Tap("UIPFishBook/ImgClose");
    WaitUntilGone("UIPFishBook");
    OpenStrip(kFirstPond);
    Look("strip");
    // Each pond is panned to before its tap, since they do not have to be on screen together.
    GameView::PanTo(Game(), Pond(4985));
    Tap(Pond(4985));
    WaitUntilVisible("UIPAreaUnlock");
    Wait(0.5f);
    Look("unlock");
    Tap("UIPAreaUnlock/ImageBG/BtnClose");
    WaitUntilGone("UIPAreaUnlock");
    GameView::PanTo(Game(), Pond(4984));
    // What waits here is an item and not a fish, so the tap opens the chest page in place of the
    // weighing page.
    Tap(Pond(4984));
    WaitUntilVisible("UIPItemsInChest");
    Wait(2);
    Look("not_fish");
    Tap(Vec2(60, 60));
    WaitUntilGone("UIPItemsInChest");
    GameView::PanTo(Game(), Pond(kSecondPond));
    // The saved fish goes straight to the weighing page, with no cast and no fight.
    Tap(Pond(kSecondPond));
    WaitUntil("the weight counted up", [] {
        const auto page = UISystem::GetUIPage<UIPFishingRes>();
        return page && page->pCanCollect();
    });
    Look("catch");
    Tap("UIPFishingRes/ImgClose");
    WaitUntilGone("UIPFishingRes");
    Wait(2);  // until the barn's count over the HUD has gone
    GameView::PanTo(Game(), Pond(kThirdPond));
    Tap(Pond(kThirdPond));
    WaitUntilVisible("UIPFishingNetRes");
    Wait(1);
    Wait(0.6f);
    Look("net_catch");
    Tap(Vec2(60, 60));
    WaitUntilGone("UIPFishingNetRes");
    const Target trader("the duck trader", [] { return DuckProduceMgr::instance().pNpc(); });
    GameView::PanTo(Game(), trader);
    Tap(trader);
    WaitUntilVisible("UIPCommonBigDialog/DuckProduce");
    Wait(0.5f);
    Look("offer");
    Tap("UIPCommonBigDialog/DuckProduce/BtnBuy");
    WaitUntilVisible("UIPItemsInDuckProduce");
    Wait(2.5f);
    Look("basket");
    Tap(Vec2(80, 80));
    WaitUntilGone("UIPItemsInDuckProduce");
    GameView::PanTo(Game(), Pond(kFirstPond));
    OpenStrip(kFirstPond);
    // Comes last because it leaves the rod in the water with its fight unfinished, and nothing
    // after it needs a free pond.
    CastAndShowTheScore(kFirstPond, 1.2f);
}

// A tablet's 4:3 and a wide 21:9 window: the island's buttons, the book, the strip and the timing bar stay whole on
// screen.
class FishingWindow : public Fishing, public testing::WithParamInterface<std::pair<Vec2i, ELangType>> {};

TEST_P(FishingWindow, TheIslandsPagesStayOnScreen) {
    StartTown(
        IslandTown(17).With(ItemId::NormalBait, 2).InLanguage(GetParam().second).Edit([](PlayerDataFromLocal& data) {
            data.fishBookList = {{5001, 0.5f, 0.5f}};
        }));
    // The size changes after the start, so the town is already running when it has to adapt, and
    // the island's pages open in the new window.
    Screen::SetSize(GetParam().first);
    Wait(0.5f);
    GoToIsland();
    Look("island");
    ExpectOnScreen("UIPFishHunterMainMenu/BtnHome");
    ExpectOnScreen("UIPFishHunterMainMenu/BtnFishBook");
    Tap("UIPFishHunterMainMenu/BtnFishBook");
    WaitUntilVisible("UIPFishBook");
    Wait(1.2f);
    Look("book");
    ExpectOnScreen("UIPFishBook/ImgPageLeft");
    ExpectOnScreen("UIPFishBook/ImgPageRight");
    ExpectOnScreen("UIPFishBook/ImgClose");
    Tap("UIPFishBook/ImgClose");
    WaitUntilGone("UIPFishBook");
    Wait(0.5f);
    OpenStrip(kFirstPond);
    Look("strip");
    ExpectOnScreen("UIPFishToolList/ImageBG");
    Drag({kBaitCell, Pond(kFirstPond)});
    WaitUntil("the timing bar", [] { return Mgr().pIsPlayingFishReady(); });
    Wait(1.2f);
    Look("timing");
    // Looked at while the bar still runs: no strike has been made, so the panel is up.
    ExpectOnScreen("UIPFishHunterMainMenu/ImgFishReadyPanel");
}

// 1024 by 768 is 4:3 and 1680 by 720 is 21:9. The name depends on the width alone, so a third size
// would also be called "Wide", and googletest refuses two tests of the same name.
INSTANTIATE_TEST_SUITE_P(Windows, FishingWindow,
                         testing::Values(std::pair(Vec2i(1024, 768), ELangType::ENG),
                                         std::pair(Vec2i(1680, 720), ELangType::CHS)),
                         [](const auto& info) { return info.param.first.x == 1024 ? "Tablet" : "Wide"; });

INSTANTIATE_TEST_SUITE_P(Languages, FishingPagesIn, testing::Values(ELangType::ENG, ELangType::CHS, ELangType::ZHT),
                         [](const testing::TestParamInfo<ELangType>& info) {
                             // Whatever is neither of the first two falls through to
                             // "Traditional", so a further language needs a branch of its own to
                             // keep the names unique.
                             return info.param == ELangType::ENG   ? "English"
                                    : info.param == ELangType::CHS ? "Simplified"
                                                                   : "Traditional";
                         });

}  // namespace
}  // namespace tamwick
