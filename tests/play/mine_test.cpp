#include "engine/audio/audio_source.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "features/hud/dialogs/stage_bar.h"
#include "features/mine/mine_building.h"
#include "features/mine/mine_mgr.h"
#include "features/mine/mine_tiles.h"
#include "features/mine/page/first_tools_tip.h"
#include "features/mine/page/mine_tile.h"
#include "features/mine/page/mineral_barn_page.h"
#include "features/mine/page/uip_mine.h"
#include "foundation/game_config.h"
#include "fx/audio/audio_system.h"
#include "guide_state/guide_mgr.h"
#include "guide_state/pending_guides.h"
#include "guides/demos/mine_play_page.h"
#include "items/item_mgr.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/play.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using namespace MineTileId;

// A shaft made to order: the first layers as given, top first, and plain mud below them to layer 20.
struct Shaft {
    std::vector<std::array<MineTileUnit, 7>> layers;
    int current = 4;
};

MineTileUnit T(int id, int item = 0, int count = 0) { return {.m_TileId = id, .m_ItemId = item, .m_ItemNum = count}; }

std::array<MineTileUnit, 7> Row(int id) {
    std::array<MineTileUnit, 7> row;
    row.fill(T(id));
    return row;
}

class MinePlay : public Play {
protected:
    static SaveBuilder MineTown(int level, const Shaft& shaft, int spades = 0, int detonators = 0, int tnt = 0) {
        return Town(level)
            .With(ItemId::Coin, 2000)
            .With(ItemId::Diamond, 30)
            .With(ItemId::Spade, spades)
            .With(ItemId::Explosive, detonators)
            .With(ItemId::TNT, tnt)
            .Edit([shaft](PlayerDataFromLocal& data) { MudMine(data, shaft.current, shaft.layers); });
    }

    static MineMgr& Mine() { return MineMgr::instance(); }
    static uint32_t Held(int id) { return ItemMgr::instance().GetItemCnt(id); }
    static Ref<UIPMine> Page() { return UISystem::GetUIPage<UIPMine>(); }
    // The cell that shows a layer's tile, positions from 1.
    static Ref<UIMineTile> Cell(int layer, int pos) { return Page()->TileAt(layer - Mine().pCurrLayer() + 5, pos); }
    static Target CellAt(int layer, int pos) { return Target(Cell(layer, pos)->NodeRef()); }
    static std::string Slot(int k) { return fmt::format("UIPMine/ImgTool{}", k); }
    static std::string Heard() {
        const ObjSoundPtr& music = AudioSystem::instance().pBGMusic().pMusicPlayer();
        return music && music->pClip() ? std::string(music->pClip()->Name()) : "";
    }
    static std::string Depth() {
        std::string shown;
        for (int n = 5; n >= 1; --n) shown += Shown(fmt::format("UIPMine/ImgLine/n{}", n));
        return shown;
    }
    // Whether words shown on the canvas stand on a plate of their own, solid enough to be read over the rock.
    static bool OnAPlate(std::string_view words) {
        for (const Ref<Text>& text : UISystem::pUIRootRectTransform()->GetAllInChildren<Text>()) {
            if (!CanvasView::IsVisible(text->NodeRef()) || text->GetText().find(words) == std::string::npos) continue;
            const Ref<Node> holder = text->node().Parent();
            const Ref<Image> plate = holder ? holder->Get<Image>() : nullptr;
            if (plate && plate->Alpha() >= 0.8f) return true;
        }
        return false;
    }
    // The depth's digits stand in boxes; a box with no digit in it is not shown.
    static int DepthBoxes() {
        int boxes = 0;
        for (int n = 1; n <= 5; ++n) boxes += Visible(fmt::format("UIPMine/ImgLine/Digit{}", n)) ? 1 : 0;
        return boxes;
    }

    void OpenMine() {
        const Target mine(MineBuilding::instance->node().Child(0));
        GameView::PanTo(Game(), mine);
        Tap(mine);
        WaitUntilVisible("UIPMine");
        Wait(0.6f);
    }
    void DragTool(int slot, const Target& onto) {
        Drag({Slot(slot), onto});
        Wait(0.1f);
    }
};

// Mud over the whole top layer, with copper showing through in position 4 of layer 1.
Shaft CopperShaft() {
    Shaft shaft;
    auto top = Row(Mud);
    top[3] = T(MudOre, ItemId::CopperOre, 1);
    shaft.layers = {top, Row(Mud), Row(Mud)};
    return shaft;
}

