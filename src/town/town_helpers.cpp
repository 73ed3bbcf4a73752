/*
 * Converts between the town, the screen and the canvas, and combines flags from several systems
 * into yes-or-no answers. A pointer position becomes a ray in ScreenPosToRay, which GroundUnderRay
 * cuts with a level plane; widgets go the other way, through WorldToScreenPos into their parent's
 * space. The answers are worked out afresh at each call, and nothing is stored here.
 */
#include "town/town_helpers.h"

#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/templates.h"
#include "engine/world/camera.h"
#include "engine/world/collider.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/fly/fly_item_root.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/page/page_controller.h"
#include "ui/ui_system.h"

namespace tamwick {

void ShowRefusal(Vec3 worldPos, const std::string& textKey) {
    RefusalShown.Raise(worldPos, GameConfig::GetString(textKey));
}

void PlayEffect(const std::string& templateName, Vec3 worldPos, float seconds) {
    if (const Ref<Node> effect = Templates::Instantiate(templateName, worldPos)) effect->DestroyAfter(seconds);
}

void RemoveColliders(Ref<Node> model) {
    // Inactive parts count too, or one switched on later would catch taps again.
    for (const Ref<Collider>& collider : model->GetAllInChildren<Collider>(Search::WithInactive))
        collider->DestroyNow();
}

Vec3 GroundUnderRay(const Ray& ray, float groundY) {
    // From a height of 10 with direction.y = -0.5, the ground at 0 is (0 - 10) / -0.5 = 20 along
    // the ray. The ray must not be level, as direction.y is the divisor.
    const Vec3 point = ray.At((groundY - ray.origin.y) / ray.direction.y);
    return {point.x, groundY, point.z};
}

namespace GameConfig {

bool IsGameIdle() {
    // These come first, so BuildingMgr is not asked before the game has been entered.
    if (!IS_ENTER_GAME || UISystem::pPageController().GetModalPageCnt() > 0 || !IsOnHomeScene()) return false;
    const BuildingMgr& town = BuildingMgr::instance();
    if (BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree) return false;
    if (town.pIsBuildingEditorState() || town.pIsRoadEditorState()) return false;
    if (UIPBarnIconAndFlyItemRoot::EXP_FLY_EFFECT_COUNT > 0) return false;
    return !GuideMgr::pWasBeginGuide && !GuideMgr::pWasBeginSoftGuide && !BuildingMgr::JUMPING_TO;
}

bool CanShowTip() {
    if (m_IsVisitingOther || m_DontShowNormalTip || BuildingMgr::instance().pIsBuildingEditorState()) return false;
    // A running guide silences tips, with GuideThankMail as the exception.
    return !GuideMgr::pWasBeginGuide || GuideThankMail::pBeginThisGuide;
}

void SetCameraMoveRangeAtHome() { CameraCtrl::instance().SetCameraMoveRange(0, 140, -20, 137); }

void SetCameraMoveRangeAtFishing() { CameraCtrl::instance().SetCameraMoveRange(-5, 52, -90, -34); }

void SetCameraMoveRangeAtScience() { CameraCtrl::instance().SetCameraMoveRange(99, 153, -89, -25); }

void SetCameraMoveRangeNoLimit() { CameraCtrl::instance().SetCameraMoveRange(-2000, 2000, -2000, 2000); }

// Both go through the viewport, which is the same at every render scale.
Vec2 WorldToScreenPos(Vec3 worldPos) {
    return Vec2(Camera::Main()->WorldToViewportPoint(worldPos)) * Vec2(Screen::Size());
}

// The reverse of WorldToScreenPos: on a screen of 1000 by 2000, the point (500, 500) becomes (0.5,
// 0.25).
Ray ScreenPosToRay(Vec2 screenPos) { return Camera::Main()->ViewportPointToRay(screenPos / Vec2(Screen::Size())); }

Vec3 GetWorldGroundPosByClickPosition(Vec2 screenPos, float groundY) {
    return GroundUnderRay(ScreenPosToRay(screenPos), groundY);
}

void PlaceOverWorldPos(Ref<Node> widget, Vec3 worldPos) {
    widget->SetLocalPosition(Vec3(Canvases::ScreenToLocal(widget->Parent(), WorldToScreenPos(worldPos)), 0));
}

void PinTipOverWorldPos(Ref<Node> widget, Vec3 worldPos, bool shown) {
    constexpr Vec3 kOutOfSight{0, -10000, 0};
    PlaceOverWorldPos(widget, worldPos);
    // Pushed away rather than switched off. It has just been placed afresh, so the shift does not
    // add up over repeated calls.
    if (!shown || !CanShowTip()) widget->SetLocalPosition(widget->LocalPosition() + kOutOfSight);
}

}  // namespace GameConfig

}  // namespace tamwick
