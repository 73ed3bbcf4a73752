/*
 * Turns raw touches into town actions: a press, a hold, a drag or a tap goes to the house, the
 * editor, the selection or a special place, depending on the game's mode. OnPointerDown starts a
 * half-second timer, which a release or a real drag disarms through m_IsHoldPress; if it runs out,
 * OnLongPress tries to lift what is under the finger. The flag pIsDragingEditingBuilding in
 * BuildingMgr then lets OnDrag move that building or work on the road. OnTap ignores touches that
 * have already served as a drag, a hold or a zoom.
 */
#include "town/touch/uip_blank_background.h"

#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "features/expedition/science_station_building.h"
#include "features/fishing/pages/fish_hunter_menu.h"
#include "features/house/house_mgr.h"
#include "features/hud/ui_root_mgr.h"
#include "foundation/game_config.h"
#include "guide_state/tutorial.h"
#include "town/building/cant_move_building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"

namespace tamwick {

namespace {

constexpr float kLongPressTime = 0.5f;
// On a screen 1000 pixels wide, this is 10 pixels.
constexpr float kLongPressSlack = 0.01f;  // of the screen's width

// Empties its image and then destroys its node.
class UIBuildingRiseArrow final : public Component {
    void OnCreate() override { Start(CorFillArrow()); }

