#pragma once

#include "features/progression/achievements/achievement_config.h"
#include "save/progress_records.h"

namespace tamwick {

// The player's progress with one achievement. A stage is finished by its counter, and then collected, in order.
// One whose row has left the table has no stages, and is only carried from save to save.
class AchievementBase : public AchievementUnitData {
public:
    explicit AchievementBase(const AchievementUnitData& data);

    const AchievementConfigUnit* m_AchiConfig;

    // Finishes every stage that the value reaches; true when one was new.
    bool RefreshAchiFinishState(int recVal);
    // The first stage that is not collected, or else the last.
    int CurrStage() const;
    bool CanCollectAward() const;
    bool IsCollected(int stage) const;
    bool IsAllFinishAndCollect() const;
    int CollectedCount() const;
    void SetCollectFlag(int stage);

    int GetAwardDiamond(int stage) const { return OfStage(&AchievementConfigUnit::m_AwardGemList, stage); }
    int GetAwardExp(int stage) const { return OfStage(&AchievementConfigUnit::m_AwardExpList, stage); }
    int GetCurrValue() const;
    int GetNeedValue() const { return OfStage(&AchievementConfigUnit::m_StageValueList, CurrStage()); }

private:
    int StageNum() const { return m_AchiConfig ? m_AchiConfig->m_StageNum : 0; }
    int OfStage(std::vector<int> AchievementConfigUnit::* list, int stage) const;
};

}  // namespace tamwick
