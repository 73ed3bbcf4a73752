/*
 * Keeps the barn's levels in one table and looks them up by level, by capacity or by the nearest
 * level. The lookups hand out pointers into that table, which DoInit empties before loading, so
 * pointers must not be kept across a DoInit.
 */
#include "items/barn/barn_config.h"

#include <algorithm>

#include "foundation/table.h"

namespace tamwick::BarnConfigMgr {
namespace {

constexpr int NeedCount = 3;

Table<BarnConfigUnit> g_Levels;

}  // namespace

void DoInit() {
    g_Levels = {};
    g_Levels.Load(BARN_CONFIG_PATH, "level", [](BarnConfigUnit& barn, const TableRow& row) {
        barn.m_Level = row.Int("level");
        barn.m_Capacity = row.Int("capacity");
        barn.m_UpgradeAble = row.Int("upgrade_able") != 0;
        barn.m_ItemNeedList = row.Items("item_need_{}", "item_num_{}", NeedCount);
    });
}

BarnConfigUnit* NewBarnConfigUnit(int lv) {
    if (g_Levels.Find(lv)) return nullptr;
    BarnConfigUnit& barn = g_Levels.Reset(lv);
    barn.m_Level = lv;
    return &barn;
}

const BarnConfigUnit* GetBarnConfigUnitByLv(int lv) { return g_Levels.Find(lv); }

// The capacity has to match exactly; one that lies between two levels gives null.
const BarnConfigUnit* GetBarnConfigUnitByCap(int capacity) {
    return g_Levels.FindIf([&](const BarnConfigUnit& barn) { return barn.m_Capacity == capacity; });
}

const BarnConfigUnit* GetNearestBarnConfigUnit(int lv) {
    // Widened to 64 bits, so that even an extreme lv cannot overflow the subtraction. With levels
    // 1 and 3 and an lv of 2, both are 1 away, and the one earlier in the table wins.
    const auto distance = [&](const BarnConfigUnit& barn) { return std::abs(int64_t{barn.m_Level} - lv); };
    const auto nearest = std::ranges::min_element(g_Levels.All(), {}, distance);
    return nearest != g_Levels.All().end() ? &*nearest : nullptr;
}

const std::deque<BarnConfigUnit>& GetAllBarnConfigUnit() { return g_Levels.All(); }

}  // namespace tamwick::BarnConfigMgr
