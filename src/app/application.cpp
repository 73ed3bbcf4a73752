#include "app/application.h"

#include <malloc.h>
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cstring>
#include <utility>

#include "app/update/check_update.h"
#include "app/update/disk_room.h"
#include "app/wiring/wiring.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "net/net_mgr.h"
#include "net/server_discovery.h"
#include "player/game_data_local_storge.h"
#include "server/database.h"
#include "server/local_server.h"
#include "server/player_store.h"

namespace tamwick {
namespace {

constexpr std::string_view FirstScene = "Start";

Vec2i ParseSize(const std::string& text) {
    constexpr int Smallest = 320;
    constexpr int Largest = 8192;
    Vec2i size(0);
    char extra = 0;
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &extra) != 2 ||
        size != glm::clamp(size, Smallest, Largest)) {
        throw CLI::ValidationError("--size", fmt::format("give WxH, each from {} to {}", Smallest, Largest));
    }
    return size;
}

// Left to itself, glibc learns to serve ever larger blocks from its heap, where freed pictures then stay resident.
void HandLargeBlocksBack() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 512 << 10);
    mallopt(M_TRIM_THRESHOLD, 6 << 20);
#endif
}

void ClaimDataFolder() {
    const std::filesystem::path& folder = Platform::DataFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || access(folder.c_str(), W_OK) != 0) {
        throw StartFailure(fmt::format("Tamwick cannot write to its data folder {} ({}).", folder.string(),
                                       error ? error.message() : std::strerror(errno)));
    }
    // Taken before the log and the server's store are opened, and held for the rest of the run: a lock that was only
    // looked at here let a second game started at the same moment through, to fail later without a box.
    if (!GameDataLocalStorge::ClaimFolder()) {
        throw StartFailure(fmt::format("Tamwick is already running on the data folder {}.", folder.string()));
    }
}

// A save that cannot be read is not damaged, and must stay as it is until the player has seen to it.
void ReadTheSave() {
    const auto why = GameDataLocalStorge::WhyUnreadable(Platform::DataFolder() / GameDataLocalStorge::FILE_NAME);
    if (why) throw StartFailure(*why);
}

// Before anything is written: a disk that cannot hold what a start writes would fail it half-way, as the local server
// opens its store or the bundles are copied, with a reason that tells the player nothing.
void MakeSureOfRoom() {
    const std::filesystem::path& folder = Platform::DataFolder();
    if (auto why = DiskRoom::TooFull(folder, DiskRoom::ToStart(folder, CheckUpdate::BuiltInBytesToCopy()))) {
        throw StartFailure(std::move(*why));
    }
}

// The managers, the root object and what the wiring connects live to the end of the process, so a second run in it
// would go on with the first one's root object and managers, the town among them, which its own scene tears down.
void ClaimTheProcess() {
    static bool claimed = false;
    if (std::exchange(claimed, true)) {
        throw StartFailure("Tamwick has run in this process already; each run needs a process of its own.");
    }
}

// The save is all that matters: a server with an empty store adopts its player at the next login. The damaged store
// is kept beside it, numbered as damaged saves are, and none kept before is lost.
std::unique_ptr<LocalServer> StartOnSoundStore(const ServerOptions& options) {
    try {
        return std::make_unique<LocalServer>(options);
    } catch (const DamagedStore& damage) {
        const std::filesystem::path aside = Files::UnusedName(options.dataDir, "damaged");
        std::filesystem::rename(options.dataDir, aside);
        Log::Warning("The local server starts afresh, its store moved to {}: {}", aside.string(), damage.what());
        return std::make_unique<LocalServer>(options);
    }
}

std::unique_ptr<LocalServer> StartLocalServer(const LaunchOptions& options) {
    try {
        // Only this game dials its own server, on this machine: it is not closed for silence, which would take it
        // for gone whenever the game's clock stood still, as a driven or paused game's does.
        return StartOnSoundStore({.dataDir = Platform::DataFolder() / "server",
                                  .seed = options.serverSeed,
                                  .limits = {.idleTimeOut = {}},
                                  .diskRefused = Wiring::StoreRefused});
    } catch (const std::exception& failure) {
        // The disk may have filled since the start looked.
        const std::filesystem::path& folder = Platform::DataFolder();
        if (auto why = DiskRoom::TooFull(folder, DiskRoom::ToStart(folder, 0))) throw StartFailure(std::move(*why));
        throw StartFailure(fmt::format("Tamwick cannot start its local server ({}).", failure.what()));
    }
}

// Each asks the store as it is on the disk, with the server running beside it; a store that cannot be read holds
// nothing that the game can go by, and says so in the log.
template <class Answer>
Answer AskTheStore(const std::filesystem::path& folder, std::string_view what, Answer none,
                   const std::function<Answer(PlayerStore&)>& ask) {
    try {
        PlayerStore store(folder);
        return ask(store);
    } catch (const std::exception& failure) {
        Log::Error("The game's own server's store could not be asked {}: {}", what, failure.what());
        return none;
    }
}

