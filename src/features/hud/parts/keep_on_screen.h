#pragma once

#include <span>

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {

class Node;

// How far a piece over the town has to move for its child `body` to lie wholly on screen, below the top bar and
// with `clearBelow` left free under it.
Vec2 ShiftOntoScreen(const Ref<Node>& body, float clearBelow = 0);

// Where `body` lies on the screen once its piece has popped in to its full size, in screen points.
Rect ScreenBoxAtRest(const Ref<Node>& body);

// Moves the piece that far, unless its place is far out of view.
void MoveOntoScreen(const Ref<Node>& body, float clearBelow = 0);

// The same at the end of every frame, after the drawing: for a piece that stays where it was put. What is placed
// anew before every draw moves right after it is placed instead, or it is drawn where a tap does not find it.
void KeepOnScreen(const Ref<Node>& body, float clearBelow = 0);

// The HUD's buttons are drawn over the town's pieces: a piece whose `body` would lie under one steps the shortest way
// clear of them all, as long as it stays on the screen below the top bar and with `clearBelow` left free under it. Its
// step keeps clear of `alsoLeave` too (window pixels), what its owner keeps it off, so that it never takes it there.
// A piece that lies on one of `keepOff` (window pixels), as the town's signs, steps clear of it as of a button.
void StepClearOfTheHud(const Ref<Node>& body, float clearBelow = 0, std::span<const Rect> alsoLeave = {},
                       std::span<const Rect> keepOff = {});

}  // namespace tamwick
