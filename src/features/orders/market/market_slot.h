#pragma once

#include <cstdint>

namespace tamwick {

enum class MarketSlotState : int32_t {
    SELLED = 0,
    COIN_ITEM = 1,
    DIAMOND_ITEM = 2,
    BIG_BOX_ITEM = 3,  // a bundle, which gives all it holds
    NORMAL_LOCK = 4,   // the next slot for diamonds
    FRIENDS_LOCK = 5,  // the next slot for friends
    Marketer = 1000,
};

// One place of the market's row. A lock carries no item; a sold slot keeps its item until the next refresh, but
// is saved without it.
struct MarketSlot {
    MarketSlotState m_SlotState = MarketSlotState::SELLED;
    int m_SlotItemId = 0;
    int m_SlotItemCnt = 0;
    int m_SlotItemPrice = 0;  // coins for a coin offer, else diamonds

    bool IsLock() const {
        return m_SlotState == MarketSlotState::NORMAL_LOCK || m_SlotState == MarketSlotState::FRIENDS_LOCK;
    }
    bool operator==(const MarketSlot&) const = default;
};

}  // namespace tamwick
