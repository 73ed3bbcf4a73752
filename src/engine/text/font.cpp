/*
 * Finds, measures and rasterizes single characters with FreeType. The one Typeface opens its fonts
 * on first use and remembers for each character which font has it, or that none does. Rasterize
 * loads that glyph's outline, thickens and shifts it, and renders it once for the body and once
 * more for a grown edge. The faces and the stroker are shared and hold the state of the latest
 * call, so calls must not overlap.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/assets/resources.h"
#include "engine/base/log.h"
#include "engine/text/utf8.h"

namespace tamwick::Font {
namespace {

constexpr float SubPixels = 64;  // FreeType's 26.6 fixed point

struct Source {
    const char* name;
    float extraWeight;  // as a fraction of the size: both fonts are too thin for a toy island
};
constexpr Source Sources[] = {{"main", 0.022f}, {"fallback", 0.026f}, {"symbols", 0.0f}};

struct Face {
    FT_Face handle = nullptr;
    float extraWeight = 0;
    ByteView file;  // FreeType reads it as it goes
};

// What FreeType has read of the fonts stays valid, but leaves the game's memory until it is read again.
void LetGo(const Face& face) { Resources::Release(face.file); }

// A null face means that no font has the character; that answer is cached like any other.
struct Glyph {
    const Face* face = nullptr;
    FT_UInt index = 0;
    float advance = 0;  // at size 1
};

class Typeface {
public:
    Typeface() {
        FT_Init_FreeType(&m_Library);
        FT_Stroker_New(m_Library, &m_Stroker);
        for (const Source& source : Sources) Open(source);
    }

    ~Typeface() {
        // The stroker has to go before the library it was made from. FT_Done_FreeType closes the
        // faces that are still open.
        FT_Stroker_Done(m_Stroker);
        FT_Done_FreeType(m_Library);
    }

    const Glyph& Find(char32_t character) {
        const auto [entry, isNew] = m_Glyphs.try_emplace(character);
        if (isNew) entry->second = LookUp(character);
        return entry->second;
    }

    FT_Stroker Stroker() const { return m_Stroker; }

private:
    void Open(const Source& source) {
        // A missing resource becomes an empty view, which FreeType refuses, so it ends in the same
        // error as a damaged file. The remaining fonts are still tried.
        const ByteView file = Resources::Find("font", source.name).value_or(ByteView());
        Face face{.extraWeight = source.extraWeight, .file = file};
        if (FT_New_Memory_Face(m_Library, file.data(), std::ssize(file), 0, &face.handle) != 0) {
            Log::Error("The font \"{}\" is missing or damaged", source.name);
            return;
        }
        m_Faces.push_back(face);
    }

    Glyph LookUp(char32_t character) const {
        for (const Face& face : m_Faces) {
            const FT_UInt index = FT_Get_Char_Index(face.handle, character);
            // Index 0 is FreeType's sign for a character that the font lacks; the next font then
            // gets its turn.
            if (index == 0 || FT_Load_Glyph(face.handle, index, FT_LOAD_NO_SCALE) != 0) continue;
            // Unscaled advances are in font units. An advance of 1200 with 2000 units to the em
            // gives 0.6, and a weight of 0.022 makes it 0.622, or 24.88 pixels at size 40.
            const float width = static_cast<float>(face.handle->glyph->advance.x) / face.handle->units_per_EM;
            LetGo(face);
            return {&face, index, width + face.extraWeight};
        }
        return {};
    }

    FT_Library m_Library = nullptr;
    FT_Stroker m_Stroker = nullptr;
    // Filled in the constructor alone. It must not grow later, because each cached Glyph points at
    // an element.
    std::vector<Face> m_Faces;
    std::unordered_map<char32_t, Glyph> m_Glyphs;
};

Typeface& TheTypeface() {
    static Typeface typeface;
    return typeface;
}

FT_Pos Fixed(float pixels) { return std::lround(pixels * SubPixels); }

Bitmap CopyBitmap(const FT_BitmapGlyphRec& glyph) {
    Bitmap bitmap{glyph.left, glyph.top, static_cast<int>(glyph.bitmap.width), static_cast<int>(glyph.bitmap.rows), {}};
    // Copied row by row, since FreeType's rows may be padded and so be further apart than the
    // width.
    for (int row = 0; row < bitmap.height; ++row) {
        const uint8_t* start = glyph.bitmap.buffer + row * glyph.bitmap.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), start, start + bitmap.width);
    }
    return bitmap;
}

// Adds the coverage of `part`, which lies inside `whole`.
void Unite(Bitmap& whole, const Bitmap& part) {
    // Bitmap rows run down while `top` counts up, hence the reversed difference. With a whole at
    // left -3, top 33 and a part at left -1, top 31, both offsets are 2.
    const int offsetX = part.left - whole.left;
    const int offsetY = whole.top - part.top;
    // The limits drop whatever of the part would fall outside the whole, so no index leaves the
    // coverage.
    for (int y = std::max(0, -offsetY); y < std::min(part.height, whole.height - offsetY); ++y) {
        for (int x = std::max(0, -offsetX); x < std::min(part.width, whole.width - offsetX); ++x) {
            uint8_t& pixel = whole.coverage[(y + offsetY) * whole.width + x + offsetX];
            pixel = std::min(255, pixel + part.coverage[y * part.width + x]);
        }
    }
}

// Renders the glyph in `slot`: its body, or with a `radius` the round-cornered band along its edges.
Bitmap Render(FT_GlyphSlot slot, float radius) {
    FT_Glyph glyph = nullptr;
    // This is a copy, so the slot keeps its outline and Rasterize can render it a second time.
    if (FT_Get_Glyph(slot, &glyph) != 0) return {};
    if (radius > 0) {
        const FT_Stroker stroker = TheTypeface().Stroker();
        FT_Stroker_Set(stroker, Fixed(radius), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_Stroke(&glyph, stroker, true);
    }
    Bitmap bitmap;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        // The cast holds only after a successful conversion, which has replaced the outline glyph
        // with a bitmap glyph.
        bitmap = CopyBitmap(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    FT_Done_Glyph(glyph);
    return bitmap;
}

}  // namespace

bool Has(char32_t character) { return TheTypeface().Find(character).face != nullptr; }

float Advance(char32_t character, float size) {
    if (character == Utf8::WordJoiner) return 0;  // a font may give it the weight that every glyph gains
    return TheTypeface().Find(character).advance * size;
}

Bitmap Rasterize(char32_t character, float size, float grow, float shift) {
    const Glyph& glyph = TheTypeface().Find(character);
    if (!glyph.face) return {};
    const FT_Face face = glyph.face->handle;
    // A resolution of 0 means 72 dpi, at which a point is a pixel.
    if (FT_Set_Char_Size(face, 0, Fixed(size), 0, 0) != 0) return {};
    // Embolden and the stroker work on outlines, so embedded bitmaps are refused.
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};

    LetGo(*glyph.face);
    const float weight = glyph.face->extraWeight * size;
    FT_Outline_Embolden(&face->glyph->outline, Fixed(weight));
    // Emboldening extends the outline to the right and upwards. Moving it down by half the weight
    // centres it vertically again; sideways, the advance already includes the weight.
    FT_Outline_Translate(&face->glyph->outline, Fixed(shift), Fixed(-weight / 2));
    Bitmap body = Render(face->glyph, 0);
    if (grow <= 0) return body;
    Bitmap grown = Render(face->glyph, grow);
    // The stroked band leaves the inside of thick strokes empty, and the body fills it.
    Unite(grown, body);
    return grown;
}

}  // namespace tamwick::Font
