#pragma once

#include "engine/gfx/texture.h"

namespace tamwick {

// Colour and depth with four samples to a pixel: drawn into, then averaged into a texture of at most its size.
class MultisampleBuffer {
public:
    explicit MultisampleBuffer(Vec2i size);
    MultisampleBuffer(const MultisampleBuffer&) = delete;
    MultisampleBuffer& operator=(const MultisampleBuffer&) = delete;
    ~MultisampleBuffer();

    // The picture takes up this much of it, from the bottom left. With `bottom`, its rows from there on fall on the
    // buffer, which need not hold the whole picture.
    void BindAsTarget(Vec2i size, int bottom = 0);
    // Leaves `target` bound.
    void ResolveInto(RenderTexture& target);
    // Into the lowest rows of `target`, as many as `size` says.
    void ResolveInto(RenderTexture& target, Vec2i size);

private:
    unsigned m_Framebuffer = 0;
    unsigned m_Color = 0;
    unsigned m_Depth = 0;
};

}  // namespace tamwick
