/*
 * Runs the client's TCP connections on an asio context that DoUpdate and Settle drive, so
 * completions execute inside those calls. CreateTcpConnect gives an id, a name is resolved first,
 * and Connect and OnConnected take the connection from CONNNECTING to CONNECTED. Handlers capture
 * the id rather than the Conn, because the connection may be gone when they run. What they learn
 * is queued in mEventListSwitch; NotifyEvent empties mEventList and then swaps the two, so an
 * event is delivered on the tick after the swap.
 */
#include "net/net_mgr.h"

#include <fmt/ranges.h>
#include <asio/post.hpp>
#include <chrono>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/platform/platform.h"
#include "net/dns_resolver.h"
#include "net/message_gate.h"
#include "protocol/frame_socket.h"
#include "protocol/traffic_meter.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using WallClock = std::chrono::steady_clock;

constexpr float kTickSeconds = 0.03f;
// How long Settle waits in all, and for the reaction of a server that it cannot look into.
constexpr auto kSettleLimit = 20s;
constexpr auto kPatienceWithOtherServers = 100ms;

bool IsAddress(const std::string& host) {
    std::error_code error;
    asio::ip::make_address(host, error);
    return !error;
}

// Brackets keep the colons of an IPv6 address apart from the one before the port.
std::string PeerOf(const std::string& host, int port) {
    return host.find(':') == std::string::npos ? fmt::format("{}:{}", host, port) : fmt::format("[{}]:{}", host, port);
}

// The four bytes that were read as a frame's length, as a person would recognise them: "HTTP" from a web server.
std::string FirstBytesOf(int32_t length) {
    // Unsigned, so the shifts bring in no sign bits, and highest byte first: 0x48545450 becomes 48
    // 54 54 50, which reads "HTTP".
    const auto word = static_cast<uint32_t>(length);
    const std::array<uint8_t, 4> bytes{static_cast<uint8_t>(word >> 24), static_cast<uint8_t>(word >> 16),
                                       static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
    // One unprintable byte is enough to show all four in hex: a length of -1 gives FF FF FF FF.
    if (std::ranges::all_of(bytes, [](uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }))
        return fmt::format("\"{}\"", std::string(bytes.begin(), bytes.end()));
    return fmt::format("{:02X}", fmt::join(bytes, " "));
}

}  // namespace

struct NetMgr::Conn {
    ~Conn() { mSocket->Close(); }

    std::shared_ptr<wire::FrameSocket> mSocket;
    uint16_t mPort = 0;
    std::string mPeer;  // as it was asked for, "HOST:PORT"
    ConnState mState = ConnState::CONNNECTING;
    // Set when the Conn is made, so the connecting timeout also covers the name lookup.
    float mBeginConnectingTime = Time::SinceStartup();
    bool mIsGameConnection = false;
    uint16_t mLocalPort = 0;
    // Until this moment IsSettled still expects a reaction from a server without a usable meter.
    // The zero value lies in the past and means that nothing is awaited.
    WallClock::time_point mExpectReactionUntil;
};

NetMgr::NetMgr() : mIo(std::make_unique<asio::io_context>()), mDNSResolver(std::make_unique<DNSResolver>(*mIo)) {}

// Defined here because Conn and the other owned types are incomplete in the header. Members go in
// reverse order of declaration, so mIo outlives the connections and the resolver that use it.
NetMgr::~NetMgr() = default;

// The id seeds keep counting: a completion left over from a closed connection then finds no entry
// under its id, rather than a new connection.
void NetMgr::DoInitialize() {
    DoDestroy();
    mDNSResolver->Clear();
    mEventList.clear();
    mEventListSwitch.clear();
    mToldNotOurProtocol.clear();
}

void NetMgr::DoDestroy() { mConnDic.clear(); }

void NetMgr::RegINotifyNetEvent(INotifyNetEvent* listener) {
    if (std::ranges::find(mINotifyList, listener) == mINotifyList.end()) mINotifyList.push_back(listener);
}

void NetMgr::UnregINotifyEvent(INotifyNetEvent* listener) { std::erase(mINotifyList, listener); }

bool NetMgr::pIsNetworkReachable() const { return Platform::NetworkReachable(); }

NetMgr::Conn* NetMgr::Find(uint32_t connId) const {
    const auto found = mConnDic.find(connId);
    return found == mConnDic.end() ? nullptr : found->second.get();
}

ConnState NetMgr::GetConnState(uint32_t connId) const {
    const Conn* conn = Find(connId);
    return conn ? conn->mState : ConnState::NONE;
}

void NetMgr::MarkAsGameConnection(uint32_t connId) {
    if (Conn* conn = Find(connId)) conn->mIsGameConnection = true;
}

