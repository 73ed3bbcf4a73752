#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/signal.h"

// What the game asks of the machine it runs on.
namespace tamwick::Platform {

// Where saves, preferences and downloads live; by default the XDG data folder.
const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);
// The built-in content, beside the program.
const std::filesystem::path& ContentFolder();
void SetContentFolder(std::filesystem::path folder);

// The same for every run on one data folder.
std::string DeviceId();
// The user's locale, such as "en_GB" or "zh_TW".
std::string Locale();
void SetLocale(std::string locale);
// True with loopback alone.
bool NetworkReachable();

std::string Clipboard();
void SetClipboard(std::string_view text);
// Opens an https address in the browser, with no shell; refuses anything else.
bool OpenUrl(std::string_view url);
// Takes the browser's place, in runs that have no window.
void SetUrlOpener(Callback<std::string_view> opener);
// Shows or hides the on-screen keyboard and the input method.
void SetTextInput(bool on);

// Raised with true when the window is minimised and false when it is back.
Signal<bool>& PauseChanged();
// Raised once, after the last frame.
Signal<>& Quitting();
void RequestQuit();
bool QuitRequested();

int TargetFrameRate();
// Never above 60.
void SetTargetFrameRate(int framesPerSecond);

}  // namespace tamwick::Platform
