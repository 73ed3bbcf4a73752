/*
 * Declares a modal page that lists item stacks and sells from the selected one, and the cell that
 * shows one stack. The page keeps its cells in a vector of references, and a cell holds a
 * reference back to the page. The selection, its count and the panel's visibility are state of the
 * page, not of the cells.
 */
#pragma once

#include <vector>

#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class Text;
class UIMineralBarnCell;
struct ItemBase;
struct ItemConfigUnit;

// What the mine has yielded, four to a row, and a panel that sells any of it for coins.
class UIPMineralBarn final : public UIModalPage {
public:
    static constexpr int CELLS_PER_ROW = 4;
    static constexpr float PANEL_SHIFT = 225;
    static constexpr float FIRST_REPEAT = 0.15f, LATER_REPEAT = 0.1f;

    void RefreshItems();
    void OnClickItem(const UIMineralBarnCell& cell);
    void InitSellPanel();
    void ShowSellPanle(bool force);
    void HideSellPanel();
    void RefreshNumAndPrice(bool fromStart);
    void SellItem();

    int pCurrSellCount() const { return m_CurrSellCount; }
    bool pSellPanelVisible() const { return m_SellPanelVisible; }
    // Hands out the live list by reference: a caller sees later changes to it, and iterators into
    // it do not outlast a refill.
    const std::vector<Ref<UIMineralBarnCell>>& pCells() const { return m_ItemsUIList; }

private:
    void OnCreateChild() override;
    void OnShow() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void StartStepping(Ref<Node> button);
    void StopStepping(Ref<Node> button);
    Sequence CorStep(int step);
    int Held() const;
    int Price() const;

    Ref<Node> m_ImgClose, m_ItemsRoot, m_SellPanel, m_ImgBgLeftSell, m_ImgBgRightSell;
    Ref<Text> m_TxtNameSell, m_TxtTipsSell, m_ItemNumSell, m_TxtPrictSell;
    Ref<Image> m_ImgIconSell;
    Ref<Node> m_BtnJianSell, m_BtnJiaSell, m_BtnSell, m_SellFitterTrans;
    std::vector<Ref<UIMineralBarnCell>> m_ItemsUIList;
    // A borrowed pointer that starts out null; the config has to outlive the selection.
    const ItemConfigUnit* m_CurrSelectItemConfig = nullptr;
    int m_CurrSellCount = 0;
    bool m_SellPanelVisible = true;
    Ref<Node> m_PointerDownImageGO;
    SequenceHandle m_Stepping;
};

// One stack in the mineral barn.
class UIMineralBarnCell final : public UIComponent {
public:
    void InitByData(const ItemConfigUnit& config, const ItemBase& stack, Ref<UIPMineralBarn> page, int idx);

    const ItemConfigUnit* m_Config = nullptr;
    int m_Idx = 0;

private:
    void OnComponentInit() override;

    Ref<UIPMineralBarn> m_Page;
    Ref<Image> m_ImgIcon;
    Ref<Text> m_TxtNum;
};

}  // namespace tamwick
