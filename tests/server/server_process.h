#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "net/test_socket.h"
#include "protocol/msg_id.h"
#include "protocol/records/directory.h"
#include "protocol/records/session.h"

namespace tamwick {

inline constexpr double kMiB = 1 << 20;

// The server that the tests start: this build's, or the one that TAMWICK_SERVER names.
std::string ServerProgram();

// The largest upload that the server takes, as its --help shows it; a server older than the flag took a frame of 4 MiB.
int32_t LargestUploadOfTheServer();

// The flags that let each address bring that many accounts in an hour, and all of them together as many as they
// like: for the tests whose crowds of players bring more than a server takes in an hour. A server from before that
// bound in all takes them without its flag.
std::vector<std::string> AccountsAnHour(int perAddress);

// An upload of the largest frame that a server of that largest upload takes, whose save is a valid stream that unpacks
// to the most that it allows: random bytes, which cost most to unpack, and then zeros. No game could read the save, so
// the server keeps it.
wire::C2G_UploadGameData LargestTown(int32_t largestUpload, uint32_t level = 30);

// A real grown town's upload, as its game sends it, of the player that its save names.
struct RealTown {
    uint32_t playerId;
    wire::C2G_UploadGameData upload;
};
RealTown ARealTown(uint32_t level = 20);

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
    // Stops it as SIGTERM does, and waits until it has ended.
    void Stop();
    // Kills it with SIGKILL, from any thread, and does not wait: it is waited for once it is destroyed.
    void Kill() const;
    // Resident memory, as the system counts it.
    double MiB() const;
    // The time its threads have run, in milliseconds. Unlike the clock on the wall, it does not grow while a busy
    // machine gives the server no turn, so it shows the work that the server put ahead of an answer.
    double RunMs() const;
    // The same of the thread that answers every connection alone, without the work that others do aside for it.
    double ServeMs() const;
    // What that thread has waited for a core while it was ready to run: the time that a busy machine took from it,
    // which the server did not spend. Counted once it gets its core.
    double ServeWaitedMs() const;
    // The bytes that its calls to read have brought in, from its store (held in memory or not) and its sockets alike.
    // A count, which a busy machine leaves as it is.
    uint64_t BytesRead() const;

private:
    const std::filesystem::path m_Folder;
    pid_t m_Pid = 0;
    uint16_t m_Port = 0;
    mutable std::filesystem::path m_ServingThread;
    // The run time and the wait for a core of the answering thread, in milliseconds.
    std::pair<double, double> ServingThreadMs() const;
};

// What the store's files in that data folder take together: the file, its log of writes and the log's index.
double StoreMiB(const std::filesystem::path& folder);
// What its log of writes takes alone.
double StoreLogMiB(const std::filesystem::path& folder);

