/*
 * Paints square pictures from gradient noise that wraps at its edges, so copies laid side by side
 * show no seam. Each picture seeds a generator with a fixed number, builds its noise fields from
 * it in turn, and has a shared loop work out a colour for each pixel. Because the fields draw from
 * one generator, adding or reordering them changes the ones built later.
 */
#include "engine/world/patterns.h"

#include <random>

namespace tamwick::Patterns {
namespace {

float Unit(std::minstd_rand& random) { return float(random() % 4096) / 4096; }

// Smooth hills and hollows, about 0 to 1, which repeat over the unit square.
class Noise {
public:
    Noise(int cells, std::minstd_rand& random) : m_Cells(cells), m_Slopes(size_t(cells) * cells) {
        for (Vec2& slope : m_Slopes) {
            const float angle = Unit(random) * 2 * Math::Pi;
            slope = {std::cos(angle), std::sin(angle)};
        }
    }

    float At(Vec2 point) const {
        point *= float(m_Cells);
        const Vec2i cell(point);
        const Vec2 inside = point - Vec2(cell);
        const auto corner = [&](int x, int y) {
            // The corner past the last cell wraps to the first: with 4 cells, cell 3 takes its far
            // slopes from column 4 % 4 = 0. Points must not be negative, or the index could be
            // too.
            const Vec2& slope = m_Slopes[(cell.y + y) % m_Cells * m_Cells + (cell.x + x) % m_Cells];
            return slope.x * (inside.x - float(x)) + slope.y * (inside.y - float(y));
        };
        // This weight is flat at both ends, so no crease shows where cells meet.
        const Vec2 blend = inside * inside * (3.0f - 2.0f * inside);
        const float low = Math::LerpUnclamped(corner(0, 0), corner(1, 0), blend.x);
        const float high = Math::LerpUnclamped(corner(0, 1), corner(1, 1), blend.x);
        return 0.5f + 0.75f * Math::LerpUnclamped(low, high, blend.y);
    }

private:
    int m_Cells;
    std::vector<Vec2> m_Slopes;
};

Pixels Paint(int side, const auto& colorAt) {
    Pixels pixels(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Vec3 color = colorAt(Vec2(x, y) / float(side));
            pixels.At(x, y) = Rgba::From({color.r, color.g, color.b});
        }
    }
    return pixels;
}

}  // namespace

Pixels Mottle() {
    constexpr int kSide = 512;
    const Vec3 sunny(0.055f, 0.04f, 0.02f);
    const Vec3 lush(-0.065f, -0.055f, -0.07f);
    std::minstd_rand random(7);
    const Noise broad(4, random);
    const Noise patches(11, random);
    const Noise rims(37, random);
    const Noise flecks(97, random);
    return Paint(kSide, [&](Vec2 point) {
        const float wide = broad.At(point);
        const float level = 0.3f * wide + 0.52f * patches.At(point) + 0.18f * rims.At(point);
        const float fleck = flecks.At(point);
        Vec3 factor = Vec3(1) + sunny * ((wide - 0.55f) * 1.3f);
        factor += sunny * (0.75f * glm::smoothstep(0.545f, 0.575f, level) + 0.6f * glm::smoothstep(0.8f, 0.88f, fleck));
        // Edges given from high to low make the step rise as the level falls: 0.44 lies halfway
        // and gives 0.5.
        factor += lush * (0.7f * glm::smoothstep(0.455f, 0.425f, level) + 0.6f * glm::smoothstep(0.2f, 0.12f, fleck));
        // Halving stores a factor of 1 as mid grey and leaves room for factors above 1.
        return factor / 2.0f;
    });
}

Pixels Ripples() {
    constexpr int kSide = 256;
    std::minstd_rand random(11);
    const Noise swells(4, random);
    const Noise crests(16, random);
    return Paint(kSide, [&](Vec2 point) { return Vec3(swells.At(point), crests.At(point), 0); });
}

}  // namespace tamwick::Patterns
