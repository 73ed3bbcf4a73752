/*
 * Plays through the town's land as a player would: opening blocked areas, mending the bridge they
 * hold up, renaming and swapping the sign, and moving hedges. Each test builds a save with Town,
 * starts it, drives the screen with taps and waits, then reads the live managers and nodes. Tests
 * about lasting changes do their work inside EarlierRun and then call StartTown with no save, so
 * the later checks look at what was carried over.
 */
#include "engine/canvas/canvas.h"
#include "engine/text/text3d.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "town/areas/area_config.h"
#include "town/areas/block_area.h"
#include "town/areas/broken_bridge.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/store/store_page.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr TilePos kNearArea{36, 39};
constexpr TilePos kWestEnd = BrokenBridge::NEED_BLOCK_AREA_POS1;
constexpr TilePos kEastEnd = BrokenBridge::NEED_BLOCK_AREA_POS2;
constexpr int kGreenHedge = 3222;
const char* const kStartWork = "UIPAreaUnlock/ImageBG/BtnOK";
const char* const kConfirm = "UIPConfirmDialog/BtnOk";

// Looks the tile up afresh on each call, so it follows buildings that move or vanish between
// steps. The result is empty once an opened area has gone.
Ref<Building> At(TilePos tile) { return BuildingMgr::instance().GetBuildingByTilePos(tile.x, tile.y); }
Ref<BlockArea> Area(TilePos tile) { return BuildingFunctionCompt::Get<BlockArea>(At(tile)); }
// Whole means the first child shown and the second hidden. Both shown or both hidden also gives
// false, so false alone does not prove the broken model is on view.
bool BridgeIsWhole() {
    const Ref<Node> model = BrokenBridge::instance->node().Child(0);
    return model->Child(0)->ActiveSelf() && !model->Child(1)->ActiveSelf();
}
bool IsFree(TilePos tile) { return TilemapMgr::instance().GetTileUnitByIdx(tile)->state() == ETileState::Usable; }

// What the player holds of each item in the cost of an opening.
std::vector<int> Holdings(int unlockNum) {
    std::vector<int> held;
    for (const ItemIDAndNumUnit& need : AreaUnlockConfigMgr::GetConfigUnit(unlockNum)->m_ItemNeedList) {
        // Invalid entries are left out, so position i here matches position i in m_ItemNeedList
        // only while no invalid entry comes before a valid one.
        if (need.IsValid()) held.push_back(static_cast<int>(ItemMgr::instance().GetItemCnt(need.m_ItemId)));
    }
    return held;
}

class Land : public Play {
protected:
    // Aims one tile further along both axes: {55, 33} centres on {56, 34}.
    void GoTo(TilePos tile) { GameView::PanTo(Game(), TileAt(tile.x + 1, tile.y + 1)); }
    void TapArea(TilePos tile) { Tap(At(tile)->pBuildingGO()); }
    // Needs enough of every item in hand, because a shortage brings up a confirm dialog that is
    // not answered here. It returns when the page has closed, with the work started but not
    // finished.
    void PayFor(TilePos tile) {
        GoTo(tile);
        TapArea(tile);
        Tap(kStartWork);
        WaitUntilGone("UIPAreaUnlock");
    }
};

TEST_F(Land, OpeningBothEndsMendsTheBridge) {
    EarlierRun([&] {
        StartTown(Town(20).WithPlenty().Edit([](PlayerDataFromLocal& save) {
            // Clears the row from x 42 up to the west end but not the end itself, since that area
            // is the one paid for below.
            std::erase_if(save.buildingList, [](const BuildingUnitData& building) {
                return building.m_PosY == kWestEnd.y && building.m_PosX >= 42 && building.m_PosX < kWestEnd.x;
            });
        }));
        GoTo({55, 33});
        Tap(BrokenBridge::instance->node().Child(0));
        EXPECT_TRUE(SaysText("BrokenBridge.T1"));
        EXPECT_TRUE(At(kWestEnd)->pArrowUI() && At(kEastEnd)->pArrowUI());
        Wait(0.5f);
        Look("bridge_broken");
        EXPECT_FALSE(Area(kEastEnd)->CanUnlock());

        // Read before paying, so the difference is the price. Prices go by the order of opening,
        // not by place: the west end is opened first and costs unit 1, the east end then costs
        // unit 2.
        const std::vector<int> before = Holdings(1);
        PayFor(kWestEnd);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(before[i] - Holdings(1)[i], AreaUnlockConfigMgr::GetConfigUnit(1)->m_ItemNeedList[i].m_ItemNum);
        }
        Wait(2);
        Look("area_at_work");
        Skip(AreaUnlockConfigMgr::GetConfigUnit(1)->m_UnlockTime);
        Wait(1);
        Look("area_done");
        // Running out the time does not free the land; the tile stays taken until the finished
        // area is tapped.
        EXPECT_FALSE(IsFree(kWestEnd));
        TapArea(kWestEnd);
        Wait(1);
        EXPECT_TRUE(IsFree(kWestEnd));
        EXPECT_FALSE(BridgeIsWhole());

        // Opening the west end is what brings the east end within reach; CanUnlock was false for
        // it before.
        EXPECT_TRUE(Area(kEastEnd)->pCanUnlockMarkGO());
        PayFor(kEastEnd);
    });
    StartTown();
    EXPECT_EQ(Area(kEastEnd)->pUnlockNum(), 2);
    GoTo(kEastEnd);
    TapArea(kEastEnd);
    WaitUntilVisible("*/BtnSpeedUp");
    // Skips the full time although some may have passed since the work began, which covers
    // whatever is left.
    Skip(AreaUnlockConfigMgr::GetConfigUnit(2)->m_UnlockTime);
    WaitUntilGone("*/BtnSpeedUp");
    TapArea(kEastEnd);
    Wait(1);
    EXPECT_TRUE(IsFree(kEastEnd));
    EXPECT_TRUE(BridgeIsWhole());
    EXPECT_TRUE(SaysText("BrokenBridge.T2"));
    Look("bridge_mended");
}

