#pragma once

#include <array>
#include <string_view>

#include "foundation/item_unit.h"

namespace tamwick {

struct ItemIDAndMinMaxNumUnit {
    int m_ItemId = 0;
    int m_MinNum = 0, m_MaxNum = 0;
};

struct ItemIDAndMinMaxNumAndOddsUnit {
    int m_ItemId = 0;
    int m_MinNum = 0, m_MaxNum = 0;
    float m_Odds = 0;  // 0 to 1
};

// One thing the duck trader offers: what it costs for each open pond, the two goods in the basket, and the chances
// that each round of rolls raises them.
struct DuckProduceConfigUnit {
    int m_OptionId = 0;
    ItemIDAndNumUnit m_Price;  // always paid in coins
    std::array<ItemIDAndMinMaxNumUnit, 2> m_BasicAward{};
    std::array<ItemIDAndMinMaxNumAndOddsUnit, 2> m_Award{};
    ItemIDAndMinMaxNumAndOddsUnit m_ExtraAward;
};

using DuckBasket = std::array<ItemIDAndNumUnit, 2>;

namespace DuckProduceConfigMgr {

inline constexpr std::string_view CONFIG_PATH = "TextAssets/duck_produce";

void DoInit();
const DuckProduceConfigUnit* GetConfigUnit(int optionId);
// Fills the basket with `rolls` rounds of chances; none, with an empty basket, for an unknown option.
const DuckProduceConfigUnit* GetDuckProduce(int optionId, DuckBasket& basket, int rolls);

}  // namespace DuckProduceConfigMgr
}  // namespace tamwick
