#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "net/test_socket.h"
#include "protocol/msg_id.h"

namespace tamwick {

inline constexpr double kMiB = 1 << 20;

// A tamwick-server of its own, so that its memory and its running time are its alone. TAMWICK_SERVER names another
// build of it.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args);
    // That build of the server, on a data folder that outlives it.
    ServerProcess(const std::string& program, const std::filesystem::path& folder, std::vector<std::string> args = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    uint16_t Port() const { return m_Port; }
    // Resident memory, as the system counts it.
    double MiB() const;
    // The time its threads have run, in milliseconds. Unlike the clock on the wall, it does not grow while a busy
    // machine gives the server no turn, so it shows the work that the server put ahead of an answer.
    double RunMs() const;

private:
    const std::filesystem::path m_Folder;
    pid_t m_Pid = 0;
    uint16_t m_Port = 0;
};

double Median(std::vector<double> values);

// Built with the address sanitizer, every message costs the server several times what it costs as shipped, and freed
// memory leaves a shadow that is none of the server's.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

namespace wire {
struct G2C_PlayerData;
}

// The next message of that kind, skipping the others.
wire::NetMessage ReceiveOf(TestSocket& client, wire::MSG_ID id);
// As the game logs in: a town that the server holds no upload of is asked for one, and logs in again.
TestSocket LoggedIn(uint16_t port, uint32_t id, wire::G2C_PlayerData* data = nullptr);

}  // namespace tamwick
