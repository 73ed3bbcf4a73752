#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/item_unit.h"

namespace tamwick {

// One player level.
struct ExpLvlConfigUnit {
    static constexpr int STAGE_COUNT = 5;

    uint32_t m_Level = 0;
    uint32_t m_Exp = 0;  // the total experience at which the level starts
    uint32_t m_ToNextLvlExpNeed = 0;
    bool m_CanLevelUp = false;
    // Of the STAGE_COUNT stages only this many are in use. The first, at 0, is the award for reaching the level.
    int m_RewardStageNum = 0;
    std::vector<int> m_StageExpList;  // counted from the level's start
    std::vector<ItemIDAndNumUnit> m_StageRewardItemList;
    // Bounds of a train's trip, in seconds.
    int m_MinExploreTime = 0;
    int m_MaxExploreTime = 0;
    int m_OrderShowNum = 0;
};

namespace ExpLvlConfigMgr {

inline constexpr std::string_view EXPLVL_CONFIG_PATH = "TextAssets/level";

void DoInit();
const ExpLvlConfigUnit* GetExpLvlConfigUnit(uint32_t level);

}  // namespace ExpLvlConfigMgr
}  // namespace tamwick
