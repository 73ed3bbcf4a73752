/*
 * Shapes the island from its tiles. The constructor uses DepthIn to measure, for each spot of a
 * lattice, how far it lies inside land, turf and hill, in tiles and negative outside; it smooths
 * these depths, bends them with Noise and stores them as Spots. At blends the four spots around a
 * point, and Spot::Height turns the blended depths into a height.
 */
#include "pack/data/landscape.h"

#include <algorithm>
#include <functional>

#include "pack/source/dice.h"

namespace tamwick::pack {
namespace {

constexpr float Reach = 6;         // distances are capped at this many tiles
constexpr float BankWidth = 0.4f;  // from the last land tile to the waterline
constexpr float RiverCut = 0.75f;
constexpr float LipDrop = 0.14f;
constexpr float CliffHeight = 2.5f, UpperCliffHeight = 1.6f;

// A number for each spot of the landscape's lattice.
class Field {
public:
    Field(glm::ivec2 size, float value) : m_Size(size), m_Values(static_cast<size_t>(size.x) * size.y, value) {}

    float& operator()(int x, int y) {
        // Outside coordinates read the border's value, so Spread and Blur need no special case at
        // the edges.
        return m_Values[std::clamp(y, 0, m_Size.y - 1) * m_Size.x + std::clamp(x, 0, m_Size.x - 1)];
    }

    // Turns zeros among large values into the distance to the nearest zero, in two sweeps.
    void Spread() {
        constexpr float Step = 1.0f / Landscape::SpotsPerTile, Diagonal = Step * 1.414f;
        Field& self = *this;
        // The first sweep carries distances towards higher x and y, the second back again. Both
        // work in place, so one sweep can take a distance across the whole field.
        for (const int d : {1, -1}) {
            for (int y = d > 0 ? 0 : m_Size.y - 1; y >= 0 && y < m_Size.y; y += d) {
                for (int x = d > 0 ? 0 : m_Size.x - 1; x >= 0 && x < m_Size.x; x += d) {
                    self(x, y) = std::min({self(x, y), self(x - d, y) + Step, self(x, y - d) + Step,
                                           self(x - d, y - d) + Diagonal, self(x + d, y - d) + Diagonal});
                }
            }
        }
    }

    void Blur(int passes) {
        for (int pass = 0; pass < 2 * passes; ++pass) {
            const int dx = pass % 2, dy = 1 - dx;
            // Averages from a copy, or values already smoothed would leak into their neighbours.
            // Even passes go along y, odd ones along x.
            Field before = *this;
            for (int y = 0; y < m_Size.y; ++y) {
                for (int x = 0; x < m_Size.x; ++x) {
                    (*this)(x, y) = (before(x - dx, y - dy) + before(x, y) + before(x + dx, y + dy)) / 3;
                }
            }
        }
    }

    glm::ivec2 m_Size;
    std::vector<float> m_Values;
};

// How far inside the tiles that pass the test each spot lies.
Field DepthIn(const IslandMap& map, const TileRect& extent, glm::ivec2 size,
              const std::function<bool(const TileKind&)>& inside) {
    Field toInside(size, Reach), toOutside(size, Reach);
    for (const Tile& tile : extent.Tiles()) {
        Field& field = inside(map.At(tile)) ? toInside : toOutside;
        const glm::ivec2 corner = (tile - extent.m_Low) * Landscape::SpotsPerTile;
        // Border spots count for the tiles on both sides, so a depth is exactly 0 where inside
        // meets outside.
        for (int y = 0; y <= Landscape::SpotsPerTile; ++y) {
            for (int x = 0; x <= Landscape::SpotsPerTile; ++x) field(corner.x + x, corner.y + y) = 0;
        }
    }
    toInside.Spread();
    toOutside.Spread();
    // Half a tile inside, the distances are 0.5 and 0, which gives 0.5; half a tile outside gives
    // -0.5.
    for (size_t i = 0; i < toOutside.m_Values.size(); ++i) toOutside.m_Values[i] -= toInside.m_Values[i];
    return toOutside;
}

float Ramp(float value, float from, float width) { return std::clamp((value - from) / width, 0.0f, 1.0f); }

}  // namespace

float Noise(glm::vec2 at) {
    // Floor comes before the cast, which would otherwise round towards zero and put -0.5 into the
    // same cell as 0.5.
    const glm::ivec2 cell(glm::floor(at));
    const glm::vec2 t = glm::smoothstep(0.0f, 1.0f, at - glm::vec2(cell));
    // Seeded by the corner itself, so neighbouring cells agree on shared corners and the noise has
    // no seams.
    const auto corner = [&](int x, int y) { return Dice((cell.x + x) * 7919 + (cell.y + y) * 104729).Between(-1, 1); };
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), t.x), glm::mix(corner(0, 1), corner(1, 1), t.x), t.y);
}

