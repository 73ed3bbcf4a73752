/*
 * Takes one building at a time from being lifted to being set down, stored or deleted. BeginLift
 * is the common way in: it fills m_EditingBuilding and turns edit mode on, and BuildOn and PutBack
 * both finish in EndLift, which clears the two again. Whether the town has the building registered
 * decides its treatment: a registered one is uploaded as a move, or returns to its place on
 * cancel, while a new one is admitted with a fresh id, or destroyed on cancel. Edit mode can also
 * be on with nothing lifted, through EnterEditorState.
 */
#include "town/editor/building_editor.h"

#include "engine/world/camera.h"
#include "features/guild/match/coop_store_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/npc/guests/guest_visitor_mgr.h"
#include "foundation/game_constants.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "guide_state/guide_mgr.h"
#include "items/fly/fly_item_root.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/town_records.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/map/tilemap_mgr.h"
#include "town/store/store_stock.h"
#include "town/town_helpers.h"
#include "ui/page/block_op.h"
#include "ui/ui_system.h"

namespace tamwick {

namespace {

constexpr float kCameraMoveTime = 0.2f;
constexpr float kDustTime = 4;

// Where a new building may start, from its base tile, in the order they are tried.
constexpr std::array<TilePos, 25> kStartOffsets{{
    {0, 0}, {1, 0},  {1, 1},   {0, 1},   {-1, 1}, {-1, 0}, {1, -1},  {0, -1}, {-1, -1},
    {0, 2}, {1, 2},  {2, 2},   {-1, 2},  {-2, 2}, {2, -1}, {-2, -1}, {2, 0},  {-2, 0},
    {2, 1}, {-2, 1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2},
}};

BuildingMgr& Town() { return BuildingMgr::instance(); }

// Also where the map has no tile.
TilePos ScreenCenterTile() {
    const float level = CameraCtrl::instance().pCameraLevelVal();
    return TilemapMgr::GetTilePos(TilemapMgr::GetWorldPosOnScreenByNormalized(0.5f, 0.5f, level));
}

// The tile straight below the camera itself, which stands well behind what it looks at.
TilePos CameraTile() { return TilemapMgr::GetTilePos(CameraCtrl::instance().pCamera()->node().Position()); }

// Block areas stay where they are unless the GameConfig switch lets them be edited.
bool IsFixedLand(const BuildingConfigUnit& config) {
    return config.IsBlockAreaBuilding() && !GameConfig::AllowEditBuildingUnlockGrass;
}

// Accepts null, so callers can pass the result of a lookup straight in.
bool CanBeLifted(const Ref<Building>& building) {
    return building && !IsFixedLand(building->pConfig()) && !building->pConfig().IsBeastBuilding();
}

// The effect is square and picked by width alone: widths 1 and 3 have their own, and any other
// width, such as 4, takes yan2x2. Both sizes count for the position, so a 3 by 2 building has its
// dust at half of the world offset of tile (3, 2).
void RaiseDust(const Building& building) {
    const BuildingConfigUnit& config = building.pConfig();
    const int size = config.m_SizeX == 1 || config.m_SizeX == 3 ? config.m_SizeX : 2;
    const Vec3 toMiddle = TilemapMgr::GetWorldPosByIdx(config.m_SizeX, config.m_SizeY) / 2.0f;
    PlayEffect(fmt::format("yan{0}x{0}", size), building.node().Position() + toMiddle, kDustTime);
}

}  // namespace

bool BuildingEditor::EnterEditorState() {
    if (NOT_ALLOW_ENTER_EDIT_STATUS) return false;
    m_IsBuildingEditorState = true;
    GuestVisitorMgr::instance().OnEnterEditorState();
    return true;
}

void BuildingEditor::ExitEditorState() {
    // This must come before the rest, while the lifted building is still known. It clears the mode
    // only when something was lifted, so the next line is needed for leaving edit mode
    // empty-handed.
    CancelBuild();
    m_IsBuildingEditorState = false;
    Town().ExitRoadEditorState();
    // The exchange restores the flag and yields its former value, so the list is walked only when
    // buildings were replaced by markers.
    if (!std::exchange(SHOW_BUILDING_ON_EDIT, true)) {
        for (const Ref<Building>& building : Town().GetBuildingList()) building->HideInvisibleFlag(false);
    }
    GuestVisitorMgr::instance().OnExitEditorState();
}

// Registration is the test: a new building is unknown to the town until AdmitNewBuilding registers
// it.
bool BuildingEditor::IsEditingBuildingExited() const { return Town().IsBuildingExisted(m_EditingBuilding); }

bool BuildingEditor::IsEditingBuildingOnTile(TilePos tile) const {
    return m_IsBuildingEditorState && m_EditingBuilding && m_EditingBuilding->IsOnTile(tile);
}

bool BuildingEditor::IsExistedBuildingOnTile(TilePos tile) const {
    return !NOT_ALLOW_ENTER_EDIT_STATUS && Town().GetBuildingOnTile(tile);
}

// Lifting

void BuildingEditor::BeginEditNewBuilding(const BuildingConfigUnit& config, const TileUnit* target) {
    if (m_IsBuildingEditorState) return;
    const TilePos tile = target ? target->Index() : ChooseStartTile(config);
    // A tile given by the caller leaves the camera still. A chosen one moves it only when it is
    // not already in the middle of the screen.
    LiftNew(config, tile, !target && tile != ScreenCenterTile(), nullptr);
}

void BuildingEditor::BeginEditNewRecycleBuilding(RecycleRecord record, const TileUnit* target) {
    if (m_IsBuildingEditorState) return;
    // The stored level may have no row of its own, so the nearest one is used. Without any row
    // nothing is lifted.
    const auto* config = BuildingConfigMgr::GetNearestBuildingConfigUnit(record->m_BuildingId, record->m_BuildingLvl);
    if (!config || IsFixedLand(*config)) return;
    // Taken from storage, a signboard that replaces the standing one measures the camera's move from the tile below
    // the camera, where a bought one measures it from the screen's centre.
    const bool swapsSign = config->IsSignboardBuilding() && Town().GetBuildingByConfigType(config->m_Type);
    const TilePos tile = target ? target->Index() : ChooseStartTile(*config);
    const TilePos base = swapsSign ? CameraTile() : ScreenCenterTile();
    // Unlike a bought building, one from storage moves the camera to a tile given by the caller
    // too.
    LiftNew(*config, tile, target || tile != base, record);
    m_proConfigBuildId = record->m_BuildingId;
}

// A signboard starts on the tile of the sign it will replace, although that tile is taken, because
// placing it sends the old sign to storage.
TilePos BuildingEditor::ChooseStartTile(const BuildingConfigUnit& config) const {
    const Ref<Building> oldSign =
        config.IsSignboardBuilding() ? Town().GetBuildingByConfigType(config.m_Type) : nullptr;
    return oldSign ? oldSign->pTilePos() : GetNewBuildingTargetTilePos(config);
}

TilePos BuildingEditor::GetNewBuildingTargetTilePos(const BuildingConfigUnit& config) const {
    const Ref<Building> newest = Town().GetLastSameConfigIdBuilding(config.m_Id);
    const TilePos base = newest ? newest->pTilePos() : ScreenCenterTile();
    // The offsets cover the 5 by 5 square around the base, inner ring first. With the newest copy
    // at (10, 7) and another building at (11, 7), the third try, (11, 8), is returned if it is
    // free. Only this one tile is tested, not the whole footprint of a larger building.
    for (TilePos offset : kStartOffsets) {
        const TileUnit* tile = TilemapMgr::instance().GetTileUnitByIdx(base + offset);
        if (tile && !tile->isRetain() && !Town().GetBuildingOnTile(tile->Index())) return tile->Index();
    }
    // Nothing nearby is free, so the result may be an occupied tile, and it is left to Build to
    // accept or refuse the place.
    return base;
}

void BuildingEditor::LiftNew(const BuildingConfigUnit& config, TilePos tile, bool moveCamera, RecycleRecord record) {
    const Ref<Building> building = Building::Create(config);
    building->InitWithNew();
    building->TryBuildOn(tile, moveCamera ? kCameraMoveTime : 0);
    BeginLift(building, std::move(record));
    if (!moveCamera) return;
    // Input stays blocked for exactly as long as the camera travels, which is also the time given
    // to TryBuildOn.
    UISystem::pUIBlockOP().Begin(kCameraMoveTime);
    CameraCtrl::instance().MoveTo(TilemapMgr::GetWorldPos(tile), ECamMoveMethod::Linear, CameraCtrl::kKeepZoom,
                                  kCameraMoveTime);
}

bool BuildingEditor::BeginEditExistBuilding(Ref<Building> building) {
    if (!CanBeLifted(building)) return false;
    building->LiftUp();
    BeginLift(building, nullptr);
    return true;
}

void BuildingEditor::BeginLift(Ref<Building> building, RecycleRecord record) {
    m_EditingBuilding = building;
    // Assigned on every lift, null included. EndLift leaves the record in place, and a stale one
    // would make AdmitNewBuilding take a bought building out of storage.
    m_EditingNewRecycleBuildingUnitData = std::move(record);
    m_IsBuildingEditorState = true;
    // Comes last, so that whatever reacts to the lift already finds the building and edit mode
    // set.
    building->OnEnterEdit();
}

bool BuildingEditor::ChangeToEdit(Ref<Building> building) {
    // Refusals come before anything is set down, so a refused change leaves the current lift as it
    // was.
    if (!CanBeLifted(building) || building == m_EditingBuilding) return false;
    CHANGE_EDIT = true;
    // BuildOn returns null where the building can't stand; then a standing one goes back to its
    // old place and a new one is destroyed. Either way EndLift has run before the next lift
    // begins.
    if (m_EditingBuilding && !BuildOn()) PutBack();
    BeginEditExistBuilding(building);
    CHANGE_EDIT = false;
    return true;
}

void BuildingEditor::MoveEditingBuildingTo(TilePos tile) {
    const Ref<Building> lifted = m_EditingBuilding;
    // Moves are ignored while the lift or drop animation runs.
    if (!m_IsBuildingEditorState || !lifted || lifted->pAnimationDroping() || lifted->pAnimationLifting()) return;
    if (tile != lifted->pTilePos()) lifted->MoveTo(tile);
}

// Setting down

Ref<Building> BuildingEditor::BuildOn() {
    const Ref<Building> building = m_EditingBuilding;
    // When Build refuses, nothing has changed yet: the building stays lifted and the player can
    // try another tile.
    if (!building || !building->Build()) return {};

    // Read before AdmitNewBuilding, which registers the building and would turn the answer round.
    const bool isNew = !IsEditingBuildingExited();
    if (isNew) {
        AdmitNewBuilding(building);
    } else {
        NetCodeMgr::instance().BeginUploadMoveBuilding(building->pId, building->pPosX(), building->pPosY());
    }
    RaiseDust(*building);
    // Runs after registration, so that a kind that looks at its neighbours, such as a hedge, is
    // found in the town by them.
    building->OnExitEdit();
    EndLift();
    // Edit mode is off by now, which matters to anything that lifts another copy in answer:
    // BeginEditNewBuilding returns at once while it is on.
    if (isNew) {
        building->OnNewBuild();
        StoreStock::instance().RefreshBuildingStoreBuyInfoList(false);
    }
    TileUseChanged.Raise();
    return building;
}

void BuildingEditor::AdmitNewBuilding(Ref<Building> building) {
    const BuildingConfigUnit& config = building->pConfig();
    building->pId = Town().GenerateBuildingId();
    if (config.IsSignboardBuilding()) {
        // The standing sign is looked up before the new one is registered, as both have the same
        // type and a later lookup could find the new one.
        RecycleBuilding(Town().GetBuildingByConfigType(config.m_Type));
        building->OccupyTiles();  // the old sign has just freed any that the two share
    }
    Town().Register(building);
    StoreStock::instance().RefreshBuildingStoreBuyInfoList(false);

    NetCodeMgr& net = NetCodeMgr::instance();
    const auto [x, y] = building->pTilePos();
    if (const RecycleRecord record = m_EditingNewRecycleBuildingUnitData) {
        // Storage is keyed by the record's own id and level, since the row being placed may be
        // only the nearest match.
        Town().TakeRecycleBuilding(record->m_BuildingId, record->m_BuildingLvl);
        if (UIRootMgr::PAGE_BARN_ICON) UIRootMgr::PAGE_BARN_ICON->RefreshBuildingBarnNumUI();
        net.BeginUploadNewFromRecycleBuilding(building->pId, config.m_Id, x, y);
        // Leaves before the purchase steps: a building from storage has no goods id, and a stored
        // farmland is not added to the record count a second time.
        return;
    }
    // Bought in the guild store while its price is the one the editor shows.
    const bool fromGuildStore = UIRootMgr::PAGE_MAIN_GAME_MENU && Hud().pIsCoopStoreBuy;
    const int goodsId = fromGuildStore ? UICoopActiveStoreCell::m_LastClickStoreGoodsId
                                       : StoreStock::instance().m_LastClickStoreGoodsId;
    net.BeginUploadNewBuilding(building->pId, config.m_Id, x, y, goodsId, fromGuildStore);
    if (config.IsFarmLandBuilding()) PlayerMgr::instance().AddRecordsCnt(ERecordsType::HaveFarmlandCount, 1);
}

void BuildingEditor::CancelBuild() {
    // Does nothing without a lifted building, so ExitEditorState can call it in either case.
    if (!m_EditingBuilding) return;
    PutBack();
    GameConfig::CheckIfGameIdle();
}

// A standing building returns to its place; a new one is dropped.
void BuildingEditor::PutBack() {
    const Ref<Building> building = m_EditingBuilding;
    const bool standing = IsEditingBuildingExited();
    // The place is restored before OnExitEdit, because kinds such as the hedge refresh the
    // surroundings of the tile they then stand on.
    if (standing) building->ResetPos();
    building->OnExitEdit();
    if (!standing) building->DoDestroy();
    EndLift();
}

// The storage record is deliberately not cleared here; the next BeginLift replaces it.
void BuildingEditor::EndLift() {
    m_EditingBuilding = {};
    m_IsBuildingEditorState = false;
    pIsDragingEditingBuilding = false;
}

// Storing and deleting

void BuildingEditor::RecycleEditingBuilding() {
    // The row's permission is checked only here. RecycleBuilding doesn't ask for it, so a replaced
    // sign is stored in any case.
    if (!m_EditingBuilding || !m_EditingBuilding->pConfig().m_RecycleAble) return;
    if (!IsEditingBuildingExited()) return m_EditingBuilding->OnExitEdit();
    NetCodeMgr::instance().BeginUploadRecycleBuilding(m_EditingBuilding->pId);
    RecycleBuilding(m_EditingBuilding);
    EndLift();
}

void BuildingEditor::RecycleBuilding(Ref<Building> building) {
    if (!Town().IsBuildingExisted(building)) return;
    if (UIRootMgr::PAGE_BARN_ICON) UIRootMgr::PAGE_BARN_ICON->CreateBuildingIconUIAndFlyToBuildingBarn(*building, 1);
    GameConfig::PlayGameSound(GameConfig::GetBuildingRecycleSound());
    // The icon and the storage entry are both made from the building, so they must precede
    // RemoveFromTown, which destroys it.
    Town().AddRecycleBuilding(*building);
    RemoveFromTown(building);
}

void BuildingEditor::DeleteEditingBuilding() {
    if (!m_EditingBuilding) return;
    if (!IsEditingBuildingExited()) return m_EditingBuilding->OnExitEdit();
    NetCodeMgr::instance().BeginUploadDeleteBuilding(m_EditingBuilding->pId);
    RemoveFromTown(m_EditingBuilding);
    EndLift();
}

void BuildingEditor::RemoveFromTown(Ref<Building> building) {
    if (building == m_EditingBuilding) building->ResetPos();
    // Unregistering precedes OnExitEdit, so that neighbours that look again, as those of a hedge
    // do, no longer find this building and drop their joints to it.
    Town().Unregister(building);
    building->OnExitEdit();
    building->DoDestroy();
}

// Buying the next copy

const BuyLevelAndNumAndNeedUnit* BuildingEditor::GetCurBuildingNeedList(const StoreConfigUnit& row,
                                                                        int extraBuildingCnt) const {
    // An unlimited row must have at least one tier; its first one applies however many copies are
    // owned.
    if (row.IsUnlimited()) return &row.m_BuyNeedList.front();
    const int owned = Town().GetBuildingCount(row.m_RelevantBuildingId) + extraBuildingCnt;
    for (const BuyLevelAndNumAndNeedUnit& tier : row.m_BuyNeedList) {
        // The first tier that fits wins. With tiers of up to 2 copies at level 1 and up to 5 at
        // level 3, a player who owns 2 gets the second tier at level 3 and null at level 2. An
        // extraBuildingCnt of 1 gives the same result for an owner of 1.
        if (owned < tier.m_BuyNum && std::cmp_less_equal(tier.m_LevelNeed, PlayerMgr::instance().pLvl())) return &tier;
    }
    return nullptr;
}

bool BuildingEditor::SetIfContinueBuild(int buildingConfigId) {
    const StoreConfigUnit* row = StoreConfigMgr::GetStoreConfigUnitByBuildConfId(buildingConfigId);
    const bool comesInRows = buildingConfigId == BuildingId::Farmland || buildingConfigId == BuildingId::Flowers ||
                             (row && row->m_Label == StoreLabel::Farming);
    // Unlimited goods always continue. Farmland, flowers and farming goods continue only while a
    // tier still allows another copy, and a kind without a store row never does.
    pIfContinueBuild = row && (row->IsUnlimited() || (comesInRows && GetCurBuildingNeedList(*row, 0)));
    return pIfContinueBuild;
}

}  // namespace tamwick
