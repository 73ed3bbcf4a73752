#pragma once

#include <array>
#include <vector>

#include "engine/gfx/sprite.h"

namespace tamwick {

// A vertex ready to draw: in world space, lit, and with its colour premultiplied.
struct WorldVertex {
    Vec3 position;
    Rgba color;
    Vec2 uv;
};

// Where a renderer is looked at from, for whatever turns to face the viewer. The default is the canvas's view.
struct Viewpoint {
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};

    bool operator==(const Viewpoint&) const = default;
};

// The most that a transform stretches any of its axes.
float LargestScale(const Mat4& matrix);

// The triangles of one renderer.
struct Geometry {
    std::vector<WorldVertex> vertices;
    std::vector<uint32_t> solid;        // one-sided, drawn first, hides what is behind it
    std::vector<uint32_t> translucent;  // two-sided and blended
    TexturePtr texture;                 // none for plain colours

    void Clear();
    // A translucent quad. Corners run bottom left, top left, top right, bottom right; the uvs are the first's and
    // the third's.
    void AddQuad(const std::array<Vec3, 4>& corners, Vec2 uvMin, Vec2 uvMax, Rgba color);
    // The same for a rectangle in the x-y plane of `toWorld`.
    void AddRect(const Mat4& toWorld, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Rgba color);
};

}  // namespace tamwick
