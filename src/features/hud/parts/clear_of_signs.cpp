#include "features/hud/parts/clear_of_signs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "engine/base/time.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "engine/world/camera.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "town/camera/clear_view.h"
#include "town/town_helpers.h"
#include "ui/tips/clear_spot.h"

namespace tamwick {
namespace {

struct SignBox {
    Rect box;
    bool own;  // over the place that the box speaks of, or that place itself
};

float Covered(const Rect& a, const Rect& b) {
    const Vec2 size = glm::max(glm::min(a.Max(), b.Max()) - glm::max(a.Min(), b.Min()), Vec2(0));
    return size.x * size.y;
}

Rect Grown(const Rect& box, float by) { return Rect::FromCorners(box.Min() - by, box.Max() + by); }

// Where the camera shows a point, in window pixels, as GameConfig::WorldToScreenPos has it, with the camera's pose
// read once for all the town's signs.
class Projection {
public:
    explicit Projection(const Camera& camera)
        : m_Turn(glm::conjugate(camera.node().Rotation())),
          m_From(camera.node().Position()),
          m_Tangent(camera.orthographic ? 0 : std::tan(camera.fieldOfView * Math::DegToRad / 2)),
          m_Height(camera.orthographic ? camera.orthographicSize : 0),
          m_Aspect(camera.Aspect()),
          m_Screen(Screen::Size()) {}

