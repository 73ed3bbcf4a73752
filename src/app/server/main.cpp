// The game's server on its own, for friends who play on one another's towns. Beside the server it needs only two of
// the game's tables, and takes nothing more of the game, so that it stays small.
#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <map>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "foundation/config_assets.h"
#include "foundation/ids.h"
#include "foundation/table.h"
#include "protocol/server_address.h"
#include "save/scramble.h"
#include "server/admission.h"
#include "server/local_server.h"

namespace {

using namespace tamwick;

// A building's kind by its id and level, as the game finds it: a missing level takes the nearest one.
using BuildingKinds = std::map<int, std::map<int, EBuildingConfigType>>;

std::optional<EBuildingConfigType> KindOf(const BuildingKinds& kinds, int id, int level) {
    const auto building = kinds.find(id);
    if (building == kinds.end()) return std::nullopt;
    const std::map<int, EBuildingConfigType>& levels = building->second;
    const auto above = levels.lower_bound(level);
    if (above == levels.begin()) return above->second;
    if (above == levels.end() || above->first - level >= level - std::prev(above)->first)
        return std::prev(above)->second;
    return above->second;
}

// A save's layout depends on the kinds of its buildings and fishing tools, so the server reads their tables from the
// content beside it to see what a player's trains, boat and voyage ask of friends.
SaveLookups ShippedSaveLookups() {
    std::error_code ignored;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::filesystem::path path = program.parent_path() / "content/android/config.ab";
    const std::optional<Bundle> bundle = Bundle::Open(path);
    if (!bundle) {
        Log::Warning("The server has no tables at {}, so it takes no help with trains, boats or voyages",
                     path.string());
        return {};
    }
    ConfigAssets::SetSource([&bundle](std::string_view name) -> std::optional<Bytes> {
        const std::optional<ByteView> stored = bundle->Find(name);
        if (!stored) return std::nullopt;
        Bytes asset(stored->begin(), stored->end());
        if (!ConfigAsset::IsPlain(name)) ConfigAsset::Scramble(asset);
        return asset;
    });
    auto buildings = std::make_shared<BuildingKinds>();
    for (const TableRow& row : LoadRows("TextAssets/all_buildings")) {
        (*buildings)[row.Int("id")][row.Int("building_level", 1)] = static_cast<EBuildingConfigType>(row.Int("type"));
    }
    auto baits = std::make_shared<std::map<int, bool>>();
    for (const TableRow& row : LoadRows("TextAssets/fishing_harvest")) {
        const int tool = row.Int("fishing_tool_id");
        (*baits)[tool] = (tool & ~3) == ItemId::NormalBait;  // The four baits; every other tool is a net.
    }
    ConfigAssets::SetSource({});
    return {
        .buildingKind = [buildings](int id, int level) { return KindOf(*buildings, id, level); },
        .fishingTool =
            [baits](int tool) {
                const auto found = baits->find(tool);
                if (found == baits->end()) return EFishingToolKind::Unknown;
                return found->second ? EFishingToolKind::Bait : EFishingToolKind::Net;
            },
    };
}

// Large buffers (frames, uploads read from the store) are mapped apart, so that they go back to the system as soon as
// they are freed. Left to itself, the allocator raises that threshold past the largest buffer it has freed, and then
// keeps as much again at the top of a thread's heap, where trimming does not reach: after a flood of big frames the
// server would stay some megabytes larger for good. This keeps the threshold where it starts.
void KeepLargeBuffersApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
#endif
}

// The log's files: what no flood of lines can take past, as the lines that peers cause are summed up as well.
constexpr uint64_t kLogFileSize = 4 << 20;
constexpr int kOlderLogFiles = 3;

std::string CheckAddress(const std::string& text) { return ServerAddress::Parse(text) ? "" : "expected HOST:PORT"; }

