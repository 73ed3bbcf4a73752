#pragma once

#include "engine/canvas/pointer_event.h"
#include "engine/scene/node.h"

// Small components that turn a canvas event into one assignable handler:
//     EventPointerDownListener::Get(m_BtnPlus)->onPointerDown = Handler(&UIPBarn::OnDown);
namespace tamwick {

// Handlers are given the node that carries the listener.
using VoidPointerDelegate = Callback<PointerEvent&, Ref<Node>>;
using VoidBaseDelegate = Callback<Ref<Node>>;

template <class Self>
class EventListener : public Component {
public:
    // The node's listener of this class, added when missing. None without a node.
    static Ref<Self> Get(const Ref<Node>& target) { return target ? target->GetOrAdd<Self>() : nullptr; }
};

// Clicks are ignored while several fingers are down, as in a pinch.
bool IsMultiTouch();

// Also takes the press and the release, so that they do not travel on to its parents.
class EventClickListener final : public EventListener<EventClickListener>,
                                 public PointerClickHandler,
                                 public PointerDownHandler,
                                 public PointerUpHandler {
public:
    VoidPointerDelegate onPointerClick;

    void OnPointerClick(PointerEvent& event) override;
    void OnPointerDown(PointerEvent&) override {}
    void OnPointerUp(PointerEvent&) override {}
};

class EventPointerDownListener final : public EventListener<EventPointerDownListener>, public PointerDownHandler {
public:
    VoidPointerDelegate onPointerDown;

    void OnPointerDown(PointerEvent& event) override { onPointerDown(event, NodeRef()); }
};

class EventPointerUpListener final : public EventListener<EventPointerUpListener>, public PointerUpHandler {
public:
    VoidPointerDelegate onPointerUp;

    void OnPointerUp(PointerEvent& event) override { onPointerUp(event, NodeRef()); }
};

class EventPointerEnterListener final : public EventListener<EventPointerEnterListener>, public PointerEnterHandler {
public:
    VoidPointerDelegate onPointerEnter;

    void OnPointerEnter(PointerEvent& event) override { onPointerEnter(event, NodeRef()); }
};

class EventPointerExitListener final : public EventListener<EventPointerExitListener>, public PointerExitHandler {
public:
    VoidPointerDelegate onPointerExit;

    void OnPointerExit(PointerEvent& event) override { onPointerExit(event, NodeRef()); }
};

// Hears a press, and a held finger that slides onto the node.
class EventPointerPressOrPressEnterListener final : public EventListener<EventPointerPressOrPressEnterListener>,
                                                    public PointerDownHandler,
                                                    public PointerEnterHandler {
public:
    VoidPointerDelegate onPointerPressOrPressEnter;

    void OnPointerDown(PointerEvent& event) override { onPointerPressOrPressEnter(event, NodeRef()); }
    void OnPointerEnter(PointerEvent& event) override;
};

// A drag begins and ends only on a node that also has an EventDragListener or another drag handler.
class EventBeginDragListener final : public EventListener<EventBeginDragListener>, public BeginDragHandler {
public:
    VoidPointerDelegate onBeginDrag;

    void OnBeginDrag(PointerEvent& event) override { onBeginDrag(event, NodeRef()); }
};

class EventDragListener final : public EventListener<EventDragListener>, public DragHandler {
public:
    VoidPointerDelegate onDrag;

    void OnDrag(PointerEvent& event) override { onDrag(event, NodeRef()); }
};

class EventEndDragListener final : public EventListener<EventEndDragListener>, public EndDragHandler {
public:
    VoidPointerDelegate onEndDrag;

    void OnEndDrag(PointerEvent& event) override { onEndDrag(event, NodeRef()); }
};

class EventSelectListener final : public EventListener<EventSelectListener>, public SelectHandler {
public:
    VoidBaseDelegate onSelect;

    void OnSelect() override { onSelect(NodeRef()); }
};

// Takes every event there is, so none reaches a parent: inside a list it stops the list from scrolling.
class EventTriggerListener final : public EventListener<EventTriggerListener>,
                                   public PointerEnterHandler,
                                   public PointerExitHandler,
                                   public PointerDownHandler,
                                   public PointerUpHandler,
                                   public PointerClickHandler,
                                   public PotentialDragHandler,
                                   public BeginDragHandler,
                                   public DragHandler,
                                   public EndDragHandler,
                                   public DropHandler,
                                   public WheelHandler,
                                   public SelectHandler,
                                   public DeselectHandler {
public:
    VoidPointerDelegate onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    VoidPointerDelegate onInitializePotentialDrag, onBeginDrag, onDrag, onEndDrag, onDrop;
    VoidBaseDelegate onSelect, onDeselect;
    Callback<float, Ref<Node>> onScroll;

    void OnPointerEnter(PointerEvent& event) override { onPointerEnter(event, NodeRef()); }
    void OnPointerExit(PointerEvent& event) override { onPointerExit(event, NodeRef()); }
    void OnPointerDown(PointerEvent& event) override { onPointerDown(event, NodeRef()); }
    void OnPointerUp(PointerEvent& event) override { onPointerUp(event, NodeRef()); }
    void OnPointerClick(PointerEvent& event) override;
    void OnInitializePotentialDrag(PointerEvent& event) override { onInitializePotentialDrag(event, NodeRef()); }
    void OnBeginDrag(PointerEvent& event) override { onBeginDrag(event, NodeRef()); }
    void OnDrag(PointerEvent& event) override { onDrag(event, NodeRef()); }
    void OnEndDrag(PointerEvent& event) override { onEndDrag(event, NodeRef()); }
    void OnDrop(PointerEvent& event) override { onDrop(event, NodeRef()); }
    void OnWheel(float notches) override { onScroll(notches, NodeRef()); }
    void OnSelect() override { onSelect(NodeRef()); }
    void OnDeselect() override { onDeselect(NodeRef()); }
};

// What the guide mask puts on the element that the player is asked to tap, beside the element's own listener.
class UIClickMaskTarget final : public EventListener<UIClickMaskTarget>, public PointerClickHandler {
public:
    Action m_ClickCB;

    static void DoDestroy(const Ref<Node>& target);
    void OnPointerClick(PointerEvent& event) override;
};

}  // namespace tamwick
