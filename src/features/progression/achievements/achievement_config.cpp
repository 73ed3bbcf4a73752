/*
 * Reads the achievement table into memory and hands out its rows by id or as the list of showable
 * ones. DoInit has to run before the lookups find anything from the file. Callers get pointers to
 * the rows themselves, so what holds one has to be rebuilt after another DoInit.
 */
#include "features/progression/achievements/achievement_config.h"

#include "foundation/game_text.h"
#include "foundation/table.h"

namespace tamwick {
namespace {

Table<AchievementConfigUnit> g_Achievements;

}  // namespace

std::string AchievementConfigUnit::IconName() const { return "achievement_icon_" + std::to_string(m_Id); }

std::string AchievementConfigUnit::Title(int stage) const {
    // Stage 2 adds " II". Stage 0, as of an achievement without stages, and stages above 4 get the
    // bare name.
    constexpr std::array numerals{" I", " II", " III", " IV"};
    return GameConfig::GetString(m_Name) + (stage >= 1 && stage <= std::ssize(numerals) ? numerals[stage - 1] : "");
}

void AchievementConfigMgr::DoInit() {
    g_Achievements = {};
    constexpr int stages = AchievementConfigUnit::MAX_STAGES;
    for (const TableRow& row : LoadRows(ACHIEVEMENT_CONFIG_PATH)) {
        const int id = row.Int("id");
        if (id <= 0) continue;
        AchievementConfigUnit& unit = g_Achievements.Reset(id);
        unit.m_Name = row.String("name");
        unit.m_Desc = row.String("desc");
        unit.m_Showable = row.Int("showable") != 0;
        // Stages above MAX_STAGES have no bit in the progress masks, so a count of 12 would leave
        // an achievement that can never be complete. It becomes 10, and a negative count 0.
        unit.m_StageNum = std::clamp(row.Int("stage_num"), 0, stages);
        unit.m_StageValueList = row.Ints("stage_{}_value", stages);
        unit.m_AwardGemList = row.Ints("stage_{}_award_gem", stages);
        unit.m_AwardExpList = row.Ints("stage_{}_award_exp", stages);
    }
}

const AchievementConfigUnit* AchievementConfigMgr::GetAchievementConfigUnit(int id) { return g_Achievements.Find(id); }

AchievementConfigUnit* AchievementConfigMgr::NewAchievementConfigUnit(int id) {
    return g_Achievements.Find(id) ? nullptr : &g_Achievements.Reset(id);
}

std::vector<const AchievementConfigUnit*> AchievementConfigMgr::GetAllShowableAchievementConfigUnit() {
    std::vector<const AchievementConfigUnit*> showable;
    for (const AchievementConfigUnit& unit : g_Achievements.All()) {
        if (unit.m_Showable) showable.push_back(&unit);
    }
    return showable;
}

}  // namespace tamwick
