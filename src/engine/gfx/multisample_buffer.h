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

    // Whether AverageInto can be used: the samples then lie in a texture, which needs OpenGL ES 3.1.
    bool Averages() const { return m_Samples != 0; }
    // The buffer's lowest `rows` rows, as wide as `target`, averaged into `target` from row `at` up, by drawing over
    // them. Unlike a resolve, the rows need not lie where they lie in the buffer, so a band of a larger picture goes
    // straight to its place. Leaves `target` bound.
    void AverageInto(RenderTexture& target, int rows, int at = 0);
    // The same into the framebuffer that is bound to be drawn into, such as the window's, which is `width` wide.
    void AverageIntoBound(int width, int rows, int at = 0);

private:
    unsigned m_Framebuffer = 0;
    unsigned m_Color = 0;    // a renderbuffer, where there is no texture with samples
    unsigned m_Samples = 0;  // or the texture
    unsigned m_Depth = 0;
};

}  // namespace tamwick
