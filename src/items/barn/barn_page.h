#pragma once

#include <array>

#include "items/item_mgr.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Image;
class RecyclingList;
class Text;
class UIBarnSellPanel;

// Lists what the barn holds, by tab, and sells it.
class UIPBarn final : public UIModalPage {
public:
    static constexpr int AllTab = 0;

    // AllTab, or a barn label from 1 to 5.
    void ClickTab(int tabPage);
    void OnItemNumChange();
    void PlayBarnUpTips();
    void ClosePage() override;

    // For the cells.
    const ItemBase& ShownStack(int idx) const { return *m_ShowingItemList.at(idx); }
    void ShowSellDialog(const Ref<Node>& cell, int idx);
    void SetSellRectHideByNoClick(PointerEvent& event);

    // For the guide.
    Ref<RecyclingList> pScrollRect() const { return m_ScrollRect; }
    Ref<Text> p_TxtCnt() const { return m_TxtCnt; }
    Ref<Node> pBtn_Ok() const { return m_Btn_Ok; }

private:
    void OnCreateChild() override;
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    void ListStacks();
    void HighlightTab();
    void RefreshCounter();
    void OnBarnLevelUp();
    void SellItem(ItemIDAndNumUnit goods, int coins);

    Ref<RecyclingList> m_ScrollRect;
    Ref<Text> m_TxtCnt;
    Ref<Image> m_ImgFill;
    Ref<Node> m_BtnClose;
    Ref<Node> m_Btn_Ok;
    Ref<Node> m_EmptyNote;
    std::array<Ref<Node>, 6> m_Tabs;
    Ref<UIBarnSellPanel> m_SellPanel;

    std::vector<ItemMgr::Stack> m_ShowingItemList;
    int m_ShowingLabel = AllTab;
    bool m_SelItemChange = false;  // a sale is changing the counts, and keeps the grid as it is
};

}  // namespace tamwick
