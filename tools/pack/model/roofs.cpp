/*
 * Builds the surface of a roof element: a body in wall colour under rows of tiles, or four tiled
 * faces that lean together. MakeRoof reads the size and gives a Roofer to RoofOfType, which picks
 * the outline of the slope. Gabled outlines lie in the plane of depth and height, and Section
 * stands them up before Prism stretches them along x. The Roofer knows no other direction for the
 * ridge, so for a ridge along z the sizes are exchanged first and the surface afterwards.
 */
#include "pack/model/shapes.h"

namespace tamwick::pack {
namespace {

// How far the lower edge of a row of tiles stands proud of the row below, and how much darker every other row is.
constexpr float RowLip = 0.05f;
constexpr float RowShade = 0.93f;
constexpr float RidgeShade = 0.86f;

// A roof with its ridge along x.
class Roofer {
public:
    // At least one row is kept, since Hipped and Tiles divide by numbers taken from m_Rows.
    Roofer(const Element& roof, Vec3 size)
        : m_Size(size),
          m_Overhang(roof.Number("overhang", 0.15f)),
          m_Thickness(roof.Number("thick", 0.1f)),
          m_Rows(std::clamp(roof.Integer("rows", 1), 1, 32)) {}

    // `slope` runs from an eave to the ridge, as fractions of half the depth and of the height.
    Surface Gabled(Outline slope, bool twoSided) const {
        for (Vec2& point : slope) point *= Vec2(m_Size.z / 2, m_Size.y);
        // Made before the slope is lengthened, so that the overhang belongs to the tiles and the
        // walls keep to the given size.
        Surface roof = GableEnds(slope, twoSided);
        slope[0] += Math::Normalized(slope[0] - slope[1]) * m_Overhang;
        // A shed has just two points, so slope[1] is its free upper edge. With two sides the last
        // point must stay on the ridge to meet the mirrored half.
        if (!twoSided) slope[1] += Math::Normalized(slope[1] - slope[0]) * m_Overhang;
        Surface side = Tiles(slope);
        roof.Append(side);
        if (!twoSided) return roof;
        side.Transform(Math::Compose({}, Quat(1, 0, 0, 0), {1, 1, -1}));
        roof.Append(side);
        roof.Append(Ridge(), RidgeShade);
        return roof;
    }

    // Stacks one band of four faces per row. The sides move inwards by the same distance, so the
    // shorter one closes first: half-widths of 2.15 and 1.15 give a run of 1.15 and end at 1 and
    // 0, a ridge 2 long.
    Surface Hipped() const {
        const Vec2 eaves = Vec2(m_Size.x, m_Size.z) / 2.0f + m_Overhang;
        const float run = std::min(eaves.x, eaves.y);
        const auto ring = [&](float part, float lift) {
            return Vec3(eaves.x - run * part, m_Size.y * part + lift, eaves.y - run * part);
        };
        Surface roof;
        for (int row = 0; row < m_Rows; ++row) {
            const float low = static_cast<float>(row) / m_Rows, high = static_cast<float>(row + 1) / m_Rows;
            const Vec3 edge = ring(low, m_Thickness + Lip());
            // The upright front of a row. Row 0 starts at the eave and covers the whole thickness;
            // a later row starts where the one below ended.
            Surface band = Band(ring(low, row == 0 ? 0 : m_Thickness), edge);
            band.Append(Band(edge, ring(high, m_Thickness)));
            roof.Append(band, row % 2 ? RowShade : 1);
        }
        return roof;
    }

private:
    static glm::mat3 Section() { return {Vec3(0, 0, 1), Vec3(0, 1, 0), Vec3(1, 0, 0)}; }
    float Lip() const { return m_Rows > 1 ? RowLip : 0; }