TEST_F(MinePlay, TheMineIsLockedUntilItsLevelAndThenShowsTheShaft) {
    StartTown(Town(13));
    const Target mine(MineBuilding::instance->node().Child(0));
    GameView::PanTo(Game(), mine);
    Tap(mine);
    WaitUntilVisible("UIPLockPage");
    EXPECT_TRUE(SaysText("Building.NoEnoughLv.Tips3", 14, GameConfig::GetString("Common.T89")));
    Wait(0.6f);
    Look("mine_locked");
}

TEST_F(MinePlay, AtItsLevelTheMineOpensWithItsOwnMusicAndDepth) {
    StartTown(MineTown(14, CopperShaft()));
    EXPECT_TRUE(Mine().pIsUnlocked());
    OpenMine();
    EXPECT_EQ(Depth(), "4");
    EXPECT_EQ(DepthBoxes(), 1);
    Wait(2);
    EXPECT_EQ(Heard(), "happy");
    Look("mine_page");
    Tap("UIPMine/ImgTile/ImgClose");
    WaitUntilGone("UIPMine");
    Wait(2);
    EXPECT_EQ(Heard(), "normal");
}

TEST_F(MinePlay, TheSpadeDigsReachableMudAndTheOreFliesToTheShed) {
    StartTown(MineTown(14, CopperShaft(), 3).With(ItemId::CopperOre, 6));
    OpenMine();
    // Layer 1 is reached from above; the copper shows through.
    ASSERT_TRUE(Cell(1, 4)->pDigable());
    EXPECT_TRUE(Cell(1, 4)->pImgItem()->node().ActiveSelf());
    DragTool(1, CellAt(1, 4));
    EXPECT_EQ(Held(ItemId::Spade), 2u);
    Wait(0.1f);
    Look("mine_spade_swing");
    Wait(1);
    EXPECT_EQ(Cell(1, 4)->pTileId(), Blank);
    Look("mine_dug");
    Tap(Target(Cell(1, 4)->pImgItem()->NodeRef()));
    EXPECT_EQ(Held(ItemId::CopperOre), 7u);
    Wait(2);

    // The shed offers half of what it holds, for coins.
    Tap("UIPMine/ImgBarn");
    WaitUntilVisible("UIPMineralBarn");
    Wait(0.5f);
    Look("mineral_barn");
    Tap(Target(UISystem::GetUIPage<UIPMineralBarn>()->pCells().at(0)->NodeRef()));
    Wait(0.5f);
    const uint32_t coins = PlayerMgr::instance().pCoin();
    Tap("UIPMineralBarn/ImgBg/SellObj/BtnSell");
    Wait(2);
    EXPECT_EQ(Held(ItemId::CopperOre), 4u);
    EXPECT_EQ(
        PlayerMgr::instance().pCoin(),
        coins + static_cast<uint32_t>(std::ceil(3 * ItemConfigMgr::GetItemConfigUnit(ItemId::CopperOre)->m_SellPrice)));
}

TEST_F(MinePlay, AnEmptySlotOpensTheStoreAndABoughtSpadeFliesToItsSlot) {
    StartTown(MineTown(14, CopperShaft()));
    OpenMine();
    EXPECT_TRUE(Visible("UIPMine/ImgTool1/ImgAdd"));
    Tap(Slot(1));
    WaitUntilVisible("UIPMineStore");
    Wait(0.5f);
    Look("mine_store");
    EXPECT_EQ(Shown("UIPMineStore/ImgBg/ImgStore1/Text"), "x5");
    const uint32_t coins = PlayerMgr::instance().pCoin();
    Tap("UIPMineStore/ImgBg/ImgStore1/BtnBuy");
    WaitUntilGone("UIPMineStore");
    EXPECT_EQ(PlayerMgr::instance().pCoin(), coins - 150);
    EXPECT_EQ(Held(ItemId::Spade), 5u);
    Wait(2);
    EXPECT_EQ(Shown("UIPMine/ImgTool1/ImgNumBg/TxtNum"), "5");
    // The slot's old target is not replayed: a tap on the slot with none held opened the store and nothing else.
    EXPECT_EQ(Cell(1, 4)->pTileId(), MudOre);
}

