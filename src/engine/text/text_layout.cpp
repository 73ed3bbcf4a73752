#include "engine/text/text_layout.h"

#include <linebreak.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

#include "engine/scene/settings.h"
#include "engine/text/font.h"
#include "engine/text/utf8.h"

namespace tamwick {
namespace {

constexpr float Slack = 0.01f;  // so that a text always fits a box of its own preferred size

// Turns text with style tags into unplaced glyphs. Whatever is not a well-formed tag shows as written.
class GlyphReader {
public:
    explicit GlyphReader(const TextFormat& format) : m_Format(format) {}

    std::vector<PlacedGlyph> Read(std::string_view text) {
        while (!text.empty()) {
            if (m_Format.rich && TakeTag(text)) continue;
            const std::string_view run = text.substr(0, text.find('<', 1));
            for (const char32_t character : Utf8::Decode(run)) Add(character);
            text.remove_prefix(run.size());
        }
        return std::move(m_Glyphs);
    }

private:
    void Add(char32_t character) {
        if (character == '\r') return;
        const float size = m_Sizes.empty() ? m_Format.size : m_Sizes.back();
        PlacedGlyph glyph{.character = character, .size = size};
        if (character == '\t') glyph.advance = 4 * Font::Advance(' ', size);
        if (character >= ' ') glyph.advance = Font::Advance(character, size);
        if (!m_Colors.empty()) glyph.color = m_Colors.back();
        m_Glyphs.push_back(glyph);
    }

    bool TakeTag(std::string_view& text) {
        if (text.front() != '<') return false;
        const size_t end = text.find('>');
        if (end == text.npos || !Apply(text.substr(1, end - 1))) return false;
        text.remove_prefix(end + 1);
        return true;
    }

    bool Apply(std::string_view tag) {
        if (tag == "/color") return Pop(m_Colors);
        if (tag == "/size") return Pop(m_Sizes);
        const std::string_view value = tag.substr(tag.find('=') + 1);
        if (Color color; tag.starts_with("color=") && ParseSetting(value, color)) {
            m_Colors.push_back(color);
            return true;
        }
        if (int size = 0; tag.starts_with("size=") && ParseSetting(value, size)) {
            constexpr int LargestSize = 200;  // other players write some of the texts that are shown
            m_Sizes.push_back(std::clamp(size, 1, LargestSize) * m_Format.tagScale);
            return true;
        }
        return false;
    }

