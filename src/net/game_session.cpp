#include "net/game_session.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "foundation/common.h"
#include "foundation/game_config.h"
#include "net/net_code_mgr.h"
#include "net/net_message_builder.h"
#include "net/receive_dispatcher.h"
#include "net/server_discovery.h"
#include "net/time_log.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using namespace wire;

constexpr float kSecondsBeforeNextAttempt = 2;
// A frame that took longer was a pause of ours, which says nothing about the server.
constexpr float kLongestFrameOfWaiting = 1;

}  // namespace

GameSession::GameSession() { NetMgr::instance().RegINotifyNetEvent(this); }

bool GameSession::IsConnected() const { return NetMgr::instance().GetConnState(m_GSConn) == ConnState::CONNECTED; }

void GameSession::OnRecvGameServerInfo(const Dir2C_GetGameServerInfo& answer) {
    m_DirToken = answer.m_DirToken;
    m_DirTimestamp = answer.m_Timestamp;
    DirectoryAnswered.Raise(answer);
}

void GameSession::SetGameServer(ServerAddress address, int roundTripMs) {
    m_GSAddress = std::move(address);
    m_GSRTT = roundTripMs;
}

void GameSession::ShowLoginPageUntilTownStands() {
    if (!town.initedFromData()) LoginPageWanted.Raise();
}

void GameSession::StartLoginGame() {
    if (m_LoginRunning) return;
    m_LoginRunning = true;
    ShowLoginPageUntilTownStands();
    if (!NetMgr::instance().pIsNetworkReachable()) {
        EndLoginAttempt();
        return FailLogin("Common.NotReachable");
    }
    BeginLoginGame();
    LoginSent.Raise();
}

void GameSession::BeginLoginGame() {
    const PlayerMgr& player = PlayerMgr::instance();
    Log::Info("BeginLoginGame playerid={}", player.pPlayerId);
    ConnectAndSend(NetMessageBuilder::PackageC2GNetData(C2G_LoginGame{
        .mDirToken = m_DirToken,
        .mDirTimestamp = m_DirTimestamp,
        .mPlayerName = player.pPlayerName,
        .mGuestPwd = player.pGuestPwd,
        .mImei = Common::GetIMEICode(),
        .mSpId = m_SpId,
        .mVersion = GameConfig::GetGameVersion(),
        .mLange = static_cast<uint8_t>(player.pLanguage()),
        .m_ClientTime = Time::SinceStartup(),
        .m_OtherPlayerIdToCopy = player.pOtherPlayerIdToCopy,
        .m_RTT = m_GSRTT,
    }));
}

void GameSession::BeginReconnectNew(const std::string& reconnectKey) {
    ConnectAndSend(NetMessageBuilder::PackageC2GNetData(C2G_Reconnect{reconnectKey, m_GSRTT}));
}

void GameSession::ConnectAndSend(NetMessage message) {
    NetMgr& net = NetMgr::instance();
    net.Abandon(m_GSConn);
    m_MsgToSend = std::move(message);
    m_GSConn = net.CreateTcpConnect(m_GSAddress.host, m_GSAddress.port);
    net.MarkAsGameConnection(m_GSConn);
    if (m_GSConn == 0) OnConnectFailed();
}

void GameSession::Leave() { NetMgr::instance().DisConn(std::exchange(m_GSConn, 0)); }

void GameSession::OnConnect(uint32_t connId, bool success) {
    if (connId != m_GSConn) return;
    if (!success) return OnConnectFailed();
    NetMgr::instance().SendTcp(connId, std::exchange(m_MsgToSend, {}).value());
}

void GameSession::OnConnectFailed() {
    GameConfig::ONLINE(false);
    ClearReconnectUIBlock();
    FailLogin("UIPLogin.T4");
}

void GameSession::FailLogin(const std::string& textKey) {
    IS_RELOGIN = true;
    LoginFailed.Raise(textKey);
    GameConfig::DelayDo(kSecondsBeforeNextAttempt,
                        {&ServerDiscovery::instance(), &ServerDiscovery::BeginGetGameServerInfo});
}

