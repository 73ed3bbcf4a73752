#pragma once

#include <span>
#include <vector>

#include "features/production/slot_units.h"
#include "ui/page/ui_component.h"

namespace tamwick {

class Image;

// One place on the shelf. It is hidden while it holds nothing.
class UIProductFinishUnit final : public UIComponent {
public:
    void DoInit(int idx, int goodsId);
    void Clear();
    void SetIconVisible(bool visible);
    // Greets a new product, once its box has left the machine.
    void BeginJumpAction() { Start(CorBeginJumpAction()); }

    int p_GoodsId() const { return m_GoodsId; }
    int p_CurProRank() const { return m_CurProRank; }
    Ref<Image> p_Icon() const { return m_Icon; }

private:
    Sequence CorBeginJumpAction();

    int m_GoodsId = 0;
    int m_CurProRank = 0;
    Ref<Node> m_BGLight;
    Ref<Image> m_Icon;
};

// The product page's row of finished goods.
class ProductShelf final : public UIComponent {
public:
    // One cell for each of `shelves`; the one at `actionIdx`, if any, jumps.
    void RefreshFinishBoxList(std::span<const StorageUnit> shelves, int actionIdx);
    // -1 when all are taken.
    int FirstEmptyPlace() const;
    // In place order.
    std::vector<Ref<UIProductFinishUnit>> FilledCells() const;

private:
    void FitTo(int places);

    std::vector<Ref<UIProductFinishUnit>> boxFinUiUnit;
};

}  // namespace tamwick
