#pragma once

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "save/outdoor_records.h"

namespace tamwick {

class Node;
class ScheduleLabel;
class UIPConfirmDialog;
struct FishingAreaConfigUnit;

// One pond as it is played: the saved fields, and what stands on the water to show them. A pond is locked, free,
// has a rod game running, a rod catch waiting, a net running or a net done (FishingMgr tells which).
class FishingArea : public FishingAreaUnit {
public:
    explicit FishingArea(const FishingAreaConfigUnit* config) : m_Config(config) {}
    ~FishingArea();

    const FishingAreaConfigUnit* m_Config = nullptr;

    // Nets only: the same moment as m_FishingBeginTime on this run's clock, and how long the net needs.
    float m_FishingBeginTimeClient = 0;
    float m_FishingTime = 0;
    int m_FishingNetTimeRemain = 0;

    Ref<ScheduleLabel> m_TimeLabel;
    Ref<Node> m_SpeedUpUI;
    Ref<UIPConfirmDialog> m_ConfirmPageNetSpeedUp;

    Ref<Node> m_LockGO;  // named "lock", or "ok" once the level suffices
    Tween m_LockWobble;
    int m_LockWobbleDelayId = 0;
    Ref<Node> m_FishingItemFlagGO;  // the boat of a waiting rod catch
    Ref<Node> m_FishLineGO, m_BuoyGO, m_FishOrNotFishGO;
    Ref<Node> m_FishingNetItemFlagGO;
    Ref<Node> m_FishingItemMarkTip;
    Tween m_MarkTipPulse;

    bool IsBaitTool() const;
    bool IsNetTool() const;
    // A rod catch or a net's catches wait to be taken.
    bool IsReady() const;
    bool IsAllNetItemClear() const;
    // A catch is ended one way or another: the pond forgets the tool and what was on it.
    void ClearCatch();

    void ShowFishingUnCollect();
    void HideFishingUnCollect();
    void OnEnterFishHunter();
    void OnExitFishHunter();
    void StopLockWobble();
    void StartLockWobble();
    void DestroyLockMarker();
    void DestroyNetObjects();
    void OnClickSpeedUp();
    void OnDiammondSpeedUpConfirmYes();
    void DoDestroy();
};

}  // namespace tamwick
