#pragma once

#include <string>
#include <vector>

namespace tamwick {

// A staged goal on one of the player's counters. Stages are numbered from 1, and the lists from 0.
struct AchievementConfigUnit {
    static constexpr int MAX_STAGES = 10;

    int m_Id = 0;
    std::string m_Name;
    std::string m_Desc;
    bool m_Showable = false;
    int m_StageNum = 0;
    std::vector<int> m_StageValueList;
    std::vector<int> m_AwardGemList;
    std::vector<int> m_AwardExpList;

    std::string IconName() const;
    // The name with the stage in roman numerals.
    std::string Title(int stage) const;
};

namespace AchievementConfigMgr {

inline constexpr std::string_view ACHIEVEMENT_CONFIG_PATH = "TextAssets/achievement";

void DoInit();
const AchievementConfigUnit* GetAchievementConfigUnit(int id);
// An empty row; null when the id is taken.
AchievementConfigUnit* NewAchievementConfigUnit(int id);
// In the order of the file. No others are evaluated or listed.
std::vector<const AchievementConfigUnit*> GetAllShowableAchievementConfigUnit();

}  // namespace AchievementConfigMgr
}  // namespace tamwick
