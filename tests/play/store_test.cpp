/*
 * Plays the building store through its interface: a test starts a town from a described save,
 * opens the store, taps a class, tab or row, then reads the page and the managers for the result.
 * The fixture turns labels and building ids into tap targets, so the node paths are spelled in one
 * place. The page settles over time, hence the waits after a visit or a scroll.
 */
#include "engine/canvas/recycling_list.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/store/store_page.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// The storage test writes this building id into the save and expects the same id in hand after
// tapping the first storage cell.
constexpr int Daisies = 3201;

class StorePlay : public Play {
protected:
    static std::string Store(std::string path) { return "UIPBuildingStore/ImgBuildingStore/" + path; }
    static std::string Class(int label) { return Store(fmt::format("RootLabelsMask/AllContents/Btn{}", label)); }
    static std::string Tab(int label) { return Store(fmt::format("TagMask/TagBtns/{}", label)); }
    static Ref<UIPBuildingStore> Page() { return UISystem::GetVisibleUIPage<UIPBuildingStore>(); }
    static Target CellOf(int buildingId) {
        // The lookup runs when the target is resolved, not when it is made, so a target can be
        // built for a cell that does not exist. The decorations test relies on that for its sign.
        return {"a store cell", [=] { return Page()->GetStoreCellByBuildingId(buildingId); }};
    }
    // Needs a building in hand, since it reads through pEditingBuilding() without a check.
    static int LiftedId() { return BuildingMgr::instance().pEditingBuilding()->pConfig().m_Id; }

    void OpenStore() { Tap("UIPMainGameMenu/*/BtnBuildingEntry"); }
    void Visit(int label) {
        Tap(Class(label));
        Wait(0.5f);
    }
};

TEST_F(StorePlay, ChoosingARowLiftsItsBuildingAndChargesNothing) {
    StartTown(Town(5).With(ItemId::Coin, 500));
    OpenStore();
    Visit(StoreLabel::Farming);
    EXPECT_TRUE(Says("Farming"));
    Tap(CellOf(BuildingId::Farmland));
    WaitUntilGone("UIPBuildingStore");
    EXPECT_EQ(LiftedId(), BuildingId::Farmland);
    EXPECT_EQ(PlayerMgr::instance().pCoin(), 500u);
}

TEST_F(StorePlay, NewsIsShownOnceAndLockedRowsAreNoChoice) {
    StartTown(Town(5));
    OpenStore();
    Wait(0.5f);
    Look("store_root");
    EXPECT_TRUE(Visible(Class(3) + "/RedPoint"));
    Visit(3);
    Look("store_workshops");
    EXPECT_TRUE(Visible(CellOf(BuildingId::XianBingFactory).Find()->Child("RedPoint")));

    // At level 5 the last row is expected to be locked. The assertion stops the test if it is not,
    // as the refused tap below would then prove nothing.
    const StoreConfigUnit& last = *Page()->ShownRows().back();
    ASSERT_TRUE(last.m_LevelLimit);
    Page()->ScrollToStoreItem(last.m_Id);
    Wait(0.5f);
    Tap(CellOf(last.m_RelevantBuildingId));
    EXPECT_FALSE(BuildingMgr::instance().pEditingBuilding());

    Tap(Store("BtnBack"));
    Wait(0.5f);
    EXPECT_FALSE(Visible(Class(3) + "/RedPoint"));
    EXPECT_TRUE(Page()->ShownRows().empty());
}

TEST_F(StorePlay, DecorationsHaveTabsAndTheFirstIsTheStorage) {
    StartTown(Town(20).Edit([](PlayerDataFromLocal& data) { data.recycleBuildingList = {{Daisies, 1, 2}}; }));
    OpenStore();
    Visit(StoreLabel::Decoration);
    Look("store_decorations");
    // Counted before a tab is chosen, so that the tab can be shown to narrow the list.
    const size_t all = Page()->ShownRows().size();
    Tap(Store("ImgTagRight"));
    Tap(Tab(7));
    EXPECT_LT(Page()->ShownRows().size(), all);
    EXPECT_FALSE(CellOf(BuildingId::Sign01).Find()) << "it stands in the town already";

    Tap(Store("ImgTagLeft"));
    Tap(Tab(StoreLabel::StorageChild));
    Wait(0.5f);
    Look("store_storage");
    EXPECT_TRUE(Says(GameConfig::GetString("RecycleBuilding.Text1") + "2"));
    Tap(Page()->pScrollView()->CellAt(0));
    EXPECT_EQ(LiftedId(), Daisies);
    EXPECT_TRUE(BuildingMgr::instance().pIsEditingNewRecycleBuilding());
}

TEST_F(StorePlay, AJumpEndsOnAHighlightedRowAndEveryClassFitsInChinese) {
    options.locale = "zh_CN";
    StartTown(Town(30).InLanguage(ELangType::CHS));
    BuildingMgr::StoreWantedAt.Raise(BuildingId::SmeltingFurnace);
    Wait(0.8f);
    Look("store_jump_zh");
    EXPECT_EQ(Shown(Store("TxtTile/Text")), "工坊");
    EXPECT_TRUE(Visible(CellOf(BuildingId::SmeltingFurnace).Find()->Find("Btn_mask_V")));
    for (int label = 1; label <= StoreLabel::Count; ++label) {
        // The jump has left the store inside a class, and so does each pass of this loop, so going
        // back comes first.
        Tap(Store("BtnBack"));
        Visit(label);
        EXPECT_FALSE(Page()->ShownRows().empty());
        Look(fmt::format("store_class{}_zh", label));
    }
}

}  // namespace
}  // namespace tamwick
