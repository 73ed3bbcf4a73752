#pragma once

#include <climits>
#include <span>
#include <string_view>

#include "features/orders/board/order_unit.h"

namespace tamwick {

// One row of the order table. Its lists are padded with empty entries.
struct OrderConfigUnit {
    int m_Id = 0;
    int m_NeedLevel = 0;
    int m_Type = 0;
    std::vector<ItemIDAndNumUnit> m_ItemNeedList = std::vector<ItemIDAndNumUnit>(6);
    std::vector<ItemIDAndNumUnit> m_ItemRewardList = std::vector<ItemIDAndNumUnit>(4);
    std::vector<int> m_BuildingNeedList = std::vector<int>(6);
};

// The orders and the waits for their replacement. Of two rows with one key the first counts.
namespace OrderConfigMgr {

inline constexpr std::string_view ORDER_CONFIG_PATH = "TextAssets/orders";
inline constexpr std::string_view ORDER_REFRESH_CONFIG_PATH = "TextAssets/order_refresh";
// What an empty board gets first.
inline constexpr int FIRST_ORDER_ID = 10005;
inline constexpr int ORDER_TYPE_NORMAL = 1, ORDER_TYPE_SPECIAL = 2;
// This many normal orders come between two special ones.
inline constexpr int ORDER_NORMAL_MAX_CONT_CNT = 5;
inline int SPECIAL_ORDER_MIN_LEVEL = INT_MAX;

void DoInit();
const OrderConfigUnit* GetOrderConfigUnit(int id);
// An empty row; null when the id is taken.
OrderConfigUnit* NewOrderConfigUnit(int id);
std::vector<const OrderConfigUnit*> GetAllOrderConfigUnit();
// Seconds to wait after the player's nth deletion; beyond the table, its longest wait.
float GetRefreshTime(int refreshCnt);
// Draws an order that is not live on the board; null when none fits.
const OrderConfigUnit* GetNewOrder(int playerLvl, int normalOrderContCnt, std::span<const OrderPtr> hasOrder);

}  // namespace OrderConfigMgr
}  // namespace tamwick
