/*
 * Chooses the template for a road piece and manages the nodes of one placed road. A preview sets
 * the original piece aside; KeepPreview then discards the original, while DoReverse puts it back.
 * Visibility and cover are separate flags that RefreshPiece combines.
 */
#include "town/roads/road_unit.h"

#include "engine/scene/node.h"
#include "town/roads/road_network.h"

namespace tamwick {

std::string GameConfig::GetRoadPrefabName(bool up, bool right, bool down, bool left, int roadId) {
    // By the open sides as bits, lowest first: up, right, down, left.
    constexpr std::array kPieces{6, 21, 22, 17, 8, 1, 2, 11, 20, 19, 10, 4, 18, 13, 12, 5};
    constexpr int kKinds = 4;
    if (roadId > kKinds) roadId = 1;
    if (roadId < 1) roadId = kKinds;
    // Up and right open give 1 + 2 = 3, and entry 3 is 17, so kind 2 yields road2_17.
    return fmt::format("road{}_{}", roadId, kPieces[up | right << 1 | down << 2 | left << 3]);
}

std::string GameConfig::GetRoadPrefabName(const RoadOpenings& open, int roadId) {
    return GetRoadPrefabName(open[0], open[1], open[2], open[3], roadId);
}

void RoadUnit::pIsEditingRoadOnIt(bool covered) {
    m_IsEditingRoadOnIt = covered;
    RefreshPiece();
}

void RoadUnit::Show() {
    // The exchange returns the old value, so the node is touched only when visibility really
    // changes.
    if (!std::exchange(m_Visible, true)) RefreshPiece();
}

void RoadUnit::Hide() {
    if (std::exchange(m_Visible, false)) RefreshPiece();
}

void RoadUnit::Preview(const RoadOpenings& open) {
    // During a preview the present piece is itself a preview and can go. Only the first call sets
    // the original aside, so repeated previews still reverse to it.
    if (m_RoadGOReverse) {
        DestroyAndForget(m_RoadGO);
    } else if (m_RoadGO) {
        m_RoadGOReverse = m_RoadGO;
        m_RoadGOReverse->SetActive(false);
    }
    m_RoadGO = RoadNetwork::LayPiece(m_Tile->Index(), open, m_RoadId);
    RefreshPiece();
}

void RoadUnit::KeepPreview() {
    DestroyAndForget(m_RoadGOReverse);
    pIsEditingRoadOnIt(false);
}

void RoadUnit::DoReverse() {
    if (m_RoadGOReverse) {
        DestroyAndForget(m_RoadGO);
        m_RoadGO = std::exchange(m_RoadGOReverse, {});
    }
    if (m_RoadGO) m_RoadGO->SetPosition(m_Tile->pos);
    pIsEditingRoadOnIt(false);
}

// Keeps the tile and the kind, so saving can give the same road a new piece.
void RoadUnit::DoDestroy() {
    DestroyAndForget(m_RoadGO);
    DestroyAndForget(m_RoadGOReverse);
    DestroyAndForget(m_DeleteMarkGO);
    m_IsEditingRoadOnIt = false;
}

void RoadUnit::RefreshPiece() {
    if (m_RoadGO) m_RoadGO->SetActive(m_Visible && !m_IsEditingRoadOnIt);
}

}  // namespace tamwick
