#include "foundation/weighted_draw.h"

#include <gmock/gmock.h>

#include <climits>
#include <map>
#include <vector>

namespace tamwick {
namespace {

std::map<size_t, int> Tally(std::span<const int> weights, int draws) {
    std::map<size_t, int> drawn;
    for (int i = 0; i < draws; ++i) {
        const std::optional<size_t> index = Random::Weighted(weights);
        if (!index) return {};
        ++drawn[*index];
    }
    return drawn;
}

// Tables are ours but their weights are only numbers: two near the top of an int must still share the draws fairly.
TEST(WeightedDraw, WeightsThatAddUpPastAnIntAreDrawnByTheirShare) {
    Random::Seed(5);
    const std::vector<int> huge = {INT_MAX, 0, INT_MAX, 1};
    const std::map<size_t, int> drawn = Tally(huge, 2000);
    ASSERT_EQ(drawn.size(), 2u) << testing::PrintToString(drawn);
    EXPECT_NEAR(drawn.at(0), 1000, 150);
    EXPECT_NEAR(drawn.at(2), 1000, 150);

    const std::vector<int> all(3, 2'000'000'000);
    EXPECT_EQ(Tally(all, 300).size(), 3u);
}

// A negative weight takes its share off the total, and so off the last entries.
TEST(WeightedDraw, OnlyPositiveWeightsAreEverDrawn) {
    Random::Seed(9);
    const std::vector<int> mixed = {0, 3, 0, 2, -1};
    const std::map<size_t, int> drawn = Tally(mixed, 800);
    EXPECT_THAT(drawn, testing::ElementsAre(testing::Key(1), testing::Key(3)));
    EXPECT_NEAR(drawn.at(1), 600, 60);

    for (const std::vector<int>& nothing : {std::vector<int>{}, {0, 0}, {4, -4}, {INT_MIN, INT_MIN}}) {
        EXPECT_EQ(Random::Weighted(nothing), std::nullopt) << testing::PrintToString(nothing);
    }
}

// A seeded game must play as before wherever an int would have done.
TEST(WeightedDraw, TheWideRangeDrawsWhatTheNarrowOneDoes) {
    std::vector<int64_t> narrow, wide;
    Random::Seed(11);
    for (const auto& [min, max] : {std::pair{0, 7}, {-5, 5}, {9, 2}, {3, 3}, {INT_MIN, INT_MAX}}) {
        narrow.push_back(Random::Range(min, max));
    }
    Random::Seed(11);
    for (const auto& [min, max] : {std::pair{0, 7}, {-5, 5}, {9, 2}, {3, 3}, {INT_MIN, INT_MAX}}) {
        wide.push_back(Random::Range64(min, max));
    }
    EXPECT_EQ(narrow, wide);

    // Both ends included, up to the largest int.
    Random::Seed(11);
    const int both = Random::Range(-5, 6);
    Random::Seed(11);
    EXPECT_EQ(Random::Between(-5, 5), both);
    EXPECT_EQ(Random::Between(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_GE(Random::Between(INT_MAX - 1, INT_MAX), INT_MAX - 1);

    bool pastAnInt = false;
    for (int i = 0; i < 50; ++i) {
        const int64_t drawn = Random::Range64(0, int64_t{1} << 40);
        ASSERT_GE(drawn, 0);
        ASSERT_LT(drawn, int64_t{1} << 40);
        pastAnInt |= drawn > INT_MAX;
    }
    EXPECT_TRUE(pastAnInt);
    EXPECT_EQ(Random::Range64(INT64_MIN, INT64_MIN), INT64_MIN);
    EXPECT_GE(Random::Range64(INT64_MIN, INT64_MAX), INT64_MIN);
}

}  // namespace
}  // namespace tamwick