    // The fill falls in step with time: after 0.15 of the 0.3 seconds, 1 - 0.15 / 0.3 leaves half.
    Sequence CorFillArrow() {
        constexpr float kDestroyTime = 0.3f;
        const Ref<Image> image = node().GetInChildren<Image>();
        for (float elapsed = 0; elapsed < kDestroyTime; elapsed += Time::Delta()) {
            image->SetFillAmount(1 - elapsed / kDestroyTime);
            co_await NextFrame{};
        }
        node().Destroy();
    }
};
TAMWICK_COMPONENT(UIBuildingRiseArrow);

BuildingMgr& Town() { return BuildingMgr::instance(); }

TileUnit* TileUnder(Vec2 screenPos) { return TilemapMgr::instance().GetTileUnitByScreenPoint(screenPos); }

// Also where the map has no tile.
TilePos TilePosUnder(Vec2 screenPos, float groundY) {
    return TilemapMgr::GetTilePos(GameConfig::GetWorldGroundPosByClickPosition(screenPos, groundY));
}

// Returns whether the finger has hold of the road.
bool WorkOnRoad(Vec2 screenPos, bool firstPress) {
    // Above zero is a road to lay, and kEraser marks tiles for deletion; with anything else the
    // finger holds nothing.
    const int roadId = Town().pEditingRoadId;
    if (roadId == RoadEditor::kEraser) return Town().MarkDeleteRoad(TileUnder(screenPos));
    return roadId > 0 && Town().AddRoadEditingUnit(TileUnder(screenPos), firstPress);
}

bool GrabsWhatIsEdited(Vec2 screenPos) {
    // In road mode the press itself already works on the first tile.
    if (Town().pIsRoadEditorState()) return WorkOnRoad(screenPos, true);
    return Town().IsEditingBuildingOnTile(TilePosUnder(screenPos, CameraCtrl::instance().pCameraLevelVal()));
}

void TapInEditor(Vec2 screenPos, TilePos tile) {
    Ref<Building> tapped;
    if (!BuildingMgr::SHOW_BUILDING_ON_EDIT) {
        tapped = Town().GetBuildingOnTile(tile);
    } else if (const Ref<Collider3DOnClick> hit = BuildingMgr::GetCollider3DOnClick(screenPos, false)) {
        tapped = hit->m_Building;
    }

    if (!Town().pEditingBuilding()) {
        if (!Town().BeginEditExistBuilding(tapped)) return;
        // The exchange raises the signal only when no drag of an edited building was already in
        // progress.
        if (!std::exchange(Town().pIsDragingEditingBuilding, true)) UIPBlankBackground::LiftedByTap.Raise();
    } else if (!Town().IsEditingBuildingExited() || !Town().ChangeToEdit(tapped)) {
        // Reached when no other building took over the edit: the tap then moves the edited one
        // here.
        Town().MoveEditingBuildingTo(tile);
        Town().HideBuildingsOutCamera();
    }
}

// Lessons and the giving tree's menu hold the selection on their kind of building.
bool MaySelect(const Ref<Building>& tapped) {
    const Ref<Building> selected = Town().pBuildingSelect();
    // True when the selection is of the kind and the tap is not: with a field selected, a tap on
    // bare ground or on a house leaves it.
    const auto leaves = [&](bool (BuildingConfigUnit::*isKind)() const) {
        return selected && (selected->pConfig().*isKind)() && !(tapped && (tapped->pConfig().*isKind)());
    };
    if (GuideMgr::m_IsGuideFarmLandSelect && leaves(&BuildingConfigUnit::IsFarmLandBuilding)) return false;
    if (GuideHarvestApple::pWasBeginGuide && leaves(&BuildingConfigUnit::IsTreeGrowTypeBuilding)) return false;
    return tapped || BuildingMgr::m_GameUIMode != EGameUIMode::GivingTree;
}

// Whether the tap found a target.
bool TapInPlay(Vec2 screenPos) {
    const Ref<Building> selectedBefore = Town().pBuildingSelect();
    // The target's own actions run first, and may destroy it.
    const Ref<Collider3DOnClick> hit = BuildingMgr::GetCollider3DOnClick(screenPos, true);
    const bool found = static_cast<bool>(hit);
    Ref<Building> building = hit ? hit->m_Building : nullptr;
    const Ref<CantMoveBuilding> place = hit ? hit->m_CantMoveBuilding : nullptr;
    // A refused selection still counts as a found target, so OnTap does not pass it on as a click
    // on the ground.
    if (!MaySelect(building)) return found;

    if (hit && hit->m_GivingKernel) building = Town().GetBuildingByConfigId(BuildingId::GivingTree);
    if (GameConfig::m_IsVisitingOther) building = {};
    // A selection made by the target's own actions wins over the building found here.
    if (Town().pBuildingSelect() == selectedBefore) Town().pBuildingSelect(building);
    // A balloon's own click handler has opened it already.
    Town().pCantMoveBuildingSelect(place);
    return found;
}

}  // namespace

void UIPBlankBackground::OnCreateChild() {
    const Ref<Node> page = NodeRef();
    EventPointerDownListener::Get(page)->onPointerDown = Handler(&UIPBlankBackground::OnPointerDown);
    EventPointerUpListener::Get(page)->onPointerUp = Handler(&UIPBlankBackground::OnPointerUp);
    EventDragListener::Get(page)->onDrag = Handler(&UIPBlankBackground::OnDrag);
    EventBeginDragListener::Get(page)->onBeginDrag = Handler(&UIPBlankBackground::OnBeginDrag);
    EventEndDragListener::Get(page)->onEndDrag = Handler(&UIPBlankBackground::OnEndDrag);
    Clickable(page, &UIPBlankBackground::OnTap);
}

void UIPBlankBackground::OnPointerDown(PointerEvent& event) {
    UIRootMgr::PRESS_UI_BLANK = true;
    // A second finger spoils the tap until a new press comes with one finger alone.
    m_CanClick = Input::TouchCount() <= 1;
    if (!m_CanClick) return;

    if (GameConfig::m_IsInHouse) {
        if (House().OnScreenDown(event)) return;
    } else {
        TownPressed.Raise();
        if (GameConfig::m_IsVisitingOther) return;
        if (Town().pIsBuildingEditorState()) {
            // Settled at the press: a drag that starts off the edited building will not move it.
            // No hold timer is started in the editor.
            Town().pIsDragingEditingBuilding = GrabsWhatIsEdited(event.position);
            return;
        }
        if (Town().NOT_ALLOW_ENTER_EDIT_STATUS) return;
    }
    m_IsHoldPress = true;
    // An older timer would find the flag set again by this press. After a tap at 0 s and a press
    // at 0.3 s, it would fire at 0.5 s, a hold of only 0.2 s.
    m_HoldTimer.Stop();
    m_HoldTimer = Start(CorCalPointerDownTime(event.pressPosition));
}

Sequence UIPBlankBackground::CorCalPointerDownTime(Vec2 pressPosition) {
    co_await Seconds{kLongPressTime};
    // Already cleared if the finger was released or dragged past the slack.
    if (!std::exchange(m_IsHoldPress, false)) co_return;
    m_PointerUpAfterHoldePressFlag = true;
    OnLongPress(pressPosition);
}

void UIPBlankBackground::OnLongPress(Vec2 pressPosition) {
    if (GameConfig::m_IsInHouse) {
        if (House().OnLongPress(pressPosition)) m_IsPressLongTimeEnterEditor = true;
        return;
    }
    // Editing may have been forbidden during the half second of waiting, so it is asked again.
    if (GuideMgr::m_IsGuideFarmLandSelect || Town().NOT_ALLOW_ENTER_EDIT_STATUS) return;
    Town().ClearSelection();
    const Ref<Collider3DOnClick> hit = BuildingMgr::GetCollider3DOnClick(pressPosition, false);
    // Setting the drag flag here lets the same finger carry the building off without a new press.
    Town().pIsDragingEditingBuilding = hit && Town().BeginEditExistBuilding(hit->m_Building);
    if (Town().pIsDragingEditingBuilding) {
        CreateBuildingRiseArrowTipUI(hit->m_Building->node().Position() + Vec3(0, 1, 0));
        LiftedByLongPress.Raise();
        m_IsPressLongTimeEnterEditor = true;
    } else if (hit && hit->m_CantMoveBuilding) {
        hit->m_CantMoveBuilding->OnEnterEdit();
    }
}

Ref<Node> UIPBlankBackground::CreateBuildingRiseArrowTipUI(Vec3 worldPos) {
    const Ref<Node> arrow = Templates::Instantiate("UIRes/UICell/UIBuildingRiseArrowTip", NodeRef());
    GameConfig::PlaceOverWorldPos(arrow, worldPos);
    return arrow;
}

void UIPBlankBackground::OnBeginDrag(PointerEvent& event) {
    m_BeginDrag = true;
    m_BeginDragPos = event.position;
    // A drag's release makes no tap to use the flag up, so left set it would swallow the next real
    // tap.
    m_PointerUpAfterHoldePressFlag = false;
    event.canClick = false;
    if (!CameraCtrl::NOT_ALLOW_PLAYER_CONTROL_CAMERA) Town().ClearSelection();
    if (GameConfig::m_IsOnScience && ScienceStationBuilding::instance)
        ScienceStationBuilding::instance->OnClickGround();
}

void UIPBlankBackground::OnDrag(PointerEvent& event) {
    if (GameConfig::m_IsInHouse) House().OnScreenDrag(event);
    // Both axes are measured against the width. A trembling finger stays within the slack and can
    // still become a long press.
    if (glm::distance(m_BeginDragPos, event.position) / Screen::Width() > kLongPressSlack) m_IsHoldPress = false;
    if (!Town().pIsBuildingEditorState() || !Town().pIsDragingEditingBuilding) return;
    if (Town().pIsRoadEditorState()) {
        WorkOnRoad(event.position, false);
    } else if (const TileUnit* tile = TileUnder(event.position)) {
        Town().MoveEditingBuildingTo(tile->Index());
    }
}

void UIPBlankBackground::OnEndDrag() {
    m_BeginDrag = false;
    Town().pIsDragingEditingBuilding = false;
    if (GameConfig::m_IsInHouse) House().OnScreenEndDrag();
}

void UIPBlankBackground::OnPointerUp() {
    UIRootMgr::PRESS_UI_BLANK = false;
    m_IsHoldPress = false;
    Town().pIsDragingEditingBuilding = false;
    if (GameConfig::m_IsInHouse) House().OnScreenUp();
}

void UIPBlankBackground::OnTap(PointerEvent& event) {
    if (m_BeginDrag || !m_CanClick || Input::TouchCount() > 1 || CameraCtrl::TOUCHES_ZOOM_ING) return;
    if (std::exchange(m_PointerUpAfterHoldePressFlag, false)) return;

    // The tile depends on the height of the plane that the ray is cut with, and fishing taps land
    // on the water.
    const TilePos tile =
        TilePosUnder(event.position, GameConfig::m_IsOnFishHunter ? TilemapMgr::kFishingWaterHeight : 0);
    bool hitTarget = false;
    if (GameConfig::m_IsInHouse) {
        House().OnClick(event.pressPosition);
    } else if (!Town().pIsBuildingEditorState()) {
        hitTarget = TapInPlay(event.position);
    } else if (!Town().pIsRoadEditorState()) {
        TapInEditor(event.position, tile);
    }
    if (const Ref<UIPFishHunterMainMenu> fishing = UIRootMgr::PAGE_FISH_HUNTER_MENU;
        GameConfig::m_IsOnFishHunter && fishing) {
        // Built by hand, since the tap may lie where the map has no tile.
        TileUnit ground;
        ground.xIdx = tile.x;
        ground.yIdx = tile.y;
        ground.pos = TilemapMgr::GetWorldPos(tile);
        fishing->OnClickGround(ground);
    }
    // Only a tap that hit no target counts as a click on the ground.
    if (GameConfig::m_IsOnScience && !hitTarget && ScienceStationBuilding::instance) {
        ScienceStationBuilding::instance->OnClickGround({tile.x, tile.y});
    }
}

}  // namespace tamwick
