/*
 * Announces a train with a text picked by key and a button that runs the caller's callback. Both
 * public entries go through ShowWith, which clears the town's selection, fills the page and shows
 * it. OnShow notes the time, and taps on the background are measured against it.
 */
#include "features/hud/dialogs/new_unlock_tips.h"

#include "engine/base/time.h"
#include "town/building_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// The page comes unasked, so a tap that was meant for the town must not close it unread.
constexpr double kSecondsUntilClosable = 1;

}  // namespace

Ref<UIPNewUnlockTips> UIPNewUnlockTips::ShowWithSecondNewTrain(Action onClickOK) {
    return ShowWith("Common.T112", std::move(onClickOK));
}

Ref<UIPNewUnlockTips> UIPNewUnlockTips::ShowWithThirdNewTrain(Action onClickOK) {
    return ShowWith("Common.T113", std::move(onClickOK));
}

Ref<UIPNewUnlockTips> UIPNewUnlockTips::ShowWith(std::string_view tipKey, Action onClickOK) {
    BuildingMgr::instance().ClearSelection();
    const auto page = UISystem::CreateAndGetUIPage<UIPNewUnlockTips>();
    page->Child<Text>("ImgBg/TxtTip")->SetText(GameConfig::GetString(tipKey));
    page->m_ClickOKCB = std::move(onClickOK);
    page->AnimationShow();
    return page;
}

void UIPNewUnlockTips::OnCreateChild() { Clickable("ImgBg/BtnShow", &UIPNewUnlockTips::OnOk); }

void UIPNewUnlockTips::OnShow() {
    m_OnShowTime = Time::SinceStartupPrecise();
    UIModalPage::OnShow();
}

void UIPNewUnlockTips::OnOk() {
    if (!pVisible()) return;
    // Emptied before the call, so a second tap cannot run the same callback again.
    std::exchange(m_ClickOKCB, {})();
    ClosePage();
}

void UIPNewUnlockTips::OnClickModalBackground() {
    // A tap 0.6 seconds after showing is ignored, and one after 1.2 seconds closes the page
    // without running the callback.
    if (Time::SinceStartupPrecise() - m_OnShowTime > kSecondsUntilClosable) ClosePage();
}

}  // namespace tamwick