TEST_F(MinePlay, ToolsRefuseWhatTheyCannotDo) {
    Shaft shaft;
    auto top = Row(Mud);
    top[0] = T(Granite);
    top[3] = T(Blank);
    shaft.layers = {top, Row(Mud), Row(Mud)};
    StartTown(MineTown(14, shaft, 2, 1, 1));
    OpenMine();
    // Mud out of reach, granite, mud under the TNT, and a release beside the grid.
    DragTool(1, CellAt(3, 4));
    EXPECT_TRUE(Says("Can't reach that yet"));
    DragTool(1, CellAt(1, 1));
    EXPECT_TRUE(Says("Granite is too hard"));
    DragTool(3, CellAt(1, 3));
    EXPECT_TRUE(Says("Set it on a dug-out cell"));
    DragTool(2, "UIPMine/ImgLine");
    EXPECT_EQ(Held(ItemId::Spade), 2u);
    EXPECT_EQ(Held(ItemId::Explosive), 1u);
    EXPECT_EQ(Held(ItemId::TNT), 1u);
    Wait(1);
    EXPECT_EQ(Cell(1, 3)->pTileId(), Mud);
}

// By hand, as with a mouse: the press rests a moment before the pointer sets off. A blast set on solid rock says why
// it will not go, and a tool that is only tapped says how it is used; neither costs anything.
TEST_F(MinePlay, ByHandARefusedToolSaysWhyAndATappedOneSaysToDragIt) {
    Shaft shaft;
    auto top = Row(Mud);
    top[3] = T(Blank);
    shaft.layers = {top, Row(Mud), Row(Mud)};
    StartTown(MineTown(14, shaft, 2, 1, 1));
    OpenMine();
    // The plate leaves in view the cells that a tool or a finger can still work, and the one it speaks of.
    const auto expectClear = [this](std::string_view when) {
        for (int frame = 0; frame < 4; ++frame) {
            EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty())
                << when << " at " << 0.2f + frame * 0.4f << " s";
            Wait(0.4f);
        }
    };
    for (const int slot : {2, 3}) {
        Game().HandDrag({Slot(slot), CellAt(1, 2)}, 0.15f);
        Wait(0.2f);
        EXPECT_TRUE(SaysText("Common.T86")) << "slot " << slot;
        if (slot == 3) Look("mine_refused");
        expectClear(fmt::format("slot {} refused", slot));
        Wait(0.9f);
    }
    Game().HandDrag({Slot(1), CellAt(3, 4)}, 0.15f);
    Wait(0.2f);
    EXPECT_TRUE(SaysText("Common.T90"));
    EXPECT_TRUE(OnAPlate(GameConfig::GetString("Common.T90")));
    expectClear("out of reach");
    Wait(0.9f);
    for (const auto& [slot, key] :
         {std::pair(1, "UIPMine.Drag1029"), std::pair(2, "UIPMine.Drag1030"), std::pair(3, "UIPMine.Drag1031")}) {
        Hold(Slot(slot), 0.12f);
        Wait(0.2f);
        EXPECT_TRUE(SaysText(key)) << "slot " << slot;
        if (slot == 1) Look("mine_tapped_tool");
        expectClear(fmt::format("slot {} tapped", slot));
        Tap(CellAt(1, 2));
        Wait(0.9f);
    }
    EXPECT_EQ(Held(ItemId::Spade), 2u);
    EXPECT_EQ(Held(ItemId::Explosive), 1u);
    EXPECT_EQ(Held(ItemId::TNT), 1u);
    EXPECT_EQ(Cell(1, 2)->pTileId(), Mud);
}

// A TNT box beside a dug cell: the blast sets it off, the chain opens the layers, what they held falls, and the shaft
// moves down. After a restart the same shaft is there.
// The firecracker stops at a stone after one hit, and at granite; the TNT hits a stone twice and leaves granite.
TEST_F(MinePlay, BlastsStopAtStoneAndGraniteAndTntBreaksStoneAtOnce) {
    Shaft shaft;
    shaft.layers = {{T(Mud), T(Blank), T(Stone), T(Blank), T(Mud), T(Mud), T(Granite)},
                    {T(Mud), T(Mud), T(Granite), T(Blank), T(Stone), T(Mud), T(Mud)},
                    Row(Mud)};
    StartTown(MineTown(14, shaft, 0, 1, 1));
    OpenMine();
    DragTool(2, CellAt(1, 4));
    Wait(1.5f);
    const auto tile = [](int layer, int pos) { return Mine().GetLayerData(layer)->m_TileList[pos - 1].m_TileId; };
    EXPECT_EQ(tile(1, 1), Mud) << "the sweep stopped at the stone";
    EXPECT_EQ(tile(1, 3), Cracked);
    EXPECT_EQ(tile(1, 5), Blank);
    EXPECT_EQ(tile(1, 6), Blank);
    EXPECT_EQ(tile(1, 7), Granite);

    // Beside the dug cell of layer 2: the cracked stone above, granite, a stone and mud.
    DragTool(3, CellAt(2, 4));
    Wait(2.5f);
    EXPECT_EQ(tile(1, 3), Blank);
    EXPECT_EQ(tile(2, 3), Granite);
    EXPECT_EQ(tile(2, 5), Blank) << "two hits break a stone";
    EXPECT_EQ(tile(3, 4), Blank);
    Look("mine_blasts");
}