uint32_t NetMgr::CreateTcpConnect(const std::string& host, int port) {
    // 0 is never a valid id, so it can report failure; the check after the increment also refuses
    // 0 and ids still in use once the seed wraps round.
    if (host.empty() || port < 1 || port > std::numeric_limits<uint16_t>::max()) return 0;
    const uint32_t connId = ++mConnIdSeed;
    if (connId == 0 || Find(connId)) return 0;

    // The arguments fill the Conn's fields in order of declaration, so mSocket and mPort must stay
    // its first two.
    mConnDic[connId] = std::make_unique<Conn>(std::make_shared<wire::FrameSocket>(tcp::socket(*mIo)), port);
    mConnDic[connId]->mPeer = PeerOf(host, port);
    if (IsAddress(host)) {
        Connect(connId, host);
        return connId;
    }
    const auto onResolved = [this, connId](auto&, const DNSResolver::HostEntry& addresses) {
        // The connection may have been abandoned or timed out during the lookup.
        if (!Find(connId)) return;
        if (addresses.empty()) return FailConnect(connId);
        Connect(connId, addresses.front());
    };
    mDNSResolver->BeginResolveDNS(host, {this, onResolved});
    return connId;
}

void NetMgr::Connect(uint32_t connId, const std::string& address) {
    Conn& conn = *Find(connId);
    conn.mExpectReactionUntil = WallClock::now() + kPatienceWithOtherServers;
    const tcp::endpoint peer(asio::ip::make_address(address), conn.mPort);
    conn.mSocket->Socket().async_connect(peer, [this, connId](std::error_code error) {
        // Abandoning a connection closes its socket, which ends a pending connect with an error.
        // By then the id is unknown and its state NONE, so no second event is queued.
        if (GetConnState(connId) != ConnState::CONNNECTING) return;
        if (!error) return OnConnected(connId);
        Log::Warning("OnConnectCallback EndConnect {}", error.message());
        FailConnect(connId);
    });
}

void NetMgr::OnConnected(uint32_t connId) {
    Conn& conn = *Find(connId);
    std::error_code ignored;
    conn.mState = ConnState::CONNECTED;
    // IsSettled looks up the server's traffic for this connection by this port.
    conn.mLocalPort = conn.mSocket->Socket().local_endpoint(ignored).port();
    conn.mExpectReactionUntil = {};

    wire::FrameSocket::Handlers handlers;
    handlers.received = [this, connId](wire::NetMessage message) { OnMessage(connId, std::move(message)); };
    handlers.badLength = [this, connId](int32_t length) { OnBadLength(connId, length); };
    handlers.ended = [this, connId](std::error_code error) {
        // An eof is the peer's ordinary close and is not logged, but both cases lead to OnDiscon.
        if (error != asio::error::eof) Log::Warning("Connection {} failed: {}", connId, error.message());
        Drop(connId, "OnRecv");
    };
    handlers.sent = [this, connId](uint32_t sendId, size_t size) {
        mEventListSwitch.push_back([=](INotifyNetEvent& to) { to.OnSend(connId, sendId, static_cast<int>(size)); });
    };
    conn.mSocket->Start(std::move(handlers));
    mEventListSwitch.push_back([=](INotifyNetEvent& to) { to.OnConnect(connId, true); });
}

void NetMgr::OnMessage(uint32_t connId, wire::NetMessage message) {
    Conn& conn = *Find(connId);
    conn.mExpectReactionUntil = {};
    // After a readable message, a later bad answer from this peer is logged again.
    if (!mToldNotOurProtocol.empty()) mToldNotOurProtocol.erase(conn.mPeer);
    mEventListSwitch.push_back([connId, message = std::move(message)](INotifyNetEvent& to) {
        to.OnRecv(connId, message, message.GetPacketHead());
    });
}

// Nothing behind an impossible length can be read, so nothing more comes from this connection. A length that is no
// length at all is logged as ever. Anything else that answers where a server was looked for, a web server or the
// like, answers the same each time the discovery asks again: that is said once, in words a player can act on.
void NetMgr::OnBadLength(uint32_t connId, int32_t length) {
    if (length <= 0) Log::Error("totalDataSize <= 0 , totalDataSize={}", length);
    const Conn* conn = Find(connId);
    if (!conn) return;
    const std::string answered = FirstBytesOf(length);
    const auto told = mToldNotOurProtocol.find(conn->mPeer);
    if (told != mToldNotOurProtocol.end() && told->second == answered) return;
    mToldNotOurProtocol[conn->mPeer] = answered;
    Log::Warning("What answers at {} does not speak the game's protocol (its answer began {}): is it a tamwick-server?",
                 conn->mPeer, answered);
}

// The entry goes before the event is queued, so a listener that hears of the failure already finds
// the state NONE.
void NetMgr::FailConnect(uint32_t connId) {
    Abandon(connId);
    mEventListSwitch.push_back([=](INotifyNetEvent& to) { to.OnConnect(connId, false); });
}

// Several paths may end the same connection. The first removes it and queues OnDiscon; later ones
// find nothing and stay silent.
void NetMgr::Drop(uint32_t connId, const std::string& reason) {
    if (!Find(connId)) return;
    Abandon(connId);
    mEventListSwitch.push_back([=](INotifyNetEvent& to) { to.OnDiscon(connId, reason); });
}