    Surface GableEnds(Outline outline, bool twoSided) const {
        // Walks back from the point before the ridge, so that the ridge is not doubled: (-1, 0),
        // (0, 1) gains (1, 0).
        for (size_t at = outline.size() - 1; twoSided && at-- > 0;) outline.push_back(outline[at] * Vec2(-1, 1));
        if (!twoSided) outline.push_back({outline.back().x, 0});
        Surface ends = Prism(outline, Section(), -m_Size.x / 2, m_Size.x / 2);
        for (Surface::Point& point : ends.m_Points) point.m_Wall = true;
        return ends;
    }

    Surface Tiles(const Outline& slope) const {
        const int pieces = static_cast<int>(slope.size()) - 1;
        // Rounded up to give each piece of the slope equally many rows: 5 rows on the 2 pieces of
        // a gambrel become 3 each, 6 in all.
        const int rows = (m_Rows + pieces - 1) / pieces;
        const float reach = m_Size.x / 2 + m_Overhang;
        Surface tiles;
        for (int row = 0; row < rows * pieces; ++row) {
            const Vec2 from = slope[row / rows], to = slope[row / rows + 1];
            const Vec2 low = glm::mix(from, to, static_cast<float>(row % rows) / rows);
            const Vec2 high = glm::mix(from, to, static_cast<float>(row % rows + 1) / rows);
            const Vec2 up = -EdgeNormal(from, to);
            const bool atBend = (row + 1) % rows == 0 && row + 1 < rows * pieces;
            // Below a bend the upper edge already follows the next piece, which keeps a wedge from
            // opening between the two slabs.
            const Vec2 upAtTop = atBend ? -EdgeNormal(to, slope[row / rows + 2]) : up;
            const Outline slab{low, high, high + upAtTop * m_Thickness, low + up * (m_Thickness + Lip())};
            tiles.Append(Prism(slab, Section(), -reach, reach), row % 2 ? RowShade : 1);
        }
        return tiles;
    }

    Surface Ridge() const {
        const float t = m_Thickness, y = m_Size.y, reach = m_Size.x / 2 + m_Overhang + t / 4;
        return Prism({{0, y - t / 4}, {t * 1.3f, y + t / 2}, {0, y + t * 1.7f}, {-t * 1.3f, y + t / 2}}, Section(),
                     -reach, reach);
    }

    // The four faces between two level rectangles, each given by its highest corner.
    static Surface Band(Vec3 low, Vec3 high) {
        const Vec3 corners[] = {{1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}};
        Surface band;
        for (int side = 0; side < 4; ++side) {
            const Vec3 a = corners[side], b = corners[(side + 1) % 4];
            band.AddFace({low * a, low * b, high * b, high * a}, a + b);
        }
        return band;
    }

    Vec3 m_Size;
    float m_Overhang, m_Thickness;
    int m_Rows;
};

Surface RoofOfType(const Element& roof, const Roofer& roofer) {
    const std::string type = roof.Get("type", "gable");
    if (type == "gable") return roofer.Gabled({{-1, 0}, {0, 1}}, true);
    if (type == "gambrel") return roofer.Gabled({{-1, 0}, {-0.62f, 0.68f}, {0, 1}}, true);
    if (type == "barrel")
        return roofer.Gabled({{-1, 0}, {-0.9f, 0.42f}, {-0.68f, 0.73f}, {-0.37f, 0.93f}, {0, 1}}, true);
    if (type == "shed") return roofer.Gabled({{-1, 0}, {1, 1}}, false);
    if (type == "hip") return roofer.Hipped();
    roof.Fail("\"type\" is gable, gambrel, barrel, shed or hip");
}

}  // namespace

Surface MakeRoof(const Element& roof) {
    const Vec3 size = roof.Vector("size", Vec3(1));
    if (roof.Get("ridge", "x") == "x") return RoofOfType(roof, Roofer(roof, size));
    Surface surface = RoofOfType(roof, Roofer(roof, {size.z, size.y, size.x}));
    // Exchanges x and z, which mirrors rather than turns. Sculpture::AddSurface settles the
    // winding by the normals later.
    surface.Transform(Mat4(glm::mat3(Vec3(0, 0, 1), Vec3(0, 1, 0), Vec3(1, 0, 0))));
    return surface;
}

}  // namespace tamwick::pack
