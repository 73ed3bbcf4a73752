#pragma once

#include <optional>

#include <vector>

#include "engine/gfx/texture.h"
#include "engine/text/text_layout.h"

namespace tamwick {

struct GlyphQuad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
    std::optional<Color> color;  // from a tag
};

// A text as quads on one texture, whose glyphs are drawn at the very size at which they are shown.
struct GlyphQuads {
    TexturePtr texture;
    std::vector<GlyphQuad> letters;
    std::vector<GlyphQuad> outline;  // empty for an outline width of 0

    // Aligns the text in `box`. Corners fall on whole pixels, counted from the origin.
    static GlyphQuads Of(const TextLayout& layout, const Rect& box, Alignment alignment, float pixelsPerUnit,
                         float outlineWidth);
};

}  // namespace tamwick
