#pragma once

#include <span>
#include <vector>

#include "engine/canvas/slices.h"
#include "engine/gfx/texture.h"

namespace tamwick {

// The triangles of one frame's canvases, in screen pixels, gathered into as few draw calls as their overlaps allow.
class DrawList {
public:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Rgba color;  // premultiplied
    };

    // A picture whose alpha cuts what is drawn. A pixel lies at `origin` + x * `perX` + y * `perY` among its slices.
    struct Stencil {
        Texture* texture = nullptr;
        Vec2 origin{0}, perX{0}, perY{0};
        Slices slices;
        bool operator==(const Stencil&) const = default;
    };

    struct State {
        Texture* texture = nullptr;  // none: plain colour
        Rect clip;
        Stencil stencil;
        bool grey = false;
        bool operator==(const State&) const = default;
    };

    void Clear();
    // False when all of it lies outside the clip.
    bool Add(const State& state, std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    // Returns the number of draw calls.
    int Submit(Vec2 screenSize);

private:
    struct Batch {
        State state;
        std::vector<uint32_t> indices;
        std::vector<Rect> covered;
    };

    Batch& BatchFor(const State& state, const Rect& bounds);
    void Upload();

    std::vector<Vertex> m_Vertices;
    std::vector<Batch> m_Batches;
    unsigned m_VertexArray = 0;
    unsigned m_Buffers[2] = {};
};

}  // namespace tamwick
