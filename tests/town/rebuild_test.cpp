/*
 * Checks how a town is put back from a save, and how the map's own scenery mixes with what the
 * player placed. Records and signed decoration bytes are made by hand and given to the town or to
 * TilemapMgr; the result is read from the live objects or from what would be saved again. Where
 * both are used, the decoration is read before the save is loaded, so that the player's things are
 * fitted to it.
 */
#include <fstream>

#include "player/game_data_local_storge.h"
#include "save/save_stream.h"
#include "save/secrets.h"
#include "save/signature.h"
#include "town/town_fixture.h"

namespace tamwick {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

struct Progress final : RebuildProgress {
    std::vector<float> ceilings;
    void SetText(const std::string&) override {}
    void SetMaxProgress(float progress) override { ceilings.push_back(progress); }
    void FasterProgress(bool) override {}
};

// The numbers run as a count of buildings with id, x and y for each, then a count of roads in the
// same form.
Bytes DecorationFile(std::vector<int> numbers) {
    SaveStream out;
    for (int& number : numbers) out.I32(number);
    return Signature::Sign(out.TakeBytes(), Secrets::DECORATION_SALT);
}

TEST_F(Town, TheRebuildMakesFifteenBuildingsAFrameAndReportsOnce) {
    PlayerDataFromLocal save;
    for (int i = 1; i <= 31; ++i) save.buildingList.push_back(Record(i * 2, kField, {i, 1}));
    Progress progress;
    int reports = 0;
    TownRebuild::LoginProgress = [&] { return &progress; };
    TownRebuild::TownRebuilt.Connect(Forever, [&] { ++reports; });

    town().OnRecvPlayerDataNew(save);
    town().OnRecvRoadDataListNew(save);
    // The first batch is made within the calls above, before a frame has run; the other 16 take
    // two more.
    EXPECT_EQ(town().GetBuildingCount(kField), 15);
    // A save taken halfway must still hold all 31 records, not just the 15 that stand, or quitting
    // now would lose buildings.
    PlayerDataFromLocal midway = save;
    town().WriteTo(midway);
    EXPECT_EQ(midway, save);

    RunFrames(2);
    EXPECT_EQ(reports, 1);
    // The last batch, a single record, sets no ceiling. The first ceiling is 0.3 + 0.6 * 15 / 31,
    // about 0.59.
    EXPECT_THAT(progress.ceilings, ElementsAre(FloatEq(0.3f + 0.6f * 15 / 31), FloatEq(0.3f + 0.6f * 30 / 31)));
    // The highest id loaded is 31 * 2 = 62, and new ids must not collide with it.
    EXPECT_EQ(town().GenerateBuildingId(), 63u);
}

TEST_F(Town, OddRecordsCostNoMoreThanThemselves) {
    ASSERT_TRUE(GameDataLocalStorge::DoInit());
    const std::filesystem::path file = GameDataLocalStorge::instance().pPath();
    std::ofstream(file) << "the save";
    PlayerDataFromLocal save;
    save.buildingList = {Record(1, kBakery, {5, 5}), Record(2, 9999, {8, 5}), Record(1, kField, {9, 5})};
    save.buildingList[0].m_Level = 7;
    save.roadDataList = {{1, 1, 2}, {1, 1, 3}, {-4, 1, 1}};
    Load(save);

    // The table ends at level 2, so level 7 borrows that row, while the save keeps the 7.
    EXPECT_EQ(town().GetBuildingById(1)->pConfig().m_BuildingLevel, 2);
    EXPECT_EQ(Saved().buildingList[0].m_Level, 7);
    // The field stands although its id 1 is taken by the bakery.
    EXPECT_EQ(town().GetBuildingCount(kField), 1);
    // The second road on tile 1,1 and the one off the map are dropped; the first on a tile wins.
    EXPECT_THAT(Saved().roadDataList, ElementsAre(RoadDataUnit{1, 1, 2}));
    EXPECT_TRUE(TakeError("unknown kind 9999"));
    const auto isCopy = [](const auto& entry) { return entry.path().string().find("kept") != std::string::npos; };
    EXPECT_EQ(std::ranges::count_if(std::filesystem::directory_iterator(file.parent_path()), isCopy), 1);
}

TEST_F(Town, TheMapsOwnSceneryDisplacesAndJoinsThePlayers) {
    TilemapMgr::ReadDecoration(DecorationFile({2, kHedge, 10, 10, kStatue, 20, 20, 1, 3, 5, 5}));
    PlayerDataFromLocal save;
    save.buildingList = {Record(1, kHedge, {11, 10}), Record(2, kStatue, {20, 20}), Record(3, kField, {20, 20})};
    save.roadDataList = {{5, 5, 1}, {5, 6, 1}, {6, 5, 1}};
    Load(save);

    // The map's statue displaces the player's statue on 20,20 but not the field there.
    EXPECT_FALSE(town().GetBuildingById(2));
    EXPECT_TRUE(town().GetBuildingById(3));
    const Ref<Node> hedge = TilemapMgr::m_DecBuildingList[0].go;
    EXPECT_TRUE(hedge->Child(0)->ActiveSelf());
    EXPECT_FALSE(hedge->Child(1)->ActiveSelf());
    EXPECT_FALSE(town().GetRoadUnit(5, 5));
    EXPECT_EQ(TilemapMgr::m_DecRoadList[0].go->Name(), "road3_17");
    EXPECT_EQ(town().GetRoadUnit(5, 6)->m_RoadGO->Name(), "road1_8");
}

TEST_F(Town, ADamagedDecorationFileGivesWhatCanBeTrusted) {
    Bytes altered = DecorationFile({1, kStatue, 1, 1, 0});
    // One changed bit breaks the signature, and then nothing of the file is used.
    altered[8] ^= 1;
    TilemapMgr::ReadDecoration(altered);
    EXPECT_TRUE(TilemapMgr::m_DecBuildingList.empty());

    // Properly signed, so it is read: the unknown id is skipped, the statue on 2,2 is kept, and
    // the third entry ends after its x.
    TilemapMgr::ReadDecoration(DecorationFile({3, 9999, 1, 1, kStatue, 2, 2, kStatue, 3}));
    ASSERT_EQ(TilemapMgr::m_DecBuildingList.size(), 1u);
    EXPECT_TRUE(TilemapMgr::HasDecorationBuilding(2, 2));
    EXPECT_TRUE(TakeError("unknown id 9999"));
    EXPECT_TRUE(TakeError("cut short"));
}

}  // namespace
}  // namespace tamwick
