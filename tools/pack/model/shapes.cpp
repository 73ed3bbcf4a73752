/*
 * Makes the surface of one shape element. MakeShape finds the row of Kinds for the tag, allows the
 * attributes listed there and calls the maker. Round shapes draw a profile and spin it through
 * Turned, flat ones pass an outline and axes to FlatPolygon or Prism, and boxes and tubes join
 * their points themselves. A shape with "to" takes its length from Height and is laid between its
 * ends by RodPose afterwards. Makers may leave wrong winding and triangles without area, which
 * Sculpture::AddSurface corrects.
 */
#include "pack/model/shapes.h"

#include <fmt/format.h>

namespace tamwick::pack {
namespace {

// With so few sides a shape is meant to be angular.
constexpr int MostFacetedSides = 5;

int Sides(const Element& shape, int fallback) { return std::clamp(shape.Integer("sides", fallback), 3, 128); }
int Roundings(const Element& shape) { return std::clamp(shape.Integer("round", 0), 0, 4); }
bool IsRod(const Element& shape) { return shape.Has("to"); }

float Height(const Element& shape, float fallback) {
    if (!IsRod(shape)) return shape.Number("h", fallback);
    return glm::distance(shape.Vector("from", Vec3(0)), shape.Vector("to", Vec3(0)));
}

template <class Point>
std::vector<Point> Points(const Element& shape, size_t fewest) {
    const std::vector<float> numbers = shape.Numbers("points");
    const size_t width = Point::length();
    // Six numbers make three points in the plane or two in space; a remainder is refused.
    if (numbers.size() % width != 0 || numbers.size() < fewest * width) {
        shape.Fail(fmt::format("needs {} or more points of {} numbers each", fewest, width));
    }
    std::vector<Point> points(numbers.size() / width);
    for (size_t at = 0; at < numbers.size(); ++at) points[at / width][static_cast<int>(at % width)] = numbers[at];
    return points;
}

// Across, up and outwards, for a flat shape.
glm::mat3 FaceAxes(const Element& shape, std::string_view fallback) {
    const std::string face = shape.Get("face", fallback);
    const float sign = face.starts_with('-') ? -1 : 1;
    const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    if (HasWord("x -x +x", face)) return {z, y, x * sign};
    if (HasWord("y -y +y", face)) return {x, z, y * sign};
    if (HasWord("z -z +z", face)) return {x, y, z * sign};
    shape.Fail("\"face\" is x, -x, y, -y, z or -z");
}

bool LiesFlat(const glm::mat3& axes) { return axes[2].y != 0; }

// Each corner is three points, one on each of its faces, so that the bevels between them shade as if round.
Surface BevelledBox(Vec3 half, float bevel) {
    Surface box;
    // Bits 0, 1 and 2 of a corner give its side in x, y and z, and its point on the face of an
    // axis has the index corner * 3 + axis. Without a bevel the three points coincide.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        for (int axis = 0; axis < 3; ++axis) {
            const Vec3 normal = glm::mat3(1)[axis] * sign;
            box.Add((half - bevel) * sign + normal * bevel, normal);
        }
        const auto first = static_cast<uint32_t>(corner * 3);
        box.m_Triangles.push_back({first, first + 1, first + 2});
    }
    // Each axis adds the two faces across it and the four edges along it, 6 faces and 12 edges in
    // all. An edge joins the points that its two corners have on the faces beside it.
    for (uint32_t axis = 0; axis < 3; ++axis) {
        const uint32_t next = (axis + 1) % 3, last = (axis + 2) % 3;
        const uint32_t along = 1 << axis, u = 1 << next, v = 1 << last;
        for (const uint32_t base : {0u, along}) {
            box.AddQuad(base * 3 + axis, (base | u) * 3 + axis, (base | u | v) * 3 + axis, (base | v) * 3 + axis);
        }
        for (const uint32_t edge : {0u, u, v, u | v}) {
            box.AddQuad(edge * 3 + next, (edge | along) * 3 + next, (edge | along) * 3 + last, edge * 3 + last);
        }
    }
    return box;
}

