/*
 * Tells a tap from a drag by comparing the camera's position at the press with its position at the
 * click, and runs the callback only if it has hardly moved.
 */
#include "features/hud/dialogs/tip_click.h"

#include "engine/scene/settings.h"
#include "engine/world/camera.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"

namespace tamwick {
namespace {

// Compared with a squared length, so the camera may move about 0.32 units before a tap counts as a
// pan.
constexpr float kPanDistanceSquared = 0.1f;

Vec3 CameraPosition() { return Camera::Main()->node().Position(); }

}  // namespace

TAMWICK_COMPONENT(UITipClick);

void UITipClick::OnPointerDown(PointerEvent&) {
    if (BuildingMgr::instance().pIsBuildingEditorState()) return;
    UIRootMgr::PRESS_UI_BLANK = true;
    m_OnDownCameraPos = CameraPosition();
}

void UITipClick::OnPointerClick(PointerEvent&) {
    const Vec3 moved = CameraPosition() - m_OnDownCameraPos;
    if (glm::dot(moved, moved) <= kPanDistanceSquared) m_ClickCB();
}

}  // namespace tamwick
