#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {

class Node;

// The state of one finger, or of the held mouse button. Positions are screen pixels from the bottom left.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};
    Vec2 delta{0};  // since the last frame
    // Where a quick hand went since the last frame before it came to `position`, in order, when the frame saw several
    // of its reports. A drag that works on what it passes follows these too.
    std::vector<Vec2> passed;
    Vec2 pressPosition{0};
    Ref<Node> hit;       // the graphic under the pointer now
    Ref<Node> pressHit;  // the graphic under it at the press
    Ref<Node> pressed;   // the node that took the press; none after the release
    Ref<Node> dragged;   // the node that takes the drag events
    bool dragging = false;
    bool canClick = false;  // clear it to swallow the click
};

// A component hears an event by deriving from its handler. An event goes to the nearest node, from the graphic hit
// upwards, that has an enabled handler for it, and there to every such handler.

struct PointerDownHandler {
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

// Goes to the node that took the press, before the click.
struct PointerUpHandler {
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

// The pointer was released over the node that took the press, and no other node's drag began in between.
struct PointerClickHandler {
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

// Enter and exit go to every node that the pointer comes into or leaves, ancestors included. A lifted finger leaves.
struct PointerEnterHandler {
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};

struct PointerExitHandler {
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

// All drag events go to the nearest node with a DragHandler. This one comes at the press.
struct PotentialDragHandler {
    virtual void OnInitializePotentialDrag(PointerEvent& event) = 0;
};

struct BeginDragHandler {
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};

struct DragHandler {
    virtual void OnDrag(PointerEvent& event) = 0;
};

struct EndDragHandler {
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

// A drag ended over this node.
struct DropHandler {
    virtual void OnDrop(PointerEvent& event) = 0;
};

// The mouse wheel turned over this node; `notches` is positive away from the player.
struct WheelHandler {
    virtual void OnWheel(float notches) = 0;
};

// The node became, or stopped being, EventSystem::Selected().
struct SelectHandler {
    virtual void OnSelect() = 0;
};

struct DeselectHandler {
    virtual void OnDeselect() = 0;
};

}  // namespace tamwick
