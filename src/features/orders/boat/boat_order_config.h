#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "foundation/item_unit.h"

namespace tamwick {

// What the boxes of one column take, and what each loaded box of it pays.
struct BoatOrderNeedAndRewardConfigUnit {
    ItemIDAndNumUnit m_ItemNeed;  // no box in this column when the id is 0
    std::array<ItemIDAndNumUnit, 3> m_ItemRewardList{};
};

struct BoatOrderGroupRewardConfigUnit {
    std::array<ItemIDAndNumUnit, 3> m_ItemRewardList{};
};

// One cargo order: three columns of boxes, and the bonuses for the first, second and third finished group.
struct BoatOrderConfigUnit {
    int m_Id = 0;
    int m_NeedLevel = 0;
    std::array<BoatOrderNeedAndRewardConfigUnit, 3> m_NeedAndRewardList{};
    std::array<BoatOrderGroupRewardConfigUnit, 3> m_GroupRewardList{};
};

struct BoatChestBonusConfigUnit {
    int m_SerialNum = 0;
    int m_Weight = 0;
    std::array<ItemIDAndNumUnit, 3> m_Award{};
};

struct BoatGemUnit {
    int m_ItemId = 0;
    int m_ItemNum = 0;
    int m_Weight = 0;
};

// Paid to a full boat that leaves with more than m_MinTime and at most m_MaxTime seconds of its stay left.
struct BoatTimeBonusConfigUnit {
    int m_MinTime = 0;
    int m_MaxTime = 0;
    std::array<ItemIDAndNumUnit, 2> m_Reward{};
    float m_GemRewardChance = 0;
    std::array<BoatGemUnit, 4> m_GemReward{};
};

// The cargo boat's orders, its chests and its early-departure bonus.
namespace BoatOrderConfigMgr {

inline constexpr std::string_view ORDER_CONFIG_PATH = "TextAssets/boat_orders";
inline constexpr std::string_view CHEST_BONUS_CONFIG_PATH = "TextAssets/boat_bonus";
inline constexpr std::string_view TIME_BONUS_CONFIG_PATH = "TextAssets/boat_time_bonus";

// Wide, as the chests' weights may add up past an int.
inline int64_t SUM_CHEST_BONUS_WEIGHT = 0;
// The building table sets it from the quay's row; without one the boat never comes.
inline int BOAT_ORDER_UNLOCK_LEVEL = 99;

// Loading twice keeps the orders already there and appends the chests and bands again.
void DoInit();
const BoatOrderConfigUnit* GetOrderConfigUnit(int orderId);
std::vector<const BoatOrderConfigUnit*> GetAllOrderConfigUnit();
const std::vector<BoatChestBonusConfigUnit>& pChestBonusList();
const std::vector<BoatTimeBonusConfigUnit>& pTimeBonusList();

// Any order the level allows but the one named; null when there is none.
const BoatOrderConfigUnit* GetNewOrder(int playerLvl, int ignoreOrderId);
const BoatChestBonusConfigUnit* GetChestBonusConfigUnitByWeight();
// The band of the seconds left, and in `gemAward` the gem it gives, if any.
const BoatTimeBonusConfigUnit* GetTimeBonusConfigUnitByTime(int remainingTime, float gemChanceAdd,
                                                            ItemIDAndNumUnit& gemAward);

}  // namespace BoatOrderConfigMgr
}  // namespace tamwick
