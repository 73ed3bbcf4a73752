/*
 * Four components that sit beside a ScrollView and work independently of one another. Two follow
 * drags: one picks a child when the drag ends and glides to it, the other fades a bar in and out
 * and hands it the scroll position. The other two poll once a frame: one switches the children's
 * graphics on and off by their place in a window round the view, the other toggles the "More"
 * sign. Glides and fades run as sequences over several frames, so a new drag or fade first stops
 * what is still running.
 */
#include "ui/widgets/scroll_behaviours.h"

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/slider.h"
#include "engine/scene/settings.h"
#include "ui/tools.h"

namespace tamwick {

TAMWICK_COMPONENT(ScrollViewAutoLocate);
TAMWICK_COMPONENT(ScrollViewBarCtrl);
TAMWICK_COMPONENT(ScrollViewOptimize);
TAMWICK_COMPONENT(ScrollViewMoreSign);

void ScrollViewAutoLocate::Describe(Settings& s) {
    s("reaction", m_Reaction);
    s("time", m_Time);
}

void ScrollViewAutoLocate::OnCreate() { m_ScrollRect = node().Get<ScrollView>(); }

// On a view that scrolls both ways the horizontal position is the one used.
float ScrollViewAutoLocate::ScrollPosition() const {
    return m_ScrollRect->NormalizedPosition()[m_ScrollRect->IsHorizontal() ? AxisX : AxisY];
}

void ScrollViewAutoLocate::OnBeginDrag(PointerEvent&) {
    // A glide still running would go on writing the position against the player's finger.
    StopAllSequences();
    m_BeginDragPos = ScrollPosition();
}

// Takes the children as evenly spaced along the scroll. With five, last is 4: let go at 0.6 after
// a forward drag gives 2.4 + 0.3 = 2.7, so child 3, while a backward drag gives 2.1, so child 2. A
// drag that ends where it began leans backward. onLocate is called as the glide is started, not on
// arrival.
void ScrollViewAutoLocate::OnEndDrag(PointerEvent&) {
    const auto content = m_ScrollRect->Content();
    const int last = content->ChildCount() - 1;
    // Without children the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (last < 0) return;
    const float lean = m_BeginDragPos < ScrollPosition() ? m_Reaction : -m_Reaction;
    const auto target = content->Child(std::clamp(Math::RoundToInt(ScrollPosition() * last + lean), 0, last));
    Start(CorGlide(m_ScrollRect->NormalizedPosition(), PositionCentredOn(target)));
    onLocate(target);
}

// Both centres are taken in this node's space, so their difference is how far the content must
// move. Moving the content back by the whole travel raises the position from 0 to 1, hence the
// minus: with content 1000 wide, a view of 400 and a child 150 right of the middle, the position
// grows by 150 / 600 = 0.25. The clamp leaves children near the ends off centre.
Vec2 ScrollViewAutoLocate::PositionCentredOn(const Ref<Node>& child) const {
    const auto centre = [this](const Ref<Node>& element) {
        return Vec2(node().InverseTransformPoint({Tools::GetWorldInterPosition(element, RTInterPos::CenterMiddle), 0}));
    };
    const Vec2 shift = centre(m_ScrollRect->Viewport()) - centre(child);
    const Vec2 travel = m_ScrollRect->Content()->Rect().Size() - m_ScrollRect->Viewport()->Rect().Size();
    Vec2 position = m_ScrollRect->NormalizedPosition();
    for (const LayoutAxis axis : {AxisX, AxisY}) {
        // An axis without travel keeps its position, which also avoids dividing by zero.
        if (travel[axis] > 0) position[axis] = Math::Clamp01(position[axis] - shift[axis] / travel[axis]);
    }
    return position;
}

Sequence ScrollViewAutoLocate::CorGlide(Vec2 from, Vec2 to) {
    for (float t = 0; t < m_Time; t += Time::Delta()) {
        m_ScrollRect->SetNormalizedPosition(Math::Lerp(from, to, t / m_Time));
        co_await NextFrame{};
    }
    // The loop stops short of the end, so this lands exactly on the target; with a time of 0 it is
    // the only step.
    m_ScrollRect->SetNormalizedPosition(to);
    m_ScrollRect->StopMovement();
}

void ScrollViewBarCtrl::Describe(Settings& s) {
    s("scrollBar", m_ScrollBar);
    s("content", m_Content);
}

void ScrollViewBarCtrl::OnCreate() {
    const auto view = node().Get<ScrollView>();
    view->onValueChanged.Connect(this, &ScrollViewBarCtrl::OnValueChanged);
    if (!m_Content) m_Content = view->Content();
    m_CanvasGropBar = m_ScrollBar->node().GetOrAdd<CanvasGroup>();
    // Agrees with m_BarVisible, which starts false; SetBarVisible does nothing when the flag
    // already matches.
    m_CanvasGropBar->SetAlpha(0);
}

int ScrollViewBarCtrl::ActiveItemCount() const {
    return static_cast<int>(std::ranges::count_if(m_Content->ChildList(), &Node::ActiveSelf));
}

bool ScrollViewBarCtrl::Overflows() const {
    return ActiveItemCount() > 0 && m_Content->Rect().Width() > node().Rect().Width();
}

// A change that comes with a new number of active children is not passed to the bar, as the list
// itself has changed length. The exchange stands first so that the count is noted even when nobody
// is dragging; OnBeginDrag relies on it.
void ScrollViewBarCtrl::OnValueChanged(Vec2 position) {
    const int count = ActiveItemCount();
    if (std::exchange(m_LastItemCnt, count) == count && m_BeginDrag && Overflows()) m_ScrollBar->SetValue(position.x);
}

void ScrollViewBarCtrl::OnBeginDrag(PointerEvent&) {
    if (m_LastItemCnt < 1) return;
    m_BeginDrag = true;
    if (Overflows()) SetBarVisible(true);
}

void ScrollViewBarCtrl::OnEndDrag(PointerEvent&) {
    if (std::exchange(m_BeginDrag, false)) SetBarVisible(false);
}

void ScrollViewBarCtrl::SetBarVisible(bool visible) {
    if (std::exchange(m_BarVisible, visible) == visible) return;
    StopAllSequences();
    Start(CorFadeBar(visible ? 1 : 0));
}

// Starts from the alpha as it stands, so a fade cut off half way turns back without a jump, though
// it still takes the full time.
Sequence ScrollViewBarCtrl::CorFadeBar(float to) {
    constexpr float SECONDS = 0.3f;
    const float from = m_CanvasGropBar->Alpha();
    for (float t = 0; t < SECONDS; t += Time::Delta()) {
        m_CanvasGropBar->SetAlpha(Math::Lerp(from, to, t / SECONDS));
        co_await NextFrame{};
    }
    m_CanvasGropBar->SetAlpha(to);
}

void ScrollViewOptimize::SetDirty(const Ref<Node>& scrollView) {
    if (const auto optimize = scrollView->Get<ScrollViewOptimize>()) optimize->SetDirty();
}

// Keeps most frames cheap. Once a pass has changed something, the next waits until the content has
// moved at least half a child along either axis: with children 100 wide, 49 is too little and 50
// is enough. The window's margin of a whole child covers what moves in meanwhile.
bool ScrollViewOptimize::NeedsPass(const Node& content, Vec2 position) const {
    if (isDirty > 0 || content.ChildCount() != m_LastChildCnt) return true;
    if (position == m_LastPos) return false;
    return !m_LastPosWhenChangeItem ||
           !glm::all(glm::lessThan(glm::abs(position - *m_LastPosWhenChangeItem), m_ItemSize / 2.f));
}

// In the content's own space.
Rect ScrollViewOptimize::VisibleWindow(const ScrollView& view) const {
    const Rect content = view.Content()->Rect().LocalRect();
    const Vec2 viewSize = node().Rect().Size();
    // At position 0 the view starts at the content's minimum, at 1 it ends at the maximum. Content
    // from 0 to 1000 in a view of 300 at 0.5 gives 350; with children of 100 the window runs from
    // 250 to 750. An axis that does not scroll keeps the content's full extent.
    const Vec2 viewMin = content.Min() + (content.Size() - viewSize) * view.NormalizedPosition();
    Vec2 min = content.Min();
    Vec2 max = content.Max();
    for (const LayoutAxis axis : {AxisX, AxisY}) {
        if (!(axis == AxisX ? view.IsHorizontal() : view.IsVertical())) continue;
        min[axis] = viewMin[axis] - m_ItemSize[axis];
        max[axis] = viewMin[axis] + viewSize[axis] + m_ItemSize[axis];
    }
    return Rect::FromCorners(min, max);
}

// True when that changed anything.
bool ScrollViewOptimize::SetChildDrawn(const Ref<Node>& child, bool drawn) {
    // The graphics are collected once per child, which saves walking its nodes at every pass.
    auto known = std::ranges::find_if(m_ChildGraphics, [&](const auto& entry) { return entry.first == child; });
    if (known == m_ChildGraphics.end())
        known = m_ChildGraphics.emplace(known, child, child->GetAllInChildren<Graphic>());
    bool changed = false;
    for (const auto& graphic : known->second) {
        if (!graphic || graphic->Enabled() == drawn) continue;
        graphic->SetEnabled(drawn);
        changed = true;
    }
    return changed;
}

void ScrollViewOptimize::OnUpdate() {
    const auto view = node().Get<ScrollView>();
    const auto content = view->Content();
    const Vec2 position = content->Rect().AnchoredPosition();
    // Content without width leaves before anything is recorded, so the dirty passes are still due
    // once it has a size.
    if (!NeedsPass(*content, position) || content->Rect().Width() <= 0) return;
    m_LastPos = position;
    m_LastChildCnt = content->ChildCount();
    // Drops the entries whose child is gone, so that the list does not grow as children are
    // replaced.
    std::erase_if(m_ChildGraphics, [](const auto& entry) { return !entry.first; });

    std::optional<Rect> window;
    for (const auto& child : content->Children()) {
        if (!child->ActiveSelf()) continue;
        // The first active child's size serves for all of them, here and in NeedsPass.
        if (!window) {
            m_ItemSize = child->Rect().Size();
            window = VisibleWindow(*view);
        }
        if (SetChildDrawn(child, window->Contains(child->LocalPosition()))) m_LastPosWhenChangeItem = position;
    }
    if (isDirty > 0) {
        --isDirty;
        // Must follow the loop, which may have set it. Left empty, it makes the next movement
        // cause a pass, however small.
        m_LastPosWhenChangeItem.reset();
    }
}

}  // namespace tamwick

