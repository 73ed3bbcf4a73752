/*
 * Builds one list of technology rows, one per technology and level, from two tables and answers
 * lookups by scanning it in table order. The level table creates the rows with their prices; the
 * basic table then copies building, texts and effects onto every level of the same id. Lookups
 * hand out pointers into the list, which hold until LoadTechLevel clears it.
 */
#include "features/progression/tech/technology_config.h"

#include <fmt/format.h>

#include <set>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "foundation/ids.h"
#include "foundation/table.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

// Rows in the order of the level table; a deque, so that pointers to them last.
std::deque<TechConfigUnit> g_Rows;

// The first slot, in table order, that has the effect.
const EffectIDAndUpValueAndMaxTime* FirstWithEffect(int effectId) {
    // Unused slots carry id 0, so without this test the search would find one of them.
    if (effectId == 0) return nullptr;
    for (const TechConfigUnit& row : g_Rows) {
        for (const EffectIDAndUpValueAndMaxTime& effect : row.m_EffectParamList) {
            if (effect.m_EffectId == effectId) return &effect;
        }
    }
    return nullptr;
}

// A missing or blank column gives null, which GetEffectNeedNextLv takes as no demand on the level.
// Numbers beyond the thirtieth are dropped, and places that a shorter list leaves open stay 0.
std::shared_ptr<const std::array<int, EffectIDAndUpValueAndMaxTime::NEED_COUNT>> ReadNeeds(const TableRow& row,
                                                                                           const std::string& column) {
    if (!row.Has(column) || row.Trimmed(column).empty()) return nullptr;
    auto needs = std::make_shared<std::array<int, EffectIDAndUpValueAndMaxTime::NEED_COUNT>>();
    needs->fill(0);
    const std::vector<int> listed = row.IntArray(column, 1);
    for (size_t k = 0; k < listed.size() && k < needs->size(); ++k) {
        if (listed[k] != 0) (*needs)[k] = listed[k];
    }
    return needs;
}

std::string Percent(float value, bool showSign, char sign) {
    // Adding a half before cutting off rounds to the nearest percent: 0.126 becomes 13.1 and shows
    // as 13.
    const int shown = Math::TruncToInt(value * 100.0f + 0.5f);
    return fmt::format("{}{}%", showSign ? std::string(1, sign) : "", shown);
}

}  // namespace

// Gives a copy, so changing it leaves the table alone, though the list of needs is shared.
EffectIDAndUpValueAndMaxTime TechConfigUnit::GetEffectParam(int effectId) const {
    for (const EffectIDAndUpValueAndMaxTime& effect : m_EffectParamList) {
        if (effect.m_EffectId == effectId) return effect;
    }
    return {};
}

