#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "protocol/net_message.h"

namespace asio {
class io_context;
}

namespace tamwick {

class DNSResolver;
class TrafficMeter;

enum class ConnState { NONE, CONNNECTING, CONNECTED, DISCONNECTING, DISCONNECTED };

// Hears of every connection's events, on the main thread.
class INotifyNetEvent {
public:
    virtual void OnConnect(uint32_t connId, bool success) = 0;
    virtual void OnSend(uint32_t connId, uint32_t sendId, int size) {}
    // `head` is none for a message too short to have one.
    virtual void OnRecv(uint32_t connId, const wire::NetMessage& message, std::optional<wire::PacketHead> head) = 0;
    virtual void OnDiscon(uint32_t connId, const std::string& reason) = 0;

protected:
    ~INotifyNetEvent() = default;
};

// Owns the client's TCP connections. Their completions are polled on the main thread and become queued events,
// so nothing here needs a lock and no listener is ever called from inside a send or a close.
class NetMgr : public Singleton<NetMgr> {
public:
    static constexpr float DEFAULT_CONNECTING_TIMEOUT = 30;

    NetMgr();
    ~NetMgr() override;

    // Starts afresh, with no connection and no waiting event.
    void DoInitialize();
    void DoUpdate(float unscaledDelta);
    // Closes every connection, without events.
    void DoDestroy();

    // For runs on a virtual clock, once after each frame: blocks until every lookup, connect, close and send has ended
    // and all of `server`'s answers are queued. A server in another process only gets a short while to answer.
    void Settle(const TrafficMeter* server);

    void RegINotifyNetEvent(INotifyNetEvent* listener);
    void UnregINotifyEvent(INotifyNetEvent* listener);

    bool pIsNetworkReachable() const;
    DNSResolver& pDNSResolver() { return *mDNSResolver; }

    // `host` is an IPv4 or IPv6 address or a name. Gives the connection's id; 0 for no host or a bad port.
    uint32_t CreateTcpConnect(const std::string& host, int port);
    bool SendTcp(uint32_t connId, wire::NetMessage message);
    // The send id of the last message that SendTcp queued, which OnSend names.
    uint32_t pLastSendId() const { return mSendIdSeed; }
    // Closes an open connection; one OnDiscon follows.
    void DisConn(uint32_t connId);
    // Closes a connection in any state, and queues no event for that.
    void Abandon(uint32_t connId);
    ConnState GetConnState(uint32_t connId) const;
    // From now on this connection refuses the ids that the game server does not take.
    void MarkAsGameConnection(uint32_t connId);

private:
    struct Conn;
    using Event = std::function<void(INotifyNetEvent&)>;

    Conn* Find(uint32_t connId) const;
    void Connect(uint32_t connId, const std::string& address);
    void OnConnected(uint32_t connId);
    void OnMessage(uint32_t connId, wire::NetMessage message);
    void OnBadLength(uint32_t connId, int32_t length);
    void FailConnect(uint32_t connId);
    void Drop(uint32_t connId, const std::string& reason);
    void TimeOutOneConnect();
    void Poll();
    void NotifyEvent();
    bool IsSettled(const TrafficMeter* server) const;

    std::unique_ptr<asio::io_context> mIo;
    std::unique_ptr<DNSResolver> mDNSResolver;
    std::map<uint32_t, std::unique_ptr<Conn>> mConnDic;
    uint32_t mConnIdSeed = 0;
    uint32_t mSendIdSeed = 0;
    std::deque<Event> mEventList;        // Being delivered.
    std::deque<Event> mEventListSwitch;  // Being filled.
    std::vector<INotifyNetEvent*> mINotifyList;
    float mNormalCheckTi = 0;
    // The peers that were found not to speak the game's protocol, with what they answered: each is told of once, and
    // again only when it answers something else.
    std::map<std::string, std::string> mToldNotOurProtocol;
};

}  // namespace tamwick
