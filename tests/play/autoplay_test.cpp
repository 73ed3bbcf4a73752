#include "drive/autoplay/autoplay.h"

#include "support/play.h"

namespace tamwick {
namespace {

// The way to level 12 takes too long for a test: see docs/economy.md.
TEST_F(Play, TheScriptedPlayerFarmsBuildsAndDeliversThroughALevel) {
    StartTown(Town(3).WithBuilding(BuildingId::XianBingFactory, 31, 33));
    const Autoplay::LevelReport report = Autoplay::PlayTo(Game(), 4).at(0);
    EXPECT_EQ(report.slips, 0);
    EXPECT_GT(report.orders, 0);
    EXPECT_GT(report.task, 31001);
    EXPECT_TRUE(FindBuilding(BuildingId::CowFarm));
    EXPECT_LT(report.longestWait, 60);
}

TEST_F(Play, AnEmptyPurseAndAFullBarnAreNoDeadEnd) {
    StartTown(Town(3).WithBuilding(BuildingId::XianBingFactory, 31, 33).With(ItemId::Coin, 0).With(ItemId::Wheat, 64));
    EXPECT_EQ(Autoplay::PlayTo(Game(), 4).at(0).slips, 0);
}

}  // namespace
}  // namespace tamwick