// A cell that was open from the start and holds nothing is as good a place to set a blast off as a dug one.
TEST_F(MinePlay, BlastsMayStartFromACellThatWasAlwaysOpen) {
    Shaft shaft;
    auto top = Row(Mud);
    top[3] = T(Open);
    shaft.layers = {top, Row(Mud), Row(Mud)};
    StartTown(MineTown(14, shaft, 0, 1, 1));
    OpenMine();
    const auto tile = [](int layer, int pos) { return Mine().GetLayerData(layer)->m_TileList[pos - 1].m_TileId; };
    DragTool(3, CellAt(1, 4));
    EXPECT_EQ(Held(ItemId::TNT), 0u);
    WaitUntil("the blast", [] { return Page()->pDestroyingTile() == 0; }, 6);
    Wait(1);
    for (const auto [layer, pos] : {std::pair(1, 3), std::pair(1, 5), std::pair(2, 3), std::pair(2, 5)}) {
        EXPECT_EQ(tile(layer, pos), Blank) << layer << "-" << pos;
    }
    // Open and holding nothing, it fell like a loose item into the cell dug below it; the sweep starts from there.
    ASSERT_EQ(tile(2, 4), Open);
    DragTool(2, CellAt(2, 4));
    EXPECT_EQ(Held(ItemId::Explosive), 0u);
    Wait(1.5f);
    for (const int pos : {1, 2, 6, 7}) EXPECT_EQ(tile(2, pos), Blank) << pos;
}

TEST_F(MinePlay, AHitStillToComeIsNotLostWhenTheMineCloses) {
    Shaft shaft;
    auto top = Row(Mud);
    top[0] = T(Stone);
    shaft.layers = {top, Row(Mud)};
    StartTown(MineTown(14, shaft, 3));
    OpenMine();
    Drag({Slot(1), CellAt(1, 1)});
    EXPECT_EQ(Cell(1, 1)->pTileUnit().m_DestroyingFlag, 1);
    // A second spade on a stone that a hit is on its way to is refused, and costs nothing.
    Drag({Slot(1), CellAt(1, 1)});
    EXPECT_EQ(Held(ItemId::Spade), 2u);
    Drag({Slot(1), CellAt(1, 5)});
    Tap("UIPMine/ImgTile/ImgClose");
    WaitUntilGone("UIPMine");
    EXPECT_EQ(Mine().GetLayerData(1)->m_TileList[0].m_TileId, Cracked);
    EXPECT_EQ(Mine().GetLayerData(1)->m_TileList[4].m_TileId, Blank);
    EXPECT_EQ(Held(ItemId::Spade), 1u);
}

TEST_F(MinePlay, TntBesideABoxChainsItemsFallAndTheShaftScrolls) {
    Shaft shaft;
    auto top = Row(Blank);
    top[2] = T(CoinHeap, ItemId::Coin, 40);
    auto second = Row(Blank);
    second[4] = T(TntBox);
    auto third = Row(Mud);
    third[5] = T(TntBox);
    shaft.layers = {top, second, third, Row(Mud), Row(Mud)};
    const SaveBuilder save = MineTown(14, shaft, 0, 0, 2);
    EarlierRun([&] {
        StartTown(save);
        OpenMine();
        // The coins have fallen to layer 2 as the page opened.
        EXPECT_EQ(Cell(2, 3)->pTileId(), CoinHeap);
        DragTool(3, CellAt(2, 4));
        EXPECT_EQ(Held(ItemId::TNT), 1u);
        Wait(0.6f);
        Look("mine_tnt");
        WaitUntil("the shaft to move", [] { return Page()->pAllTilesMoving(); }, 6);
        Look("mine_scrolling");
        WaitUntil("the shaft to rest", [] { return !Page()->pAllTilesMoving() && Page()->pDestroyingTile() == 0; }, 10);
        Wait(1);
        EXPECT_GT(Mine().pCurrLayer(), 4);
        Look("mine_scrolled");
        Tap("UIPMine/ImgTile/ImgClose");
        WaitUntilGone("UIPMine");
        Wait(2);
    });
    StartTown();
    const int depth = Mine().pCurrLayer();
    EXPECT_GT(depth, 4);
    // The box of layer 3 went off in the chain.
    EXPECT_EQ(Mine().GetLayerData(3) ? Mine().GetLayerData(3)->m_TileList[5].m_TileId : Blank, Blank);
    EXPECT_THAT(GameView::StateJson(),
                testing::HasSubstr(fmt::format(
                    R"("mine":{{"unlocked":true,"depth":{},"tools":{{"1029":0,"1030":0,"1031":1}}}})", depth)));
    OpenMine();
    EXPECT_EQ(Depth(), std::to_string(depth));
    EXPECT_EQ(DepthBoxes(), static_cast<int>(std::to_string(depth).size()));
}

