#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/base/math.h"
#include "protocol/server_address.h"

namespace CLI {
class App;
}

namespace tamwick {

class LocalServer;

// The flags that the game and the tools that run it share.
struct LaunchOptions {
    std::filesystem::path dataDir;  // empty: the XDG data folder
    Vec2i size{1280, 720};
    std::optional<ServerAddress> server;  // none: the game runs its own
    std::optional<uint32_t> serverSeed;

    void AddFlags(CLI::App& flags);
};

// One run of the game, without its window or clock: the data folder, the local server and the first scene. A process
// has one run: a second Application in it throws, however the first one ended.
class Application {
public:
    // Throws StartFailure.
    explicit Application(const LaunchOptions& options);
    ~Application();

    // Loads the first scene, whose root object starts everything else.
    void Start();
    // Saves and hangs up. No frame may follow. Twice is harmless.
    void Quit();

    // None when the game uses a separate server.
    const LocalServer* Server() const { return m_Server.get(); }

private:
    std::unique_ptr<LocalServer> m_Server;
    bool m_Running = false;
};

}  // namespace tamwick
