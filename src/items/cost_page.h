#pragma once

#include "items/item_mgr.h"
#include "ui/page/modal_page.h"

namespace tamwick {

// A dialog that lists a cost in items, one cell each, and sells what is missing for diamonds.
class UIPCostPage : public UIModalPage {
public:
    using UIModalPage::UIModalPage;

    Ref<Node> m_BtnClose;
    Ref<Node> m_BtnOK;

protected:
    void OnCreateChild() override;

    virtual void OnClickOK() = 0;
    virtual void OnClickBuy(ItemIDAndNumUnit need);
    // The cost has been taken; the page closes afterwards.
    virtual void OnConsumeSuccess(bool usedDiamond) = 0;
    virtual void OnItemBought() = 0;

    void ClearCells();
    // It has a tick when `held` is enough, and else the button, which is left to the caller to bind.
    Ref<Node> AddCell(int iconItemId, int64_t held, int needed);
    // Adds these after any others, and fits the frame to them all.
    void AddItemCells(ItemSpan needs);
    // Takes the items, or offers to sell those that are missing.
    void Pay(ItemSpan needs);

private:
    void OnSupplyComplete(const ItemList& itemsLack, int diamondPrice);
    void OnSupplyOneItemComplete(const ItemList& itemsLack, int diamondPrice);
    void Consume(bool usedDiamond);
    void FitRibbon(float frameWidth);

    Ref<Node> m_ItemForCopy;
    Ref<Node> m_Ribbon;
    float m_RibbonWidth = 0;
    std::vector<Ref<Node>> m_ItemGOList;
    ItemList m_OwnerItems;  // what the player held of the needs at the tap on OK
};

}  // namespace tamwick
