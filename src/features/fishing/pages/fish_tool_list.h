#pragma once

#include <vector>

#include "items/item_config.h"
#include "town/map/tile_unit.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Image;
class ScrollView;
class Text;
struct FishingHarvestConfigUnit;

// One bait or net on the strip. Dragged up (or at all, on a strip that cannot scroll) its icon comes away and is
// dropped on the water; dragged sideways it scrolls the strip.
class UIFishToolCell final : public UIComponent {
public:
    static inline Ref<Node> DROP_OBJ;

    void DoInit(const ItemConfigUnit* item, int count, Ref<Node> root, Ref<ScrollView> scroll);
    void OnStripHide();
    void HideGraphic();
    void ShowGraphic();
    void StartFishing();
    void OnSupplyComplete(int diamondPrice);
    const ItemConfigUnit* pItemConfig() const { return m_ItemConfig; }
    int pToolCnt() const { return m_ToolCnt; }
    bool pLocked() const;

protected:
    void OnComponentInit() override;

private:
    void OnPointDown();
    void OnBeginDrag(PointerEvent& event);
    void OnDrag(PointerEvent& event);
    void OnEndDrag(PointerEvent& event);
    bool GuideFilters() const;
    Vec2 LocalPoint(Vec2 screen) const;

    Ref<Image> m_ImgIcon;
    Ref<Node> m_ImgNumBg;
    Ref<Text> m_TxtNum;
    const ItemConfigUnit* m_ItemConfig = nullptr;
    const FishingHarvestConfigUnit* m_FishingHarvestConfig = nullptr;
    int m_ToolCnt = 0;
    Ref<Node> m_RootRectTransform;
    Ref<ScrollView> m_ParentScrollRect;
    bool m_BeginDrag = false, m_IsSetDragWhat = false, m_OnlyDragIcon = false;
    Vec2 m_BeginTouchPos{0};
    Vec3 m_BeginTouchImgPos{0};
    Ref<Node> m_DraggingIcon;
    TileUnit m_Tile;
};

// The strip of baits and nets that opens over a free pond.
class UIPFishToolList final : public UIPageCore {
public:
    static inline float m_LastScrollPos = -1;

    void OnCreateChild() override;
    Ref<Node> pFirstBaitUI() const { return m_FirstBaitUI; }
    const std::vector<Ref<UIFishToolCell>>& pCells() const { return m_FishToolCellList; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Sequence CorSize();

    Ref<ScrollView> m_ScrollListItems;
    Ref<Node> m_ScrollRectTransform, m_Content, m_Frame;
    std::vector<Ref<UIFishToolCell>> m_FishToolCellList;
    Ref<Node> m_FirstBaitUI;
};

}  // namespace tamwick
