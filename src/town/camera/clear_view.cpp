#include "town/camera/clear_view.h"

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "engine/world/camera.h"
#include "engine/world/geometry.h"
#include "engine/world/particle_system.h"
#include "engine/world/renderer.h"
#include "town/camera/camera_ctrl.h"
#include "town/town_helpers.h"

namespace tamwick::ClearView {
namespace {

// The corners of what is drawn of a thing. The view culls a building by switching its model off, so the thing's own
// children count whether on or off; smoke and sparks are left out, as they spread far beyond what they rise from.
// The triangles themselves, since a box round a model turned to the camera stands well beyond its outline.
void Gather(const Ref<Node>& node, bool isThing, std::vector<Vec3>& points) {
    for (const Ref<Renderer>& renderer : node->GetAll<Renderer>()) {
        if (!renderer->Enabled() || dynamic_cast<const ParticleSystem*>(renderer.Get())) continue;
        Geometry geometry;
        renderer->Build(geometry, Camera::Main()->GetViewpoint());
        for (const WorldVertex& vertex : geometry.vertices) points.push_back(vertex.position);
    }
    for (const Ref<Node>& child : node->Children()) {
        if (isThing || child->ActiveSelf()) Gather(child, false, points);
    }
}

// How the town would be seen with the camera's target moved by `shift` and the lens narrowed by `zoom`.
struct Sight {
    Vec3 shift{0};
    float zoom = 1;
};

Vec2 Seen(Vec3 point, const Sight& sight) {
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    return middle + (GameConfig::WorldToScreenPos(point - sight.shift) - middle) * sight.zoom;
}

std::optional<Rect> BoxSeen(const std::vector<Vec3>& points, const Sight& sight) {
    std::optional<Rect> seen;
    for (const Vec3& point : points) {
        const Vec2 at = Seen(point, sight);
        seen =
            seen ? Rect::FromCorners(glm::min(seen->Min(), at), glm::max(seen->Max(), at)) : Rect::FromCorners(at, at);
    }
    return seen;
}

// How far the box must move to lie inside the room. One wider than the room is centred; one taller keeps its top in
// the room, where its roof and its signs are, and lets its foot go lower.
Vec2 Into(const Rect& box, const Rect& room) {
    constexpr int kX = 0;
    Vec2 move(0);
    for (int axis = 0; axis < 2; ++axis) {
        if (box.Size()[axis] > room.Size()[axis]) {
            move[axis] = axis == kX ? room.Center().x - box.Center().x : room.Max().y - box.Max().y;
        } else if (box.Min()[axis] < room.Min()[axis]) {
            move[axis] = room.Min()[axis] - box.Min()[axis];
        } else if (box.Max()[axis] > room.Max()[axis]) {
            move[axis] = room.Max()[axis] - box.Max()[axis];
        }
    }
    return move;
}

std::vector<Vec3> PartsOfPlace(const Ref<Node>& place) {
    std::vector<Vec3> parts;
    Gather(place, true, parts);
    if (SignsOver) {
        for (const Ref<Node>& sign : SignsOver(place)) {
            if (!sign) continue;
            const size_t first = parts.size();
            Gather(sign, true, parts);
            const Vec3 aside = SignAside ? SignAside(sign) : Vec3(0);
            for (size_t part = first; part < parts.size(); ++part) parts[part] -= aside;
        }
    }
    return parts;
}

}  // namespace

std::optional<Rect> ScreenBoxOf(const Ref<Node>& thing, Vec3 cameraShift, float lens) {
    if (!thing || !Camera::Main()) return std::nullopt;
    std::vector<Vec3> parts;
    Gather(thing, true, parts);
    return BoxSeen(parts, {.shift = cameraShift, .zoom = lens});
}

std::vector<Vec3> PointsOf(const Ref<Node>& thing) {
    std::vector<Vec3> parts;
    if (thing && Camera::Main()) Gather(thing, true, parts);
    return parts;
}

Framing Frame(const Ref<Node>& place, Vec3 wanted, float zoomFactor, bool mayWiden) {
    constexpr int kPasses = 6;
    constexpr float kCloseEnough = 0.5f, kSpare = 1.02f, kStopped = 1e-3f;
    const CameraCtrl& camera = CameraCtrl::instance();
    Framing framing{wanted, zoomFactor};
    if (!place || !camera.pCamera()) return framing;
    LastFramed = place;
    const std::vector<Vec3> parts = PartsOfPlace(place);
    if (parts.empty()) return framing;
    const Rect room = Open ? Open() : Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    if (room.width <= 0 || room.height <= 0) return framing;
    // A narrower lens shows everything larger about the middle of the screen, by the ratio of the half-angles'
    // tangents.
    const auto tangent = [](float fov) { return std::tan(glm::radians(fov) / 2); };
    const float now = tangent(camera.pCamera()->fieldOfView);
    const float widest = camera.FovFor(1), closest = camera.FovFor(0);
    float fov = camera.FovFor(zoomFactor);
    // Moving the target along the ground moves everything on the screen the other way, nearly alike everywhere with
    // so narrow a lens, so that the way to move it is found from two steps and then refined.
    const Vec3 from = camera.GetCurrPos();
    const Vec2 alongX = GameConfig::WorldToScreenPos(from + Vec3(1, 0, 0)) - GameConfig::WorldToScreenPos(from);
    const Vec2 alongZ = GameConfig::WorldToScreenPos(from + Vec3(0, 0, 1)) - GameConfig::WorldToScreenPos(from);
    const float determinant = alongX.x * alongZ.y - alongX.y * alongZ.x;
    if (std::abs(determinant) < 1e-6f) return framing;
    Vec3& target = framing.target;
    // The camera stops at the edges of its range, and so does the target here.
    target = camera.KeptInRange(target, fov);
    for (int pass = 0; pass < kPasses; ++pass) {
        const auto seen = [&] {
            return BoxSeen(parts, {Vec3(target.x - from.x, 0, target.z - from.z), now / tangent(fov)});
        };
        std::optional<Rect> box = seen();
        if (!box) break;
        // What comes nearer the camera as it moves grows a little, so the zoom is looked at on every pass.
        const float over = std::max(box->width / room.width, box->height / room.height);
        if (mayWiden && over > 1 && fov < widest) {
            fov = std::min(glm::degrees(2 * std::atan(tangent(fov) * over * kSpare)), widest);
            framing.zoomFactor = (fov - closest) / (widest - closest);
            target = camera.KeptInRange(target, fov);
            box = seen();
        }
        const Vec2 move = Into(*box, room);
        if (glm::length(move) < kCloseEnough) break;
        const Vec2 ground = -move * tangent(fov) / now;
        const Vec3 step((ground.x * alongZ.y - ground.y * alongZ.x) / determinant, 0,
                        (alongX.x * ground.y - alongX.y * ground.x) / determinant);
        Vec3 next = camera.KeptInRange(target + step, fov);
        // Where the range stops the move along one ground axis, the other makes as much of it as it can: the whole
        // of it on a screen axis that is wanted alone, and the nearest on both.
        const bool stoppedX = std::abs(next.x - (target.x + step.x)) > kStopped;
        const bool stoppedZ = std::abs(next.z - (target.z + step.z)) > kStopped;
        if (stoppedX != stoppedZ) {
            const Vec2 along = -(stoppedX ? alongZ : alongX) * now / tangent(fov);
            float amount = glm::dot(move, along) / glm::dot(along, along);
            for (int axis = 0; axis < 2; ++axis) {
                if (move[1 - axis] == 0 && std::abs(along[axis]) > 1e-3f) amount = move[axis] / along[axis];
            }
            next = target;
            (stoppedX ? next.z : next.x) += amount;
            next = camera.KeptInRange(next, fov);
        }
        if (glm::length(Vec2(next.x - target.x, next.z - target.z)) < kStopped) break;
        target = next;
    }
    return framing;
}

}  // namespace tamwick::ClearView
