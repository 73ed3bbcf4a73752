#pragma once

#include <optional>

#include "engine/scene/node.h"

namespace tamwick {

enum class ECamMoveMethod;

// The part of the house manager that orbits the camera round the house or the avatar, and clears walls out of its way.
class HouseCamera {
public:
    static constexpr float MIN_H = 1, MAX_H = 3.5f, MIN_D = 1, MAX_D = 8.3f;
    static constexpr float MIN_H_ALL_VIEW = 1, MAX_H_ALL_VIEW = 27.5f, MIN_D_ALL_VIEW = 1, MAX_D_ALL_VIEW = 55;
    static constexpr float MIN_HSCALE = -0.1f, MAX_HSCALE = 2;
    static constexpr float MIN_ZOOM = 0.1f, MAX_ZOOM = 0.6f, DEFAULT_ZOOM = 0.5f;

    // Where the camera stands, seen from its target.
    struct Orbit {
        float a = 0;          // degrees about the vertical; at 0 the camera is on the target's +z side
        float zoomScale = 1;  // lower is closer
        float hScale = 1;     // multiplies the height
    };

    // Moves the avatar, which the camera looks at, and turns and zooms. `hScale` and `zoomFactor` run from 0 to 1; any
    // other keeps what there is. With no time and no delay the move is made, and finished, within the call. Outside a
    // room nothing happens, and the callback does not come. A sequence can wait for the result.
    SequenceHandle MoveTo(Vec3 position, float angle, bool isAddAngle, float hScale, ECamMoveMethod method,
                          float zoomFactor, float time, float delay = 0, Action onCamMoveFinish = {});
    // The same, to the position's height too.
    SequenceHandle MoveToNoLimitY(Vec3 position, float angle, bool isAddAngle, float hScale, ECamMoveMethod method,
                                  float zoomFactor, float time, float delay = 0, Action onCamMoveFinish = {});
    void MoveFollow(Ref<Node> targetTran, float time);
    void StopMove() { m_CorMove.Stop(); }

    float pHScale() const { return m_Orbit.hScale; }
    const Orbit& pOrbit() const { return m_Orbit; }
    void pOrbit(Orbit orbit);
    bool pDontRotateCam = false;  // by a drag

    // For the other parts.
    void PlayAllViewCamAnimation(bool animaCam);
    void OrbitHouse();
    void OrbitAvatar();
    bool IsOrbiting() const { return m_CorCamCtrlUpdate.Running(); }
    void TurnByDrag(Vec2 delta);

protected:
    void ResetCamera();

private:
    struct Move {
        Vec3 position;
        bool keepHeight;
        float angle;
        bool isAddAngle;
        float hScale;
        ECamMoveMethod method;
        float zoomFactor, time, delay;
        Action onFinish;
    };

    SequenceHandle StartMove(Move move);
    Sequence CorMove(Move move);
    Sequence CorMoveFollow(Ref<Node> followed, float time);
    Sequence CorSweep(Orbit from, Orbit to);
    Sequence CorCamCtrlUpdate(Ref<Node> target, Vec3 offset);
    void ReadPinch();
    void PlaceCamera(Vec3 lookAt) const;
    float Height() const;
    float Distance() const;

    Orbit m_Orbit;
    std::optional<Orbit> m_AllViewOrbit;  // where the player left the view of the whole house
    int m_CalWallNeed = 0;                // frames in which the walls are still to be cut down
    Vec2 m_LastPosition1{0}, m_LastPosition2{0};
    SequenceHandle m_CorCamCtrlUpdate, m_CorMove, m_CorSweep;
};

}  // namespace tamwick
