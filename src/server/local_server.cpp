#include "server/local_server.h"

#include <pthread.h>

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <list>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <unordered_map>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMWICK_ADDRESS_SANITIZER 1
#include <sanitizer/allocator_interface.h>
#endif
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/base/log.h"
#include "protocol/frame_socket.h"
#include "server/address_turns.h"
#include "server/admission.h"
#include "server/answer_room.h"
#include "server/database.h"
#include "server/game_service.h"
#include "server/newcomers_wait.h"
#include "server/peer_log.h"
#include "server/work_pool.h"

namespace tamwick {
namespace {

using asio::ip::tcp;

constexpr std::chrono::milliseconds kPauseAfterFailedAccept{100};

tcp::endpoint ResolveIpv4(asio::io_context& io, const std::string& host, uint16_t port) {
    return tcp::resolver(io).resolve(tcp::v4(), host, std::to_string(port), tcp::resolver::numeric_service)->endpoint();
}

// The allocator keeps what it was given back for the next time; a connection that was flooded leaves a lot of it,
// which the system gets back here.
void GiveFreedMemoryBack() {
#ifdef TAMWICK_ADDRESS_SANITIZER
    __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Closes come in crowds; the allocator is walked once for each crowd, and once more a while later for what the
// crowd's last turns and writes freed after that, which on a busy machine can be a good deal.
constexpr std::chrono::milliseconds kGiveBackAfter{50};
constexpr std::chrono::milliseconds kGiveBackAgainAfter{1000};

}  // namespace

// Accepts connections and passes their messages to the game service, all on one thread, but for the costly work of a
// message, which a pool does aside.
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
        uint64_t serial = 0;
        std::unique_ptr<asio::steady_timer> loginDeadline;
        bool loggedIn = false;
        // Once logged in: when it was last heard, a message taken or its work back from aside, and its deadline.
        std::unique_ptr<asio::steady_timer> idleDeadline;
        std::chrono::steady_clock::time_point lastHeard;
        // Logged out by a later login: it is closed once what was sent to it has gone out and its peer has taken it.
        bool ending = false;
        bool lettingGo = false;
        // For the frame under way: its deadline, the messages that had come before it, and when it was first seen and
        // the bytes that had come by then.
        std::unique_ptr<asio::steady_timer> frameDeadline;
        std::optional<uint64_t> watchedFrame;
        std::chrono::steady_clock::time_point frameSeen;
        uint64_t receivedBeforeFrame = 0;
        // For the answers that wait: when their socket must have taken some of them by.
        std::unique_ptr<asio::steady_timer> writeDeadline;
        bool writesWatched = false;
        // While the work of its last message is done aside, or waits.
        bool busy = false;
        std::unique_ptr<asio::steady_timer> pause;  // For the wait, once one has been asked.
    };
    using ConnectionRef = std::list<Connection>::iterator;

