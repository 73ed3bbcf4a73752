#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace tamwick {

// Where something sits in a box, in reading order.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// "top-left", "top", "top-right", "left", "center", "right", "bottom-left", "bottom", "bottom-right".
bool ParseSetting(std::string_view text, Alignment& alignment);
// The share of the spare room that lies to the left (x) and above (y): 0, 0.5 or 1.
Vec2 SpareRoomShare(Alignment alignment);

struct TextFormat {
    static constexpr float NoWrap = std::numeric_limits<float>::infinity();

    float size = 24;
    float wrapWidth = NoWrap;
    float lineSpacing = 1;
    float tagScale = 1;  // applied to the sizes that tags name
    bool rich = true;    // reads <color=#rrggbb[aa]> and <size=n>
};

struct PlacedGlyph {
    char32_t character = 0;
    float x = 0;  // from the start of its line
    float advance = 0;
    float size = 0;
    std::optional<Color> color;  // from a tag
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;     // without trailing spaces
    float baseline = 0;  // down from the top of the text
};

// A text broken into lines and measured.
struct TextLayout {
    std::vector<TextLine> lines;
    Vec2 size{0};
    bool splitsWord = false;  // a word was wider than a line

    static TextLayout Of(std::string_view text, const TextFormat& format);
    // The largest whole size down to `minSize` at which the text fits `box` with its words whole.
    static TextLayout ShrunkToFit(std::string_view text, TextFormat format, Vec2 box, float minSize);
};

}  // namespace tamwick
