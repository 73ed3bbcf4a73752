#pragma once

#include "features/production/animals/slot_menu.h"

namespace tamwick {

// A hive's page. When the flowers have run out it leads to the store.
class UIPHiveMenu final : public SlotMenu {
public:
    UIPHiveMenu();

    Ref<Node> pBtnGotoPlant() const { return m_BtnGotoPlant; }

    void OnCreateChild() override;

private:
    void OnShow() override;
    Ref<SlotCell> AttachCell(const Ref<Node>& cell) const override { return Attach<UIHiveUnit>(cell); }
    std::string AnimalIcon() const override { return "bee1"; }
    void OnSlotFed(int slot) override;
    void GoToPlant();

    Ref<Node> m_BtnGotoPlant;
};

}  // namespace tamwick
