#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {

class Node;

// What of the town the player sees clear of what the pages keep over it, and how much of a place there is to see.
namespace ClearView {

// The part of the window, in pixels, where the town is seen clear of the HUD as it stands once its pieces have slid
// in, with the hint that comes back while the player is idle. The HUD tells it, as it lies above the town; until it
// does, the whole window.
inline std::function<Rect()> Open;
// The signs that float over a place in the town and speak of it.
inline std::function<std::vector<Ref<Node>>(const Ref<Node>&)> SignsOver;
// How far a sign stands aside from its place, as it does out from under the HUD while the view has it there: the view
// is framed for its place.
inline std::function<Vec3(const Ref<Node>&)> SignAside;

// The box round what is drawn of the thing and all below it, in window pixels, as the town's camera shows it now,
// or would with its target moved by `cameraShift` and its lens narrowed by `lens` (the ratio of the half-angles'
// tangents, now to then), also when the view culls its model; none when nothing of it is drawn.
std::optional<Rect> ScreenBoxOf(const Ref<Node>& thing, Vec3 cameraShift = Vec3(0), float lens = 1);
// The world's points of what is drawn of it, as ScreenBoxOf finds its box from: for a box of a thing that stands still
// to be found again in each frame while the camera moves, without building its shapes anew.
std::vector<Vec3> PointsOf(const Ref<Node>& thing);

// The place that the camera was last sent to show whole: what comes up at the top of the view later keeps off it
// before it keeps off anything else.
inline Ref<Node> LastFramed;

// Where the camera goes for a place and its signs to be seen whole in the open view.
struct Framing {
    Vec3 target{0};
    float zoomFactor = 0;
};
// For the camera's target `wanted` and zoom `zoomFactor` (as CameraCtrl::MoveTo takes them): the target itself
// when it shows the place so, else the nearest that does. A place wider than the view is centred in it, and one
// taller keeps its top in the view, unless `mayWiden`, which widens the zoom as far as the place needs, and no further
// than the camera goes.
Framing Frame(const Ref<Node>& place, Vec3 wanted, float zoomFactor, bool mayWiden = false);

}  // namespace ClearView
}  // namespace tamwick
