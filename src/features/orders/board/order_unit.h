#pragma once

#include <memory>
#include <vector>

#include "foundation/item_unit.h"
#include "save/trade_records.h"

namespace tamwick {

// One order on the board. The advert order has id 0 and no needs, and is never saved.
struct OrderUnit : OrderUnitData {
    int m_DelayRefreshTimer = 0;
    float m_ClientNextOrderTime = 0;
    bool m_WasShowOnUIPage = false;
    bool m_IsSpecialOrder = false;
    bool m_IsAdOrder = false;
    bool m_IsAdDiamond = false;                // an advert order that always pays diamonds
    std::vector<ItemIDAndNumUnit> m_NeedItem;  // padded with empty entries
    std::vector<ItemIDAndNumUnit> m_AwardItem;
    ItemIDAndNumUnit m_ActivityAwardItem;  // an event's extra reward

    // Deleted, and holding its slot until the replacement comes.
    bool IsWaiting() const { return m_SvrNextOrderTime != 0; }
};

using OrderPtr = std::shared_ptr<OrderUnit>;

}  // namespace tamwick