// SIGUSR1 moves the server's date a day ahead, so that tests can see what a new day brings.
void ServeUntilSignalled(ServerOptions options) {
    // Blocked before the server's thread starts, so that only this one hears them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    auto daysAhead = std::make_shared<std::atomic<int>>(0);
    options.clock = [daysAhead] { return static_cast<uint64_t>(Time::Unix()) + 86'400ull * daysAhead->load(); };
    const LocalServer server(options);
    fmt::print("Listening on {}:{}\n", options.host, server.Port());
    std::fflush(stdout);
    for (int received = 0; sigwait(&signals, &received) == 0 && received == SIGUSR1;) ++*daysAhead;
}

}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    std::string listen = fmt::format("{}:{}", options.host, ServerAddress::kDefaultPort);
    DirectorySettings& directory = options.directory;

    CLI::App app("Tamwick's directory and game server. Its protocol is not encrypted.");
    app.set_version_flag("--version", "tamwick-server " TAMWICK_VERSION);
    app.add_option("--listen", listen, "IPv4 address and port; port 0 takes a free one")
        ->type_name("HOST:PORT")
        ->check(CheckAddress)
        ->capture_default_str();
    app.add_option("--data-dir", options.dataDir, "Folder of the store")->type_name("DIR")->required();
    app.add_option("--bundle-url", directory.bundleUrl, "https address of the resource bundles")->type_name("URL");
    app.add_option("--res-version", directory.resVersion, "Resource version to announce; by default the shipped one");
    app.add_flag("--closed", directory.closed, "Tell clients that the service is closed");
    app.add_option("--upgrade", directory.upgradeUrl, "Tell clients to upgrade, at this address")->type_name("URL");

    ServerLimits& limits = options.limits;
    double loginTimeOut = std::chrono::duration<double>(limits.loginTimeOut).count();
    app.add_option("--login-timeout", loginTimeOut, "Seconds that a connection may stay without logging in")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    double idleTimeOut = std::chrono::duration<double>(limits.idleTimeOut).count();
    app.add_option("--idle-timeout", idleTimeOut,
                   "Seconds that a logged-in connection may go without sending a whole message (the game sends a "
                   "heartbeat every 35 s at most); 0 for no limit")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    double frameTimeOut = std::chrono::duration<double>(limits.frameTimeOut).count();
    app.add_option("--frame-timeout", frameTimeOut,
                   "Seconds that a frame under way may go with no byte of it coming; it must also be whole by then "
                   "after its first byte, and a second more for every " +
                       std::to_string(limits.slowestFrame) + " bytes of it that have come")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    double writeTimeOut = std::chrono::duration<double>(limits.writeTimeOut).count();
    app.add_option("--write-timeout", writeTimeOut,
                   "Seconds that a connection's answers may wait with none of them taken before it is closed")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    int largestUpload = limits.largestUpload >> 10;
    app.add_option("--largest-upload", largestUpload,
                   "KiB of the largest upload of a town that a player may send, and so of a visit's town; its save may "
                   "unpack to four times that")
        ->check(CLI::Range(16, wire::FrameReader::kMaxFrameSize >> 10))
        ->capture_default_str();
    double turnTime = std::chrono::duration<double, std::milli>(limits.turnTime).count();
    app.add_option("--turn-time", turnTime,
                   "Milliseconds that one connection's messages may take in a turn before others are heard")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--connections", limits.connectionsInAll,
                   fmt::format("Open connections in all; when full, a new one takes the place of one going nowhere "
                               "(its login refused or found wrong, or none sent in {} s), else of the address that "
                               "holds most, if its own would still hold fewer: one without an account, else its "
                               "latest player; else it is turned away",
                               Admission::kLoginAwaited.count()))
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--connections-per-address", limits.connectionsPerAddress, "Open connections from one address")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--accounts-per-hour", limits.accountsPerAddressPerHour,
                   "New or adopted accounts that one address may bring in an hour")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--accounts-in-all-per-hour", limits.accountsInAllPerHour,
                   "New or adopted accounts that all addresses together may bring in an hour; by default as many as "
                   "they bring, each address within its own")
        ->check(CLI::NonNegativeNumber);
    uint64_t storeSize = limits.storeSize >> 20;
    app.add_option("--store-size", storeSize,
                   "MiB that the store's files may take; past it, the towns of accounts that have not come back since "
                   "they were made are let go, the oldest first, and come back whole when their players do")
        ->check(CLI::Range(uint64_t{64}, uint64_t{1} << 30))
        ->capture_default_str();
    double unsentPerConnection = static_cast<double>(limits.unsentPerConnection) / (1 << 20);
    double unsentInAll = static_cast<double>(limits.unsentInAll) / (1 << 20);
    app.add_option("--unsent-per-connection", unsentPerConnection,
                   "MiB of unread answers and an unfinished frame that one connection may hold")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--unsent-in-all", unsentInAll,
                   "MiB of unread answers and unfinished frames that all connections together may hold, a town's save "
                   "that the answers of many visits share counted once")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    std::filesystem::path logFile;
    app.add_option("--log-file", logFile,
                   "The log, beside what goes to the console; by default server.log in the data folder")
        ->type_name("FILE");
    double logSize = static_cast<double>(kLogFileSize) / (1 << 20);
    app.add_option("--log-size", logSize,
                   fmt::format("MiB that the log file may take before it is moved aside; {} older files are kept",
                               kOlderLogFiles))
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    // First, so that all that follows is in it.
    Log::OpenRotatingFile(logFile.empty() ? options.dataDir / "server.log" : logFile,
                          static_cast<uint64_t>(logSize * (1 << 20)), kOlderLogFiles);
    limits.largestUpload = largestUpload << 10;
    limits.storeSize = storeSize << 20;
    limits.unsentPerConnection = static_cast<uint64_t>(unsentPerConnection * (1 << 20));
    limits.unsentInAll = static_cast<uint64_t>(unsentInAll * (1 << 20));
    limits.loginTimeOut =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(loginTimeOut));
    limits.idleTimeOut =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(idleTimeOut));
    limits.frameTimeOut =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(frameTimeOut));
    limits.writeTimeOut =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(writeTimeOut));
    limits.turnTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double, std::milli>(turnTime));

    const ServerAddress address = ServerAddress::Parse(listen).value();
    options.host = address.host;
    options.port = address.port;
    options.saveLookups = ShippedSaveLookups();
    KeepLargeBuffersApart();
    try {
        ServeUntilSignalled(options);
    } catch (const std::exception& failure) {
        Log::Error("Cannot serve on {}: {}", listen, failure.what());
        return EXIT_FAILURE;
    }
}
