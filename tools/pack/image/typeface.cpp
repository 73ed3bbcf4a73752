/*
 * Reads glyphs through FreeType from a font held in memory; FreeType uses the bytes in place.
 */
#include "pack/image/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "pack/image/effects.h"

namespace tamwick::pack {

Typeface::Typeface(ByteView file) {
    if (FT_Init_FreeType(&m_Library) || FT_New_Memory_Face(m_Library, file.data(), std::ssize(file), 0, &m_Face)) {
        FT_Done_FreeType(m_Library);
        throw std::runtime_error("a font cannot be read");
    }
}

// Closing the library also frees the face opened from it.
Typeface::~Typeface() { FT_Done_FreeType(m_Library); }

bool Typeface::Has(char32_t character) const { return FT_Get_Char_Index(m_Face, character) != 0; }

std::optional<Pixels> Typeface::ColorGlyph(char32_t character) {
    // FreeType returns zero for success. Size 0 is the first stored bitmap size; a font without
    // one yields nothing.
    if (!Has(character) || FT_Select_Size(m_Face, 0) || FT_Load_Char(m_Face, character, FT_LOAD_COLOR)) return {};
    const FT_Bitmap& bitmap = m_Face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return {};
    return FromPremultipliedBgra(bitmap.buffer, Vec2i(bitmap.width, bitmap.rows), bitmap.pitch);
}

}  // namespace tamwick::pack
