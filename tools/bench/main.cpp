#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>

#include "bench/measures.h"
#include "bench/samples.h"
#include "bench/stage.h"
#include "drive/driver.h"
#include "drive/game_view.h"
#include "drive/save_builder.h"
#include "drive/scratch_folder.h"
#include "engine/audio/voice.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 50;
constexpr TownSize kTown{.buildings = 500, .roads = 300};
constexpr TownSize kCrowdedTown{.buildings = 2000, .roads = 300};
constexpr const char* kFiguresFile = "figures.json";

// The window sizes measured, and what their keys end with.
struct Size {
    Vec2i pixels;
    std::string_view suffix;
};
constexpr Size kSizes[] = {{{1280, 720}, ""}, {{1920, 1080}, "_1080"}};

// A process holds one game, so each part of the benchmark is a run of this program.
struct Run {
    std::string part;
    fs::path folder;
    fs::path shots;
    Vec2i size = kSizes[0].pixels;
};

// The first frame after which a tap reaches the town: it stands and input is free. The day's first start also opens
// the sign-in page then, which takes that tap instead.
bool TownTakesATap() { return GameView::InTown() && !UISystem::pUIBlockOP().IsBlock(); }

// The game as a player starts it, in a window and on the real clock, until the town can be played. The figure is
// the moment that happened, on the clock that the parent read before it launched this process.
Figures MeasureStartInWindow(const Run& run) {
    constexpr double kPatienceMs = 60'000;
    LaunchOptions options;
    options.dataDir = run.folder;
    options.size = run.size;
    Application game(options);
    Window window("Tamwick", options.size);
    SoundDevice::Open();
    game.Start();
    const double started = Now(CLOCK_MONOTONIC);
    std::optional<double> playable;
    window.Run([&] {
        if (TownTakesATap()) playable = Now(CLOCK_MONOTONIC);
        if (playable || Now(CLOCK_MONOTONIC) - started > kPatienceMs) Platform::RequestQuit();
    });
    game.Quit();
    SoundDevice::Close();
    if (!playable) throw DriveFailure("the town could not be played within a minute");
    return {{"playable_at_ms", *playable}};
}

// The part "prepare" leaves a town that the server knows, so that making it counts towards no figure.
Figures Measure(const Run& run) {
    if (run.part == "wall") return MeasureStartInWindow(run);
    DriveOptions options;
    options.launch.dataDir = run.folder;
    options.launch.size = run.size;
    Driver game(options, [&] {
        if (run.part != "prepare" && run.part != "crowded") return;
        SaveBuilder()
            .AtLevel(kLevel)
            .WithPlenty()
            .Grown(run.part == "crowded" ? kCrowdedTown : kTown)
            .Edit(Populate)
            .Install();
    });
    game.WaitUntil("the town", GameView::InTown);
    Figures figures{{"start_cpu_ms", Now(CLOCK_PROCESS_CPUTIME_ID)}};
    if (run.part == "prepare" || run.part == "start") return figures;

    GameView::WaitForTown(game);
    CheckTheTownIsLived(game, run.part != "crowded");
    figures["buildings"] = BuildingMgr::instance().GetBuildingList().size();
    figures["roads"] = BuildingMgr::instance().GetRoadUnitList().size();
    TakeWidestView(game);
    if (run.part != "frames" && run.part != "overlays") MeasureLogic(game, figures);
    if (run.part == "town" || run.part == "overlays") MeasureOverlays(game, figures);
    if (run.part == "town") {
        MeasureSave(figures);
        MeasurePages(game, figures, run.shots);
    }
    if (run.part == "town" || run.part == "frames") {
        MeasureLoad(game, figures, run.shots);
        MeasureFrames(game, figures);
    }
    return figures;
}

Figures MeasureInOwnProcess(const Run& run) {
    const std::string size = fmt::format("{}x{}", run.size.x, run.size.y);
    const pid_t child = fork();
    if (child == 0) {
        execl("/proc/self/exe", "tamwick-bench", "--part", run.part.c_str(), "--data-dir", run.folder.c_str(),
              "--shots", run.shots.c_str(), "--size", size.c_str(), nullptr);
        _exit(1);
    }
    int status = -1;
    if (waitpid(child, &status, 0) != child || status != 0) throw DriveFailure("the part " + run.part + " failed");
    return Figures::parse(std::ifstream(run.folder / kFiguresFile));
}

