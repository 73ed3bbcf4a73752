/*
 * Turns touches on the house into actions that depend on its state: a tap goes to the editor,
 * enters the room whose floor was hit, or seats the player on a piece and names it. OnScreenDown
 * decides whether a press belongs to the joystick, and OnScreenDrag relies on that answer, so the
 * press must come first; OnScreenUp clears it. A long press on a piece opens the editor and starts
 * dragging at once.
 */
#include "features/house/parts/house_touch.h"

#include "engine/canvas/pointer_event.h"
#include "engine/input/input.h"
#include "features/house/house_mgr.h"
#include "features/house/page/uip_my_house.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/layer_idx.h"
#include "guide_state/guide_mgr.h"
#include "town/editor/town_selection.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kNameOffset = -0.3f;
constexpr float kNameHideTime = 0.5f;

}  // namespace

Ref<Collider3DOnClick> HouseTouch::Pick(Vec2 screenPos, int layer) {
    return TownSelection::GetCollider3DOnClick(screenPos, false, LayerMask::Of(layer));
}

// Furniture of other rooms can lie under the finger too, so a hit on a piece whose floor is not
// the present room's counts as no hit.
Ref<Furniture> HouseTouch::PickFurniture(Vec2 screenPos) {
    const Ref<Collider3DOnClick> hit = Pick(screenPos, LayerIdx::LAYER_HOUSE_FURNITURE);
    const Ref<Furniture> piece = hit ? hit->m_Furniture : nullptr;
    return piece && piece->pCurrFloor() == House().pRoomFloor() ? piece : nullptr;
}

bool HouseTouch::OnScreenDown(const PointerEvent& event) {
    HouseMgr& house = House();
    house.m_SelectDragging = false;
    m_JoystickDragging = house.pPage() && house.pPage()->OnTryJoystickDown(event);
    HideFurnitureNameUI();
    if (house.pState() != EHouseState::EDITOR) return false;
    // The selection is tested first because an empty pick would equal an empty selection, and a
    // press on nothing would then start a drag.
    if (house.pSelect() && PickFurniture(event.pressPosition) == house.pSelect()) house.BeginDrag(event.pressPosition);
    return true;
}

void HouseTouch::OnScreenDrag(const PointerEvent& event) {
    HouseMgr& house = House();
    if (Input::TouchCount() > 1 || !house.IsOrbiting()) return;
    if (house.m_SelectDragging && house.pSelect()) {
        house.DragSelectTo(event.position);
    } else if (house.IsInRoom() && m_JoystickDragging) {
        house.pPage()->OnJoystickDrag(event);
        const Vec2 push = event.position - event.pressPosition;
        // Dividing by at least 1 avoids a division by zero and keeps the push no longer than 1:
        // (3, 4) becomes (0.6, 0.8), while (0.5, 0) stays as it is.
        house.pMovingDrag = push / std::max(glm::length(push), 1.0f);
    } else {
        house.TurnByDrag(event.delta);
    }
}

void HouseTouch::OnScreenUp() {
    if (std::exchange(m_JoystickDragging, false) && House().pPage()) House().pPage()->OnJoystickUp();
}

void HouseTouch::OnScreenEndDrag() { House().pMovingDrag = Vec2(0); }

void HouseTouch::OnClick(Vec2 pressPosition) {
    HouseMgr& house = House();
    HideFurnitureNameUI();
    if (house.pState() == EHouseState::EDITOR) {
        house.TapInEditor(pressPosition);
    } else if (house.pState() == EHouseState::ALL_HOUSE) {
        if (const auto hit = Pick(pressPosition, LayerIdx::LAYER_HOUSE_FLOOR)) house.InRoom(hit->m_RoomFloor);
    } else if (const Ref<Furniture> piece = PickFurniture(pressPosition); piece && house.pCanControlPlayer()) {
        house.DoSit(piece, HouseMgr::kAnySeat);
        ShowFurnitureNameUI(piece, kNameOffset);
    }
}

bool HouseTouch::OnLongPress(Vec2 pressPosition) {
    HouseMgr& house = House();
    if (house.pSelect() || !house.IsInRoom() || m_JoystickDragging || GuideMgr::pWasBeginGuide) return false;
    if (house.pPage()->IsPreviewing()) return false;
    const Ref<Furniture> piece = PickFurniture(pressPosition);
    if (!piece || !house.EnterEditorState()) return false;
    house.m_LongPressTell = true;
    house.pSelect(piece);
    house.BeginDrag(pressPosition);
    return true;
}

// The name label

void HouseTouch::ShowFurnitureNameUI(Ref<Furniture> piece, float upOffset) {
    // One label at a time: OnClick hides the old one first, which empties the field, or the new
    // piece would get no name.
    if (m_FurnitureNameUI) return;
    m_FurnitureNameUI = Hud().CreateBuildingNameUI(piece->pTrans());
    m_FurnitureNameUI->Child("TxtName")->Get<Text>()->SetText(piece->pConfig().pName());
    PlayTween::Play(m_FurnitureNameUI, "ShowOrHide");
    // The coroutine holds its own reference to the label, so the label keeps following the piece
    // while it fades after HideFurnitureNameUI has emptied the field.
    House().Start(CorUpdateFurnitureNameUI(m_FurnitureNameUI, piece, upOffset));
}

void HouseTouch::HideFurnitureNameUI() {
    const Ref<Node> label = std::exchange(m_FurnitureNameUI, {});
    if (!label) return;
    PlayTween::Play(label, "ShowOrHide", false);
    label->DestroyAfter(kNameHideTime);
}

Sequence HouseTouch::CorUpdateFurnitureNameUI(Ref<Node> label, Ref<Furniture> piece, float upOffset) {
    while (label && piece && piece->pCurrFloor()) {
        GameConfig::PlaceOverWorldPos(label, piece->GetCenterPosCalRotate() + Vec3(0, upOffset, 0));
        co_await EndOfFrame{};
    }
}

}  // namespace tamwick
