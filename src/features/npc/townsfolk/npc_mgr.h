#pragma once

#include <map>

#include "engine/scene/scene_singleton.h"
#include "features/npc/actor/npc_unit.h"
#include "features/npc/townsfolk/idle_spots.h"
#include "town/roads/road_network.h"

namespace tamwick {

// Keeps the town alive with people who stroll along its roads and stand about on open ground. Nothing is saved.
class NPCMgr final : public SceneSingleton<NPCMgr> {
public:
    using NPCUnit = tamwick::NPCUnit;

    // Keeps new townsfolk, and the animals on wild land, from appearing.
    static inline bool m_DontShow3DNPC = false;
    // From a tile's corner to a figure on that tile, and to a group round that corner.
    static const Vec3 m_NPCRoadPosOffset;
    static const Vec3 m_NPCTilePosOffset;

    // Above 0, the limit of walkers, in place of one for every three road tiles.
    int m_MaxNPCNum = 0;

    // Once the map is loaded.
    static void Init();
    void BeginShowNPCOnMap();
    void Clear();
    void OnTileUseChange();

    // Walkers go; standing groups wait under the ground.
    void OnBeginSpecialGuide();
    void OnExitSpecialGuide();
    void OnVisitOther();
    void OnEnterVisitOther() {}
    void OnExitVisitOther();
    // Sends a chapter's own actors away and empties the list.
    static void PlotHideAllNPC(std::vector<NPCPtr>& actors);

    // A stretch of the island's own that walkers take for road, or null.
    RoadPtr GetFixedRoadUnit(int x, int y) const;
    // Straight on where the road allows it, else any other way. `next` is null where no road leads on.
    static ENPCTurn GetDir(ENPCTurn current, const RoadUnit& road, RoadPtr& next);

    const std::vector<NPCPtr>& Walkers() const { return m_NPCUnitOnRoadList; }
    const std::vector<NPCPtr>& StandingGroups() const { return m_NPCUnitOnTileList; }

private:
    Sequence CorCheck();
    Sequence CorCheckOnce();

    void AddOneRoadNPC();
    Sequence CalNPCMoveOnRoad(NPCPtr walker);
    void TakeStep(const NPCPtr& walker);

    void AddOneTileNPC();
    void CheckNPCsTileOnTile();
    void SetGroupsLowered(bool lowered);

    void DismissAfter(float seconds, const NPCPtr& actor);
    void Dismiss(NPCPtr actor);

    std::vector<NPCPtr> m_NPCUnitOnRoadList;
    std::vector<NPCPtr> m_NPCUnitOnTileList;  // each with its kind in m_Data
    std::map<int64_t, RoadPtr> m_FixedNPCRoadDic;
    IdleSpots m_Spots;
    bool m_NeedCalIdle4Tile = true;
    SequenceHandle m_CorCalIdle4Tile;
    SequenceHandle m_CorCheck;
    bool m_OnSpecialGuiding = false;
};

}  // namespace tamwick
