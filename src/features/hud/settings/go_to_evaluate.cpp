/*
 * Asks the player for a store rating, either from the settings or unprompted once IsDue allows it.
 * ShowWith records where the question came from, which decides whether a tap on the background
 * closes it. SHOW_CNT and WAS_RATING are static, so they outlive the page and hold back later
 * unprompted questions.
 */
#include "features/hud/settings/go_to_evaluate.h"

#include "engine/base/time.h"
#include "engine/platform/platform.h"
#include "guide_state/guide_mgr.h"
#include "player/player_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kSecondsBeforeAsking = 180;
constexpr uint32_t kLastLevelUnasked = 7;

}  // namespace

void UIPGoToEvaluate::ShowWith(int code) {
    const auto page = UISystem::CreateAndGetUIPage<UIPGoToEvaluate>();
    page->m_ShowWithCode = code;
    page->AnimationShow();
}

bool UIPGoToEvaluate::IsDue() {
    // A showing from the settings counts too, so IsDue then stays false for the rest of the run.
    if (storeAddress.empty() || SHOW_CNT > 0 || WAS_RATING) return false;
    // At 180 seconds and level 8 both tests pass; level 7 still fails.
    if (Time::SinceStartup() < kSecondsBeforeAsking || PlayerMgr::instance().pLvl() <= kLastLevelUnasked) return false;
    return !GuideMgr::pWasBeginGuide && !UISystem::pUIBlockOP().IsBlock() && !UISystem::pUIMask();
}

void UIPGoToEvaluate::OnCreateChild() {
    Clickable("ImageBG/BtnClose", &UIPGoToEvaluate::ClosePage);
    Clickable("ImageBG/BtnYes", &UIPGoToEvaluate::OnYes);
    Clickable("ImageBG/BtnNo", &UIPGoToEvaluate::OnNo);
}

void UIPGoToEvaluate::OnShow() {
    ++SHOW_CNT;
    UIModalPage::OnShow();
}

void UIPGoToEvaluate::OnClickModalBackground() {
    if (m_ShowWithCode == kFromSettings) ClosePage();
}

void UIPGoToEvaluate::OnYes() {
    if (!pVisible()) return;
    // The question has been answered and goes; an edition without a store page then says so, where the notice leaves
    // the page below in view.
    ClosePage();
    if (storeAddress.empty()) {
        UISystem::pFloatTips().ShowFixedLine_GT("UIPGoToEvaluate.NoStore");
    } else {
        // Set on opening the store page, whatever the player does there.
        WAS_RATING = true;
        Platform::OpenUrl(storeAddress);
    }
}

void UIPGoToEvaluate::OnNo() {
    if (!pVisible()) return;
    ClosePage();
    UISystem::pFloatTips().Show_GT("UIPGoToEvaluate.No.Tip");
}

}  // namespace tamwick
