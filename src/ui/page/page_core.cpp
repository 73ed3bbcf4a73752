/*
 * Ties a page's showing and hiding to the page controller, which orders the pages and owns the
 * modal background. Show and Hide change visibility first, because the controller counts only
 * visible modal pages; the animation hooks fade the background over the page's own alpha tween.
 */
#include "ui/page/page_core.h"

#include "ui/page/page_controller.h"
#include "ui/tween/tweens.h"
#include "ui/ui_system.h"

namespace tamwick {

void UIPageCore::OnComponentInit() {
    mPageInterface = node().Get<UIPageInterface>();
    pPenetrate(mPageInterface && mPageInterface->pPenetrate == EPenetrateType::Yes);
    OnCreateChild();
}

void UIPageCore::Show() {
    if (pVisible()) return;
    Guarded("showing a page", [this] { UIComponent::Show(); });

    PageController& pages = UISystem::pPageController();
    // A modal page goes to the front whatever its showBring says.
    if (IsModal()) {
        pages.BringPageToFront(this);
        pages.RefreshFullScreenBlock();
    } else if (mPageInterface->pShowBring == EShowBring::Top) {
        pages.BringPageToFront(this);
    } else if (mPageInterface->pShowBring == EShowBring::Back) {
        pages.SendPageToBack(this);
    }
}

void UIPageCore::Hide() {
    if (!pVisible()) return;
    // Whatever goes wrong in OnHide, the background must not be left behind to eat every tap.
    Guarded("hiding a page", [this] { UIComponent::Hide(); });
    if (IsModal()) UISystem::pPageController().RefreshFullScreenBlock();
}

void UIPageCore::OnBeginAnimationShow() {
    const auto fade = node().Get<UITweenAlpha>();
    // Without an alpha tween there is no duration to match, and the background is left to Show and
    // Hide.
    if (fade && IsModal()) UISystem::pPageController().FadeInFullScreenBlock(fade->duration);
}

void UIPageCore::OnBeginAnimationHide() {
    const auto fade = node().Get<UITweenAlpha>();
    if (fade && IsModal()) UISystem::pPageController().FadeOutFullScreenBlock(fade->duration);
}

}  // namespace tamwick
