/*
 * Holds the progress of the player's achievements and turns counter values into finished stages.
 * InitFromData loads the state at login and WriteTo puts it back into the save; in between,
 * RefreshRecordAchiFinish takes each new count and signals when there is something to collect.
 * Counters over a rolling window are summed from short buckets of time, which a repeating sequence
 * ages so that the counts fall again.
 */
#include "features/progression/achievements/achievement_mgr.h"

#include "engine/base/time.h"
#include "foundation/game_helpers.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"

namespace tamwick {
namespace {

using AchievementConfigMgr::GetAllShowableAchievementConfigUnit;

// Both the length of a bucket and the pause between two updates of the windows.
constexpr float kBucketSeconds = 5;

constexpr struct {
    ERecordsType type;
    float seconds;
} kWindows[] = {{ERecordsType::HarvestFarmlandCount_By10min, 600},
                {ERecordsType::FinishBoatOrderCount_By30min, 1800},
                {ERecordsType::ColletAnimalProductsCount_By30min, 1800}};

// Only these counters are looked at by FinishSeededStages.
constexpr std::array kSeededCounters{ERecordsType::SetRoadCount, ERecordsType::HaveProductFactoryCount,
                                     ERecordsType::HaveFarmlandCount};

}  // namespace

void AchievementMgr::InitFromData(const PlayerDataFromLocal& data) {
    // From empty, so that nothing of an earlier login stays, nor a row of an earlier read of the table.
    m_AchievementsList.clear();
    // Entries whose row has left the table are kept too, with a null config, so that WriteTo saves
    // them again.
    for (const AchievementUnitData& saved : data.achiList) StateOf(saved.m_Id) = AchievementBase(saved);

    m_TimeRecoredList = data.timeRecoredList;
    // The client times count from the start of the program and mean nothing in a later run, so
    // they are worked out again from the saved server times.
    for (TimeRecored& bucket : m_TimeRecoredList) {
        bucket.m_BeginTime = NetCodeMgr::instance().GetClientTimeByServer(bucket.m_BeginTimeTS);
        bucket.m_EndTime = NetCodeMgr::instance().GetClientTimeByServer(bucket.m_EndTimeTS);
    }
    // Stopping the earlier loop keeps a second login from leaving two of them running.
    m_WindowUpdates.Stop();
    m_WindowUpdates = Start(CorTimeRecoredUpdate());
}

void AchievementMgr::WriteTo(PlayerDataFromLocal& data) const {
    // Copies only the saved part of each entry; the pointer to its table row stays behind.
    data.achiList.assign(m_AchievementsList.begin(), m_AchievementsList.end());
    data.timeRecoredList = m_TimeRecoredList;
}

// Also for achievements that the save does not list yet: a stage that a counter has reached can always be claimed.
void AchievementMgr::FinishSeededStages(PlayerDataFromLocal& data) {
    for (const AchievementConfigUnit* row : AchievementConfigMgr::GetAllShowableAchievementConfigUnit()) {
        const ERecordsType type = GameConfig::GetRecordsType(row->m_Id);
        const auto counter = std::ranges::find(data.recordList, type, &RecordsDataUnit::m_RecordsType);
        if (std::ranges::count(kSeededCounters, type) == 0 || counter == data.recordList.end()) continue;
        auto saved = std::ranges::find(data.achiList, row->m_Id, &AchievementUnitData::m_Id);
        // Works on a copy, so that the save gains or changes an entry only when a stage is newly
        // finished.
        AchievementBase achievement(saved != data.achiList.end() ? *saved : AchievementUnitData{.m_Id = row->m_Id});
        if (!achievement.RefreshAchiFinishState(counter->m_FinishCount)) continue;
        // Inserting may move the list's storage, so the iterator is taken anew from the result.
        if (saved == data.achiList.end()) saved = data.achiList.insert(saved, {.m_Id = row->m_Id});
        *saved = achievement;
    }
}

// Adds an empty entry for an unknown id. The deque grows only at its end, which leaves references
// to older entries valid.
AchievementBase& AchievementMgr::StateOf(int id) {
    const auto found = std::ranges::find(m_AchievementsList, id, &AchievementBase::m_Id);
    return found != m_AchievementsList.end() ? *found : m_AchievementsList.emplace_back(AchievementUnitData{id});
}

AchievementBase* AchievementMgr::GetAchievement(int id) {
    // The table is asked first, since StateOf would make an entry for any id, and that would end
    // up in the save.
    return AchievementConfigMgr::GetAchievementConfigUnit(id) ? &StateOf(id) : nullptr;
}

void AchievementMgr::InitAllAchiConfig() {
    for (const AchievementConfigUnit* row : GetAllShowableAchievementConfigUnit()) StateOf(row->m_Id);
}

void AchievementMgr::RefreshRecordAchiFinish(ERecordsType type, int currFinishCnt) {
    for (const AchievementConfigUnit* row : GetAllShowableAchievementConfigUnit()) {
        if (GameConfig::GetRecordsType(row->m_Id) != type) continue;
        AchievementBase& achievement = StateOf(row->m_Id);
        // Raised again when stage 2 is reached while stage 1 still waits, although the current
        // stage is then still 1. Listeners have to cope with the repeat.
        if (achievement.RefreshAchiFinishState(currFinishCnt) && achievement.CanCollectAward()) {
            BecameCollectable.Raise(achievement);
        }
    }
}

AchievementMgr::Stars AchievementMgr::GetStarCount() {
    Stars stars;
    for (const AchievementConfigUnit* row : GetAllShowableAchievementConfigUnit()) {
        stars.collected += StateOf(row->m_Id).CollectedCount();
        stars.total += row->m_StageNum;
    }
    return stars;
}

int AchievementMgr::HasCollectableAchi() {
    const auto rows = GetAllShowableAchievementConfigUnit();
    for (int i = 0; i < std::ssize(rows); ++i) {
        if (StateOf(rows[i]->m_Id).CanCollectAward()) return i;
    }
    return -1;
}

// Adds to the bucket that covers the present moment, or opens one. An event at 100 opens a bucket
// up to 105; one at 104 joins it, and one at 105 opens the next, as the end is exclusive.
void AchievementMgr::AddTimeRecord(ERecordsType type, int add) {
    const float now = Time::SinceStartup();
    for (TimeRecored& bucket : m_TimeRecoredList) {
        if (bucket.m_RecordType != type || now < bucket.m_BeginTime || now >= bucket.m_EndTime) continue;
        bucket.m_Num += add;
        return;
    }
    const float end = now + kBucketSeconds;
    const NetCodeMgr& net = NetCodeMgr::instance();
    m_TimeRecoredList.push_back({type, net.GetServerTimeByClient(now), net.GetServerTimeByClient(end), add, now, end});
}

// A bucket counts whole until its end has left the window. With 600 seconds at time 1000 the
// window opens at 400: a bucket from 394 to 399 is dropped, and one from 396 to 401 still counts
// in full.
int AchievementMgr::SumWindow(ERecordsType type, float seconds) {
    const float opening = Time::SinceStartup() - seconds;
    std::erase_if(m_TimeRecoredList,
                  [=](const TimeRecored& bucket) { return bucket.m_RecordType == type && bucket.m_EndTime < opening; });
    int sum = 0;
    for (const TimeRecored& bucket : m_TimeRecoredList) {
        if (bucket.m_RecordType == type) sum += bucket.m_Num;
    }
    return sum;
}

void AchievementMgr::RefreshTimeRecordAchiFinish(bool fromNormalUpdate) {
    PlayerMgr& player = PlayerMgr::instance();
    for (const auto& [type, seconds] : kWindows) player.SetRecords(type, SumWindow(type, seconds));
    // With time alone the sums can only fall, so the timer's call has no stage to finish. After an
    // added record the caller passes false, and the loop below checks the stages.
    if (fromNormalUpdate) return;
    for (const auto& window : kWindows) RefreshRecordAchiFinish(window.type, player.GetRecordsValue(window.type));
}

Sequence AchievementMgr::CorTimeRecoredUpdate() {
    while (true) {
        co_await RealSeconds{kBucketSeconds};
        RefreshTimeRecordAchiFinish(true);
    }
}

}  // namespace tamwick
