/*
 * Keeps the zoom as a field of view: Pinch may push it a little past either limit, and SpringBack,
 * called repeatedly with the time passed, brings it back.
 */
#include "town/camera/camera_zoom.h"

#include "engine/base/math.h"

namespace tamwick {

namespace {

constexpr float kZoomMin = 3.5f;
constexpr float kZoomMax = 9.5f;
// A tenth of the 6 degree range, 0.6, so a pinch can reach from 2.9 to 10.1.
constexpr float kOvershoot = (kZoomMax - kZoomMin) * 0.1f;
constexpr float kSpringBackTime = 0.2f;  // from the full overshoot
constexpr float kDegreesPerPixel = 0.016f;

}  // namespace

float CameraZoom::Factor() const { return (m_Fov - kZoomMin) / (kZoomMax - kZoomMin); }

float CameraZoom::FovFor(float factor) const {
    return factor >= 0 && factor <= 1 ? Math::Lerp(kZoomMin, kZoomMax, factor) : m_Fov;
}

void CameraZoom::Pinch(float spread) {
    // Spreading the fingers narrows the view: 100 pixels take off 1.6 degrees, from 6.78 to 5.18.
    m_Fov = std::clamp(m_Fov - spread * kDegreesPerPixel, kZoomMin - kOvershoot, kZoomMax + kOvershoot);
}

bool CameraZoom::SpringBack(float deltaTime) {
    const float atRest = std::clamp(m_Fov, kZoomMin, kZoomMax);
    // The exact comparison holds because clamp returns a value within the limits unchanged.
    if (atRest == m_Fov) return false;
    // The speed is constant, 3 degrees a second, so a smaller overshoot is gone sooner than 0.2
    // seconds.
    m_Fov = Math::MoveTowards(m_Fov, atRest, deltaTime * kOvershoot / kSpringBackTime);
    return true;
}

}  // namespace tamwick
