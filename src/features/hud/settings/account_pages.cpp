/*
 * Runs the dialogs around linking and unlinking an account. UIPConnectSelect puts this device's
 * town beside the one in the server's answer; keeping the local one sends the link request again,
 * while taking the other first goes through the typed word of UIPSelectConnectConfirm and then
 * logs in as that town's player. The static show functions fill in a page's data or callback
 * before AnimationShow, since OnShow and the buttons rely on them.
 */
#include "features/hud/settings/account_pages.h"

#include "engine/base/time.h"
#include "engine/canvas/input_field.h"
#include "foundation/local_date.h"
#include "net/game_session.h"
#include "net/net_code_mgr.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "ui/ui.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

constexpr Color kDisabledColor{0.5f, 0.5f, 0.5f, 1};

// This device's town, described as the server describes the account's.
wire::G2C_ConnectQZOpenId LocalTown() {
    const PlayerMgr& player = PlayerMgr::instance();
    // The start of this run counts as the last login: a clock at 1000 after 40 seconds of running
    // gives 960. The account fields keep their defaults, as ShowTown reads none of them.
    return {.m_Coin = player.pCoin(),
            .m_Diamond = player.pDiamond(),
            .m_Lvl = player.pLvl(),
            .m_Exp = player.pExp(),
            .m_LastLoginTime = static_cast<uint64_t>(Time::Unix() - Time::SinceStartupPrecise()),
            .m_VillageName = player.pVillageName()};
}

// The connection drops as if by itself, so the login that follows is the other town's.
void LogInAs(uint32_t playerId, const std::string& password) {
    PlayerMgr& player = PlayerMgr::instance();
    player.pPlayerId = playerId;
    player.pGuestPwd = password;
    player.SavePlayerData();
    // Comes last, because the next login must find the new id and password in place.
    NetMgr::instance().DisConn(GameSession::instance().pGSConn());
}

}  // namespace

void UIPConnectSelect::ShowWithData(const wire::G2C_ConnectQZOpenId& data) {
    const auto page = UISystem::CreateAndGetUIPage<UIPConnectSelect>();
    page->m_Data = data;
    page->AnimationShow();
}

void UIPConnectSelect::OnCreateChild() {
    Clickable("ImgClose", &UIPConnectSelect::ClosePage);
    Clickable("ImgLocal/BtnSelect", &UIPConnectSelect::OnKeepLocal);
    Clickable("ImgRemote/BtnSelect", &UIPConnectSelect::OnTakeRemote);
    Clickable("ImgHelp", [this] {
        if (pVisible()) UIPNPCBigBubbleTextTips::ShowWithTextTip(GameConfig::GetString("ConnectAccount.SelectTip"));
    });
}

void UIPConnectSelect::OnShow() {
    ShowTown("ImgLocal/", LocalTown());
    ShowTown("ImgRemote/", m_Data);
}

void UIPConnectSelect::ShowTown(const std::string& side, const wire::G2C_ConnectQZOpenId& town) {
    const ExpLvlConfigUnit* level = ExpLvlConfigMgr::GetExpLvlConfigUnit(town.m_Lvl);
    const std::string lastLogin = TimeHelper::LocalDateAndTime(static_cast<int64_t>(town.m_LastLoginTime));
    Child<TextWithEllipsis>(side + "TxtName")->SetTxtWithEllipsis(town.m_VillageName);
    Child<Text>(side + "TxtLastLogin")->SetText(GameConfig::GetString("UIPConnectSelect.T3", lastLogin));
    Child<Text>(side + "ImgLvl/TxtNum")->SetText(std::to_string(town.m_Lvl));
    // m_Exp is a running total, shown here as progress within the level: 1200 against a level
    // entry of 1000 gives 200, and 900 gives 0, since the smaller of the two is subtracted.
    // Without an entry for the level the whole total is shown.
    Child<Text>(side + "ImgLvl/TxtExp")
        ->SetText(std::to_string(town.m_Exp - std::min(town.m_Exp, level ? level->m_Exp : 0)));
    Child<Text>(side + "ImgCoin/TxtNum")->SetText(std::to_string(town.m_Coin));
    Child<Text>(side + "ImgDiamond/TxtNum")->SetText(std::to_string(town.m_Diamond));
}