// What the store's files take, looked at every few milliseconds while it is alive: the most of it.
class StoreWatch {
public:
    explicit StoreWatch(std::filesystem::path folder)
        : m_Folder(std::move(folder)), m_Thread([this](std::stop_token stop) {
              while (!stop.stop_requested()) {
                  const double now = StoreMiB(m_Folder);
                  if (now > m_Most) m_Most = now;
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    double Most() const { return m_Most; }

private:
    const std::filesystem::path m_Folder;
    std::atomic<double> m_Most = 0;
    std::jthread m_Thread;
};

// The value below which that share of them lies, 0.5 for the median.
double Quantile(std::vector<double> values, double share);

double Median(std::vector<double> values);

// The milliseconds that have passed since then.
inline double MsSince(std::chrono::steady_clock::time_point then) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - then).count();
}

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

// A player's connection from 127.0.0.`host`, logged in by hand before it floods. Until then it waits a few seconds at
// most for an answer. It reads little: what it leaves unread stays at the server.
class Peer {
public:
    Peer(uint16_t port, int host) : m_Descriptor(socket(AF_INET, SOCK_STREAM, 0)) {
        const int small = 4096;
        setsockopt(m_Descriptor, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        const timeval patience{.tv_sec = 10};
        setsockopt(m_Descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        const sockaddr_in from{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK + host - 1)}};
        const sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        bind(m_Descriptor, reinterpret_cast<const sockaddr*>(&from), sizeof from);
        if (connect(m_Descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) Close();
    }
    Peer(Peer&& other) noexcept
        : m_Descriptor(std::exchange(other.m_Descriptor, -1)), m_Frames(std::move(other.m_Frames)) {}
    Peer& operator=(Peer&& other) noexcept {
        Close();
        m_Descriptor = std::exchange(other.m_Descriptor, -1);
        m_Frames = std::move(other.m_Frames);
        return *this;
    }
    ~Peer() { Close(); }

    int Descriptor() const { return m_Descriptor; }
    void Close() {
        if (m_Descriptor >= 0) close(std::exchange(m_Descriptor, -1));
    }
    template <class Record>
    void Send(const Record& record, uint32_t playerId = 0) const {
        SendRaw(wire::NetMessage::Of(record, playerId).PackMessage());
    }
    // False if the connection failed before all was sent.
    bool SendRaw(ByteView bytes) const {
        for (size_t at = 0; at < bytes.size() && m_Descriptor >= 0;) {
            const ssize_t written = send(m_Descriptor, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (written <= 0) return false;
            at += written;
        }
        return m_Descriptor >= 0;
    }
    std::optional<wire::NetMessage> Receive() {
        uint8_t buffer[4096];
        while (m_Descriptor >= 0) {
            if (auto message = m_Frames.UnPackMessage()) return message;
            const ssize_t size = recv(m_Descriptor, buffer, sizeof buffer, 0);
            if (size <= 0) return std::nullopt;
            m_Frames.Append(ByteView(buffer, size));
        }
        return std::nullopt;
    }
    // Logs in as the game does, and reads the answers up to the player's data. False if it was not let in.
    bool LogIn(uint32_t playerId, const std::string& password) {
        Send(wire::C2G_LoginGame{.mGuestPwd = password}, playerId);
        while (const std::optional<wire::NetMessage> answer = Receive()) {
            const wire::PacketHead head = answer->GetPacketHead().value();
            if (head.mMsgId == wire::MSG_ID::LOGIN_GAME && head.mResultCode != wire::MSG_CODE::SUCCESS) return false;
            if (head.mMsgId == wire::MSG_ID::PLAYER_DATA) return true;
        }
        return false;
    }
    // Waits until the server has dealt with all that was sent; false if the connection ended first.
    bool Sync() {
        Send(wire::C2S_RTT{7});
        while (const std::optional<wire::NetMessage> answer = Receive()) {
            if (answer->GetPacketHead().value().mMsgId == wire::MSG_ID::RTT) return true;
        }
        return false;
    }

private:
    int m_Descriptor;
    wire::FrameReader m_Frames;
};

// Sends `bytes` over and over on a connection of its own without waiting, and reads and drops what comes.
struct Repeater {
    int descriptor;
    Bytes bytes;
    size_t sent = 0;
    // False once the connection has failed.
    bool Step() {
        if (descriptor < 0) return false;
        char unread[65536];
        while (recv(descriptor, unread, sizeof unread, MSG_DONTWAIT) > 0) continue;
        const size_t at = sent % bytes.size();
        const ssize_t written = send(descriptor, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) sent += written;
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) descriptor = -1;
        return descriptor >= 0;
    }
};

struct Account {
    uint32_t id;
    std::string password;
};

// Whether the server has closed the connection, without waiting; what it sent before is read and passed over.
bool ClosedByServer(int descriptor);
inline bool ClosedByServer(const Peer& peer) { return ClosedByServer(peer.Descriptor()); }

// A new account on the peer, logged in on it, with a small town uploaded so that its other logins are let in at once.
Account NewPlayer(Peer& peer);

}  // namespace tamwick
