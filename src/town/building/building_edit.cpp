// Building: being lifted, moved, checked and set down.

#include "engine/world/renderer.h"
#include "fx/effects/sprite_motion.h"
#include "net/net_code_mgr.h"
#include "town/building/building.h"
#include "town/building/building_motion.h"
#include "town/building/building_shadow_on_edit.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"

namespace tamwick {

using enum ECANT_BUILD_REASON;

namespace {

constexpr Vec2 kLiftSquash{0.05f, -0.06f};
constexpr Vec3 kRefusalOffset{0, 2, 0};
constexpr float kHideAfterEditDelay = 0.28f;
constexpr float kUploadAfterEditDelay = 0.5f;

// The text names what is in the way, not what the building needs.
const char* RefusalKey(ECANT_BUILD_REASON reason) {
    if (reason == ONLY_LAND) return "BuildingError.TerrainWater";
    return reason == ONLY_WATER ? "BuildingError.TerrainLand" : "BuildingError.NoSpace";
}

}  // namespace

// Hedges hover lower than other buildings. Lifting and moving both use this offset, so the height
// stays the same while the building is dragged.
Vec3 Building::HoverOffset() const { return {0, m_Config->IsHedge() ? DIVE_HEIGHT_LOW : DIVE_HEIGHT, 0}; }

// Movements would fight over the root, so a new one ends the last.
void Building::StartMotion(Sequence motion) {
    // A stopped motion never reaches the lines that reset its flags, so they are cleared here. A
    // leftover m_AnimationDroping would make Build refuse for good. The new motion sets its own
    // flag after this.
    m_Motion.Stop();
    m_AnimationLifting = false;
    m_AnimationDroping = false;
    m_Motion = Start(std::move(motion));
}

void Building::TryBuildOn(TilePos tile, float delay) {
    m_TilePos = tile;
    StartMotion(CorBeginBuildShow(delay));
}

Sequence Building::CorBeginBuildShow(float delay) {
    m_AnimationDroping = true;
    const bool isSign = m_Config->IsSignboardBuilding();
    const Vec3 ground = TilemapMgr::GetWorldPos(m_TilePos);
    // The fall starts 10 units above the ground, or 1 for a sign, which also falls in half the
    // time.
    node().SetPosition(ground + Vec3(0, isSign ? 1 : 10, 0));
    if (delay > 0) co_await Seconds{delay};
    co_await BuildingMotion::CorFall(NodeRef(), ground + HoverOffset() * TILE_WIDTH, isSign ? 0.2f : 0.4f);
    // Cleared before the wobble, so that the player can already set the building down while it
    // swings.
    m_AnimationDroping = false;
    co_await BuildingMotion::CorWobble(NodeRef(), 2);
}

void Building::LiftUp() { StartMotion(CorAnimateLiftUp()); }

Sequence Building::CorAnimateLiftUp() {
    m_AnimationLifting = true;
    co_await BuildingMotion::CorSquashTo(NodeRef(), TilemapMgr::GetWorldPos(m_TilePos) + HoverOffset(), kLiftSquash);
    m_AnimationLifting = false;
}

void Building::OnEnterEdit() {
    m_IsEditing = true;
    // A hide still pending from the last edit would otherwise put the marker over a building that
    // has just been lifted again.
    m_HideWhenBuildDelay.Cancel();
    HideInvisibleFlag(false);
    SetEditHighlight(true);
    BuildingShadowOnEdit::Get(NodeRef())->Init(m_Config->m_SizeX, m_Config->m_SizeY);
    SpriteJellyAnimate::Get(NodeRef())->PlayLiftUp();
    // A new building holds no tiles yet, and must not free those of the buildings under it.
    if (BuildingMgr::instance().IsBuildingExisted(this)) UnoccupyTiles();
    CalOccupyFlag();
    BuildingMgr::EditBegan.Raise(this, !BuildingMgr::CHANGE_EDIT);
    Notify(&BuildingFunctionCompt::OnEnterEdit);
}

void Building::OnExitEdit() {
    Notify(&BuildingFunctionCompt::OnExitEdit);
    if (!BuildingMgr::SHOW_BUILDING_ON_EDIT && !DontHideWhenEdit()) {
        m_HideWhenBuildDelay.Cancel();
        m_HideWhenBuildDelay = Timers::After(kHideAfterEditDelay, {this, &Building::HideAfterEdit});
    }
    NetCodeMgr::instance().BeginUploadGameDataDelay(kUploadAfterEditDelay);
}

// The editor may have closed meanwhile, and nothing would then bring the building back.
void Building::HideAfterEdit() {
    if (!BuildingMgr::SHOW_BUILDING_ON_EDIT) ShowInvisibleFlag();
}

void Building::SetEditHighlight(bool on) {
    // Works on a copy, because scaffolds come and go during construction and their renderers must
    // not stay in the member list.
    std::vector<Ref<Renderer>> renderers = m_RenderersOnBuildingGO;
    for (const Ref<Node>& scaffold : {m_ScaffoldGO, m_ScaffoldFinishFrontGO}) {
        if (scaffold) std::ranges::copy(scaffold->GetAllInChildren<Renderer>(), std::back_inserter(renderers));
    }
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer) continue;
        if (on) {
            SpriteDarkBreath::Get(renderer->NodeRef())->Play(Color::White(), Color::Grey(0.7f), 1);
        } else {
            SpriteDarkBreath::DoDestroy(renderer->NodeRef());
        }
    }
}

