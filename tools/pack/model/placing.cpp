/*
 * Turns the placing attributes of an element into matrices. A pose is built from position,
 * rotation and scale; copies repeat it in steps and then mirror the whole set, while scattering
 * draws spots from seeded dice and rejects those that do not fit.
 */
#include "pack/model/placing.h"

#include "pack/source/dice.h"

namespace tamwick::pack {
namespace {

constexpr int MostCopies = 10000;
constexpr int TriesPerPlace = 40;
constexpr Quat Unturned(1, 0, 0, 0);

// Zero or less passes and leads to no copies at all.
int Count(const Element& element, int fallback) {
    const int count = element.Integer("count", fallback);
    if (count > MostCopies) element.Fail("too many copies");
    return count;
}

// A single angle turns about y.
Vec3 Angles(const Element& element, std::string_view name) {
    const Vec3 angles = element.Vector(name, Vec3(0));
    return element.Numbers(name).size() == 1 ? Vec3(0, angles.y, 0) : angles;
}

}  // namespace

Mat4 PoseOf(const Element& element) {
    return Math::Compose(element.Vector("pos", Vec3(0)), Math::Euler(Angles(element, "rot")),
                         element.Vector("scale", Vec3(1)));
}

void SetPose(Element& element, const Mat4& pose) {
    glm::mat3 axes(pose);
    Vec3 scale(glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2]));
    // A quaternion cannot hold a reflection, so a mirrored pose has it moved into a negative x
    // scale before the axes are made unit length.
    if (glm::determinant(axes) < 0) scale.x = -scale.x;
    // An axis scaled to zero has no direction left, so a unit axis takes its place.
    for (int axis = 0; axis < 3; ++axis) axes[axis] = scale[axis] != 0 ? axes[axis] / scale[axis] : glm::mat3(1)[axis];
    element.Set("pos", NumbersText(Vec3(pose[3])));
    // To a sixty-fourth of a degree, so that right angles come out exact.
    element.Set("rot", NumbersText(glm::round(Math::ToEuler(glm::quat_cast(axes)) * 64.0f) / 64.0f));
    element.Set("scale", NumbersText(scale));
}

std::vector<Mat4> Copies(const Element& element) {
    const Mat4 pose = PoseOf(element);
    const Vec3 step = element.Vector("step", Vec3(0)), turn = Angles(element, "turn");
    // A scatter uses `count` for its places; using it here too would multiply them.
    const int count = element.m_Tag == "scatter" ? 1 : Count(element, 1);
    std::vector<Mat4> copies;
    for (int copy = 0; copy < count; ++copy) {
        const auto times = static_cast<float>(copy);
        // The turn acts outside the pose, about the parent's origin: with `pos` 2 0 0, `turn` 90
        // and `count` 4, the copies stand in a ring.
        copies.push_back(Math::Compose(step * times, Math::Euler(turn * times), Vec3(1)) * pose);
    }
    for (const char axis : element.Get("mirror")) {
        if (axis == ' ') continue;
        if (axis < 'x' || axis > 'z') element.Fail("\"mirror\" names axes, such as x or xz");
        Mat4 mirror(1);
        mirror[axis - 'x'] *= -1;
        // The number of originals is fixed before the list grows, and each axis doubles it: 3
        // copies mirrored in "xz" become 6, then 12.
        for (size_t copy = 0, originals = copies.size(); copy < originals; ++copy)
            copies.push_back(mirror * copies[copy]);
    }
    return copies;
}

std::vector<Mat4> Scattered(const Element& scatter) {
    const bool round = scatter.Has("r");
    // Spots run from -1 to 1, so an area is halved, 6 by 4 giving a reach of 3 and 2, while `r`
    // already is a radius.
    const Vec2 reach = round ? scatter.Vector("r", Vec2(1)) : scatter.Vector("area", Vec2(1)) / 2.0f;
    const Vec2 scales = scatter.Vector("scales", Vec2(1));
    const float gap = scatter.Number("gap", 0), spin = scatter.Number("spin", 360);
    const int count = Count(scatter, 8);
    Dice dice(scatter.Get("seed", "1"));
    std::vector<Mat4> places;
    // Limited tries keep a wide gap from looping forever: 8 places get 320, and fewer than 8 may
    // come back.
    for (int tries = count * TriesPerPlace; tries > 0 && std::ssize(places) < count; --tries) {
        const Vec2 spot{dice.Between(-1, 1), dice.Between(-1, 1)};
        const Vec3 position(spot.x * reach.x, 0, spot.y * reach.y);
        const auto crowds = [&](const Mat4& other) { return glm::distance(Vec3(other[3]), position) < gap; };
        // Roundness is tested before scaling, so two different radii give an ellipse.
        if ((round && glm::length(spot) > 1) || std::ranges::any_of(places, crowds)) continue;
        // A spin of 360 gives -180 to 180 degrees. A spin of 0 draws no number, which also changes
        // the draws for later places.
        const Quat rotation = spin == 0 ? Unturned : Math::Euler(0, dice.Between(-spin, spin) / 2, 0);
        places.push_back(Math::Compose(position, rotation, Vec3(dice.Between(scales.x, scales.y))));
    }
    return places;
}

}  // namespace tamwick::pack
