#pragma once

#include <string_view>
#include <vector>

namespace tamwick {

// One level of the fair's game. Only the level, its award and its experience are shown; the rest tune the game itself.
struct ActivePickfruitGameConfigUnit {
    int m_lv = 0;
    int m_Award_id = 0;
    int m_AwardNum = 0;
    int m_Exp = 10;
    int m_Time = 60;
    int m_ChestWeight = 1;
    int m_ObstacleWeight = 1;
    int m_SmallScore = 1;
    int m_MiddleScore = 1;
    int m_BigScore = 1;
    float m_Speed_1 = 1;
    float m_Speed_2 = 1;
    float m_Speed_3 = 1;
};

namespace ActivePickfruitGameConfigMgr {

inline constexpr std::string_view ACTIVE_PICKFRUIT_PATH = "TextAssets/active_pickfruit_game";

// Once, with the other tables. A later row of the same level overwrites every column of the earlier one.
void DoInit();
const ActivePickfruitGameConfigUnit* GetActivePickFruitConfigUnit(int lv);
// A record at its defaults, or none when the level has one already.
ActivePickfruitGameConfigUnit* NewActivePickFruitConfigUnit(int lv);
// In the order in which the levels first appear in the table.
std::vector<const ActivePickfruitGameConfigUnit*> GetAllActivePickfruitConfigUnit();

}  // namespace ActivePickfruitGameConfigMgr
}  // namespace tamwick
