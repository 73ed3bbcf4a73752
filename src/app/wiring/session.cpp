/*
 * Links the server search and the game session to the update page, the login page and the town.
 * Signals carry news from the network to the pages, while the functions in session.town let the
 * session ask the town for its present state. The login page is looked up afresh at each event and
 * may be gone, in which case the event passes without effect. A held-up page keeps its reason on
 * show until the server is reached or lets the player in.
 */
#include "app/login/login_pages.h"
#include "app/update/check_update.h"
#include "app/wiring/wiring.h"
#include "features/expedition/science_station_building.h"
#include "features/hud/dialogs/village_name_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/orders/train/train_mgr.h"
#include "features/signin/ads_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/mail/thank_mail_mgr.h"
#include "foundation/game_text.h"
#include "items/item_mgr.h"
#include "net/game_session.h"
#include "net/server_discovery.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// The bar goes no further until the town is being rebuilt.
constexpr float LoginShareOfBar = 0.3f;

// Null when there is no login page, so callers test the result before using it.
Ref<UIPLogin> LoginPage() { return UISystem::GetUIPage<UIPLogin>(); }

void ConnectUpdatePage() {
    ServerDiscovery& discovery = ServerDiscovery::instance();
    discovery.Progressed.Connect(&CheckUpdate::instance(), &CheckUpdate::ShowCheckProgress);
    discovery.ServerChosen.Connect(&CheckUpdate::instance(), &CheckUpdate::OnServerChosen);
    // Unreachable and Reached are also connected in ConnectLoginPage, so each of the two pages
    // must cope with news meant for the other.
    discovery.Unreachable.Connect(&CheckUpdate::instance(), &CheckUpdate::ShowUnreachable);
    discovery.Reached.Connect(&CheckUpdate::instance(), &CheckUpdate::OnReached);
    discovery.UpgradeRequired.Connect(Forever, UIPUpgrade::ShowWith);
    discovery.ServiceClosed.Connect(Forever, UIPClosedNotice::ShowWith);
}

void ConnectLoginPage() {
    GameSession& session = GameSession::instance();
    session.LoginPageWanted.Connect(Forever, [] {
        const auto page = UISystem::CreateAndGetUIPage<UIPLogin>();
        page->Show();
        // While the start is held up, the page goes on saying why, with its retry, as the game asks again.
        if (!page->pHeldUp()) page->HideRetyrBtn();
        page->SayLoggingIn();
        page->StartPlayProgress();
    });
    session.LoginSent.Connect(Forever, [] {
        if (LoginPage()) LoginPage()->SetMaxProgress(LoginShareOfBar);
    });
    session.LoginFailed.Connect(Forever, [](const std::string& textKey) {
        // A page that is held up keeps its reason; the text of a failed attempt is not written
        // over it.
        if (LoginPage() && !LoginPage()->pHeldUp()) LoginPage()->SetProgressTxt(GameConfig::GetString(textKey));
    });
    session.DirectoryAnswered.Connect(Forever, [](const auto&) {
        // A page that is left while the town already stands is about to finish, and must not be held back.
        if (!LoginPage() || BuildingMgr::instance().pInitedFromData()) return;
        LoginPage()->FasterProgress(false);
        LoginPage()->SetMaxProgress(LoginShareOfBar);
    });
    // After the update, while the town is not yet standing, the login page says so in the update page's words.
    ServerDiscovery& discovery = ServerDiscovery::instance();
    discovery.Unreachable.Connect(Forever, [](const std::string& address) {
        if (LoginPage()) LoginPage()->ShowUnreachable(address);
    });
    discovery.Reached.Connect(Forever, [] {
        // The wording changes only if EndHeldUp returns true, so reaching the server during an
        // ordinary start leaves the page's text alone.
        if (LoginPage() && LoginPage()->EndHeldUp()) LoginPage()->SayLoggingIn();
    });
    session.TurnedAway.Connect(Forever, [](const std::string& textKey) {
        if (LoginPage()) LoginPage()->ShowHeldUp(GameConfig::GetString(textKey));
    });
    session.LetIn.Connect(Forever, [] {
        if (LoginPage() && LoginPage()->EndHeldUp()) LoginPage()->SayLoggingIn();
    });
    session.LoggedOut.Connect(Forever, [](const auto&) { UIPLogout::ShowWithData(); });
    session.UploadHeldBack.Connect(Forever,
                                   [] { UISystem::pFloatTips().Show(GameConfig::GetString("Common.NotUploaded")); });
    // The Ref is gone once the lambda returns, so the rebuild gets a plain pointer that does not
    // keep the page alive, and null when there is no page.
    TownRebuild::LoginProgress = []() -> RebuildProgress* { return LoginPage().Get(); };
}

void ConnectTown() {
    GameSession& session = GameSession::instance();
    // These are functions and not stored values, so the session gets the state at the moment it
    // asks.
    session.town.initedFromData = [] { return BuildingMgr::instance().pInitedFromData(); };
    session.town.allBuildingInitFinish = [] { return BuildingMgr::instance().pAllBuildingInitFinish(); };
    // Only marks the new account's town for its first upload; nothing is sent from here.
    session.Registered.Connect(Forever, [] { BuildingMgr::instance().pNeedFirstUploadGameData = true; });
    session.town.barnLevel = [] { return ItemMgr::instance().pBarnLvl(); };
    // The previous name doubles as the sign of a rename under way: it counts as pending for as
    // long as that name is kept.
    session.town.renamePending = [] { return !UIPVillageName::VILLAGE_NAME_PREV.empty(); };
    session.town.boatPoints = [] {
        const BoatOrderUnit* boat = BoatOrderMgr::instance().pData();
        // No boat order counts as 0 points.
        return boat ? boat->m_Point : 0u;
    };
    session.town.helpFlags = [] {
        const uint32_t expedition =
            ScienceStationBuilding::instance ? ScienceStationBuilding::instance->GetHelpFlags() : 0;
        // The three sets of bits are merged into one number: 1 from the trains and 4 from the
        // station make 5. They must not share bits, or the sources could not be told apart.
        return TrainMgr::instance().GetHelpFlags() | BoatOrderMgr::instance().GetBoatHelpBits() | expedition;
    };

    session.DirectoryAnswered.Connect(&AdsMgr::instance(), &AdsMgr::Init);
    session.LoggedBackIn.Connect(Forever, [] { FriendMgr::instance().RefreshAllFriendInfo(true); });
    session.LoginAnswered.Connect(Forever, [](bool firstOfTheRun) {
        // The lists are emptied only at the first login of the run, so a later login keeps the
        // mails and gifts already there.
        if (firstOfTheRun) ThankMailMgr::instance().ClearThankMailList();
        if (firstOfTheRun) GiftMgr::instance().ClearGiftList();
        // A login can be answered before the main menu exists, hence the test before Hud() is
        // used.
        if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().OnLoginGame();
    });
}

}  // namespace

void Wiring::ConnectSession() {
    ConnectUpdatePage();
    ConnectLoginPage();
    ConnectTown();
}

}  // namespace tamwick
