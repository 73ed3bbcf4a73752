#pragma once

#include "guide_state/guide_mgr.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Image;
class UIGuideMask;

// A page that can point: a bouncing arrow with a click area over its target, and a hand that shows a drag. Clicks on
// the area go to the page's OnClick.
class PointingPage : public UIPageCore {
public:
    // The arrow beside a widget, moved on by shares of the widget's size. A callback hears the first tap on it; with a
    // mask, that is replaced by one with a hole over the widget.
    void ArrowButton(ARROW_GUIDE_POS arrowDir, const Ref<Node>& btn, float xOffset = 0, float yOffset = 0);
    void ArrowButton(ARROW_GUIDE_POS arrowDir, const Ref<Node>& btn, Action onClickCB, float xOffset = 0,
                     float yOffset = 0);
    void ArrowButton(ARROW_GUIDE_POS arrowDir, const Ref<Node>& btn, const Ref<UIGuideMask>& mask, float xOffset = 0,
                     float yOffset = 0);
    // The arrow above something in the town. The callback or the hole follows half a second later.
    void ArrowBuilding(const Ref<Node>& b, Action onClickCB, float upOffset);
    void Arrow2DWorldArea(Vec3 centerPos, float width, float height, Action onClickCB, float upOffset);
    void Arrow2DWorldArea(Vec3 centerPos, float width, float height, const Ref<UIGuideMask>& mask, float upOffset);
    // The click area stays armed.
    void HideArrow();

    // Between world positions on the canvas, over and over.
    void PlayFingerDragAnimation(Vec3 from, Vec3 to, float t);
    void StopFingerDragAnimation() { m_StopFingerDragAnimation = true; }

    // Keeps the arrow level with a widget that moves sideways, until it is stopped.
    Sequence CorArrowUpdatePos(Ref<Node> btn);

    void OnCreateChild() override;

protected:
    void HideFinger();
    // Told each time the arrow is shown at a new target.
    virtual void OnPointed() {}

    Ref<Node> m_BtnClick;
    Action m_OnClickEvent;
    // On the screen, while an arrow is shown: what it points at, and the box that it sweeps as it bobs.
    bool m_Pointing = false;
    Rect m_PointedAt, m_ArrowWay;

private:
    void PointAbove(Vec3 center, Vec3 top, Vec3 right, float upOffset);
    void PointAboveArea(Vec3 centerPos, float width, float height, float upOffset);
    void ShowArrow(ARROW_GUIDE_POS dir);
    // Beside a widget: outside it where it is only to be seen, and with the point inside it where it is to be tapped.
    void PointBeside(ARROW_GUIDE_POS arrowDir, const Ref<Node>& btn, float xOffset, float yOffset, bool forATap);
    // How a shorter bob may bring the arrow nearer: not at all, with its near end still at a widget's edge, or with
    // both ends still inside the widget.
    enum class Closing { No, ToTheEdge, StaysInside };
    // Puts the arrow at rest there, or nearer, with a bob of at most `full` as long as it may be without crossing
    // words or leaving the screen.
    void KeepOffWords(Vec2 rest, ARROW_GUIDE_POS dir, float full, Closing closing);
    // The arrow's box on the screen where it stands, full size and turned to that side.
    Rect ArrowAtRest(Vec2 side);
    void Remember(const Rect& target, ARROW_GUIDE_POS dir);
    void Arm(Action onClickCB);
    void CutHole(const Ref<Node>& target, float alpha);
    Sequence CorLater(std::function<void()> arm);
    Sequence CorPlayArrow(ARROW_GUIDE_POS dir, float distance);
    Sequence CorPlayFingerDragAnimation(Vec3 from, Vec3 to, float t);

    Ref<Node> m_ImgArrow, m_ImgWhiteCircle;
    Ref<Image> m_ImgFinger;
    SequenceHandle m_CorPlayArrow;
    float m_ArrowTravel = 0;  // how far it bobs, in canvas units
    bool m_StopFingerDragAnimation = false;
};

// From a target's middle towards that side of it, each part -1, 0 or 1.
Vec2 SideOf(ARROW_GUIDE_POS pos);

}  // namespace tamwick
