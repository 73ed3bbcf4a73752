#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "pack/data/island_map.h"

namespace tamwick::pack {

constexpr float WaterLevel = -1;

// A point of the island, with its distances in tiles inside three outlines (negative outside).
struct Spot {
    glm::vec2 m_At{0};  // in tiles
    float m_Shore = 0;  // the waterline
    float m_Turf = 0;   // the edge of the grass
    float m_Hill = 0;   // the foot of the cliffs

    static Spot Between(const Spot& a, const Spot& b, float t);
    float Height() const;
    glm::vec3 Position() const { return {m_At.x * TileWidth, Height(), m_At.y * TileWidth}; }
};

// The profile of the land across those outlines.
namespace Profile {
constexpr float LipWidth = 0.07f;  // the rounded edge of the turf
constexpr float CliffWidth = 0.45f;
constexpr float UpperCliff = 2.4f;  // where a hill's second step begins
}  // namespace Profile

// The square tiles of the map, smoothed into natural outlines.
class Landscape {
public:
    static constexpr int SpotsPerTile = 2;

    Landscape(const IslandMap& map, const TileRect& extent);

    // Anywhere within the extent.
    Spot At(glm::vec2 tiles) const;

private:
    Tile m_Low;
    glm::ivec2 m_Size;
    std::vector<Spot> m_Spots;
};

// Smooth noise in -1..1 with features about one unit wide.
float Noise(glm::vec2 at);

}  // namespace tamwick::pack
