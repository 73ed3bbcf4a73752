#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "foundation/ids.h"
#include "player/game_data_local_storge.h"
#include "support/play.h"

namespace tamwick {
namespace {

// Any feature that is gathered but not restored, or restored too early, shows up here as a difference.
TEST_F(Play, ARestartRestoresAllThatWasSaved) {
    constexpr uint64_t QUIT_TIME = 1234;
    const auto withUnusedValues = [](PlayerDataFromLocal& data) {
        data.opaqueIdList = {-3, 9};
        data.lastQuitCoopTime = QUIT_TIME;
        data.wasRating = true;
        data.heartNum = 5;
    };
    const SaveBuilder town = Town(14).WithPlenty().Grown().Edit(withUnusedValues);
    EarlierRun([&] { StartTown(town); });
    StartTown();

    GameDataLocalStorge& store = GameDataLocalStorge::instance();
    const PlayerDataFromLocal& loaded = store.pData();
    PlayerDataFromLocal written = GameDataLocalStorge::Read(store.Write().value()).value();
    EXPECT_FALSE(loaded.orderList.empty());
    EXPECT_GT(loaded.storyTaskId, 0);
    EXPECT_EQ(written.buildingList.size(), town.Build().buildingList.size());
    EXPECT_EQ(written.itemList, town.Build().itemList);
    EXPECT_EQ(written.lastQuitCoopTime, QUIT_TIME);
    EXPECT_TRUE(written.wasRating);

    // Only the clock has moved.
    written.timestamp = loaded.timestamp;
    written.loginLastTime = loaded.loginLastTime;
    EXPECT_EQ(written.buildingList, loaded.buildingList);
    EXPECT_EQ(written.roadDataList, loaded.roadDataList);
    EXPECT_EQ(written.orderList, loaded.orderList);
    EXPECT_EQ(written.recordList, loaded.recordList);
    EXPECT_EQ(written.achiList, loaded.achiList);
    EXPECT_TRUE(written == loaded);
}

// A signed save can still hold what no town can: the game plays on without it, says what it left out, and keeps the
// file as it was.
TEST_F(Play, ARestoreThatLeavesSomethingOutKeepsTheFileAsItWas) {
    const SaveBuilder town = Town(8).Edit([](PlayerDataFromLocal& data) {
        data.roadDataList.push_back(data.roadDataList.at(0));
        data.roadDataList.push_back({-40, 900, data.roadDataList.at(0).m_RoadId});
        data.itemList.push_back({59999, 4});
        // More than a whole int: once it came to nothing, with no word of it.
        data.itemList.push_back({ItemId::Pearl, 2147483648u});
    });
    town.Install();
    const auto installed = Files::Read(Platform::DataFolder() / GameDataLocalStorge::FILE_NAME);
    StartTown();
    EXPECT_TRUE(WasLogged("where a road lies already was left out"));
    EXPECT_TRUE(WasLogged("(-40, 900), off the island was left out"));
    EXPECT_TRUE(WasLogged("4 of item 59999, which no table knows was left out"));
    EXPECT_TRUE(WasLogged("2147483648 of item 1088, more than one stack can hold was left out"));
    EXPECT_EQ(Files::Read(Platform::DataFolder() / "gde3a4dskw.kept-1"), installed);
    const auto written = GameDataLocalStorge::Read(GameDataLocalStorge::instance().Write().value()).value();
    EXPECT_EQ(written.roadDataList.size(), town.Build().roadDataList.size() - 2);
    EXPECT_EQ(written.itemList.size(), town.Build().itemList.size() - 2);
}

}  // namespace
}  // namespace tamwick