    Vec2 operator()(Vec3 point) const {
        const Vec3 local = m_Turn * (point - m_From);
        const float height = m_Tangent > 0 ? local.z * m_Tangent : m_Height;
        if (height == 0) return Vec2(0);
        return (Vec2(local) / Vec2(height * m_Aspect, height) * 0.5f + 0.5f) * m_Screen;
    }

private:
    Quat m_Turn;
    Vec3 m_From;
    float m_Tangent, m_Height, m_Aspect;
    Vec2 m_Screen;
};

// How far from the point that it follows a sign may be drawn, in window pixels, about `at` on the screen: the
// largest of them, a guest's with its stars, stands some three units tall.
float SignReach(Vec2 at, const Projection& seen) {
    constexpr float kReach = 4;
    const Vec3 ground = GameConfig::GetWorldGroundPosByClickPosition(at, 0);
    const Vec2 from = seen(ground);
    float reach = 0;
    for (const Vec3& way : {Vec3(kReach, 0, 0), Vec3(0, kReach, 0), Vec3(0, 0, kReach)})
        reach = std::max(reach, glm::length(seen(ground + way) - from));
    return reach;
}

// The signs in view whose point lies in `area` or within `reach` of it. Finding where a sign is drawn builds its
// shapes, so the town's signs, which may be many, are first sorted by the one point that each follows.
std::vector<SignBox> SignsAbout(const Rect& area, float reach, const Ref<Node>& place, const Projection& seen) {
    std::vector<SignBox> signs;
    const Rect near = Grown(area, reach);
    GameConfig::ForEachSignShown([&](const Ref<Node>& sign, const Ref<Node>& b) {
        if (!near.Contains(seen(sign->Position()))) return;
        if (const std::optional<Rect> box = ClearView::ScreenBoxOf(sign)) {
            signs.push_back({*box, b == place});
        }
    });
    return signs;
}

// Where the place that a piece speaks of and the place last framed are drawn, found once for a sight of them.
const std::optional<Rect>& BoxOf(std::optional<std::optional<Rect>>& kept, const Ref<Node>& thing) {
    if (!kept) kept = thing ? ClearView::ScreenBoxOf(thing) : std::nullopt;
    return *kept;
}

// Where the place that a piece speaks of is drawn. It stands still while the camera moves about it, and its shapes are
// built at most every half second, as it may grow.
const std::optional<Rect>& OwnBoxOf(SignsMemo& memo, const Ref<Node>& place, const Projection& seen) {
    constexpr double kLongest = 0.5;
    if (memo.own) return *memo.own;
    const double now = Time::UnscaledNow();
    if (place.Get() != memo.pointsOf || now - memo.pointsAt >= kLongest) {
        memo.ownPoints = place ? ClearView::PointsOf(place) : std::vector<Vec3>{};
        memo.pointsOf = place.Get();
        memo.pointsAt = now;
    }
    std::optional<Rect> box;
    for (const Vec3& point : memo.ownPoints) {
        const Vec2 at = seen(point);
        box = box ? Rect::FromCorners(glm::min(box->Min(), at), glm::max(box->Max(), at)) : Rect::FromCorners(at, at);
    }
    memo.own = box;
    return *memo.own;
}

// The drop, and how much it hides, weighed as below.
std::pair<float, float> Drop(const Rect& box, float unit, const Ref<Node>& place, const std::optional<Rect>& alsoClear,
                             SignsMemo& memo) {
    constexpr float kGap = 6;
    constexpr float kOwnWeight = 1000;
    const Projection seen(*Camera::Main());
    const float reach = SignReach(box.Center(), seen);
    const auto under = [&box](const SignBox& sign) { return sign.box.Overlaps(box); };
    // The place spoken of counts as its signs do: a hint that steps below the tree's sign onto its crown hides what
    // it speaks of all the same.
    const std::optional<Rect>& own = OwnBoxOf(memo, place, seen);
    if (std::ranges::none_of(SignsAbout(box, reach, place, seen), under) && !(alsoClear && alsoClear->Overlaps(box)) &&
        !(own && own->Overlaps(box)))
        return {0, 0};
    // Its top no lower than the middle of the screen.
    const float lowest = box.Max().y - Screen::Size().y / 2.0f;
    const Rect way = Rect::FromCorners(box.Min() - Vec2(0, std::max(lowest, 0.0f)), box.Max());
    std::vector<SignBox> signs = SignsAbout(way, reach, place, seen);
    if (alsoClear && alsoClear->Overlaps(way)) signs.push_back({*alsoClear, false});
    if (own && own->Overlaps(way)) signs.push_back({*own, true});
    // The place that the camera was brought to show counts as much as the signs of the place spoken of.
    if (const std::optional<Rect>& framed = BoxOf(memo.framed, ClearView::LastFramed); framed && framed->Overlaps(way))
        signs.push_back({*framed, true});
    std::vector<float> drops{0};
    for (const SignBox& sign : signs) {
        const bool across = sign.box.Min().x < box.Max().x && sign.box.Max().x > box.Min().x;
        const float drop = box.Max().y - sign.box.Min().y + kGap * unit;
        if (across && drop > 0 && drop <= lowest) drops.push_back(drop);
    }
    std::ranges::sort(drops);
    float best = 0, leastHidden = std::numeric_limits<float>::infinity();
    for (const float drop : drops) {
        const Rect moved = Rect::FromCorners(box.Min() - Vec2(0, drop), box.Max() - Vec2(0, drop));
        float hidden = 0;
        for (const SignBox& sign : signs) hidden += Covered(moved, sign.box) * (sign.own ? kOwnWeight : 1);
        if (hidden == 0) return {drop, 0};
        if (hidden < leastHidden) {
            best = drop;
            leastHidden = hidden;
        }
    }
    return {best, leastHidden};
}

}  // namespace

bool SignsMemo::Sight::Near(const Sight& other) const {
    constexpr double kLongest = 0.5;
    return std::abs(at - other.at) < kLongest && Same(other);
}

bool SignsMemo::Sight::Same(const Sight& other) const {
    constexpr float kStill = 0.5f;
    const auto still = [](const Rect& a, const Rect& b) {
        return glm::all(glm::lessThan(glm::abs(a.Min() - b.Min()), Vec2(kStill))) &&
               glm::all(glm::lessThan(glm::abs(a.Max() - b.Max()), Vec2(kStill)));
    };
    const auto same = [&still](const std::optional<Rect>& a, const std::optional<Rect>& b) {
        return a.has_value() == b.has_value() && (!a || still(*a, *b));
    };
    return camera == other.camera && fieldOfView == other.fieldOfView && screen == other.screen &&
           signs == other.signs && unit == other.unit && place == other.place && framed == other.framed &&
           still(box, other.box) && same(alsoClear, other.alsoClear) && same(besides, other.besides);
}

namespace {

// Signs come and go, are shown and hidden, and move with what they follow, a visitor walking up among them: while
// none of that happens and the camera stays, they stay, whatever else of the town or the interface changes.
SignsMemo::Sight SightNow(const Camera& camera, const Rect& box, float unit, const Node* place, const Node* framed,
                          const std::optional<Rect>& alsoClear = std::nullopt,
                          const std::optional<Rect>& besides = std::nullopt) {
    return {camera.node().PoseVersion(),
            camera.fieldOfView,
            Screen::Size(),
            GameConfig::SignsVersion(),
            box,
            unit,
            place,
            framed,
            alsoClear,
            besides,
            Time::UnscaledNow()};
}

}  // namespace

float DropClearOfSigns(const Rect& box, float unit, const Ref<Node>& place, SignsMemo& memo,
                       const std::optional<Rect>& alsoClear) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || unit <= 0) return 0;
    const SignsMemo::Sight now = SightNow(*camera, box, unit, place.Get(), ClearView::LastFramed.Get(), alsoClear);
    if (memo.sight && memo.sight->Near(now)) return memo.drop;
    // A sign that pops in grows while nothing else moves; the places stay as they were.
    if (!memo.sight || !memo.sight->Same(now)) {
        memo.own.reset();
        memo.framed.reset();
    }
    std::tie(memo.drop, memo.hidden) = Drop(box, unit, place, alsoClear, memo);
    memo.sight = now;
    return memo.drop;
}

