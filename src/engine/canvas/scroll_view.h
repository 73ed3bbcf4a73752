#pragma once

#include "engine/canvas/layout.h"
#include "engine/canvas/pointer_event.h"
#include "engine/core/signal.h"

namespace tamwick {

class Scrollbar;

// Lets the player drag a content node about inside a viewport; it coasts, and springs back from the ends. A drag
// across its direction goes on to a scroll view above it. The drag handlers may be called to forward a drag.
class ScrollView : public Component,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public WheelHandler {
public:
    // Raised with the normalized position in every frame in which the content moved.
    Signal<Vec2> onValueChanged;

    void Describe(Settings& s) override;

    // The setting "content", else the child "Content".
    Ref<Node> Content() const;
    // The content's parent.
    Ref<Node> Viewport() const;
    bool IsHorizontal() const { return m_Scrolls[AxisX]; }
    bool IsVertical() const { return m_Scrolls[AxisY]; }
    void SetHorizontal(bool scrolls) { m_Scrolls[AxisX] = scrolls; }
    void SetVertical(bool scrolls) { m_Scrolls[AxisY] = scrolls; }
    // The setting "scrollbar", else that of the child "Scrollbar".
    Ref<Scrollbar> GetScrollbar() const { return m_Scrollbar; }

    // 0 to 1 on each axis, 0 being the left or the bottom end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void SetNormalizedPosition(LayoutAxis axis, float position);

    bool IsDragging() const { return m_Dragging; }
    Vec2 Velocity() const { return m_Velocity; }
    void StopMovement() { m_Velocity = Vec2(0); }
    void FadeOutScrollbar();

    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnWheel(float notches) override;

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    // How far the view has travelled from the content's left (x) and top (y) edges, and how far it can.
    Vec2 Offset() const;
    Vec2 MaxOffset() const;
    void SetOffset(Vec2 offset);
    // Moves the content without disturbing a drag.
    void ShiftOffset(Vec2 shift);
    LayoutAxis MainAxis() const { return m_Scrolls[AxisY] ? AxisY : AxisX; }
    // The content has moved, or something has changed size.
    virtual void OnScrolled() {}

private:
    Vec2 PointerInView(const PointerEvent& event) const;
    void Coast(float seconds);
    void ReportMovement();
    void ShowScrollbar();

    Ref<Node> m_Content;
    Ref<Scrollbar> m_Scrollbar;
    bool m_Scrolls[2] = {false, true};
    bool m_Elastic = true;
    bool m_Inertia = true;

    bool m_Dragging = false;
    Ref<ScrollView> m_ForwardTo;
    Vec2 m_GrabOffset{0};  // the offset, plus the pointer's place in the view, when the drag began
    Vec2 m_Velocity{0};    // of the offset
    Vec2 m_LastOffset{-1};
    Vec2 m_LastMaxOffset{-1};
    Vec2 m_LastViewSize{0};
};

}  // namespace tamwick
