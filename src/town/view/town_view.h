#pragma once

#include <string>
#include <vector>

#include "town/roads/road_network.h"
#include "town/view/view_culler.h"

namespace tamwick {

class Building;
struct BuildingConfigUnit;

// The part of BuildingMgr that decides what of the town is seen.
class TownView {
public:
    // How far along -z the town is parked while it is hidden, so that code can still find it.
    static constexpr float kParkingDistance = 1000;
    // Set while a visit has the own town parked; a building placed meanwhile is parked with the others.
    static inline bool HIDE_ALL_BUILDING_WHEN_VISIT_OTHER = false;

    bool pHideAllBuildingWhenPlayPlot() const { return m_HideAllBuildingWhenPlayPlot; }
    void HideAllBuildingWhenPlayPlot();
    void ShowAllBuildingWhenFinishPlayPlot();
    // Puts the story prop "PlotPrefab/" + name on a tile.
    Ref<Node> ShowPlotBuilding(const std::string& name, int xIdx, int yIdx);
    void HideAllPlotBuilding();

    // Shows the buildings and roads in the camera's view and hides the others, once the town stands.
    void HideBuildingsOutCamera();
    static bool IsBuildingInCamera(Vec3 position, const BuildingConfigUnit& config);
    static bool IsRoadInCamera(Vec3 position);
    // A building or road has come, gone or been set down elsewhere.
    void OnLayoutChanged() { m_LayoutChanged = true; }

    // The balloons over the town are kept by the gifts' manager (features/social/gifts).

private:
    void MoveTown(float distance, void (Building::*tell)());
    void FileTown();

    bool m_HideAllBuildingWhenPlayPlot = false;
    std::vector<Ref<Node>> m_PlotBuildingList;

    bool m_LayoutChanged = true;
    int m_LongestReach = 1;  // in tiles, from a building's first tile
    ViewCuller<Ref<Building>> m_Buildings;
    ViewCuller<RoadPtr> m_Roads;
};

}  // namespace tamwick
