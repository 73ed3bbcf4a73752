/*
 * Runs the settings page: switches for music, sound and the diamond confirmation, four tabs, and
 * buttons that open the other settings pages or the account link. PlayerMgr holds the values; the
 * page writes changes there at once and redraws from them, with OnTick polling the one switch that
 * another page can change too. RefreshConnectBtnText draws the account button, and AccountLink
 * reaches it through the static OnConnectQZOpenIdSuccess, which does nothing when the page is not
 * visible.
 */
#include "features/hud/settings/setting_page.h"

#include "engine/tween/tween.h"
#include "features/hud/settings/account_link.h"
#include "features/hud/settings/account_pages.h"
#include "features/hud/settings/go_to_evaluate.h"
#include "features/hud/settings/language_page.h"
#include "features/hud/settings/side_pages.h"
#include "foundation/game_helpers.h"
#include "fx/audio/audio_system.h"
#include "net/game_session.h"
#include "net/http_mgr.h"
#include "net/server_discovery.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kTabSeconds = 0.25f;
constexpr Color kOtherTabColor{0.75f, 0.75f, 0.75f, 1};
constexpr Vec3 kOtherTabScale{1, 0.9f, 1};
constexpr Color kSwitchedOffColor{0.5f, 0.5f, 0.5f, 1};
constexpr size_t kLongestAccountName = 9, kCutAccountName = 7;

// The eighth power exaggerates the curve: 0.9 becomes about 0.43 and an overshoot of 1.05 about
// 1.48, while 0 and 1 stay put, so the tab still ends at full size.
float ChosenTabEase(float t) { return std::pow(GameConfig::EaseBackOutLogic(t), 8.0f); }

std::string ShortAccountName(std::string_view name) {
    // Counting code points, not bytes, keeps a cut from splitting a multi-byte character. Nine
    // characters stay whole; ten become seven and three dots.
    const std::u32string characters = StringHelper::ToCodePoints(name);
    if (characters.size() <= kLongestAccountName) return std::string(name);
    return StringHelper::FromCodePoints(characters.substr(0, kCutAccountName)) + "...";
}

void ShowSwitch(const Ref<Node>& button, bool isOn) {
    button->Get<Image>()->SetColor(isOn ? Color::White() : kSwitchedOffColor);
    button->Child("Off")->SetActive(!isOn);
}

template <class Page>
void Open() {
    UISystem::CreateAndGetUIPage<Page>()->AnimationShow();
}

void OpenLanguages() {
    const auto page = UISystem::CreateAndGetUIPage<UIPSelectLangue>();
    // Set on each opening, as a page last used for a guild would still hold the other mode.
    page->SetSelectLangueMode(ESelectLangueMode::SystemSetting);
    page->AnimationShow();
}

}  // namespace

void UIPSetting::OnCreateChild() {
    m_RectPage1 = Child("ImageBG/Page1");
    m_RectPage2 = Child("ImageBG/Page2");
    Clickable("ImageBG/BtnClose", &UIPSetting::ClosePage);
    m_BtnConnect_page1 = Button("Page1/BtnConnect", [this] { OnConnect(); })->Get<Image>();
    Button("Page1/BtnLangue", OpenLanguages);
    Button("Page1/BtnOtherSetting", Open<UIPOtherSetting>);
    Button("Page1/BtnNotice", Open<UIPNoticeSetting>);
    Button("Page1/BtnAbout", Open<UIPGameAbout>);
    Button("Page1/BtnAppraise", [] { UIPGoToEvaluate::ShowWith(UIPGoToEvaluate::kFromSettings); });
    for (int tab = 1; tab <= kTabCount; ++tab) {
        m_AllAdroningBtnList[tab - 1] =
            Button(fmt::format("TagBtns/Btn{}", tab), [this, tab] { ClickTab(tab); })->Get<Image>();
    }
    BindSwitches();
}

Ref<Node> UIPSetting::Button(std::string_view path, std::function<void()> action) {
    // The visibility test sits in this wrapper, so the actions passed in need none of their own.
    return Clickable(fmt::format("ImageBG/{}", path), [this, action] {
        if (pVisible()) action();
    });
}