Surface Box(const Element& shape) {
    Vec3 size = glm::abs(shape.Vector("size", Vec3(IsRod(shape) ? 0.1f : 1)));
    // The ends already fix the height of a rod, so two numbers in "size" mean width and depth.
    if (IsRod(shape)) size = {size.x, Height(shape, 1), shape.Numbers("size").size() == 2 ? size.y : size.z};
    const Vec3 half = size / 2.0f;
    Surface box = BevelledBox(half, std::clamp(shape.Number("bevel", 0), 0.0f, std::min({half.x, half.y, half.z})));
    const Vec2 taper = shape.Vector("taper", Vec2(1));
    // What is lost per unit of height: 2 high with a taper of 0.5 gives 0.25, so the top is scaled
    // by 0.5. The y part is 0 and leaves the height alone.
    const Vec3 shrink = Vec3(1 - taper.x, 0, 1 - taper.y) / std::max(size.y, 1e-4f);
    for (Surface::Point& point : box.m_Points) {
        // The box must stand on y = 0 before it is tapered, because the taper counts from the
        // bottom. The normals of leaning sides are then tilted by the same slope.
        point.m_Position.y += half.y;
        point.m_Position *= 1.0f - shrink * point.m_Position.y;
        point.m_Normal.y += glm::dot(glm::abs(point.m_Normal), shrink * half);
    }
    return box;
}

Surface Turned(const Element& shape, const Outline& profile, int usualSides) {
    const int sides = Sides(shape, usualSides);
    Surface surface = Revolve(profile, sides, shape.Number("arc", 360));
    if (sides <= MostFacetedSides && !shape.Has("arc") && HasWord("cylinder cone lathe", shape.m_Tag))
        surface.MakeFlat();
    return surface;
}

Surface Cylinder(const Element& shape) {
    const float r = shape.Number("r", 0.5f), h = Height(shape, 1), bevel = shape.Number("bevel", 0);
    const float top = shape.Number("r2", shape.m_Tag == "cone" ? 0 : r);
    // Starting and ending on the axis closes both caps. With r 0.5, h 1 and bevel 0.1 the profile
    // is (0, 0), (0.5, 0), (0.5, 0.9), (0.4, 1), (0, 1).
    return Turned(shape, {{0, 0}, {r, 0}, {top, h - bevel}, {std::max(0.0f, top - bevel), h}, {0, h}}, 10);
}

Surface Lathe(const Element& shape) {
    Outline profile = Rounded(Points<Vec2>(shape, 2), Roundings(shape), false);
    // An open line is led to the axis at both ends, which closes the body. A line that ends where
    // it begins is a ring and stays as it is.
    if (profile.front() != profile.back()) {
        profile.insert(profile.begin(), {0, profile.front().y});
        profile.push_back({0, profile.back().y});
    }
    // Twice the signed area of the profile. The order used in Cylinder gives a positive sum, so a
    // profile drawn the other way is reversed to match.
    float volume = 0;
    for (size_t at = 1; at < profile.size(); ++at) volume += Cross(profile[at - 1], profile[at]);
    if (volume < 0) std::ranges::reverse(profile);
    return Turned(shape, profile, 10);
}

Outline Arc(Vec2 centre, Vec2 radius, float from, float to, int steps) {
    Outline arc;
    for (int step = 0; step <= steps; ++step) {
        arc.push_back(centre + radius * OnCircle(std::lerp(from, to, static_cast<float>(step) / steps)));
    }
    return arc;
}

// However coarse it is, a round shape is shaded as the true one: away from the nearest point of its core.
void ShadeRound(Surface& surface, auto nearestOfCore) {
    for (Surface::Point& point : surface.m_Points) {
        const Vec3 normal = Math::Normalized(point.m_Position - nearestOfCore(point.m_Position));
        // A normal more than about 66 degrees off is left alone, which spares flat parts such as
        // the base of a dome.
        if (glm::dot(normal, point.m_Normal) > 0.4f) point.m_Normal = normal;
    }
}

