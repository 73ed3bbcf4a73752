#pragma once

#include <optional>

#include "engine/base/math.h"

namespace tamwick {

class Canvas;
class Node;

// Takes points of a node's own plane to screen pixels, and back.
struct ScreenMap {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0};

    static ScreenMap Of(const Canvas& canvas, const Node& node);

    Vec2 ToScreen(Vec2 local) const { return origin + x * local.x + y * local.y; }
    // None when the node is seen edge on, or has no size.
    std::optional<Vec2> ToLocal(Vec2 screen) const;
    Rect BoxAround(const Rect& local) const;
};

}  // namespace tamwick