void UIPSetting::BindSwitches() {
    PlayerMgr& player = PlayerMgr::instance();
    m_BtnMusic = Button("Page1/BtnMusic", [this, &player] {
        // The stored value changes first; the button and the audio system then both take the new
        // one from PlayerMgr.
        player.pMusicSwitch(!player.pMusicSwitch());
        SetMusicBtnState(player.pMusicSwitch());
        AudioSystem::instance().SetMusicOn(player.pMusicSwitch());
    });
    m_BtnSound = Button("Page1/BtnSound", [this, &player] {
        player.pSoundSwitch(!player.pSoundSwitch());
        SetSoundBtnState(player.pSoundSwitch());
        AudioSystem::instance().SetSoundOn(player.pSoundSwitch());
    });
    m_ImgHookUseDiamond = Child("ImageBG/Page1/ConfirmDialog/ToggleBtn/Hook");
    Button("Page1/ConfirmDialog/ToggleBtn", [&player] { player.pShowDiamondConfirm(!player.pShowDiamondConfirm()); });
}

// The other settings, which open over this page, have the same switch.
void UIPSetting::OnTick(float) { m_ImgHookUseDiamond->SetActive(PlayerMgr::instance().pShowDiamondConfirm()); }

void UIPSetting::OnShow() {
    const PlayerMgr& player = PlayerMgr::instance();
    const GameSession& session = GameSession::instance();
    Child<Text>("ImageBG/Page1/TxtVersion")
        ->SetText(fmt::format("SV{} P{} GS{} S{} {}", player.pPlayerId, ServerDiscovery::instance().ProxyUseIdxState(),
                              showsPort ? session.pGSPort() : 0, session.m_SpId, m_TestServer ? "test" : ""));
    // Returns to the first tab, whichever one was chosen when the page was last shown.
    ClickTab(1);
    SetMusicBtnState(player.pMusicSwitch());
    SetSoundBtnState(player.pSoundSwitch());
    RefreshConnectBtnText();
    UIModalPage::OnShow();
}

void UIPSetting::ClickTab(int tabPage) {
    // Tabs 3 and 4 only take the highlight, and the page in view stays.
    if (tabPage == 1 || tabPage == 2) {
        m_RectPage1->SetActive(tabPage == 1);
        m_RectPage2->SetActive(tabPage == 2);
    }
    for (int tab = 1; tab <= kTabCount; ++tab) {
        Image& button = *m_AllAdroningBtnList[tab - 1];
        // A scale tween still running from the last tap would pull against the new one.
        Tween::KillAll(button.node());
        button.SetColor(tab == tabPage ? Color::White() : kOtherTabColor);
        if (tab == tabPage) {
            Tween::Scale(button.NodeRef(), Vec3(1), kTabSeconds).SetEase(ChosenTabEase);
        } else {
            Tween::Scale(button.NodeRef(), kOtherTabScale, kTabSeconds).SetEase(Ease::Linear);
        }
    }
}

void UIPSetting::SetMusicBtnState(bool isOn) { ShowSwitch(m_BtnMusic, isOn); }

void UIPSetting::SetSoundBtnState(bool isOn) { ShowSwitch(m_BtnSound, isOn); }

void UIPSetting::OnConnectQZOpenIdSuccess() {
    if (const auto page = UISystem::GetVisibleUIPage<UIPSetting>()) page->RefreshConnectBtnText();
}

// There are three cases: no id shows the unlinked text, a known name is shown shortened, and an id
// without a name sends a request. The answer stores the name and comes back here through
// OnConnectQZOpenIdSuccess, this time ending in the second case.
void UIPSetting::RefreshConnectBtnText() {
    const PlayerMgr& player = PlayerMgr::instance();
    const uint32_t openId = player.pQZOpenId;
    const auto label = m_BtnConnect_page1->node().Child("Text")->Get<Text>();
    m_BtnConnect_page1->SetSprite(GameConfig::GetSprite(openId != 0 ? "normalBtn_green" : "normalBtn_red"));
    if (openId == 0) return label->SetText(GameConfig::GetString("UIPSetting.NotLinked"));
    if (!player.pQZName.empty()) {
        return label->SetText(GameConfig::GetString("UIPSetting.Linked", ShortAccountName(player.pQZName)));
    }

    // The callback can run after the page has gone, so it captures the id alone and looks the page
    // up again. If the request was for id 7 and the player has since unlinked, the stored id is 0
    // and the answer is dropped.
    HttpMgr::instance().BeginHttpGetQZRes(openId,
                                          {Forever, [openId](const QZRes& account) {
                                               // An answer without a name would be asked for again without end.
                                               if (account.name.empty() || PlayerMgr::instance().pQZOpenId != openId)
                                                   return;
                                               PlayerMgr::instance().pQZName = account.name;
                                               OnConnectQZOpenIdSuccess();
                                           }});
}

void UIPSetting::OnConnect() {
    if (PlayerMgr::instance().pQZOpenId == 0) return AccountLink::BeginLinking();
    UIPDisconnectAccountConfirm::ShowWithCallback({Forever, AccountLink::Unlink});
}

}  // namespace tamwick
