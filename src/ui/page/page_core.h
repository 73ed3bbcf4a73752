#pragma once

#include "ui/page/page_interface.h"
#include "ui/page/ui_component.h"

namespace tamwick {

// A screen or dialog. UISystem makes it from the template named after its class; the template's UIPageInterface
// decides its place among the pages and whether it is modal.
class UIPageCore : public UIComponent {
public:
    const Ref<UIPageInterface>& pInterface() const { return mPageInterface; }
    bool IsModal() const { return mPageInterface && mPageInterface->pModal; }
    // Orders the pages of one stage and layer; kept by the PageController.
    int pSortingOrder = 0;

    void Show() override;
    void Hide() override;

    // Binds children and listeners, once, before the page is first shown.
    virtual void OnCreateChild() {}
    virtual void OnClickModalBackground() {}
    // Every frame with the unscaled frame time, also while the page is hidden.
    virtual void OnTick(float /*deltaTime*/) {}

protected:
    void OnComponentInit() override;
    // Overrides call these, which fade the modal background.
    void OnBeginAnimationShow() override;
    void OnBeginAnimationHide() override;

private:
    Ref<UIPageInterface> mPageInterface;
};

}  // namespace tamwick
