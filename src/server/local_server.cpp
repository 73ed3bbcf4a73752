#include "server/local_server.h"

#include <asio/steady_timer.hpp>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/log.h"
#include "protocol/frame_socket.h"
#include "server/game_service.h"

namespace tamwick {
namespace {

using asio::ip::tcp;

// A client that leaves this much unread is cut off.
constexpr uint64_t kMaxUnsentBytes = 2 * wire::FrameReader::kMaxFrameSize;
constexpr std::chrono::milliseconds kPauseAfterFailedAccept{100};

tcp::endpoint ResolveIpv4(asio::io_context& io, const std::string& host, uint16_t port) {
    return tcp::resolver(io).resolve(tcp::v4(), host, std::to_string(port), tcp::resolver::numeric_service)->endpoint();
}

}  // namespace

// Accepts connections and passes their messages to the game service, all on one thread.
class LocalServer::Listener {
public:
    explicit Listener(const ServerOptions& options);
    ~Listener();

    uint16_t Port() const { return m_Port; }
    std::optional<Traffic> TrafficWith(uint16_t clientPort) const;

private:
    struct Connection {
        std::shared_ptr<wire::FrameSocket> socket;
        tcp::endpoint peer;
        GameService::Client client;
    };
    using ConnectionRef = std::list<Connection>::iterator;

    void Accept();
    void Serve(tcp::socket socket);
    void OnMessage(ConnectionRef connection, const wire::NetMessage& message);
    void PublishTraffic(const Connection& connection);
    void CutOff(ConnectionRef connection, std::string_view why);
    void Close(ConnectionRef connection);

    GameService m_Service;
    asio::io_context m_Io;
    tcp::acceptor m_Acceptor;
    asio::steady_timer m_AcceptPause{m_Io};
    const uint16_t m_Port = m_Acceptor.local_endpoint().port();
    std::list<Connection> m_Connections;

    mutable std::mutex m_TrafficMutex;
    std::map<uint16_t, Traffic> m_Traffic;  // By the client's port; the only state that other threads read.
    std::thread m_Thread;
};

LocalServer::Listener::Listener(const ServerOptions& options)
    : m_Service(options), m_Acceptor(m_Io, ResolveIpv4(m_Io, options.host, options.port)) {
    Accept();
    m_Thread = std::thread([this] { m_Io.run(); });
}

LocalServer::Listener::~Listener() {
    m_Io.stop();
    m_Thread.join();
    for (const Connection& connection : m_Connections) connection.socket->Close();
}

void LocalServer::Listener::Accept() {
    m_Acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
        if (!error) {
            Serve(std::move(socket));
            return Accept();
        }
        Log::Warning("The server cannot accept a connection: {}", error.message());
        m_AcceptPause.expires_after(kPauseAfterFailedAccept);
        m_AcceptPause.async_wait([this](std::error_code) { Accept(); });
    });
}

void LocalServer::Listener::Serve(tcp::socket socket) {
    std::error_code gone;
    const tcp::endpoint own = socket.local_endpoint(gone);
    const tcp::endpoint peer = socket.remote_endpoint(gone);
    if (gone) return;

    const ConnectionRef connection =
        m_Connections.insert(m_Connections.end(), {std::make_shared<wire::FrameSocket>(std::move(socket)), peer});
    connection->client.reachedAt = {
        .m_Host = own.address().to_string(), .m_Ip = own.address().to_v4().to_bytes(), .m_Port = own.port()};
    connection->client.send = [connection](wire::NetMessage message) { connection->socket->Send(std::move(message)); };
    connection->socket->Start({
        .received = [=, this](wire::NetMessage message) { OnMessage(connection, message); },
        .badLength = [=, this](int32_t length) { CutOff(connection, fmt::format("a frame of {} bytes", length)); },
        .ended = [=, this](std::error_code) { Close(connection); },
        .caughtUp = [=, this] { PublishTraffic(*connection); },
    });
    PublishTraffic(*connection);
}

void LocalServer::Listener::OnMessage(ConnectionRef connection, const wire::NetMessage& message) {
    try {
        m_Service.Handle(connection->client, message);
    } catch (const wire::DecodeError& malformed) {
        return CutOff(connection, malformed.what());
    } catch (const std::exception& failure) {
        Log::Error("The server could not handle a message: {}", failure.what());
        return Close(connection);
    }
    if (connection->socket->BytesUnsent() > kMaxUnsentBytes) CutOff(connection, "it does not read its answers");
}

void LocalServer::Listener::CutOff(ConnectionRef connection, std::string_view why) {
    Log::Warning("The server closes a connection from {}: {}", connection->peer.address().to_string(), why);
    Close(connection);
}

void LocalServer::Listener::Close(ConnectionRef connection) {
    std::scoped_lock lock(m_TrafficMutex);
    m_Traffic.erase(connection->peer.port());
    connection->socket->Close();
    m_Connections.erase(connection);
}

void LocalServer::Listener::PublishTraffic(const Connection& connection) {
    std::scoped_lock lock(m_TrafficMutex);
    m_Traffic[connection.peer.port()] = {connection.socket->BytesReceived(), connection.socket->BytesQueued()};
}

std::optional<LocalServer::Traffic> LocalServer::Listener::TrafficWith(uint16_t clientPort) const {
    std::scoped_lock lock(m_TrafficMutex);
    const auto found = m_Traffic.find(clientPort);
    if (found == m_Traffic.end()) return std::nullopt;
    return found->second;
}

LocalServer::LocalServer(ServerOptions options) : m_Listener(std::make_unique<Listener>(options)) {}

LocalServer::~LocalServer() = default;

uint16_t LocalServer::Port() const { return m_Listener->Port(); }

std::optional<LocalServer::Traffic> LocalServer::TrafficWith(uint16_t clientPort) const {
    return m_Listener->TrafficWith(clientPort);
}

}  // namespace tamwick
