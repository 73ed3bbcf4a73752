#pragma once

#include <array>
#include <vector>

#include "foundation/item_unit.h"
#include "ui/page/modal_page.h"

namespace tamwick {

class Building;
class Text;

// The page of one wonder: its effect now and at the next level, the price of the upgrade, and the way to its slot.
class UIPMiracleBuilding final : public UIModalPage {
public:
    UIPMiracleBuilding() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}

    // With none, fills the page again for the wonder it showed last.
    void SetUI(const Ref<Building>& building);
    // The countdown of the slot that holds this page's effect.
    void PlayerRefreshRemainTime(int slotIndex);

    int pEffectId() const { return m_EffectId; }
    Ref<Node> pTxtName() const { return Child("ImgRoot/NameArr/TextEffName"); }
    Ref<Node> pBtnUse() const { return Child("ImgRoot/BtnUse"); }
    // The wonder shown last; it outlives the page.
    static inline Ref<Building> m_BuildingBase;

    void OnCreateChild() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnUpgrade();
    void OnUse();
    void OnTips();
    void OnSupplyComplete(const std::vector<ItemIDAndNumUnit>& lack, int diamondPrice);
    void Upgrade(bool withDiamonds);
    void SetLabel(std::string_view path, std::string_view text, bool shown = true) const;

    int m_EffectId = 0;
    std::vector<ItemIDAndNumUnit> m_OwnerItems;
};

}  // namespace tamwick
