#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/sequence.h"

namespace tamwick {

struct PlayerDataFromLocal;
struct RoadDataUnit;

// What the rebuild tells the page that shows the login's progress.
class RebuildProgress {
public:
    virtual ~RebuildProgress() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetMaxProgress(float progress) = 0;
    virtual void FasterProgress(bool finish) = 0;
};

// The part of BuildingMgr that puts the town up from the save after the login, a few pieces a frame.
class TownRebuild {
public:
    // The town has been cleared: restore the inventory and the player record.
    static inline Signal<const PlayerDataFromLocal&> RestoringPlayer;
    // Buildings and roads stand: the features, whose data refers to buildings, may read the save.
    static inline Signal<> TownRebuilt;

    // The login page's progress, or null while there is no such page.
    static inline std::function<RebuildProgress*()> LoginProgress;

    bool pNeedFirstUploadGameData = false;

    // The server has sent the player's data. Only the first call of a run does anything.
    void OnRecvPlayerData(int serverLevel);
    void OnRecvPlayerDataNew(const PlayerDataFromLocal& save);
    void OnRecvRoadDataListNew(const PlayerDataFromLocal& save);
    void StopInitBuildingAndRoad();
    // The way back: buildings, storage and roads into a save.
    void WriteTo(PlayerDataFromLocal& save) const;

    bool pInitedFromData() const { return m_InitedFromData; }
    bool pAllBuildingInitFinish() const { return m_AllBuildingInitFinish == (kBuildingsDone | kRoadsDone); }
    bool pIsBuildingIniting() const;

private:
    static constexpr int kBuildingsDone = 0x01;
    static constexpr int kRoadsDone = 0x10;

    Sequence CorOnRecvPlayerDataNew(PlayerDataFromLocal save);
    Sequence CorOnRecvRoadDataListNew(std::vector<RoadDataUnit> roads);
    void CheckAllBuildingInitFinish(int half);

    bool m_InitedFromData = false;
    int m_AllBuildingInitFinish = 0;
    SequenceHandle m_CorOnRecvPlayerData;
    SequenceHandle m_CorOnRecvRoadDataList;
};

}  // namespace tamwick
