#pragma once

#include "items/item_mgr.h"
#include "ui/page/modal_page.h"

namespace tamwick {

// Shows what the next barn level needs, sells what is missing, and upgrades.
class UIPBarnUnlock final : public UIModalPage {
public:
    void OnItemNumChange() { RefreshUI(); }

private:
    void OnCreateChild() override;
    void OnShow() override;

    void RefreshUI();
    Ref<Node> AddCell(ItemIDAndNumUnit need);
    void OnClickUpgrade();
    void OnClickBuy(ItemIDAndNumUnit need);
    void OnSupplyComplete(const ItemList& itemsLack, int diamondPrice);
    void OnSupplyOneItemComplete(const ItemList& itemsLack, int diamondPrice);
    void Upgrade(bool usedDiamonds);

    Ref<Node> m_ItemForCopy;
    std::vector<Ref<Node>> m_ItemGOList;
    ItemList m_OwnerItems;  // what the player held of the needs at the tap on OK
};

}  // namespace tamwick
