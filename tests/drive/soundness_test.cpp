#include "drive/soundness.h"

#include <gmock/gmock.h>

#include "save/sample_save.h"

namespace tamwick {
namespace {

using testing::ElementsAre;

TEST(Soundness, ChangedBlocksNamesEachFeatureWhoseSaveDiffers) {
    const PlayerDataFromLocal full = FullSave();
    EXPECT_THAT(Soundness::ChangedBlocks(full, full), ElementsAre());

    PlayerDataFromLocal fished = full;
    fished.fishBookList.front().m_MaxWeight += 1;
    fished.mineLayers.clear();
    EXPECT_THAT(Soundness::ChangedBlocks(full, fished), ElementsAre("fishing", "mine"));

    // The sample fills every block, so a start that restored nothing would be told of each.
    EXPECT_EQ(Soundness::ChangedBlocks(full, PlayerDataFromLocal{}).size(), 25u)
        << testing::PrintToString(Soundness::ChangedBlocks(full, PlayerDataFromLocal{}));
}

}  // namespace
}  // namespace tamwick
