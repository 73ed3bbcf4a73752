#include "drive/target.h"

#include <charconv>
#include <numbers>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/platform/screen.h"
#include "engine/scene/scenes.h"
#include "engine/world/collider.h"
#include "engine/world/roster.h"
#include "foundation/game_config.h"
#include "town/editor/town_selection.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"

namespace tamwick {
namespace {

// The screen-filling backdrops through which touches reach the world.
constexpr std::array<std::string_view, 1> WorldBackdrops{"UIPBlankBackground"};

bool IsWorldBackdrop(const Node& node) {
    return std::ranges::any_of(WorldBackdrops, [&](std::string_view path) { return PathOf(node).starts_with(path); });
}

Ref<Node> CanvasRoot() {
    const Ref<Canvas> canvas = Canvas::Main();
    return canvas ? canvas->NodeRef() : nullptr;
}

// Of several matches, one that is showing wins.
Ref<Node> Walk(const Ref<Node>& from, std::string_view path) {
    if (path.empty()) return from;
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);

    int activeToSkip = -1;
    if (step.starts_with('#')) std::from_chars(step.data() + 1, step.data() + step.size(), activeToSkip);
    Ref<Node> best = step == "*" ? Walk(from, rest) : nullptr;
    for (const auto& child : from->ChildList()) {
        if (best && best->ActiveInHierarchy()) break;
        if (child->Dying()) continue;
        Ref<Node> found;
        if (step == "*") {
            found = Walk(child.get(), path);
        } else if (child->Name() == step || (child->ActiveSelf() && activeToSkip-- == 0)) {
            found = Walk(child.get(), rest);
        }
        if (found && (!best || found->ActiveInHierarchy())) best = found;
    }
    return best;
}

bool OnScreen(Vec2 point) { return Rect::FromCorners(Vec2(0), Vec2(Screen::Size())).Contains(point); }

bool OnCanvas(const Node& node) { return static_cast<bool>(node.GetInParent<Canvas>()); }

Vec2 Project(Vec3 worldPoint) {
    if (!Camera::Main()) throw DriveFailure("there is no main camera");
    return GameConfig::WorldToScreenPos(worldPoint);
}

// Room round a point, in pixels, for a finger that is not quite where it was aimed.
constexpr float kFinger = 3;

// Where round a point a finger's width of drawing is looked for, beside the four points a finger's width away along
// the axes: eight ways at a pixel and at two, and the diagonals at a finger's width.
const std::array<Vec2, 20> AllRound = [] {
    std::array<Vec2, 20> round{};
    size_t at = 0;
    for (const auto [reach, turn] : {std::pair{1.0f, 0.0f}, std::pair{2.0f, 22.5f}}) {
        for (int way = 0; way < 8; ++way) {
            const float angle = glm::radians(turn + 45.0f * static_cast<float>(way));
            round[at++] = reach * Vec2(std::cos(angle), std::sin(angle));
        }
    }
    for (const Vec2& diagonal : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
        round[at++] = diagonal * (kFinger / std::numbers::sqrt2_v<float>);
    }
    return round;
}();

// Fractions of a side to try, the middle first.
constexpr std::array Spread{0.5f, 0.3f, 0.7f, 0.1f, 0.9f};

std::vector<Vec2> Candidates(const Ref<Node>& node) {
    std::vector<Vec2> points;
    if (OnCanvas(*node)) {
        const Rect box = Canvases::ScreenRect(node);
        for (const float y : Spread) {
            for (const float x : Spread) points.push_back(box.Min() + box.Size() * Vec2(x, y));
        }
        return points;
    }
    for (const Ref<Collider>& collider : node->GetAllInChildren<Collider>()) {
        const Bounds box = collider->WorldBounds();
        for (const float y : {0.5f, 0.95f}) {
            for (const float z : Spread) {
                for (const float x : Spread) points.push_back(Project(box.min + box.Size() * Vec3(x, y, z)));
            }
        }
    }
    if (points.empty()) points.push_back(Project(node->Position()));
    return points;
}

bool TakesTouches(const Node& node) {
    return std::ranges::any_of(node.GetAllInChildren<Graphic>(),
                               [](auto& graphic) { return graphic->IsRaycastTarget(); });
}

// Indoors, touches pass through the walls that have dropped away.
uint32_t SolidLayers() { return GameConfig::m_IsInHouse ? ~LayerMask::Of(LayerMask::kInvisibleLayer) : LayerMask::All; }

Ref<Node> HitInWorld(Vec2 point) {
    const Ray ray = GameConfig::ScreenPosToRay(point);
    const auto flat = Physics::Raycast2D(ray);
    if (flat) return flat->node;
    return TownSelection::GetTouchedNode(point, SolidLayers());
}

// A sign or a figure in the town that answers touches itself, such as a beast's sign. Inside a building's box one
// takes a touch from the building; one that pulses or sways may come over a point beside it, or leave a point near its
// edge, between the press and the lift.
bool IsSign(const Node& node) {
    const Ref<Collider3DOnClick> click = node.Get<Collider3DOnClick>();
    const bool answers = click && (click->onClick || click->onClickWithId || click->onClickWithObj);
    return answers && !click->m_Building && !click->m_CantMoveBuilding;
}

// The box, grown or shrunk about its middle.
Bounds Scaled(const Bounds& box, float factor) {
    const Vec3 half = box.Size() * (factor / 2);
    return {box.Center() - half, box.Center() + half};
}

// More than a pulse.
constexpr float kSignGrowth = 1.25f;

// A sign itself, not a building with a figure or a sign of its own, such as the guest on the town hall's porch.
bool IsOnlySigns(const Node& target) {
    const auto colliders = target.GetAllInChildren<Collider>();
    return !colliders.empty() &&
           std::ranges::all_of(colliders, [](const Ref<Collider>& c) { return IsSign(c->node()); });
}

// The boxes of the signs, but for the target when it is one, each grown by more than a pulse.
std::vector<Bounds> SignsBeside(const Node& target, bool targetIsSign) {
    std::vector<Bounds> signs;
    const uint32_t layers = SolidLayers();
    for (const Collider* collider : Roster<Collider>::All()) {
        const Node& node = collider->node();
        if (!(layers & LayerMask::Of(node.Layer())) || !IsSign(node)) continue;
        if (targetIsSign && node.IsWithin(target)) continue;
        signs.push_back(Scaled(collider->WorldBounds(), kSignGrowth));
    }
    return signs;
}

// A sign's boxes, each shrunk by more than a pulse.
std::vector<Bounds> Shrunk(const Node& sign) {
    std::vector<Bounds> boxes;
    for (const Ref<Collider>& collider : sign.GetAllInChildren<Collider>()) {
        boxes.push_back(Scaled(collider->WorldBounds(), 1 / kSignGrowth));
    }
    return boxes;
}

// Where the HUD puts up a hint of its own accord, as soon as the game is idle, such as when the experience of a
// harvest has flown in. It takes touches from its first frame, while still faint, so a touch on the town beneath it
// may be cut off between the press and the lift.
constexpr std::array<std::string_view, 1> HintPlaces{"UIPMainGameMenu/ImgTip"};

std::vector<Rect> WhereHintsComeUp() {
    std::vector<Rect> places;
    for (const std::string_view path : HintPlaces) {
        const Ref<Node> place = FindNode(path);
        if (place && place->HasRect()) places.push_back(Canvases::ScreenRect(place));
    }
    return places;
}

// How far along the ray it enters the box.
std::optional<float> Entry(const Ray& ray, const Bounds& box) {
    float nearest = 0, farthest = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(ray.direction[axis]) < 1e-6f) {
            if (ray.origin[axis] < box.min[axis] || ray.origin[axis] > box.max[axis]) return std::nullopt;
            continue;
        }
        float in = (box.min[axis] - ray.origin[axis]) / ray.direction[axis];
        float out = (box.max[axis] - ray.origin[axis]) / ray.direction[axis];
        if (in > out) std::swap(in, out);
        nearest = std::max(nearest, in);
        farthest = std::min(farthest, out);
        if (nearest > farthest) return std::nullopt;
    }
    return nearest;
}

