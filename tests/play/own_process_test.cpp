/*
 * Checks which tests a filter picks, and then how several picked tests are run. The first test
 * calls FilterSelects on a table of filters and names. The second starts this same binary as a
 * child process, reads all that it prints and looks for the wording of the report.
 */
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "support/own_process.h"
#include "support/play.h"

namespace tamwick {
namespace {

using testing::HasSubstr;

TEST(OwnProcess, TheFilterChoosesAsGtestsOwnDoes) {
    struct Case {
        const char* filter;
        const char* test;
        bool chosen;
    };
    // Patterns after a dash take tests away, and an empty part before it stands for everything:
    // "-Market.*" keeps Boat.Sails. In "*.*-*Opens:Boat.*" both patterns stand after the dash, so
    // Market.Opens goes and Market.Closes stays.
    for (const auto& [filter, test, chosen] : std::initializer_list<Case>{
             {"*", "Market.Opens", true},
             {"", "Market.Opens", true},
             {"Market.*", "Market.Opens", true},
             {"Market.*", "MarketRules.Opens", false},
             {"Boat.*:Market.*", "Market.Opens", true},
             {"Market.Open?", "Market.Opens", true},
             {"Market.Open?", "Market.Open", false},
             {"*/BoatPagesIn.*", "Chinese/BoatPagesIn.EveryPageFits/0", true},
             {"-Market.*", "Market.Opens", false},
             {"-Market.*", "Boat.Sails", true},
             {"*.*-*Opens:Boat.*", "Market.Opens", false},
             {"*.*-*Opens:Boat.*", "Market.Closes", true},
         }) {
        EXPECT_EQ(FilterSelects(filter, test), chosen) << filter << " on " << test;
    }
}

// Each of the two starts a town, which a second run in one process could not.
TEST(OwnProcess, TestsGivenTogetherRunOneAfterAnotherInProcessesOfTheirOwn) {
    const char* two = "Play.TheStartsBarOnlyMovesForward:Play.ASecondGameOnTheSameFolderIsTurnedAway";
    // Resolved here, because in the shell that popen starts the link would name the shell.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    FILE* run = popen(fmt::format("'{}' --gtest_filter='{}' 2>&1", self, two).c_str(), "r");
    ASSERT_TRUE(run);
    std::string printed;
    char buffer[4096];
    // Reads to the end of the output, since pclose closes the pipe and a child still writing would
    // be cut off.
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, run)) > 0;) printed.append(buffer, read);
    EXPECT_EQ(pclose(run), 0) << printed;
    EXPECT_THAT(printed, HasSubstr("Running 2 tests, each in a process of its own"));
    EXPECT_THAT(printed, HasSubstr("[       OK ] Play.TheStartsBarOnlyMovesForward"));
    EXPECT_THAT(printed, HasSubstr("[       OK ] Play.ASecondGameOnTheSameFolderIsTurnedAway"));
    EXPECT_THAT(printed, HasSubstr("[  PASSED  ] 2 tests."));
}

}  // namespace
}  // namespace tamwick