// Blends depths, not heights, so Height can still place a cliff or lip between two spots of the
// lattice.
Spot Spot::Between(const Spot& a, const Spot& b, float t) {
    return {glm::mix(a.m_At, b.m_At, t), glm::mix(a.m_Shore, b.m_Shore, t), glm::mix(a.m_Turf, b.m_Turf, t),
            glm::mix(a.m_Hill, b.m_Hill, t)};
}

float Spot::Height() const {
    using namespace Profile;
    // Turf lies at 0, and on a hill the two cliffs add up to 2.5 + 1.6 = 4.1.
    if (m_Turf >= 0) {
        return CliffHeight * Ramp(m_Hill, 0, CliffWidth) + UpperCliffHeight * Ramp(m_Hill, UpperCliff, CliffWidth);
    }
    if (m_Turf >= -LipWidth) return LipDrop * m_Turf / LipWidth;
    // Under water the ground falls one unit for each tile from the shore. Past this line the
    // divisor is positive: with a shore depth of 0.6 and a point 0.2 past the lip, the weight is
    // 0.6 / 0.8, three quarters of the way up to the lip.
    if (m_Shore <= 0) return WaterLevel + m_Shore;
    // From the turf's lip down to the water: a beach where there is room, a steep bank where there is none.
    return glm::mix(WaterLevel, -LipDrop, m_Shore / (m_Shore - m_Turf - LipWidth));
}

Landscape::Landscape(const IslandMap& map, const TileRect& extent)
    : m_Low(extent.m_Low), m_Size((extent.m_High - extent.m_Low + 1) * SpotsPerTile + 1) {
    const auto depthIn = [&](auto test) { return DepthIn(map, extent, m_Size, test); };
    Field land = depthIn([](const TileKind& kind) { return kind.m_Ground != Ground::Water; });
    Field turf =
        depthIn([](const TileKind& kind) { return kind.m_Ground == Ground::Grass || kind.m_Ground == Ground::Hill; });
    Field hill = depthIn([](const TileKind& kind) { return kind.m_Ground == Ground::Hill; });
    Field buildable = depthIn([](const TileKind& kind) { return kind.IsBuildable(); });
    Field river = depthIn([](const TileKind& kind) { return kind.m_Legend->Flag("fresh"); });
    // Buildable is left unsmoothed, because it sets the least depth of the turf below.
    river.Blur(2);
    land.Blur(4);
    turf.Blur(3);
    hill.Blur(1);

    for (int y = 0; y < m_Size.y; ++y) {
        for (int x = 0; x < m_Size.x; ++x) {
            Spot spot{glm::vec2(m_Low) + glm::vec2(x, y) / float{SpotsPerTile}};
            const float wobble = Noise(spot.m_At * 0.6f) * 0.2f;
            // Smoothing would silt a river up, so it cuts into its banks instead; land to build on stays whole.
            const float bank = -river(x, y) - RiverCut;
            // Inside buildable tiles the depth is 0 or more, so the turf comes to at least 0.1
            // whatever noise and river do.
            spot.m_Turf = std::max(std::min(turf(x, y), bank) + wobble, buildable(x, y)) + 0.1f;
            // Keeps the shore depth at least 0.3 above the turf's, so the water stays clear of the
            // turf's edge.
            spot.m_Shore = std::max(std::min(land(x, y), bank) + wobble + BankWidth, spot.m_Turf + BankWidth * 0.75f);
            // Wherever a hill rises, the turf depth is at least 0.15, so Height, which asks for
            // turf first, finds the cliff.
            spot.m_Hill = std::min(hill(x, y) + Noise(spot.m_At * 1.3f) * 0.18f, spot.m_Turf - 0.15f);
            m_Spots.push_back(spot);
        }
    }
}

Spot Landscape::At(glm::vec2 tiles) const {
    const glm::vec2 lattice = (tiles - glm::vec2(m_Low)) * float{SpotsPerTile};
    // Stops one short of the last spot, since the blend reads the next one in both directions. A
    // point outside the lattice gets a t below 0 or above 1 and is extrapolated.
    const glm::ivec2 cell = glm::clamp(glm::ivec2(glm::floor(lattice)), glm::ivec2(0), m_Size - 2);
    const glm::vec2 t = lattice - glm::vec2(cell);
    const Spot* low = &m_Spots[cell.y * m_Size.x + cell.x];
    const Spot* high = low + m_Size.x;
    return Spot::Between(Spot::Between(low[0], low[1], t.x), Spot::Between(high[0], high[1], t.x), t.y);
}

}  // namespace tamwick::pack