void Building::MoveTo(TilePos tile) {
    node().SetPosition(TilemapMgr::GetWorldPos(tile) + HoverOffset());
    // The old tile is kept for the components, which are told only after the new position and its
    // check are in place.
    const TilePos from = std::exchange(m_TilePos, tile);
    CalOccupyFlag();
    Notify(&BuildingFunctionCompt::OnMoveTo, from);
}

void Building::CalOccupyFlag() {
    // A sign may stand where the old one does, which then goes into storage.
    Ref<Building> oldSign;
    if (m_Config->IsSignboardBuilding()) oldSign = BuildingMgr::instance().GetBuildingByConfigType(m_Config->m_Type);

    m_Obstacle = NO_REASON;
    std::vector<bool> blocked;
    for (TilePos tile : Footprint()) {
        const ECANT_BUILD_REASON reason = CheckTile(tile, oldSign ? oldSign->pId : 0);
        // NO_SPACE outranks a wrong terrain, and a later free tile does not wipe out a reason
        // already found. With ONLY_LAND, NO_REASON and NO_SPACE on three tiles the result is
        // NO_SPACE; without the last it stays ONLY_LAND.
        if (reason == NO_SPACE || m_Obstacle == NO_REASON) m_Obstacle = reason;
        // One entry per tile, in the order of Footprint, which the markers on the ground rely on.
        blocked.push_back(reason != NO_REASON);
    }
    CANT_BUILD_REASON = m_Obstacle;
    if (const auto markers = node().Get<BuildingShadowOnEdit>()) markers->SetOccupyFlag(blocked);
    BuildingMgr::PlacementChecked.Raise(this);
}

ECANT_BUILD_REASON Building::CheckTile(TilePos pos, uint32_t ignoredId) const {
    TilemapMgr& map = TilemapMgr::instance();
    const BuildingMgr& town = BuildingMgr::instance();
    const TileUnit* tile = map.GetTileUnitByIdx(pos);
    if (!tile || (tile->isRetain() && !map.pCanBuildingOnRetainTile)) return NO_SPACE;
    // The building does not block itself, so it can be moved by less than its own size. A road
    // blocks like a building does.
    if (town.IsBuildingOnTilePos(pos, pId, ignoredId) || town.GetRoadUnit(tile)) return NO_SPACE;
    if (tile->terrain() == m_Config->m_Terrain) return NO_REASON;
    // The reason names the terrain that the building needs. A water building over land gives
    // ONLY_WATER, which RefusalKey turns into the text about land.
    return m_Config->m_Terrain == TerrainType::Water ? ONLY_WATER : ONLY_LAND;
}

bool Building::Build() {
    // Relies on the last CalOccupyFlag, so that must have run since the building or its
    // surroundings changed.
    if (m_Obstacle != NO_REASON) {
        ShowRefusal(node().Position() + kRefusalOffset, RefusalKey(m_Obstacle));
        return false;
    }
    if (m_AnimationDroping) return false;
    SetDown();
    // Only a building that is new to the town starts construction here; one that was merely moved
    // keeps its state and its running timer.
    if (!BuildingMgr::instance().IsBuildingExisted(this)) BeginConstruction();
    return true;
}

// It stood there before, so the place is not checked: a refusal would leave it hanging.
void Building::ResetPos() {
    MoveTo(m_OriginalTilePos);
    SetDown();
}

void Building::SetDown() {
    // From now on this is the tile that ResetPos goes back to.
    m_OriginalTilePos = m_TilePos;
    BuildingShadowOnEdit::DoDestroy(NodeRef());
    SetEditHighlight(false);
    // The lift's squash with its sign turned: the building first grows narrow and tall, then wide
    // and flat as it settles.
    StartMotion(BuildingMotion::CorSquashTo(NodeRef(), TilemapMgr::GetWorldPos(m_TilePos), -kLiftSquash));
    OccupyTiles();
    BuildingMgr::instance().OnLayoutChanged();
}

}  // namespace tamwick
