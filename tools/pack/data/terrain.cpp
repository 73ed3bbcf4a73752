/*
 * Makes the ground and water meshes for one chunk of the island. The chunk is first divided into
 * triangles of Spots, which carry their distances to the outlines. For the ground, each triangle
 * is cut against the bands of each Surface, and the pieces get that surface's normals and colours;
 * the water keeps its triangles whole and flat. MeshBuilder then joins the polygons into indexed
 * triangles, relying on them being convex and on their winding facing up.
 */
#include "pack/data/terrain.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

namespace tamwick::pack {
namespace {

using Polygon = std::vector<Spot>;

// As a band's limit this cuts nothing away, since no distance comes near it, which leaves the band
// open on that side.
constexpr float Far = std::numeric_limits<float>::max();
constexpr float WetWidth = 0.16f;   // of the dark sand above the waterline
constexpr float Submerged = -0.1f;  // the ground goes on this far under the water
constexpr float RimWidth = 0.09f;   // a pale edge, which outlines the banks that face away
constexpr float ShallowsWidth = 4.5f;
constexpr float SurfWidth = 1.0f;

// A range of one of a spot's distances.
struct Band {
    // A pointer to a member, so that one Clip serves the shore, the turf and the hill.
    float Spot::* m_Distance;
    float m_From;
    float m_To;
};

// Level points straight up, Smooth follows the slope of the landscape, and Faceted gives a whole
// polygon one normal, for hard rock faces.
enum class Shading { Level, Smooth, Faceted };

// One kind of ground: where it lies, and its colour there.
struct Surface {
    std::vector<Band> m_Bands;
    Shading m_Shading;
    std::function<glm::vec4(const Spot&)> m_Color;
};

// The part of the polygon where sign * (distance - limit) is not negative.
Polygon Clip(const Polygon& polygon, float Spot::* distance, float limit, float sign) {
    Polygon kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Spot& from = polygon[i];
        const Spot& to = polygon[(i + 1) % polygon.size()];
        // Signed distances to the cut, positive on the side that is kept. With a = 3 and b = -1
        // the edge crosses at 3 / 4 of the way from `from` to `to`.
        const float a = sign * (from.*distance - limit), b = sign * (to.*distance - limit);
        if (a >= 0) kept.push_back(from);
        // The strict comparisons add no crossing where an end lies exactly on the limit; that
        // corner is kept once by the line above. An empty polygon skips the loop and stays empty.
        if ((a > 0 && b < 0) || (a < 0 && b > 0)) kept.push_back(Spot::Between(from, to, a / (a - b)));
    }
    return kept;
}

// Cutting along the outlines gives every surface a crisp, curved edge however coarse the grid.
Polygon Within(Polygon polygon, const std::vector<Band>& bands) {
    for (const Band& band : bands) {
        // Cuts away what lies below the band, then what lies above it. A polygon wholly outside
        // ends up empty and stays so through the remaining bands.
        polygon = Clip(Clip(polygon, band.m_Distance, band.m_From, 1), band.m_Distance, band.m_To, -1);
    }
    return polygon;
}

// Two triangles to a tile where `plain` holds all over it, and a finer grid elsewhere.
std::vector<Polygon> Triangles(const Landscape& landscape, const TileRect& chunk, bool (*plain)(const Spot&)) {
    std::vector<Polygon> triangles;
    for (const Tile& tile : chunk.Tiles()) {
        // Only the tile's centre is tested, so `plain` has to leave enough margin to hold at the
        // corners too. A plain tile gives 2 triangles, another one 2 * 2 * 2 = 8.
        const int cuts = plain(landscape.At(glm::vec2(tile) + 0.5f)) ? 1 : Landscape::SpotsPerTile;
        for (const glm::ivec2& cell : TileRect{Tile(0), Tile(cuts - 1)}.Tiles()) {
            const auto corner = [&](int x, int y) {
                // For tile 5 with two cuts, the corners of cell 1 lie at 5 + 1 / 2 = 5.5 and 5 + 2
                // / 2 = 6.
                return landscape.At(glm::vec2(tile) + glm::vec2(cell.x + x, cell.y + y) / static_cast<float>(cuts));
            };
            // This order of corners makes the cross product in NormalAt point up. Reversing it
            // would turn the faceted normals downwards.
            triangles.push_back({corner(0, 0), corner(0, 1), corner(1, 1)});
            triangles.push_back({corner(0, 0), corner(1, 1), corner(1, 0)});
        }
    }
    return triangles;
}

// Gathers convex polygons into a mesh, sharing the vertices that are the same.
class MeshBuilder {
public:
    void Add(const std::vector<MeshVertex>& corners) {
        // A fan around the first corner: five corners give 0 1 2, 0 2 3 and 0 3 4. Fewer than
        // three add nothing, so pieces that were clipped away need no test by the caller.
        for (size_t i = 2; i < corners.size(); ++i) {
            for (const size_t corner : {size_t{0}, i - 1, i}) m_Mesh.solid.push_back(IndexOf(corners[corner]));
        }
    }

