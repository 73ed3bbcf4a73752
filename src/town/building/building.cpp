/*
 * Carries a building through its life apart from construction and editing: creation from a config
 * row, loading and saving, the tiles it takes, culling, fading, parking during visits, and
 * destruction. Create makes the node, model and components but gives no id or tile; InitWithData
 * then places the building and occupies its footprint. Events go through Notify to the components,
 * which add what is particular to their kind. The model comes from BuildingMgr and goes into its
 * cache in DoDestroy, so changes made to it have to be undone first.
 */
#include "town/building/building.h"

#include "engine/world/collider.h"
#include "engine/world/renderer.h"
#include "save/town_records.h"
#include "town/building/building_shadow_on_edit.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "ui/events/collider_click.h"

namespace tamwick {

namespace {

constexpr uint32_t kLockedAreaLooks = 12;
constexpr float kLockedAreaLift = 0.01f;  // off the ground that it covers

}  // namespace

Ref<Node> BuildingFunctionCompt::NodeOf(const Ref<Building>& building) { return building->pTransform(); }

// For a locked area LAST_BUILDING_ID must be set before this call, because the look is picked
// while pId is still 0.
Ref<Building> Building::Create(const BuildingConfigUnit& config) {
    const Ref<Node> root = Node::Create(fmt::format("Building{}", config.m_Id));
    const Ref<Building> building = root->Add<Building>();
    building->m_Config = &config;
    building->pLevel = config.m_BuildingLevel;
    building->m_BuildTime = static_cast<float>(config.m_Building_Time);

    const Ref<Node> model = CreateBuildingGO(config);
    model->SetParent(root);
    model->SetLocalPosition({0, config.IsBlockAreaBuilding() ? kLockedAreaLift : 0, 0});
    building->m_BuildingGo = model;
    building->AddClickTarget(model);
    building->OnBuildingGORenderersChange();
    // Raised last, so that whoever adds the components finds the model, its click target and the
    // renderer list in place.
    SetOtherCompt.Raise(building);
    return building;
}

// The own town's models. A visited town takes its models from a pool of its own (VisitMgr), kept from visit to visit.
Ref<Node> Building::CreateBuildingGO(const BuildingConfigUnit& config) {
    if (!config.IsBlockAreaBuilding()) return BuildingMgr::GetMyBuildingGO(config.m_ModelId);
    return BuildingMgr::GetMyBuildingGO(fmt::format("unlock_area_{}", LockedAreaLook(LAST_BUILDING_ID)));
}

// Maps an id to a look from 1 to 12, the same one each time: 11 gives 12, 12 gives 1, 25 gives 2.
uint32_t Building::LockedAreaLook(uint32_t buildingId) { return buildingId % kLockedAreaLooks + 1; }

void Building::AddClickTarget(Ref<Node> target) { target->GetOrAdd<Collider3DOnClick>()->m_Building = this; }

void Building::OnBuildingGORenderersChange() {
    m_RenderersOnBuildingGO = m_BuildingGo->GetAllInChildren<Renderer>(Search::WithInactive);
}

// Falls back to 0 when the list is empty or its first renderer is gone.
int Building::GetSortingOrder() const {
    const bool known = !m_RenderersOnBuildingGO.empty() && m_RenderersOnBuildingGO.front();
    return known ? m_RenderersOnBuildingGO.front()->GetSortingOrder() : 0;
}

void Building::InitWithNew() { Notify(&BuildingFunctionCompt::InitWithNew); }

void Building::InitWithData(const BuildingUnitData& data) {
    pId = data.m_Id;
    pLevel = data.m_Level;
    m_TilePos = m_OriginalTilePos = {data.m_PosX, data.m_PosY};
    // A building that comes while the town is parked, for a visit or a story scene, is parked with it, so that the
    // town's return brings it back with the others (a beast that walked in during a chapter stood far out at sea).
    const bool townParked =
        TownView::HIDE_ALL_BUILDING_WHEN_VISIT_OTHER || BuildingMgr::instance().pHideAllBuildingWhenPlayPlot();
    const float parked = townParked ? -TownView::kParkingDistance : 0;
    node().SetPosition(TilemapMgr::GetWorldPos(m_TilePos) + Vec3(0, 0, parked));
    OccupyTiles();

    // A locked area has a timer of its own.
    pIsBuildCompleteCheck = m_Config->IsBlockAreaBuilding() || data.m_IsBuildComplete;
    // Done before the components hear of the load, so they find the construction state already
    // restored.
    if (!pIsBuildCompleteCheck) RestoreConstruction(data);
    Notify(&BuildingFunctionCompt::InitWithData, data);
}

BuildingUnitData Building::ToData() {
    BuildingUnitData data{.m_Id = pId,
                          .m_Type = static_cast<uint16_t>(m_Config->m_Id),
                          .m_PosX = static_cast<int16_t>(m_OriginalTilePos.x),
                          .m_PosY = static_cast<int16_t>(m_OriginalTilePos.y),
                          .m_Level = static_cast<uint8_t>(pLevel),
                          .m_BeginBuildTime = pBeginBuildTime,
                          .m_IsBuildFinish = pIsBuildFinish(),
                          .m_IsBuildComplete = pIsBuildCompleteCheck};
    // Notify takes its arguments as const, so std::ref is what lets the components write into this
    // record. They run after the general fields are filled.
    Notify(&BuildingFunctionCompt::WriteTo, std::ref(data));
    return data;
}

void Building::OnNewBuild() { Notify(&BuildingFunctionCompt::OnNewBuild); }

void Building::DoDestroy() {
    m_Fade.In(0);
    m_HideWhenBuildDelay.Cancel();
    DestroyTimeLabel();
    SetEditHighlight(false);
    for (Ref<Node>* part : {&m_ArrowUI, &m_BuildingNameUI, &m_SpeedUpUI, &m_BuildCompleteCheckTip, &m_ScaffoldGO,
                            &m_ScaffoldFinishFrontGO}) {
        DestroyAndForget(*part);
    }
    BuildingShadowOnEdit::DoDestroy(NodeRef());
    // The components are told while the model and the node still exist.
    Notify(&BuildingFunctionCompt::DoDestroy);
    HideInvisibleFlag(true);

    // The next building gets the model as its template had it.
    SetCollidersBackOn();
    if (m_BuildingGo) BuildingMgr::AddMyBuildingGOToCache(m_BuildingGo->Name(), std::exchange(m_BuildingGo, {}));
    StopAllSequences();
    node().Destroy();
}

// The far edges are excluded, which matches Footprint. A building of size 2 by 3 at (10, 5) covers
// x 10 to 11 and y 5 to 7; tile (12, 5) has the offset 2, which is not below the size, so it is
// outside.
bool Building::IsOnTile(TilePos tile) const {
    const TilePos offset = tile - m_TilePos;
    return offset.x >= 0 && offset.x < m_Config->m_SizeX && offset.y >= 0 && offset.y < m_Config->m_SizeY;
}

std::vector<TilePos> Building::Footprint() const {
    std::vector<TilePos> tiles;
    for (int i = 0; i < m_Config->m_SizeX; ++i) {
        for (int j = 0; j < m_Config->m_SizeY; ++j) tiles.push_back(m_TilePos + TilePos{i, j});
    }
    return tiles;
}

void Building::OccupyTiles() {
    for (TilePos pos : Footprint()) {
        // A footprint tile that the map does not have is skipped.
        if (TileUnit* tile = TilemapMgr::instance().GetTileUnitByIdx(pos)) tile->state(ETileState::Unusable);
    }
}

void Building::UnoccupyTiles() {
    for (TilePos pos : Footprint()) {
        TileUnit* tile = TilemapMgr::instance().GetTileUnitByIdx(pos);
        // Retained tiles keep their state, so taking a building away does not make them usable.
        if (tile && !tile->isRetain()) tile->state(ETileState::Usable);
    }
}

void Building::Show() {
    // Cancelled ahead of the early return; otherwise a pending hide would still strike a building
    // that is already visible.
    m_HideWhenBuildDelay.Cancel();
    // The exchange has to come first: under a scaffold the flag is still set, but the model stays
    // off and the components are not told.
    if (std::exchange(m_Visible, true) || m_ScaffoldGO) return;
    m_BuildingGo->SetActive(true);
    Notify(&BuildingFunctionCompt::OnBuildingShow);
}

void Building::Hide() {
    if (!std::exchange(m_Visible, false)) return;
    m_BuildingGo->SetActive(false);
    Notify(&BuildingFunctionCompt::OnBuildingHide);
}

void Building::FadeOut(float duration, bool refade) {
    if (pIsFadeOut() && !refade) return;
    Notify(&BuildingFunctionCompt::OnFadeOut);
    // The duration counts only while the model is active; an inactive one has no fade to show, so
    // it is faded out at once.
    m_Fade.Out(NodeRef(), m_BuildingGo->ActiveSelf() ? duration : 0);
}

void Building::FadeIn(float duration) {
    if (!pIsFadeOut()) return;
    Notify(&BuildingFunctionCompt::OnFadeIn);
    m_Fade.In(duration);
}

void Building::RefadeIfFaded() {
    if (pIsFadeOut()) FadeOut(0, true);
}

void Building::OnHideAllBuildingWhenVisitOther() {
    Notify(&BuildingFunctionCompt::OnHideAllBuildingWhenVisitOther);
    for (const Ref<Collider>& collider : node().GetAllInChildren<Collider>(Search::WithInactive)) {
        // Only colliders switched off here are remembered, so those that were off before stay off
        // afterwards. A second call finds them disabled and does not list them twice.
        if (!collider->Enabled()) continue;
        collider->SetEnabled(false);
        m_CollidersTemp.push_back(collider);
    }
}

void Building::OnShowAllBuildingWhenFinishVisitOther() {
    Notify(&BuildingFunctionCompt::OnShowAllBuildingWhenFinishVisitOther);
    SetCollidersBackOn();
}

void Building::SetCollidersBackOn() {
    // The exchange empties the list, so a repeated call does nothing. A collider may have been
    // destroyed since it was listed, hence the check.
    for (const Ref<Collider>& collider : std::exchange(m_CollidersTemp, {})) {
        if (collider) collider->SetEnabled(true);
    }
}

}  // namespace tamwick