// A shaft of open layers over single mud cells in walls of granite: each cell dug moves the shaft down by one.
Shaft ChimneyShaft() {
    auto chimney = Row(Granite);
    chimney[3] = T(Mud);
    Shaft shaft;
    shaft.layers = {Row(Blank), Row(Blank), Row(Blank), chimney, chimney, chimney};
    return shaft;
}

// A tool let go over the shaft while it moves does nothing yet, and says to wait.
TEST_F(MinePlay, AToolLetGoWhileTheShaftMovesSaysToWait) {
    StartTown(MineTown(14, ChimneyShaft(), 2, 1));
    OpenMine();
    DragTool(1, CellAt(4, 4));
    WaitUntil("the shaft to move", [] { return Page()->pAllTilesMoving(); }, 3);
    Game().HandDrag({Slot(2), CellAt(4, 4)}, 0.1f);
    ASSERT_TRUE(Page()->pAllTilesMoving());
    EXPECT_TRUE(SaysText("UIPMine.Moving"));
    Look("mine_wait");
    EXPECT_EQ(Held(ItemId::Explosive), 1u);
    EXPECT_EQ(Held(ItemId::Spade), 1u);
}

// A hand that takes the next tool while the shaft still moves, brings it over a cell and rests there until the shaft
// stands: letting go then uses the tool on the cell under it, or says why it will not, as a drag begun after the move
// would. Here the TNT is let go over the chimney's next mud, on which it cannot be set.
TEST_F(MinePlay, AToolBroughtOverACellWhileTheShaftMovesActsWhereItIsLetGo) {
    StartTown(MineTown(14, ChimneyShaft(), 2, 1, 1));
    OpenMine();
    for (const auto [slot, layer] : {std::pair(3, 4), std::pair(2, 5)}) {
        SCOPED_TRACE(fmt::format("slot {}", slot));
        DragTool(1, CellAt(layer, 4));
        WaitUntil("the shaft to move", [] { return Page()->pAllTilesMoving(); }, 3);
        Game().Press(Slot(slot));
        Game().Wait(0.1f);
        Game().HandSlideTo(CellAt(layer + 1, 4), 0.3f);
        WaitUntil("the shaft to rest", [] { return !Page()->pAllTilesMoving(); }, 3);
        Wait(0.3f);
        Game().Lift();
        Wait(0.2f);
        EXPECT_TRUE(SaysText("Common.T86"));
        if (slot == 3) Look("mine_let_go_after_the_move");
        Wait(2.5f);
    }
    EXPECT_EQ(Held(ItemId::TNT), 1u);
    EXPECT_EQ(Held(ItemId::Explosive), 1u);
}

// Closing the mine while its shaft moves leaves the layers it was passing held; the next scroll lets go of them too.
TEST_F(MinePlay, AScrollCutShortByClosingIsCaughtUpByTheNext) {
    StartTown(MineTown(14, ChimneyShaft(), 2));
    ASSERT_EQ(Mine().pCurrLayer(), 6);
    OpenMine();
    DragTool(1, CellAt(4, 4));
    WaitUntil("the shaft to move", [] { return Page()->pAllTilesMoving(); }, 3);
    Tap("UIPMine/ImgTile/ImgClose");
    WaitUntilGone("UIPMine");
    EXPECT_EQ(Mine().pCurrLayer(), 7);
    ASSERT_EQ(Mine().pMineLayerList().front().m_Layer, 1) << "the scroll was to be cut short";

    Wait(0.5f);
    OpenMine();
    DragTool(1, CellAt(5, 4));
    WaitUntil("the shaft to move", [] { return Page()->pAllTilesMoving(); }, 3);
    WaitUntil("the shaft to rest", [] { return !Page()->pAllTilesMoving(); }, 3);
    EXPECT_EQ(Mine().pCurrLayer(), 8);
    // Held from the row above the page's top on: nothing is kept of what lies above it.
    EXPECT_EQ(Mine().pMineLayerList().front().m_Layer, Mine().pCurrLayer() - 5);
    EXPECT_EQ(Depth(), "8");
}

