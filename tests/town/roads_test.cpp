/*
 * Drives the road editor as a finger would and compares the path being drawn, the pieces on show
 * and the saved roads. A touch goes through Draw, which changes just the editing path and its
 * preview; SaveRoadEditingList or SaveRoadDelete makes the change real, and ExitEditorState drops
 * it. The number after the underscore in a piece's name depends on which neighbouring tiles have
 * road, so the names show whether the joints are right.
 */
#include "engine/scene/scenes.h"
#include "player/player_mgr.h"
#include "town/town_fixture.h"

namespace tamwick {
namespace {

using testing::ElementsAre;
using testing::Pair;

class Roads : public Town {
protected:
    // The base must stand the town up first, and the road editor is entered from the general
    // editing state. Road 1 is the kind drawn unless a test picks another.
    void SetUp() override {
        Town::SetUp();
        town().EnterEditorState();
        ASSERT_TRUE(town().EnterRoadEditorState());
        town().pEditingRoadId = 1;
    }

    // One touch: down on the first tile, then over the others. Gives the last answer.
    static bool Draw(const std::vector<TilePos>& tiles) {
        bool taken = false;
        // Just the first tile is flagged as a touch down; that flag lets the path be taken up at
        // its other end.
        for (size_t i = 0; i < tiles.size(); ++i) taken = town().AddRoadEditingUnit(Tile(tiles[i]), i == 0);
        return taken;
    }

    static std::vector<TilePos> Path() {
        std::vector<TilePos> tiles;
        for (const RoadEditingUnit& unit : town().pRoadEditingList()) tiles.push_back(unit.m_Tile->Index());
        return tiles;
    }

    // The pieces that can be seen, as "x,y" and template.
    static std::multimap<std::string, std::string> Pieces() {
        RunFrames();
        // A multimap, so that two pieces left on one tile count as 2 instead of hiding each other.
        std::multimap<std::string, std::string> pieces;
        for (const Ref<Node>& node : Scenes::Roots()) {
            if (!node->ActiveSelf() || !node->Name().starts_with("road") || node->Name()[4] == '-') continue;
            const TilePos tile = TilemapMgr::GetTilePos(node->Position());
            pieces.emplace(fmt::format("{},{}", tile.x, tile.y), node->Name());
        }
        return pieces;
    }
};

TEST_F(Roads, ABendWithAStepBackIsConfirmedErasedAndRestored) {
    // The diagonal step to 6,6 is filled in through 6,5, and going back from 6,7 to 6,6 takes 6,7
    // off again.
    Draw({{5, 5}, {6, 6}, {6, 7}, {6, 6}});
    EXPECT_THAT(Path(), ElementsAre(TilePos{5, 5}, TilePos{6, 5}, TilePos{6, 6}));
    EXPECT_EQ(town().GetRoadUnitCnt(), 0);
    town().SaveRoadEditingList();
    const auto bend = ElementsAre(Pair("5,5", "road1_22"), Pair("6,5", "road1_19"), Pair("6,6", "road1_8"));
    EXPECT_THAT(Pieces(), bend);
    // A reload must work out the same joints from the saved tiles alone.
    Load(Saved());
    EXPECT_THAT(Pieces(), bend);

    town().pEditingRoadId = RoadEditor::kEraser;
    EXPECT_FALSE(town().MarkDeleteRoad(Tile({7, 7})));
    EXPECT_TRUE(town().MarkDeleteRoad(Tile({6, 5})));
    town().SaveRoadDelete();
    // Without the corner both ends have no neighbour left, so they change to the same single
    // piece.
    const auto stumps = ElementsAre(Pair("5,5", "road1_6"), Pair("6,6", "road1_6"));
    EXPECT_THAT(Pieces(), stumps);
    Load(Saved());
    EXPECT_THAT(Pieces(), stumps);
    // Three tiles were laid and one erased, and the record follows the two that remain.
    EXPECT_EQ(PlayerMgr::instance().GetRecordsValue(ERecordsType::SetRoadCount), 2);
}

TEST_F(Roads, APathGrowsOnlyFromItsEndsAndNeverSkips) {
    // 9,5 is two tiles from the end 7,5, and a straight gap is not filled in.
    EXPECT_FALSE(Draw({{5, 5}, {6, 5}, {7, 5}, {9, 5}}));
    // 6,7 touches neither end of the path.
    EXPECT_FALSE(Draw({{6, 7}}));
    // 4,5 lies beside the head 5,5, so the path now grows at its front.
    EXPECT_TRUE(Draw({{4, 5}, {4, 6}}));
    EXPECT_THAT(Path(), ElementsAre(TilePos{4, 6}, TilePos{4, 5}, TilePos{5, 5}, TilePos{6, 5}, TilePos{7, 5}));
}

TEST_F(Roads, ACrossingKeepsOnePieceWhicheverVisitIsTakenBack) {
    // The path crosses itself on 5,5, which is listed twice but must show one piece.
    Draw({{5, 5}, {6, 5}, {6, 6}, {5, 6}, {5, 5}, {5, 4}});
    ASSERT_EQ(Pieces().count("5,5"), 1u);
    Draw({{5, 5}});  // the head, which owns the piece
    town().AddRoadEditingUnit(Tile({6, 5}), false);
    ASSERT_EQ(Path().front(), (TilePos{6, 5}));
    town().SaveRoadEditingList();
    // Six visits less the one taken back leave five different tiles; 5,5 still joins 6,5, 5,6 and
    // 5,4.
    EXPECT_EQ(town().GetRoadUnitCnt(), 5);
    ASSERT_EQ(Pieces().count("5,5"), 1u);
    EXPECT_EQ(Pieces().find("5,5")->second, "road1_11");
}

TEST_F(Roads, DrawingOverARoadPreviewsItAndCancellingUndoesAll) {
    Draw({{5, 5}, {6, 5}});
    town().SaveRoadEditingList();
    const auto before = Pieces();

    town().pEditingRoadId = 2;
    Draw({{6, 5}, {6, 6}});
    // The preview swaps road 1 for road 2 on 6,5, and the joints run on between the two kinds.
    EXPECT_THAT(Pieces(), ElementsAre(Pair("5,5", "road1_22"), Pair("6,5", "road2_19"), Pair("6,6", "road2_8")));
    town().ExitEditorState();
    EXPECT_EQ(Pieces(), before);
    EXPECT_EQ(Saved().roadDataList.back().m_RoadId, 1);
}

TEST_F(Roads, WaterAndBuildingsAreRefusedWithAtMostOneTipInTwoSeconds) {
    Stand(kField, {5, 5});
    EXPECT_FALSE(Draw({{kWaterX, 5}}));
    EXPECT_FALSE(Draw({{5, 5}}));
    RunSeconds(2.1f);
    EXPECT_FALSE(Draw({{5, 5}}));
    // Three refusals give two tips: the second came right after the first and stayed silent, the
    // third came 2.1 seconds later.
    EXPECT_THAT(m_Refusals, ElementsAre("Common.T49", "Common.T48"));
    EXPECT_TRUE(Path().empty());
}

}  // namespace
}  // namespace tamwick
