#include "town/view/town_view.h"

#include "engine/scene/templates.h"
#include "engine/world/camera.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick {

namespace {

// How far a model may reach up the screen, in footprints from its origin. A field's ripe crop stands above it.
float ReachOf(const BuildingConfigUnit& config) {
    if (config.IsFarmLandBuilding()) return 2.5f;
    if (config.IsBlockAreaBuilding()) return 1.1f;
    return config.IsTreeGrowTypeBuilding() ? 2.5f : 2;
}

// What the main camera sees at this moment.
class Sight {
public:
    Sight() : m_ToClip(Camera::Main()->ProjectionMatrix() * Camera::Main()->ViewMatrix()) {}

    bool SeesBuilding(Vec3 position, const BuildingConfigUnit& config) const {
        return SeesFootprint(position, {config.m_SizeX, config.m_SizeY}, ReachOf(config));
    }

    bool SeesRoad(Vec3 position) const { return SeesFootprint(position, {1, 1}, 1); }

    // For ViewCuller::Pass: what may be seen of a block, if each thing in it reaches `reach` tiles from its own.
    auto SeesBlock() const {
        return [this](TilePos tile, int reach) {
            constexpr int last = ViewCuller<RoadPtr>::kBlockSide - 1;
            const bool wholly = SeesTile(tile) && SeesTile(tile + TilePos{last, last}) &&
                                SeesTile(tile + TilePos{last, 0}) && SeesTile(tile + TilePos{0, last});
            if (wholly) return BlockSight::Wholly;
            const bool partly = SeesFootprint(TilemapMgr::GetWorldPos(tile), {last + reach, last + reach}, 1);
            return partly ? BlockSight::Partly : BlockSight::None;
        };
    }

private:
    bool SeesTile(TilePos tile) const { return EdgesBeyond(m_ToClip * Vec4(TilemapMgr::GetWorldPos(tile), 1)) == 0; }

    // Out of sight only when all four corners lie beyond one edge: close up, a footprint can cross the screen with
    // no corner on it.
    bool SeesFootprint(Vec3 origin, TilePos tiles, float reach) const {
        const Vec4 corner = m_ToClip * Vec4(origin, 1);
        const int edges = EdgesBeyond(corner);
        if (edges == 0) return true;
        const Vec3 size = TilemapMgr::GetWorldPos(tiles);
        const Vec4 alongX = m_ToClip[0] * size.x;
        const Vec4 alongZ = m_ToClip[2] * size.z;
        return (edges & EdgesBeyond(corner + alongX) & EdgesBeyond(corner + alongZ) &
                EdgesBeyond(corner + (alongX + alongZ) * reach)) == 0;
    }

    static int EdgesBeyond(const Vec4& clip) {
        return (clip.x <= -clip.w) | (clip.x >= clip.w) << 1 | (clip.y <= -clip.w) << 2 | (clip.y >= clip.w) << 3;
    }

    Mat4 m_ToClip;
};

// The box round the ground that is on screen.
Bounds SeenGround() {
    const Vec3 first = TilemapMgr::GetWorldPosOnScreenByNormalized(0, 0, 0);
    Bounds ground{first, first};
    for (Vec2 corner : {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        ground.Include(TilemapMgr::GetWorldPosOnScreenByNormalized(corner.x, corner.y, 0));
    }
    return ground;
}

void MoveAlongZ(Ref<Node> node, float distance) {
    if (node) node->SetPosition(node->Position() + Vec3(0, 0, distance));
}

}  // namespace

void TownView::HideAllBuildingWhenPlayPlot() {
    if (std::exchange(m_HideAllBuildingWhenPlayPlot, true)) return;
    MoveTown(-kParkingDistance, &Building::OnHideAllBuildingWhenVisitOther);
}

void TownView::ShowAllBuildingWhenFinishPlayPlot() {
    if (!std::exchange(m_HideAllBuildingWhenPlayPlot, false)) return;
    MoveTown(kParkingDistance, &Building::OnShowAllBuildingWhenFinishVisitOther);
    HideBuildingsOutCamera();
}

void TownView::MoveTown(float distance, void (Building::*tell)()) {
    for (const Ref<Building>& building : BuildingMgr::instance().GetBuildingList()) {
        MoveAlongZ(building->pTransform(), distance);
        (*building.*tell)();
    }
    for (const RoadPtr& road : BuildingMgr::instance().GetRoadUnitList()) MoveAlongZ(road->m_RoadGO, distance);
}

Ref<Node> TownView::ShowPlotBuilding(const std::string& name, int xIdx, int yIdx) {
    const Ref<Node> prop = Templates::Instantiate("PlotPrefab/" + name, TilemapMgr::GetWorldPosByIdx(xIdx, yIdx));
    if (!prop) return {};
    prop->SetLocalScale(1);
    prop->SetName(name);
    m_PlotBuildingList.push_back(prop);
    return prop;
}

void TownView::HideAllPlotBuilding() {
    for (Ref<Node>& prop : m_PlotBuildingList) DestroyAndForget(prop);
    m_PlotBuildingList.clear();
}

bool TownView::IsBuildingInCamera(Vec3 position, const BuildingConfigUnit& config) {
    return Sight().SeesBuilding(position, config);
}

bool TownView::IsRoadInCamera(Vec3 position) { return Sight().SeesRoad(position); }

void TownView::HideBuildingsOutCamera() {
    const BuildingMgr& town = BuildingMgr::instance();
    if (!town.pAllBuildingInitFinish()) return;
    // The own town is parked away; the visited one is what the camera sees.
    if (GameConfig::m_IsVisitingOther) return VisitMgr::instance().HideVisitBuildingsOutCamera();
    if (std::exchange(m_LayoutChanged, false)) FileTown();

    const Sight sight;
    const auto cullBuilding = [&sight](const Ref<Building>& building) {
        const bool seen = sight.SeesBuilding(building->node().Position(), building->pConfig());
        seen ? building->Show() : building->Hide();
        return seen;
    };
    const auto cullRoad = [&sight](const RoadPtr& road) {
        const bool seen = sight.SeesRoad(road->m_Tile->pos);
        seen ? road->Show() : road->Hide();
        return seen;
    };
    const Bounds ground = SeenGround();
    const TilePos lowest = TilemapMgr::GetTilePos(ground.min);
    const TilePos highest = TilemapMgr::GetTilePos(ground.max);
    // Blocks as far as the longest reach below the view may show something; each is judged by its own things' reach.
    m_Buildings.Pass(lowest - TilePos{m_LongestReach, m_LongestReach}, highest, sight.SeesBlock(), cullBuilding);
    m_Roads.Pass(lowest, highest, sight.SeesBlock(), cullRoad);
    // A lifted building may be far from where it is filed.
    if (town.IsEditingBuildingExited()) cullBuilding(town.pEditingBuilding());
}

void TownView::FileTown() {
    m_Buildings.Clear();
    m_LongestReach = 1;
    for (const Ref<Building>& building : BuildingMgr::instance().GetBuildingList()) {
        const BuildingConfigUnit& config = building->pConfig();
        const int reach = Math::CeilToInt(std::max(config.m_SizeX, config.m_SizeY) * ReachOf(config));
        m_LongestReach = std::max(m_LongestReach, reach);
        m_Buildings.Add({building->pOriginalPosX(), building->pOriginalPosY()}, building, reach);
    }
    m_Roads.Clear();
    for (const RoadPtr& road : BuildingMgr::instance().GetRoadUnitList()) m_Roads.Add(road->m_Tile->Index(), road);
}

}  // namespace tamwick