void GameSession::OnRecv(uint32_t connId, const NetMessage& message, std::optional<PacketHead> head) {
    if (connId == m_GSConn) NetCodeMgr::instance().OnReceived(connId);
    if (head) ReceiveDispatcher::instance().OnRecv(connId, message, *head);
}

void GameSession::OnSend(uint32_t connId, uint32_t sendId, int size) {
    if (connId == m_GSConn) NetCodeMgr::instance().OnWritten(connId, sendId, size);
}

void GameSession::OnDiscon(uint32_t connId, const std::string&) {
    if (connId != m_GSConn) return;
    NetCodeMgr::instance().OnConnectionLost(connId);
    m_GSConn = 0;
    IS_RELOGIN = true;  // Even with no login answer yet, the resource update is behind us and must not run again.
    GameConfig::ONLINE(false);
    ServerDiscovery::instance().StartReconnect();
}

void GameSession::OnLoginGame(const PacketHead& head, const G2C_LoginGame& answer) {
    IS_RELOGIN = true;
    if (head.mResultCode == MSG_CODE::SUCCESS || head.mResultCode == MSG_CODE::LOGIN_REGISTER_SUCCESS) {
        if (std::exchange(m_TurnedAway, false)) {
            Log::Info("The server takes the town in now");
            LetIn.Raise();
        }
    }
    switch (head.mResultCode) {
        case MSG_CODE::SUCCESS:
            TakeIdentity(head, answer);
            OnLoggedIn();
            break;
        case MSG_CODE::LOGIN_REGISTER_SUCCESS:
            TakeIdentity(head, answer);
            OnRegistered();
            break;
        case MSG_CODE::LOGIN_INVALID_GUEST_ID: OnLoginRefused(); break;
        case MSG_CODE::LOGIN_NO_MORE_TOWNS:
        case MSG_CODE::LOGIN_FAIL: OnTurnedAway(head.mResultCode); break;
        default: break;
    }

    PlayerMgr& player = PlayerMgr::instance();
    player.pOtherPlayerIdToCopy = 0;
    player.pRandomNumList.clear();
    LoginAnswered.Raise(!std::exchange(m_EverAnswered, true));
}

void GameSession::TakeIdentity(const PacketHead& head, const G2C_LoginGame& answer) {
    const float midRoundTrip = answer.m_ClientTime + (Time::SinceStartup() - answer.m_ClientTime) * 0.5f;
    NetCodeMgr::instance().SetReferenceTimes(midRoundTrip, answer.m_ServerTime);

    PlayerMgr& player = PlayerMgr::instance();
    player.pQZOpenId = answer.m_QZOpenId;
    player.pQZName.clear();
    player.pPlayerId = head.mPlayerId;
    player.pPlayerName = answer.m_PlayerName;
    player.pGuestPwd = answer.m_GuestPwd;
    player.pReconnectKey = answer.m_ReconnectKey;
    player.pInviteCode = answer.m_InviteCode;
    Log::Info("OnLoginGame playerid={} invitecode={}", player.pPlayerId, player.pInviteCode);

    // Sound stays off until this has happened, however many attempts the login took.
    if (!std::exchange(m_SettingsApplied, true)) {
        player.OnRecvClientSettings(GameDataLocalStorge::instance().pData().settings);
    }
    m_AwaitingHeartbeat = false;
}

void GameSession::OnRegistered() {
    Registered.Raise();
    Leave();
    EndLoginAttempt();
    Log::Info("OnLoginGame LOGIN_REGISTER_SUCCESS redirect login...");
    ServerDiscovery::instance().BeginGetGameServerInfo();
}

void GameSession::OnLoggedIn() {
    if (GameConfig::IS_ENTER_GAME) {
        // A save that went into a loss of the connection again and again, as one too large for a slow network or for
        // the server may, is not sent into the next one: the player is told, and plays on.
        if (NetCodeMgr::instance().UploadsKeepBeingCut()) {
            Log::Warning(
                "The save is not uploaded again at this login: the last uploads went into losses of the "
                "connection");
            UploadHeldBack.Raise();
        } else {
            NetCodeMgr::instance().BeginUploadGameData();
        }
        LoggedBackIn.Raise();
        NetCodeMgr::instance().TrySendCacheEvent();
    } else {
        TimeLog::Finish("登录gs结束", m_LoginGameStartTime);
        TimeLog::LogTimeEvent();
    }
    GameConfig::ONLINE(true);
}