// A blast that will carry a locked chest's row out of the page: the chest is not offered while the blast is on its way,
// and no diamonds go for a chest that has scrolled by.
TEST_F(MinePlay, ALockedChestIsNotSoldWhileTheShaftIsAboutToCarryItAway) {
    Shaft shaft;
    auto top = Row(Blank);
    top[0] = T(LockedChest, ItemId::Coin, 200);
    auto ledge = Row(Blank);
    ledge[0] = T(Granite);  // the chest rests on it rather than falling
    auto boxRow = Row(Granite);
    boxRow[2] = T(Mud);
    boxRow[3] = T(TntBox);
    boxRow[4] = T(Mud);
    auto below = Row(Granite);
    for (const int pos : {3, 4, 5}) below[pos - 1] = T(Mud);
    shaft.layers = {top, ledge, Row(Blank), Row(Blank), Row(Blank), boxRow, below};
    StartTown(MineTown(14, shaft, 0, 0, 1));
    ASSERT_EQ(Mine().pCurrLayer(), 5) << "the chest holds the page at the top";
    OpenMine();
    const uint32_t diamonds = PlayerMgr::instance().pDiamond();
    const uint32_t coins = PlayerMgr::instance().pCoin();
    DragTool(3, CellAt(5, 4));
    ASSERT_GT(Page()->pDestroyingTile(), 0);
    Tap(CellAt(1, 1));
    Wait(0.5f);
    EXPECT_FALSE(Visible("UIPChestIsLock"));
    WaitUntil(
        "the blast and the scroll", [] { return !Page()->pAllTilesMoving() && Page()->pDestroyingTile() == 0; }, 10);
    EXPECT_EQ(Mine().pCurrLayer(), 10);
    if (Visible("UIPChestIsLock")) {
        Tap("UIPChestIsLock/BtnOpen");
        WaitUntilVisible("UIPConfirmDialog");
        Wait(0.4f);
        Tap("UIPConfirmDialog/BtnOk");
        Wait(1);
    }
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), diamonds);
    EXPECT_EQ(PlayerMgr::instance().pCoin(), coins);
}

TEST_F(MinePlay, AFingerSlidingOverCoinHeapsTakesThemAllAndAHeapFallsDownADugShaft) {
    Shaft shaft;
    auto top = Row(Blank);
    for (const int pos : {2, 3, 4}) top[pos - 1] = T(CoinHeap, ItemId::Coin, 10 * pos);
    top[5] = T(CoinHeap, ItemId::Coin, 7);
    auto second = Row(Mud);
    second[5] = T(Blank);
    auto third = Row(Mud);
    third[5] = T(Blank);
    shaft.layers = {top, second, third, Row(Mud)};
    StartTown(MineTown(14, shaft));
    OpenMine();
    // The heap over the dug column has fallen two layers.
    EXPECT_EQ(Cell(3, 6)->pTileId(), CoinHeap);
    EXPECT_EQ(Cell(1, 6)->pTileId(), Blank);
    const uint32_t coins = PlayerMgr::instance().pCoin();
    Drag({CellAt(1, 2), CellAt(1, 3), CellAt(1, 4)});
    Wait(0.5f);
    EXPECT_EQ(PlayerMgr::instance().pCoin(), coins + 20 + 30 + 40);
    for (const int pos : {2, 3, 4}) EXPECT_EQ(Mine().GetLayerData(1)->m_TileList[pos - 1].m_TileId, Blank) << pos;
}

