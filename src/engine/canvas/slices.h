#pragma once

#include <array>

#include "engine/base/math.h"

namespace tamwick {

struct Sprite;

// How a sprite lies on a rectangle: on each axis, the two edges and the two lines between its borders and its middle.
struct Slices {
    std::array<Vec2, 4> points{};
    std::array<Vec2, 4> uvs{};

    // The borders keep their size and the middle stretches.
    static Slices Of(const Sprite& sprite, const Rect& rect);
    // All of the sprite stretches.
    static Slices Stretched(const Sprite& sprite, const Rect& rect);

    bool operator==(const Slices&) const = default;
};

}  // namespace tamwick
