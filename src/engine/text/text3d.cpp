/*
 * Draws a text as flat quads in the plane of its node. The layout is always made at one fixed size
 * in atlas pixels, and PixelsPerUnit converts between those and local units. Build and LocalBounds
 * each lay the text out anew from the current fields, and the setters call Invalidate when these
 * change.
 */
#include "engine/text/text3d.h"

#include "engine/scene/settings.h"
#include "engine/text/glyph_atlas.h"

namespace tamwick {
namespace {

// The text is set at this size, in pixels of the glyph atlas, and scaled into the world.
constexpr float SetSize = 44;
constexpr float SmallestSetSize = 12;

Rect CentredBox(Vec2 size) { return Rect::FromCorners(-size / 2.0f, size / 2.0f); }

}  // namespace

TAMWICK_COMPONENT(Text3D);

void Text3D::Describe(Settings& s) {
    Renderer::Describe(s);
    s("text", m_Text);
    s("size", m_FontSize);
    s("align", m_Alignment);
    s("box", m_Box);
    s("rich", m_Rich);
    s("outlineWidth", m_OutlineWidth);
    s("outlineColor", m_OutlineColor);
}

void Text3D::SetText(std::string_view text) {
    if (text == m_Text) return;
    m_Text = text;
    Invalidate();
}

void Text3D::SetFontSize(float size) {
    if (std::exchange(m_FontSize, size) != size) Invalidate();
}

void Text3D::SetAlignment(Alignment alignment) {
    if (std::exchange(m_Alignment, alignment) != alignment) Invalidate();
}

void Text3D::SetBox(Vec2 size) {
    if (std::exchange(m_Box, size) != size) Invalidate();
}

void Text3D::SetRichText(bool rich) {
    if (std::exchange(m_Rich, rich) != rich) Invalidate();
}

void Text3D::SetOutline(float width, Color color) {
    m_OutlineWidth = width;
    m_OutlineColor = color;
    Invalidate();
}

// Font size 2 gives 22 atlas pixels to a local unit. The lower limit avoids dividing by zero.
float Text3D::PixelsPerUnit() const { return SetSize / std::max(m_FontSize, 1e-4f); }

TextLayout Text3D::LayOut() const {
    TextFormat format{.size = SetSize, .rich = m_Rich};
    // Wrapping and shrinking need a box with both sides positive; otherwise the text keeps its
    // full size.
    if (m_Box.x <= 0 || m_Box.y <= 0) return TextLayout::Of(m_Text, format);
    const Vec2 box = m_Box * PixelsPerUnit();
    format.wrapWidth = box.x;
    return TextLayout::ShrunkToFit(m_Text, format, box, SmallestSetSize);
}

Bounds Text3D::LocalBounds() {
    // The full size is taken to each side, not half, because a text without a box can run entirely
    // to one side of the origin, depending on its alignment.
    const Vec2 reach = glm::max(m_Box, LayOut().size / PixelsPerUnit()) + m_OutlineWidth;
    return {Vec3(-reach, 0), Vec3(reach, 0)};
}

void Text3D::Build(Geometry& out, const Viewpoint&) {
    const float density = PixelsPerUnit();
    const GlyphQuads quads =
        GlyphQuads::Of(LayOut(), CentredBox(m_Box * density), m_Alignment, 1, m_OutlineWidth * density);
    const auto add = [&](const GlyphQuad& quad, Color color) {
        out.AddRect(node().LocalToWorld(), quad.min / density, quad.max / density, quad.uvMin, quad.uvMax,
                    Rgba::Premultiplied(color));
    };
    const Color color = FadedColor();
    // An alpha of 0.5 on a component faded to 0.5 gives 0.25, so outlines and tagged letters fade
    // along with the rest.
    const auto faded = [&](Color own) { return own.WithAlpha(own.a * color.a); };
    out.texture = quads.texture;
    // The outline is added first so that the letters lie over it.
    for (const GlyphQuad& quad : quads.outline) add(quad, faded(m_OutlineColor));
    for (const GlyphQuad& quad : quads.letters) add(quad, quad.color ? faded(*quad.color) : color);
}

}  // namespace tamwick
