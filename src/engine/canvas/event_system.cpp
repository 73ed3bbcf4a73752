/*
 * Turns touches and the mouse wheel into events for the handlers on canvas nodes. `Dispatch` sends
 * the wheel first, then passes each touch to the `Pointer` kept for its finger, which lives from
 * press to release. `HitTest` finds the topmost node under a point, and an event goes to the
 * nearest node from there upwards that has a running handler for it. Handlers may change the
 * scene, so nodes are held by reference and checked again before each event. One selected node is
 * shared by all pointers.
 */
#include "engine/canvas/event_system.h"

#include <map>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/node_parts.h"
#include "engine/canvas/screen_map.h"
#include "engine/canvas/selectable.h"
#include "engine/input/input.h"

namespace tamwick::EventSystem {
namespace {

constexpr float DragThreshold = 10;  // canvas units

template <class Handler>
Ref<Node> Nearest(Ref<Node> node) {
    while (node && !FindRunning<Handler>(*node)) node = node->Parent();
    return node;
}

// `node` is a copy, since a handler may change the event's own references.
template <class Handler, class... Parameters, class... Args>
void Send(Ref<Node> node, void (Handler::*method)(Parameters...), Args&... args) {
    // An empty target is allowed, so callers need not check what `Nearest` returned.
    if (!node || !node->ActiveInHierarchy()) return;
    ForEachEnabled<Handler>(*node,
                            [&](Handler& handler) { Guarded("a pointer event", [&] { (handler.*method)(args...); }); });
}

// Returns the topmost node of this subtree that takes the touch. Children are tried last to first
// and before the node itself, the reverse of the painting order.
Node* HitWithin(const Canvas& canvas, Node& node, Vec2 point, bool takesTouches) {
    if (const auto* group = FindRunning<CanvasGroup>(node)) {
        // A group that does not block touches switches off its own graphic and those below it,
        // except under a nested group that blocks them and ignores its parents. That is why the
        // search goes on with `takesTouches` false.
        takesTouches = group->BlocksRaycasts() && (takesTouches || group->IgnoresParentGroups());
    }
    const auto localPoint = [&] { return ScreenMap::Of(canvas, node).ToLocal(point); };
    if (FindRunning<Mask>(node)) {
        const std::optional<Vec2> local = localPoint();
        // A point outside the mask's rectangle rules out the whole subtree. The rectangle decides
        // here even if the mask is shaped.
        if (!local || !node.Rect().LocalRect().Contains(*local)) return nullptr;
    }
    const auto& children = node.ChildList();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->ActiveSelf()) continue;
        if (Node* hit = HitWithin(canvas, **child, point, takesTouches)) return hit;
    }
    const Graphic* graphic = takesTouches ? FindRunning<Graphic>(node) : nullptr;
    if (!graphic || !graphic->IsRaycastTarget()) return nullptr;
    const std::optional<Vec2> local = localPoint();
    return local && graphic->HitTest(*local) ? &node : nullptr;
}

// The kind of handler counts before the distance: a list that handles presses is chosen over a
// button inside it that handles only clicks. The button can still be clicked, as `m_ClickTarget`
// is looked up separately.
Ref<Node> PressTarget(const Ref<Node>& hit) {
    if (Ref<Node> node = Nearest<PointerDownHandler>(hit)) return node;
    if (Ref<Node> node = Nearest<PointerClickHandler>(hit)) return node;
    return Nearest<PointerUpHandler>(hit);
}

// One touch, from its press to its release.
class Pointer {
public:
    void Press(const Touch& touch) {
        m_Event = {.pointerId = touch.fingerId, .pressPosition = touch.position, .canClick = true};
        Follow(touch);
        m_Event.pressHit = m_Event.hit;
        m_ClickTarget = Nearest<PointerClickHandler>(m_Event.hit);
        // Pressing anywhere but on the selected node clears the selection before the press is
        // sent.
        if (Nearest<Selectable>(m_Event.hit) != Selected()) Select(nullptr);
        Hover(m_Event.hit);

        m_Event.pressed = PressTarget(m_Event.hit);
        m_Event.dragged = Nearest<DragHandler>(m_Event.hit);
        Send(m_Event.pressed, &PointerDownHandler::OnPointerDown, m_Event);
        Send(m_Event.dragged, &PotentialDragHandler::OnInitializePotentialDrag, m_Event);
    }

    void Move(const Touch& touch) {
        Follow(touch);
        Hover(m_Event.hit);
        // A touch at rest sends no drag events unless `passed` has entries.
        if ((m_Event.delta == Vec2(0) && m_Event.passed.empty()) || !m_Event.dragged) return;
        // The distance is taken from where the press began, so slow moves add up. With 1.5 pixels
        // per unit the drag starts at 15 pixels, and the same move also sends the first `OnDrag`.
        if (!m_Event.dragging && IsPastThreshold()) BeginDrag();
        if (m_Event.dragging) Send(m_Event.dragged, &DragHandler::OnDrag, m_Event);
    }

