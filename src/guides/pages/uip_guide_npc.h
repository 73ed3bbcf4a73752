#pragma once

#include <array>

#include "guides/talk_types.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Image;
class UIGuideMask;

// What every guide after the opening tutorial talks and points with: a figure and her bubble, a bouncing arrow with a
// click area over its target, and a hand that shows a drag. It lets all other taps through, and holds no guide logic.
class UIPGuideNPC final : public UIPageCore {
public:
    static Ref<UIPGuideNPC> BeginShow(bool showOnMask);
    void DoInit();

    // `npcPos` and `dialogPos` name anchors of the page, such as "NPCPos3" and "TalkPos3".
    void ShowTalk(DIALOG_TYPE dialogType, std::string_view npcPos, std::string_view dialogPos, std::string_view content,
                  DIALOG_TRIANGLE triangle, DIALOG_COMPONENT com);
    void HideTalk(DIALOG_COMPONENT com);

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

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Sequence CorShowTalk(Ref<Node> npcAnchor, Ref<Node> talkAnchor, DIALOG_COMPONENT com);
    Sequence CorPlayNPC(float delay, float seconds, bool show);
    Sequence CorPlayTalkDialogShow(Ref<Node> bubble);
    Sequence CorPlayTalkDialogHide(Ref<Node> bubble);
    static Sequence CorPlayTriangle(Ref<Node> triangle);
    float Tilt() const;

    void PointAbove(Vec3 center, Vec3 top, Vec3 right, float upOffset);
    void PointAboveArea(Vec3 centerPos, float width, float height, float upOffset);
    void ShowArrow(ARROW_GUIDE_POS dir);
    void Arm(Action onClickCB);
    void CutHole(const Ref<Node>& target, float alpha);
    Sequence CorLater(std::function<void()> arm);
    Sequence CorPlayArrow(ARROW_GUIDE_POS dir);
    Sequence CorPlayFingerDragAnimation(Vec3 from, Vec3 to, float t);

    Ref<Node> m_BtnClick, m_NPCBg, m_ImgArrow, m_ImgWhiteCircle;
    Ref<Image> m_NPC, m_ImgFinger;
    std::array<Ref<Node>, 4> m_Bubbles;  // by DIALOG_TYPE
    Ref<Node> m_TalkBg;                  // the one in use
    DIALOG_TYPE m_LastShowDialogType = DIALOG_TYPE::LEFT_TOP;
    Action m_OnClickEvent;
    SequenceHandle m_CorPlayArrow, m_CorNPC, m_CorBubble;
    bool m_StopFingerDragAnimation = false;
};

// From a target's middle towards that side of it, each part -1, 0 or 1.
Vec2 SideOf(ARROW_GUIDE_POS pos);

}  // namespace tamwick
