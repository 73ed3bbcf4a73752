#include "app/update/start_pages.h"

#include "app/states/gs_game.h"
#include "app/update/check_update.h"
#include "engine/canvas/text.h"
#include "engine/platform/platform.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float EmptyBarWidth = 10;
constexpr float FullBarWidth = 725;

}  // namespace

void UIProgressPage::OnCreateChild() {
    m_ImgBG = Child("ImgBG");
    m_Mask = Child("loading_bg/mask");
    m_TxtInfo = GetChildCtrl<Text>("TxtInfo");
}

void UIProgressPage::OnShow() {
    UIPageCore::OnShow();
    OnRectChanged();
}

void UIProgressPage::OnRectChanged() {
    if (m_ImgBG) GameConfig::SetUIRectTransformFitScreenAnchorRightCorner(m_ImgBG);
}

float UIProgressPage::GetProgressValue() const {
    return Math::InverseLerp(EmptyBarWidth, FullBarWidth, m_Mask->Rect().Width());
}

void UIProgressPage::SetProgressValue(float progress) {
    m_Mask->Rect().SetWidth(Math::Lerp(EmptyBarWidth, FullBarWidth, progress));
}

void UIProgressPage::SetProgressTxt(std::string_view text) { m_TxtInfo->SetText(text); }

void UIPLoading::OnShow() {
    UISystem::pFloatTips().PopAllTips();
    UIProgressPage::OnShow();
}

void UIPCheckUpdate::OnCreateChild() {
    UIProgressPage::OnCreateChild();
    mBtnRetry = Clickable("BtnRetry", &UIPCheckUpdate::Retry);
    mBtnClose = Clickable("BtnClose", [this] { OnDone(true); });
}

void UIPCheckUpdate::OnShow() {
    mBtnRetry->SetActive(false);
    mBtnClose->SetActive(false);
    UIProgressPage::OnShow();
}

void UIPCheckUpdate::SetProgress(float progress, std::string_view text) {
    SetProgressValue(progress);
    SetProgressTxt(text);
}

void UIPCheckUpdate::OnDone(bool success) {
    if (!success) return mBtnRetry->SetActive(true);
    UISystem::DeleteUIPage(this);
    GSGame::OnUpdateFinish();
}

void UIPCheckUpdate::Retry() {
    mBtnRetry->SetActive(false);
    CheckUpdate::instance().StartCheckUpdate();
}

void UIPUpgrade::ShowWith(std::string upgradeUrl) {
    const auto page = UISystem::CreateAndGetUIPage<UIPUpgrade>();
    page->m_UpgradeUrl = std::move(upgradeUrl);
    page->AnimationShow();
}

void UIPUpgrade::OnCreateChild() {
    Clickable("BtnUpgrade", [this] { Platform::OpenUrl(m_UpgradeUrl); });
}

void UIPUpgrade::OnHide() { UISystem::DeleteUIPage(this); }

void UIPClosedNotice::ShowWith() { UISystem::CreateAndGetUIPage<UIPClosedNotice>()->AnimationShow(); }
void UIPClosedNotice::OnHide() { UISystem::DeleteUIPage(this); }

}  // namespace tamwick
