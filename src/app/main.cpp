#include <CLI/CLI.hpp>
#include <csignal>

#include "app/application.h"
#include "engine/audio/voice.h"
#include "engine/base/log.h"
#include "engine/platform/window.h"

int main(int argc, char** argv) {
    using namespace tamwick;

    LaunchOptions options;
    CLI::App flags("Tamwick, a town-building and farming game.", "tamwick");
    options.AddFlags(flags);
    CLI11_PARSE(flags, argc, argv);
    SoundDevice::Quieten();

    // Everything goes to the log file in the data folder; the console is for what is really wrong.
    Log::SetConsoleLevel(Log::Level::Error);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        Application game(options);
        Window window("Tamwick", options.size);
        window.SetIcon("WindowIcon");
        SoundDevice::Open();
        game.Start();
        window.Run();
        game.Quit();
        SoundDevice::Close();
    } catch (const StartFailure& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        Window::ShowStartFailure(failure.what());
        return 1;
    } catch (const std::exception& failure) {
        // Whatever else ends the game, a player who started it from a menu sees why, as with a failed start.
        const std::string line = fmt::format("Tamwick stopped: {}", failure.what());
        fmt::print(stderr, "{}\n", line);
        Window::ShowStartFailure(line);
        return 1;
    }
}
