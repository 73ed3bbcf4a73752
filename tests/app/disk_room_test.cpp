#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "app/update/disk_room.h"
#include "engine/base/files.h"
#include "support/frames.h"

namespace tamwick {
namespace {

// The start says how much room it needs and how much is left. Rounded the same way, a disk a few kilobytes short
// read "needs 1.1 MB free, and 1.1 MB is left".
TEST(DiskRoom, WhatIsNeededRoundsUpAndWhatIsLeftDown) {
    constexpr uint64_t kMega = 1024 * 1024;
    struct Case {
        uint64_t bytes;
        const char* up;
        const char* down;
    };
    for (const Case& size : {
             Case{0, "0 KB", "0 KB"},
             Case{1, "1 KB", "0 KB"},
             Case{1500, "2 KB", "1 KB"},
             Case{kMega, "1.0 MB", "1.0 MB"},
             Case{kMega + kMega / 20, "1.1 MB", "1.0 MB"},
             Case{kMega + 1, "1.1 MB", "1.0 MB"},
             Case{3 * kMega + kMega / 2, "3.5 MB", "3.5 MB"},
         }) {
        EXPECT_EQ(DiskRoom::SizeText(size.bytes), size.up) << size.bytes;
        EXPECT_EQ(DiskRoom::SizeText(size.bytes, DiskRoom::Round::Down), size.down) << size.bytes;
    }
    // Needed a little more than is left: the two figures never read the same.
    EXPECT_NE(DiskRoom::SizeText(kMega + 180 * 1024), DiskRoom::SizeText(kMega + 170 * 1024, DiskRoom::Round::Down));
}

// More than any disk has: the box says whose disk is full, and speaks of the town only where a save holds one. Before,
// "Your town is as it was" stood also over an empty file.
TEST(DiskRoom, TheFullDisksBoxSpeaksOfATownOnlyWhereThereIsOne) {
    const std::filesystem::path folder = MakeTempFolder();
    const auto said = [&folder] { return DiskRoom::TooFull(folder, uint64_t{1} << 62).value_or(""); };
    EXPECT_THAT(said(), testing::HasSubstr("the disk that holds its data folder is full"));
    EXPECT_THAT(said(), testing::HasSubstr("The data folder is"));
    ASSERT_FALSE(Files::Replace(folder / "gde3a4dskw", Bytes()));
    EXPECT_THAT(said(), testing::HasSubstr("The data folder is")) << "an empty save";
    ASSERT_FALSE(Files::Replace(folder / "gde3a4dskw", ToBytes("a town")));
    EXPECT_THAT(said(), testing::HasSubstr("Your town is as it was, in"));
}

}  // namespace
}  // namespace tamwick
