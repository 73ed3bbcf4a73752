#pragma once

#include <functional>
#include <optional>

#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "net/net_mgr.h"
#include "protocol/records/session.h"
#include "protocol/server_address.h"

namespace tamwick {

// The connection to the game server: login, heartbeat, and the way back after a loss.
class GameSession final : public Singleton<GameSession>, private INotifyNetEvent {
public:
    // What the session has to ask of the town. The defaults describe a game with no town.
    struct TownQueries {
        std::function<bool()> initedFromData = [] { return false; };
        std::function<bool()> allBuildingInitFinish = [] { return false; };
        std::function<bool()> renamePending = [] { return false; };
        std::function<int()> barnLevel = [] { return 0; };
        std::function<uint32_t()> boatPoints = [] { return 0u; };
        std::function<uint32_t()> helpFlags = [] { return 0u; };
    };

    static constexpr float CHECK_HEARTBEAT_TIME = 5;
    static constexpr float HEARTBEAT_TIME = 30;
    static constexpr float WAIT_HEARTBEAT_RESPONSE_TIMEOUT = 15;

    // Whether the discovery ends with a login instead of the resource update.
    static inline bool IS_RELOGIN = false;

    GameSession();

    // Starts a login at the server that the discovery chose, unless an attempt is running.
    void StartLoginGame();
    void EndLoginAttempt() { m_LoginRunning = false; }
    // Every frame, for the heartbeat.
    void OnUpdate(float unscaledDelta);
    void BeginHeartbeat();
    // Closes the connection so that no reconnect follows.
    void Leave();

    // The reconnect by key. Nothing starts it: a lost connection comes back through discovery and login.
    void BeginReconnectNew(const std::string& reconnectKey);
    void BeginReconnectUIBlock();
    void ClearReconnectUIBlock();

    uint32_t pGSConn() const { return m_GSConn; }
    int pGSPort() const { return m_GSAddress.port; }
    bool IsConnected() const;

    // From the discovery.
    void OnRecvGameServerInfo(const wire::Dir2C_GetGameServerInfo& answer);
    void SetGameServer(ServerAddress address, int roundTripMs);
    void ShowLoginPageUntilTownStands();

    // From the dispatcher.
    void OnLoginGame(const wire::PacketHead& head, const wire::G2C_LoginGame& answer);
    void OnHeartbeat() { m_AwaitingHeartbeat = false; }
    void OnNotifyVillageName(const wire::G2C_NotifyVillageName& notice);
    void OnNotifyLogout(const wire::G2C_NotifyLogout& notice);

    TownQueries town;
    // The distribution channel, sent with every request to a directory, the login and analytics.
    uint32_t m_SpId = 20010001;
    // When the start-up's login began, for the time log.
    float m_LoginGameStartTime = 0;

    // Only before the town stands: show the login page without its retry button, with "UIPLogin.T3", and start its bar.
    Signal<> LoginPageWanted;
    // The login is on its way: the page, if there is one, caps its bar at 0.3.
    Signal<> LoginSent;
    // The page, if there is one, shows the text of this key. The session tries again by itself.
    Signal<const std::string&> LoginFailed;
    // A directory answered: for the advert ids, and the page, if any, ends its fast progress and caps its bar at 0.3.
    Signal<const wire::Dir2C_GetGameServerInfo&> DirectoryAnswered;
    // A new account was made, whose first upload is still to come.
    Signal<> Registered;
    // Logged in again with the town entered.
    Signal<> LoggedBackIn;
    // The server will not take the town in for now, and the text of this key says why. The session asks again as it
    // does of a server that does not answer.
    Signal<const std::string&> TurnedAway;
    // A login that was turned away got in after all.
    Signal<> LetIn;
    // After every login answer, whatever it said.
    Signal<bool /*firstOfTheRun*/> LoginAnswered;
    // The server ended the session for good.
    Signal<const wire::G2C_NotifyLogout&> LoggedOut;
    // Logged in again with the town entered, without sending the save again: the last uploads each went into a loss
    // of the connection. The next change of the town sends it.
    Signal<> UploadHeldBack;

private:
    void OnConnect(uint32_t connId, bool success) override;
    void OnSend(uint32_t connId, uint32_t sendId, int size) override;
    void OnRecv(uint32_t connId, const wire::NetMessage& message, std::optional<wire::PacketHead> head) override;
    void OnDiscon(uint32_t connId, const std::string& reason) override;

    void BeginLoginGame();
    void ConnectAndSend(wire::NetMessage message);
    void OnConnectFailed();
    void FailLogin(const std::string& textKey);
    void TakeIdentity(const wire::PacketHead& head, const wire::G2C_LoginGame& answer);
    void OnRegistered();
    void OnLoggedIn();
    void OnLoginRefused();
    void OnTurnedAway(wire::MSG_CODE result);

    wire::DirToken m_DirToken{};
    uint64_t m_DirTimestamp = 0;
    ServerAddress m_GSAddress{.port = 0};
    int m_GSRTT = -1;
    uint32_t m_GSConn = 0;
    std::optional<wire::NetMessage> m_MsgToSend;
    bool m_LoginRunning = false;
    bool m_EverAnswered = false;
    bool m_SettingsApplied = false;
    bool m_TurnedAway = false;
    uint32_t RECONNECT_BLOCK_ID = 0;

    float m_CheckHeartbeatFreq = 0;
    float m_LastSendHeartbeatTime = 0;
    float m_WaitResponseHeartbeatTime = 0;
    bool m_AwaitingHeartbeat = false;
};

}  // namespace tamwick