    static bool Pop(auto& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    const TextFormat& m_Format;
    std::vector<Color> m_Colors;
    std::vector<float> m_Sizes;
    std::vector<PlacedGlyph> m_Glyphs;
};

// Not drawn, and not counted as a character of its line.
bool IsBlank(const PlacedGlyph& glyph) { return glyph.character <= ' ' || glyph.character == Utf8::WordJoiner; }

// For each glyph, whether a line may end after it. A word joiner forbids a break on either side of it.
std::vector<char> FindBreaks(const std::vector<PlacedGlyph>& glyphs) {
    std::vector<utf32_t> characters;
    for (const PlacedGlyph& glyph : glyphs) characters.push_back(glyph.character);
    std::vector<char> breaks(glyphs.size());
    set_linebreaks_utf32(characters.data(), characters.size(), nullptr, breaks.data());
    // A number keeps its one-letter unit on its line ("1 m", "3 h"): a lone "m" starting a line reads as a typo.
    const auto isLetter = [](utf32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (size_t i = 1; i + 1 < characters.size(); ++i) {
        const bool unitFollows =
            isLetter(characters[i + 1]) && (i + 2 == characters.size() || !isLetter(characters[i + 2]));
        if (characters[i] == ' ' && characters[i - 1] >= '0' && characters[i - 1] <= '9' && unitFollows) {
            breaks[i] = LINEBREAK_NOBREAK;
        }
    }
    return breaks;
}

// The end of the line that starts at `first`.
size_t FindLineEnd(const std::vector<PlacedGlyph>& glyphs, const std::vector<char>& breaks, size_t first,
                   float wrapWidth, bool& splitsWord) {
    float width = 0;
    size_t lastBreak = first;
    for (size_t i = first; i < glyphs.size(); ++i) {
        if (glyphs[i].character == '\n') return i + 1;
        width += glyphs[i].advance;
        if (width > wrapWidth + Slack && i > first && !IsBlank(glyphs[i])) {
            if (lastBreak > first) return lastBreak;
            splitsWord = true;
            return i;
        }
        if (breaks[i] == LINEBREAK_ALLOWBREAK) lastBreak = i + 1;
    }
    return glyphs.size();
}

size_t VisibleIn(const std::vector<PlacedGlyph>& glyphs, size_t first, size_t end) {
    return static_cast<size_t>(std::count_if(glyphs.begin() + static_cast<std::ptrdiff_t>(first),
                                             glyphs.begin() + static_cast<std::ptrdiff_t>(end),
                                             [](const PlacedGlyph& glyph) { return !IsBlank(glyph); }));
}

// Where the line that ends at `cut` could end one character earlier, or a joined word earlier, in a script that
// breaks between characters; `cut` itself where it can't without breaking at a space.
size_t EarlierCut(const std::vector<PlacedGlyph>& glyphs, const std::vector<char>& breaks, size_t above, size_t cut) {
    size_t moved = cut - 1;  // the first glyph to go down
    while (moved > above + 1 && breaks[moved - 1] != LINEBREAK_ALLOWBREAK) --moved;
    if (breaks[moved - 1] != LINEBREAK_ALLOWBREAK) return cut;
    const auto isSpace = [](const PlacedGlyph& glyph) { return glyph.character <= ' '; };
    const auto from = glyphs.begin() + static_cast<std::ptrdiff_t>(moved - 1);
    return std::any_of(from, glyphs.begin() + static_cast<std::ptrdiff_t>(cut), isSpace) ? cut : moved;
}

// A paragraph should not end on a line of one or two characters ("…做出门 / 票。") when the line above can spare
// some: where the script lets a line end a character earlier, as Chinese does, that character moves down.
void KeepLastLinesCompany(const std::vector<PlacedGlyph>& glyphs, const std::vector<char>& breaks,
                          std::vector<size_t>& ends) {
    constexpr size_t Lonely = 2, Spare = 6;
    for (size_t line = 1; line < ends.size(); ++line) {
        const size_t above = line >= 2 ? ends[line - 2] : 0;
        size_t& cut = ends[line - 1];
        const bool endsParagraph = ends[line] == glyphs.size() || glyphs[ends[line] - 1].character == '\n';
        if (!endsParagraph || glyphs[cut - 1].character == '\n') continue;
        while (cut - above >= 2 && VisibleIn(glyphs, cut, ends[line]) <= Lonely &&
               VisibleIn(glyphs, above, cut) >= Spare) {
            const size_t earlier = EarlierCut(glyphs, breaks, above, cut);
            if (earlier == cut || VisibleIn(glyphs, above, earlier) <= VisibleIn(glyphs, earlier, ends[line])) break;
            cut = earlier;
        }
    }
}

void AppendLine(TextLayout& layout, std::span<const PlacedGlyph> glyphs, const TextFormat& format) {
    TextLine line;
    float pen = 0;
    float largest = glyphs.empty() ? format.size : 0;
    for (PlacedGlyph glyph : glyphs) {
        glyph.x = pen;
        pen += glyph.advance;
        largest = std::max(largest, glyph.size);
        if (IsBlank(glyph)) continue;
        line.width = pen;
        line.glyphs.push_back(glyph);
    }
    const float extraGap =
        layout.lines.empty() ? 0 : (format.lineSpacing - 1) * largest * (Font::Ascent + Font::Descent);
    line.baseline = layout.size.y + extraGap + largest * Font::Ascent;
    layout.size = {std::max(layout.size.x, line.width), line.baseline + largest * Font::Descent};
    layout.lines.push_back(std::move(line));
}

}  // namespace

bool ParseSetting(std::string_view text, Alignment& alignment) {
    constexpr std::array<std::string_view, 9> Names = {"top-left", "top",         "top-right", "left",        "center",
                                                       "right",    "bottom-left", "bottom",    "bottom-right"};
    const auto found = std::ranges::find(Names, text);
    if (found == Names.end()) return false;
    alignment = static_cast<Alignment>(found - Names.begin());
    return true;
}

Vec2 SpareRoomShare(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return Vec2(index % 3, index / 3) * 0.5f;
}

TextLayout TextLayout::Of(std::string_view text, const TextFormat& format) {
    const std::vector<PlacedGlyph> glyphs = GlyphReader(format).Read(text);
    const std::vector<char> breaks = FindBreaks(glyphs);
    TextLayout layout;
    std::vector<size_t> ends;
    for (size_t first = 0; first < glyphs.size();) {
        first = ends.emplace_back(FindLineEnd(glyphs, breaks, first, format.wrapWidth, layout.splitsWord));
    }
    KeepLastLinesCompany(glyphs, breaks, ends);
    size_t first = 0;
    for (const size_t end : ends) {
        AppendLine(layout, std::span(glyphs).subspan(first, end - first), format);
        first = end;
    }
    if (glyphs.empty() || glyphs.back().character == '\n') AppendLine(layout, {}, format);
    return layout;
}

TextLayout TextLayout::ShrunkToFit(std::string_view text, TextFormat format, Vec2 box, float minSize) {
    const float fullSize = format.size;
    while (true) {
        TextLayout layout = Of(text, format);
        const bool fits = !layout.splitsWord && layout.size.x <= box.x + Slack && layout.size.y <= box.y + Slack;
        if (fits || format.size - 1 < std::max(minSize, 1.0f)) return layout;
        format.size -= 1;
        format.tagScale = format.size / fullSize;
    }
}

}  // namespace tamwick
