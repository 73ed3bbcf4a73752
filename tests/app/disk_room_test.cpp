#include <gtest/gtest.h>

#include "app/update/disk_room.h"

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

}  // namespace
}  // namespace tamwick
