/*
 * Builds the tweens that move, turn, scale, resize and shake a node. Most pair a Channel, which
 * says what to read and write, with a function from start value and progress to new value; Drive
 * joins the two into a custom tween. The start value is read in the begin callback, not when the
 * tween is made, so begin has to run before the first apply. Spin and Path keep their own shared
 * state in the same way, one for a rotation and the other for a route.
 */
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace tamwick {
namespace {

// One of a node's vectors.
struct Channel {
    // Plain function pointers, so a Channel can be a constant and is cheap to copy into closures.
    Vec3 (*get)(Node&);
    void (*set)(Node&, Vec3);
};

constexpr Channel WorldPosition{[](Node& n) { return n.Position(); }, [](Node& n, Vec3 v) { n.SetPosition(v); }};
constexpr Channel LocalPosition{[](Node& n) { return n.LocalPosition(); },
                                [](Node& n, Vec3 v) { n.SetLocalPosition(v); }};
constexpr Channel LocalScale{[](Node& n) { return n.LocalScale(); }, [](Node& n, Vec3 v) { n.SetLocalScale(v); }};
constexpr Channel WorldEuler{[](Node& n) { return n.Euler(); }, [](Node& n, Vec3 v) { n.SetEuler(v); }};
constexpr Channel LocalEuler{[](Node& n) { return n.LocalEuler(); }, [](Node& n, Vec3 v) { n.SetLocalEuler(v); }};
// Two-component values travel as a Vec3 with z = 0, so that the same drivers serve them.
constexpr Channel Anchored{[](Node& n) { return Vec3(n.Rect().AnchoredPosition(), 0); },
                           [](Node& n, Vec3 v) { n.Rect().SetAnchoredPosition(v); }};
constexpr Channel Size{[](Node& n) { return Vec3(n.Rect().SizeDelta(), 0); },
                       [](Node& n, Vec3 v) { n.Rect().SetSizeDelta(v); }};

// `valueAt` is given the channel's start value and the progress.
template <class ValueAt>
Tween Drive(const Ref<Node>& node, Channel channel, float seconds, ValueAt valueAt) {
    // Shared because the two closures hold copies: begin writes the very vector that apply reads
    // later.
    const auto from = std::make_shared<Vec3>();
    return Tween::Custom(
        node, seconds, [=](float t) { channel.set(*node, valueAt(*from, t)); }, [=] { *from = channel.get(*node); });
}

// Exact at both ends, which a plain lerp is not.
Vec3 Between(Vec3 from, Vec3 to, float t) { return t == 1 ? to : Math::LerpUnclamped(from, to, t); }

Tween Straight(const Ref<Node>& node, Channel channel, Vec3 to, float seconds) {
    return Drive(node, channel, seconds, [to](Vec3 from, float t) { return Between(from, to, t); });
}

// Reads the whole vector afresh at each step and replaces one component, so tweens on different
// axes of the same vector can run side by side without undoing each other.
Tween AlongAxis(const Ref<Node>& node, Channel channel, Axis axis, float to, float seconds) {
    return Drive(node, channel, seconds, [=, index = static_cast<int>(axis)](Vec3 from, float t) {
        Vec3 value = channel.get(*node);
        value[index] = Between(from, Vec3(to), t)[index];
        return value;
    });
}

Tween Turn(const Ref<Node>& node, Channel channel, Vec3 to, float seconds) {
    return Drive(node, channel, seconds, [to](Vec3 from, float t) {
        // `from` is a copy, so the recorded start stays intact and each step is measured from it,
        // not from the step before.
        for (int axis = 0; axis < 3; ++axis) from[axis] += Math::DeltaAngle(from[axis], to[axis]) * t;
        return from;
    });
}

// Adds a parabola per jump to the straight way. 4p(1 - p) is 1 halfway through a jump and 0 at
// both its ends, so with 2 jumps the full height comes at t = 0.25 and 0.75, and the last jump
// lands on `to`. Fewer than one jump counts as one.
Tween Hop(const Ref<Node>& node, Channel channel, Vec3 to, float height, int jumps, float seconds) {
    const auto valueAt = [=](Vec3 from, float t) {
        const float inJump = Math::Repeat(t * static_cast<float>(std::max(jumps, 1)), 1);
        return Between(from, to, t) + Vec3(0, height * 4 * inJump * (1 - inJump), 0);
    };
    // Even progress gives every jump the same time. A later SetEase by the caller replaces this.
    return Drive(node, channel, seconds, valueAt).SetEase(Ease::Linear);
}

Tween Shake(const Ref<Node>& node, Channel channel, float seconds, Vec3 strength, int shakesPerSecond) {
    // At least 2, or there would be no offset between the two zero ones.
    const int count = std::max(Math::RoundToInt(seconds * static_cast<float>(shakesPerSecond)), 2);
    std::vector<Vec3> offsets(count + 1, Vec3(0));
    for (int i = 1; i < count; ++i) {
        const float swing = (i % 2 ? 1.0f : -1.0f) * (1 - static_cast<float>(i - 1) / static_cast<float>(count));
        for (int axis = 0; axis < 3; ++axis) offsets[i][axis] = strength[axis] * swing * Random::Range(0.4f, 1.0f);
    }
    const auto valueAt = [offsets, count](Vec3 from, float t) {
        // A curve set by the caller may overshoot, and the clamp keeps the index within the
        // offsets. At t = 1 the index stops at count - 1 with a fraction of 1, which gives the
        // last offset exactly.
        const float at = Math::Clamp01(t) * static_cast<float>(count);
        const int index = std::min(static_cast<int>(at), count - 1);
        return from + Between(offsets[index], offsets[index + 1], at - static_cast<float>(index));
    };
    return Drive(node, channel, seconds, valueAt).SetEase(Ease::Linear);
}

// A way through points, flattened into short straight pieces so that it can be walked at even speed.
class Route {
public:
    // Needs at least one point, and two once a closed route has repeated its first, since At works
    // on a piece between two points.
    Route(std::vector<Vec3> points, const PathOptions& options) {
        if (options.closed) points.push_back(points.front());
        const int last = static_cast<int>(points.size()) - 1;
        // Neighbours for the spline beyond either end. An open route repeats its end point; a
        // closed one wraps round past the repeated point: with A, B, C, A, `last` is 3, so -1
        // gives C and 4 gives B.
        const auto point = [&](int i) { return points[options.closed ? (i + last) % last : std::clamp(i, 0, last)]; };
        m_PiecesPerLeg = options.curved ? 12 : 1;
        Add(points.front());
        for (int leg = 0; leg < last; ++leg) {
            for (int piece = 1; piece < m_PiecesPerLeg; ++piece) {
                const float t = static_cast<float>(piece) / static_cast<float>(m_PiecesPerLeg);
                Add(Spline(point(leg - 1), point(leg), point(leg + 1), point(leg + 2), t));
            }
            // The given point itself, not a computed one, so the route passes through it exactly.
            Add(points[leg + 1]);
        }
    }

    struct Place {
        Vec3 position;
        Vec3 direction;
        int pointsReached;
    };

    Place At(float progress) const {
        // Progress is a share of the length, not of the number of points, which keeps the speed
        // even over long and short legs.
        const float distance = Math::Clamp01(progress) * m_Distances.back();
        // The last point at or before the distance. With distances 0, 1, 3, a distance of 2 gives
        // 1, and 3 gives 2, the final point; the piece is then held at 1, the last one there is.
        const auto passed = static_cast<int>(std::ranges::upper_bound(m_Distances, distance) - m_Distances.begin()) - 1;
        const int piece = std::min(passed, static_cast<int>(m_Points.size()) - 2);
        const float t = Math::InverseLerp(m_Distances[piece], m_Distances[piece + 1], distance);
        return {Between(m_Points[piece], m_Points[piece + 1], t), m_Points[piece + 1] - m_Points[piece],
                passed / m_PiecesPerLeg};
    }

private:
    // A Catmull-Rom curve from b at t = 0 to c at t = 1; a and d only shape its bend.
    static Vec3 Spline(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
        return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
    }

    void Add(Vec3 point) {
        m_Distances.push_back(m_Points.empty() ? 0 : m_Distances.back() + glm::distance(m_Points.back(), point));
        m_Points.push_back(point);
    }

    std::vector<Vec3> m_Points;
    // The length of the way up to the point of the same index. It never decreases, as the binary
    // search in At requires.
    std::vector<float> m_Distances;
    int m_PiecesPerLeg = 1;
};

}  // namespace

Tween Tween::Move(Ref<Node> node, Vec3 to, float seconds) { return Straight(node, WorldPosition, to, seconds); }
Tween Tween::LocalMove(Ref<Node> node, Vec3 to, float seconds) { return Straight(node, LocalPosition, to, seconds); }
Tween Tween::AnchoredMove(Ref<Node> node, Vec2 to, float seconds) { return Straight(node, Anchored, {to, 0}, seconds); }
Tween Tween::SizeDelta(Ref<Node> node, Vec2 to, float seconds) { return Straight(node, Size, {to, 0}, seconds); }
Tween Tween::Scale(Ref<Node> node, Vec3 to, float seconds) { return Straight(node, LocalScale, to, seconds); }
Tween Tween::Rotate(Ref<Node> node, Vec3 to, float seconds) { return Turn(node, WorldEuler, to, seconds); }
Tween Tween::LocalRotate(Ref<Node> node, Vec3 to, float seconds) { return Turn(node, LocalEuler, to, seconds); }

Tween Tween::Move(Ref<Node> node, Axis axis, float to, float seconds) {
    return AlongAxis(node, WorldPosition, axis, to, seconds);
}

Tween Tween::LocalMove(Ref<Node> node, Axis axis, float to, float seconds) {
    return AlongAxis(node, LocalPosition, axis, to, seconds);
}

Tween Tween::AnchoredMove(Ref<Node> node, Axis axis, float to, float seconds) {
    return AlongAxis(node, Anchored, axis, to, seconds);
}

Tween Tween::Scale(Ref<Node> node, Axis axis, float to, float seconds) {
    return AlongAxis(node, LocalScale, axis, to, seconds);
}

// Scales the angles by t and applies them on top of the starting rotation, so 720 degrees about
// one axis makes two full turns.
Tween Tween::Spin(Ref<Node> node, Vec3 degrees, float seconds) {
    const auto from = std::make_shared<Quat>();
    return Custom(
        node, seconds, [=](float t) { node->SetLocalRotation(*from * Math::Euler(degrees * t)); },
        [=] { *from = node->LocalRotation(); });
}

Tween Tween::Path(Ref<Node> node, std::vector<Vec3> points, float seconds, PathOptions options, Callback<int> reached) {
    struct Walk {
        std::optional<Route> route;
        int pointsReached = 0;
    };
    // Shared by both closures: begin fills in the route, and apply follows it and keeps the count
    // of points reached.
    const auto walk = std::make_shared<Walk>();
    const Channel channel = options.local ? LocalPosition : WorldPosition;
    // Moves the points out of the closure, hence `mutable`, and so counts on running once.
    const auto begin = [=]() mutable {
        // The node's own position becomes point 0, so `reached` gets 1 for the first given point.
        // With no points it is put in twice, because a route needs a piece to walk.
        points.insert(points.begin(), points.empty() ? 2 : 1, channel.get(*node));
        walk->route.emplace(std::move(points), options);
    };
    const auto apply = [=](float t) {
        const Route::Place place = walk->route->At(t);
        channel.set(*node, place.position);
        // Neighbouring points that coincide give no direction, and the node then keeps its
        // rotation.
        if (options.faceAhead && Math::Normalized(place.direction) != Vec3(0)) {
            const Quat ahead = Math::LookRotation(place.direction);
            options.local ? node->SetLocalRotation(ahead) : node->SetRotation(ahead);
        }
        // Walking back lowers the count, so points are reported again when passed again. One step
        // may pass several: from 1 to 3 it reports 2, then 3.
        walk->pointsReached = std::min(walk->pointsReached, place.pointsReached);
        while (walk->pointsReached < place.pointsReached) reached(++walk->pointsReached);
    };
    return Custom(node, seconds, apply, begin);
}

Tween Tween::Jump(Ref<Node> node, Vec3 to, float height, int jumps, float seconds) {
    return Hop(node, WorldPosition, to, height, jumps, seconds);
}

Tween Tween::LocalJump(Ref<Node> node, Vec3 to, float height, int jumps, float seconds) {
    return Hop(node, LocalPosition, to, height, jumps, seconds);
}

Tween Tween::ShakePosition(Ref<Node> node, float seconds, Vec3 strength, int shakesPerSecond) {
    return Shake(node, LocalPosition, seconds, strength, shakesPerSecond);
}

Tween Tween::ShakeRotation(Ref<Node> node, float seconds, Vec3 degrees, int shakesPerSecond) {
    return Shake(node, LocalEuler, seconds, degrees, shakesPerSecond);
}

Tween Tween::ShakeScale(Ref<Node> node, float seconds, Vec3 strength, int shakesPerSecond) {
    return Shake(node, LocalScale, seconds, strength, shakesPerSecond);
}

}  // namespace tamwick
