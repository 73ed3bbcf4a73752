#pragma once

#include "town/building/cant_move_building.h"
#include "town/map/tile_unit.h"

namespace tamwick {

class BlockArea;

// The bridge to the east bank. It is broken while the land at either end is locked, so nothing of it is saved.
class BrokenBridge final : public CantMoveBuilding {
public:
    static constexpr TilePos NEED_BLOCK_AREA_POS1{51, 33};
    static constexpr TilePos NEED_BLOCK_AREA_POS2{59, 33};
    static constexpr Vec3 MSG_TIP_OFFSET{-2.87f, 3, 1.12f};

    static inline Ref<BrokenBridge> instance;
    // Wraps the scene's node of that tag.
    static Ref<BrokenBridge> Create();

    Ref<Node> pTransform() const { return NodeRef(); }

    void OnFirstEnterGame();
    // The area is about to be deleted.
    void OnBlockAreaUnlock(const BlockArea& area);
    // The visited town stands: the bridge as that town has it.
    void OnInitVisitPlayerBuildingFinish(bool visitedIsBroken);
    void RefreshBridgeGOStatus(bool toInitOtherBridge) { ShowModel(toInitOtherBridge || m_IsBroken); }

    void OnSelect() override;
    void OnEnterVisitOther() override { RefreshBridgeGOStatus(true); }
    void OnExitVisitOther() override { RefreshBridgeGOStatus(false); }

private:
    void ShowModel(bool broken);
    void ShowRepaired();

    Ref<Node> m_Model;  // its children are the whole bridge and the broken one
    bool m_IsBroken = false;
};

}  // namespace tamwick
