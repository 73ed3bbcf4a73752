/*
 * Moves the login bar and shows the notice that ends a session. A sequence advances the bar frame
 * by frame up to a ceiling set from outside, and at the full bar OnDone passes the page to the
 * HUD. LOGOUT_SHOWING links the two pages: while it is set, the bar stops and the town is not
 * entered.
 */
#include "app/login/login_pages.h"

#include "app/wiring/wiring.h"
#include "engine/base/time.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/achievements/achievement_tip.h"
#include "foundation/game_config.h"
#include "net/game_session.h"
#include "net/server_discovery.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {

void UIPLogin::Retry() {
    if (!EndHeldUp()) return GameSession::instance().StartLoginGame();
    SayLoggingIn();
    ServerDiscovery::instance().AskAgain();
}

void UIPLogin::SayLoggingIn() {
    if (!pHeldUp()) SetProgressTxt(GameConfig::GetString("UIPLogin.T3"));
}

void UIPLogin::OnShow() {
    HideRetyrBtn();
    UIProgressPage::OnShow();
    GameConfig::IS_ENTER_GAME = false;
    BuildingMgr::instance().StopInitBuildingAndRoad();
    GameConfig::ClearAndBackToMainMenu();
    UIPAchiCollectableTip::ClearWasShowMark();
}

// The first entry into the town deletes the page.
void UIPLogin::OnComponentDestroy() {
    EndOfTheStart();
    UIProgressPage::OnComponentDestroy();
}

void UIPLogin::StartPlayProgress() {
    SetProgressValue(0);
    m_CanFinishProgress = false;
    // Two sequences at once would both push the bar, at double speed.
    m_CorPlayProgress.Stop();
    m_CorPlayProgress = Start(CorPlayProgress());
}

void UIPLogin::FasterProgress(bool canFinishProgress) {
    // A long outage brings one call for each attempt, which must not shrink the time to nothing.
    constexpr float ShortestTime = 0.01f;
    m_CanFinishProgress = canFinishProgress;
    // From 15 seconds, successive calls give 7.5, then 3.75, and so on down to the floor.
    m_AllTime = std::max(m_AllTime / 2, ShortestTime);
    m_MaxProgressValue = 1;
}

Sequence UIPLogin::CorPlayProgress() {
    constexpr float AlmostDone = 0.99f;
    while (!UIPLogout::LOGOUT_SHOWING) {
        float progress = GetProgressValue();
        // Without leave to finish, the bar stops growing at about 0.99. With 15 seconds for the
        // whole, a frame of 0.03 seconds adds 0.002.
        if (progress < AlmostDone || m_CanFinishProgress) progress += Time::Delta() / m_AllTime;
        progress = std::min({progress, m_MaxProgressValue, 1.0f});
        SetProgressValue(progress);
        if (progress >= 1 && m_CanFinishProgress) co_return OnDone(true);
        co_await NextFrame{};
    }
}

void UIPLogin::OnDone(bool success) {
    if (!success || UIPLogout::LOGOUT_SHOWING) return;
    Hud().FirstEnterGame(this);
}

void UIPLogout::ShowWithData() {
    // Set before the page is made, so that a running bar ends at its next step without calling
    // OnDone.
    LOGOUT_SHOWING = true;
    UISystem::CreateAndGetUIPage<UIPLogout>()->AnimationShow();
}

void UIPLogout::OnHide() {
    UIModalPage::OnHide();
    LOGOUT_SHOWING = false;
}

}  // namespace tamwick