    void Accept();
    void SumUpLogEvery();
    // Why a connection from `peer` would be one too many, if it would. When the server is full, another gives up its
    // place for it, as the admission says, and is closed.
    std::optional<Admission::Verdict> TooMany(const tcp::endpoint& peer);
    void TurnAway(const tcp::endpoint& peer, std::string_view why);
    void Serve(tcp::socket socket);
    void Take(tcp::socket socket, const tcp::endpoint& own, const tcp::endpoint& peer);
    // After each of its messages: a connection is a player while it holds an account, and only then.
    void FollowAccount(Connection& connection);
    void OnLoggedIn(Connection& connection);
    void OnLoggedOut(Connection& connection);
    void WatchLogin(Connection& connection);
    void OnLoginDeadline(uint64_t serial);
    void WatchIdleness(Connection& connection, std::chrono::steady_clock::time_point deadline);
    void OnIdleDeadline(uint64_t serial);
    // Takes no more of its messages, and closes it once its answers have gone out.
    void End(uint64_t serial);
    void LetGo(Connection& connection);
    void OnLettingGo(uint64_t serial);
    void OnMessage(ConnectionRef connection, const wire::NetMessage& message);
    // Does the work on the pool (`WorkPool`), and what it gives back on the server's thread.
    void Aside(ConnectionRef connection, GameService::Client::Work work, GameService::Client::Charge charge);
    // Whose work the connection's is in the shares of the pool: its player's, or its own before a login.
    static WorkShares::Owner OwnerOf(const Connection& connection);
    // Hears the connection again once `then` has been done, `wait` from now, unless it has closed by then.
    void After(uint64_t serial, std::chrono::milliseconds wait, std::function<void()> then);
    void AfterAside(uint64_t serial, WorkPool::Outcome outcome);
    // Finishes the work aside, whose uploads are kept, before the server's thread ends.
    void Stop();
    // The disk refused what the connection's message would have written.
    void Refused(const Connection& connection, const DiskRefused& refusal);
    // Whether the next message of the connection may be taken now; it may cut off others to make room.
    bool MayTakeNext(ConnectionRef connection);
    // After a read: sets a deadline for a frame that has begun to come.
    void WatchFrame(Connection& connection);
    void WatchFrameUntil(Connection& connection, std::chrono::steady_clock::time_point deadline);
    void OnFrameDeadline(uint64_t serial, uint64_t frame);
    // After an answer was queued: sets a deadline for its socket to take some of what waits.
    void WatchWrites(Connection& connection);
    void OnWriteDeadline(uint64_t serial);
    void PublishTraffic(const Connection& connection);
    // After an answer was queued or a connection closed: counts the memory that unsent answers take, once the current
    // handler is done, and cuts off whoever holds too much (`AnswerRoom`).
    void LookAtHoldings();
    void CutOff(ConnectionRef connection, std::string_view why);
    void Close(ConnectionRef connection);
    // Gives the allocator's free memory back to the system after `wait`, and if `again`, once more later; then once
    // more when no turn waits.
    void GiveBackAfter(std::chrono::milliseconds wait, bool again);
    void GiveBackOnceNoTurnWaits();

    const ServerLimits m_Limits;
    const std::function<void()> m_DiskRefused;
    Admission m_Admission;
    GameService m_Service;
    asio::io_context m_Io;
    tcp::acceptor m_Acceptor;
    asio::steady_timer m_AcceptPause{m_Io};
    const uint16_t m_Port = m_Acceptor.local_endpoint().port();
    // Newcomers that only logins under way keep out (`NewcomersWait`).
    NewcomersWait m_Wait{m_Io,
                         m_Limits.connectionsPerAddress,
                         {.tooMany = [this](const tcp::endpoint& peer) { return TooMany(peer); },
                          .placesOf = [this](const asio::ip::address& from) { return m_Admission.PlacesOf(from); },
                          .turnAway = [this](const tcp::endpoint& peer, std::string_view why) { TurnAway(peer, why); },
                          .take = [this](tcp::socket socket, const tcp::endpoint& own,
                                         const tcp::endpoint& peer) { Take(std::move(socket), own, peer); }}};
    std::list<Connection> m_Connections;
    std::unordered_map<uint64_t, ConnectionRef> m_BySerial;
    AddressTurns m_Turns{m_Io};
    uint64_t m_LastSerial = 0;
    bool m_HoldingsToLookAt = false;
    asio::steady_timer m_GiveBack{m_Io};
    bool m_GiveBackPending = false;
    asio::steady_timer m_SumUpLog{m_Io};

    WorkPool m_Pool{m_Io, m_Limits.workThreads, m_Limits.unsentInAll,
                    [this](uint64_t serial, WorkPool::Outcome outcome) { AfterAside(serial, std::move(outcome)); }};
    AnswerRoom m_Room{m_Limits.unsentInAll,
                      m_Limits.unsentPerConnection,
                      {.held = [this] { return m_Pool.Held(); },
                       .waitingFrom = [this](const asio::ip::address& from) { return m_Pool.HeldWaitingFrom(from); }},
                      [this](AnswerRoom::Id serial, std::string_view why) { CutOff(m_BySerial.at(serial), why); }};
    bool m_Stopping = false;

