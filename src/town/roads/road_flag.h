#pragma once

#include "town/roads/road_unit.h"

namespace tamwick {

// The flag on one end of a road being drawn, with an arrow on each side where the road can go on.
class RoadFlag {
public:
    // "begin" or "end"; part of the nodes' names.
    explicit RoadFlag(std::string role) : m_Role(std::move(role)) {}

    // The arrow back to `previous`, if there is such a tile, is tinted.
    void MoveTo(const TileUnit& tile, const TileUnit* previous);
    void Destroy();

private:
    void Create();

    std::string m_Role;
    Ref<Node> m_Flag;
    std::array<Ref<Node>, kRoadSides.size()> m_Arrows;
};

}  // namespace tamwick
