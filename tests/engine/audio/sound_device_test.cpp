#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/voice.h"
#include "engine/base/files.h"
#include "support/frames.h"
#include "support/logged.h"

namespace tamwick {
namespace {

// A machine without sound: the mixer may try only the sound library, whose configuration here names no device.
// Without the quiet open, that library prints eight lines of what it tried, and the mixer a ninth.
TEST(SoundDevice, WithoutSoundTheGamePlaysSilentlySayingSoOnlyInItsLog) {
    const std::filesystem::path noDevices = MakeTempFolder() / "asound.conf";
    ASSERT_FALSE(Files::Replace(noDevices, Bytes()));
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", noDevices.c_str(), 1);

    SoundDevice::Quieten();
    testing::internal::CaptureStderr();
    const bool opened = SoundDevice::Open();
    const std::string terminal = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(opened);
    EXPECT_FALSE(SoundDevice::IsOpen());
    EXPECT_EQ(terminal, "");
    EXPECT_TRUE(WasLogged("No sound device (Unknown PCM default); playing silently"));
}

}  // namespace
}  // namespace tamwick
