#pragma once

#include <optional>

#include "engine/base/bytes.h"
#include "engine/gfx/pixels.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace tamwick::pack {

// A font file, for use on one thread. The bytes must outlive it.
class Typeface {
public:
    explicit Typeface(ByteView file);
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;
    ~Typeface();

    bool Has(char32_t character) const;
    // A glyph of a colour bitmap font, at the size it is stored in.
    std::optional<Pixels> ColorGlyph(char32_t character);

private:
    FT_LibraryRec_* m_Library = nullptr;
    FT_FaceRec_* m_Face = nullptr;
};

}  // namespace tamwick::pack