    // The order is up, click or drop, end of drag, then exit. A canceled touch skips the click or
    // drop but still sends the others, so handlers can undo their pressed or dragged state.
    void Release(bool canceled) {
        Send(m_Event.pressed, &PointerUpHandler::OnPointerUp, m_Event);
        if (!canceled) ClickOrDrop();
        m_Event.pressed = nullptr;
        if (m_Event.dragging) Send(m_Event.dragged, &EndDragHandler::OnEndDrag, m_Event);
        Hover(nullptr);
    }

private:
    void Follow(const Touch& touch) {
        m_Event.delta = touch.phase == TouchPhase::Began ? Vec2(0) : touch.position - m_Event.position;
        m_Event.position = touch.position;
        m_Event.passed = touch.passed;
        m_Event.hit = HitTest(touch.position);
    }

    bool IsPastThreshold() const {
        const Ref<Canvas> canvas = Canvas::Main();
        return canvas &&
               glm::distance(m_Event.position, m_Event.pressPosition) >= DragThreshold * canvas->PixelsPerUnit();
    }

    // A drag of a list takes the press away from the button on which it began.
    void BeginDrag() {
        // A node that is both click and drag target keeps its click, even after a drag.
        if (m_ClickTarget != m_Event.dragged) m_Event.canClick = false;
        if (m_Event.pressed != m_Event.dragged) {
            Send(m_Event.pressed, &PointerUpHandler::OnPointerUp, m_Event);
            // Cleared so that `Release` does not send a second `OnPointerUp`.
            m_Event.pressed = nullptr;
        }
        m_Event.dragging = true;
        Send(m_Event.dragged, &BeginDragHandler::OnBeginDrag, m_Event);
    }

    void ClickOrDrop() {
        // The finger has to come up over the same click target on which it went down. A drop is
        // sent only where no click is.
        if (m_Event.canClick && m_ClickTarget && Nearest<PointerClickHandler>(m_Event.hit) == m_ClickTarget) {
            Send(m_ClickTarget, &PointerClickHandler::OnPointerClick, m_Event);
        } else if (m_Event.dragging) {
            Send(Nearest<DropHandler>(m_Event.hit), &DropHandler::OnDrop, m_Event);
        }
    }

    // A node counts as hovered while the hit is on it or on a descendant. Moving between two
    // buttons of one panel sends an exit and an enter to the buttons and nothing to the panel.
    void Hover(const Ref<Node>& hit) {
        std::vector<Ref<Node>> now;
        for (Ref<Node> node = hit; node; node = node->Parent()) now.push_back(node);
        const std::vector<Ref<Node>> before = std::exchange(m_Hovered, now);
        for (const Ref<Node>& node : before) {
            if (std::ranges::count(now, node) == 0) Send(node, &PointerExitHandler::OnPointerExit, m_Event);
        }
        for (const Ref<Node>& node : now) {
            if (std::ranges::count(before, node) == 0) Send(node, &PointerEnterHandler::OnPointerEnter, m_Event);
        }
    }

    PointerEvent m_Event;
    Ref<Node> m_ClickTarget;
    std::vector<Ref<Node>> m_Hovered;
};

std::map<int, Pointer> g_Pointers;
Ref<Node> g_Selected;

void DispatchTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) return g_Pointers[touch.fingerId].Press(touch);
    const auto pointer = g_Pointers.find(touch.fingerId);
    // A finger whose press was not seen here is ignored until it begins anew.
    if (pointer == g_Pointers.end()) return;
    // Also runs for the last phase, so that the release is judged by the final position.
    pointer->second.Move(touch);
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) return;
    pointer->second.Release(touch.phase == TouchPhase::Canceled);
    g_Pointers.erase(pointer);
}

void DispatchWheel() {
    const float notches = Input::Wheel();
    if (notches == 0) return;
    const Ref<Node> target = Nearest<WheelHandler>(HitTest(Input::MousePosition()));
    if (!target) return;
    // Consumed only once a handler is found; otherwise the wheel is left for other readers.
    Input::ConsumeWheel();
    Send(target, &WheelHandler::OnWheel, notches);
}

}  // namespace

void Dispatch() {
    DispatchWheel();
    if (Input::IsWheelPinch()) return;
    // Iterates over a copy, so that the loop holds even if a handler changes the list of touches.
    for (const Touch& touch : std::vector(Input::Touches())) DispatchTouch(touch);
}

Ref<Node> HitTest(Vec2 screenPoint) {
    const std::vector<Ref<Canvas>> canvases = Canvases::All();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (Node* hit = HitWithin(**canvas, (*canvas)->node(), screenPoint, true)) return hit;
    }
    return nullptr;
}

Ref<Node> TapTarget(Vec2 screenPoint) {
    const Ref<Node> hit = HitTest(screenPoint);
    if (Ref<Node> node = Nearest<PointerClickHandler>(hit)) return node;
    const Ref<Node> pressed = PressTarget(hit);
    return pressed ? pressed : hit;
}

Ref<Node> Selected() { return g_Selected; }

void Select(Ref<Node> node) {
    if (node == g_Selected) return;
    // The new selection is stored before the old node hears of it. If its `OnDeselect` selects
    // something else, the check below fails and `node` gets no `OnSelect` for a selection it has
    // already lost.
    Send(std::exchange(g_Selected, node), &DeselectHandler::OnDeselect);
    if (node == g_Selected) Send(node, &SelectHandler::OnSelect);
}

}  // namespace tamwick::EventSystem
