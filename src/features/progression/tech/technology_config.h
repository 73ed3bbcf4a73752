#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/item_unit.h"

namespace tamwick {

// One effect of a technology: what each step adds and how many steps there are.
struct EffectIDAndUpValueAndMaxTime {
    static constexpr int NEED_COUNT = 30;

    int m_EffectId = 0;  // 0 for an unused slot
    float m_UpgradeValue = 0;
    int m_MaxTime = 0;
    // Entry k is the technology level that step k + 1 needs; null when the table gives no list.
    std::shared_ptr<const std::array<int, NEED_COUNT>> m_TechLvNeed;
};

// A technology at one of its levels. Every level of a technology carries the same effects, rank, texts and building.
struct TechConfigUnit {
    static constexpr int EFFECT_COUNT = 4;

    int m_Id = 0;
    int m_Level = 0;
    bool m_LevelUpAble = false;                        // false on the last level
    std::array<ItemIDAndNumUnit, 4> m_ItemNeedList{};  // what raising it from this level costs
    int m_Rank = 0;                                    // order on the academy's list
    std::string m_Name, m_Desc;                        // kept, but no page shows them
    int m_BuildingId = 0;                              // 0 for the trains and the science station
    std::array<EffectIDAndUpValueAndMaxTime, EFFECT_COUNT> m_EffectParamList{};

    // The effect of that id, or one of all zeros.
    EffectIDAndUpValueAndMaxTime GetEffectParam(int effectId) const;
};

namespace TechnologyConfigMgr {

inline constexpr std::string_view TECH_LEVEL_CONFIG_PATH = "TextAssets/tech_level";
inline constexpr std::string_view TECH_BASIC_CONFIG_PATH = "TextAssets/tech_basic";

void DoInit();
// The two halves, for tests; DoInit reads both in this order.
void LoadTechLevel();
void LoadTechBasic();

const TechConfigUnit* GetTechConfigUnit(int techId, int level);
// The first level of every technology, in table order.
std::vector<const TechConfigUnit*> GetAllTechConfigUnit_Lv1();

// The value of `steps` steps of an effect, and of one more step; 0 for an effect that no technology has.
float GetEffectParamByTimes(int effectId, int steps);
float GetNextLvEffectParam(int effectId);
// The technology level that the next step of an effect needs: 100 once it is at its most, 1 for an unknown effect.
int GetEffectNeedNextLv(int effectId, int stepsTaken);
inline constexpr int MAX_LEVEL_NEED = 100;
// A value as the pages show it, by the effect table's type: "+5%", "-10%", "+2".
std::string GetEffectParamString(int effectType, float value, bool showSign);

// A technology of a workshop, smelter or tackle shop.
bool IsMultiLineSlotBuildingTechConfig(const TechConfigUnit& row);
bool IsAddStorageTechEffect(int effectId);
bool IsTrainExpAddTechEffect(int effectId);
bool IsTrainTimeReduceTechEffect(int effectId);
bool IsExpeditionPointAddTechEffect(int effectId);
bool IsExpeditionTimeReduceTechEffect(int effectId);
bool IsExpeditionHelpTimeReduceTechEffect(int effectId);

// The technology of the building that makes the item; null when none.
const TechConfigUnit* GetTechConfigByItemId(int itemId);
const TechConfigUnit* GetTechConfigByBuildingId(int buildingConfigId);
// Scenes 1 to 3; null for others.
const TechConfigUnit* GetTechConfigByTrainScene(int scene);
const TechConfigUnit* GetTechConfigByScience();

}  // namespace TechnologyConfigMgr
}  // namespace tamwick
