#pragma once

#include <deque>

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "features/progression/achievements/achievement_base.h"

namespace tamwick {

struct PlayerDataFromLocal;

// The player's achievements, and the buckets behind the counters that count within a rolling window.
// Features feed the counters through PlayerMgr.
class AchievementMgr final : public SceneSingleton<AchievementMgr> {
public:
    struct Stars {
        int collected = 0;
        int total = 0;
    };

    // A stage was finished, and the achievement has one to collect.
    Signal<const AchievementBase&> BecameCollectable;

    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    // Finishes what a new player's town has reached before it is played.
    static void FinishSeededStages(PlayerDataFromLocal& data);

    // Made on first use, and never moved; null for an id that the table lacks.
    AchievementBase* GetAchievement(int id);
    void InitAllAchiConfig();
    // To be called after PlayerMgr::SetRecords, which does not do so.
    void RefreshRecordAchiFinish(ERecordsType type, int currFinishCnt);
    Stars GetStarCount();
    // The first showable achievement with a stage to collect, by its place among them; -1 for none.
    int HasCollectableAchi();

    const std::vector<TimeRecored>& pTimeRecoredList() const { return m_TimeRecoredList; }
    void AddTimeRecord(ERecordsType type, int add);
    // Drops old buckets and sets the windows' counters; a normal update leaves the achievements alone.
    void RefreshTimeRecordAchiFinish(bool fromNormalUpdate);

private:
    AchievementBase& StateOf(int id);
    int SumWindow(ERecordsType type, float seconds);
    Sequence CorTimeRecoredUpdate();

    std::deque<AchievementBase> m_AchievementsList;
    std::vector<TimeRecored> m_TimeRecoredList;
    SequenceHandle m_WindowUpdates;
};

}  // namespace tamwick