fs::path CopyOf(const fs::path& folder, const ScratchFolder& into) {
    fs::copy(folder, into.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return into.path;
}

// A frame's logic takes some hundredths of a millisecond, and one process's median of it moves by half from one run
// to the next on a busy machine. So each town is timed in several processes, taken in turn, and their medians compared.
double LogicGrowth(Vec2i size, const fs::path& prepared) {
    constexpr int kRounds = 3;
    Samples usual;
    Samples crowded;
    for (int round = 0; round < kRounds; ++round) {
        const ScratchFolder town;
        const ScratchFolder crowdedTown;
        usual.Add(MeasureInOwnProcess({"logic", CopyOf(prepared, town), {}, size}).at("logic_ms"));
        crowded.Add(MeasureInOwnProcess({"crowded", crowdedTown.path, {}, size}).at("logic_ms"));
    }
    return crowded.Median() / usual.Median();
}

// Every figure at one size, each part on its own copy of the prepared town.
Figures MeasureAt(Vec2i size, const fs::path& prepared, const fs::path& shots) {
    const ScratchFolder town;
    const ScratchFolder startedTown;
    // The player's second start, the first having made the town. On a copy, since the real calendar is not the
    // virtual one that the other parts go on with.
    const double launched = Now(CLOCK_MONOTONIC);
    const double playable = MeasureInOwnProcess({"wall", CopyOf(prepared, startedTown), {}, size}).at("playable_at_ms");
    Figures figures = MeasureInOwnProcess({"town", CopyOf(prepared, town), shots, size});
    figures["start_wall_ms"] = playable - launched;
    figures["logic_growth"] = LogicGrowth(size, prepared);
    return figures;
}

Figures MeasureAll(const fs::path& shots) {
    const ScratchFolder prepared;
    MeasureInOwnProcess({"prepare", prepared.path});
    Figures all;
    for (const auto& [pixels, suffix] : kSizes) {
        const fs::path shotsHere = shots.empty() || suffix.empty() ? shots : shots / suffix.substr(1);
        if (!shotsHere.empty()) fs::create_directories(shotsHere);
        const Figures figures = MeasureAt(pixels, prepared.path, shotsHere);
        for (const auto& [key, value] : figures.items()) all[key + std::string(suffix)] = value;
    }
    return all;
}

void RoundOff(Figures& figures) {
    for (Figures& figure : figures) {
        if (figure.is_object()) RoundOff(figure);
        if (figure.is_number_float()) figure = std::round(figure.get<double>() * 1000) / 1000;
    }
}

}  // namespace
}  // namespace tamwick::bench

int main(int argc, char** argv) {
    using namespace tamwick;
    using namespace tamwick::bench;

    Run run;
    std::string size;
    CLI::App flags("Measures Tamwick offscreen and prints one line of JSON. See docs/performance.md.", "tamwick-bench");
    CLI::Option* folder = flags.add_option("--data-dir", run.folder, "The part's town and figures")->type_name("DIR");
    flags.add_option("--part", run.part, "Runs one part alone, for a profiler")
        ->check(CLI::IsMember({"prepare", "start", "wall", "logic", "overlays", "frames", "town", "crowded"}))
        ->needs(folder);
    flags.add_option("--size", size, "The window's size for a part")->type_name("WxH")->needs(folder);
    flags.add_option("--shots", run.shots, "Saves pictures of what is measured, which spoils the memory figure")
        ->type_name("DIR");
    CLI11_PARSE(flags, argc, argv);
    if (!size.empty() && std::sscanf(size.c_str(), "%dx%d", &run.size.x, &run.size.y) != 2) {
        fmt::print(stderr, "--size takes a width and a height, such as 1920x1080\n");
        return 2;
    }

    Log::SetConsoleLevel(Log::Level::Error);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        if (!run.shots.empty()) fs::create_directories(run.shots);
        if (run.part.empty()) {
            Figures figures = MeasureAll(run.shots);
            RoundOff(figures);
            fmt::print("{}\n", figures.dump());
        } else {
            const Figures figures = Measure(run);
            std::ofstream(run.folder / kFiguresFile) << figures << '\n';
        }
        return Log::ErrorCount() == 0 ? 0 : 1;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
