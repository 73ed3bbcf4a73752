#pragma once

#include <array>

#include "town/registry/building_registry.h"

namespace tamwick {

// How far a slot, field or tree has come.
enum class EProduceState { None, InProduction, Finish };

// The part of BuildingMgr that finds buildings by what they are doing.
class BuildingFinders {
public:
    // A tile and two rings round it, in the order in which the next building to work on is looked for.
    static constexpr std::array<TilePos, 25> m_nearCurBuildRelPosList{{
        {0, 0},  {-1, 0}, {-1, -1}, {0, -1},  {1, -1},  {1, 0},  {1, 1},  {0, 1},  {-1, 1},
        {-2, 1}, {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1},
        {2, 0},  {2, 1},  {2, 2},   {1, 2},   {0, 2},   {-1, 2}, {-2, 2},
    }};

    // A crop id of 0 finds an empty field.
    Ref<Building> GetBuildingFarmLandByCrops(int cropItemId) const;
    Ref<Building> GetBuildingFeedingFacoryNoProduceAndNoCollect() const;
    Ref<Building> GetCanCollectTree() const;
    Ref<Building> GetCanCollectBacca() const;
    Ref<Building> GetRandomFlowersBuildingNotEmpty() const;
    // A bed that has been gathered from, or else any that has flowers.
    Ref<Building> GetRandomFlowersBuildingNotFull() const;
    // A wonder whose effect is in force.
    Ref<Building> GetBuildingByMiracleType() const;
    // Another field, tree or bush of the same type as `current` that is in that state.
    Ref<Building> GetBuildingByState(Ref<Building> current, EProduceState state) const;
    // The untouched locked area on that tile, or, with `randomIfNull`, the first that could be opened.
    Ref<Building> GetBuildingBlockAreaToGuide(int posX, int posY, bool randomIfNull) const;
    // The idle producers in view that may fall asleep.
    BuildingList GetBuildingListCanPlayZZZZZ() const;

    void RefreshAllUnlockAreaFlag();
    void TryShowAchiBuildingMainTip();
};

}  // namespace tamwick
