/*
 * Keeps the camera on an orbit round the house or the avatar and hides or shortens the walls that
 * get in its way. The drag, the pinch, the opening sweep and the scripted moves only change
 * m_Orbit; one frame loop, CorCamCtrlUpdate, turns it into a camera position and then settles the
 * walls and what hangs on them. That loop also drives the avatar's walking. OrbitHouse and
 * OrbitAvatar replace the running loop, while scripted moves and follows share one handle, so a
 * new one ends the one before.
 */
#include "features/house/parts/house_camera.h"

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/tween/ease.h"
#include "engine/world/collider.h"
#include "features/house/house_mgr.h"
#include "foundation/layer_idx.h"
#include "town/camera/camera_ctrl.h"

namespace tamwick {
namespace {

constexpr Vec3 kUp{0, 1, 0};
constexpr float kSweepTime = 0.6f;
constexpr float kSweepAngle = 45;
constexpr float kPinchSpeed = 2;     // zoom a second
constexpr float kWheelZoom = 0.08f;  // a notch
constexpr float kTurnPerPixel = 0.8f;
constexpr float kTiltPerPixel = 0.02f;

Vec3 CameraPosition() { return CameraCtrl::instance().pCameraTrans()->Position(); }

// The place `factor` of the way through a range, or `current` when that lies outside it.
float Within(float min, float max, float factor, float current) {
    return factor >= 0 && factor <= 1 ? Math::Lerp(min, max, factor) : current;
}

// Fingers zoom for as long as they move. At that pace a single notch of the wheel would cross most of the range.
float ZoomStep(float lastGap, float gap) {
    // The wheel's step is in proportion to the change of the gap: one notch gives 0.08. Fingers
    // give a fixed pace whatever their speed, about 0.033 a frame at 60 frames a second, and
    // spreading them lowers the zoom value, which brings the camera closer.
    if (Input::IsWheelPinch()) return kWheelZoom * (lastGap - gap) / Input::WheelPinchPerNotch;
    return (gap > lastGap ? -kPinchSpeed : kPinchSpeed) * Time::Delta();
}

// True only if this wall is the nearest one on the ray. Both layers are in the mask because
// DropNearWalls moves walls between them; with just one, the answer would depend on what was shown
// a frame ago.
bool FirstHits(const RoomWall& wall, Vec3 from, Vec3 direction, float length) {
    constexpr uint32_t kWalls = LayerMask::Of(LayerIdx::LAYER_INVISIBLE, LayerIdx::LAYER_HOUSE_WALL);
    const auto hit = Physics::Raycast({from, Math::Normalized(direction)}, length, kWalls);
    return hit && hit->node == wall.NodeRef();
}

// Of a room's walls, only those show that face the camera and hide nothing.
void DropNearWalls(Vec3 target, float height, float distance) {
    constexpr float kProbeHeight = 30;
    const Vec3 camera = CameraPosition();
    for (const Ref<RoomWall>& wall : House().pWalls()) {
        if (!wall->node().ActiveInHierarchy()) continue;
        const Vec3 out = wall->m_Out->Position();
        // Three tests: seen from its outer point the wall lies before the camera, so the camera is
        // on the inner side; the wall isn't directly above or below the camera; and it doesn't
        // stand between the target and the camera.
        const bool shown = FirstHits(*wall, out, camera - out, distance) &&
                           !FirstHits(*wall, camera + kUp * kProbeHeight, -kUp, 2 * kProbeHeight) &&
                           !FirstHits(*wall, target, camera - target, height + distance);
        // Only the layer changes and the node stays active, so a hidden wall still stops the
        // avatar and still answers these rays on the next frame.
        wall->SetLayer(shown ? LayerIdx::LAYER_HOUSE_WALL : LayerIdx::LAYER_INVISIBLE);
    }
}

// Seen whole, the house keeps its far walls. The near ones, and those between rooms, are cut down.
void ShortenWalls(float distance) {
    const Vec3 camera = CameraPosition();
    const auto overFloor = [=](Vec3 point) {
        return Physics::Raycast({point, -kUp}, distance, LayerMask::Of(LayerIdx::LAYER_HOUSE_FLOOR)).has_value();
    };
    for (const Ref<RoomWall>& wall : House().pWalls()) {
        const Node& frame = wall->node();
        // A point on the wall's face, away from its origin. The frame's Up axis runs through the
        // wall's thickness, so the two points taken from it lie on either side.
        const Vec3 onWall = frame.Position() + frame.Forward() + frame.Right();
        const Vec3 inside = onWall + frame.Up() * 0.1f, outside = onWall - frame.Up() * 0.3f;
        const bool floorInside = overFloor(inside), floorOutside = overFloor(outside);
        // The nearer of the two points tells which side the camera is on.
        const bool seenFromInside = glm::distance(inside, camera) <= glm::distance(outside, camera);
        if (floorInside && floorOutside) {
            wall->ShowParts(false, seenFromInside);
        } else if (floorInside || floorOutside) {
            // A wall at the edge of the house stays in full when the camera is on the side that
            // has floor, which makes it a far wall. With floor only inside and the camera inside,
            // true equals true; from outside, false differs from true and the wall is cut down.
            wall->ShowParts(seenFromInside == floorInside, true);
        } else {
            wall->ShowParts(true, true);
        }
    }
}

// What hangs on a wall goes with it, unless it is being edited.
void ShowWallPiecesWithTheirWalls() {
    for (const Ref<Furniture>& piece : House().pFurnitureList()) {
        const Ref<RoomWall> wall = piece->pCurrWall();
        if (wall) piece->pModel()->SetActive(wall->StandsInFull() || piece == House().pSelect());
    }
}

}  // namespace

// The orbit

void HouseCamera::pOrbit(Orbit orbit) {
    // A sweep still running would overwrite the new orbit on its next frame. For the same reason
    // the sweep writes m_Orbit directly and doesn't come through here, where it would stop itself.
    m_CorSweep.Stop();
    m_Orbit = orbit;
}

// hScale acts on the height alone and not on the distance, so it tilts the view: at half the value
// the camera is half as high but just as far off.
float HouseCamera::Height() const {
    const bool inRoom = House().IsInRoom();
    return Math::Lerp(inRoom ? MIN_H : MIN_H_ALL_VIEW, inRoom ? MAX_H : MAX_H_ALL_VIEW, m_Orbit.zoomScale) *
           m_Orbit.hScale;
}

float HouseCamera::Distance() const {
    const bool inRoom = House().IsInRoom();
    return Math::Lerp(inRoom ? MIN_D : MIN_D_ALL_VIEW, inRoom ? MAX_D : MAX_D_ALL_VIEW, m_Orbit.zoomScale);
}

// The final orbit is set first, so the call is complete even without the animation, and setting it
// also ends a sweep in progress. With a remembered angle of 100 the sweep runs from 55 to 100;
// with none, from 0 to -45.
void HouseCamera::PlayAllViewCamAnimation(bool animaCam) {
    Orbit to = m_AllViewOrbit.value_or(Orbit{-kSweepAngle, DEFAULT_ZOOM, MAX_HSCALE});
    to.zoomScale = Math::Clamp(to.zoomScale, MIN_ZOOM, MAX_ZOOM);
    pOrbit(to);
    m_CalWallNeed = 2;
    if (!animaCam) return;
    const Orbit from{.a = m_AllViewOrbit ? to.a - kSweepAngle : 0,
                     .zoomScale = Math::Lerp(MIN_ZOOM, to.zoomScale, 0.7f),
                     .hScale = Math::Lerp(MIN_HSCALE, to.hScale, 0.5f)};
    m_CorSweep = House().Start(CorSweep(from, to));
}

Sequence HouseCamera::CorSweep(Orbit from, Orbit to) {
    for (float time = 0;; time += Time::Delta()) {
        const float progress = Math::Clamp01(time / kSweepTime);
        m_Orbit = {.a = Math::Lerp(from.a, to.a, Evaluate(Ease::InCubic, progress)),
                   .zoomScale = Math::Lerp(from.zoomScale, to.zoomScale, Evaluate(Ease::InCubic, progress)),
                   .hScale = Math::Lerp(from.hScale, to.hScale, Evaluate(Ease::InCirc, progress))};
        // Asks for the walls again on each step, since the turn changes which of them are near.
        // The last pass has progress 1, so the sweep ends exactly on its target.
        m_CalWallNeed = 2;
        if (progress >= 1) co_return;
        co_await NextFrame{};
    }
}

void HouseCamera::OrbitHouse() {
    // Two loops at once would walk the avatar twice a frame and fight over the camera, so the old
    // one goes first.
    m_CorCamCtrlUpdate.Stop();
    m_CorCamCtrlUpdate = House().Start(CorCamCtrlUpdate(House().pHouseGO()->Child("CamTarget"), Vec3(0)));
}

void HouseCamera::OrbitAvatar() {
    m_CorCamCtrlUpdate.Stop();
    // The offset aims the camera one unit above the avatar's feet. This is called again whenever
    // the avatar's node is replaced.
    m_CorCamCtrlUpdate = House().Start(CorCamCtrlUpdate(House().pPlayer(), kUp));
}

// Afterwards nothing places the camera until one of the two orbit calls starts a loop. The
// remembered view of the whole house is kept.
void HouseCamera::ResetCamera() {
    m_CorCamCtrlUpdate.Stop();
    pOrbit({});
}

Sequence HouseCamera::CorCamCtrlUpdate(Ref<Node> target, Vec3 offset) {
    m_CalWallNeed = 2;
    while (true) {
        co_await NextFrame{};
        ReadPinch();
        // Walks before the camera is placed, so the camera uses this frame's position. Walking can
        // also make the avatar stand up and swap its figure, so the target has to be checked after
        // this and not before.
        if (House().IsInRoom() && House().pCanControlPlayer()) House().Walk();
        if (!target || target->Dying()) co_return;  // the avatar has changed its figure, which the next orbit follows
        PlaceCamera(target->Position() + offset);
        if (House().IsInRoom()) {
            DropNearWalls(target->Position(), Height(), Distance());
        } else {
            if (m_CalWallNeed > 0) {
                // Counts down the frames for which the walls are still to be worked out.
                // ShortenWalls casts two rays for each wall, so it rests while no turn or sweep
                // asks for it; in a room the walls are tested on every frame instead.
                --m_CalWallNeed;
                ShortenWalls(Distance());
            }
            // Kept so that the next return to the whole house ends at the view the player left.
            m_AllViewOrbit = m_Orbit;
        }
        // Comes last because it reads which walls now stand in full.
        ShowWallPiecesWithTheirWalls();
    }
}

void HouseCamera::PlaceCamera(Vec3 lookAt) const {
    const Ref<Node> camera = CameraCtrl::instance().pCameraTrans();
    // The offset is turned about the vertical axis only: angle 0 puts the camera on the target's
    // +z side, 180 on its -z side, at the same height.
    camera->SetPosition(lookAt + Math::Euler(0, m_Orbit.a, 0) * Vec3(0, Height(), Distance()));
    camera->LookAt(lookAt);
}

// Fingers

void HouseCamera::ReadPinch() {
    if (Input::TouchCount() < 2) return;
    const Touch &first = Input::Touches()[0], &second = Input::Touches()[1];
    const auto either = [&](TouchPhase phase) { return first.phase == phase || second.phase == phase; };
    // When a finger has just come down, the positions are only stored. Comparing them with those
    // of an earlier pinch would make the zoom jump.
    if (!either(TouchPhase::Began)) {
        // The mouse wheel presses nothing, so no page or mask can keep it off.
        const bool free =
            Input::IsWheelPinch() ? !CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA : UIRootMgr::PRESS_UI_BLANK;
        if (!free || !either(TouchPhase::Moved)) return;
        const float gap = glm::distance(first.position, second.position);
        const float lastGap = glm::distance(m_LastPosition1, m_LastPosition2);
        m_Orbit.zoomScale = Math::Clamp(m_Orbit.zoomScale + ZoomStep(lastGap, gap), MIN_ZOOM, MAX_ZOOM);
    }
    m_LastPosition1 = first.position;
    m_LastPosition2 = second.position;
}

// Dragging 100 pixels to the right adds 80 degrees; the angle is neither limited nor wrapped. A
// positive y of 10 lowers hScale by 0.2, within its limits. The walls of the whole view are worked
// out once more for each drag.
void HouseCamera::TurnByDrag(Vec2 delta) {
    if (pDontRotateCam) return;
    m_Orbit.a += kTurnPerPixel * delta.x;
    m_Orbit.hScale = Math::Clamp(m_Orbit.hScale - kTiltPerPixel * delta.y, MIN_HSCALE, MAX_HSCALE);
    m_CalWallNeed = 1;
}

// Scripted moves

SequenceHandle HouseCamera::MoveTo(Vec3 position, float angle, bool isAddAngle, float hScale, ECamMoveMethod method,
                                   float zoomFactor, float time, float delay, Action onCamMoveFinish) {
    // `true` keeps the avatar at its present height and ignores the y of the position.
    return StartMove({position, true, angle, isAddAngle, hScale, method, zoomFactor, time, delay, onCamMoveFinish});
}

// Differs from MoveTo only in that the avatar also goes to the position's own height.
SequenceHandle HouseCamera::MoveToNoLimitY(Vec3 position, float angle, bool isAddAngle, float hScale,
                                           ECamMoveMethod method, float zoomFactor, float time, float delay,
                                           Action onCamMoveFinish) {
    return StartMove({position, false, angle, isAddAngle, hScale, method, zoomFactor, time, delay, onCamMoveFinish});
}

// Outside a room or without an avatar the handle is empty and the finishing callback never comes.
// Nor does it for a move that a later one cuts short.
SequenceHandle HouseCamera::StartMove(Move move) {
    if (!House().IsInRoom() || !House().pPlayer()) return {};
    StopMove();
    const SequenceHandle started = House().Start(CorMove(std::move(move)));
    // One that is over already may have begun the next from its callback.
    if (started.Running()) m_CorMove = started;
    return started;
}

Sequence HouseCamera::CorMove(Move move) {
    if (move.delay > 0) co_await Seconds{move.delay};
    // Read after the delay, so the move starts from wherever the avatar and the camera are by
    // then.
    const Vec3 from = House().pPlayer()->Position();
    const Vec3 to{move.position.x, move.keepHeight ? from.y : move.position.y, move.position.z};
    const Orbit start = m_Orbit;
    // From 180, an angle of 90 ends at 270 when added and at 90 when not. The values are blended
    // as they are, without taking the short way: 350 to 10 turns back through 340 degrees.
    const Orbit end{.a = move.isAddAngle ? start.a + move.angle : move.angle,
                    .zoomScale = Within(MIN_ZOOM, MAX_ZOOM, move.zoomFactor, start.zoomScale),
                    .hScale = Within(MIN_HSCALE, MAX_HSCALE, move.hScale, start.hScale)};
    const Ease ease = move.method == ECamMoveMethod::Ease ? Ease::InOutSine : Ease::Linear;

    // Progress stays below 1 in the loop, so the end values are set after it. A time of 0 skips
    // the loop and with it the division. Only the avatar's path is eased; the orbit moves evenly.
    for (float time = 0; time < move.time; time += Time::Delta()) {
        const float progress = time / move.time;
        House().pPlayer()->SetPosition(Math::Lerp(from, to, Evaluate(ease, progress)));
        m_Orbit = {.a = Math::Lerp(start.a, end.a, progress),
                   .zoomScale = Math::Lerp(start.zoomScale, end.zoomScale, progress),
                   .hScale = Math::Lerp(start.hScale, end.hScale, progress)};
        co_await NextFrame{};
    }
    House().pPlayer()->SetPosition(to);
    m_Orbit = end;
    // A move that took time or waited lets one more frame pass on its final pose before it
    // reports. With neither, it runs through without a pause, so the callback comes before
    // StartMove has the handle.
    if (move.time > 0 || move.delay > 0) co_await NextFrame{};
    move.onFinish();
}

void HouseCamera::MoveFollow(Ref<Node> targetTran, float time) {
    StopMove();
    m_CorMove = House().Start(CorMoveFollow(targetTran, time));
}

// Copies x and z and leaves the avatar's height alone; the camera comes along through its own
// loop. Either node may disappear during the wait, so both are checked after it.
Sequence HouseCamera::CorMoveFollow(Ref<Node> followed, float time) {
    for (float elapsed = 0; elapsed < time; elapsed += Time::Delta()) {
        co_await NextFrame{};
        const Ref<Node> avatar = House().pPlayer();
        if (!avatar || !followed) co_return;
        avatar->SetPosition({followed->Position().x, avatar->Position().y, followed->Position().z});
    }
}

}  // namespace tamwick