    mutable std::mutex m_TrafficMutex;
    std::map<uint16_t, Traffic> m_Traffic;  // By the client's port; the only state that other threads read.
    std::thread m_Thread;
};

LocalServer::Listener::Listener(const ServerOptions& options)
    : m_Limits(options.limits),
      m_DiskRefused(options.diskRefused),
      m_Admission(options.limits.connectionsPerAddress, options.limits.connectionsInAll),
      m_Service(options),
      m_Acceptor(m_Io, ResolveIpv4(m_Io, options.host, options.port)) {
    m_Service.DoSoonBy([this](std::function<void()> then) { asio::post(m_Io, std::move(then)); });
    Accept();
    SumUpLogEvery();
    m_Thread = std::thread([this] {
        // So that its running time can be told from the pool's.
        pthread_setname_np(pthread_self(), "serve");
        m_Io.run();
    });
}

// Stops on its own thread, which ends once the work aside is back.
LocalServer::Listener::~Listener() {
    asio::post(m_Io, [this] { Stop(); });
    m_Thread.join();
    m_Pool.Join();
    for (const Connection& connection : m_Connections) connection.socket->Close();
    // What it counted and has not written yet, the work aside's included.
    PeerLog::SumUp(true);
}

// As a game quits: its last upload is kept, though its connection closes behind it.
void LocalServer::Listener::Stop() {
    m_Stopping = true;
    std::error_code ignored;
    m_Acceptor.close(ignored);
    m_AcceptPause.cancel();
    m_SumUpLog.cancel();
    m_Wait.Stop();
    while (!m_Connections.empty()) Close(m_Connections.begin());
    m_Pool.Stop([this] { m_Io.stop(); });
}

// So that the sum of a flood that has stopped is written too, though no line of its kind comes after it.
void LocalServer::Listener::SumUpLogEvery() {
    m_SumUpLog.expires_after(LineSums::kEvery);
    m_SumUpLog.async_wait([this](std::error_code error) {
        if (error) return;
        PeerLog::SumUp();
        SumUpLogEvery();
    });
}

void LocalServer::Listener::Accept() {
    m_Acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
        if (!error) {
            Serve(std::move(socket));
            return Accept();
        }
        // Stopping closed it, and it waits for no more, however long the work on the pool takes.
        if (m_Stopping) return;
        PeerLog::Warning("The server cannot accept a connection: {}", error.message());
        m_AcceptPause.expires_after(kPauseAfterFailedAccept);
        m_AcceptPause.async_wait([this](std::error_code) { Accept(); });
    });
}

std::optional<Admission::Verdict> LocalServer::Listener::TooMany(const tcp::endpoint& peer) {
    const Admission::Verdict verdict = m_Admission.Newcomer(peer.address(), [this](Admission::Id serial) {
        const Connection& connection = *m_BySerial.at(serial);
        // One logged out by a later login is given the time to let its notice go before it is going nowhere.
        if (connection.client.refused) return Admission::Login::Refused;
        return m_Service.ChecksPasswordOf(connection.client) ? Admission::Login::Checking : Admission::Login::Awaited;
    });
    if (verdict.turnedAway) return verdict;
    if (!verdict.inPlaceOf) return std::nullopt;
    const ConnectionRef room = m_BySerial.at(*verdict.inPlaceOf);
    if (verdict.ofPlayer) {
        PeerLog::Warning(
            "The server closes the connection of player {} from {}, an address that holds more places than any other, "
            "to make room for one from {}",
            room->client.playerId, room->peer.address().to_string(), peer.address().to_string());
    } else {
        PeerLog::Warning("The server closes a connection from {} that holds no account, to make room for one from {}",
                         room->peer.address().to_string(), peer.address().to_string());
    }
    Close(room);
    return std::nullopt;
}

// A flood of connections must not become a flood of lines in the log.
void LocalServer::Listener::TurnAway(const tcp::endpoint& peer, std::string_view why) {
    PeerLog::Warning("The server turns away a connection from {}: {}", peer.address().to_string(), why);
}

