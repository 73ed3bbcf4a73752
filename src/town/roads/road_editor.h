#pragma once

#include <deque>
#include <optional>

#include "town/roads/road_flag.h"
#include "town/roads/road_network.h"

namespace tamwick {

// One step of a road being drawn.
struct RoadEditingUnit {
    TileUnit* m_Tile = nullptr;
    RoadOpenings m_Open{};
    bool m_IsRepeat = false;  // the path is here a second time, so this step has no piece
    Ref<Node> m_RoadGO;

    void DoDestroy();
};

// The part of BuildingMgr that draws and erases roads, inside edit mode. The roads change only on confirming.
class RoadEditor {
public:
    static constexpr int kEraser = -1;

    int pEditingRoadId = 0;  // the kind being drawn, kEraser, or 0 before a choice

    bool pIsRoadEditorState() const { return m_IsRoadEditorState; }
    bool EnterRoadEditorState();
    bool ExitRoadEditorState();

    // A finger went down on the tile or was dragged onto it; true when that took hold of the path.
    bool AddRoadEditingUnit(TileUnit* tile, bool firstPress);
    // True when there is a road to erase.
    bool MarkDeleteRoad(const TileUnit* tile);

    // Confirm.
    void SaveRoadEditingList();
    void SaveRoadDelete();
    // Cancel: drop the path, give its neighbours their shapes back, remove the eraser's marks.
    void ClearRoadEditingList();
    void ReverseAllRoadUnit();
    void ReverseRoadDelete();

    // From its head to its end.
    const std::deque<RoadEditingUnit>& pRoadEditingList() const { return m_RoadEditingList; }
    // The last step on that tile, or null.
    const RoadEditingUnit* GetRoadEditingUnit(TilePos tile) const;

private:
    bool CheckTile(const TileUnit& tile);
    bool PickEnd(TilePos tile);
    bool DragTo(TileUnit& tile);
    void StepTo(TileUnit& tile);
    RoadEditingUnit& FromGrowingEnd(size_t steps);
    void Append(TileUnit& tile);
    void StepBack();
    void ReshapeAround(TilePos tile);
    void MoveFlags();
    void FinishEdit(int roadsBefore, const std::vector<RoadPtr>& changed);

    bool m_IsRoadEditorState = false;
    std::deque<RoadEditingUnit> m_RoadEditingList;
    bool m_EditRoadIsAddFromEnd = true;
    std::optional<float> m_EditRoadErrorTipLastTime;
    RoadFlag m_BeginFlag{"begin"};
    RoadFlag m_EndFlag{"end"};
};

}  // namespace tamwick
