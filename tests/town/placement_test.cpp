/*
 * Checks how buildings are placed, moved, stored and taken out again. A building is first lifted
 * into the editor, then moved, then either set down by BuildOn or put back by CancelBuild; the
 * tests compare the tile map, the building list and the save after each outcome. Lifting and
 * dropping are animated, so a test runs some time before it moves or confirms a building, except
 * where acting too early is the point.
 */
#include "engine/world/renderer.h"
#include "foundation/layer_idx.h"
#include "player/player_mgr.h"
#include "town/town_fixture.h"
#include "ui/page/block_op.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using testing::ElementsAre;

TEST_F(Town, ABlockedPlacementIsRefusedWithItsReason) {
    Stand(kField, {30, 30});
    town().AddRoadUnit(*Tile({34, 20}), 1);
    const struct {
        int kind;
        TilePos tile;
        const char* text;
    } cases[] = {
        {kBakery, {29, 29}, "BuildingError.NoSpace"},  // a building under its last tile
        {kField, kRetained, "BuildingError.NoSpace"},
        {kBakery, {63, 50}, "BuildingError.NoSpace"},  // half off the map
        {kBakery, {34, 20}, "BuildingError.NoSpace"},  // a road counts for more than the water
        {kBakery, {34, 25}, "BuildingError.TerrainWater"},
        {kBuoy, {20, 20}, "BuildingError.TerrainLand"},
    };
    for (const auto& [kind, tile, text] : cases) {
        // Emptied for each case, so that exactly one reason must come from this attempt.
        m_Refusals.clear();
        const Ref<Building> lifted = Offer(kind, tile);
        EXPECT_FALSE(town().BuildOn());
        EXPECT_THAT(m_Refusals, ElementsAre(text));
        EXPECT_EQ(town().pEditingBuilding(), lifted);
        // A refusal leaves the building lifted; it has to be put away before the next case can
        // offer another.
        town().CancelBuild();
    }
    EXPECT_EQ(town().GetBuildingList().size(), 1u);
    EXPECT_TRUE(IsTaken({30, 30})) << "a building that hovered over the field freed its tile";
}

TEST_F(Town, ANewBuildingCanBeSetDownOnceItHasDroppedIn) {
    town().BeginEditNewBuilding(Row(kField), Tile({20, 20}));
    // Comes while the building is still dropping in, so it must be ignored: the field ends up on
    // {20, 20}.
    town().MoveEditingBuildingTo({21, 21});
    EXPECT_FALSE(town().BuildOn());
    RunSeconds(0.5f);

    const Ref<Building> field = town().BuildOn();
    ASSERT_TRUE(field);
    RunSeconds(1);
    EXPECT_EQ(field->node().Position(), TilemapMgr::GetWorldPos({20, 20}));
    EXPECT_EQ(town().GetBuildingById(field->pId), field);
    EXPECT_TRUE(IsTaken({20, 20}));
    EXPECT_FALSE(town().pIsBuildingEditorState());
    EXPECT_EQ(PlayerMgr::instance().GetRecordsValue(ERecordsType::HaveFarmlandCount), 1);
}

TEST_F(Town, TheNextOfAKindStartsOnTheFirstFreeTileBesideTheNewest) {
    EXPECT_EQ(town().GetNewBuildingTargetTilePos(Row(kField)), kMiddle);
    Stand(kField, {10, 10});
    Stand(kField, kRetained - TilePos{1, 0});
    Stand(kStatue, kRetained + TilePos{0, 1});
    // The newest field stands at kRetained - {1, 0}. Its neighbour at +{1, 0} is kRetained, where
    // nothing can be placed, and the one at +{1, 1} holds the statue, so +{0, 1} is taken. The
    // older field at {10, 10} plays no part.
    EXPECT_EQ(town().GetNewBuildingTargetTilePos(Row(kField)), (kRetained + TilePos{-1, 1}));
}

TEST_F(Town, AMoveIsSavedOnlyOnceItIsConfirmed) {
    const Ref<Building> bakery = Stand(kBakery, {20, 20});
    const auto carryTo = [&](TilePos tile) {
        town().BeginEditExistBuilding(bakery);
        RunSeconds(0.4f);
        town().MoveEditingBuildingTo(tile);
    };
    carryTo({25, 25});
    // While the bakery hovers over {25, 25} the save still has its old place, so quitting now
    // would lose nothing.
    EXPECT_EQ(Saved().buildingList[0].m_PosX, 20);
    town().CancelBuild();
    RunSeconds(0.4f);
    EXPECT_EQ(bakery->node().Position(), TilemapMgr::GetWorldPos({20, 20}));
    EXPECT_TRUE(IsTaken({21, 21}));

    carryTo({21, 20});  // onto half of its own place
    ASSERT_TRUE(town().BuildOn());
    EXPECT_EQ(Saved().buildingList[0].m_PosX, 21);
    // The bakery covers two by two tiles: moving from x 20 to 21 frees column 20, keeps 21 and
    // takes 22. Its own old tiles must not count as an obstacle.
    EXPECT_FALSE(IsTaken({20, 20}));
    EXPECT_TRUE(IsTaken({22, 21}));
}