void LocalServer::Listener::Serve(tcp::socket socket) {
    std::error_code gone;
    const tcp::endpoint own = socket.local_endpoint(gone);
    const tcp::endpoint peer = socket.remote_endpoint(gone);
    if (gone) return;
    // Behind those that wait already.
    if (!m_Wait.Empty()) return m_Wait.Hold(std::move(socket), peer, "it waited too long for a place");
    if (const auto refusal = TooMany(peer)) {
        if (refusal->mayWait) return m_Wait.Hold(std::move(socket), peer, *refusal->turnedAway);
        TurnAway(peer, *refusal->turnedAway);
        socket.close(gone);
        return;
    }
    Take(std::move(socket), own, peer);
}

void LocalServer::Listener::Take(tcp::socket socket, const tcp::endpoint& own, const tcp::endpoint& peer) {
    const ConnectionRef connection =
        m_Connections.insert(m_Connections.end(), {std::make_shared<wire::FrameSocket>(std::move(socket)), peer});
    connection->serial = ++m_LastSerial;
    m_BySerial.emplace(connection->serial, connection);
    m_Admission.Add(connection->serial, peer.address());
    m_Room.Add(connection->serial, connection->socket, peer.address());
    connection->client.reachedAt = {
        .m_Host = own.address().to_string(), .m_Ip = own.address().to_v4().to_bytes(), .m_Port = own.port()};
    connection->client.from = peer.address().to_string();
    connection->client.order = connection->serial;
    connection->client.end = [this, serial = connection->serial] { End(serial); };
    connection->client.aside = [this, connection](GameService::Client::Work work, GameService::Client::Charge charge) {
        Aside(connection, std::move(work), charge);
    };
    connection->client.later = [this, serial = connection->serial](std::chrono::milliseconds wait,
                                                                   std::function<void()> then) {
        After(serial, wait, std::move(then));
    };
    connection->client.send = [this, connection](wire::NetMessage message) {
        connection->socket->Send(std::move(message));
        WatchWrites(*connection);
        LookAtHoldings();
    };
    connection->socket->SetMaxFrameSize(m_Limits.frameBeforeLogin);
    connection->loginDeadline = std::make_unique<asio::steady_timer>(m_Io);
    WatchLogin(*connection);
    connection->frameDeadline = std::make_unique<asio::steady_timer>(m_Io);
    connection->writeDeadline = std::make_unique<asio::steady_timer>(m_Io);
    connection->idleDeadline = std::make_unique<asio::steady_timer>(m_Io);
    connection->socket->SetTurnTime(m_Limits.turnTime);
    connection->socket->Start({
        .received = [=, this](wire::NetMessage message) { OnMessage(connection, message); },
        .badLength = [=, this](int32_t length) { CutOff(connection, fmt::format("a frame of {} bytes", length)); },
        .ended = [=, this](std::error_code) { Close(connection); },
        .caughtUp =
            [=, this] {
                PublishTraffic(*connection);
                WatchFrame(*connection);
                m_Room.CutThoseThatHoldTooMuch();
            },
        // Its answers have all gone out: it is heard again, unless it has been logged out.
        .sent =
            [=, this](uint32_t, size_t) {
                if (connection->socket->BytesHeld() > 0) return;
                if (connection->ending) return LetGo(*connection);
                connection->socket->Resume();
            },
        .later = [this, from = peer.address()](std::function<void()> turn) { m_Turns.Later(from, std::move(turn)); },
        .mayTakeNext = [=, this] { return MayTakeNext(connection); },
    });
    PublishTraffic(*connection);
}

void LocalServer::Listener::OnMessage(ConnectionRef connection, const wire::NetMessage& message) {
    try {
        m_Service.Handle(connection->client, message);
    } catch (const wire::DecodeError& malformed) {
        return CutOff(connection, malformed.what());
    } catch (const DiskRefused& refusal) {
        Refused(*connection, refusal);
    } catch (const std::exception& failure) {
        Log::Error("The server could not handle a message: {}", failure.what());
        return Close(connection);
    }
    connection->lastHeard = std::chrono::steady_clock::now();
    FollowAccount(*connection);
    // At once, so that no answer takes the server past its budget for longer than the message that made it.
    m_Room.CutThoseThatHoldTooMuch();
}

