/*
 * Moves a content node inside its parent, the viewport, by drag, wheel, scrollbar and inertia. The
 * offset is not stored but read from the content's position, and it grows to the right and down
 * from the start. Drags and the scrollbar set it directly, while the wheel only adds velocity.
 * OnLateUpdate then coasts or measures the drag's speed, and ReportMovement compares the result
 * with the last reported state before it tells subclasses, the scrollbar and listeners.
 */
#include "engine/canvas/scroll_view.h"

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_tween.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/slider.h"
#include "engine/scene/settings.h"

namespace tamwick {
namespace {

// A factor for a whole second: a speed of 1000 is down to 135 one second later.
constexpr float SpeedKeptPerSecond = 0.135f;
constexpr float SlowestSpeed = 8;
constexpr float SpringRate = 12;        // how fast an overshoot closes
constexpr float OvershootBraking = 30;  // how fast a coasting list stops beyond its end
constexpr float WheelSpeed = 420;
constexpr float SmallestHandle = 0.12f;
// Smaller movements are not reported, and smaller overshoots are left alone.
constexpr float Still = 0.01f;
// Local y grows upwards but offsets grow downwards; multiplying by this converts either way.
constexpr Vec2 DownIsPositive{1, -1};

// Pulling beyond the end meets ever more resistance.
float Rubber(float pull, float viewLength) {
    // The result approaches viewLength but never reaches it: a pull of 400 on a view of 400 gives
    // 400 * (1 - 1 / 1.55), about 142. The sign of the pull is kept.
    return std::copysign(viewLength * (1 - 1 / (std::abs(pull) * 0.55f / std::max(viewLength, 1.0f) + 1)), pull);
}

// The node's own scale counts, so content of 500 at scale 2 scrolls as 1000.
Vec2 ScaledSize(const Ref<Node>& node) { return node->Rect().Size() * Vec2(node->LocalScale()); }

}  // namespace

TAMWICK_COMPONENT(ScrollView);

void ScrollView::Describe(Settings& s) {
    s("content", m_Content);
    s("scrollbar", m_Scrollbar);
    s("horizontal", m_Scrolls[AxisX]);
    s("vertical", m_Scrolls[AxisY]);
    s("elastic", m_Elastic);
    s("inertia", m_Inertia);
}

Ref<Node> ScrollView::Content() const { return m_Content ? m_Content : node().Child("Content"); }

Ref<Node> ScrollView::Viewport() const { return Content()->Parent(); }

Vec2 ScrollView::MaxOffset() const { return glm::max(ScaledSize(Content()) - Viewport()->Rect().Size(), Vec2(0)); }

// The distance from the content's top left corner to the view's, both measured downwards. Content
// whose corner lies 150 above the view's has an offset of 150.
Vec2 ScrollView::Offset() const {
    const Ref<Node> content = Content();
    const Rect view = Viewport()->Rect().LocalRect();
    const Vec2 size = ScaledSize(content);
    const Vec2 pivotFromTopLeft(content->Rect().Pivot().x, 1 - content->Rect().Pivot().y);
    const Vec2 viewCorner = Vec2(view.x, view.Max().y) * DownIsPositive;
    const Vec2 corner = Vec2(content->LocalPosition()) * DownIsPositive - size * pivotFromTopLeft;
    // Content that is smaller than the view rests where its pivot says.
    const Vec2 rest = glm::max(view.Size() - size, Vec2(0)) * pivotFromTopLeft;
    return viewCorner + rest - corner;
}

void ScrollView::SetOffset(Vec2 offset) {
    // A larger offset moves the content left and up: going from 100 to 130 vertically gives a step
    // of +30 in local y.
    const Vec2 step = (Offset() - offset) * DownIsPositive;
    if (step == Vec2(0)) return;
    RectTransform& content = Content()->Rect();
    content.SetAnchoredPosition(content.AnchoredPosition() + step);
}

// Moves the remembered offsets along, so that a drag in progress does not jump back and the shift
// counts neither as speed nor as movement.
void ScrollView::ShiftOffset(Vec2 shift) {
    SetOffset(Offset() + shift);
    m_GrabOffset += shift;
    m_LastOffset += shift;
}

Vec2 ScrollView::NormalizedPosition() const {
    const Vec2 max = MaxOffset();
    const Vec2 offset = Offset();
    // Vertically 1 is the top and 0 the bottom, so an offset of 150 out of 600 gives 0.75. An axis
    // with nothing to scroll reports its start.
    return {max.x > 0 ? offset.x / max.x : 0, max.y > 0 ? 1 - offset.y / max.y : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    for (const LayoutAxis axis : {AxisX, AxisY}) {
        if (m_Scrolls[axis]) SetNormalizedPosition(axis, position[axis]);
    }
}

void ScrollView::SetNormalizedPosition(LayoutAxis axis, float position) {
    Layout::RebuildDirty();  // the content may just have been filled
    Vec2 offset = Offset();
    offset[axis] = MaxOffset()[axis] * (axis == AxisX ? position : 1 - position);
    SetOffset(offset);
    m_Velocity[axis] = 0;
    OnScrolled();
}

void ScrollView::FadeOutScrollbar() {
    if (m_Scrollbar) CanvasTween::Fade(m_Scrollbar->node().GetOrAdd<CanvasGroup>(), 0, 0.2f);
}

Vec2 ScrollView::PointerInView(const PointerEvent& event) const {
    return Canvases::ScreenToLocal(Viewport(), event.position) * DownIsPositive;
}

void ScrollView::OnInitializePotentialDrag(PointerEvent&) { StopMovement(); }

void ScrollView::OnBeginDrag(PointerEvent& event) {
    // The larger part of the travel since the press decides the axis. If this view does not scroll
    // that way, the whole drag goes to a scroll view above it; without one it stays here.
    const Vec2 travel = glm::abs(event.position - event.pressPosition);
    const bool isOurs = m_Scrolls[travel.x > travel.y ? AxisX : AxisY];
    m_ForwardTo = isOurs || !node().Parent() ? nullptr : node().Parent()->GetInParent<ScrollView>();
    if (m_ForwardTo) return m_ForwardTo->OnBeginDrag(event);
    m_Dragging = ActiveAndEnabled();
    // This sum stays constant while the content follows the pointer: offset 100 with the pointer
    // at 300 makes 400, so a pointer at 250 asks for offset 150.
    m_GrabOffset = Offset() + PointerInView(event);
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (m_ForwardTo) return m_ForwardTo->OnDrag(event);
    if (!m_Dragging) return;
    const Vec2 wanted = m_GrabOffset - PointerInView(event);
    const Vec2 allowed = glm::clamp(wanted, Vec2(0), MaxOffset());
    Vec2 offset = Offset();
    for (const LayoutAxis axis : {AxisX, AxisY}) {
        if (!m_Scrolls[axis]) continue;
        offset[axis] = allowed[axis];
        // Only the part beyond the end is softened; without elasticity the content stops at the
        // end.
        if (m_Elastic) offset[axis] += Rubber(wanted[axis] - allowed[axis], Viewport()->Rect().Size()[axis]);
    }
    SetOffset(offset);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    // The target is cleared before the call, so the next drag starts without it.
    if (m_ForwardTo) std::exchange(m_ForwardTo, nullptr)->OnEndDrag(event);
    m_Dragging = false;
    if (!m_Inertia) StopMovement();
}

void ScrollView::OnWheel(float notches) {
    const LayoutAxis axis = MainAxis();
    if (m_Scrolls[axis] && MaxOffset()[axis] > 0) m_Velocity[axis] -= notches * WheelSpeed;
}

void ScrollView::OnStart() {
    if (const Ref<Node> bar = node().Find("Scrollbar"); bar && !m_Scrollbar) m_Scrollbar = bar->Get<Scrollbar>();
    if (!m_Scrollbar) return;
    m_Scrollbar->onValueChanged.Connect(this, [this](float value) { SetNormalizedPosition(MainAxis(), value); });
}

void ScrollView::OnDisable() {
    m_Dragging = false;
    StopMovement();
}

void ScrollView::OnLateUpdate() {
    // Unscaled time keeps the list moving when game time is slowed or stopped.
    const float seconds = Time::UnscaledDelta();
    if (!m_Dragging) {
        Coast(seconds);
    } else if (seconds > 0) {
        // Blends towards the speed since the last report, by about a sixth per frame at 60 frames
        // a second, so one uneven frame does not decide the speed at release. It needs
        // m_LastOffset before ReportMovement renews it.
        m_Velocity = Math::Lerp(m_Velocity, (Offset() - m_LastOffset) / seconds, seconds * 10);
    }
    ReportMovement();
}

void ScrollView::Coast(float seconds) {
    const Vec2 max = MaxOffset();
    Vec2 offset = Offset();
    for (const LayoutAxis axis : {AxisX, AxisY}) {
        float& speed = m_Velocity[axis];
        if (!m_Scrolls[axis] || std::abs(speed) < SlowestSpeed) speed = 0;
        if (!m_Scrolls[axis]) continue;
        offset[axis] += speed * seconds;
        // The power makes the decay independent of the frame rate: two steps of half a second keep
        // 0.367 each, together 0.135.
        speed *= std::pow(SpeedKeptPerSecond, seconds);

        const float allowed = std::clamp(offset[axis], 0.0f, max[axis]);
        const float overshoot = offset[axis] - allowed;
        if (std::abs(overshoot) < Still) continue;
        const bool springs = m_Elastic && std::abs(overshoot) > 0.5f;
        // An elastic overshoot of 10 shrinks to about 8.2 in a sixtieth of a second. At 0.5 or
        // less, or without elasticity, it snaps to the end and the speed drops to 0.
        offset[axis] = allowed + (springs ? overshoot * std::exp(-SpringRate * seconds) : 0);
        speed *= springs ? std::exp(-OvershootBraking * seconds) : 0;
    }
    SetOffset(offset);
}

void ScrollView::ReportMovement() {
    const Vec2 viewSize = Viewport()->Rect().Size();
    // A new content or view size is reported even at the same offset, since it changes what is in
    // view and how long the handle is.
    const bool resized = MaxOffset() != m_LastMaxOffset || viewSize != m_LastViewSize;
    if (!resized && glm::distance(Offset(), m_LastOffset) < Still) return;
    OnScrolled();
    // Read after OnScrolled, which may itself shift the offset or resize the content.
    m_LastOffset = Offset();
    m_LastMaxOffset = MaxOffset();
    m_LastViewSize = viewSize;
    if (m_Scrollbar) ShowScrollbar();
    onValueChanged.Raise(NormalizedPosition());
}

void ScrollView::ShowScrollbar() {
    const LayoutAxis axis = MainAxis();
    const float hidden = m_LastMaxOffset[axis];
    // A view of 400 with 600 hidden gives a handle of 0.4. ReportMovement must have stored the
    // sizes used here.
    m_Scrollbar->SetSize(hidden > 0 ? std::max(SmallestHandle, m_LastViewSize[axis] / (m_LastViewSize[axis] + hidden))
                                    : 1);
    // A notification would come back through the handler from OnStart and set the velocity to 0.
    m_Scrollbar->SetValueWithoutNotify(NormalizedPosition()[axis]);
    m_Scrollbar->node().GetOrAdd<CanvasGroup>()->SetAlpha(hidden > 0 ? 1 : 0);
}

}  // namespace tamwick
