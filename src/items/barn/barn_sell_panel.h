#pragma once

#include "items/item_mgr.h"
#include "ui/page/ui_component.h"

namespace tamwick {

// The bubble beside a barn cell in which the player chooses how many to sell.
class UIBarnSellPanel final : public UIComponent {
public:
    // Hears the sell button: what to sell, and for how many coins.
    Callback<ItemIDAndNumUnit, int> onSell;

    // Proposes half of the stack.
    void Open(const Ref<Node>& cell, const ItemBase& stack);
    void Close();
    void CloseIfOutside(const PointerEvent& event);

private:
    void OnComponentInit() override;
    Ref<Node> BindStepper(std::string_view name, int step);
    void PlaceBeside(const Ref<Node>& cell);
    void SetCount(int count);
    void Step(int step);
    void Sell();
    int Price() const;
    Sequence CorRepeatStep(int step);
    Sequence CorClose();

    Ref<Node> m_BtnMinus;
    Ref<Node> m_BtnPlus;
    const ItemConfigUnit* m_Item = nullptr;  // none from the moment the panel starts to close
    int m_Held = 0;
    int m_SellCount = 0;
    SequenceHandle m_Repeat;
};

}  // namespace tamwick