namespace tamwick {

void ScrollViewMoreSign::OnLateUpdate() {
    // Less than this left to see is the list's own padding.
    constexpr float kMoreThanPadding = 12;
    const Ref<Node> sign = node().Child("More");
    const auto view = node().Get<ScrollView>();
    if (!sign || !view) return;
    const Ref<Node> content = view->Content();
    bool more = false;
    // A disabled view, or one without content or viewport, hides the sign rather than leaving it
    // as it was.
    if (view->Enabled() && content && view->Viewport()) {
        const Rect shown = view->Viewport()->Rect().LocalRect();
        const Vec2 corner =
            view->IsVertical() ? Vec2(0, content->Rect().LocalRect().y) : Vec2(content->Rect().LocalRect().Max().x, 0);
        // Content and viewport each have their own local space, so the content's far edge goes
        // through the screen. If the viewport's bottom is at -200 and that edge lands at -230, 30
        // units remain and the sign shows; at -210 it does not.
        const Vec2 far = Canvases::ScreenToLocal(view->Viewport(), Canvases::LocalToScreen(content, corner));
        more = view->IsVertical() ? shown.y - far.y > kMoreThanPadding : far.x - shown.Max().x > kMoreThanPadding;
    }
    if (sign->ActiveSelf() != more) sign->SetActive(more);
}

}  // namespace tamwick