WorkShares::Owner LocalServer::Listener::OwnerOf(const Connection& connection) {
    constexpr WorkShares::Owner kNotLoggedIn = WorkShares::Owner{1} << 63;
    return connection.client.playerId != 0 ? connection.client.playerId : kNotLoggedIn | connection.serial;
}

void LocalServer::Listener::Aside(ConnectionRef connection, GameService::Client::Work work,
                                  GameService::Client::Charge charge) {
    connection->busy = true;
    m_Pool.Add(connection->serial, connection->peer.address(), OwnerOf(*connection), std::move(work), charge);
}

void LocalServer::Listener::AfterAside(uint64_t serial, WorkPool::Outcome outcome) {
    const auto found = std::ranges::find(m_Connections, serial, &Connection::serial);
    if (found == m_Connections.end()) {
        // The message came whole before its connection closed, as a game's last upload does when it quits: it is
        // dealt with all the same, but for the connection.
        if (!outcome.then) return;
        try {
            outcome.then();
        } catch (const DiskRefused& refusal) {
            Log::Error("The server could not keep what a connection that has closed sent: {}", refusal.what());
            if (m_DiskRefused) m_DiskRefused();
        } catch (const std::exception& failure) {
            Log::Error("The server could not handle a message of a connection that has closed: {}", failure.what());
        }
        return;
    }
    found->busy = false;
    // The time that its work waited for the pool is none of its own.
    found->lastHeard = std::chrono::steady_clock::now();
    if (outcome.malformed) return CutOff(found, *outcome.malformed);
    try {
        if (outcome.failure) throw std::runtime_error(*outcome.failure);
        outcome.then();
    } catch (const wire::DecodeError& malformed) {
        return CutOff(found, malformed.what());
    } catch (const DiskRefused& refusal) {
        Refused(*found, refusal);
    } catch (const std::exception& failure) {
        Log::Error("The server could not handle a message: {}", failure.what());
        return Close(found);
    }
    // A login whose password was checked aside.
    FollowAccount(*found);
    m_Room.CutThoseThatHoldTooMuch();
    // Unless that cut it off.
    if (std::ranges::find(m_Connections, serial, &Connection::serial) == m_Connections.end()) return;
    PublishTraffic(*found);
    if (found->ending) return;
    found->socket->Resume();
}

// As its work aside would come back, but never once it has closed: `then` may speak to it.
void LocalServer::Listener::After(uint64_t serial, std::chrono::milliseconds wait, std::function<void()> then) {
    const auto found = std::ranges::find(m_Connections, serial, &Connection::serial);
    if (found == m_Connections.end()) return;
    found->busy = true;
    if (!found->pause) found->pause = std::make_unique<asio::steady_timer>(m_Io);
    found->pause->expires_after(wait);
    found->pause->async_wait([this, serial, then = std::move(then)](std::error_code error) mutable {
        // A wait that was over as the connection closed still comes here.
        if (error || std::ranges::find(m_Connections, serial, &Connection::serial) == m_Connections.end()) return;
        AfterAside(serial, {.then = std::move(then)});
    });
}

// Only this message is lost: the write that the disk refused is not kept, nor the rest of its transaction, and the
// connection is served on.
void LocalServer::Listener::Refused(const Connection& connection, const DiskRefused& refusal) {
    Log::Error("The server could not keep what {} sent: {}", connection.client.playerId, refusal.what());
    if (m_DiskRefused) m_DiskRefused();
}

bool LocalServer::Listener::MayTakeNext(ConnectionRef connection) {
    // Its last message is not done yet, or it has been logged out.
    if (connection->busy || connection->ending) return false;
    // What it does not read, it cannot make more of.
    if (connection->socket->BytesHeld() > 0) return false;
    // Nor while the pool holds what more it would send.
    if (!m_Pool.MayTakeNext(connection->socket, connection->peer.address(), OwnerOf(*connection))) return false;
    // The answer is counted before it is made.
    const uint64_t room = connection->loggedIn ? AnswerRoom::kForAnAnswer : AnswerRoom::kBeforeLogin;
    if (m_Room.MakeRoom(std::min(room, m_Limits.unsentInAll), connection->serial)) return true;
    // The room is held by work aside, which gives it back as it comes back.
    if (m_Pool.ResumeOnceBack(connection->socket, OwnerOf(*connection))) return false;
    // Or by blocks of connections closed meanwhile, whose writes return soon.
    m_Turns.Later(connection->peer.address(), [socket = std::weak_ptr(connection->socket)] {
        if (const auto open = socket.lock()) open->Resume();
    });
    return false;
}

