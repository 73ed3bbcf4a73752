#pragma once

#include "engine/canvas/graphic.h"

namespace tamwick {

// Covers the screen and takes every tap but those on its target. Without a target it also serves for screen fades.
class UIGuideMask final : public Graphic {
public:
    // Set by the tap that SetClickMaskConfirm waits for. It outlives the mask.
    static inline bool m_ClickMaskConfirm = false;

    float GetAlpha() const { return Alpha(); }
    const Ref<Node>& GetTarget() const { return m_Target; }
    void SetTarget(const Ref<Node>& target);
    // Draws the hole as the ellipse within the target.
    void SetCircleMask(bool circle);

    // Each reports one tap, and begins to listen after `delay`. With `dontClickTarget` the target is covered too.
    void SetClickMaskConfirm(float delay, bool dontClickTarget);
    void SetClickMaskCallback(Action callback, float delay, bool dontClickTarget);
    // Covers the target during the delay. Does nothing without a target.
    void SetClickTargetCallback(Action callback, float delay);

    // A tap on the mask is being waited for.
    bool AwaitsTap() const { return static_cast<bool>(m_ClickMaskEvent); }

    bool HitTest(Vec2 local) const override;

private:
    void OnLateUpdate() override;
    void BuildMesh(CanvasMesh& mesh, const Rect& rect) override;
    Rect TargetRect() const;
    Sequence CorListenToMask(float delay);
    Sequence CorListenToTarget(Action callback, float delay);

    Ref<Node> m_Target;
    Action m_ClickMaskEvent;
    bool m_DontClickTarget = false;
    bool m_Circle = false;
};

namespace UISystem {

// Each replaces the current guide mask with a new one above all pages.
Ref<UIGuideMask> CreateUIGuideFullMask(float alpha);
Ref<UIGuideMask> CreateUIGuideFullMask(const Ref<Node>& pageOnMask, float alpha);
Ref<UIGuideMask> CreateUIGuideRectMask(const Ref<Node>& target, float alpha);
Ref<UIGuideMask> CreateUIGuideCircleMask(const Ref<Node>& target, float alpha);
void ClearUIGuideMask();
Ref<UIGuideMask> pUIMask();
// Lifts a page above the mask, and keeps it above this and later masks when the pages are sorted.
void SetOnUIMask(const Ref<Node>& page);

// Fades a dark cover, which takes all taps, and removes it. A request during a fade is dropped.
void CreateFadeEffect(float from, float to, float seconds, float delay);
// Closes to dark, stays closed, and opens again.
void CreateBlinkEffect(float blinkTime, float closedTime);
void CreateBlinkEffectEx(float beginBlinkTime, float endBlinkTime, float closedTime);
// For Update.
void UpdateFadeEffect(float deltaTime);

}  // namespace UISystem
}  // namespace tamwick
