/*
 * Gives each test fresh surroundings. A listener sets the clock source, seed, data folder and
 * locale before a test and deletes its temporary folders after it. Tests then move time on by
 * running frames, and the shared virtual clock advances before each step so that the frame sees
 * the new time.
 */
#include "support/frames.h"

#include <gtest/gtest.h>
#include <cstdlib>

#include "engine/base/files.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/frame.h"
#include "engine/platform/platform.h"

namespace tamwick {
namespace {

std::vector<std::filesystem::path> g_TempFolders;

class FreshSurroundings : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        Time::SetSource(&TestClock());
        Random::Seed(1);
        Files::SetSyncing(false);
        Platform::SetDataFolder(MakeTempFolder());
        Platform::SetLocale("en_GB");
    }

    void OnTestEnd(const testing::TestInfo&) override {
        std::error_code ignored;
        // The exchange leaves the list empty for the next test.
        for (const auto& folder : std::exchange(g_TempFolders, {})) std::filesystem::remove_all(folder, ignored);
    }
};

}  // namespace

void UseFreshSurroundings() { testing::UnitTest::GetInstance()->listeners().Append(new FreshSurroundings); }

VirtualTime& TestClock() {
    // Never destroyed, so the time source stays valid while other statics are torn down at exit.
    static VirtualTime& clock = *new VirtualTime;
    return clock;
}

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        TestClock().Advance(1.0 / 60);
        Frame::Step(Frame::Draw::No);
    }
}

// Rounds to whole frames: 0.26 seconds is 15.6, so 16 frames.
void RunSeconds(float seconds) { RunFrames(Math::RoundToInt(seconds * 60)); }

std::filesystem::path MakeTempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "tamwick-test-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    return g_TempFolders.emplace_back(name);
}

}  // namespace tamwick
