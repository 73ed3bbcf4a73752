#pragma once

#include <array>
#include <optional>
#include <vector>

#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
class UIMineTile;

// The mine: a slice of the shaft seven tiles wide, three tools to drag onto it, the hits they make, loose items that
// fall into dug cells, and the shaft scrolling up as the player digs deeper. Rows of the grid are page rows: row r
// shows layer (current - 5 + r); rows 1 to 6 are seen, row 0 lies above them and rows 7 and 8 below.
class UIPMine final : public UIModalPage {
public:
    static constexpr int MAX_LAYER = 30;
    static constexpr int MAX_POS = 7;
    static constexpr int VISIBLE_LAYER_COUNT = 6;
    static constexpr int INVISIBLE_BOTTOM_LAYER_COUNT = 2;
    static constexpr int MARKER_COUNT = 8;

    using Grid = std::array<std::array<Ref<UIMineTile>, MAX_POS>, MAX_LAYER>;

    // The tool being dragged, 0 for none.
    static inline int m_DragingToolId = 0;
    // The grid is being rebuilt: items show without popping in.
    static inline bool INIT_ING = false;

    void InitLayer();
    void RefreshToolNum();
    void CheckItemDropMove();
    void CalTilesDigable();
    void CheckAndMoveAllTiles();

    // The icon of an ore or clay, or of a tool, just granted: it flies to the barn button or to the tool's slot.
    void PlayOreEffect(const Ref<Node>& icon, int itemId, int itemNum, std::optional<Vec3> from);
    void PlayAddToolEffect(const Ref<Node>& icon, int itemId, int itemNum, std::optional<Vec3> from);

    // Centre of a slot, in the cells' parent; rows from 0, positions from 1.
    Vec2 GetLayerAnchoredPos(int row, int pos) const;
    // The row and position under a local point of the cells' parent, or none outside the grid.
    std::optional<std::pair<int, int>> CalLayerPos(Vec2 local) const;
    Ref<UIMineTile> TileAt(int row, int pos) const;
    Ref<Node> pCellsRoot() const { return m_CellsRoot; }
    Ref<Node> pBarnButton() const { return m_ImgBarn; }
    Ref<Node> pToolSlot(int toolId) const;
    bool pAllTilesMoving() const { return m_AllTilesMoving; }
    int pDestroyingTile() const { return m_DestroyingTile; }
    // Layer number shown in a grid row; while the shaft scrolls, as it was before.
    int LayerOfRow(int row) const;

private:
    struct Slot {
        int toolId = 0;
        Ref<Node> image;
        Vec2 pos0{0};
        Ref<Text> num;
        Ref<Node> numBg, add;
    };

    void OnCreateChild() override;
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    void InitTiles(int row, int layer);
    void DestroyAllCells();
    void PutMarkersOnTop();
    void SetTxtLayerNum(int n);
    void HideMarkers();
    void ShowMarker(int idx, int row, int pos);
    Slot* SlotOf(const Ref<Node>& image);

    void OnPointerDown(PointerEvent& event, Ref<Node> go);
    void OnBeginDrag(PointerEvent& event, Ref<Node> go);
    void OnDrag(PointerEvent& event, Ref<Node> go);
    void OnPointerUp(PointerEvent& event, Ref<Node> go);
    void Retarget();
    void TargetSpade();
    bool CentreIsUsable() const;
    void TargetTnt();
    void TargetDetonator();
    void SweepSide(int step, std::vector<Ref<UIMineTile>>& tiles, std::vector<Ref<UIMineTile>>& flashes, int& marker);
    void UseTool(Vec2 iconPos);
    void RefuseTool(Vec2 iconPos);
    enum class TipSide { Above, LeftOf };
    // `about` is the cell that a refusal speaks of, which the tip leaves in view.
    void ShowTip(Vec2 iconPos, std::string_view key, TipSide side = TipSide::Above, Ref<UIMineTile> about = {});
    void ClearTargets();

    void FlagDestroyTileWith(int toolId, UIMineTile& cell);
    void ScheduleHit(int toolId, Ref<UIMineTile> cell, float delay);
    void LowerDestroyingTile();
    Sequence CorHit(int toolId, Ref<UIMineTile> cell, float delay);
    Sequence CorDetonatorStep(std::vector<Ref<UIMineTile>> tiles, std::vector<Ref<UIMineTile>> flashes, float delay);
    Sequence CorFall(Ref<Node> picture, Ref<UIMineTile> from, Ref<UIMineTile> to);
    Sequence CorCheckAndMove();
    Sequence CorMoveAllTiles(int k);
    Sequence CorPickUp(Ref<Node> image);
    void ForEachNeighbour(int row, int pos, const std::function<void(UIMineTile&)>& visit) const;

    // Effects.
    Ref<Node> PlayEffect(std::string_view path, Vec2 at, float scale, float lifetime, float delay = 0);
    void PlayToolEffect(int toolId, int row, int pos);
    void PlayTntBoxExplode(UIMineTile& cell);
    void FlyIcon(Ref<Node> icon, std::optional<Vec3> from, Ref<Node> to, bool fade, Action landed);
    void Pulse(const Ref<Node>& target);

    Grid m_Tiles;
    Ref<Node> m_ImgClose, m_ImgBarn, m_MineBg, m_CellsRoot, m_AreaMin, m_AreaMax, m_ToolAddFromPos;
    std::array<Slot, 3> m_Slots;
    std::array<Ref<Text>, 5> m_TxtLayerNums;
    std::array<Ref<Node>, 5> m_DigitBoxes;
    std::array<Ref<Node>, MARKER_COUNT> m_ImgPosFlag;
    float MINE_BG_BLOCK_HEIGHT = 0;

    int m_DragLayer = -1, m_DragPos = -1;
    Ref<Node> m_DragingIcon;
    bool m_DragMoved = false;  // the press has moved since it went down
    Ref<Node> m_Tip;
    Slot* m_DragingSlot = nullptr;
    Vec2 m_DragingIconOffset{0};
    SequenceHandle m_SequencePick;
    std::vector<Ref<UIMineTile>> m_TryDestroyTileList;
    std::vector<Ref<UIMineTile>> m_TryDestroyLeftTileList, m_TryDestroyRightTileList;
    std::vector<Ref<UIMineTile>> m_TryDestroyLeftFlashList, m_TryDestroyRightFlashList;
    int m_DestroyingTile = 0;
    bool m_AllTilesMoving = false;
    float m_CurrMoveDistance = 0;
    int m_InitMaxLayer = 0;
    int m_ShownLayer = 0;  // the current layer that the rows stand for
    float m_TileScale = 1;
    bool m_GetMineAllLayerDataWhenQuit = false;
    std::vector<Ref<Node>> m_AddIcon, m_AddOreIcon;
};

}  // namespace tamwick
