#pragma once

#include "engine/gfx/pixels.h"

// Work on whole pictures. Colours are vectors from 0 to 1 whose alpha is not premultiplied.
namespace tamwick::pack {

Vec4 ToVector(Rgba color);
Rgba ToRgba(Vec4 color);
Vec4 Over(Vec4 top, Vec4 bottom);

Pixels FromPremultipliedBgra(const uint8_t* bytes, Vec2i size, int pitch);
// Averages squares of `factor` pixels.
Pixels Shrunk(const Pixels& pixels, int factor);

void AddOutline(Pixels& pixels, float width, Vec4 color);
void AddDropShadow(Pixels& pixels, float drop);
// Turns every hue by some degrees, scales the saturation, then multiplies by the tint.
void Recolor(Pixels& pixels, float hue, float saturation, Vec4 tint);

}  // namespace tamwick::pack