TEST_F(MinePlay, AChestPaysALockedChestAsksDiamondsAndABottleHoldsALetter) {
    Shaft shaft;
    auto top = Row(Mud);
    top[1] = T(Chest, ItemId::Diamond, 3);
    top[3] = T(LockedChest, ItemId::Coin, 200);
    top[5] = T(Bottle, ItemId::Spade, 2);
    shaft.layers = {top, Row(Granite), Row(Mud)};
    StartTown(MineTown(14, shaft));
    OpenMine();
    const uint32_t diamonds = PlayerMgr::instance().pDiamond();
    Tap(CellAt(1, 2));
    // The chest is the player's as soon as it is opened; its page only shows it.
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), diamonds + 3);
    WaitUntilVisible("UIPItemsInChest");
    Wait(1.5f);
    Look("mine_chest");
    Wait(1.5f);
    Tap(Vec2(30, 30));
    WaitUntilGone("UIPItemsInChest");
    Wait(1);

    Tap(CellAt(1, 4));
    WaitUntilVisible("UIPChestIsLock");
    Wait(0.5f);
    EXPECT_TRUE(Says("3"));
    Look("mine_locked_chest");
    const uint32_t coins = PlayerMgr::instance().pCoin();
    Tap("UIPChestIsLock/BtnOpen");
    WaitUntilVisible("UIPConfirmDialog");
    Wait(0.4f);
    Tap("UIPConfirmDialog/BtnOk");
    WaitUntilVisible("UIPItemsInChest");
    EXPECT_EQ(PlayerMgr::instance().pDiamond(), diamonds);
    EXPECT_EQ(PlayerMgr::instance().pCoin(), coins + 200);
    Wait(3);
    Tap(Vec2(30, 30));
    WaitUntilGone("UIPItemsInChest");
    Wait(1);

    Tap(CellAt(1, 6));
    WaitUntilVisible("UIPDigLetter");
    EXPECT_EQ(Held(ItemId::Spade), 2u);
    Wait(0.5f);
    Look("mine_letter");
    Tap("UIPDigLetter/ImgBg/BtnClose");
    WaitUntilGone("UIPDigLetter");
    EXPECT_EQ(Held(ItemId::Spade), 2u);
}

TEST_F(MinePlay, TheGuideShowsTheToolsAndTheirGiftComesBackAtOnce) {
    StartTown(MineTown(13, CopperShaft(), 2, 0, 1));
    // The level-up that opens the mine arms its guide.
    GameConfig::DONT_SHOW_LEVEL_UP_PAGE = true;
    PlayerMgr::instance().AddExp(static_cast<int>(PlayerLevelRow()->m_ToNextLvlExpNeed) - ExpWithin(*PlayerLevelRow()));
    ASSERT_EQ(PlayerMgr::instance().pLvl(), 14u);
    EXPECT_TRUE(GameConfig::ToMineGuideWhenGameIdle);
    const uint32_t spades = Held(ItemId::Spade), detonators = Held(ItemId::Explosive), tnt = Held(ItemId::TNT);
    GameConfig::CheckIfGameIdle();
    WaitUntil("the guide runs", [] { return GuideMgr::pWasBeginGuide; });
    WaitUntilVisible("UIPGuideNPC/BtnClick", 8);
    Wait(0.5f);
    Look("mine_guide");
    Tap("UIPGuideNPC/BtnClick");
    WaitUntilVisible("UIPGuideMinePlay", 4);
    EXPECT_FALSE(GuideMgr::pWasBeginGuide);
    EXPECT_FALSE(Visible("UIPMine"));
    Wait(4.5f);
    Look("mine_demo_spade");
    // Not yet closable.
    Tap(Vec2(640, 360));
    EXPECT_TRUE(Visible("UIPGuideMinePlay"));
    Wait(8);
    Look("mine_demo_detonator");
    Wait(7);
    Look("mine_demo_tnt");
    // "Tap anywhere": the dimmed town beside the panel closes it too.
    Tap(Vec2(20, 360));
    WaitUntilVisible("UIPMine");
    WaitUntilVisible("UIPMineFirstGiveToolNPCTips");
    // Lent and given back at once: nothing is lost if the tip is never closed.
    EXPECT_EQ(Held(ItemId::Spade), spades);
    EXPECT_EQ(Held(ItemId::Explosive), detonators);
    EXPECT_EQ(Held(ItemId::TNT), tnt);
    EXPECT_EQ(Shown("UIPMineFirstGiveToolNPCTips/ImgBg/ImgItem1/Text"), fmt::format("+{}", spades));
    EXPECT_EQ(Visible("UIPMineFirstGiveToolNPCTips/ImgBg/ImgItem2"), detonators > 0);
    Wait(1.2f);
    Look("mine_tools_gift");
    Tap(Vec2(40, 40));
    WaitUntilGone("UIPMineFirstGiveToolNPCTips");
    Wait(2.5f);
    EXPECT_EQ(Held(ItemId::Spade), spades);
    EXPECT_EQ(Shown("UIPMine/ImgTool1/ImgNumBg/TxtNum"), std::to_string(spades));
    EXPECT_FALSE(GameConfig::ToMineGuideWhenGameIdle);
    Look("mine_after_gift");
}

// The mine's pages in the two Chinese scripts, where the texts run to other lengths.
class MinePagesIn : public MinePlay, public testing::WithParamInterface<ELangType> {};

