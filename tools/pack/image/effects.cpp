/*
 * Works on pictures pixel by pixel: bytes become float vectors, are changed, and are rounded back
 * to bytes. Where colours are blended or averaged, they are first weighted by alpha and afterwards
 * divided by it, so the hidden colour of transparent pixels does not bleed in. The outline and the
 * shadow share one routine that lays a colour behind the picture; they differ in how they work out
 * its cover.
 */
#include "pack/image/effects.h"

namespace tamwick::pack {
namespace {

constexpr Vec4 DropShadowColor{0.23f, 0.14f, 0.07f, 0.35f};

float AlphaAt(const Pixels& pixels, int x, int y) {
    const bool inside = x >= 0 && y >= 0 && x < pixels.width && y < pixels.height;
    return inside ? pixels.At(x, y).a / 255.0f : 0;
}

// Paints `color` behind the picture, as strongly as `cover(original, x, y)` says.
void Underlay(Pixels& pixels, Vec4 color, auto cover) {
    // The cover must be read from an untouched copy. In the picture itself, pixels painted earlier
    // in the loop would count as part of the shape and the edge would creep outwards.
    const Pixels original = pixels;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            Rgba& pixel = pixels.At(x, y);
            // Nothing shows through an opaque pixel, so the costly cover is not worked out for it.
            if (pixel.a == 255) continue;
            pixel = ToRgba(Over(ToVector(pixel), Vec4(Vec3(color), color.a * cover(original, x, y))));
        }
    }
}

// Without alpha there is no colour to recover; returning zero avoids dividing by it.
Vec4 Unmultiplied(Vec4 color) { return color.a > 0 ? Vec4(Vec3(color) / color.a, color.a) : Vec4(0); }
Vec4 Multiplied(Vec4 color) { return {Vec3(color) * color.a, color.a}; }

}  // namespace

Vec4 ToVector(Rgba color) { return Vec4(color.r, color.g, color.b, color.a) / 255.0f; }

Rgba ToRgba(Vec4 color) {
    // Clamping comes first so that a byte cannot overflow. The half rounds to the nearest: 0.5
    // becomes 128, and 1 becomes 255.5, cut to 255.
    const glm::u8vec4 bytes(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
    return {bytes.r, bytes.g, bytes.b, bytes.a};
}

Vec4 Over(Vec4 top, Vec4 bottom) { return Unmultiplied(Multiplied(top) + Multiplied(bottom) * (1 - top.a)); }

Pixels FromPremultipliedBgra(const uint8_t* bytes, Vec2i size, int pitch) {
    Pixels pixels(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // Rows are `pitch` bytes apart, which can be more than four times the width.
            const uint8_t* bgra = bytes + y * pitch + x * 4;
            pixels.At(x, y) = ToRgba(Unmultiplied(ToVector({bgra[2], bgra[1], bgra[0], bgra[3]})));
        }
    }
    return pixels;
}

Pixels Shrunk(const Pixels& pixels, int factor) {
    // Rows and columns left over by the division are dropped: a width of 10 by a factor of 3 gives
    // 3, and the last column is ignored.
    Pixels small(pixels.width / factor, pixels.height / factor);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            Vec4 sum(0);
            for (int sample = 0; sample < factor * factor; ++sample) {
                sum += Multiplied(ToVector(pixels.At(x * factor + sample % factor, y * factor + sample / factor)));
            }
            small.At(x, y) = ToRgba(Unmultiplied(sum / static_cast<float>(factor * factor)));
        }
    }
    return small;
}

void AddOutline(Pixels& pixels, float width, Vec4 color) {
    const int reach = static_cast<int>(std::ceil(width));
    Underlay(pixels, color, [=](const Pixels& original, int x, int y) {
        float cover = 0;
        for (int dy = -reach; dy <= reach && cover < 1; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                // With a width of 2, an opaque pixel 2 away gives 2 + 1 - 2 = 1, full cover; one
                // at (1, 2), about 2.24 away, gives 0.76.
                const float alpha = AlphaAt(original, x + dx, y + dy);
                // A partly covered pixel has its edge that much further away.
                if (alpha > 0.3f) cover = std::max(cover, width + alpha - glm::length(Vec2(dx, dy)));
            }
        }
        return std::min(cover, 1.0f);
    });
}

void AddDropShadow(Pixels& pixels, float drop) {
    const int offset = static_cast<int>(std::round(drop));
    const int blur = std::max(1, offset / 2);
    Underlay(pixels, DropShadowColor, [=](const Pixels& original, int x, int y) {
        float sum = 0;
        for (int dy = -blur; dy <= blur; ++dy) {
            // Looking up by `offset` makes the shadow fall below the shape. A drop of 6 pixels
            // averages the 7 by 7 square centred 6 rows higher.
            for (int dx = -blur; dx <= blur; ++dx) sum += AlphaAt(original, x + dx, y + dy - offset);
        }
        return sum / static_cast<float>((2 * blur + 1) * (2 * blur + 1));
    });
}

void Recolor(Pixels& pixels, float hue, float saturation, Vec4 tint) {
    constexpr Vec3 Brightness{0.3f, 0.59f, 0.11f};
    // Turning about the grey diagonal leaves greys as they are; 120 degrees takes red to green.
    const Quat turn = glm::angleAxis(glm::radians(hue), glm::normalize(Vec3(1)));
    for (Rgba& pixel : pixels.data) {
        const Vec4 color = ToVector(pixel);
        const Vec3 turned = turn * Vec3(color);
        pixel = ToRgba(Vec4(glm::mix(Vec3(glm::dot(turned, Brightness)), turned, saturation), color.a) * tint);
    }
}

}  // namespace tamwick::pack