// What a touch at the point would land on, when that is not the node.
std::optional<std::string> Obstacle(const Node& node, Vec2 point) {
    if (!OnScreen(point)) return "it is off screen";
    Ref<Node> hit = EventSystem::HitTest(point);
    if (OnCanvas(node)) {
        // A label or icon that lets touches through is reached by way of the button that it lies on.
        const Ref<Node> listener = EventSystem::TapTarget(point);
        if (listener && !TakesTouches(node) && node.IsWithin(*listener)) return std::nullopt;
    } else if (!hit || IsWorldBackdrop(*hit)) {
        hit = HitInWorld(point);
    }
    if (hit && hit->IsWithin(node)) return std::nullopt;
    return hit ? fmt::format("the touch would hit \"{}\"", PathOf(*hit)) : "the touch would hit nothing";
}

}  // namespace

Ref<Node> FindNode(std::string_view path) {
    const Ref<Node> canvas = CanvasRoot();
    const Ref<Node> onCanvas = canvas ? Walk(canvas, path) : nullptr;
    return onCanvas ? onCanvas : Scenes::Find(path);
}

std::string PathOf(const Node& node) {
    const Ref<Node> canvas = CanvasRoot();
    const bool belowCanvas = canvas && canvas != &node && node.IsWithin(*canvas);
    return belowCanvas ? node.Path().substr(canvas->Path().size() + 1) : node.Path();
}