TEST_F(Land, WhatIsMissingIsBoughtAndFinishingAtOnceSurvivesARestart) {
    EarlierRun([&] {
        StartTown(Town(20).With(ItemId::Coin, 50000).With(ItemId::Diamond, 500).InLanguage(ELangType::CHS));
        GoTo(kNearArea);
        TapArea(kNearArea);
        // Buys only the first item by itself; the confirm after kStartWork covers the others still
        // missing.
        Tap("UIPAreaUnlock/ImageBG/Content/#1/BtnBuy");
        Tap(kConfirm);
        WaitUntilVisible("UIPAreaUnlock/ImageBG/Content/#1/ImgTick");
        Wait(2);
        Look("area_page_chinese");
        Tap(kStartWork);
        Tap(kConfirm);
        WaitUntilGone("UIPAreaUnlock");
        // The bought materials are spent at once, leaving 0 of the first three, while the fourth
        // need, coins, has dropped below the starting 50000.
        EXPECT_THAT(Holdings(1), testing::ElementsAre(0, 0, 0, testing::Lt(50000)));

        // Taken after the purchases, so only the finishing can account for a drop.
        const uint32_t diamonds = PlayerMgr::instance().pDiamond();
        TapArea(kNearArea);
        Tap("*/BtnSpeedUp");
        Tap(kConfirm);
        Wait(0.5f);
        EXPECT_LT(PlayerMgr::instance().pDiamond(), diamonds);
    });
    StartTown();
    GoTo(kNearArea);
    // The earlier run finished the work but never tapped the area again, so this tap clears it and
    // leaves the tile without a building.
    TapArea(kNearArea);
    EXPECT_FALSE(At(kNearArea));
}

TEST_F(Land, AnAreaIsRefusedOutOfReachOrTooEarlyOrWithoutCoins) {
    StartTown(Town(1).With(ItemId::Coin, 0));
    GoTo(kNearArea);
    // This is the area at {36, 42}, beyond the near one.
    TapArea(kNearArea + TilePos{0, 3});
    EXPECT_TRUE(SaysText("UnlockGrass.Tip1"));
    Wait(0.5f);
    Look("areas");

    TapArea(kNearArea);
    Wait(1);
    Look("area_page");
    Tap("UIPAreaUnlock/ImageBG/Content/#4/BtnBuy");
    WaitUntilVisible("UIPLackOfCurrency");
    Tap("UIPLackOfCurrency/BtnOk");
    Tap(kStartWork);
    WaitUntilVisible("UIPConfirmDialog");
    // The dialog does open, but without its OK button, so the work cannot be started and the area
    // stays as it was.
    EXPECT_FALSE(Visible(kConfirm));
    EXPECT_TRUE(Area(kNearArea)->IsNotRebuild());
}

constexpr int kStoneSign = 3007;

