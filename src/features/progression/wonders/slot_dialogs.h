#pragma once

#include <array>
#include <vector>

#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

struct Sprite;

// Opens a locked wonder slot for the items of its row; single missing items can be bought with diamonds.
class UIPMiracleSlotUnlock final : public UIModalPage {
public:
    int m_MiracleId = 0;  // slot number, 1 to 5
    int m_EffectId = 0;   // what the wonder page saw in it

    void OnCreateChild() override;
    void RefreshUI();

private:
    void OnShow() override;
    void OnOk();
    void OnBuy(int costIndex);
    void OnSupplyComplete(const std::vector<ItemIDAndNumUnit>& lack, int diamondPrice);
    void OnSupplyOneItemComplete(const std::vector<ItemIDAndNumUnit>& lack, int diamondPrice);
    void Open(bool withDiamonds);

    std::vector<Ref<Node>> m_ItemGOList;
    std::vector<ItemIDAndNumUnit> m_ItemNeedList;
    std::vector<ItemIDAndNumUnit> m_OwnerItems;
    ItemIDAndNumUnit m_ItemNeedSupply;
};

// Asks before the effect in a slot is taken out.
class UIPUnEquipMiracleSlotConfirm final : public UIModalPage {
public:
    UIPUnEquipMiracleSlotConfirm() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    void SetUI(int slotIndex, std::string_view effectName, const Sprite* icon, int level);
    void OnCreateChild() override;

private:
    void OnUnequip();

    int m_UpEquipIdx = -1;
};

}  // namespace tamwick
