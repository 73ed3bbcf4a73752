/*
 * Loads the level table into a file-wide map and answers lookups by level, with each level's
 * starting experience derived from the needs of the levels below it.
 */
#include "player/level_config.h"

#include "engine/base/log.h"
#include "foundation/table.h"

namespace tamwick::ExpLvlConfigMgr {
namespace {

Table<ExpLvlConfigUnit, uint32_t> g_Levels;

void Read(ExpLvlConfigUnit& unit, const TableRow& row) {
    constexpr int STAGES = ExpLvlConfigUnit::STAGE_COUNT;
    unit.m_Level = row.UInt("level");
    unit.m_ToNextLvlExpNeed = row.UInt("exp_need");
    unit.m_CanLevelUp = row.Flag("levelup_able");
    // Keeps the count within the STAGES entries asked for in the lists below, so a row saying 7
    // yields 5 and a negative one 0.
    unit.m_RewardStageNum = std::clamp(row.Int("reward_stage_num"), 0, STAGES);
    unit.m_StageExpList = row.Ints("stage_{}_exp", STAGES);
    unit.m_StageRewardItemList = row.Items("stage_{}_item", "stage_{}_item_num", STAGES);
    unit.m_MinExploreTime = row.Int("min_explore_time");
    unit.m_MaxExploreTime = row.Int("max_explore_time");
    unit.m_OrderShowNum = row.Int("order_show_num");
}

// Needs of 10, 20 and 30 give starts of 0, 10 and 30. Levels must run from 1 without a gap: at the
// first one missing the sum stops, and higher levels get no start.
void SumStarts() {
    uint32_t start = 0;
    for (uint32_t level = 1; level <= g_Levels.All().size(); ++level) {
        ExpLvlConfigUnit* unit = g_Levels.Find(level);
        if (!unit) return Log::Error("The level table lacks level {}", level);
        unit->m_Exp = start;
        start += unit->m_ToNextLvlExpNeed;
    }
}

}  // namespace

void DoInit() {
    g_Levels = {};
    for (const TableRow& row : LoadRows(EXPLVL_CONFIG_PATH)) {
        // A row whose level is 0 is skipped.
        if (const uint32_t level = row.UInt("level")) Read(g_Levels.Reset(level), row);
    }
    // Runs after all rows are in, so their order in the table does not matter.
    SumStarts();
}

const ExpLvlConfigUnit* GetExpLvlConfigUnit(uint32_t level) { return g_Levels.Find(level); }

}  // namespace tamwick::ExpLvlConfigMgr