TEST_F(Town, SwitchingFromABlockedBuildingPutsItBack) {
    const Ref<Building> first = Stand(kField, kRetained);  // a save may hold what could not be placed now
    const Ref<Building> second = Stand(kField, {22, 20});
    town().BeginEditExistBuilding(first);
    first->MoveTo({kWaterX, 20});
    // The area cannot be edited, so the switch is refused.
    EXPECT_FALSE(town().ChangeToEdit(town().InitBuildingByData(Record(13, kArea, {50, 50}))));
    ASSERT_TRUE(town().ChangeToEdit(second));
    RunSeconds(0.4f);
    // Goes back to where it stood, even though a new building would be refused on that tile.
    EXPECT_EQ(first->node().Position(), TilemapMgr::GetWorldPos(kRetained));
    EXPECT_EQ(town().pEditingBuilding(), second);
    EXPECT_TRUE(town().pIsBuildingEditorState());
}

TEST_F(Town, AStoredBuildingComesBackWithItsModelAsGoodAsNew) {
    const Ref<Building> statue = Stand(kStatue, {20, 20});
    const Ref<Node> model = statue->pBuildingGO();
    // Leaves the model faded when it is stored, so that the checks below can tell whether reuse
    // resets it.
    statue->FadeOut(0);
    town().BeginEditExistBuilding(statue);
    RunSeconds(0.4f);
    town().RecycleEditingBuilding();
    EXPECT_FALSE(IsTaken({20, 20}));
    EXPECT_THAT(Saved().recycleBuildingList, ElementsAre(RecycleBuildingUnitData{kStatue, 1, 1}));

    const RecycleRecord record = town().GetRecycleBuilding(kStatue);
    town().BeginEditNewRecycleBuilding(record);
    RunSeconds(0.7f);
    const Ref<Building> again = town().BuildOn();
    ASSERT_TRUE(again);
    // The very node that was stored is used again, which is why its fade and colour have to be
    // reset.
    EXPECT_EQ(again->pBuildingGO(), model);
    EXPECT_FALSE(model->Get<Renderer>()->Fade());
    EXPECT_EQ(model->Get<Renderer>()->GetColor(), Color::White());
    // The record fetched earlier stays readable with a count of 0, while the save leaves out empty
    // ones.
    EXPECT_EQ(record->m_Num, 0);
    EXPECT_TRUE(Saved().recycleBuildingList.empty());
}

TEST_F(Town, ANewSignSendsTheOldOneToStorageAndKeepsTheTilesTheyShared) {
    Stand(kSign, {20, 20});
    const Ref<Building> sign = Offer(kSign, {21, 20});
    ASSERT_TRUE(town().BuildOn());
    EXPECT_THAT(town().GetBuildingList(), ElementsAre(sign));
    EXPECT_EQ(town().GetRecycleBuildingCnt(kSign), 1);
    EXPECT_FALSE(IsTaken({20, 20}));
    // Both signs cover this tile. Removing the old one must not free it under the new one.
    EXPECT_TRUE(IsTaken({21, 20}));
}

// A sign bought while one stands starts on the standing one's tile; the camera glides there unless that tile is at the
// screen's centre. Taken from storage, the sign measures from the tile below the camera itself, which is never the
// tile that the camera looks at, so the camera always glides.
TEST_F(Town, ASignFromStorageMeasuresTheCamerasGlideFromBelowTheCamera) {
    Stand(kSign, {20, 20});
    Offer(kSign, kMiddle);
    // Replaces the first sign, which puts one into storage for the second half of the test.
    ASSERT_TRUE(town().BuildOn());
    ASSERT_EQ(town().GetRecycleBuildingCnt(kSign), 1);
    LookAt(kMiddle);
    // Lets the camera come to rest, so that blocked input below can only come from a new glide.
    RunSeconds(0.5f);

    town().BeginEditNewBuilding(Row(kSign));
    EXPECT_EQ(town().pEditingBuilding()->pTilePos(), kMiddle);
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
    town().CancelBuild();
    RunSeconds(0.5f);

    town().BeginEditNewRecycleBuilding(town().GetRecycleBuilding(kSign));
    EXPECT_EQ(town().pEditingBuilding()->pTilePos(), kMiddle);
    // Same tile and same view as for the bought sign, but now input is blocked, as the camera is
    // gliding.
    EXPECT_TRUE(UISystem::pUIBlockOP().IsBlock());
}

TEST_F(Town, LeavingTheEditorBringsHiddenBuildingsBackOnTheirOwnLayers) {
    const Ref<Building> statue = Stand(kStatue, kMiddle);
    // A child with a layer of its own, 10: restoring has to give each part its own layer back, not
    // one layer for the whole model.
    const Ref<Node> part = statue->pBuildingGO()->Child("JointY");
    const auto moveWhileHidden = [&] {
        BuildingMgr::SHOW_BUILDING_ON_EDIT = false;
        town().BeginEditExistBuilding(statue);
        town().BuildOn();
    };
    moveWhileHidden();
    RunSeconds(0.4f);
    EXPECT_EQ(part->Layer(), LayerIdx::LAYER_INVISIBLE);
    town().ExitEditorState();
    EXPECT_EQ(part->Layer(), 10);

    moveWhileHidden();
    // The hiding is still pending here. Leaving must cancel it, or the statue would vanish in the
    // town a moment later; the wait that follows gives it time to show.
    town().ExitEditorState();  // before it has hidden again
    RunSeconds(0.4f);
    EXPECT_EQ(part->Layer(), 10);
}

}  // namespace
}  // namespace tamwick
