/*
 * Links the player's town to an outside account through a sign-in in the browser. BeginLinking
 * drops the game connection and opens the browser; after the next login,
 * CheckOauthedQZOpenIdAndConnect sends the id that came back, and OnRecvConnectQZOpenId stores the
 * result or has the player choose a town. The steps meet through flags and ids in PlayerMgr:
 * WAITING_RECONNECT_RES spans the trip to the browser, WAITING_CONNECT_RES the request to the
 * server.
 */
#include "features/hud/settings/account_link.h"

#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "features/hud/settings/account_pages.h"
#include "features/hud/settings/setting_page.h"
#include "foundation/game_config.h"
#include "net/game_session.h"
#include "net/http_mgr.h"
#include "net/net_code_mgr.h"
#include "net/server_discovery.h"
#include "player/player_mgr.h"

namespace tamwick::AccountLink {
namespace {

constexpr float kLeavingBlockSeconds = 2;
constexpr float kBrowserDelay = 0.2f;

void OpenSignInPage() {
    const auto& [host, clientId] = HttpMgr::accountService;
    Platform::OpenUrl(fmt::format(
        "https://{0}/release/qz/account/oauth/?response_type=token&client_id={1}&redirect_uri={1}&scope=read", host,
        clientId));
    // The game runs on beside the browser, and nothing else would bring the connection back.
    ServerDiscovery::instance().StartReconnect();
}

// Id and name go together: RefreshConnectBtnText shows a stored name without asking for it again,
// so a leftover one would label the next account.
void ForgetAccount() {
    PlayerMgr::instance().pQZOpenId = 0;
    PlayerMgr::instance().pQZName.clear();
    UIPSetting::OnConnectQZOpenIdSuccess();
}

void EndConnectRequest() {
    PlayerMgr::WAITING_CONNECT_RES = false;
    ClearConnectAccountUIBlock();
}

}  // namespace

void BeginLinking() {
    if (HttpMgr::accountService.host.empty() || HttpMgr::accountService.clientId.empty()) {
        return UISystem::pFloatTips().ShowFixedLine_GT("UIPSetting.NoAccountService");
    }
    if (PlayerMgr::WAITING_CONNECT_RES || PlayerMgr::WAITING_RECONNECT_RES) return;
    // Stays set until the next login or reconnect answer, so a second press in between returns
    // above.
    PlayerMgr::WAITING_RECONNECT_RES = true;
    GameSession::instance().Leave();
    UISystem::pUIBlockOP().Begin(kLeavingBlockSeconds);
    GameConfig::DelayDo(kBrowserDelay, {Forever, OpenSignInPage});
}

void Unlink() {
    // Sent before ForgetAccount, which sets this id to 0.
    NetCodeMgr::instance().BeginDisconnectQZOpenId(PlayerMgr::instance().pQZOpenId);
    ForgetAccount();
}

void CheckOauthedQZOpenIdAndConnect() {
    // Taking the id out leaves 0 behind, so one sign-in leads to at most one request.
    const uint32_t openId = std::exchange(PlayerMgr::instance().m_OauthedQZOpenId, 0);
    if (openId == 0 || PlayerMgr::WAITING_CONNECT_RES) return;
    PlayerMgr::WAITING_CONNECT_RES = true;
    BeginConnectAccountUIBlock();
    NetCodeMgr::instance().BeginConnectQZOpenId(openId, false);
    // No answer comes to a request that did not leave.
    const bool sent =
        GameSession::instance().IsConnected() && wire::TravelsOnGameConnection(wire::C2G_ConnectQZOpenId::ID);
    if (!sent) EndConnectRequest();
}

void BeginConnectAccountUIBlock() {
    // Ends any earlier block first; otherwise its id would be overwritten below and nothing here
    // could end it. An id of 0 stands for no block.
    ClearConnectAccountUIBlock();
    PlayerMgr::instance().CONNECT_ACCOUNT_UI_BLOCK_ID = UISystem::pUIBlockOP().Begin(UIBlockOP::UNTIL_ENDED);
}

void ClearConnectAccountUIBlock() {
    const uint32_t block = std::exchange(PlayerMgr::instance().CONNECT_ACCOUNT_UI_BLOCK_ID, 0);
    if (block != 0) UISystem::pUIBlockOP().End(block);
}

void OnLoggedBackIn() {
    if (std::exchange(PlayerMgr::WAITING_RECONNECT_RES, false)) CheckOauthedQZOpenIdAndConnect();
}

void OnRecvReconnect(const wire::PacketHead& head, const wire::G2C_Reconnect& data) {
    // Cleared for every result code, or a failed reconnect would leave BeginLinking refusing to
    // start.
    PlayerMgr::WAITING_RECONNECT_RES = false;
    if (head.mResultCode == wire::MSG_CODE::SUCCESS) {
        PlayerMgr::instance().pReconnectKey = data.m_ReconnectKey;
        CheckOauthedQZOpenIdAndConnect();
    } else if (head.mResultCode == wire::MSG_CODE::MC_RECONNECT_GAMECLOSE) {
        Log::Info("from reconnect msg service closed");
        ServerDiscovery::instance().ServiceClosed.Raise();
    } else {
        NetMgr::instance().DisConn(GameSession::instance().pGSConn());
    }
}

void OnRecvConnectQZOpenId(const wire::PacketHead& head, const wire::G2C_ConnectQZOpenId& data) {
    if (head.mResultCode == wire::MSG_CODE::CONNECTED_OTHER) {
        // pQZOpenId stays as it was: the account has another town, and the link waits for the
        // player's choice.
        UIPConnectSelect::ShowWithData(data);
    } else {
        PlayerMgr::instance().pQZOpenId = data.m_QZOpenId;
        UIPSetting::OnConnectQZOpenIdSuccess();
    }
    EndConnectRequest();
}

void OnRecvNotifyDisconnectQZOpenId(const wire::G2C_DisconnectQZOpenId& data) {
    // After Unlink the stored id is already 0, and a late notice for an earlier account does not
    // match a newer one.
    if (data.m_QZOpenId == PlayerMgr::instance().pQZOpenId) ForgetAccount();
    if (data.m_IsByOtherPlayer) UISystem::pFloatTips().Show_GT("ConnectAccount.UnlinkedElsewhere");
}

}  // namespace tamwick::AccountLink
