#include "app/application.h"

#include <malloc.h>
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cstring>
#include <utility>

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
#include "player/folder_lock.h"
#include "player/game_data_local_storge.h"
#include "save/lzma_blob.h"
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
    // Asked before the log and the server's store are opened; the save takes the lock for the rest of the run.
    if (FolderLock(folder).TakenByAnother()) {
        throw StartFailure(fmt::format("Tamwick is already running on the data folder {}.", folder.string()));
    }
}

// A save that cannot be read is not damaged, and must stay as it is until the player has seen to it.
void ReadTheSave() {
    const auto why = GameDataLocalStorge::WhyUnreadable(Platform::DataFolder() / GameDataLocalStorge::FILE_NAME);
    if (why) throw StartFailure(*why);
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
        throw StartFailure(fmt::format("Tamwick cannot start its local server ({}).", failure.what()));
    }
}

// The game's own server keeps the towns that this folder's game uploaded, so the account of a damaged save is one of
// them. Where the file's own is not let in (its head is damaged, or gone with an empty file), that account, or else the
// one of the latest town, gets a new password, which only this folder's game learns, so that it can log in and ask for
// its town: the password was in the save, and is lost with it.
std::optional<GameDataLocalStorge::Account> AccountOfOwnServer(
    const std::filesystem::path& folder, const std::optional<GameDataLocalStorge::Account>& named) {
    try {
        PlayerStore store(folder);
        if (named && store.PasswordMatches(named->playerId, named->pwd)) return named;
        std::optional<uint32_t> chosen;
        if (named && store.HasUpload(named->playerId)) {
            chosen = named->playerId;
        } else {
            uint64_t latest = 0;
            for (const auto& [playerId, head] : store.AllUploadHeads()) {
                const auto upload = store.LastUpload(playerId);
                const auto save = upload ? LzmaBlob::Decompress(upload->m_Data) : std::nullopt;
                const auto town = save ? SaveCodec::ReadHead(*save) : std::nullopt;
                if (!town || town->playerId != playerId || (chosen && town->timestamp <= latest)) continue;
                chosen = playerId;
                latest = town->timestamp;
            }
        }
        if (!chosen) return std::nullopt;
        std::string password;
        for (const uint8_t byte : RandomBytes(8)) password += fmt::format("{:02x}", byte);
        Transaction transaction(store.database());
        store.database().Run("DELETE FROM accounts WHERE id = ?", *chosen);
        store.Add(*chosen, password);
        transaction.Commit();
        return GameDataLocalStorge::Account{*chosen, password};
    } catch (const std::exception& failure) {
        Log::Error("The own server's towns could not be looked through: {}", failure.what());
        return std::nullopt;
    }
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
    ClaimTheProcess();
    Log::OpenFile(Platform::DataFolder() / "log.txt");
    Screen::SetSize(options.size);

    GameDataLocalStorge::AccountOfOwnServer = {};
    if (!options.server) {
        m_Server = StartLocalServer(options);
        GameDataLocalStorge::AccountOfOwnServer = [](const std::optional<GameDataLocalStorge::Account>& named) {
            return AccountOfOwnServer(Platform::DataFolder() / "server", named);
        };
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
