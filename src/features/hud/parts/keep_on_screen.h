#pragma once

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {

class Node;

// How far a piece over the town has to move for its child `body` to lie wholly on screen, below the top bar and
// with `clearBelow` left free under it.
Vec2 ShiftOntoScreen(const Ref<Node>& body, float clearBelow = 0);

// Moves the piece that far in every frame, after whoever places it. It lets go once its place is far out of view.
void KeepOnScreen(const Ref<Node>& body, float clearBelow = 0);

}  // namespace tamwick
