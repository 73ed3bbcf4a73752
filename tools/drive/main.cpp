#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "drive/commands.h"
#include "drive/driver.h"
#include "drive/game_view.h"
#include "drive/save_builder.h"
#include "drive/scratch_folder.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "player/game_data_local_storge.h"

namespace tamwick {
namespace {

ELangType LanguageOf(const std::string& locale) {
    if (locale == "zh_CN") return ELangType::CHS;
    return locale == "zh_TW" ? ELangType::ZHT : ELangType::ENG;
}

// Who a grown town belongs to, so that several drives can play together on one server.
struct TownOwner {
    uint32_t playerId = SaveBuilder::PLAYER_ID;
    std::string village;
    bool noGuests = false;
};

// A guest, and the next wild beast, who keep away until the year 2100: a scripted run of a grown town meets neither
// them nor their guides.
void HoldGuestsOff(PlayerDataFromLocal& data) {
    constexpr uint64_t kYear2100 = 4102444800;
    data.beastSerialId = 1;
    data.beasts.clear();
    data.beastRefreshLastTime = kYear2100;
    PutGuest(data, {.comes = kYear2100, .npc = 8, .itemId = 1009, .itemNum = 1, .price = 10});
    data.cding = 1;
}

void InstallGrownTown(int level, const TownOwner& owner, const std::string& locale) {
    SaveBuilder()
        .AtLevel(level)
        .WithPlenty()
        .Grown()
        .InLanguage(LanguageOf(locale))
        .Edit([&owner](PlayerDataFromLocal& data) {
            data.playerId = owner.playerId;
            if (!owner.village.empty()) data.villageName = owner.village;
            if (owner.noGuests) HoldGuestsOff(data);
        })
        .Install();
}

// A grown town has had its first start, as every town that a player comes back to has: that start gives the level's
// features what they begin with (the house's rooms, the story's first task, orders, trains, the mine...) and saves.
// It runs in a process of its own, as the game is one per process, and the drive then starts from what it saved.
void GiveFirstStart(const DriveOptions& options, int level, const TownOwner& owner) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw DriveFailure("the grown town cannot be started");
    if (child == 0) {
        int status = 1;
        try {
            Driver driver(options, [&] { InstallGrownTown(level, owner, options.locale); });
            GameView::WaitForTown(driver);
            driver.Quit();
            status = Log::ErrorCount() == 0 ? 0 : 1;
        } catch (const std::exception& failure) {
            fmt::print(stderr, "{}\n", failure.what());
        }
        std::fflush(nullptr);
        _exit(status);
    }
    int status = -1;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw DriveFailure("the grown town's first start failed");
    }
}

bool Run(DriveOptions options, int level, const TownOwner& owner) {
    // Without --data-dir a run leaves the player's own town alone, and nothing behind.
    std::optional<ScratchFolder> scratch;
    if (options.launch.dataDir.empty()) options.launch.dataDir = scratch.emplace().path;
    if (level > 0 && !exists(options.launch.dataDir / GameDataLocalStorge::FILE_NAME)) {
        GiveFirstStart(options, level, owner);
    }
    Driver driver(options);
    return RunCommands(driver, std::cin);
}

}  // namespace
}  // namespace tamwick

int main(int argc, char** argv) {
    using namespace tamwick;

    DriveOptions options;
    int level = 0;
    TownOwner owner;
    const std::map<std::string, std::string> locales{{"en", "en_GB"}, {"zh-Hans", "zh_CN"}, {"zh-Hant", "zh_TW"}};
    CLI::App flags("Plays Tamwick offscreen, on a virtual clock.", "tamwick-drive");
    options.launch.AddFlags(flags);
    flags.add_option("--seed", options.seed, "The same seed and commands give the same run")->type_name("N");
    flags.add_option("--lang", options.locale, "The device's language")
        ->transform(CLI::CheckedTransformer(locales).description(""))
        ->type_name("en|zh-Hans|zh-Hant");
    flags.add_option("--away", options.away, "Seconds that have passed since the data folder's last run ended")
        ->type_name("SECONDS");
    flags.add_option("--level", level, "Starts an empty data folder in a town grown to this level")->type_name("N");
    flags.add_option("--player", owner.playerId, "The grown town's player id")->type_name("ID");
    flags.add_option("--village", owner.village, "The grown town's name")->type_name("NAME");
    flags.add_flag("--no-guests", owner.noGuests, "The grown town's guests and beasts keep away, for scripted taps");
    bool syncing = false;
    flags.add_flag("--sync", syncing, "Saves wait until the disk holds them, as the game's own do");
    flags.footer(CommandHelp());
    CLI11_PARSE(flags, argc, argv);

    Log::SetConsoleLevel(Log::Level::Error);
    std::signal(SIGPIPE, SIG_IGN);
    // A save still reaches the system at once, and outlives the drive however it ends; only waiting until the disk
    // holds it is left out, which a scripted run's scratch town does not need and which cost a tenth of its time. A
    // run that kills the drive to try the game's saves keeps the game's own way of saving.
    Files::SetSyncing(syncing);
    try {
        return Run(options, level, owner) && Log::ErrorCount() == 0 ? 0 : 1;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