void LocalServer::Listener::WatchFrame(Connection& connection) {
    if (!connection.socket->FrameUnderWay()) return;
    const uint64_t frame = connection.socket->MessagesReceived();
    if (connection.watchedFrame == frame) return;
    connection.watchedFrame = frame;
    connection.frameSeen = std::chrono::steady_clock::now();
    connection.receivedBeforeFrame = connection.socket->BytesReceived();
    WatchFrameUntil(connection, connection.frameSeen + m_Limits.frameTimeOut);
}

void LocalServer::Listener::WatchFrameUntil(Connection& connection, std::chrono::steady_clock::time_point deadline) {
    connection.frameDeadline->expires_at(deadline);
    connection.frameDeadline->async_wait(
        [this, serial = connection.serial, frame = *connection.watchedFrame](std::error_code error) {
            if (!error) OnFrameDeadline(serial, frame);
        });
}

// By serial, as the login's deadline. While the connection's answers wait unread, it hears nothing more of it, and
// the frame that waits is whole.
void LocalServer::Listener::OnFrameDeadline(uint64_t serial, uint64_t frame) {
    const auto found = std::ranges::find(m_Connections, serial, &Connection::serial);
    if (found == m_Connections.end()) return;
    const wire::FrameSocket& socket = *found->socket;
    if (socket.MessagesReceived() != frame || !socket.FrameUnderWay()) return found->watchedFrame.reset();
    // The bytes that came with the first of it are not counted, which leaves it a little less time at most.
    const auto now = std::chrono::steady_clock::now();
    const double came = static_cast<double>(socket.BytesReceived() - found->receivedBeforeFrame);
    const auto allowed = found->frameSeen + m_Limits.frameTimeOut +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(came / m_Limits.slowestFrame));
    const auto stopped = socket.LastReceived() + m_Limits.frameTimeOut;
    if (now >= stopped) return CutOff(found, "its frame stopped coming");
    if (now >= allowed) return CutOff(found, "its frame came too slowly to come whole in time");
    WatchFrameUntil(*found, std::min(allowed, stopped));
}

// Once for as long as answers wait, however many are written meanwhile: the deadline moves with what the peer takes.
// The kernel's queue is looked at several times in a time-out, since only there a slow reader is seen to read.
void LocalServer::Listener::WatchWrites(Connection& connection) {
    if (connection.writesWatched || connection.socket->BytesHeld() == 0) return;
    connection.writesWatched = true;
    constexpr int kLooksATimeOut = 8;
    const auto nextLook = std::chrono::steady_clock::now() + m_Limits.writeTimeOut / kLooksATimeOut;
    connection.writeDeadline->expires_at(std::min(connection.socket->LastWritten() + m_Limits.writeTimeOut, nextLook));
    connection.writeDeadline->async_wait([this, serial = connection.serial](std::error_code error) {
        if (!error) OnWriteDeadline(serial);
    });
}

void LocalServer::Listener::OnWriteDeadline(uint64_t serial) {
    const auto found = std::ranges::find(m_Connections, serial, &Connection::serial);
    if (found == m_Connections.end()) return;
    found->writesWatched = false;
    if (found->socket->BytesHeld() == 0) return;
    found->socket->LookAtKernelQueue();
    if (std::chrono::steady_clock::now() - found->socket->LastWritten() >= m_Limits.writeTimeOut) {
        return CutOff(found, "its answers waited and it took none of them in time");
    }
    WatchWrites(*found);
}

