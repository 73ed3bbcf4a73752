#pragma once

#include "save/outdoor_records.h"
#include "ui/page/ui_component.h"

namespace tamwick {

class Image;
class UIPMine;

// One cell of the mine page's grid: a tile of a layer, how it looks, whether the tools can reach it, and what the
// player picks up from it.
class UIMineTile final : public UIComponent {
public:
    static constexpr int EDGE_UNSET = -999;

    void InitWithData(Ref<UIPMine> page, int row, int pos, MineLayerUnit& layer, MineTileUnit& tile);

    int m_Layer = 0;  // grid row, from 0
    int m_Pos = 0;    // tile position, from 1
    bool m_DropMoving = false;
    bool m_ShowItemAnima = true;

    MineTileUnit& pTileUnit() const { return *m_TileUnit; }
    MineLayerUnit& pLayerUnit() const { return *m_LayerUnit; }
    int pTileId() const { return m_TileUnit->m_TileId; }
    Vec2 pUIPos() const { return m_UIPos; }
    void pUIPos(Vec2 pos) { m_UIPos = pos; }
    bool pDigable() const { return m_Digable; }
    Ref<Image> pImage() const { return m_Image; }
    Ref<Image> pImgItem() const { return m_ImgItem; }

    bool IsBlockTile() const;
    int GetDestroyHP() const;

    // One real hit with its burst, crumble or crack; gives the hit's result.
    int DestroyTile(int toolId);
    void SetDigable(bool digable);
    void SetEdge(int left, int right, int up, int bottom);
    void SetEdgeLeft(int value) { SetEdgeSide(m_L, m_OutL, m_InL, value); }
    void SetEdgeRight(int value) { SetEdgeSide(m_R, m_OutR, m_InR, value); }
    void SetEdgeUp(int value) { SetEdgeSide(m_U, m_OutU, m_InU, value); }
    void SetEdgeBottom(int value) { SetEdgeSide(m_B, m_OutB, m_InB, value); }

    // A tap, or a finger sliding over a loose item or coins.
    using UIComponent::OnClick;
    void OnClick();
    // What scrolls out of sight is taken at once, with no page in between; a locked chest stays where it is.
    void CollectPassing();
    void OnOpenLockChest(bool opened);
    void CheckDropAndLayerMove();

    // Shows the tile's pictures after something has fallen in.
    void ShowLanded();
    // Clears the cell after its contents fell out.
    void ShowEmptied();

private:
    void OnComponentInit() override;
    void SetEdgeSide(int& last, const Ref<Image>& outer, const Ref<Image>& inner, int value);
    void ApplyColor(Color color);
    void ShowItemPicture();
    void OnPress();
    void OnTap();
    // Turns the tile into a dug cell and fades its picture away.
    void ClearPictures();
    void Take(bool showPages);
    void GrantLoose(int itemId, int itemNum, bool wasOpen);
    void ReportTaken(int toolId);

    Ref<UIPMine> m_Page;
    MineLayerUnit* m_LayerUnit = nullptr;
    MineTileUnit* m_TileUnit = nullptr;
    Vec2 m_UIPos{0};
    Ref<Image> m_Image, m_ImgItem;
    Ref<Image> m_OutL, m_OutR, m_OutU, m_OutB, m_InL, m_InR, m_InU, m_InB;
    bool m_Digable = false;
    int m_L = EDGE_UNSET, m_R = EDGE_UNSET, m_U = EDGE_UNSET, m_B = EDGE_UNSET;
};

}  // namespace tamwick
