#pragma once

#include "engine/canvas/pointer_event.h"

// Turns raw touches into pointer events on the canvas.
namespace tamwick::EventSystem {

// The frame's first step.
void Dispatch();

// The topmost graphic that takes touches at a screen point, minding masks and groups.
Ref<Node> HitTest(Vec2 screenPoint);
inline bool IsOverCanvas(Vec2 screenPoint) { return static_cast<bool>(HitTest(screenPoint)); }
// The node whose handlers a tap at this point would reach; the graphic hit when nothing above it listens.
Ref<Node> TapTarget(Vec2 screenPoint);

// The node with the focus. A press on a Selectable selects it, and a press elsewhere selects nothing.
Ref<Node> Selected();
void Select(Ref<Node> node);

}  // namespace tamwick::EventSystem
