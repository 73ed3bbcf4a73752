/*
 * Drives the settings pages by tapping nodes, then checks both what the pages show and what the
 * game remembers. Choices that must last are made inside EarlierRun and looked for after a second
 * StartTown. Outside services are replaced: addresses come from environment variables, opened
 * pages are recorded in a list, and a local HTTPS server answers for the accounts. Replies of the
 * game server are handed straight to AccountLink, so linking can be tested from the answer
 * onwards.
 */
#include <thread>

#include "app/main_obj.h"
#include "engine/canvas/input_field.h"
#include "engine/platform/platform.h"
#include "features/hud/settings/account_link.h"
#include "features/hud/settings/go_to_evaluate.h"
#include "fx/audio/audio_system.h"
#include "net/game_session.h"
#include "net/http_mgr.h"
#include "player/player_mgr.h"
#include "support/https_server.h"
#include "support/play.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const char* const kSettingsButton = "UIPMainGameMenu/*/BtnSetting";

std::string OnPage(std::string_view path) { return fmt::format("UIPSetting/ImageBG/Page1/{}", path); }

class SettingsPages : public Play {
protected:
    // The opener is replaced before the first tap, so an address the game wants to open lands in
    // the list instead of a browser.
    void OpenSettings() {
        StartTown(Town(5));
        Platform::SetUrlOpener({Forever, [this](std::string_view url) { opened.emplace_back(url); }});
        Tap(kSettingsButton);
    }
    // The pause lets a page that has just opened come to rest before it is looked at.
    void LookAtRest(std::string_view name) {
        Wait(0.6f);
        Look(name);
    }

    std::vector<std::string> opened;
};

TEST_F(SettingsPages, MusicOffAndTheLanguageSurviveARestart) {
    EarlierRun([&] {
        OpenSettings();
        Tap(OnPage("BtnMusic"));
        LookAtRest("settings");
        Tap(OnPage("BtnLangue"));
        Tap("UIPSelectLangue/*/Button_CHS");
        LookAtRest("languages");
        Tap("UIPSelectLangue/BtnUseLangue");
        // The settings page lies under the language page and has been open all along, so the
        // checks that follow show that its texts change in place.
        WaitUntilGone("UIPSelectLangue");
        Look("settings_chinese");
        EXPECT_EQ(Shown("UIPSetting/ImageBG/Title"), "设置");
        EXPECT_EQ(Shown(OnPage("BtnConnect/Text")), "账号未绑定");
        Tap("UIPSetting/ImageBG/TagBtns/Btn2");
        LookAtRest("controls_chinese");
        EXPECT_TRUE(Says("长按建筑"));
        Tap("UIPSetting/ImageBG/BtnClose");
        LookAtRest("hud_chinese");
        EXPECT_EQ(Shown("UIPMainGameMenu/*/BtnOrderEntry/Caption"), "订单");
    });
    StartTown();
    EXPECT_TRUE(AudioSystem::instance().IsBlockType(ESoundType::Music));
    // Only music was switched off; a block that covered the other sounds as well would fail here.
    EXPECT_FALSE(AudioSystem::instance().IsBlockType(ESoundType::Game));
    Tap(kSettingsButton);
    WaitUntilVisible(OnPage("BtnMusic/Off"));
    EXPECT_EQ(Shown("UIPSetting/ImageBG/Title"), "设置");
}

TEST_F(SettingsPages, OtherSettingsCountOnlyWhenConfirmed) {
    OpenSettings();
    // Closing has to come first. The town starts with the question switched on, so the discarded
    // tap leaves it on and the confirmed one turns it off. In the other order the second pass
    // would start from the changed value and its expectations would not hold.
    for (const bool confirm : {false, true}) {
        Tap(OnPage("BtnOtherSetting"));
        Tap("UIPOtherSetting/*/BtnUseDiamond/btn");
        LookAtRest("other_settings");
        Tap(confirm ? "UIPOtherSetting/ImageBG/BtnConfirm" : "UIPOtherSetting/ImageBG/BtnClose");
        WaitUntilGone("UIPOtherSetting");
        EXPECT_EQ(PlayerMgr::instance().pShowDiamondConfirm(), !confirm);
        EXPECT_EQ(Visible(OnPage("ConfirmDialog/ToggleBtn/Hook")), !confirm);
    }
    Tap(OnPage("BtnNotice"));
    LookAtRest("notifications");
    Tap("UIPNoticeSetting/ImageBG/BtnClose");
    // The code is set before the page opens, so that there is something known to copy.
    PlayerMgr::instance().pInviteCode = "AB12CD";
    Tap(OnPage("BtnAbout"));
    Tap("UIPGameAbout/ImageBG/BtnCopy");
    LookAtRest("about");
    // "Copied!" rises clear of the code, its caption and the button.
    EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty());
    EXPECT_EQ(Platform::Clipboard(), "AB12CD");
}

TEST_F(SettingsPages, WithoutAddressesTheButtonsOnlySaySo) {
    OpenSettings();
    Tap(OnPage("BtnConnect"));
    LookAtRest("no_accounts");
    EXPECT_TRUE(SaysText("UIPSetting.NoAccountService"));
    // With no account service the tap must not drop the connection, as it does in the linking test
    // below once a host is set.
    EXPECT_TRUE(GameSession::instance().IsConnected());
    Tap(OnPage("BtnAppraise"));
    LookAtRest("rating");
    Tap("UIPGoToEvaluate/ImageBG/BtnYes");
    WaitUntilGone("UIPGoToEvaluate");
    EXPECT_TRUE(SaysText("UIPGoToEvaluate.NoStore"));
    Look("rating_answered");
    // The notice of an answered question leaves the settings under it in view.
    EXPECT_THAT(CanvasView::OverlayFaults(), testing::IsEmpty());
    EXPECT_TRUE(opened.empty());
    // Saying yes is not enough to count as having rated: no store was opened, so the game may not
    // remember a visit.
    EXPECT_FALSE(UIPGoToEvaluate::WAS_RATING);
}

