/*
 * Reads the level table of the fair's game once and hands out its records, singly by level or all
 * together. The records stay in one table private to this code, and the getters return pointers
 * into it. DoInit has to run first, or the lookups find nothing.
 */
#include "features/events/event_game_config.h"

#include "foundation/table.h"

namespace tamwick {
namespace {

Table<ActivePickfruitGameConfigUnit> g_Levels;
bool g_Loaded = false;

}  // namespace

void ActivePickfruitGameConfigMgr::DoInit() {
    // The flag is set before the rows are read, so a repeated call returns at once.
    if (std::exchange(g_Loaded, true)) return;
    for (const TableRow& row : LoadRows(ACTIVE_PICKFRUIT_PATH)) {
        const int lv = row.Int("lv");
        // A row without a level reads as 0 and is skipped along with negative ones.
        if (lv <= 0) continue;
        ActivePickfruitGameConfigUnit* unit = g_Levels.Find(lv);
        if (!unit) unit = NewActivePickFruitConfigUnit(lv);
        // A column the row leaves out reads as 0, not as the record's default.
        unit->m_Award_id = row.Int("award_id");
        unit->m_AwardNum = row.Int("award_num");
        unit->m_Exp = row.Int("exp");
        unit->m_Time = row.Int("time");
        unit->m_ChestWeight = row.Int("chest_weight");
        unit->m_ObstacleWeight = row.Int("obstacle_weight");
        unit->m_SmallScore = row.Int("small_score");
        unit->m_MiddleScore = row.Int("middle_score");
        unit->m_BigScore = row.Int("big_score");
        unit->m_Speed_1 = row.Float("speed_1");
        unit->m_Speed_2 = row.Float("speed_2");
        unit->m_Speed_3 = row.Float("speed_3");
    }
}

const ActivePickfruitGameConfigUnit* ActivePickfruitGameConfigMgr::GetActivePickFruitConfigUnit(int lv) {
    return g_Levels.Find(lv);
}

ActivePickfruitGameConfigUnit* ActivePickfruitGameConfigMgr::NewActivePickFruitConfigUnit(int lv) {
    // Tested before Reset, so that an existing record is not put back to its defaults. DoInit
    // calls this only after its own Find failed, so it does not get null here.
    if (g_Levels.Find(lv)) return nullptr;
    ActivePickfruitGameConfigUnit& unit = g_Levels.Reset(lv);
    unit.m_lv = lv;
    return &unit;
}

std::vector<const ActivePickfruitGameConfigUnit*> ActivePickfruitGameConfigMgr::GetAllActivePickfruitConfigUnit() {
    std::vector<const ActivePickfruitGameConfigUnit*> all;
    // Only the vector belongs to the caller; the records stay in g_Levels.
    for (const ActivePickfruitGameConfigUnit& unit : g_Levels.All()) all.push_back(&unit);
    return all;
}

}  // namespace tamwick
