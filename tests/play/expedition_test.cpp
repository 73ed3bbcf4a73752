#include "features/expedition/expedition_config.h"
#include "features/expedition/pages/island_flag.h"
#include "features/expedition/pages/item_odds.h"
#include "features/expedition/pages/science_load_page.h"
#include "features/expedition/pages/science_main_menu.h"
#include "features/expedition/science_station_building.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "support/play.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

class Expedition : public Play {
protected:
    static ScienceStationBuilding& Station() { return *ScienceStationBuilding::instance; }
    static ExpeditionUnit* Data() { return Station().pExpeditionData(); }

    void TapStation() {
        const Target station(Station().node().Child(0));
        GameView::PanTo(Game(), station);
        Tap(station);
    }
    void OpenIslands() {
        TapStation();
        WaitUntil("the islands", [] { return GameConfig::m_IsOnScience; });
        WaitUntilVisible("UIPScienceMainMenu");
        Wait(0.5f);
    }
    static Target IslandOf(const IslandPtr& island) { return Target(island->m_IslandTransform); }
    static uint32_t Held(int itemId) { return ItemMgr::instance().GetItemCnt(itemId); }
    static IslandPtr FirstIsland() { return Data()->m_Islands.front(); }

    void SelectIsland(const IslandPtr& island) {
        const Target target = IslandOf(island);
        GameView::PanTo(Game(), target);
        Tap(target);
        WaitUntil("the island panel", [] { return Station().pPage() && Station().pPage()->pPanelRightVisible(); });
        Wait(0.6f);
    }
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
        OpenIslands();
        SelectIsland(FirstIsland());
        OpenLoadPage();
        LoadCopper();
        Tap("UIPScienceLoad/ImgBg/BtnOK");
        WaitUntilGone("UIPScienceLoad");
    }
    static SaveBuilder Stocked() { return Town(24).With(ItemId::Coin, 5000).With(ItemId::Copper, 3); }
};

TEST_F(Expedition, BelowItsLevelTheStationIsLockedAndAtItAnIslandTurnsUp) {
    StartTown(Town(23));
    EXPECT_EQ(Data(), nullptr);
    TapStation();
    WaitUntilVisible("UIPLockPage");
    EXPECT_TRUE(Says("24"));
    Look("expedition_locked");
}

TEST_F(Expedition, TheStationOpensTheSeaWithTheFirstIslandAndItsFlag) {
    StartTown(Town(24));
    ASSERT_NE(Data(), nullptr);
    ASSERT_EQ(Data()->m_Islands.size(), 1u) << "the first attempt comes at once, with odds 1";
    OpenIslands();
    const IslandPtr island = Data()->m_Islands.front();
    ASSERT_TRUE(island->m_UICell);
    Wait(1.5f);
    EXPECT_EQ(island->m_UICell->pFill(), 0.115f);
    EXPECT_TRUE(Says(island->m_Config->pName()));
    Look("expedition_sea");
}

TEST_F(Expedition, LoadingABarRaisesTheOddsAndTheStartPaysAddsPointsAndSails) {
    StartTown(Stocked());
    OpenIslands();
    const IslandPtr island = FirstIsland();
    const ExpeditionIslandConfig& row = *island->m_Config;
    EXPECT_EQ(island->m_TotalExpPoint, row.m_HP);
    SelectIsland(island);
    EXPECT_EQ(Shown("UIPScienceMainMenu/ImgPanel/BeastAtk/Text"), fmt::format("0/{}", row.m_HP));
    EXPECT_FALSE(Shown("UIPScienceMainMenu/ImgConvene/ImgBg/ImgTime/Text").empty());
    Look("expedition_island_panel");

    OpenLoadPage();
    const Ref<UIPScienceLoad> load = UISystem::GetUIPage<UIPScienceLoad>();
    const float before = load->pOdds(1)->pTarget();
    EXPECT_EQ(Shown("UIPScienceLoad/ImgTool1/ImgNumBg/TxtNum"), "3");
    LoadCopper();
    EXPECT_EQ(load->pLoadedMetalId(), ItemId::Copper);
    EXPECT_GT(load->pOdds(1)->pTarget(), before);
    EXPECT_EQ(Shown("UIPScienceLoad/ImgTool1/ImgNumBg/TxtNum"), "2") << "the bar on board is counted out";
    Look("expedition_load");

    const uint32_t coins = Held(ItemId::Coin);
    Tap("UIPScienceLoad/ImgBg/BtnOK");
    WaitUntilGone("UIPScienceLoad");
    Wait(1);
    const ExpeditionBoat& boat = Data()->m_Boat;
    EXPECT_EQ(boat.State(), ExpeditionState::OUT);
    EXPECT_EQ(boat.m_MetalItemId, ItemId::Copper);
    EXPECT_EQ(Held(ItemId::Coin), coins - row.m_NeedItem.m_ItemNum);
    EXPECT_EQ(Held(ItemId::Copper), 2u);
    EXPECT_EQ(island->m_CurrExpPoint, row.m_ExpeditionAtk);
    EXPECT_FLOAT_EQ(island->m_UICell->pFill(),
                    0.115f + 0.885f * static_cast<float>(row.m_ExpeditionAtk) / static_cast<float>(row.m_HP));
    // It first turns about, for a twentieth of the voyage.
    Wait(14);
    ASSERT_TRUE(Station().pMyBoatInIslandScene());
    EXPECT_GT(glm::distance(Station().pMyBoatInIslandScene()->m_NPC->Position(),
                            ScienceStationBuilding::m_MyBoatInIslandScenePos),
              0.3f)
        << "the boat is on its way";
    Look("expedition_sailing");

    Tap("UIPScienceMainMenu/BtnHome");
    WaitUntil("the town", [] { return !GameConfig::m_IsOnScience && !UISystem::GetUIPage<UIPScienceMainMenu>(); });
    Wait(1);
    ASSERT_TRUE(Station().pBoatOutFlag());
    ASSERT_TRUE(Station().pBoatTimeLabel());
    GameView::PanTo(Game(), Target(Station().pBoatOutFlag()));
    Wait(0.5f);
    Look("expedition_flag_in_town");
}

}  // namespace
}  // namespace tamwick
