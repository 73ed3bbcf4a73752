/*
 * Draws and erases roads as a preview that becomes permanent only on confirming. Each touch enters
 * through AddRoadEditingUnit, which checks the tile, settles which end grows and lets DragTo
 * lengthen or shorten the path. Append and StepBack then call ReshapeAround for the pieces and
 * MoveFlags for the two flags. Saving hands the changes to FinishEdit, while cancelling destroys
 * the path and turns the placed roads back. pEditingRoadId must be set before the first tile,
 * because the pieces, the saved roads and the upload take their kind from it.
 */
#include "town/roads/road_editor.h"

#include <ranges>

#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/world/renderer.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"

namespace tamwick {

namespace {

constexpr float kErrorTipInterval = 2;
constexpr Color kEraseMarkColor{1, 0, 0, 0.5f};

BuildingMgr& Town() { return BuildingMgr::instance(); }

// Avoids a square root and still tells the cases apart: 0 is the same tile, 1 a neighbour by a
// side, 2 a diagonal one, and 4 or more a skipped tile.
int SquaredDistance(TilePos a, TilePos b) {
    const TilePos step = a - b;
    return step.x * step.x + step.y * step.y;
}

}  // namespace

void RoadEditingUnit::DoDestroy() { DestroyAndForget(m_RoadGO); }

bool RoadEditor::EnterRoadEditorState() {
    // Road editing runs inside the building editor, so that state has to be on first. A second
    // call while already editing returns false and changes nothing.
    if (Town().NOT_ALLOW_ENTER_EDIT_STATUS || !Town().pIsBuildingEditorState() || m_IsRoadEditorState) return false;
    m_IsRoadEditorState = true;
    return true;
}

bool RoadEditor::ExitRoadEditorState() {
    if (!m_IsRoadEditorState) return false;
    m_IsRoadEditorState = false;
    pEditingRoadId = 0;
    ClearRoadEditingList();
    ReverseAllRoadUnit();
    ReverseRoadDelete();
    return true;
}

// Drawing

bool RoadEditor::AddRoadEditingUnit(TileUnit* tile, bool firstPress) {
    if (!tile || !CheckTile(*tile)) return false;
    if (m_RoadEditingList.empty()) {
        m_EditRoadIsAddFromEnd = true;
        Append(*tile);
        return true;
    }
    // Only a new press may change the growing end. A drag keeps the end it took hold of, even when
    // it passes close to the other one.
    if (firstPress && !PickEnd(tile->Index())) return false;
    return DragTo(*tile);
}

bool RoadEditor::CheckTile(const TileUnit& tile) {
    // An unusable tile still counts as free when building on retained tiles is on and neither a
    // building nor a road occupies it.
    const bool isFree =
        tile.state() != ETileState::Unusable || (TilemapMgr::instance().pCanBuildingOnRetainTile &&
                                                 !Town().GetBuildingOnTile(tile.Index()) && !Town().GetRoadUnit(&tile));
    if (isFree && tile.terrain() == TerrainType::Land) return true;

    const float now = Time::SinceStartup();
    // Dragging over bad ground refuses tile after tile, so the tips are spaced out. The empty
    // optional lets the very first refusal show its tip whatever the clock says.
    if (!m_EditRoadErrorTipLastTime || now - *m_EditRoadErrorTipLastTime > kErrorTipInterval) {
        m_EditRoadErrorTipLastTime = now;
        // A free tile gets here only because its terrain is not land, hence the separate text.
        ShowRefusal(tile.pos, isFree ? "Common.T49" : "Common.T48");
    }
    return false;
}

// A new touch must begin on or beside an end, and takes hold of the nearer one.
bool RoadEditor::PickEnd(TilePos tile) {
    const int toEnd = SquaredDistance(tile, m_RoadEditingList.back().m_Tile->Index());
    const int toHead = SquaredDistance(tile, m_RoadEditingList.front().m_Tile->Index());
    if (toEnd > 1 && toHead > 1) return false;
    // A tie goes to the end, which also settles a path of one tile, where head and end are the
    // same.
    m_EditRoadIsAddFromEnd = toEnd <= toHead;
    return true;
}

bool RoadEditor::DragTo(TileUnit& tile) {
    const TilePos from = FromGrowingEnd(0).m_Tile->Index();
    switch (SquaredDistance(tile.Index(), from)) {
        case 0: return true;
        case 1: StepTo(tile); return true;
        case 2:  // a diagonal becomes two straight steps
            // From (3,3) to (4,4) the corner is (4,3). It passes the same checks as a touched
            // tile, and if it is refused the path stays as it was. Once it is taken, the target is
            // one step away, so the second DragTo ends in case 1.
            return AddRoadEditingUnit(TilemapMgr::instance().GetTileUnitByIdx(tile.xIdx, from.y), false) &&
                   DragTo(tile);
        default:  // the finger skipped a tile
            return false;
    }
}

void RoadEditor::StepTo(TileUnit& tile) {
    // Moving back onto the tile before the growing end undoes the last step. Any other tile is
    // appended, even one already on the path, which is how a path can cross itself.
    if (m_RoadEditingList.size() >= 2 && FromGrowingEnd(1).m_Tile == &tile) {
        StepBack();
    } else {
        Append(tile);
    }
}

RoadEditingUnit& RoadEditor::FromGrowingEnd(size_t steps) {
    // With five steps in the path, steps = 1 gives index 3 when growing from the end and index 1
    // when growing from the head. The argument must be below the path's size, or the subtraction
    // wraps around.
    return m_RoadEditingList[m_EditRoadIsAddFromEnd ? m_RoadEditingList.size() - 1 - steps : steps];
}

void RoadEditor::Append(TileUnit& tile) {
    // The search for an earlier visit runs before the insertion; afterwards the step would find
    // itself and count as a repeat.
    const RoadEditingUnit unit{.m_Tile = &tile, .m_IsRepeat = GetRoadEditingUnit(tile.Index()) != nullptr};
    m_RoadEditingList.insert(m_EditRoadIsAddFromEnd ? m_RoadEditingList.end() : m_RoadEditingList.begin(), unit);
    // The new step has no piece yet; this call lays it, unless the step is a repeat.
    ReshapeAround(tile.Index());
    MoveFlags();
}

void RoadEditor::StepBack() {
    // A copy, because the step is still needed after it has left the list.
    RoadEditingUnit removed = FromGrowingEnd(0);
    m_RoadEditingList.erase(m_EditRoadIsAddFromEnd ? m_RoadEditingList.end() - 1 : m_RoadEditingList.begin());

    // Where the path crosses itself, the remaining visit inherits the piece.
    const auto otherVisit = std::ranges::find(m_RoadEditingList, removed.m_Tile, &RoadEditingUnit::m_Tile);
    // However often the path visits a tile, one visit holds the piece and the others are repeats.
    // The last visit to go destroys the piece; if the holder goes earlier, its whole record
    // replaces a repeat, so the flag moves along with the piece.
    if (otherVisit == m_RoadEditingList.end()) {
        removed.DoDestroy();
    } else if (!removed.m_IsRepeat) {
        *otherVisit = removed;
    }
    ReshapeAround(removed.m_Tile->Index());
    MoveFlags();
}

// Gives the tile and its neighbours the pieces that they would have if the path were confirmed now.
void RoadEditor::ReshapeAround(TilePos tile) {
    const auto openingsAt = [this](TilePos at) {
        return OpeningsTowards(at,
                               [this](TilePos next) { return GetRoadEditingUnit(next) || Town().HasAnyRoad(next); });
    };
    for (RoadEditingUnit& unit : m_RoadEditingList) {
        const TilePos at = unit.m_Tile->Index();
        // Only the tile itself and its four side neighbours can change shape when the tile joins
        // or leaves the path.
        if (unit.m_IsRepeat || SquaredDistance(at, tile) > 1) continue;
        const RoadOpenings open = openingsAt(at);
        // An unchanged shape keeps its node, which spares a new piece on each step.
        if (unit.m_RoadGO && open == unit.m_Open) continue;
        unit.DoDestroy();
        unit.m_Open = open;
        unit.m_RoadGO = RoadNetwork::LayPiece(at, open, pEditingRoadId);
    }
    // A placed road under the path is hidden while a step lies on it, and shows again once the
    // last step there is gone.
    if (const RoadPtr under = Town().GetRoadUnit(tile.x, tile.y)) {
        under->pIsEditingRoadOnIt(GetRoadEditingUnit(tile) != nullptr);
    }
    for (TilePos side : kRoadSides) {
        const TilePos at = tile + side;
        // Placed neighbours only preview the new shape, so cancelling can still bring the old one
        // back.
        if (const RoadPtr road = Town().GetRoadUnit(at.x, at.y)) road->Preview(openingsAt(at));
    }
}

void RoadEditor::MoveFlags() {
    const std::deque<RoadEditingUnit>& path = m_RoadEditingList;
    const bool single = path.size() == 1;
    // The second tile from each end tells the flag which arrow points back along the path. The
    // path must not be empty here; StepBack meets this because StepTo calls it with at least two
    // steps.
    m_BeginFlag.MoveTo(*path.front().m_Tile, single ? nullptr : path[1].m_Tile);
    m_EndFlag.MoveTo(*path.back().m_Tile, single ? nullptr : path[path.size() - 2].m_Tile);
}

const RoadEditingUnit* RoadEditor::GetRoadEditingUnit(TilePos tile) const {
    for (const RoadEditingUnit& unit : m_RoadEditingList | std::views::reverse) {
        if (unit.m_Tile->Index() == tile) return &unit;
    }
    return nullptr;
}

// Erasing

bool RoadEditor::MarkDeleteRoad(const TileUnit* tile) {
    const RoadPtr road = Town().GetRoadUnit(tile);
    if (!road) return false;
    // Touching a marked road again adds no second mark. The road itself stays until
    // SaveRoadDelete.
    if (!road->m_DeleteMarkGO) {
        road->m_DeleteMarkGO = Templates::Instantiate("zhandi", tile->pos);
        road->m_DeleteMarkGO->GetInChildren<Renderer>()->SetColor(kEraseMarkColor);
    }
    return true;
}

// Confirming

void RoadEditor::SaveRoadEditingList() {
    const int roadsBefore = Town().GetRoadUnitCnt();
    std::vector<RoadPtr> changed;
    for (RoadEditingUnit& unit : m_RoadEditingList) {
        // The tile is saved through the visit that holds its piece.
        if (unit.m_IsRepeat) continue;
        const RoadPtr existing = Town().GetRoadUnit(unit.m_Tile->xIdx, unit.m_Tile->yIdx);
        const RoadPtr road = existing ? existing : Town().AddRoadUnit(*unit.m_Tile, pEditingRoadId);
        // The kinds are compared before the new one is written below. Redrawing a road in the same
        // kind therefore leaves it out of the upload.
        if (!existing || existing->m_RoadId != pEditingRoadId) changed.push_back(road);
        road->DoDestroy();
        road->m_RoadId = pEditingRoadId;
        // The piece changes owner. Emptying the step keeps ClearRoadEditingList from destroying a
        // node that the road now uses.
        road->m_RoadGO = std::exchange(unit.m_RoadGO, {});
    }
    ClearRoadEditingList();
    FinishEdit(roadsBefore, changed);
}

void RoadEditor::SaveRoadDelete() {
    const int roadsBefore = Town().GetRoadUnitCnt();
    // The list is a copy, so removing roads below does not disturb the loops, and its pointers
    // keep the removed roads' tiles readable.
    std::vector<RoadPtr> erased = Town().GetRoadUnitList();
    std::erase_if(erased, [](const RoadPtr& road) { return !road->m_DeleteMarkGO; });
    std::ranges::reverse(erased);
    for (const RoadPtr& road : erased) Town().RemoveRoadUnit(road);
    // A separate loop, so that neighbours are shaped when all the marked roads are gone and none
    // opens towards a road about to vanish.
    for (const RoadPtr& road : erased) ReshapeAround(road->m_Tile->Index());
    FinishEdit(roadsBefore, erased);
}

void RoadEditor::FinishEdit(int roadsBefore, const std::vector<RoadPtr>& changed) {
    // Makes the previewed shapes final. Without it, a later cancel would bring back shapes from
    // before this edit.
    for (const RoadPtr& road : Town().GetRoadUnitList()) road->KeepPreview();
    // Repainting gives 0 and leaves the record alone; erasing 3 roads gives -3.
    const int added = Town().GetRoadUnitCnt() - roadsBefore;
    if (added != 0) PlayerMgr::instance().AddRecordsCnt(ERecordsType::SetRoadCount, added);
    std::vector<std::pair<int, int>> tiles;
    for (const RoadPtr& road : changed) tiles.emplace_back(road->m_Tile->xIdx, road->m_Tile->yIdx);
    NetCodeMgr::instance().BeginUploadEditRoad(pEditingRoadId, tiles);
    BuildingEditor::TileUseChanged.Raise();
}

// Cancelling

void RoadEditor::ClearRoadEditingList() {
    // Touches only the path and its flags. Previews on placed roads survive, which lets saving
    // keep them and makes cancelling call ReverseAllRoadUnit as well.
    for (RoadEditingUnit& unit : m_RoadEditingList) unit.DoDestroy();
    m_RoadEditingList.clear();
    m_BeginFlag.Destroy();
    m_EndFlag.Destroy();
    m_EditRoadIsAddFromEnd = true;
}

void RoadEditor::ReverseAllRoadUnit() {
    for (const RoadPtr& road : Town().GetRoadUnitList()) road->DoReverse();
}

void RoadEditor::ReverseRoadDelete() {
    for (const RoadPtr& road : Town().GetRoadUnitList()) DestroyAndForget(road->m_DeleteMarkGO);
}

}  // namespace tamwick
