#pragma once

#include <optional>
#include <span>
#include <vector>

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

// What the HUD's buttons and words take of the window, in window pixels, with what they draw beyond their boxes (a
// tick, a face): what the pieces over the town keep out from under. Found again only once the HUD may look otherwise.
const std::vector<Rect>& HudTaken();
// The same as they were last found, without looking whether the HUD may have changed since, which finding them anew
// would cost: to tell cheaply whether anything stands near them at all.
const std::vector<Rect>& HudTakenAsLastFound();
// Rises whenever they are found to be other than they were, as last found.
uint64_t HudTakenVersion();
// Whether a node of the interface has been shown, hidden, added or removed since they were last found, or the window
// resized: a button may have come where none was.
bool HudShownOtherwise();

// The way, in window pixels, for `box` to lie clear of `buttons` (the HUD's, as HudTaken has them), `gap` off them and
// within `room`: the shortest along one axis, or else to the nearest clear place, which `hemmed` keeps while it stays
// clear there; none where the box does no better elsewhere.
Vec2 WayClearOfTheHud(const Rect& box, const Rect& room, std::span<const Rect> buttons, Vec2 gap,
                      std::optional<Vec2>& hemmed);

}  // namespace tamwick
