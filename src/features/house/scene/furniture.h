#pragma once

#include "engine/scene/node.h"
#include "features/house/house_config.h"

namespace tamwick {

class RoomFloor;
class RoomWall;

// A piece of furniture in the house, on a floor or a wall. Its node stands on its pivot tile's corner and turns about
// it. The saved record changes only in SyncData.
class Furniture final : public Component {
public:
    // The highest piece id handed out or seen so far.
    static inline int ID_SEED = 0;

    // `seedId` is a saved piece's id, or 0 for a new one. None, with a warning, without the row or its model.
    static Ref<Furniture> Create(int configId, Ref<RoomFloor> floor, Vec2i tile, Ref<RoomWall> wall, int seedId);
    void DoDestroy() { node().Destroy(); }

    // A table-top piece also finds its table, and is lifted onto it.
    void MoveTo(Vec2i tile);
    // A quarter turn about the middle of the footprint at the last move. Gives the number of turns.
    int Rotate();
    // False when it hangs there already.
    bool SwitchWall(Ref<RoomWall> wall);
    // The first remembers the placement, and the second goes back to it.
    void OnEnterEdit(bool isThisAttachObj);
    void ResetMoveAndRoate();
    void SyncData() const;

    // The footprint as turned: its lowest corner, its size, and its middle in the world.
    Vec2i GetTilePosCalRotate() const;
    Vec2i GetSizeCalRotate() const;
    Vec3 GetCenterPosCalRotate() const;
    bool Covers(Vec2i tile) const;
    int GetClampRotateCnt() const { return m_RotateCnt % 4; }
    // Between tiles and offsets that turn with this piece.
    Vec2i GetLocalOffsetTile(Vec2i to) const;
    Vec2i GetWorldTileFromLocalOffset(Vec2i localOffset) const;

    // Of a swing chair. A stop lets it swing out.
    void PlayDiaoyiAnimation();
    void StopDiaoyiAnimation();
    bool IsDiaoyiSwinging() const { return m_CorDiaoyiAnimation.Running() && !m_DiaoyiStop; }
    Ref<Node> SwingingPart() const { return m_Model->Find("Swing"); }

    int pId() const { return m_Id; }
    Ref<Node> pTrans() const { return NodeRef(); }
    const FurnitureConfigUnit& pConfig() const { return *m_Config; }
    Ref<Node> pModel() const { return m_Model; }
    Vec2i pTile() const { return m_Tile; }
    int pRotateCnt() const { return m_RotateCnt; }
    Ref<RoomWall> pCurrWall() const { return m_CurrWall; }
    Ref<RoomFloor> pCurrFloor() const { return m_CurrFloor; }
    Vec2i pPrevTile() const { return m_PrevTile; }
    int pPrevRotate() const { return m_PrevRotate; }
    Ref<RoomWall> pPrevWall() const { return m_PrevWall; }
    Ref<Furniture> pTable() const { return m_Table; }
    // Wholly on one table, or wholly off tables.
    bool pIsAllOnTableOrGroundAfterMove() const { return m_IsAllOnTableOrGroundAfterMove; }

private:
    Vec3 CornerOf(Vec2i tile) const;
    void PlaceAt(Vec2i tile);
    void SettleOnTable();
    Sequence CorDiaoyiAnimation(Ref<Node> swing);

    int m_Id = 0;
    const FurnitureConfigUnit* m_Config = nullptr;
    Ref<Node> m_Model;
    float m_Height = 0;  // of the model at rest: it squashes when lifted
    Vec2i m_Tile{0};
    int m_RotateCnt = 0;
    Ref<RoomWall> m_CurrWall;
    Ref<RoomFloor> m_CurrFloor;
    Vec3 m_CenterPosBeforeMove{0};
    Ref<Furniture> m_Table;
    bool m_IsAllOnTableOrGroundAfterMove = true;

    Vec2i m_PrevTile{0};
    int m_PrevRotate = 0;
    Ref<RoomWall> m_PrevWall;

    float m_DiaoyiAnimationV = 0;  // the swing's phase, in radians
    float m_DiaoyiStopDelay = 0;   // the phase still to run before it rests
    bool m_DiaoyiStop = true;
    SequenceHandle m_CorDiaoyiAnimation;
};

}  // namespace tamwick