void LocalServer::Listener::FollowAccount(Connection& connection) {
    // Its login may have been refused, or its account gone to a later login: it is going nowhere.
    if (!connection.loggedIn || connection.ending) m_Wait.LookSoon();
    // One logged out by a later login is let go as it is.
    if (connection.ending) return;
    const bool holdsAnAccount = connection.client.playerId != 0;
    if (holdsAnAccount == connection.loggedIn) return;
    if (holdsAnAccount) return OnLoggedIn(connection);
    OnLoggedOut(connection);
}

void LocalServer::Listener::OnLoggedIn(Connection& connection) {
    connection.loggedIn = true;
    m_Admission.SetPlayer(connection.serial, true);
    connection.loginDeadline->cancel();
    connection.socket->SetMaxFrameSize(m_Limits.largestUpload);
    if (m_Limits.idleTimeOut.count() > 0) WatchIdleness(connection, connection.lastHeard + m_Limits.idleTimeOut);
}

// Its account has gone, as a second login that is refused takes it: it is as one that has not logged in yet, and has
// the login time-out from now to log in again.
void LocalServer::Listener::OnLoggedOut(Connection& connection) {
    connection.loggedIn = false;
    m_Admission.SetPlayer(connection.serial, false);
    connection.idleDeadline->cancel();
    connection.socket->SetMaxFrameSize(m_Limits.frameBeforeLogin);
    WatchLogin(connection);
}

void LocalServer::Listener::WatchLogin(Connection& connection) {
    connection.loginDeadline->expires_after(m_Limits.loginTimeOut);
    connection.loginDeadline->async_wait([this, serial = connection.serial](std::error_code error) {
        if (!error) OnLoginDeadline(serial);
    });
}

void LocalServer::Listener::WatchIdleness(Connection& connection, std::chrono::steady_clock::time_point deadline) {
    connection.idleDeadline->expires_at(deadline);
    connection.idleDeadline->async_wait([this, serial = connection.serial](std::error_code error) {
        if (!error) OnIdleDeadline(serial);
    });
}

// The time that its work waits aside is not counted, but the time that its answers wait unread is: a game hears the
// answer to its heartbeat only after them, and gives up on a server long before this, while a peer that took them a
// byte at a time would hold its place for ever.
void LocalServer::Listener::OnIdleDeadline(uint64_t serial) {
    const auto found = std::ranges::find(m_Connections, serial, &Connection::serial);
    if (found == m_Connections.end() || found->ending) return;
    const auto now = std::chrono::steady_clock::now();
    if (found->busy) found->lastHeard = now;
    const auto deadline = found->lastHeard + m_Limits.idleTimeOut;
    if (now < deadline) return WatchIdleness(*found, deadline);
    CutOff(found, fmt::format("it sent nothing for {} s", std::chrono::duration<double>(m_Limits.idleTimeOut).count()));
}

// By serial, after the message that logged it out, and never while the service speaks to it.
void LocalServer::Listener::End(uint64_t serial) {
    const auto found = std::ranges::find(m_Connections, serial, &Connection::serial);
    if (found == m_Connections.end()) return;
    found->ending = true;
    // It holds the account no more, though it keeps its place until its answers have gone out.
    m_Admission.SetPlayer(serial, false);
    asio::post(m_Io, [this, serial] {
        const auto ending = std::ranges::find(m_Connections, serial, &Connection::serial);
        if (ending != m_Connections.end() && ending->socket->BytesHeld() == 0) LetGo(*ending);
    });
}

// Its answers have gone out to the system, which may not have passed them all on yet. Closed now, with bytes of its
// peer unread, such as a heartbeat that came behind a large answer, the connection would be reset, and the notice
// lost with what the reset throws away: the game would dial again and take the town back. So it is closed once the
// peer has taken all, or has closed, or has taken nothing for the write time-out.
void LocalServer::Listener::LetGo(Connection& connection) {
    if (std::exchange(connection.lettingGo, true)) return;
    connection.socket->FinishSending();
    OnLettingGo(connection.serial);
}