    MeshData m_Mesh;

private:
    uint32_t IndexOf(const MeshVertex& vertex) {
        // Rounding lets vertices that differ only by float error share an index: positions to a
        // thousandth, normals to a twentieth. The normal's y is left out because it follows from x
        // and z for a unit normal that points up.
        const glm::ivec3 p(glm::round(vertex.position * 1000.0f)), n(glm::round(vertex.normal * 20.0f));
        const std::array key{p.x, p.y, p.z, n.x, n.z, int{vertex.color.r}, int{vertex.color.g}, int{vertex.color.b}};
        // The index is the vertex count before the push below, which is the place the new vertex
        // takes. A repeat finds the existing entry, and the first vertex is the one kept.
        const auto [entry, added] = m_Indices.try_emplace(key, static_cast<uint32_t>(m_Mesh.vertices.size()));
        if (added) m_Mesh.vertices.push_back(vertex);
        return entry->second;
    }

    std::map<std::array<int, 8>, uint32_t> m_Indices;
};

Rgba Packed(glm::vec4 color) {
    const glm::ivec4 c(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
    return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255};
}

glm::vec3 NormalAt(const Landscape& landscape, const Spot& spot, const Polygon& polygon, Shading shading) {
    const glm::vec3 up{0, 1, 0};
    if (shading == Shading::Level) return up;
    if (shading == Shading::Faceted) {
        // The tiny upward start keeps normalize from dividing by zero when a sliver of a polygon
        // has no area.
        glm::vec3 area = up * 1e-6f;
        const glm::vec3 first = polygon[0].Position();
        for (size_t i = 2; i < polygon.size(); ++i) {
            // Each cross product is as long as twice its triangle's area, so larger triangles
            // count for more in the sum.
            area += cross(polygon[i - 1].Position() - first, polygon[i].Position() - first);
        }
        return normalize(area);
    }
    // Gentler than the true slope, so that beaches stay sunny on every side.
    constexpr float Step = 0.4f;
    const auto rise = [&](glm::vec2 d) {
        return landscape.At(spot.m_At + d).Height() - landscape.At(spot.m_At - d).Height();
    };
    // The heights are 2 * Step tiles apart, but 5 * Step is used as the run, so a slope of 1 is
    // shaded as 0.4. The samples reach 0.4 tiles past the spot, so the landscape's extent must go
    // beyond the chunk by at least that.
    return normalize(glm::vec3{-rise({Step, 0}), 5 * Step * TileWidth, -rise({0, Step})});
}

std::vector<Surface> Surfaces(const Palette& palette) {
    using namespace Profile;
    const auto named = [&](std::string_view name) { return palette.Parse(name).value(); };
    const auto blend = [&](std::string_view from, std::string_view to, auto share) {
        // The colours and the share function are captured by value because the returned function
        // outlives the locals here.
        return [a = named(from), b = named(to), share](const Spot& spot) {
            return glm::mix(a, b, std::clamp(share(spot), 0.0f, 1.0f));
        };
    };
    const auto mottle = [](const Spot& s) {
        return 0.55f + Noise(s.m_At * 0.22f) * 0.5f + Noise(s.m_At * 0.7f) * 0.2f;
    };
    // The gap between waterline and turf edge tells how steep a bank is: 0.62 tiles or wider gives
    // 0, the pale sand; 0.5 gives 0.48; 0.37 or narrower gives 1, the dark tone.
    const auto steepness = [](const Spot& s) { return (0.62f - (s.m_Shore - s.m_Turf)) * 4; };
    // Colours rock by height, so it forms layers, which the noise bends a little.
    const auto strata = [](const Spot& s) { return s.Height() / 3.5f + Noise(s.m_At * 2.0f) * 0.25f; };

    // Between these two lie the rim, from 0 to RimWidth, and the lip, from -LipWidth to 0.
    // Neighbouring surfaces share their limits, here and on the hill and the shore, so their
    // pieces meet without gaps; changing a number on one side only would open a crack or an
    // overlap.
    const Band turf{&Spot::m_Turf, RimWidth, Far}, bare{&Spot::m_Turf, -Far, -LipWidth};
    const auto hill = [](float from, float to) { return Band{&Spot::m_Hill, from, to}; };
    const auto highGrass = blend("grass", "grass+18", mottle);
    const auto rock = blend("#A08F80", "#DCD0BE", strata);
    return {
        {{turf, hill(-Far, 0)}, Shading::Level, blend("grass_dark", "grass+6", mottle)},
        {{hill(0, CliffWidth)}, Shading::Faceted, rock},
        {{hill(CliffWidth, UpperCliff)}, Shading::Level, highGrass},
        {{hill(UpperCliff, UpperCliff + CliffWidth)}, Shading::Faceted, rock},
        {{hill(UpperCliff + CliffWidth, Far)}, Shading::Level, highGrass},
        {{{&Spot::m_Turf, 0, RimWidth}}, Shading::Level, blend("grass+18", "grass+28", mottle)},
        {{{&Spot::m_Turf, -LipWidth, 0}}, Shading::Smooth, blend("foliage", "grass_dark-10", mottle)},
        {{bare, {&Spot::m_Shore, WetWidth, Far}}, Shading::Smooth, blend("sand", "#C99A62", steepness)},
        {{bare, {&Spot::m_Shore, Submerged, WetWidth}}, Shading::Smooth, blend("#E2C98A", "#A87B4C", steepness)},
    };
}

}  // namespace

