#include "engine/audio/audio_source.h"
#include "engine/canvas/image.h"
#include "features/mine/mine_building.h"
#include "features/mine/mine_mgr.h"
#include "features/mine/mine_tiles.h"
#include "features/mine/page/mine_tile.h"
#include "features/mine/page/uip_mine.h"
#include "fx/audio/audio_system.h"
#include "items/item_mgr.h"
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
            .Edit([shaft](PlayerDataFromLocal& data) {
                data.mineLayerNum = shaft.current;
                data.mineCurrGroupSerialId = 1;
                data.mineLayerGroupId = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8};
                data.mineLayers.clear();
                for (int layer = 1; layer <= 20; ++layer) {
                    MineLayerUnit& unit = data.mineLayers.emplace_back();
                    unit.m_Layer = layer;
                    const bool given = layer <= std::ssize(shaft.layers);
                    for (int j = 0; j < 7; ++j) unit.m_TileList[j] = given ? shaft.layers[layer - 1][j] : T(Mud);
                }
            });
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
    EXPECT_TRUE(Says("level 14"));
    Look("mine_locked");
}

TEST_F(MinePlay, AtItsLevelTheMineOpensWithItsOwnMusicAndDepth) {
    StartTown(MineTown(14, CopperShaft()));
    EXPECT_TRUE(Mine().pIsUnlocked());
    OpenMine();
    EXPECT_EQ(Depth(), "4");
    Wait(2);
    EXPECT_EQ(Heard(), "happy");
    Look("mine_page");
    Tap("UIPMine/ImgTile/ImgClose");
    WaitUntilGone("UIPMine");
    Wait(2);
    EXPECT_EQ(Heard(), "normal");
}

TEST_F(MinePlay, TheSpadeDigsReachableMudAndTheOreFliesToTheShed) {
    StartTown(MineTown(14, CopperShaft(), 3));
    OpenMine();
    // Layer 1 is reached from above; the copper shows through.
    ASSERT_TRUE(Cell(1, 4)->pDigable());
    EXPECT_TRUE(Cell(1, 4)->pImgItem()->node().ActiveSelf());
    DragTool(1, CellAt(1, 4));
    EXPECT_EQ(Held(ItemId::Spade), 2u);
    Wait(1);
    EXPECT_EQ(Cell(1, 4)->pTileId(), Blank);
    Look("mine_dug");
    Tap(Target(Cell(1, 4)->pImgItem()->NodeRef()));
    EXPECT_EQ(Held(ItemId::CopperOre), 1u);
    Wait(2);

    Tap("UIPMine/ImgBarn");
    WaitUntilVisible("UIPMineralBarn");
    Wait(0.5f);
    Look("mineral_barn");
}

}  // namespace
}  // namespace tamwick
