#pragma once

#include <array>

#include "engine/base/math.h"
#include "engine/core/callback.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/sequence.h"
#include "town/camera/camera_zoom.h"
#include "town/map/tile_unit.h"

namespace tamwick {

class Camera;

namespace UIRootMgr {
// The present press began on the town itself and not on a page over it. Only then do fingers move the camera.
inline bool PRESS_UI_BLANK = false;
}  // namespace UIRootMgr

enum class ECamMoveMethod { Linear, Ease };

// Drives the town's camera, which looks at a target on the ground from a fixed direction and distance. Everything
// that moves the view moves the target; at the end of the frame the camera follows and is kept inside its range.
class CameraCtrl final : public SceneSingleton<CameraCtrl> {
public:
    // Zoom factors run from 0 (closest) to 1; any other leaves the zoom as it is.
    static constexpr float kKeepZoom = -1;

    static inline bool NOT_ALLOW_PLAYER_CONTROL_CAMERA = false;
    static inline bool CAMERA_ROTA_LOCKED = true;
    static inline bool TOUCHES_ZOOM_ING = false;  // from the start of a pinch until its last finger lifts

    // Takes over the main camera. A second call does nothing.
    static void Init();

    Ref<Camera> pCamera() const { return m_Camera; }
    Ref<Node> pCameraTrans() const;
    Ref<Node> pCameraTarget() const { return m_CameraTarget; }
    Vec3 GetCurrPos() const;
    float GetCurrZoomFactor() const { return m_Zoom.Factor(); }
    // The field of view of a zoom factor; the present one for a factor outside 0 to 1.
    float FovFor(float zoomFactor) const { return m_Zoom.FovFor(zoomFactor); }

    // Only the point's x and z count. With no time and no delay the move is made, and finished, within the call.
    // A later move replaces this one and drops its callback. A sequence can wait for the result.
    SequenceHandle MoveTo(Vec3 point, ECamMoveMethod method, float zoomFactor, float time, float delay = 0,
                          Action finish = {}, bool ignoreZoom = false);
    // Does nothing for a tile off the map.
    SequenceHandle MoveTo(TilePos tile, ECamMoveMethod method, float zoomFactor, float time, float delay = 0,
                          Action finish = {});
    void StopMove();
    void MoveFollow(Ref<Node> followed, float time);
    void StopFollow();
    // Ignored while a shake runs.
    void CamShake(float amplitude, float frequency);
    void StopCamShake() { m_CamShake = false; }

    // Bounds the ground seen at the screen's corners, not the target.
    void SetCameraMoveRange(float minX, float maxX, float minZ, float maxZ);
    // Where the range keeps the target, had it been moved to `target` with the lens at `fov` (in degrees).
    Vec3 KeptInRange(Vec3 target, float fov) const;
    // The height of the ground for picking and panning.
    float pCameraLevelVal() const { return m_CameraLevelVal; }
    void SetCameraLevel(float height);

    bool IsWorldPointInCamera(Vec3 point) const;
    bool IsWorldPointsAllNotInCamera(const std::array<Vec3, 4>& points) const;

    // The house borrows the camera and moves it itself.
    void OnEnterHouse(Ref<Node> pose);
    void ChangeHouseCamView(Ref<Node> pose);
    void OnExitHouse();

    // Places and zooms the camera again at the end of this frame, as after a pause.
    void Refresh();

private:
    struct View {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Color background;
        float fov = 0;
        float nearClip = 0;
    };

    // A corner of the screen, in viewport units, and the least or most that the ground seen there may reach along
    // one axis.
    struct Edge {
        Vec2 screenCorner;
        int axis;
        float limit;
        float inwards;
    };

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    static bool FingersAreFree();
    void ReadPan();
    void ReadPinch();
    bool ApplyPanOrGlide();
    void PlaceCamera();
    std::array<Edge, 4> Edges() const;
    void ClampToRange(bool refuseMove);
    void SetTargetPos(Vec3 point);
    void Apply(const View& view);
    Vec3 GroundUnder(Vec2 screenPos) const;

    Sequence CorMove(Vec3 point, ECamMoveMethod method, float zoomFactor, float time, float delay, Action finish);
    Sequence CorFollow(Ref<Node> followed, float time);
    Sequence CorShake(float amplitude, float frequency);

    Ref<Camera> m_Camera;
    Ref<Node> m_CameraTarget;
    CameraZoom m_Zoom;
    Vec3 m_LastTargetPos{0};
    bool m_ApplyCameraPos = false;
    bool m_ApplyCameraFov = false;
    float m_CameraLevelVal = 0;
    Vec2 m_CameraMoveRangeX{-57, 68};
    Vec2 m_CameraMoveRangeY{9.5f, 75.8f};

    bool m_MoveBegan = false;
    Vec2 m_LastPosition1{0};
    Vec2 m_LastPosition2{0};
    float m_AngleDelta = 0;
    Vec3 m_BeginTouchMapPos{0};    // the ground under the pointer at the end of the last frame
    Vec3 m_OffsetTouchMapPos{0};   // this frame's pan
    Vec3 m_LastOffsetTouchPos{0};  // the last pan, which the glide carries on
    float m_InerTime0 = 0;

    SequenceHandle m_CorMove;
    SequenceHandle m_MoveFollow;
    SequenceHandle m_CorShake;
    bool m_CamShake = false;
    Vec3 m_CamShakeOffset{0};
    View m_BeforeHouse;
};

}  // namespace tamwick