void GameSession::OnLoginRefused() {
    GameDataLocalStorge::instance().OnLoginInvalidIdOrPwd();
    PlayerMgr::instance().pPlayerId = 0;
    BeginLoginGame();
}

// A server that says why gives 19; an older one gave 2 for the same refusal, which may end (an hour later, or once the
// keeper raises the bound), and also for a password that it can never take, which the game cannot tell from it (ours
// now refuse that as a wrong password). The page says that the town was turned away, and the game asks again as it
// does of a server that does not answer. Logged once a run of refusals, however long it lasts.
void GameSession::OnTurnedAway(MSG_CODE result) {
    if (!std::exchange(m_TurnedAway, true)) {
        Log::Warning("The server does not take the town in for now (result {}); the game asks again until it does",
                     static_cast<int>(result));
    }
    Leave();
    TurnedAway.Raise(result == MSG_CODE::LOGIN_NO_MORE_TOWNS ? "UIPLogin.NoMoreTowns" : "UIPLogin.TurnedAway");
    GameConfig::DelayDo(kSecondsBeforeNextAttempt,
                        {&ServerDiscovery::instance(), &ServerDiscovery::BeginGetGameServerInfo});
}

void GameSession::OnUpdate(float unscaledDelta) {
    m_CheckHeartbeatFreq -= unscaledDelta;
    if (m_CheckHeartbeatFreq < 0) {
        m_CheckHeartbeatFreq = CHECK_HEARTBEAT_TIME;
        if (m_GSConn != 0 && Time::SinceStartup() - m_LastSendHeartbeatTime > HEARTBEAT_TIME) {
            m_LastSendHeartbeatTime = Time::SinceStartup();
            m_WaitResponseHeartbeatTime = 0;
            m_AwaitingHeartbeat = true;
            BeginHeartbeat();
        }
    }

    if (!m_AwaitingHeartbeat) return;
    m_WaitResponseHeartbeatTime += std::min(unscaledDelta, kLongestFrameOfWaiting);
    if (m_WaitResponseHeartbeatTime <= WAIT_HEARTBEAT_RESPONSE_TIMEOUT) return;
    m_AwaitingHeartbeat = false;
    NetMgr::instance().DisConn(m_GSConn);
}

void GameSession::BeginHeartbeat() {
    if (IsConnected()) NetMgr::instance().SendTcp(m_GSConn, NetMessageBuilder::PackageC2GNetData(C2G_Heartbeat{}));
}

void GameSession::OnNotifyVillageName(const G2C_NotifyVillageName& notice) {
    PlayerMgr& player = PlayerMgr::instance();
    const bool choosingFirstName = player.pIsNewbiePlayer && town.renamePending();
    if (!choosingFirstName) player.pVillageName(notice.m_VillageName);
}

// Heard on the game connection alone: a login elsewhere has taken the town over. The connections that this game has
// given up on, which the server may log out after its reconnect, are no longer read.
void GameSession::OnNotifyLogout(const G2C_NotifyLogout& notice) {
    Log::Info("The server has logged this game out (reason {}): the town was opened elsewhere", notice.mReason);
    Leave();
    GameConfig::ONLINE(false);
    GameConfig::StopAllDelayDo();
    LoggedOut.Raise(notice);
}

void GameSession::BeginReconnectUIBlock() {
    ClearReconnectUIBlock();
    RECONNECT_BLOCK_ID = UISystem::pUIBlockOP().Begin(UIBlockOP::UNTIL_ENDED);
}

void GameSession::ClearReconnectUIBlock() { UISystem::pUIBlockOP().End(std::exchange(RECONNECT_BLOCK_ID, 0)); }

}  // namespace tamwick
