/*
 * Turns colours with float channels into bytes and saves pictures as PNG files.
 */
#include "engine/gfx/pixels.h"

#include <stb_image_write.h>

namespace tamwick {
namespace {

// Rounds to the nearest: 0.5 gives 128. Negative values and NaN give 0.
uint8_t ToByte(float value) { return value > 0 ? uint8_t(std::min(value, 1.0f) * 255 + 0.5f) : 0; }

}  // namespace

Rgba Rgba::From(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

Rgba Rgba::Premultiplied(const Color& color) {
    const float alpha = Math::Clamp01(color.a);
    return From((color * alpha).WithAlpha(alpha));
}

bool Pixels::SavePng(const std::filesystem::path& path) const {
    // Stride 0 means rows without gaps.
    return !data.empty() && stbi_write_png(path.c_str(), width, height, sizeof(Rgba), data.data(), 0) != 0;
}

}  // namespace tamwick
