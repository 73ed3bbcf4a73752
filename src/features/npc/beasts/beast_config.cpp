/*
 * Loads the beast and order tables and answers the draws made from them. DoInit fills two
 * file-level tables, and the getters hand out pointers into them, so a pointer must not be kept
 * across another DoInit. Beasts and rewards are drawn by weight, orders with equal chance; the
 * player's level filters beasts and orders but not rewards. A fixed offset translates between a
 * beast and its building without a table.
 */
#include "features/npc/beasts/beast_config.h"

#include <fmt/format.h>

#include "engine/base/random.h"
#include "foundation/table.h"
#include "foundation/weighted_draw.h"

namespace tamwick {
namespace {

constexpr int kFirstBeast = 64001, kLastBeast = 64010;
constexpr int kBuildingOffset = 60000;

Table<BeastConfigUnit> g_Beasts;
Table<BeastOrderConfigUnit> g_Orders;

// Columns prefix_id_N, prefix_num_N and, for a pool, prefix_weight_N, from N = 1 to the first id below 1.
template <class Unit>
std::vector<Unit> ReadList(const TableRow& row, std::string_view prefix, std::string_view numPrefix = {},
                           std::string_view weightPrefix = {}) {
    std::vector<Unit> list;
    for (int n = 1;; ++n) {
        const int id = row.Int(fmt::format("{}{}", prefix, n));
        // This is the loop's only end, so Int must give less than 1 for the column after the last.
        // A gap cuts the list: with ids in columns 1, 2 and 4, the fourth is not read.
        if (id < 1) break;
        Unit unit;
        unit.m_ItemId = id;
        unit.m_ItemNum = row.Int(fmt::format("{}{}", numPrefix, n));
        // Only a unit type with an m_Weight member reads a weight column, so the order lists can
        // leave weightPrefix out.
        if constexpr (requires { unit.m_Weight; }) unit.m_Weight = row.Int(fmt::format("{}{}", weightPrefix, n));
        list.push_back(unit);
    }
    return list;
}

const BeastOrderConfigUnit* DrawOrder(EBeastOrderType type, int playerLevel) {
    std::vector<const BeastOrderConfigUnit*> open;
    for (const BeastOrderConfigUnit& order : g_Orders.All()) {
        if (order.m_OrderType == type && order.m_UnlockLevel <= playerLevel) open.push_back(&order);
    }
    // Range leaves out its upper bound: with three open orders it gives 0, 1 or 2. The empty case
    // is answered first, as there would be no index to draw.
    return open.empty() ? nullptr : open[Random::Range(0, static_cast<int>(open.size()))];
}

// Without replacement: an entry that was drawn leaves the pool.
std::vector<ItemIDAndNumUnit> DrawRewards(std::vector<ItemIDAndNumAndWeightUnit> pool, int minNum, int maxNum) {
    // The pool came by value, so erasing from it leaves the configured list whole for the next
    // draw.
    std::vector<ItemIDAndNumUnit> drawn;
    const int n = Random::Between(minNum, maxNum);
    for (int pass = 0; pass < n; ++pass) {
        // Rebuilt on each pass so that its indexes match the shrunken pool. With weights 5, 3 and
        // 2, once the second is drawn the rest stand at 5 to 2.
        std::vector<int> weights;
        for (const ItemIDAndNumAndWeightUnit& entry : pool) weights.push_back(entry.m_Weight);
        const std::optional<size_t> index = Random::Weighted(weights);
        // Nothing left to draw: a count from the table may run to billions.
        if (!index) break;
        drawn.push_back({pool[*index].m_ItemId, pool[*index].m_ItemNum});
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(*index));
    }
    return drawn;
}

}  // namespace