Surface Sphere(const Element& shape) {
    const bool dome = shape.m_Tag == "dome";
    // The usual 8 sides give 5 rings from pole to pole, or 3 from the rim of a dome to its top.
    const int rings = std::max(3, Sides(shape, 8) * 5 / 8);
    Outline profile = Arc({}, Vec2(1), dome ? 0 : -90, 90, dome ? (rings + 1) / 2 : rings);
    if (dome) profile.insert(profile.begin(), Vec2(0));
    Surface sphere = Turned(shape, profile, 8);
    // Done at radius 1, since after uneven scaling the direction from the centre is no longer the
    // normal.
    ShadeRound(sphere, [](Vec3) { return Vec3(0); });
    const Vec3 radii = shape.Vector("r", Vec3(0.5f));
    sphere.Transform(
        Math::Compose({}, Quat(1, 0, 0, 0), shape.Numbers("r").size() == 2 ? Vec3(radii.x, radii.y, radii.x) : radii));
    return sphere;
}

Surface Capsule(const Element& shape) {
    const float r = shape.Number("r", 0.25f);
    // Without ends, h includes the caps and the capsule is centred: h 1 and r 0.25 leave a
    // straight part from -0.25 to 0.25. The straight part of a rod runs from 0 to its full length,
    // and the caps stand out beyond its ends.
    const float reach = IsRod(shape) ? Height(shape, 1) / 2 : std::max(0.0f, Height(shape, 1) / 2 - r);
    const float middle = IsRod(shape) ? reach : 0;
    const int steps = std::max(2, Sides(shape, 8) / 4);
    Outline profile = Arc({0, middle - reach}, Vec2(r), -90, 0, steps);
    std::ranges::copy(Arc({0, middle + reach}, Vec2(r), 0, 90, steps), std::back_inserter(profile));
    Surface capsule = Turned(shape, profile, 8);
    ShadeRound(capsule, [&](Vec3 point) { return Vec3(0, Math::Clamp(point.y, middle - reach, middle + reach), 0); });
    return capsule;
}

Surface Torus(const Element& shape) {
    const float r = shape.Number("r", 0.5f);
    const int steps = std::max(4, Sides(shape, 12) / 2);
    Surface torus = Turned(shape, Arc({r, 0}, shape.Vector("tube", Vec2(r / 4)), 0, 360, steps), 12);
    // The core is the circle of radius r at y = 0, so the point is flattened and set to that
    // distance.
    ShadeRound(torus, [&](Vec3 point) { return Math::Normalized(point * Vec3(1, 0, 1)) * r; });
    return torus;
}

Surface Quad(const Element& shape) {
    const glm::mat3 axes = FaceAxes(shape, "-z");
    const Vec2 size = shape.Vector("size", Vec2(1));
    // An upright quad stands on y = 0, a lying one is centred on the origin.
    const Vec2 low(-size.x / 2, LiesFlat(axes) ? -size.y / 2 : 0);
    return FlatPolygon({low, low + Vec2(size.x, 0), low + size, low + Vec2(0, size.y)}, axes);
}

Surface Disc(const Element& shape) {
    Outline rim = Arc({}, shape.Vector("r", Vec2(0.5f)), 0, shape.Number("arc", 360), Sides(shape, 10));
    // A full turn ends where it began, so the doubled point goes. An arc needs both of its ends.
    if (!shape.Has("arc")) rim.pop_back();
    return FlatPolygon(rim, FaceAxes(shape, "y"));
}

Surface Polygon(const Element& shape) {
    return FlatPolygon(Rounded(Points<Vec2>(shape, 3), Roundings(shape), true), FaceAxes(shape, "y"));
}

Surface Extrude(const Element& shape) {
    const glm::mat3 axes = FaceAxes(shape, "-z");
    const float depth = shape.Number("depth", 0.1f);
    // A lying shape grows from its plane towards its face, an upright one is centred in its depth.
    const float from = LiesFlat(axes) ? 0 : -depth / 2;
    return Prism(Rounded(Points<Vec2>(shape, 3), Roundings(shape), true), axes, from, from + depth);
}