const std::vector<std::optional<Vec2>>& BesideClearOfSigns(std::span<const BesideShape> shapes, float unit,
                                                           const Ref<Node>& place, const std::optional<Rect>& besides,
                                                           const std::function<std::vector<Rect>()>& alsoClear,
                                                           BesideMemo& memo) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || unit <= 0 || shapes.empty()) {
        memo = {};
        memo.at.resize(shapes.size());
        return memo.at;
    }
    Rect boxes = shapes.front().box, rooms = shapes.front().room;
    for (const BesideShape& shape : shapes) {
        boxes = Rect::FromCorners(glm::min(boxes.Min(), shape.box.Min()), glm::max(boxes.Max(), shape.box.Max()));
        rooms = Rect::FromCorners(glm::min(rooms.Min(), shape.room.Min()), glm::max(rooms.Max(), shape.room.Max()));
    }
    const SignsMemo::Sight now =
        SightNow(*camera, boxes, unit, place.Get(), ClearView::LastFramed.Get(), rooms, besides);
    const bool known = memo.sight && memo.at.size() == shapes.size();
    if (known && memo.sight->Near(now)) return memo.at;
    // While the camera moves, the search over the whole room would be made in every frame: the piece keeps its last
    // place until the camera rests.
    if (known && memo.sight->camera != now.camera) {
        memo.sight = now;
        memo.sight->at = -1;
        memo.moved = true;
        return memo.at;
    }
    const Projection seen(*camera);
    constexpr float kGap = 6, kStep = 8;
    const auto clearOf = [&](const BesideShape& shape, Vec2 at, const std::vector<Rect>& taken) {
        const Vec2 size = shape.box.Size();
        return ClearSpot::Hidden(Rect::FromCorners(at - size / 2.0f, at + size / 2.0f), taken) <= 0;
    };
    const auto signsAbout = [&](const Rect& area, std::vector<Rect>& taken) {
        for (const SignBox& sign : SignsAbout(area, SignReach(area.Center(), seen), place, seen))
            taken.push_back(Grown(sign.box, kGap * unit));
    };
    // Where nothing has moved, the places found stay while they are still clear of the signs about them, as a sign
    // that pops in grows; where none was clear, none is.
    if (known && !memo.moved && memo.sight->Same(now)) {
        memo.sight = now;
        std::optional<Rect> kept;
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (!memo.at[i]) continue;
            const Vec2 half = shapes[i].box.Size() / 2.0f;
            const Rect there = Rect::FromCorners(*memo.at[i] - half, *memo.at[i] + half);
            kept = kept ? Rect::FromCorners(glm::min(kept->Min(), there.Min()), glm::max(kept->Max(), there.Max()))
                        : there;
        }
        if (!kept) return memo.at;
        std::vector<Rect> taken = memo.fixed;
        signsAbout(*kept, taken);
        bool clear = true;
        for (size_t i = 0; i < shapes.size() && clear; ++i)
            clear = !memo.at[i] || clearOf(shapes[i], *memo.at[i], taken);
        if (clear) return memo.at;
    }
    memo.sight = now;
    memo.moved = false;
    memo.at.assign(shapes.size(), std::nullopt);
    // What stays where it is while the view does: the HUD, the piece beside, and the places.
    memo.fixed = alsoClear ? alsoClear() : std::vector<Rect>{};
    if (besides) memo.fixed.push_back(Grown(*besides, kGap * unit));
    // What it speaks of, and the place that the camera was last sent to show clear of what stands at the top, as a
    // task's Go frames the order board: standing beside a sign onto either would hide what the player was shown.
    for (const Ref<Node>& shown : {place, ClearView::LastFramed}) {
        if (const std::optional<Rect> own = shown ? ClearView::ScreenBoxOf(shown) : std::nullopt)
            memo.fixed.push_back(Grown(*own, kGap * unit));
    }
    std::vector<Rect> taken = memo.fixed;
    signsAbout(rooms, taken);
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Vec2 at =
            ClearSpot::Nearest(shapes[i].box.Center(), shapes[i].box.Size(), shapes[i].room, taken, kStep * unit);
        if (clearOf(shapes[i], at, taken)) memo.at[i] = at;
    }
    return memo.at;
}

