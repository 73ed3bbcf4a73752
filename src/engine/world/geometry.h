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

// An axis-aligned box, empty until something is added.
struct Extent {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 HalfSize() const { return (max - min) * 0.5f; }
    void Add(const Vec3& point, float radius = 0);
    Extent Transformed(const Mat4& matrix) const;
};

}  // namespace tamwick
