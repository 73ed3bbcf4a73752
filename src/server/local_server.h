#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "protocol/traffic_meter.h"
#include "save/save_codec.h"
#include "server/limits.h"

namespace tamwick {

// What the directory tells every client.
struct DirectorySettings {
    std::string bundleUrl;
    // None announces the version of the content beside this program, so that nothing needs downloading.
    std::optional<int> resVersion;
    bool closed = false;
    // If set, clients must upgrade, and are sent here.
    std::string upgradeUrl;
};

struct ServerOptions {
    // Where the store is kept; made if missing.
    std::filesystem::path dataDir;
    std::string host = "127.0.0.1";
    uint16_t port = 0;  // 0 takes a free one.
    // Unix seconds, asked on the server's thread. By default Time::Unix(), which follows a virtual clock.
    std::function<uint64_t()> clock;
    // Makes new ids and passwords repeat from run to run. For tests only.
    std::optional<uint32_t> seed;
    DirectorySettings directory;
    ServerLimits limits;
    // How to read the saves that players upload, which alone show what help their trains, boat and voyage ask for.
    // Called on the server's thread; without them such help is refused.
    SaveLookups saveLookups;
    // Called on the server's thread whenever the disk refuses a write (a full disk), after which the server refuses
    // that message and serves on. The game's own server shares the player's disk, whose player should hear of it.
    std::function<void()> diskRefused;
};

// Root directory, directory and game server on one IPv4 listener, served by a thread of its own until destroyed.
class LocalServer final : public TrafficMeter {
public:
    // Throws when the store cannot be opened or the address cannot be bound.
    explicit LocalServer(ServerOptions options);
    ~LocalServer();

    uint16_t Port() const override;
    std::optional<Traffic> TrafficWith(uint16_t clientPort) const override;

private:
    class Listener;
    std::unique_ptr<Listener> m_Listener;
};

}  // namespace tamwick