TEST_P(MinePagesIn, EveryPageFits) {
    Shaft shaft;
    auto top = Row(Mud);
    top[0] = T(Granite);
    top[2] = T(Bottle, ItemId::Coin, 30);
    shaft.layers = {top, Row(Mud)};
    StartTown(MineTown(14, shaft, 1).InLanguage(GetParam()).With(ItemId::CopperOre, 7).With(ItemId::Clay, 1));
    OpenMine();
    Look("mine_page");
    DragTool(1, CellAt(1, 1));
    EXPECT_FALSE(Says("Granite"));
    Look("mine_refusal");
    Tap(CellAt(1, 3));
    WaitUntilVisible("UIPDigLetter");
    Wait(0.5f);
    Look("mine_letter");
    Tap("UIPDigLetter/ImgBg/BtnClose");
    WaitUntilGone("UIPDigLetter");
    Tap(Slot(2));
    WaitUntilVisible("UIPMineStore");
    Wait(0.5f);
    Look("mine_store");
    Tap("UIPMineStore/ImgBg/BtnClose");
    WaitUntilGone("UIPMineStore");
    Tap("UIPMine/ImgBarn");
    WaitUntilVisible("UIPMineralBarn");
    Wait(0.5f);
    Tap(Target(Page() ? UISystem::GetUIPage<UIPMineralBarn>()->pCells().at(0)->NodeRef() : Ref<Node>()));
    Wait(0.5f);
    Look("mineral_barn_sell");
    // Half of the seven is offered; selling it leaves the rest.
    EXPECT_EQ(UISystem::GetUIPage<UIPMineralBarn>()->pCurrSellCount(), 3);
    Tap("UIPMineralBarn/ImgBg/SellObj/BtnSell");
    Wait(0.5f);
    EXPECT_EQ(Held(ItemId::CopperOre), 4u);
    Tap("UIPMineralBarn/ImgBg/ImgClose");
    WaitUntilGone("UIPMineralBarn");
    Tap("UIPMine/ImgTile/ImgClose");
    WaitUntilGone("UIPMine");

    // The guide's demonstration, and the tools it hands over when it closes.
    UIPGuideMinePlay::ShowWithToolGuide();
    WaitUntilVisible("UIPGuideMinePlay");
    Wait(UIPGuideMinePlay::CLOSABLE_AFTER + 0.5f);
    Look("mine_demo");
    Tap(Vec2(640, 360));
    WaitUntilVisible("UIPMineFirstGiveToolNPCTips");
    Wait(1.2f);
    Look("mine_tools_gift");
}

// A tablet's 4:3 and a wide 21:9 window: the shaft, its tools and buttons, and the ore shed stay whole on screen.
class MineWindow : public MinePlay, public testing::WithParamInterface<std::pair<Vec2i, ELangType>> {};

TEST_P(MineWindow, TheMinesPagesStayOnScreen) {
    StartTown(MineTown(14, CopperShaft(), 2, 1, 1).InLanguage(GetParam().second).With(ItemId::CopperOre, 3));
    Screen::SetSize(GetParam().first);
    Wait(0.5f);
    OpenMine();
    Look("mine_page");
    for (const char* path : {"UIPMine/mask", "UIPMine/ImgTool1", "UIPMine/ImgTool2", "UIPMine/ImgTool3",
                             "UIPMine/ImgBarn", "UIPMine/ImgTile/ImgClose", "UIPMine/ImgLine"}) {
        ExpectOnScreen(path);
    }
    Tap("UIPMine/ImgBarn");
    WaitUntilVisible("UIPMineralBarn");
    Wait(0.5f);
    Tap(Target(UISystem::GetUIPage<UIPMineralBarn>()->pCells().at(0)->NodeRef()));
    Wait(0.5f);
    Look("mineral_barn");
    ExpectOnScreen("UIPMineralBarn/ImgBg");
    ExpectOnScreen("UIPMineralBarn/ImgBg/SellObj");
}

INSTANTIATE_TEST_SUITE_P(Windows, MineWindow,
                         testing::Values(std::pair(Vec2i(1024, 768), ELangType::ENG),
                                         std::pair(Vec2i(1680, 720), ELangType::ZHT)),
                         [](const auto& info) { return info.param.first.x == 1024 ? "Tablet" : "Wide"; });

INSTANTIATE_TEST_SUITE_P(Scripts, MinePagesIn, testing::Values(ELangType::CHS, ELangType::ZHT),
                         [](const testing::TestParamInfo<ELangType>& info) {
                             return info.param == ELangType::CHS ? "Simplified" : "Traditional";
                         });

}  // namespace
}  // namespace tamwick