const std::vector<Rect>& HudButtonsSeen(std::vector<Rect>& seen) {
    for (const Ref<Node>& part : Hud().NodeRef()->Children()) {
        if (part == Hud().pTitleUIRoot) continue;
        for (const Rect& box : ClearSpot::Taken(part)) {
            const auto same = [&box](const Rect& kept) { return kept.Min() == box.Min() && kept.Max() == box.Max(); };
            if (std::ranges::none_of(seen, same)) seen.push_back(box);
        }
    }
    return seen;
}

const std::vector<Rect>& SignBoxesAbout(const Rect& area, SignBoxesMemo& memo) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) {
        memo.boxes.clear();
        return memo.boxes;
    }
    const SignsMemo::Sight now = SightNow(*camera, area, 1, nullptr, nullptr);
    if (memo.sight && memo.sight->Near(now)) return memo.boxes;
    // While the camera moves, the signs move with the piece, and looking for them in every frame is dear: the piece
    // keeps off them once the camera rests.
    const bool moving = memo.sight && memo.sight->camera != now.camera;
    memo.sight = now;
    memo.boxes.clear();
    if (moving) {
        memo.sight->at = -1;
        return memo.boxes;
    }
    const Projection seen(*camera);
    // Those that it lies on: a sign beside it that bobs would otherwise make the piece weigh its step anew each time.
    for (const SignBox& sign : SignsAbout(area, SignReach(area.Center(), seen), {}, seen)) {
        if (sign.box.Overlaps(area)) memo.boxes.push_back(sign.box);
    }
    return memo.boxes;
}

}  // namespace tamwick
