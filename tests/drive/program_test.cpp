#include <gmock/gmock.h>

#include <fstream>

#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "support/frames.h"

namespace tamwick {
namespace {

// What a run of the real tamwick-drive leaves behind.
struct Outcome {
    bool succeeded = false;
    std::string printed;
    Bytes picture;
};

Outcome RunDrive(std::string_view flags, std::string_view commands) {
    const std::filesystem::path folder = MakeTempFolder();
    const std::filesystem::path program = absolute(Platform::ContentFolder().parent_path() / "tamwick-drive");
    std::ofstream(folder / "commands") << commands;
    const std::string line =
        fmt::format("cd '{}' && '{}' {} <commands >printed 2>&1", folder.string(), program.string(), flags);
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

}  // namespace
}  // namespace tamwick