// When each town was last played here and its invite code, which tell two of one name and level apart. A store of
// an older server may lack them, and the towns are still told by name and level.
void AddWhatTellsTownsApart(PlayerStore& store, std::vector<GameDataLocalStorge::Town>& towns) {
    try {
        for (GameDataLocalStorge::Town& town : towns) {
            Statement profile =
                store.database().Prepare("SELECT invite_code, last_seen FROM profiles WHERE id = ?", town.playerId);
            if (!profile.Step()) continue;
            town.inviteCode = profile.Text(0);
            town.lastPlayed = static_cast<uint64_t>(std::max<int64_t>(profile.Number(1), 0));
        }
    } catch (const std::exception& failure) {
        Log::Warning("The game's own server's store does not say when its towns were played: {}", failure.what());
    }
}

// The game's own server keeps the towns that this folder's game uploaded, so the account of a damaged save is one of
// them. Whichever it is gets a new password, which only this folder's game learns, so that it can log in and ask for
// its town: the password was in the save, and is lost with it.
GameDataLocalStorge::OwnServer OwnServerIn(const std::filesystem::path& folder) {
    using Account = GameDataLocalStorge::Account;
    using Town = GameDataLocalStorge::Town;
    return {
        .admits =
            [folder](const Account& account) {
                return AskTheStore<bool>(folder, "for an account", false, [&](PlayerStore& store) {
                    return store.PasswordMatches(account.playerId, account.pwd);
                });
            },
        .towns =
            [folder] {
                return AskTheStore<std::vector<Town>>(folder, "for its towns", {}, [](PlayerStore& store) {
                    std::vector<Town> towns;
                    for (const auto& [playerId, head] : store.AllUploadHeads()) {
                        towns.push_back({playerId, head.m_Name, head.m_Lvl});
                    }
                    AddWhatTellsTownsApart(store, towns);
                    return towns;
                });
            },
        .letIn =
            [folder](uint32_t playerId) {
                return AskTheStore<std::optional<Account>>(folder, "to let a town in", std::nullopt,
                                                           [&](PlayerStore& store) {
                                                               std::string password;
                                                               for (const uint8_t byte : RandomBytes(8))
                                                                   password += fmt::format("{:02x}", byte);
                                                               store.SetPassword(playerId, password);
                                                               return std::optional(Account{playerId, password});
                                                           });
            },
        .takeSignedSave =
            [folder](const Account& account) {
                AskTheStore<bool>(folder, "to take a save", false, [&](PlayerStore& store) {
                    if (account.pwd.empty() || !store.Knows(account.playerId) ||
                        store.PasswordMatches(account.playerId, account.pwd)) {
                        return false;
                    }
                    store.SetPassword(account.playerId, account.pwd);
                    Log::Warning(
                        "The game's own server takes the save of player {}, which this game signed, with its password",
                        account.playerId);
                    return true;
                });
            },
    };
}

}  // namespace

void LaunchOptions::AddFlags(CLI::App& flags) {
    flags.set_version_flag("--version", "Tamwick " TAMWICK_VERSION);
    flags.add_option("--data-dir", dataDir, "Where the save lives")->type_name("DIR");
    flags
        .add_option_function<std::string>(
            "--size", [this](const std::string& text) { size = ParseSize(text); }, "The window's size (1280x720)")
        ->type_name("WxH");
    const auto takeServer = [this](const std::string& text) {
        server = ServerAddress::Parse(text);
        if (!server) throw CLI::ValidationError("--server", "give HOST:PORT");
    };
    flags.add_option_function<std::string>("--server", takeServer, "Play on a separate tamwick-server")
        ->type_name("HOST:PORT");
    flags.footer(
        "The town and the game's log, log.txt, are kept in ~/.local/share/tamwick (or $XDG_DATA_HOME/tamwick),\n"
        "or in the folder that --data-dir names.");
}

Application::Application(const LaunchOptions& options) {
    if (!Templates::Exists(fmt::format("Scenes/{}", FirstScene))) {
        throw StartFailure(fmt::format("Tamwick cannot find its content in {}.", Platform::ContentFolder().string()));
    }
    HandLargeBlocksBack();
    if (!options.dataDir.empty()) Platform::SetDataFolder(options.dataDir);
    ClaimDataFolder();
    ReadTheSave();
    MakeSureOfRoom();
    ClaimTheProcess();
    Log::OpenFile(Platform::DataFolder() / "log.txt");
    Screen::SetSize(options.size);

    GameDataLocalStorge::OwnServerOfTheFolder = {};
    if (!options.server) {
        m_Server = StartLocalServer(options);
        GameDataLocalStorge::OwnServerOfTheFolder = OwnServerIn(Platform::DataFolder() / "server");
    }
    ServerDiscovery::SetRootServer(m_Server ? ServerAddress{.port = m_Server->Port()} : *options.server);
}

Application::~Application() { Quit(); }

void Application::Start() {
    m_Running = true;
    Scenes::Load(FirstScene);
}

void Application::Quit() {
    if (!std::exchange(m_Running, false)) return;
    Platform::Quitting().Raise();
    NetMgr::instance().DoDestroy();
}

}  // namespace tamwick