namespace TechnologyConfigMgr {

void DoInit() {
    // Has to run first: LoadTechBasic only fills rows that exist and adds none.
    LoadTechLevel();
    LoadTechBasic();
}

void LoadTechLevel() {
    // Ends the life of every row handed out before, so nobody may keep a pointer across a reload.
    g_Rows.clear();
    std::set<std::pair<int, int>> seen;
    for (const TableRow& row : LoadRows(TECH_LEVEL_CONFIG_PATH)) {
        const int id = row.Int("tech_id");
        const int level = row.Int("level");
        // A repeated level would make the lookups ambiguous; the first one stands.
        if (!seen.emplace(id, level).second) {
            Log::Warning("technology {} lists level {} twice; the later row is skipped", id, level);
            continue;
        }
        TechConfigUnit& unit = g_Rows.emplace_back();
        unit.m_Id = id;
        unit.m_Level = level;
        unit.m_LevelUpAble = row.Int("levelup_able") > 0;
        for (int n = 1; n <= 4; ++n) {
            // The columns count from 1 and the array from 0.
            unit.m_ItemNeedList[n - 1] =
                row.Item(fmt::format("levelup_need_{}_id", n), fmt::format("levelup_need_{}_num", n));
        }
    }
}

void LoadTechBasic() {
    for (const TableRow& row : LoadRows(TECH_BASIC_CONFIG_PATH)) {
        const int id = row.Int("tech_id");
        // No early exit, because each level of the technology is a row of its own and needs the
        // same data. A technology absent from the basic table keeps building 0 and empty effect
        // slots.
        for (TechConfigUnit& unit : g_Rows) {
            if (unit.m_Id != id) continue;
            unit.m_Rank = row.Int("rank");
            unit.m_Name = row.String("name");
            unit.m_Desc = row.String("desc");
            unit.m_BuildingId = row.Int("building_id");
            for (int n = 1; n <= TechConfigUnit::EFFECT_COUNT; ++n) {
                EffectIDAndUpValueAndMaxTime& effect = unit.m_EffectParamList[n - 1];
                effect.m_EffectId = row.Int(fmt::format("effect_{}_id", n));
                effect.m_UpgradeValue = row.Float(fmt::format("upgrade_value_{}", n));
                effect.m_MaxTime = row.Int(fmt::format("max_time_{}", n));
                effect.m_TechLvNeed = ReadNeeds(row, fmt::format("tech_level_need_{}", n));
            }
        }
    }
}

const TechConfigUnit* GetTechConfigUnit(int techId, int level) {
    for (const TechConfigUnit& row : g_Rows) {
        if (row.m_Id == techId && row.m_Level == level) return &row;
    }
    return nullptr;
}

std::vector<const TechConfigUnit*> GetAllTechConfigUnit_Lv1() {
    std::vector<const TechConfigUnit*> rows;
    for (const TechConfigUnit& row : g_Rows) {
        if (row.m_Level == 1) rows.push_back(&row);
    }
    return rows;
}

// Grows evenly with the steps: 3 steps of 0.25 make 0.75. The value comes from the first row that
// has the effect, so an id used by several technologies must carry the same value in each.
float GetEffectParamByTimes(int effectId, int steps) {
    const EffectIDAndUpValueAndMaxTime* effect = FirstWithEffect(effectId);
    return effect ? effect->m_UpgradeValue * static_cast<float>(steps) : 0.0f;
}

float GetNextLvEffectParam(int effectId) {
    const EffectIDAndUpValueAndMaxTime* effect = FirstWithEffect(effectId);
    return effect ? effect->m_UpgradeValue : 0.0f;
}

int GetEffectNeedNextLv(int effectId, int stepsTaken) {
    const EffectIDAndUpValueAndMaxTime* effect = FirstWithEffect(effectId);
    if (!effect) return 1;
    // Comes before the test for a missing list, which would otherwise report a finished effect as
    // open. With a most of 5, the fifth step is still offered at 4 taken and refused at 5.
    if (stepsTaken >= effect->m_MaxTime) return MAX_LEVEL_NEED;
    // Without a list of needs, every step is open at once.
    if (!effect->m_TechLvNeed || stepsTaken < 0 || stepsTaken >= EffectIDAndUpValueAndMaxTime::NEED_COUNT) return 1;
    // Entry k belongs to step k + 1, so the steps taken point straight at the next one.
    return (*effect->m_TechLvNeed)[stepsTaken];
}

// The type picks the sign, not the value: a reduction is stored as a positive share, so 0.25 of
// type 3 shows as "-25%". Types 4 and 7 are whole numbers with any fraction cut off, and an
// unknown type gives an empty text.
std::string GetEffectParamString(int effectType, float value, bool showSign) {
    switch (effectType) {
        case 0: return fmt::format("{}", value);
        case 1:
        case 2:
        case 5: return Percent(value, showSign, '+');
        case 3:
        case 6:
        case 8:
        case 9: return Percent(value, showSign, '-');
        case 4:
        case 7: return fmt::format("{}{}", showSign ? "+" : "", Math::TruncToInt(value));
        default: return {};
    }
}

bool IsMultiLineSlotBuildingTechConfig(const TechConfigUnit& row) {
    if (row.m_BuildingId <= 0) return false;
    const BuildingConfigUnit* building = BuildingConfigMgr::GetBuildingConfigUnit(row.m_BuildingId, 1);
    return building && building->IsMultiLineSlotBuilding();
}

// Matches every fourth id: 7104, 7108 and so on to 7232, while 7106 is refused.
bool IsAddStorageTechEffect(int effectId) { return effectId >= 7104 && effectId <= 7232 && effectId % 4 == 0; }
// Odd ids are experience and even ones time, 7301 to 7306. The upper bound matters, as 7307 is odd
// too but belongs to the expeditions.
bool IsTrainExpAddTechEffect(int effectId) { return effectId >= 7301 && effectId <= 7305 && effectId % 2 == 1; }
bool IsTrainTimeReduceTechEffect(int effectId) { return effectId >= 7302 && effectId <= 7306 && effectId % 2 == 0; }
bool IsExpeditionPointAddTechEffect(int effectId) { return effectId == 7307; }
bool IsExpeditionTimeReduceTechEffect(int effectId) { return effectId == 7308; }
bool IsExpeditionHelpTimeReduceTechEffect(int effectId) { return effectId == 7309; }

const TechConfigUnit* GetTechConfigByItemId(int itemId) {
    // An empty recipe slot holds item 0, and no technology speeds up nothing.
    if (itemId <= 0) return nullptr;
    for (const TechConfigUnit& row : g_Rows) {
        // The levels of a technology share one building, so looking at level 1 alone avoids
        // searching the same recipes again.
        if (row.m_Level != 1 || row.m_BuildingId <= 0) continue;
        const BuildingConfigUnit* building = BuildingConfigMgr::GetBuildingConfigUnit(row.m_BuildingId, 1);
        if (building && building->GetRecipe(itemId)) return &row;
    }
    return nullptr;
}

const TechConfigUnit* GetTechConfigByBuildingId(int buildingConfigId) {
    // Trains and the science station all carry building 0, so asking for 0 would otherwise return
    // one of them.
    if (buildingConfigId <= 0) return nullptr;
    for (const TechConfigUnit& row : g_Rows) {
        // Whichever level comes first in the table; building and effects are the same on all, but
        // level and price are not.
        if (row.m_BuildingId == buildingConfigId) return &row;
    }
    return nullptr;
}

const TechConfigUnit* GetTechConfigByTrainScene(int scene) {
    if (scene < 1 || scene > 3) return nullptr;
    // Scene 1 is Train1 itself and scene 3 is Train1 + 2.
    return GetTechConfigUnit(TechId::Train1 + scene - 1, 1);
}

const TechConfigUnit* GetTechConfigByScience() {
    for (const TechConfigUnit& row : g_Rows) {
        // Also the first row of any level, so use it for the id and the effects, not for the
        // price.
        if (row.m_Id == TechId::Science) return &row;
    }
    return nullptr;
}

}  // namespace TechnologyConfigMgr
}  // namespace tamwick