Surface Tube(const Element& shape) {
    const std::vector<Vec3> path = Rounded(Points<Vec3>(shape, 2), Roundings(shape), false);
    const auto sides = static_cast<uint32_t>(Sides(shape, 6));
    const float r = shape.Number("r", 0.05f), lastR = shape.Number("r2", r);
    // The caps are gathered apart, because the quads rely on rings of sides + 1 points that follow
    // each other in tube without a break.
    Surface tube, ends;
    // Lies along none of the axes, so that a tube starting along one still leaves it a part at
    // right angles.
    Vec3 across = glm::normalize(Vec3(0.31f, 0.17f, 0.93f));
    for (size_t at = 0; at < path.size(); ++at) {
        const Vec3 ahead = Math::Normalized(path[std::min(at + 1, path.size() - 1)] - path[at > 0 ? at - 1 : 0]);
        // Carried along from ring to ring, so that the tube does not twist.
        across = Math::Normalized(across - ahead * glm::dot(across, ahead));
        const float radius = std::lerp(r, lastR, static_cast<float>(at) / static_cast<float>(path.size() - 1));
        std::vector<Vec3> ring;
        for (uint32_t side = 0; side <= sides; ++side) {
            const Vec2 turn = OnCircle(360.0f * side / sides);
            const Vec3 normal = across * turn.x + glm::cross(ahead, across) * turn.y;
            const uint32_t point = tube.Add(ring.emplace_back(path[at] + normal * radius), normal);
            // With 6 sides a ring has 7 points, the last in the place of the first. Point 8, side
            // 1 of the second ring, then joins with 7, 0 and 1.
            if (at > 0 && side > 0) tube.AddQuad(point, point - 1, point - sides - 2, point - sides - 1);
        }
        if (at == 0 || at + 1 == path.size()) ends.AddFace(ring, at == 0 ? -ahead : ahead);
    }
    tube.Append(ends);
    return tube;
}

struct Kind {
    std::string_view m_Tags;
    std::string_view m_Attributes;
    Surface (*m_Make)(const Element&);
};

// Sculpture::AddGeometry calls MakeShape for the tags in ShapeTags, so each of those needs a row
// here: MakeShape uses the row it finds directly.
constexpr Kind Kinds[] = {
    {"box", "size bevel taper from to", Box},
    {"roof", "size type ridge overhang thick rows wall", MakeRoof},
    {"cylinder cone", "r r2 h bevel sides arc from to", Cylinder},
    {"lathe", "points round sides arc", Lathe},
    {"sphere dome", "r sides arc", Sphere},
    {"capsule", "r h sides from to", Capsule},
    {"torus", "r tube sides arc", Torus},
    {"quad", "size face", Quad},
    {"disc", "r sides arc face", Disc},
    {"polygon", "points round face", Polygon},
    {"extrude", "points round face depth", Extrude},
    {"tube", "points round r r2 sides", Tube},
};

// Lays a shape that stands on the origin from one point towards another.
Mat4 RodPose(const Element& shape) {
    const Vec3 from = shape.Vector("from", Vec3(0));
    const Vec3 along = Math::Normalized(shape.Vector("to", Vec3(0)) - from);
    if (along == Vec3(0)) shape.Fail("\"from\" and \"to\" are the same point");
    // Near the vertical the cross product with up would vanish, so x takes its place. A rod that
    // points straight up is then moved but not turned.
    const Vec3 level = std::abs(along.y) > 0.999f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), along));
    return {Vec4(level, 0), Vec4(along, 0), Vec4(glm::cross(level, along), 0), Vec4(from, 1)};
}

}  // namespace

Surface MakeShape(const Element& shape) {
    const Kind& kind =
        *std::ranges::find_if(Kinds, [&](const Kind& each) { return HasWord(each.m_Tags, shape.m_Tag); });
    shape.Allow(fmt::format("{} {}", kind.m_Attributes, PlacingAttributes));
    Surface surface = kind.m_Make(shape);
    // The ends of a rod fix its place, so "center" has no effect on it.
    if (IsRod(shape)) {
        surface.Transform(RodPose(shape));
    } else if (shape.Flag("center")) {
        const float middle = surface.Extent().Center().y;
        for (Surface::Point& point : surface.m_Points) point.m_Position.y -= middle;
    }
    return surface;
}

}  // namespace tamwick::pack
