#pragma once

#include "engine/canvas/scroll_view.h"

// Templates put these beside a ScrollView.
namespace tamwick {

class CanvasGroup;
class Graphic;

// When the player lets go, glides until the nearest child is in the middle of the view.
class ScrollViewAutoLocate final : public Component, public BeginDragHandler, public EndDragHandler {
public:
    // Told which child was chosen.
    Callback<Ref<Node>> onLocate;

    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void Describe(Settings& s) override;

private:
    void OnCreate() override;
    float ScrollPosition() const;
    Vec2 PositionCentredOn(const Ref<Node>& child) const;
    Sequence CorGlide(Vec2 from, Vec2 to);

    // How many children the choice leans in the direction of the drag.
    float m_Reaction = 0.3f;
    float m_Time = 0.2f;
    Ref<ScrollView> m_ScrollRect;
    float m_BeginDragPos = 0;
};

// Shows a bar, which has a CanvasGroup, only while a list wider than its view is being dragged.
class ScrollViewBarCtrl final : public Component, public BeginDragHandler, public EndDragHandler {
public:
    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void Describe(Settings& s) override;

private:
    void OnCreate() override;
    void OnValueChanged(Vec2 position);
    int ActiveItemCount() const;
    bool Overflows() const;
    void SetBarVisible(bool visible);
    Sequence CorFadeBar(float to);

    Ref<Scrollbar> m_ScrollBar;
    Ref<CanvasGroup> m_CanvasGropBar;
    Ref<Node> m_Content;
    int m_LastItemCnt = 0;
    bool m_BeginDrag = false;
    bool m_BarVisible = false;
};

// Shows the child "More", a sign that the list goes on, while content lies beyond the far end of a view that scrolls:
// below it, or to its right.
class ScrollViewMoreSign final : public Component {
private:
    void OnLateUpdate() override;
};

// Disables the graphics of the children that are more than one child's size outside the view.
class ScrollViewOptimize final : public Component {
public:
    // Has the next two frames look at every child.
    static void SetDirty(const Ref<Node>& scrollView);
    void SetDirty() { isDirty = FULL_PASSES; }

private:
    static constexpr int FULL_PASSES = 2;

    void OnUpdate() override;
    bool NeedsPass(const Node& content, Vec2 position) const;
    Rect VisibleWindow(const ScrollView& view) const;
    bool SetChildDrawn(const Ref<Node>& child, bool drawn);

    // What each child had when it was first seen.
    std::vector<std::pair<Ref<Node>, std::vector<Ref<Graphic>>>> m_ChildGraphics;
    Vec2 m_ItemSize{0};
    Vec2 m_LastPos{0};
    int m_LastChildCnt = 0;
    std::optional<Vec2> m_LastPosWhenChangeItem;
    int isDirty = FULL_PASSES;
};

}  // namespace tamwick
