#pragma once

#include "features/orders/board/order_unit.h"
#include "ui/page/ui_component.h"

namespace tamwick {

// An order's marker on the sea map, and its shadow.
class OrderBtnUnit final : public UIComponent {
public:
    OrderPtr m_OrderUnit;
    // As of its last selection: the order can be sent.
    bool m_IsOrderOk = false;

    // How long an order that is new to the page takes to drop in from above.
    static constexpr float kSlideTime = 0.4f;

    void Bind(OrderPtr order, Ref<Node> shadow, Vec2 position);
    void ShowWaiting();
    void SetHighlight(bool on);
    void SetOrderOk(bool ok);
    void SwingOnce() { Start(CorSwing()); }

    static bool IsInStock(const ItemIDAndNumUnit& need);

private:
    void OnComponentDestroy() override;
    Sequence CorSwing();
    Sequence CorKeepSwinging();
    void Tilt(float degrees);

    Ref<Node> m_Shadow;
};

}  // namespace tamwick
