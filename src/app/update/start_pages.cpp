/*
 * Drives the pages of the start, which share one bar, and the two notices that end it. Each
 * progress page maps its own 0 to 1 onto its stretch of the bar, and the furthest point reached is
 * kept outside the pages, so it survives when one is deleted and the next created. The update page
 * reports its end to GSGame, or on a retry hands control back to CheckUpdate.
 */
#include "app/update/start_pages.h"

#include "app/states/gs_game.h"
#include "app/update/check_update.h"
#include "engine/canvas/text.h"
#include "engine/platform/platform.h"
#include "foundation/game_text.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float EmptyBarWidth = 10;
constexpr float FullBarWidth = 725;

float g_BarShown = 0;  // Of the whole start, from 0 to 1.

}  // namespace

void UIProgressPage::OnCreateChild() {
    m_ImgBG = Child("ImgBG");
    m_Mask = Child("loading_bg/mask");
    m_TxtInfo = GetChildCtrl<Text>("TxtInfo");
    if (GetChildCtrl("BtnRetry")) {
        m_BtnRetry = Clickable("BtnRetry", [this] {
            ShowRetry(false);
            Retry();
        });
    }
}

void UIProgressPage::OnShow() {
    UIPageCore::OnShow();
    CoverTheTown(true);
    OnRectChanged();
}

void UIProgressPage::OnHide() {
    CoverTheTown(false);
    UIPageCore::OnHide();
}

void UIProgressPage::OnComponentDestroy() {
    CoverTheTown(false);
    UIPageCore::OnComponentDestroy();
}

void UIProgressPage::CoverTheTown(bool cover) {
    // Tells the camera of changes only, so a page that is hidden and then destroyed uncovers the
    // town once, and one destroyed while shown still uncovers it.
    if (std::exchange(m_CoversTheTown, cover) != cover) CameraResolutionCtrl::pIsCoveredByPage(cover);
}

void UIProgressPage::EndOfTheStart() { g_BarShown = 0; }

void UIProgressPage::OnRectChanged() {
    if (m_ImgBG) GameConfig::SetUIRectTransformFitScreenAnchorRightCorner(m_ImgBG);
}

void UIProgressPage::SetProgressValue(float progress) {
    m_Progress = std::clamp(progress, 0.0f, 1.0f);
    // On the update page, with its stretch from 0.15 to 0.5, a progress of 0.5 puts the bar at
    // 0.325 and the mask at 10 + 715 * 0.325, about 242 wide. If the progress then falls to 0, the
    // stretch gives 0.15 and the bar stays at 0.325.
    g_BarShown = std::max(g_BarShown, Math::Lerp(m_Stretch.from, m_Stretch.to, m_Progress));
    m_Mask->Rect().SetWidth(Math::Lerp(EmptyBarWidth, FullBarWidth, g_BarShown));
}

void UIProgressPage::SetProgressTxt(std::string_view text) { m_TxtInfo->SetText(text); }

void UIProgressPage::ShowRetry(bool shown) {
    if (m_BtnRetry) m_BtnRetry->SetActive(shown);
}

void UIProgressPage::ShowHeldUp(std::string_view text) {
    m_HeldUp = true;
    SetProgressTxt(text);
    ShowRetry(true);
}

void UIProgressPage::ShowUnreachable(const std::string& address) {
    ShowHeldUp(GameConfig::GetString(m_UnreachableText, address));
}

bool UIProgressPage::EndHeldUp() {
    // A retry offered by OnDone(false) does not set the flag, so it is not hidden here.
    if (!std::exchange(m_HeldUp, false)) return false;
    ShowRetry(false);
    return true;
}

void UIPLoading::OnShow() {
    UISystem::pFloatTips().PopAllTips();
    UIProgressPage::OnShow();
}

void UIPCheckUpdate::OnCreateChild() {
    UIProgressPage::OnCreateChild();
    mBtnClose = Clickable("BtnClose", [this] { OnDone(true); });
}

void UIPCheckUpdate::OnShow() {
    ShowRetry(false);
    mBtnClose->SetActive(false);
    UIProgressPage::OnShow();
}

void UIPCheckUpdate::SetProgress(float progress, std::string_view text) {
    SetProgressValue(progress);
    SetProgressTxt(text);
}

void UIPCheckUpdate::OnDone(bool success) {
    if (!success) return ShowRetry(true);
    // Nothing of the page is touched after this; the call that follows is static.
    UISystem::DeleteUIPage(this);
    GSGame::OnUpdateFinish();
}

void UIPCheckUpdate::Retry() { CheckUpdate::instance().StartCheckUpdate(); }

void UIPUpgrade::ShowWith(std::string upgradeUrl) {
    const auto page = UISystem::CreateAndGetUIPage<UIPUpgrade>();
    page->m_UpgradeUrl = std::move(upgradeUrl);
    page->AnimationShow();
}

void UIPUpgrade::OnCreateChild() {
    // The address is read at the tap, so ShowWith may set it after the page is created.
    Clickable("BtnUpgrade", [this] { Platform::OpenUrl(m_UpgradeUrl); });
}

void UIPUpgrade::OnHide() { UISystem::DeleteUIPage(this); }

void UIPClosedNotice::ShowWith() { UISystem::CreateAndGetUIPage<UIPClosedNotice>()->AnimationShow(); }
void UIPClosedNotice::OnHide() { UISystem::DeleteUIPage(this); }

}  // namespace tamwick
