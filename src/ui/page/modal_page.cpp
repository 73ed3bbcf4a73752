/*
 * Runs a modal dialog from showing to deletion and raises the signals that hold and release the
 * town. A close or an accepted background tap starts the hide animation, whose hook releases the
 * town; the final hide raises the last signal and deletes the page.
 */
#include "ui/page/modal_page.h"

#include "fx/audio/game_sounds.h"
#include "guide_state/guide_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {

void GameConfig::OnModalPageShow() {
    ModalPageSignals::Shown.Raise();
    PlayGameSound(GetModalPageShowSound());
}

void GameConfig::OnModalPageBeginAnimationHide() { ModalPageSignals::BeganHiding.Raise(); }

void GameConfig::OnModalPageHide() { ModalPageSignals::Hidden.Raise(); }

void UIModalPage::ClosePage() {
    if (pVisible()) AnimationHide();
}

void UIModalPage::OnClickModalBackground() {
    if (m_BackgroundTap == BackgroundTap::Ignored) return;
    if (m_BackgroundTap == BackgroundTap::ClosesUnlessGuided && GuideMgr::pWasBeginGuide) return;
    // Virtual, so a derived page's own way of closing also serves the background tap.
    ClosePage();
}

void UIModalPage::OnShow() {
    m_HoldsTown = true;
    GameConfig::OnModalPageShow();
}

void UIModalPage::OnBeginAnimationHide() {
    UIPageCore::OnBeginAnimationHide();
    ReleaseTown();
}

void UIModalPage::OnHide() {
    ReleaseTown();
    GameConfig::OnModalPageHide();
    UISystem::DeleteUIPage(this);
}

// Once for each showing, whether the page is closed twice or hidden without its animation.
void UIModalPage::ReleaseTown() {
    if (std::exchange(m_HoldsTown, false)) GameConfig::OnModalPageBeginAnimationHide();
}

}  // namespace tamwick