MeshData GroundMesh(const Landscape& landscape, const Palette& palette, const TileRect& chunk) {
    // A corner is at most about 0.71 tiles from the centre, so a margin of 1.2 leaves some 0.49 at
    // the corners, clear of the rim and the cliff foot that need the finer grid.
    const auto inland = [](const Spot& spot) { return spot.m_Turf > 1.2f && spot.m_Hill < -1.2f; };
    const std::vector<Polygon> triangles = Triangles(landscape, chunk, inland);
    MeshBuilder builder;
    for (const Surface& surface : Surfaces(palette)) {
        for (const Polygon& triangle : triangles) {
            // Each triangle is tried against each surface. One that straddles an outline yields a
            // piece for both sides, while most other combinations come out empty.
            const Polygon piece = Within(triangle, surface.m_Bands);
            std::vector<MeshVertex> corners;
            for (const Spot& spot : piece) {
                const glm::vec3 normal = NormalAt(landscape, spot, piece, surface.m_Shading);
                corners.push_back({spot.Position(), normal, Packed(surface.m_Color(spot))});
            }
            builder.Add(corners);
        }
    }
    // The mesh is a member of a local, which a plain return would copy, so the move is spelled
    // out.
    return std::move(builder.m_Mesh);
}

MeshData WaterMesh(const Landscape& landscape, const Palette& palette, const TileRect& chunk) {
    const glm::vec4 shallows = palette.Parse("shallows").value(), sea = palette.Parse("sea").value();
    const auto offshore = [](const Spot& spot) { return spot.m_Shore < -1.2f; };
    MeshBuilder builder;
    for (const Polygon& triangle : Triangles(landscape, chunk, offshore)) {
        // Drops a triangle only when all its corners are above the wet sand. Those that cross the
        // waterline stay whole and run on under the beach, where the ground hides their edge.
        if (std::ranges::all_of(triangle, [](const Spot& spot) { return spot.m_Shore > WetWidth; })) continue;
        std::vector<MeshVertex> corners;
        for (const Spot& spot : triangle) {
            const glm::vec3 position{spot.m_At.x * TileWidth, WaterLevel, spot.m_At.y * TileWidth};
            // Colour deepens with the distance from the shore: 0 at the waterline, 0.5 at 2.25
            // tiles out, 1 from 4.5 tiles.
            const float depth = glm::smoothstep(0.0f, ShallowsWidth, -spot.m_Shore);
            // 1 at the waterline, 0.5 half a tile out and 0 from one tile on. Under the land it
            // rises above 1, as there is no upper clamp.
            const float nearness = std::max(0.0f, 1 + spot.m_Shore / SurfWidth);
            corners.push_back({position, {0, 1, 0}, Packed(glm::mix(shallows, sea, depth)), {nearness, 0}});
        }
        builder.Add(corners);
    }
    return std::move(builder.m_Mesh);
}

}  // namespace tamwick::pack