bool IsBareGround(Vec2 point) {
    const Ref<Node> hit = EventSystem::HitTest(point);
    return OnScreen(point) && (!hit || IsWorldBackdrop(*hit)) && !HitInWorld(point);
}

bool ReachesTheWorld(Vec2 point) {
    const Ref<Node> hit = EventSystem::HitTest(point);
    return OnScreen(point) && (!hit || IsWorldBackdrop(*hit));
}

Ref<Node> NodeAt(Vec2 point) {
    if (!OnScreen(point)) return nullptr;
    Ref<Node> hit = EventSystem::HitTest(point);
    // Between scenes there may be no world to reach.
    if ((!hit || IsWorldBackdrop(*hit)) && Camera::Main()) hit = HitInWorld(point);
    return hit;
}

std::string WhatIsAt(Vec2 point) {
    if (!OnScreen(point)) return "nothing on screen";
    const Ref<Node> hit = NodeAt(point);
    return hit ? PathOf(*hit) : "nothing";
}

Ref<Node> SignAt(Vec2 point) {
    const Ref<Node> hit = NodeAt(point);
    return hit && !OnCanvas(*hit) && IsSign(*hit) ? hit : nullptr;
}

Target::Target(std::string path) : Target(path, [path] { return FindNode(path); }) {}
Target::Target(Ref<Node> node) : Target(node ? PathOf(*node) : "no node", [node] { return node; }) {}

Target::Target(Vec2 screenPoint)
    : m_Name(fmt::format("the point {}, {}", screenPoint.x, screenPoint.y)), m_Point([=] { return screenPoint; }) {}

Target Target::At(Vec3 worldPoint) {
    Target target(Vec2(0));
    target.m_Name = fmt::format("the place {}, {}, {}", worldPoint.x, worldPoint.y, worldPoint.z);
    target.m_Point = [=] { return Project(worldPoint); };
    return target;
}

