#pragma once

#include "town/building/building_function_compt.h"

namespace tamwick {

// One tile of hedge. Its model carries the joints to the east and to the north, so the joints on its other two sides
// belong to its neighbours.
class Hedge final : public BuildingFunctionCompt {
public:
    void RefreshHedge();
    // Updates the hedges west and south of the tile. A new hedge is not registered yet, so they are told of it.
    void RefreshNearHedge(TilePos tile, bool isNewBuilding, bool ignoreThisBuilding);

    void OnSelect() override;
    void OnEnterEdit() override { JoinWhileLifted(); }
    void OnMoveTo(TilePos from) override;
    void OnExitEdit() override;

private:
    void JoinWhileLifted();
};

}  // namespace tamwick
