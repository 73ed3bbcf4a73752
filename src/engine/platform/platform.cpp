/*
 * Answers the game's questions about its machine through SDL and the environment. What can be
 * overridden lives in one State, filled with its defaults on first use, while the quit flag is an
 * atomic of its own. Without SDL's video subsystem the clipboard works from memory, text input
 * does nothing, and an address goes only to an opener that was set.
 */
#include "engine/platform/platform.h"

#include <SDL.h>
#include <atomic>
#include <cstdlib>

#include "engine/base/bytes.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace tamwick::Platform {
namespace {

constexpr int HighestFrameRate = 60;

// The first variable in the list that is set and not empty wins, so the callers' order is the
// precedence.
std::string Environment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

std::filesystem::path DefaultDataFolder() {
    const std::filesystem::path xdg = Environment({"XDG_DATA_HOME"});
    return (xdg.is_absolute() ? xdg : std::filesystem::path(Environment({"HOME"})) / ".local/share") / "tamwick";
}

std::filesystem::path DefaultContentFolder() {
    const std::unique_ptr<char, decltype(&SDL_free)> programFolder(SDL_GetBasePath(), &SDL_free);
    return std::filesystem::path(programFolder ? programFolder.get() : ".") / "content";
}

std::string DefaultLocale() {
    const std::string setting = Environment({"LC_ALL", "LC_MESSAGES", "LANG"});
    // Cuts off the encoding and the variant: "en_GB.UTF-8" gives "en_GB", and "de_DE@euro" gives
    // "de_DE". With neither mark the whole setting stays.
    return setting.substr(0, setting.find_first_of(".@"));
}

struct State {
    std::filesystem::path dataFolder = DefaultDataFolder();
    std::filesystem::path contentFolder = DefaultContentFolder();
    std::string locale = DefaultLocale();
    std::string clipboard;
    Callback<std::string_view> urlOpener;
    Signal<bool> pauseChanged;
    Signal<> quitting;
    int frameRate = HighestFrameRate;
};

State& TheState() {
    // Never destroyed, so that code which runs while statics are torn down can still reach it.
    static State& state = *new State;
    return state;
}

std::atomic<bool> g_QuitRequested = false;

bool HasWindow() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

const std::filesystem::path& DataFolder() { return TheState().dataFolder; }
void SetDataFolder(std::filesystem::path folder) { TheState().dataFolder = std::move(folder); }
const std::filesystem::path& ContentFolder() { return TheState().contentFolder; }
void SetContentFolder(std::filesystem::path folder) { TheState().contentFolder = std::move(folder); }

// SetDataFolder changes the id. Where the machine's id cannot be read, the folder alone sets it.
std::string DeviceId() {
    // Hashed with our name and folder, so that the machine's own id is never given away.
    const Bytes machine = Files::Read("/etc/machine-id").value_or(Bytes());
    return ToHex(Md5(AsBytes(fmt::format("tamwick {} {}", AsText(machine), DataFolder().string()))));
}

std::string Locale() { return TheState().locale; }
void SetLocale(std::string locale) { TheState().locale = std::move(locale); }
bool NetworkReachable() { return true; }

std::string Clipboard() {
    if (!HasWindow()) return TheState().clipboard;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void SetClipboard(std::string_view text) {
    // Kept with a window too: the copy has the ending null that SDL needs and a string_view may
    // lack.
    TheState().clipboard = text;
    if (HasWindow()) SDL_SetClipboardText(TheState().clipboard.c_str());
}

bool OpenUrl(std::string_view url) {
    constexpr std::string_view Scheme = "https://";
    // As a signed char, a byte from 0x80 up would be negative and be refused along with spaces and
    // control characters.
    const bool printable = std::ranges::all_of(url, [](unsigned char c) { return c > ' ' && c != 0x7f; });
    if (!printable || url.size() <= Scheme.size() || !AsciiLower(url).starts_with(Scheme)) {
        Log::Warning("Refused to open an address that is not plain https");
        return false;
    }
    if (TheState().urlOpener) {
        TheState().urlOpener(url);
        return true;
    }
    return HasWindow() && SDL_OpenURL(std::string(url).c_str()) == 0;
}

void SetUrlOpener(Callback<std::string_view> opener) { TheState().urlOpener = std::move(opener); }

void SetTextInput(bool on) {
    if (HasWindow()) on ? SDL_StartTextInput() : SDL_StopTextInput();
}

Signal<bool>& PauseChanged() { return TheState().pauseChanged; }
Signal<>& Quitting() { return TheState().quitting; }
void RequestQuit() { g_QuitRequested = true; }
bool QuitRequested() { return g_QuitRequested; }

int TargetFrameRate() { return TheState().frameRate; }
void SetTargetFrameRate(int framesPerSecond) {
    // Window::Run divides by this rate, so it must stay above zero: 0 becomes 1, and 144 becomes
    // 60.
    TheState().frameRate = std::clamp(framesPerSecond, 1, HighestFrameRate);
}

}  // namespace tamwick::Platform
