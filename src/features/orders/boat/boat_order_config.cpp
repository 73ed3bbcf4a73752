/*
 * Loads the cargo boat's three tables into lists kept here and answers lookups and random draws
 * from them. DoInit has to run first; until then the lookups find nothing and the draws give null.
 * The pointers handed out lead into these lists, so they must not be kept across another DoInit,
 * which empties and refills them.
 */
#include "features/orders/boat/boat_order_config.h"

#include <fmt/format.h>

#include "engine/base/random.h"
#include "foundation/table.h"
#include "foundation/weighted_draw.h"

namespace tamwick::BoatOrderConfigMgr {
namespace {

Table<BoatOrderConfigUnit> g_Orders;
std::vector<BoatChestBonusConfigUnit> g_ChestBonusList;
std::vector<BoatTimeBonusConfigUnit> g_TimeBonusList;

// Builds the column names from its arguments: "item", 2 and 3 read load_item_2_reward_id_3 and
// load_item_2_reward_num_3.
ItemIDAndNumUnit Reward(const TableRow& row, std::string_view what, int column, int entry) {
    return row.Item(fmt::format("load_{}_{}_reward_id_{}", what, column, entry),
                    fmt::format("load_{}_{}_reward_num_{}", what, column, entry));
}

void LoadChestBonus() {
    SUM_CHEST_BONUS_WEIGHT = 0;
    for (const TableRow& row : LoadRows(CHEST_BONUS_CONFIG_PATH)) {
        BoatChestBonusConfigUnit& chest = g_ChestBonusList.emplace_back();
        chest.m_SerialNum = row.Int("bonus_serial_number");
        chest.m_Weight = row.Int("weight");
        for (int n = 1; n <= 3; ++n) {
            chest.m_Award[n - 1] = row.Item(fmt::format("item_id_{}", n), fmt::format("item_num_{}", n));
        }
        SUM_CHEST_BONUS_WEIGHT += chest.m_Weight;
    }
}

void LoadTimeBonus() {
    for (const TableRow& row : LoadRows(TIME_BONUS_CONFIG_PATH)) {
        BoatTimeBonusConfigUnit& band = g_TimeBonusList.emplace_back();
        band.m_MinTime = row.Int("min_time");
        band.m_MaxTime = row.Int("max_time");
        for (int n = 1; n <= 2; ++n) {
            band.m_Reward[n - 1] = row.Item(fmt::format("reward_item_id_{}", n), fmt::format("reward_item_num_{}", n));
        }
        band.m_GemRewardChance = row.Float("gem_reward_chance");
        for (int n = 1; n <= 4; ++n) {
            BoatGemUnit& gem = band.m_GemReward[n - 1];
            gem.m_ItemId = row.Int(fmt::format("gem_id_{}", n));
            gem.m_Weight = row.Int(fmt::format("gem_weight_{}", n));
            // The table has no number for gems, so a filled slot gives one and an empty slot none.
            gem.m_ItemNum = gem.m_ItemId > 0 ? 1 : 0;
        }
    }
}

void LoadOrders() {
    for (const TableRow& row : LoadRows(ORDER_CONFIG_PATH)) {
        const int id = row.Int("order_id");
        // The first row of an id wins; later duplicates and ids of 0 or less are skipped.
        if (id <= 0 || g_Orders.Find(id)) continue;
        BoatOrderConfigUnit& order = g_Orders.Reset(id);
        order.m_NeedLevel = row.Int("unlock_level");
        for (int n = 1; n <= 3; ++n) {
            BoatOrderNeedAndRewardConfigUnit& column = order.m_NeedAndRewardList[n - 1];
            column.m_ItemNeed = row.Item(fmt::format("item_id_{}", n), fmt::format("item_num_{}", n));
            for (int m = 1; m <= 3; ++m) {
                column.m_ItemRewardList[m - 1] = Reward(row, "item", n, m);
                // Here n is the place of the finished group, not a column of boxes, though both
                // are read in the same loop.
                order.m_GroupRewardList[n - 1].m_ItemRewardList[m - 1] = Reward(row, "group", n, m);
            }
        }
    }
}

}  // namespace

// A second load gives the tables again, not twice.
void DoInit() {
    g_Orders = {};
    g_ChestBonusList.clear();
    g_TimeBonusList.clear();
    LoadChestBonus();
    LoadTimeBonus();
    LoadOrders();
}

const BoatOrderConfigUnit* GetOrderConfigUnit(int orderId) { return g_Orders.Find(orderId); }

std::vector<const BoatOrderConfigUnit*> GetAllOrderConfigUnit() {
    std::vector<const BoatOrderConfigUnit*> rows;
    for (const BoatOrderConfigUnit& row : g_Orders.All()) rows.push_back(&row);
    return rows;
}

const std::vector<BoatChestBonusConfigUnit>& pChestBonusList() { return g_ChestBonusList; }
const std::vector<BoatTimeBonusConfigUnit>& pTimeBonusList() { return g_TimeBonusList; }

// Passing 0 as the ignored id excludes nothing, since LoadOrders takes only ids above 0.
const BoatOrderConfigUnit* GetNewOrder(int playerLvl, int ignoreOrderId) {
    std::vector<const BoatOrderConfigUnit*> candidates;
    for (const BoatOrderConfigUnit& row : g_Orders.All()) {
        if (row.m_Id != ignoreOrderId && row.m_NeedLevel <= playerLvl) candidates.push_back(&row);
    }
    if (candidates.empty()) return nullptr;
    return candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

const BoatChestBonusConfigUnit* GetChestBonusConfigUnitByWeight() {
    const std::optional<size_t> drawn =
        Random::WeightedBy(g_ChestBonusList, [](const BoatChestBonusConfigUnit& chest) { return chest.m_Weight; });
    return drawn ? &g_ChestBonusList[*drawn] : nullptr;
}

const BoatTimeBonusConfigUnit* GetTimeBonusConfigUnitByTime(int remainingTime, float gemChanceAdd,
                                                            ItemIDAndNumUnit& gemAward) {
    // Cleared first, so that each way out leaves either a drawn gem or an empty award, never an
    // old value.
    gemAward = {};
    const auto band = std::ranges::find_if(g_TimeBonusList, [remainingTime](const BoatTimeBonusConfigUnit& b) {
        // The lower bound is open and the upper one closed, so adjoining bands do not overlap:
        // with bands 0 to 600 and 600 to 1200, 600 seconds fall in the first and 601 in the
        // second. Exactly 0 seconds match neither.
        return b.m_MinTime < remainingTime && remainingTime <= b.m_MaxTime;
    });
    if (band == g_TimeBonusList.end()) return nullptr;

    const float chance = band->m_GemRewardChance + gemChanceAdd;
    // A chance of 1 or more skips the roll. With 0.25 from the band and 0.25 added, a roll of 0.4
    // goes on to the gems, while 0.5 returns the band without one.
    if (chance < 1 && Random::Value() >= chance) return &*band;

    const std::optional<size_t> drawn = Random::WeightedBy(band->m_GemReward, [](const BoatGemUnit& gem) {
        // Slots without an item or a positive weight count as 0, so they take no share of the
        // draw.
        return gem.m_ItemId >= 1 && gem.m_Weight >= 1 ? gem.m_Weight : 0;
    });
    if (drawn) gemAward = {band->m_GemReward[*drawn].m_ItemId, band->m_GemReward[*drawn].m_ItemNum};
    return &*band;
}

}  // namespace tamwick::BoatOrderConfigMgr