void NetMgr::Abandon(uint32_t connId) { mConnDic.erase(connId); }

bool NetMgr::SendTcp(uint32_t connId, wire::NetMessage message) {
    Conn* conn = Find(connId);
    if (!conn) return false;
    const auto head = message.GetPacketHead();
    // This comes before the state check, so a message that does not travel on the game connection
    // never drops it. If the gate carries its id, the sink takes it and the result is true, but no
    // send id is used and no OnSend follows.
    if (conn->mIsGameConnection && head && !wire::TravelsOnGameConnection(head->mMsgId)) {
        if (!MessageGate::Carries(head->mMsgId)) return false;
        MessageGate::HiddenSink()(message);
        return true;
    }
    // Sending before OnConnect has reported success is not queued for later: it ends the
    // connection.
    if (conn->mState != ConnState::CONNECTED) {
        Drop(connId, "SendTcp");
        return false;
    }
    conn->mExpectReactionUntil = WallClock::now() + kPatienceWithOtherServers;
    conn->mSocket->Send(std::move(message), ++mSendIdSeed);
    return true;
}

void NetMgr::DisConn(uint32_t connId) {
    if (GetConnState(connId) != ConnState::CONNECTED) return;
    Conn& conn = *Find(connId);
    conn.mState = ConnState::DISCONNECTING;
    conn.mSocket->Close();
    // Posted, so the Conn is removed by a later run of the context and not under the caller's
    // feet. Until then its state is DISCONNECTING.
    asio::post(*mIo, [this, connId] { Drop(connId, "DisConn"); });
}

void NetMgr::DoUpdate(float unscaledDelta) {
    // Time left over is not carried on. With frames of 0.016 s, 0.03 falls to 0.014 and then to
    // -0.002, so every second frame ticks.
    mNormalCheckTi -= unscaledDelta;
    if (mNormalCheckTi >= 0) return;
    mNormalCheckTi = kTickSeconds;

    Poll();
    // Without a network, lookups and timeouts pause, while completions and events go on.
    if (pIsNetworkReachable()) {
        mDNSResolver->DoUpdate();
        TimeOutOneConnect();
    }
    NotifyEvent();
}

void NetMgr::Poll() {
    // A context that has run out of work counts as stopped, and poll would return at once without
    // this.
    mIo->restart();
    mIo->poll();
}

void NetMgr::TimeOutOneConnect() {
    for (const auto& [connId, conn] : mConnDic) {
        const bool overdue = Time::SinceStartup() - conn->mBeginConnectingTime >= DEFAULT_CONNECTING_TIMEOUT;
        // FailConnect erases the entry that the loop stands on, so the loop must end here. Other
        // overdue connections follow on later ticks, one each.
        if (conn->mState == ConnState::CONNNECTING && overdue) return FailConnect(connId);
    }
}

void NetMgr::NotifyEvent() {
    while (!mEventList.empty()) {
        // Taken off the queue before delivery, so it is not delivered again if a listener throws.
        const Event event = std::move(mEventList.front());
        mEventList.pop_front();
        Guarded("a network event", [&] {
            // By index, because a listener may register another.
            for (size_t i = 0; i < mINotifyList.size(); ++i) event(*mINotifyList[i]);
        });
    }
    // mEventList is empty here, so filling starts again with an empty queue. Events that listeners
    // caused during delivery wait for the next tick.
    std::swap(mEventList, mEventListSwitch);
}

void NetMgr::Settle(const TrafficMeter* server) {
    if (IsSettled(server)) return;
    const auto deadline = WallClock::now() + kSettleLimit;
    do {
        if (WallClock::now() > deadline) return Log::Warning("The network did not come to rest");
        mIo->restart();
        // The short limit brings the loop back to its checks even when no completion arrives,
        // since patience and the deadline pass by the clock alone.
        mIo->run_one_for(1ms);
    } while (!IsSettled(server));
}

bool NetMgr::IsSettled(const TrafficMeter* server) const {
    const auto isAtRest = [server](const auto& entry) {
        const Conn& conn = *entry.second;
        if (conn.mState == ConnState::DISCONNECTING) return false;
        if (!conn.mSocket->Socket().is_open()) return true;  // It waits for a tick to hand over its address.
        if (!server || conn.mPort != server->Port()) return WallClock::now() > conn.mExpectReactionUntil;
        if (conn.mState != ConnState::CONNECTED || conn.mSocket->BytesUnsent() > 0) return false;
        // Both ends must agree. With 120 bytes queued and 300 received here, a meter that shows
        // other figures means that data is still on its way or unanswered.
        const TrafficMeter::Traffic expected{conn.mSocket->BytesQueued(), conn.mSocket->BytesReceived()};
        return server->TrafficWith(conn.mLocalPort) == expected;
    };
    return !mDNSResolver->Busy() && std::ranges::all_of(mConnDic, isAtRest);
}

}  // namespace tamwick
