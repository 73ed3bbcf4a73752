#pragma once

#include "engine/gfx/texture.h"

namespace tamwick {

// Colour and depth with four samples to a pixel: drawn into, then averaged into a texture of the same size.
class MultisampleBuffer {
public:
    explicit MultisampleBuffer(Vec2i size);
    MultisampleBuffer(const MultisampleBuffer&) = delete;
    MultisampleBuffer& operator=(const MultisampleBuffer&) = delete;
    ~MultisampleBuffer();

    void BindAsTarget();
    // Leaves `target` bound.
    void ResolveInto(RenderTexture& target);

private:
    Vec2i m_Size;
    unsigned m_Framebuffer = 0;
    unsigned m_Color = 0;
    unsigned m_Depth = 0;
};

}  // namespace tamwick
