#pragma once

#include <cstdint>
#include <vector>

// The game's one typeface: the font resource "main", then "fallback" for the characters that it lacks, then "symbols"
// for the signs that neither has.
namespace tamwick::Font {

// The extent of a line above and below its baseline, as fractions of the font size.
constexpr float Ascent = 0.96f;
constexpr float Descent = 0.24f;

// Coverage of one character, top row first. `left` and `top` place it from the pen position, y up.
struct Bitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

bool Has(char32_t character);
// How far the pen moves; 0 for a character that no font has.
float Advance(char32_t character, float size);
// All lengths are pixels: `grow` widens the shape on every side, `shift` moves it right by part of a pixel.
Bitmap Rasterize(char32_t character, float size, float grow, float shift);

}  // namespace tamwick::Font
