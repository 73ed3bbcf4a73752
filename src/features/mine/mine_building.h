#pragma once

#include "town/building/cant_move_building.h"

namespace tamwick {

// The mine's entrance in the town: a tap opens the mine, or says at which level it opens.
class MineBuilding final : public CantMoveBuilding {
public:
    static inline Ref<MineBuilding> instance;
    // Seconds since start-up at which the mine was last opened; the idle hints wait a while after it.
    static inline float TO_MINE_LASTTIME = 0;

    static void Create();

    Ref<Node> pTransform() const { return NodeRef(); }

    void OnSelect() override;
};

}  // namespace tamwick
