/*
 * Loads the orders and the waiting times between refreshes from two tables, and chooses the next
 * order for a player. DoInit has to come first; loading also works out the lowest level at which a
 * special order exists, which GetNewOrder relies on. A choice tries one exact level first and then
 * a wider range, and passes over orders that are on the board and not waiting.
 */
#include "features/orders/board/order_config.h"

#include "foundation/table.h"
#include "foundation/weighted_draw.h"

namespace tamwick::OrderConfigMgr {
namespace {

// Of the player's level, and of each one below it.
constexpr std::array kLevelWeights{50, 40, 30, 20, 10};

Table<OrderConfigUnit> g_Orders;
std::map<int, float> g_RefreshTimes;
float g_LongestRefreshTime = 0;

void LoadOrders() {
    for (const TableRow& row : LoadRows(ORDER_CONFIG_PATH)) {
        const int id = row.Int("order_id");
        OrderConfigUnit* order = id > 0 ? NewOrderConfigUnit(id) : nullptr;
        // Rows without a positive id are skipped, and so are repeats: the first row with an id
        // stands.
        if (!order) continue;
        order->m_Type = row.Int("order_type");
        order->m_NeedLevel = row.Int("level_need");
        order->m_ItemNeedList = row.Items("item_need_{}", "item_num_{}", std::ssize(order->m_ItemNeedList));
        order->m_ItemRewardList =
            row.Items("reward_item_{}", "reward_item_num_{}", std::ssize(order->m_ItemRewardList));
        order->m_BuildingNeedList = row.Ints("building_need_{}", std::ssize(order->m_BuildingNeedList));
        if (order->m_Type == ORDER_TYPE_SPECIAL) {
            SPECIAL_ORDER_MIN_LEVEL = std::min(SPECIAL_ORDER_MIN_LEVEL, order->m_NeedLevel);
        }
    }
}

void LoadRefreshTimes() {
    for (const TableRow& row : LoadRows(ORDER_REFRESH_CONFIG_PATH)) {
        const auto [entry, added] = g_RefreshTimes.emplace(row.Int("refresh_num"), row.Int("refresh_time"));
        // A repeated number is ignored here too, so its time does not count towards the longest.
        if (added) g_LongestRefreshTime = std::max(g_LongestRefreshTime, entry->second);
    }
}

// A waiting order does not count as held, so the same one may be drawn again.
bool IsHeld(int id, std::span<const OrderPtr> board) {
    return std::ranges::any_of(board,
                               [id](const OrderPtr& order) { return order->m_OrderId == id && !order->IsWaiting(); });
}

bool HoldsSpecialOrder(std::span<const OrderPtr> board) {
    return std::ranges::any_of(board, [](const OrderPtr& order) {
        const OrderConfigUnit* row = GetOrderConfigUnit(order->m_OrderId);
        return row && row->m_Type == ORDER_TYPE_SPECIAL && !order->IsWaiting();
    });
}

// Both levels are inclusive, and every candidate is equally likely.
const OrderConfigUnit* DrawAmong(int type, int minLevel, int maxLevel, std::span<const OrderPtr> board) {
    std::vector<const OrderConfigUnit*> candidates;
    for (const OrderConfigUnit& row : g_Orders.All()) {
        const bool fits = row.m_Type == type && row.m_NeedLevel >= minLevel && row.m_NeedLevel <= maxLevel;
        if (fits && !IsHeld(row.m_Id, board)) candidates.push_back(&row);
    }
    return candidates.empty() ? nullptr : candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace

void DoInit() {
    g_Orders = {};
    g_RefreshTimes.clear();
    g_LongestRefreshTime = 0;
    // Loading can only lower this value, so it starts at the top. Without special orders it stays
    // there, and none falls due.
    SPECIAL_ORDER_MIN_LEVEL = INT_MAX;
    LoadOrders();
    LoadRefreshTimes();
}

const OrderConfigUnit* GetOrderConfigUnit(int id) { return g_Orders.Find(id); }

OrderConfigUnit* NewOrderConfigUnit(int id) { return g_Orders.Find(id) ? nullptr : &g_Orders.Reset(id); }

std::vector<const OrderConfigUnit*> GetAllOrderConfigUnit() {
    std::vector<const OrderConfigUnit*> rows;
    for (const OrderConfigUnit& row : g_Orders.All()) rows.push_back(&row);
    return rows;
}

// With times for refreshes 1 to 3 and 30 as the longest, the seventh refresh takes 30. An empty
// table gives 0.
float GetRefreshTime(int refreshCnt) {
    const auto found = g_RefreshTimes.find(refreshCnt);
    return found != g_RefreshTimes.end() ? found->second : g_LongestRefreshTime;
}

const OrderConfigUnit* GetNewOrder(int playerLvl, int normalOrderContCnt, std::span<const OrderPtr> hasOrder) {
    const auto draw = [&](int type, int targetLevel, int lowestLevel) {
        const OrderConfigUnit* order = DrawAmong(type, targetLevel, targetLevel, hasOrder);
        return order ? order : DrawAmong(type, lowestLevel, playerLvl, hasOrder);
    };
    const bool specialIsDue = playerLvl >= SPECIAL_ORDER_MIN_LEVEL && normalOrderContCnt >= ORDER_NORMAL_MAX_CONT_CNT;
    // The level test means that some special order is within reach, and none is held, so the wider
    // draw has a candidate.
    if (specialIsDue && !HoldsSpecialOrder(hasOrder)) return draw(ORDER_TYPE_SPECIAL, playerLvl, INT_MIN);

    // Below level 1 there would be no weights left to draw from.
    if (playerLvl < 1) return nullptr;
    // At level 3 the weights 50, 40 and 30 apply, so level 3 itself has 50 chances in 120 and
    // level 1 has 30. From level 5 on all five count: level 12 reaches down to 8, which is also
    // the lowest level of the wider draw.
    const int levels = std::min<int>(playerLvl, kLevelWeights.size());
    const int levelsDown = static_cast<int>(*Random::Weighted(std::span(kLevelWeights).first(levels)));
    return draw(ORDER_TYPE_NORMAL, playerLvl - levelsDown, playerLvl - levels + 1);
}

}  // namespace tamwick::OrderConfigMgr
