#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {
class Node;
}

namespace tamwick::ClearSpot {

// What a notice that comes up by itself must leave in view, in window pixels: every button of the pages that a
// finger can reach, or will reach once the dialog over it closes, with what it draws beyond its box, and every word
// that the pages show, with the plate or bubble that it is written on. With `All`, also the pictures that stand on
// their own (an icon, a face, a play box, but not the scenery of a masked view such as a list or a map) and the rim
// of every window, so that nothing lies half across a frame. What floats over the town with it, and other such
// notices, are left out.
enum class Keep { ButtonsAndWords, All };
std::vector<Rect> Taken(const Ref<Node>& root = {}, Keep keep = Keep::All);
// The box round all that a page has to keep in view, when it has any.
std::optional<Rect> Extent(const Ref<Node>& page);

// The centre for a box of `size` inside `room` that lies over none of `taken`, the nearest to `preferred` on a grid
// of `step`, which holds `preferred` itself. Where every place lies over something, the one that hides the least.
Vec2 Nearest(Vec2 preferred, Vec2 size, const Rect& room, std::span<const Rect> taken, float step);

// How much of `taken` a box hides; 0 when it leaves them all in view.
float Hidden(const Rect& box, std::span<const Rect> taken);

}  // namespace tamwick::ClearSpot
