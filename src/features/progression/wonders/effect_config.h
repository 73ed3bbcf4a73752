#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamwick {

// One effect: a wonder's, or one step of a technology's.
struct EffectConfigUnit {
    int m_Id = 0;
    std::string m_Name;  // text keys
    std::string m_Desc;  // its text takes the value text as {0}
    int m_EffectType = 0;

    std::string pName() const;
    // The description with the value filled in.
    std::string pDescWith(std::string_view valueText) const;
};

namespace EffectConfigMgr {

inline constexpr std::string_view EFFECTS_CONFIG_PATH = "TextAssets/effects";

void DoInit();
const EffectConfigUnit* GetEffectConfigUnit(int id);
// A new row under that id; null when there is one.
EffectConfigUnit* NewEffectConfigUnit(int id);
// In the order they were read.
std::vector<const EffectConfigUnit*> GetAllEffectConfigUnit();
// The wonders' effects, in the order they were read; without the guild's while the guild is hidden.
std::vector<const EffectConfigUnit*> GetAllEffectConfigUnitByMiracle();
// 0 for an unknown effect.
int GetEffectType(int id);

// The strength and the seconds of a wonder's effect at the level that is in force. 0 while that wonder does not
// stand in the town, or has no row at that level. They read the town, so the wonders' manager defines them.
float GetEffectDataByEffectId(int effectId);
float GetEffectContinueTimeByEffectId(int effectId);

// How a wonder's strength reads on every page: the beasts' as a plain number, the others as a rounded percent.
std::string GetMiracleValueText(int effectId, float value);

}  // namespace EffectConfigMgr
}  // namespace tamwick
