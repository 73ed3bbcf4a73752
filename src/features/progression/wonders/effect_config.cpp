/*
 * Holds the effect table and turns its text keys and numbers into display text. DoInit loads the
 * rows; the lookups then search or walk g_Effects and hand out pointers to them. A wonder's
 * strength and duration are not in these rows, so callers pass them in as a value or as finished
 * text.
 */
#include "features/progression/wonders/effect_config.h"
#include "features/guild/cooperative_building.h"

#include <fmt/format.h>

#include "engine/base/math.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "foundation/table.h"

namespace tamwick {
namespace {

Table<EffectConfigUnit> g_Effects;

void Read(EffectConfigUnit& effect, const TableRow& row) {
    effect.m_Name = row.String("effect_name");
    effect.m_Desc = row.String("effect_desc");
    effect.m_EffectType = row.Int("effect_type");
}

}  // namespace

std::string EffectConfigUnit::pName() const { return GameConfig::GetString(m_Name); }

std::string EffectConfigUnit::pDescWith(std::string_view valueText) const {
    return GameConfig::GetString(m_Desc, std::string(valueText));
}

namespace EffectConfigMgr {

void DoInit() {
    // Starting from an empty table keeps rows of an earlier load from lingering. Row pointers
    // taken before a reload must not be used after it.
    g_Effects = {};
    g_Effects.Load(EFFECTS_CONFIG_PATH, "effect_id", Read);
}

const EffectConfigUnit* GetEffectConfigUnit(int id) { return g_Effects.Find(id); }

EffectConfigUnit* NewEffectConfigUnit(int id) { return g_Effects.Find(id) ? nullptr : &g_Effects.Reset(id); }

std::vector<const EffectConfigUnit*> GetAllEffectConfigUnit() {
    std::vector<const EffectConfigUnit*> all;
    for (const EffectConfigUnit& effect : g_Effects.All()) all.push_back(&effect);
    return all;
}

std::vector<const EffectConfigUnit*> GetAllEffectConfigUnitByMiracle() {
    std::vector<const EffectConfigUnit*> wonders;
    for (const EffectConfigUnit& effect : g_Effects.All()) {
        if (effect.m_EffectType != EffectId::WonderType) continue;
        // Only this list leaves the guild's effect out; GetEffectConfigUnit still finds it by id.
        if (effect.m_Id == EffectId::GuildRequest && CooperativeBuilding::LOCK) continue;
        wonders.push_back(&effect);
    }
    return wonders;
}

int GetEffectType(int id) {
    const EffectConfigUnit* effect = g_Effects.Find(id);
    return effect ? effect->m_EffectType : 0;
}

std::string GetMiracleValueText(int effectId, float value) {
    if (effectId == EffectId::DoubleBeast) return fmt::format("{}", value);
    // Adding a half before cutting off the fraction rounds to the nearest percent for values from
    // zero up: 0.126 becomes 12.6, then 13.1, and reads 13%.
    return fmt::format("{}%", Math::TruncToInt(value * 100.0f + 0.5f));
}

}  // namespace EffectConfigMgr
}  // namespace tamwick