TEST_F(Land, ARenameAtTheSignSurvivesARestart) {
    const auto nameOnSign = [] { return FindBuilding(BuildingId::Sign01)->node().GetInChildren<Text3D>()->GetText(); };
    // At the starting view it stands just above the HUD's buttons.
    const auto tapSign = [&] { Tap(BuildingOf(BuildingId::Sign01)); };
    // At 4:3 the sign stands at the HUD's right-hand column.
    options.launch.size = Vec2i(1024, 768);
    EarlierRun([&] {
        StartTown(Town(15));
        tapSign();
        // In every frame as they pop in, the buttons lie under none of the HUD's buttons, which are drawn over them,
        // and step aside along the entry row rather than up over the sign's name.
        const Target wonders("UIPMainGameMenu/BtnMiracle");
        for (int frame = 0; frame < 20; ++frame) {
            AtTheDraw([&] {
                const Rect hud = Canvases::ScreenRect(wonders.Find());
                for (const char* own : {"*/UISignboardBtns/BtnRename", "*/UISignboardBtns/BtnStore"}) {
                    const Rect box = Canvases::ScreenRect(Target(own).Find());
                    EXPECT_FALSE(box.Overlaps(hud)) << own << " lies under Wonders at frame " << frame;
                    // y grows upwards here: with the HUD button spanning 20 to 100, a box starting
                    // at 30 passes and one starting at 110 has stepped over it.
                    EXPECT_LT(box.y, hud.Max().y) << own << " stepped up at frame " << frame;
                }
            });
        }
        Wait(0.5f);
        // Drawn where a tap finds them: kept clear of the HUD's buttons also as the player sees them.
        const Target buttons("*/UISignboardBtns/Extent");
        Vec2 seen(0);
        AtTheDraw([&] { seen = Canvases::ScreenRect(buttons.Find()).Center(); });
        // The first centre is measured during the draw and the second outside it, so a gap of a
        // unit or more means the buttons are drawn away from where taps look.
        EXPECT_LT(glm::distance(seen, Canvases::ScreenRect(buttons.Find()).Center()), 1.0f);
        // Nor under the HUD's own buttons, which are drawn over them.
        for (const char* hud : {"UIPMainGameMenu/BtnMiracle", "UIPMainGameMenu/BtnBuildingEntry"}) {
            for (const char* own : {"*/UISignboardBtns/BtnRename", "*/UISignboardBtns/BtnStore"}) {
                EXPECT_FALSE(
                    Canvases::ScreenRect(Target(own).Find()).Overlaps(Canvases::ScreenRect(Target(hud).Find())))
                    << own << " lies under " << hud;
            }
        }
        Look("sign");
        Tap("*/BtnRename");
        Wait(1);
        Game().Type("Little Puddle");
        Tap("UIPVillageName/ImgBg/BtnOk");
        EXPECT_EQ(nameOnSign(), "Little Puddle");
    });
    StartTown();
    EXPECT_EQ(nameOnSign(), "Little Puddle");
    tapSign();
    Tap("*/UISignboardBtns/BtnStore");
    Wait(1);
    EXPECT_TRUE(Says(BuildingConfigMgr::GetBuildingConfigUnit(kStoneSign, 1)->pName()));
}

TEST_F(Land, TheOldSignIsAwayWhileANewOneIsTriedAndComesBack) {
    StartTown(Town(15).WithPlenty());
    const Ref<Building> old = FindBuilding(BuildingId::Sign01);
    const Vec3 home = old->node().Position();
    GameView::PanTo(Game(), BuildingOf(BuildingId::Sign01));
    Tap(BuildingOf(BuildingId::Sign01));
    Tap("*/UISignboardBtns/BtnStore");
    Wait(1);
    const auto store = UISystem::GetUIPage<UIPBuildingStore>();
    // The cell is looked up when the target is resolved, from the store page fetched after it
    // opened.
    Tap(Target("the stone sign", [=] { return store->GetStoreCellByBuildingId(kStoneSign); }));
    WaitUntilGone("UIPBuildingStore");
    Wait(1);
    Look("new_sign");
    // The old sign is moved far down in z, not destroyed, so the Ref taken earlier still serves to
    // check its return.
    EXPECT_LT(old->node().Position().z, home.z - 900);

    Tap("*/EditorBtnsPanel/BtnGroup/BtnCancel");
    Wait(1);
    EXPECT_LT(glm::distance(old->node().Position(), home), 0.01f);
    EXPECT_TRUE(old->pBuildingGO()->ActiveSelf());
    EXPECT_FALSE(FindBuilding(kStoneSign));
}

TEST_F(Land, HedgesJoinAndPartAsOneIsMoved) {
    StartTown(
        Town(10).WithBuilding(kGreenHedge, 30, 33).WithBuilding(kGreenHedge, 31, 33).WithBuilding(kGreenHedge, 32, 33));
    const auto joined = [](TilePos tile, int joint) { return At(tile)->pBuildingGO()->Child(joint)->ActiveSelf(); };
    // Joint 0 belongs to the hedge with a neighbour at x + 1, so 30 and 31 show it and 32, the
    // last in the row, does not.
    EXPECT_TRUE(joined({30, 33}, 0) && joined({31, 33}, 0) && !joined({32, 33}, 0));

    BuildingMgr& town = BuildingMgr::instance();
    town.BeginEditExistBuilding(At({31, 33}));
    Wait(1);
    town.MoveEditingBuildingTo({32, 34});
    // Joint 1 answers to a neighbour at y + 1: the hedge at {32, 33} now meets the one at {32,
    // 34}, while {30, 33} is left alone. The joints change during the edit, before anything is
    // confirmed.
    EXPECT_TRUE(!joined({30, 33}, 0) && !joined({32, 34}, 0) && joined({32, 33}, 1));
    town.CancelBuild();
    EXPECT_TRUE(joined({30, 33}, 0) && joined({31, 33}, 0) && !joined({32, 33}, 1));
}

}  // namespace
}  // namespace tamwick
