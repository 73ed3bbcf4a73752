/*
 * Turns a sprite, or a texture set on the renderer in its place, into coloured rectangles in the
 * node's plane. Build cuts each axis into strips, then emits one rectangle for every pairing of a
 * row with a column. Setters that alter the shape call Invalidate. Size and corner come from the
 * same helpers for drawing and for bounds, so the two agree.
 */
#include "engine/world/sprite_renderer.h"

#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(SpriteRenderer);

namespace {

// Limits how many times the middle may repeat along one axis.
constexpr int kMostTiles = 256;

// A stretch of one axis, and the fractions of the sprite that it shows.
struct Strip {
    float from, to;
    float fractionFrom, fractionTo;
};

// Cuts `length` into the rims and the stretched or repeated middle of a sprite that is `natural` long.
std::vector<Strip> Cut(SpriteRenderer::Mode mode, float length, float natural, float lowRim, float highRim) {
    // A plain sprite, or one without a length to divide by, is a single strip showing everything.
    if (mode == SpriteRenderer::Mode::Plain || natural <= 0) return {{0, length, 0, 1}};
    // Rims that don't fit shrink together: two rims of 2 on a length of 2 get a squeeze of 0.5,
    // become 1 each and leave no middle.
    const float squeeze = lowRim + highRim > length ? length / (lowRim + highRim) : 1;
    const Strip middle{lowRim * squeeze, length - highRim * squeeze, lowRim / natural, 1 - highRim / natural};

    // With length 10, natural 4 and rims of 1, the rims cover 0 to 1 and 9 to 10, and the middle 1
    // to 9 shows fractions 0.25 to 0.75.
    std::vector<Strip> strips{{0, middle.from, 0, middle.fractionFrom}, {middle.to, length, middle.fractionTo, 1}};
    const float tile = natural - lowRim - highRim;
    // A tile that is tiny, zero or negative is stretched instead; otherwise the loop below would
    // run too long or never end.
    if (mode == SpriteRenderer::Mode::Sliced || tile * kMostTiles <= length) {
        strips.push_back(middle);
    } else {
        for (float from = middle.from; from < middle.to; from += tile) {
            const float to = std::min(from + tile, middle.to);
            // The last tile may be cut short, and then shows only the matching part of the middle.
            strips.push_back({from, to, middle.fractionFrom, middle.fractionFrom + (to - from) / natural});
        }
    }
    std::erase_if(strips, [](const Strip& strip) { return strip.to <= strip.from; });
    return strips;
}

}  // namespace

void SpriteRenderer::SetSprite(const Sprite* sprite) {
    if (std::exchange(m_Sprite, sprite) != sprite) Invalidate();
}

void SpriteRenderer::SetMode(Mode mode) {
    m_Mode = mode;
    Invalidate();
}

Vec2 SpriteRenderer::GetSize() const {
    // Negative means unset; SetSize clamps to 0, so a size set there is never mistaken for that.
    if (m_Size.x >= 0) return m_Size;
    return m_Sprite ? m_Sprite->size / m_Sprite->pixelsPerUnit : Vec2(0);
}

void SpriteRenderer::SetSize(Vec2 size) {
    m_Size = glm::max(size, 0.0f);
    Invalidate();
}

void SpriteRenderer::SetFlipX(bool flip) {
    m_FlipX = flip;
    Invalidate();
}

Vec2 SpriteRenderer::Corner() const { return -GetSize() * (m_Sprite ? m_Sprite->pivot : Vec2(0.5f)); }

Bounds SpriteRenderer::LocalBounds() {
    const Vec2 min = Corner();
    const Vec2 max = min + GetSize();
    if (m_FlipX) return {{-max.x, min.y, 0}, {-min.x, max.y, 0}};
    return {Vec3(min, 0), Vec3(max, 0)};
}

void SpriteRenderer::Build(Geometry& out, const Viewpoint&) {
    if (!m_Sprite && !GetTexture()) return;
    const Sprite sprite = GetTexture() ? Sprite::Of(GetTexture()) : *m_Sprite;
    out.texture = sprite.texture;
    Mat4 toWorld = node().LocalToWorld();
    // Mirrors about the node's origin, so corner and strips stay unflipped; LocalBounds swaps its
    // ends to match.
    if (m_FlipX) toWorld[0] = -toWorld[0];

    const Vec2 size = GetSize();
    const Vec2 corner = Corner();
    const Vec2 natural = sprite.size / sprite.pixelsPerUnit;
    const Vec4 rim = sprite.border / sprite.pixelsPerUnit;
    const Rgba color = Rgba::Premultiplied(FadedColor());
    const std::vector<Strip> columns = Cut(m_Mode, size.x, natural.x, rim.x, rim.z);
    for (const Strip& row : Cut(m_Mode, size.y, natural.y, rim.w, rim.y)) {
        for (const Strip& column : columns) {
            out.AddRect(toWorld, corner + Vec2(column.from, row.from), corner + Vec2(column.to, row.to),
                        sprite.Uv({column.fractionFrom, row.fractionFrom}),
                        sprite.Uv({column.fractionTo, row.fractionTo}), color);
        }
    }
}

void SpriteRenderer::Describe(Settings& s) {
    Renderer::Describe(s);
    s("sprite", m_Sprite);
    s.Enum("mode", m_Mode, {"plain", "sliced", "tiled"});
    s("size", m_Size);
    s("flipX", m_FlipX);
}

}  // namespace tamwick
