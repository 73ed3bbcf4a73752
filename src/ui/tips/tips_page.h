#pragma once

#include "ui/page/page_core.h"
#include "ui/tips/rect_tips.h"

namespace tamwick {

// The base of tip pages: keeps itself beside its target, inside the canvas, in the band of the target's page.
class UITipsPageCore : public UIPageCore {
public:
    // Also shows the page.
    void AttachTips(const Ref<RectTips>& tips);
    // The settings of the page that holds the target.
    const Ref<UIPageInterface>& pDependInterface() const { return mDependInterface; }
    void OnTick(float) override { RefreshPos(); }

    // Where the top-left corner of a tip of that size goes: on the preferred side if it fits there, else on the
    // opposite one, else on one of the other two.
    static Vec2 PlaceBeside(const Rect& target, Vec2 size, const Rect& root, RectTips::Dir preferred);

protected:
    // Fills in the content.
    virtual void OnAttachTips(RectTips& /*tips*/) {}
    void OnHide() override;

private:
    void RefreshPos();

    Ref<RectTips> mRectTips;
    Ref<UIPageInterface> mDependInterface;
};

}  // namespace tamwick
