#include <gmock/gmock.h>
#include <sys/resource.h>

#include <fstream>

#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "player/game_data_local_storge.h"
#include "support/frames.h"

namespace tamwick {
namespace {

// What a run of the real tamwick-drive leaves behind.
struct Outcome {
    bool succeeded = false;
    std::string printed;
    Bytes picture;
};

// `limits` go before it, to the shell's ulimit.
Outcome RunDrive(std::string_view flags, std::string_view commands, std::string_view limits = "") {
    const std::filesystem::path folder = MakeTempFolder();
    const std::filesystem::path program = absolute(Platform::ContentFolder().parent_path() / "tamwick-drive");
    std::ofstream(folder / "commands") << commands;
    const std::string line =
        fmt::format("cd '{}' && {} '{}' {} <commands >printed 2>&1", folder.string(),
                    limits.empty() ? "" : fmt::format("ulimit {} &&", limits), program.string(), flags);
    const bool succeeded = std::system(line.c_str()) == 0;
    return {succeeded, std::string(AsText(Files::Read(folder / "printed").value())),
            Files::Read(folder / "shot.png").value_or(Bytes())};
}

TEST(DriveProgram, TheSameSeedAndCommandsGiveTheSameRun) {
    const auto run = [](int seed) {
        return RunDrive(fmt::format("--level 8 --size 800x480 --seed {}", seed),
                        "town\ndrag 400 200 500 260\nskip 600\nwait 6\nstate\n"
                        "tap UIPMainGameMenu/*/BtnSetting\nwait 1\ntree\nshot shot.png\n");
    };
    const Outcome first = run(7), again = run(7);
    ASSERT_TRUE(first.succeeded) << first.printed;
    EXPECT_THAT(first.printed, testing::HasSubstr(R"("in_town":true)"));
    EXPECT_EQ(first.printed, again.printed);
    EXPECT_TRUE(first.picture == again.picture);
    EXPECT_FALSE(first.picture == run(8).picture);
}

TEST(DriveProgram, ATapOnSomethingCoveredFailsAndNamesTheCover) {
    const Outcome outcome = RunDrive("--level 8",
                                     "town\ntap UIPMainGameMenu/*/BtnSetting\nwait 1\n"
                                     "tap UIPMainGameMenu/*/BtnSetting\n");
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_THAT(outcome.printed, testing::ContainsRegex("cannot touch .*BtnSetting.*Block"));
}

// A save far larger than any town, such as a sparse file of gigabytes, is met as the game meets it: moved aside
// unread, and a new town begins. The drive reads nothing of it either, even for the date of the last run.
TEST(DriveProgram, AHugeSaveIsMovedAsideUnread) {
    namespace fs = std::filesystem;
    const fs::path data = MakeTempFolder();
    const fs::path save = data / GameDataLocalStorge::FILE_NAME;
    std::ofstream(save).put('x');
    fs::resize_file(save, uintmax_t{3} << 30);
    // Under a cap on its address space, which the sanitizer's own reservations would break, a read of the file fails
    // at once rather than taking the machine's memory.
#if defined(__has_feature) && __has_feature(address_sanitizer)
    const std::string_view cap;
#else
    const std::string_view cap = "-v 4194304";
#endif
    const Outcome outcome = RunDrive(fmt::format("--data-dir '{}'", data.string()), "wait 1\nstate\n", cap);
    EXPECT_TRUE(outcome.succeeded) << outcome.printed;
    EXPECT_THAT(outcome.printed, testing::HasSubstr(R"("in_town":)")) << "the game plays on";
    EXPECT_EQ(fs::file_size(save.string() + ".damaged-1"), uintmax_t{3} << 30);
    rusage used{};
    getrusage(RUSAGE_CHILDREN, &used);
    EXPECT_LT(used.ru_maxrss, 1 << 20) << "kilobytes at most, which a read of the save would pass three times";
}

}  // namespace
}  // namespace tamwick
