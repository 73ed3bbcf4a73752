#pragma once

#include "engine/base/math.h"

namespace tamwick {

// Where a flying icon starts. The default is the middle of the screen.
struct FlyFrom {
    enum class Kind { Middle, Icon, World };

    // Canvas units from the middle of the screen.
    static FlyFrom Offset(Vec2 offset) { return {Kind::Middle, Vec3(0), offset}; }
    // The world position of something on a page, and canvas units from there.
    static FlyFrom Icon(Vec3 iconPos, Vec2 offset = Vec2(0)) { return {Kind::Icon, iconPos, offset}; }
    // Over a point of the town.
    static FlyFrom World(Vec3 worldPos) { return {Kind::World, worldPos, Vec2(0)}; }

    Kind kind = Kind::Middle;
    Vec3 position{0};
    Vec2 offset{0};
};

}  // namespace tamwick
