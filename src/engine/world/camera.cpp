/*
 * Converts between world space, the 0 to 1 viewport and target pixels, and tests boxes against the
 * camera's view. HalfViewAt is the common ground of the point conversions, which work in the
 * camera's own space with z forward; the screen versions only scale by the target's pixel size.
 * Frustum takes its planes from the same view and projection matrices that the batcher draws with.
 */
#include "engine/world/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"
#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(Camera);

Ref<Camera> Camera::Main() {
    for (Camera* camera : Roster<Camera>::All()) {
        if (camera->node().Tag() == "MainCamera") return camera;
    }
    return {};
}

Vec2 Camera::PixelSize() const {
    return targetTexture ? Vec2(targetTexture->Width(), targetTexture->Height()) : Vec2(Screen::Size());
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

Mat4 Camera::ViewMatrix() const {
    // The inverse of the node's pose: move first, then turn back. The node's scale plays no part.
    return glm::translate(glm::mat4_cast(glm::conjugate(node().Rotation())), -node().Position());
}

Mat4 Camera::ProjectionMatrix() const {
    if (!orthographic) return glm::perspectiveLH_NO(fieldOfView * Math::DegToRad, Aspect(), nearClip, farClip);
    const Vec2 half = HalfViewAt(0);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Viewpoint Camera::GetViewpoint() const { return {node().Right(), node().Up(), node().Forward()}; }

Vec2 Camera::HalfViewAt(float distance) const {
    // At 60 degrees and distance 10 the half height is 10 * tan 30, about 5.77; an orthographic
    // view ignores the distance.
    const float height = orthographic ? orthographicSize : distance * std::tan(fieldOfView * Math::DegToRad / 2);
    return {height * Aspect(), height};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& point) const {
    const Vec3 local = glm::conjugate(node().Rotation()) * (point - node().Position());
    const Vec2 half = HalfViewAt(local.z);
    // A perspective view has no extent at distance 0, so the division is avoided. Behind the
    // camera the extent is negative, which mirrors x and y; the negative z tells such points
    // apart.
    if (half.y == 0) return {0, 0, local.z};
    return {Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& point) const { return WorldToViewportPoint(point) * Vec3(PixelSize(), 1); }

Vec3 Camera::ViewportToWorldPoint(const Vec3& point) const {
    const Vec3 local((Vec2(point) * 2.0f - 1.0f) * HalfViewAt(point.z), point.z);
    return node().Position() + node().Rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& point) const { return ViewportToWorldPoint(point / Vec3(PixelSize(), 1)); }

Ray Camera::ViewportPointToRay(Vec2 point) const {
    const Vec2 slope = orthographic ? Vec2(0) : (point * 2.0f - 1.0f) * HalfViewAt(1);
    return {ViewportToWorldPoint({point, nearClip}), node().Rotation() * glm::normalize(Vec3(slope, 1))};
}

Ray Camera::ScreenPointToRay(Vec2 point) const { return ViewportPointToRay(point / PixelSize()); }

void Camera::Describe(Settings& s) {
    s("fov", fieldOfView);
    s("near", nearClip);
    s("far", farClip);
    s("orthographic", orthographic);
    s("orthographicSize", orthographicSize);
    s("mask", cullingMask);
    s.Enum("clear", clearMode, {"color", "sky", "depth"});
    s("background", backgroundColor);
    s("multisampling", multisampling);
    s("depthBuffer", depthBuffer);
    s("depth", depth);
}

Frustum::Frustum(const Camera& camera) {
    const Mat4 rows = glm::transpose(camera.ProjectionMatrix() * camera.ViewMatrix());
    for (int axis = 0; axis < 3; ++axis) {
        // A point is inside when x lies between -w and w, so w + x and w - x must not be negative;
        // likewise y and z. Only the sign is used, so the planes stay unnormalised.
        m_Planes[axis * 2] = rows[3] + rows[axis];
        m_Planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& box) const {
    for (const Vec4& plane : m_Planes) {
        const float x = plane.x > 0 ? box.max.x : box.min.x;
        const float y = plane.y > 0 ? box.max.y : box.min.y;
        const float z = plane.z > 0 ? box.max.z : box.min.z;
        // One plane with the whole box behind it is enough to rule the box out.
        if (plane.x * x + plane.y * y + plane.z * z + plane.w < 0) return false;
    }
    return true;
}

}  // namespace tamwick