Target::Aim Target::TakeAim() const {
    if (m_Point) return OnScreen(m_Point()) ? Aim{m_Point()} : Aim{.obstacle = "it is off screen"};
    const Ref<Node> node = Find();
    if (!node) return {.obstacle = "there is no such node"};
    if (!node->ActiveInHierarchy()) return {.obstacle = "it is hidden"};

    const std::vector<Vec2> points = Candidates(node);
    if (OnCanvas(*node)) {
        for (const Vec2& point : points) {
            if (!Obstacle(*node, point)) return {point};
        }
        return {.obstacle = *Obstacle(*node, points.front())};
    }
    // In the town a finger goes to what is drawn of the thing, well inside it (a sign that pulses, inside its smallest
    // size), where no other building stands in front of it and well away from other signs. At a bare point of its box,
    // at the edge of a neighbour's box that meets it there (trees side by side), on a lone fruit, or where a
    // neighbour's turning or smoking part passes in front, the neighbour may take the touch by a hair; a sign that
    // pulses, sways or comes up beside the point, or a hint of the HUD's over it, may take it between the press and the
    // lift. Such points come after the others; then a point at the rim of what is drawn with a neighbour's box in
    // front, which the neighbour's box has once a sway carries the rim off it; a point beside a sign or under a hint
    // last of all.
    const bool isSign = IsOnlySigns(*node);
    const std::vector<Bounds> own = isSign ? Shrunk(*node) : std::vector<Bounds>{};
    // Where along the ray the target shows: its drawing, or for a sign, which draws no model, its box.
    const auto seen = [&](const Ray& ray) -> std::optional<float> {
        if (own.empty()) return Physics::SeenAlong(ray, *node);
        for (const Bounds& box : own) {
            if (const std::optional<float> at = Entry(ray, box)) return at;
        }
        return std::nullopt;
    };
    // Drawn all round the point, and nothing else taking touches a finger's width away. A tree sways by a fraction of a
    // pixel between the press and the lift, which carries the rim of a gap in its drawing (between a fruit and the
    // crown) over a point that lies on it.
    const auto wellInside = [&](Vec2 point) {
        for (const Vec2& off : {Vec2(kFinger, 0), Vec2(-kFinger, 0), Vec2(0, kFinger), Vec2(0, -kFinger)}) {
            if (Obstacle(*node, point + off) || !seen(GameConfig::ScreenPosToRay(point + off))) return false;
        }
        return std::ranges::all_of(AllRound,
                                   [&](Vec2 off) { return seen(GameConfig::ScreenPosToRay(point + off)).has_value(); });
    };
    const std::vector<Bounds> signs = SignsBeside(*node, isSign);
    const auto awayFromSigns = [&](const Ray& ray) {
        return std::ranges::none_of(signs, [&](const Bounds& sign) { return Entry(ray, sign).has_value(); });
    };
    const auto nothingInFront = [&](const Ray& ray, float seenAt) {
        constexpr float kRayLength = 500;
        for (const RaycastHit& hit : Physics::RaycastAll(ray, kRayLength, SolidLayers())) {
            if (hit.distance >= seenAt) break;
            const Ref<Collider3DOnClick> click = hit.node->Get<Collider3DOnClick>();
            if (!hit.node->IsWithin(*node) && click && (click->m_Building || click->m_CantMoveBuilding)) return false;
        }
        return true;
    };
    const std::vector<Rect> hints = WhereHintsComeUp();
    const auto underAHint = [&](Vec2 point) {
        return std::ranges::any_of(hints, [&](const Rect& place) {
            return Rect::FromCorners(place.Min() - kFinger, place.Max() + kFinger).Contains(point);
        });
    };
    enum Rank { kBest, kNeighbourInFront, kBareOrEdge, kEdgeBehindANeighbour, kBesideASign, kOnAFigure, kNone };
    Rank bestRank = kNone;
    Vec2 best{0};
    for (const Vec2& point : points) {
        if (Obstacle(*node, point)) continue;
        const Ray ray = GameConfig::ScreenPosToRay(point);
        Rank rank = kBesideASign;
        if (awayFromSigns(ray)) {
            rank = kBareOrEdge;
            if (const std::optional<float> seenAt = seen(ray)) {
                const bool alone = nothingInFront(ray, *seenAt);
                if (wellInside(point)) {
                    rank = alone ? kBest : kNeighbourInFront;
                } else if (!alone) {
                    rank = kEdgeBehindANeighbour;  // the box in front has the touch once the edge moves off the point
                }
            }
        } else if (const Ref<Node> hit = HitInWorld(point); !isSign && hit && IsSign(*hit)) {
            rank = kOnAFigure;  // a figure standing on a building, as a guest on the town hall's porch, takes it
        }
        if (underAHint(point)) rank = std::max(rank, kBesideASign);
        if (rank < bestRank) bestRank = rank, best = point;
        if (rank == kBest) break;
    }
    if (bestRank != kNone) return {best};
    return {.obstacle = *Obstacle(*node, points.front())};
}

Vec2 Target::Middle() const {
    if (m_Point) return m_Point();
    const Ref<Node> node = Find();
    if (!node) throw DriveFailure(fmt::format("there is no \"{}\"", m_Name));
    return Candidates(node).front();
}

}  // namespace tamwick