TEST_F(SettingsPages, AVisitToTheStoreIsRemembered) {
    // The last argument replaces a value that is already set, so the test does not depend on the
    // environment it is run in.
    setenv("TAMWICK_STORE_URL", "https://store.example/tamwick", 1);
    EarlierRun([&] {
        OpenSettings();
        Tap(OnPage("BtnAppraise"));
        Tap("UIPGoToEvaluate/ImageBG/BtnYes");
        EXPECT_THAT(opened, ElementsAre("https://store.example/tamwick"));
    });
    StartTown();
    EXPECT_TRUE(UIPGoToEvaluate::WAS_RATING);
}

TEST_F(SettingsPages, LinkingComesBackOnlineAndNeverLeavesInputBlocked) {
    setenv("TAMWICK_ACCOUNT_HOST", "accounts.example", 1);
    setenv("TAMWICK_ACCOUNT_CLIENT_ID", "app7", 1);
    OpenSettings();
    Tap(OnPage("BtnConnect"));
    EXPECT_FALSE(GameSession::instance().IsConnected());
    MainObj::instance().OnAndroidQZOauthFeedback(R"({"token": "t", "openid": "42"})");
    // The second reply names openid but gives it no value. It must not overwrite the 42 read from
    // the first, which is kept because the session is offline at this point.
    MainObj::instance().OnIOSQZOauthFeedback("token=t&openid");
    EXPECT_EQ(PlayerMgr::instance().m_OauthedQZOpenId, 42u) << "it waits for the connection";

    Wait(5);
    EXPECT_THAT(opened, ElementsAre("https://accounts.example/release/qz/account/oauth/"
                                    "?response_type=token&client_id=app7&redirect_uri=app7&scope=read"));
    EXPECT_TRUE(GameSession::instance().IsConnected());
    // Zero means that nothing is waiting any more: the id was used once the connection came back.
    // The two flags and the input block must be cleared as well, or the player could not go on.
    EXPECT_EQ(PlayerMgr::instance().m_OauthedQZOpenId, 0u);
    EXPECT_FALSE(PlayerMgr::WAITING_RECONNECT_RES || PlayerMgr::WAITING_CONNECT_RES);
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());
}

TEST_F(SettingsPages, ALinkedAccountShowsItsNameUntilUnlinked) {
    const HttpsServer service;
    OpenSettings();
    HttpMgr::accountService = {service.Host(), "app7"};
    // Serve waits for the request, so it needs its own thread while the game runs on this one. The
    // thread is declared after the server and is therefore joined before the server is destroyed.
    const std::jthread answering(
        [&] { EXPECT_THAT(service.Serve(200, R"({"name": "Marguerite"})"), HasSubstr("client_id=app7&openid=42")); });
    // The reply brings only the id; the name is fetched from the service afterwards, hence the
    // wait. Of "Marguerite" the first seven letters are shown, followed by three dots.
    AccountLink::OnRecvConnectQZOpenId({}, {.m_QZOpenId = 42});
    // The shortened name is the same in every language.
    WaitUntil("the name", [] { return Says("Marguer..."); });
    EXPECT_TRUE(SaysText("UIPSetting.Linked", "Marguer..."));

    Tap(OnPage("BtnConnect"));
    LookAtRest("unlink");
    Tap("UIPDisconnectAccountConfirm/BtnYes");
    EXPECT_EQ(PlayerMgr::instance().pQZOpenId, 0u);
    EXPECT_TRUE(SaysText("UIPSetting.NotLinked"));
}

TEST_F(SettingsPages, TakingOverTheAccountsTownNeedsTheTypedWord) {
    StartTown(Town(5));
    // The second value, 900, is the player id of the other town, which the game must take on at
    // the end. The long name tries the layout of the choice.
    AccountLink::OnRecvConnectQZOpenId(
        {.mResultCode = wire::MSG_CODE::CONNECTED_OTHER},
        {42, 900, 5000, 60, 1, 7, "secret", 1'780'000'000, "A very long name for such a small town"});
    LookAtRest("choose_town");
    Tap("UIPConnectSelect/ImgHelp");
    LookAtRest("choose_town_help");
    Tap(Vec2(30, 600));
    Tap("UIPConnectSelect/ImgRemote/BtnSelect");
    Wait(0.6f);
    // The word is Chinese for a player of simplified Chinese.
    const bool simplified = PlayerMgr::instance().pLanguage() == ELangType::CHS;
    // The word is one character short in either language, so the button must leave the player id
    // as it was.
    Game().Type(simplified ? "确" : "confir");
    Tap(Target("UIPSelectConnectConfirm/ImgBg/BtnOk").Middle());
    EXPECT_EQ(PlayerMgr::instance().pPlayerId, SaveBuilder::PLAYER_ID);
    // The tap on the button came in between, so the field is made active again. What is typed now
    // is the whole word, not just its missing end.
    FindNode("UIPSelectConnectConfirm/ImgBg/InputField")->Get<InputField>()->Activate();
    Game().Type(simplified ? "确认" : "confirm");
    LookAtRest("type_to_confirm");
    Tap("UIPSelectConnectConfirm/ImgBg/BtnOk");
    EXPECT_EQ(PlayerMgr::instance().pPlayerId, 900u);
}

}  // namespace
}  // namespace tamwick