void LocalServer::Listener::OnLettingGo(uint64_t serial) {
    constexpr std::chrono::milliseconds kLookEvery{100};
    const auto found = std::ranges::find(m_Connections, serial, &Connection::serial);
    if (found == m_Connections.end()) return;
    found->socket->LookAtKernelQueue();
    // Unlogged, as the logout: the old connection of every game that lost its network silently ends so.
    if (found->socket->AllTaken() ||
        std::chrono::steady_clock::now() - found->socket->LastWritten() >= m_Limits.writeTimeOut) {
        return Close(found);
    }
    found->idleDeadline->expires_after(kLookEvery);
    found->idleDeadline->async_wait([this, serial](std::error_code error) {
        if (!error) OnLettingGo(serial);
    });
}

// By serial, since the connection may have gone while the deadline's call was on its way.
void LocalServer::Listener::OnLoginDeadline(uint64_t serial) {
    const auto found = std::ranges::find(m_Connections, serial, &Connection::serial);
    if (found != m_Connections.end() && !found->loggedIn) CutOff(found, "it did not log in in time");
}

// Of one kind for each reason, whatever its figures.
void LocalServer::Listener::CutOff(ConnectionRef connection, std::string_view why) {
    PeerLog::Write(
        Log::Level::Warning, PeerLog::KindOf(why),
        fmt::format("The server closes a connection from {}: {}", connection->peer.address().to_string(), why));
    Close(connection);
}

void LocalServer::Listener::Close(ConnectionRef connection) {
    m_Service.Leave(connection->client);
    {
        std::scoped_lock lock(m_TrafficMutex);
        m_Traffic.erase(connection->peer.port());
    }
    connection->loginDeadline->cancel();
    connection->frameDeadline->cancel();
    connection->writeDeadline->cancel();
    connection->idleDeadline->cancel();
    if (connection->pause) connection->pause->cancel();
    connection->socket->Close();
    m_Room.Remove(connection->serial);
    m_Admission.Remove(connection->serial);
    m_Wait.LookSoon();
    m_BySerial.erase(connection->serial);
    m_Connections.erase(connection);
    LookAtHoldings();
    // By then the socket's aborted read and write have returned, and its buffers have gone with it.
    if (std::exchange(m_GiveBackPending, true)) return;
    GiveBackAfter(kGiveBackAfter, true);
}

void LocalServer::Listener::GiveBackAfter(std::chrono::milliseconds wait, bool again) {
    m_GiveBack.expires_after(wait);
    m_GiveBack.async_wait([this, again](std::error_code error) {
        if (error) return;
        GiveFreedMemoryBack();
        if (again) return GiveBackAfter(kGiveBackAgainAfter, false);
        // A close heard from now on gives back on time again, in place of the wait below.
        m_GiveBackPending = false;
        GiveBackOnceNoTurnWaits();
    });
}

// Connections closed while their messages waited, or that are heard to have gone only when their next answer is
// written, leave the server working at what they had sent for a while after the crowd. What those turns free comes
// after the timed give-backs, and would stay with the allocator until the next close.
void LocalServer::Listener::GiveBackOnceNoTurnWaits() {
    m_GiveBack.expires_after(kGiveBackAfter);
    m_GiveBack.async_wait([this](std::error_code error) {
        if (error) return;
        if (!m_Turns.Empty()) return GiveBackOnceNoTurnWaits();
        // With the store's cache, which the turns filled with pages of the big towns they read.
        m_Service.DropCaches();
        GiveFreedMemoryBack();
    });
}

void LocalServer::Listener::LookAtHoldings() {
    if (std::exchange(m_HoldingsToLookAt, true)) return;
    asio::post(m_Io, [this] {
        m_HoldingsToLookAt = false;
        m_Room.CutThoseThatHoldTooMuch();
    });
}

void LocalServer::Listener::PublishTraffic(const Connection& connection) {
    std::scoped_lock lock(m_TrafficMutex);
    // A message whose work is done aside is not dealt with until that work is.
    const uint64_t dealtWith = connection.socket->BytesReceived() - (connection.busy ? 1 : 0);
    m_Traffic[connection.peer.port()] = {dealtWith, connection.socket->BytesQueued()};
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