void UIPConnectSelect::OnKeepLocal() {
    if (!pVisible()) return;
    // The first request for this id went out with false; true goes with the player's decision to
    // keep this town.
    NetCodeMgr::instance().BeginConnectQZOpenId(m_Data.m_QZOpenId, true);
    ClosePage();
}

void UIPConnectSelect::OnTakeRemote() {
    if (!pVisible()) return;
    UIPSelectConnectConfirm::ShowWithOKFeedback(
        {this, [this] { LogInAs(m_Data.m_ConnectedOtherPlayerId, m_Data.m_ConnectedGuestPwd); }});
}

void UIPSelectConnectConfirm::ShowWithOKFeedback(Action onOK) {
    const auto page = UISystem::CreateAndGetUIPage<UIPSelectConnectConfirm>();
    page->m_OnOK = std::move(onOK);
    page->AnimationShow();
}

void UIPSelectConnectConfirm::OnCreateChild() {
    // OnTyped turns a to z into capitals, so an English word here must be all capitals or it could
    // never match.
    m_ConfirmString = PlayerMgr::instance().pLanguage() == ELangType::CHS ? "确认" : "CONFIRM";
    m_InputField = Child<InputField>("ImgBg/InputField");
    m_InputField->onValueChanged.Connect(this, &UIPSelectConnectConfirm::OnTyped);
    m_ImgBtn = Clickable("ImgBg/BtnOk", &UIPSelectConnectConfirm::OnOk)->Get<Image>();
    Clickable("ImgBg/ImgClose", &UIPSelectConnectConfirm::ClosePage);
}

void UIPSelectConnectConfirm::OnShow() {
    Child<Text>("ImgBg/TxtTip")->SetText(GameConfig::GetString("UIPSelectConnectConfirm.Tip", m_ConfirmString));
    m_InputField->Activate();
    OnTyped();
}

void UIPSelectConnectConfirm::OnTyped() {
    std::string word = m_InputField->GetText();
    // Raises ASCII letters only: "confirm" becomes "CONFIRM", while the bytes of the Chinese word
    // lie outside a to z and stay. Writing back only on a difference means that a change event
    // raised by SetText ends at the second pass.
    for (char& c : word) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (word != m_InputField->GetText()) m_InputField->SetText(word);
    m_ImgBtn->SetColor(word == m_ConfirmString ? Color::White() : kDisabledColor);
    m_ImgBtn->SetRaycastTarget(word == m_ConfirmString);
}

void UIPSelectConnectConfirm::OnOk() {
    // Tests the word itself and does not rely on the button's raycast state.
    if (!pVisible() || m_InputField->GetText() != m_ConfirmString) return;
    m_OnOK();
    ClosePage();
}

Ref<UIPDisconnectAccountConfirm> UIPDisconnectAccountConfirm::ShowWithCallback(Action yesCB) {
    const auto page = UISystem::CreateAndGetUIPage<UIPDisconnectAccountConfirm>();
    page->m_YesCB = std::move(yesCB);
    page->AnimationShow();
    return page;
}

void UIPDisconnectAccountConfirm::OnCreateChild() {
    Clickable("ImgClose", &UIPDisconnectAccountConfirm::ClosePage);
    Clickable("BtnYes", [this] {
        if (!pVisible()) return;
        m_YesCB();
        ClosePage();
    });
}

void UIPNPCBigBubbleTextTips::ShowWithTextTip(std::string_view tip) {
    // A further tap while the bubble is up leaves its text and animation as they are.
    if (UISystem::GetVisibleUIPage<UIPNPCBigBubbleTextTips>()) return;
    const auto page = UISystem::CreateAndGetUIPage<UIPNPCBigBubbleTextTips>();
    page->Child<Text>("ImgBg/TxtHelp")->SetText(tip);
    page->AnimationShow();
}

}  // namespace tamwick
