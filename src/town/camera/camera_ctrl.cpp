/*
 * Turns fingers, scripted moves and shakes into one camera pose per frame. OnUpdate reads the
 * fingers into a pan offset, a twist and the zoom, while sequences move the target directly; both
 * raise the two apply flags. OnLateUpdate then moves the target by the pan or glide, places the
 * camera, clamps the view and clears the flags. The ground point under the pointer is measured
 * last, as the base for the next frame's pan. In the house both updates stand aside, and the pose
 * set by Apply stays.
 */
#include "town/camera/camera_ctrl.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/world/camera.h"
#include "foundation/game_config.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"

namespace tamwick {

namespace {

constexpr Vec3 kTargetDefaultPosition{37.45609f, 0, 50.91101f};
constexpr float kYaw = 45;
// About 94 units from the target and 31 degrees above the horizontal, well within the far clip of
// 200.
constexpr Vec3 kOffsetFromTarget{0, 48.5f, -80.9f};  // before the yaw
constexpr float kFarClip = 200;
constexpr float kGlideTime = 0.4f;
// Corrections are rounded up to whole steps, so 0.05 outside becomes a push of 0.06.
constexpr float kClampStep = 0.02f;
constexpr float kHouseFov = 22.3f;
constexpr float kHouseNearClip = 0.5f;
constexpr Color kHouseBackground = Color::FromBytes(0, 63, 75);
constexpr Vec3 kNoMove{0};

// The turn of the line between two fingers, in degrees.
float Twist(Vec2 old1, Vec2 old2, Vec2 new1, Vec2 new2) {
    // The angle has no sign, so the first finger's vertical move supplies it: with that finger on
    // the left, moving down means anticlockwise.
    const float angle = Math::Angle(Vec3(old1 - old2, 0), Vec3(new1 - new2, 0));
    const bool anticlockwise = (new1.y < old1.y && old1.x < old2.x) || (new1.y > old1.y && old1.x > old2.x);
    return anticlockwise ? angle : -angle;
}

}  // namespace

void CameraCtrl::Init() {
    CameraCtrl& self = instance();
    if (self.m_Camera) return;
    self.m_Camera = Camera::Main();
    self.m_Camera->farClip = kFarClip;
    self.m_Camera->fieldOfView = self.m_Zoom.Fov();
    self.PlaceCamera();
}

void CameraCtrl::OnCreate() {
    m_CameraTarget = Node::Create("CamTarget", NodeRef());
    m_CameraTarget->SetPosition(kTargetDefaultPosition);
    m_LastTargetPos = kTargetDefaultPosition;
    Screen::Resized().Connect({this, &CameraCtrl::Refresh});
    Platform::PauseChanged().Connect({this, &CameraCtrl::Refresh});
}

Ref<Node> CameraCtrl::pCameraTrans() const { return m_Camera->NodeRef(); }

Vec3 CameraCtrl::GetCurrPos() const { return m_CameraTarget->Position(); }

void CameraCtrl::Refresh() {
    // Raising the zoom flag also makes the clamp push the view back into range instead of refusing
    // the frame's move.
    m_ApplyCameraPos = true;
    m_ApplyCameraFov = true;
}

void CameraCtrl::SetCameraMoveRange(float minX, float maxX, float minZ, float maxZ) {
    m_CameraMoveRangeX = {minX, maxX};
    m_CameraMoveRangeY = {minZ, maxZ};
}

void CameraCtrl::SetCameraLevel(float height) {
    m_CameraLevelVal = height;
    m_CameraTarget->SetPosition({GetCurrPos().x, height, GetCurrPos().z});
}

bool CameraCtrl::IsWorldPointInCamera(Vec3 point) const {
    const Vec3 seen = m_Camera->WorldToViewportPoint(point);
    return seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1;
}

bool CameraCtrl::IsWorldPointsAllNotInCamera(const std::array<Vec3, 4>& points) const {
    return std::ranges::none_of(points, [this](Vec3 point) { return IsWorldPointInCamera(point); });
}

// Fingers

void CameraCtrl::OnUpdate() {
    const bool wasZooming = std::exchange(TOUCHES_ZOOM_ING, false);
    if (!m_Camera || NOT_ALLOW_PLAYER_CONTROL_CAMERA || GameConfig::m_IsInHouse) return;

    const int fingers = Input::TouchCount();
    // The finger left over from a pinch still counts as zooming, so it cannot start a pan. Finger
    // counts of 2, 1, 0 give true, true, false.
    TOUCHES_ZOOM_ING = fingers >= 2 || (fingers == 1 && wasZooming);
    if (fingers >= 2) {
        ReadPinch();
    } else if (fingers == 1 && !wasZooming && FingersAreFree()) {
        ReadPan();
    }
    if (!TOUCHES_ZOOM_ING && m_Zoom.SpringBack(Time::Delta())) m_ApplyCameraFov = true;
}

// The mouse wheel's pinch presses no page, so it counts as a press on the town.
bool CameraCtrl::FingersAreFree() {
    return Input::IsWheelPinch() || (UIRootMgr::PRESS_UI_BLANK && !BuildingMgr::instance().pIsDragingEditingBuilding);
}

void CameraCtrl::ReadPan() {
    const Touch& touch = Input::Touches().front();
    // A pan needs a press seen from its start; ReadPinch clears this flag.
    if (touch.phase == TouchPhase::Began) m_MoveBegan = true;
    if (touch.phase == TouchPhase::Canceled) m_MoveBegan = false;
    // A resting finger trembles, and its small moves soon take over from the glide. A held mouse that has stopped
    // reports nothing, which would leave the view gliding on under it: its stop ends the glide, whether it falls
    // between two pixels of a slow drag or comes before the button is let go.
    if (touch.phase == TouchPhase::Stationary && touch.fingerId == Input::MouseFinger) m_LastOffsetTouchPos = kNoMove;
    if (touch.phase == TouchPhase::Moved && m_MoveBegan) {
        // If the ground under the finger goes from x 10 to x 12, the offset is 2 and the target
        // later moves by -2, which keeps the same ground under the finger.
        m_OffsetTouchMapPos = GroundUnder(touch.position) - m_BeginTouchMapPos;
    }
}

void CameraCtrl::ReadPinch() {
    m_MoveBegan = false;
    const Touch& first = Input::Touches()[0];
    const Touch& second = Input::Touches()[1];
    const auto either = [&](TouchPhase phase) { return first.phase == phase || second.phase == phase; };
    // A finger that has just landed only sets the base positions; comparing it with older ones
    // would make the zoom jump.
    if (!either(TouchPhase::Began)) {
        if (!either(TouchPhase::Moved) || !FingersAreFree()) return;
        m_Zoom.Pinch(glm::distance(first.position, second.position) - glm::distance(m_LastPosition1, m_LastPosition2));
        m_ApplyCameraFov = true;
        m_AngleDelta = Twist(m_LastPosition1, m_LastPosition2, first.position, second.position);
    }
    m_LastPosition1 = first.position;
    m_LastPosition2 = second.position;
}

Vec3 CameraCtrl::GroundUnder(Vec2 screenPos) const {
    return GameConfig::GetWorldGroundPosByClickPosition(screenPos, m_CameraLevelVal);
}

// Placing the camera

void CameraCtrl::OnLateUpdate() {
    if (!m_Camera || GameConfig::m_IsInHouse) return;

    const bool glided = ApplyPanOrGlide();
    // The twist is used up even while rotation is locked, so unlocking does not release a stored
    // turn.
    const Quat twisted = m_CameraTarget->Rotation() * Math::Euler(0, std::exchange(m_AngleDelta, 0), 0);
    m_CameraTarget->SetRotation(CAMERA_ROTA_LOCKED ? Quat(1, 0, 0, 0) : twisted);

    if (m_ApplyCameraPos || m_ApplyCameraFov) {
        // Lens and position must be set before clamping, because the clamp measures the ground
        // through the live camera.
        m_Camera->fieldOfView = m_Zoom.Fov();
        PlaceCamera();
        ClampToRange(!glided && !m_ApplyCameraFov);
        BuildingMgr::instance().HideBuildingsOutCamera();
    }

    // Measured after the camera has settled; an earlier reading would count the camera's own move
    // as part of the next pan.
    m_BeginTouchMapPos = GroundUnder(Input::PointerPosition());
    m_OffsetTouchMapPos = kNoMove;
    // This is the clamped position, the one that a refused move goes back to.
    m_LastTargetPos = GetCurrPos();
    m_ApplyCameraPos = false;
    m_ApplyCameraFov = false;
}

// Returns whether the view glided.
bool CameraCtrl::ApplyPanOrGlide() {
    if (m_OffsetTouchMapPos == kNoMove && m_LastOffsetTouchPos != kNoMove) {
        m_InerTime0 += Time::Delta();
        // The glide repeats the last pan, fading to nothing over 0.4 seconds: after a pan of 2,
        // the step at 0.1 seconds is 1.5.
        SetTargetPos(GetCurrPos() - Math::Lerp(m_LastOffsetTouchPos, kNoMove, m_InerTime0 / kGlideTime));
        if (m_InerTime0 > kGlideTime) m_LastOffsetTouchPos = kNoMove;
        return true;
    }
    if (m_OffsetTouchMapPos != kNoMove) SetTargetPos(GetCurrPos() - m_OffsetTouchMapPos);
    m_LastOffsetTouchPos = m_OffsetTouchMapPos;
    m_InerTime0 = 0;
    return false;
}

void CameraCtrl::SetTargetPos(Vec3 point) {
    // The height stays as SetCameraLevel left it, whatever y the caller passes.
    m_CameraTarget->SetPosition({point.x, GetCurrPos().y, point.z});
    m_ApplyCameraPos = true;
}

void CameraCtrl::PlaceCamera() {
    // The shake shifts camera and focus together and leaves the target alone, so it neither tilts
    // the view nor adds up.
    const Vec3 focus = GetCurrPos() + m_CamShakeOffset;
    Node& camera = m_Camera->node();
    // The fixed yaw turns the offset first, putting the camera about 57.2 units from the focus
    // along both x and z; the target's own twist comes on top.
    camera.SetPosition(focus + m_CameraTarget->Rotation() * Math::Euler(0, kYaw, 0) * kOffsetFromTarget);
    camera.LookAt(focus);
}

std::array<CameraCtrl::Edge, 4> CameraCtrl::Edges() const {
    constexpr int kX = 0;
    constexpr int kZ = 2;
    // With the 45 degree yaw the screen's corners point along the world axes, so one corner
    // decides each limit: bottom left the least x, top left the greatest z.
    return {{
        {{0, 0}, kX, m_CameraMoveRangeX[0], +1},
        {{0, 1}, kZ, m_CameraMoveRangeY[1], -1},
        {{1, 1}, kX, m_CameraMoveRangeX[1], -1},
        {{1, 0}, kZ, m_CameraMoveRangeY[0], +1},
    }};
}

// With `refuseMove`, this frame's move is first taken back along an axis on which it left the range.
void CameraCtrl::ClampToRange(bool refuseMove) {
    for (const Edge& edge : Edges()) {
        const Vec3 seen = TilemapMgr::GetWorldPosOnScreenByNormalized(edge.screenCorner.x, edge.screenCorner.y, 0);
        // Positive when beyond the limit on either side: a limit of -57 with -57.05 seen gives
        // 0.05, and so does 68 with 68.05.
        float outside = (edge.limit - seen[edge.axis]) * edge.inwards;
        if (outside <= 0) continue;

        // The ground that is seen moves just as the target does.
        Vec3 target = GetCurrPos();
        if (refuseMove) {
            // Going back already cures part of the excess. With 0.05 outside after a move from 10
            // to 9.98, 0.03 remains, and the target ends at 10.04.
            outside -= (m_LastTargetPos[edge.axis] - target[edge.axis]) * edge.inwards;
            target[edge.axis] = m_LastTargetPos[edge.axis];
        }
        if (outside > 0) target[edge.axis] += std::ceil(outside / kClampStep) * kClampStep * edge.inwards;
        SetTargetPos(target);
        // The next edge has to be measured through the corrected view.
        PlaceCamera();
    }
}

Vec3 CameraCtrl::KeptInRange(Vec3 target, float fov) const {
    if (!m_Camera) return target;
    // A narrower lens sees, at each corner, what the present one sees nearer the middle, by the ratio of the
    // half-angles' tangents; and the ground seen moves just as the target does.
    const float scale = std::tan(glm::radians(fov) / 2) / std::tan(glm::radians(m_Camera->fieldOfView) / 2);
    const Vec3 now = GetCurrPos();
    for (const Edge& edge : Edges()) {
        // A scale of 0.5 turns the corner (0, 0) into (0.25, 0.25).
        const Vec2 corner = Vec2(0.5f) + (edge.screenCorner - Vec2(0.5f)) * scale;
        // Uses the target as corrected by the edges before, and the real camera never moves.
        const Vec3 seen = TilemapMgr::GetWorldPosOnScreenByNormalized(corner.x, corner.y, 0) +
                          Vec3(target.x - now.x, 0, target.z - now.z);
        const float outside = (edge.limit - seen[edge.axis]) * edge.inwards;
        if (outside > 0) target[edge.axis] += std::ceil(outside / kClampStep) * kClampStep * edge.inwards;
    }
    return target;
}

// Scripted moves

SequenceHandle CameraCtrl::MoveTo(Vec3 point, ECamMoveMethod method, float zoomFactor, float time, float delay,
                                  Action finish, bool ignoreZoom) {
    StopMove();
    if (ignoreZoom) zoomFactor = kKeepZoom;
    if (time > 0 || delay > 0) {
        m_CorMove = Start(CorMove(point, method, zoomFactor, time, delay, std::move(finish)));
        return m_CorMove;
    }
    SetTargetPos(point);
    m_Zoom.SetFov(m_Zoom.FovFor(zoomFactor));
    Refresh();
    finish();
    return {};
}

SequenceHandle CameraCtrl::MoveTo(TilePos tile, ECamMoveMethod method, float zoomFactor, float time, float delay,
                                  Action finish) {
    const TileUnit* unit = TilemapMgr::instance().GetTileUnitByIdx(tile);
    // Off the map, `finish` is not called and a move already running carries on.
    return unit ? MoveTo(unit->pos, method, zoomFactor, time, delay, std::move(finish)) : SequenceHandle();
}

void CameraCtrl::StopMove() { m_CorMove.Stop(); }

Sequence CameraCtrl::CorMove(Vec3 point, ECamMoveMethod method, float zoomFactor, float time, float delay,
                             Action finish) {
    if (delay > 0) {
        co_await Seconds{delay};
    } else {
        co_await NextFrame{};
    }
    // Read after the wait, so a view panned during the delay starts from where it is then.
    const Vec3 start = GetCurrPos();
    const float startFov = m_Zoom.Fov();
    const float endFov = m_Zoom.FovFor(zoomFactor);
    const auto show = [&](float progress) {
        // A quarter of the way through, the eased move has covered about 0.15 of the distance; at
        // half time it has covered half. The zoom stays linear.
        const float eased = (1 - std::cos(progress * Math::Pi)) / 2;
        SetTargetPos(Math::Lerp(start, point, method == ECamMoveMethod::Ease ? eased : progress));
        if (endFov != startFov) m_Zoom.SetFov(Math::Lerp(startFov, endFov, progress));
        Refresh();
    };
    for (float elapsed = 0; elapsed < time;) {
        show(elapsed / time);
        elapsed += Time::Delta();
        co_await NextFrame{};
    }
    // Frame times rarely add up to `time` exactly, so the end is set outright. With a delay but no
    // time, this is the whole move.
    show(1);
    co_await NextFrame{};
    // Cleared before the callback, so that a `finish` that calls MoveTo does not stop the sequence
    // it is running in.
    m_CorMove = {};
    finish();
}

void CameraCtrl::MoveFollow(Ref<Node> followed, float time) {
    StopFollow();
    m_MoveFollow = Start(CorFollow(followed, time));
}

void CameraCtrl::StopFollow() { m_MoveFollow.Stop(); }

Sequence CameraCtrl::CorFollow(Ref<Node> followed, float time) {
    for (float elapsed = 0; elapsed < time; elapsed += Time::Delta()) {
        co_await NextFrame{};
        // The followed node may be destroyed during the wait.
        if (!followed) break;
        SetTargetPos(followed->Position());
    }
}

void CameraCtrl::CamShake(float amplitude, float frequency) {
    if (std::exchange(m_CamShake, true)) return;
    m_CorShake.Stop();  // the last shake may not have noticed its end yet
    m_CorShake = Start(CorShake(amplitude, frequency));
}

Sequence CameraCtrl::CorShake(float amplitude, float frequency) {
    Vec2 phase{Random::Value(), Random::Value()};
    do {
        co_await NextFrame{};
        phase += Time::Delta() * frequency;
        // Both waves run between 0 and 1, so the offset goes from nothing to `amplitude` and never
        // negative. At a frequency of 2, there and back takes one second.
        const Vec3 wave{Math::PingPong(phase.x, 1), 0, Math::PingPong(phase.y, 1)};
        // After StopCamShake the loop makes one last pass, which zeroes the offset and has the
        // camera placed without it.
        m_CamShakeOffset = m_CamShake ? wave * amplitude : kNoMove;
        m_ApplyCameraPos = true;
    } while (m_CamShake);
}

// The house

void CameraCtrl::OnEnterHouse(Ref<Node> pose) {
    const Node& camera = m_Camera->node();
    // Saved before Apply overwrites the camera; OnExitHouse relies on it, as a default View has a
    // field of view of 0.
    m_BeforeHouse = {camera.Position(), camera.Rotation(), m_Camera->backgroundColor, m_Camera->fieldOfView,
                     m_Camera->nearClip};
    Apply({pose->Position(), pose->Rotation(), kHouseBackground, kHouseFov, kHouseNearClip});
}

void CameraCtrl::ChangeHouseCamView(Ref<Node> pose) {
    Apply({pose->Position(), pose->Rotation(), m_Camera->backgroundColor, m_Camera->fieldOfView, m_Camera->nearClip});
}

void CameraCtrl::OnExitHouse() { Apply(m_BeforeHouse); }

void CameraCtrl::Apply(const View& view) {
    m_Camera->nearClip = view.nearClip;
    m_Camera->node().SetPosition(view.position);
    m_Camera->node().SetRotation(view.rotation);
    m_Camera->backgroundColor = view.background;
    m_Camera->fieldOfView = view.fov;
}

}  // namespace tamwick
