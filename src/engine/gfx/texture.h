#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/gfx/pixels.h"

namespace tamwick {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A picture for drawing. It reaches the graphics card when first bound, so making one needs no context.
// Texture coordinate (0, 0) is the top left corner, for render textures too when they are read through `Uv`.
class Texture {
public:
    struct Options {
        bool mipmaps = false;  // for pictures that are often shown at less than half their size
        bool repeat = false;
    };

    Texture(Pixels pixels, Options options);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    // The resource of kind "texture" with this name, shared by all who ask; null when there is none.
    static TexturePtr Find(std::string_view name);
    static const TexturePtr& White();
    // Call after each frame's drawing. While the resources on the graphics card exceed a budget, it takes off those
    // that have been unseen the longest; they return when they are next bound.
    static void EndFrame();

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // The coordinates of a point given as fractions from the bottom left corner.
    virtual Vec2 Uv(Vec2 fromBottomLeft) const { return {fromBottomLeft.x, 1 - fromBottomLeft.y}; }
    virtual void Bind(int unit = 0);

protected:
    Texture(int width, int height) : m_Width(width), m_Height(height) {}
    // Makes the texture on the card and binds it, with these pixels or none yet.
    void Allocate(const Rgba* pixels);
    // A band of rows at a time.
    void ClearToTransparent();

    unsigned m_Id = 0;

private:
    size_t CardBytes() const;
    // From the packed bytes onto the card, a band of rows at a time.
    void Unpack();

    int m_Width = 0;
    int m_Height = 0;
    Options m_Options;
    Pixels m_Waiting;
    std::span<const uint8_t> m_Packed;  // a resource stays packed until it is drawn
    int64_t m_LastSeen = 0;
};

// A texture that a camera draws into. It is transparent until then.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    static std::shared_ptr<RenderTexture> Create(int width, int height);

    Vec2 Uv(Vec2 fromBottomLeft) const override { return fromBottomLeft; }
    void Bind(int unit = 0) override;
    // Makes this the target of drawing, with a viewport to match. It has a depth buffer if ever asked.
    void BindAsTarget(bool withDepth);
    // An opaque picture keeps the colours as they show on black.
    Pixels Read(bool opaque = false);
    // Gives its pixels back to the graphics card; bound or drawn into again, it starts out transparent.
    void Release();

private:
    void Prepare();

    unsigned m_Framebuffer = 0;
    unsigned m_Depth = 0;
};
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// For `s("texture", m_Texture)`: the text is the resource's name.
bool ParseSetting(std::string_view text, TexturePtr& texture);

}  // namespace tamwick