void BeastConfigMgr::DoInit() {
    // Emptied first, or the first-row-holds test below would keep the rows of an earlier load and
    // skip the new ones.
    g_Beasts = {};
    g_Orders = {};
    for (const TableRow& row : LoadRows(CONFIG_SETTINGS_PATH)) {
        const int id = row.Int("beast_id");
        // Of two rows for one beast the first holds.
        if (id <= 0 || g_Beasts.Find(id)) continue;
        BeastConfigUnit& beast = g_Beasts.Reset(id);
        beast.m_BeastId = id;
        beast.m_UnlockLevel = row.Int("unlock_level");
        beast.m_ShowWeight = row.Int("show_weight");
        beast.m_FeedRewardMinNum = row.Int("min_feed_reward_num");
        beast.m_FeedRewardMaxNum = row.Int("max_feed_reward_num");
        beast.m_FeedRewardItem =
            ReadList<ItemIDAndNumAndWeightUnit>(row, "feed_reward_id_", "feed_reward_num_", "feed_reward_weight_");
        beast.m_DriveRewardMinNum = row.Int("min_drive_reward_num");
        beast.m_DriveRewardMaxNum = row.Int("max_drive_reward_num");
        beast.m_DriveRewardItem =
            ReadList<ItemIDAndNumAndWeightUnit>(row, "drive_reward_id_", "drive_reward_num_", "drive_reward_weight_");
    }
    for (const TableRow& row : LoadRows(CONFIG_ORDERS_PATH)) {
        const int id = row.Int("order_id");
        if (id <= 0 || g_Orders.Find(id)) continue;
        BeastOrderConfigUnit& order = g_Orders.Reset(id);
        order.m_OrderId = id;
        // The number is not checked here: an order of another type can be found by its id, but
        // neither draw will pick it.
        order.m_OrderType = static_cast<EBeastOrderType>(row.Int("order_type"));
        order.m_UnlockLevel = row.Int("unlock_level");
        order.m_OrderNeedTi = row.Int("time_need");
        order.m_NeedItem = ReadList<ItemIDAndNumUnit>(row, "item_need_id_", "item_need_num_");
    }
}

const BeastConfigUnit* BeastConfigMgr::GetSettingConfigUnit(int beastId) { return g_Beasts.Find(beastId); }

const BeastOrderConfigUnit* BeastConfigMgr::GetOrderConfigUnit(int orderId) { return g_Orders.Find(orderId); }

const BeastConfigUnit* BeastConfigMgr::GetRandomBeastConfig(int playerLevel) {
    std::vector<const BeastConfigUnit*> open;
    std::vector<int> weights;
    for (const BeastConfigUnit& beast : g_Beasts.All()) {
        if (beast.m_UnlockLevel > playerLevel) continue;
        open.push_back(&beast);
        weights.push_back(beast.m_ShowWeight);
    }
    // open and weights are filled together, so one index fits both. With weights 30 and 10 the
    // first beast comes three times in four.
    const std::optional<size_t> index = Random::Weighted(weights);
    return index ? open[*index] : nullptr;
}

const BeastOrderConfigUnit* BeastConfigMgr::GetRandomFeedOrderConfig(int playerLevel) {
    return DrawOrder(EBeastOrderType::FEED_TYPE, playerLevel);
}

const BeastOrderConfigUnit* BeastConfigMgr::GetRandomDriveOrderConfig(int playerLevel) {
    return DrawOrder(EBeastOrderType::DRIVE_TYPE, playerLevel);
}

std::vector<ItemIDAndNumUnit> BeastConfigMgr::CalFeedAwardItems(int beastId) {
    const BeastConfigUnit* beast = GetSettingConfigUnit(beastId);
    return beast ? DrawRewards(beast->m_FeedRewardItem, beast->m_FeedRewardMinNum, beast->m_FeedRewardMaxNum)
                 : std::vector<ItemIDAndNumUnit>{};
}

std::vector<ItemIDAndNumUnit> BeastConfigMgr::CalDriveAwardItems(int beastId) {
    const BeastConfigUnit* beast = GetSettingConfigUnit(beastId);
    return beast ? DrawRewards(beast->m_DriveRewardItem, beast->m_DriveRewardMinNum, beast->m_DriveRewardMaxNum)
                 : std::vector<ItemIDAndNumUnit>{};
}

int BeastConfigMgr::GetBuildingConfigIdByBeastId(int beastId) {
    return beastId >= kFirstBeast && beastId <= kLastBeast ? beastId - kBuildingOffset : 0;
}

int BeastConfigMgr::GetBeastIdByBuildingConfigId(int configId) {
    // The bounds are the beast range less the offset, 64001 - 60000 = 4001 up to 4010, so 4000
    // gives 0 and 4010 gives 64010.
    return configId >= kFirstBeast - kBuildingOffset && configId <= kLastBeast - kBuildingOffset
               ? configId + kBuildingOffset
               : 0;
}

}  // namespace tamwick
