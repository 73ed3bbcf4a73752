/*
 * Runs the directory and game server as a command-line program. The options are parsed straight
 * into one ServerOptions, which is then handed to a function that starts the server and sleeps in
 * sigwait while the server's own thread does the work. SIGINT or SIGTERM ends that wait, and
 * leaving the function destroys the server. An exception on the way is logged and becomes a
 * failing exit code.
 */
#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <memory>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "protocol/server_address.h"
#include "server/local_server.h"

namespace {

using namespace tamwick;

// CLI11 takes an empty string as acceptance and any other as the error to show.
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
    // Runs on the server's thread while this one counts up, hence the atomic; after two signals it
    // adds 172,800 seconds.
    options.clock = [daysAhead] { return static_cast<uint64_t>(Time::Unix()) + 86'400ull * daysAhead->load(); };
    const LocalServer server(options);
    fmt::print("Listening on {}:{}\n", options.host, server.Port());
    // Into a pipe, stdout is buffered in full, so without the flush a reader waiting for the port
    // would see nothing.
    std::fflush(stdout);
    // SIGUSR1 sent again while one is still pending counts once.
    for (int received = 0; sigwait(&signals, &received) == 0 && received == SIGUSR1;) ++*daysAhead;
}

}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    std::string listen = fmt::format("{}:{}", options.host, ServerAddress::kDefaultPort);
    DirectorySettings& directory = options.directory;

    CLI::App app("Tamwick's directory and game server. Its protocol is not encrypted.");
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
    app.add_option("--connections", limits.connectionsInAll, "Open connections in all")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--connections-per-address", limits.connectionsPerAddress, "Open connections from one address")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--accounts-per-hour", limits.accountsPerAddressPerHour,
                   "New or adopted accounts that one address may bring in an hour")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    // Returns from main here on bad arguments and after --help.
    CLI11_PARSE(app, argc, argv);
    // Only now does the variable hold what was asked for; 2.5 becomes 2500 ms, and fractions of a
    // millisecond are dropped.
    limits.loginTimeOut =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(loginTimeOut));

    // CheckAddress has already refused a given address that does not parse.
    const ServerAddress address = ServerAddress::Parse(listen).value();
    options.host = address.host;
    options.port = address.port;
    try {
        ServeUntilSignalled(options);
    } catch (const std::exception& failure) {
        Log::Error("Cannot serve on {}: {}", listen, failure.what());
        return EXIT_FAILURE;
    }
}
