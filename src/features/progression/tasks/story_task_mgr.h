#pragma once

#include <optional>

#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "features/progression/tasks/quests_config.h"

namespace tamwick {

struct PlayerDataFromLocal;

// A task's target, how many it needs, and how many are done.
struct ItemIDAndNumAndFinishUnit : ItemIDAndNumUnit {
    int m_FinishNum = 0;
};

// The player's current story task.
struct StoryTaskUnit {
    enum State : int { Claimed, InProgress, Collectable };

    State m_State = InProgress;
    int m_TaskId = 0;
    ItemIDAndNumAndFinishUnit m_NeedItem;
    std::vector<ItemIDAndNumUnit> m_AwardItem;
    const QuestsConfigUnit* m_Config = nullptr;

    bool IsOpen() const { return m_State == InProgress || m_State == Collectable; }
};

// Hands out the story tasks one at a time. Claiming one starts the chapter that belongs to it.
class StoryTaskMgr : public Singleton<StoryTaskMgr> {
public:
    // The task or its progress has changed.
    Signal<> TaskUpdated;
    Signal<> DialogWanted;
    // Carries the chapter's number as its class has it: "5", "5_1", "6" and so on to "50".
    Signal<const std::string&> ChapterWanted;

    // Null until the save has been loaded. For use on the spot.
    const StoryTaskUnit* pData() const { return m_Data ? &*m_Data : nullptr; }
    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    // Measures a task that follows the state of the town.
    void RefreshSpecialStoryTaskData();
    void OnStoryTaskDataUpdate() const { TaskUpdated.Raise(); }
    // Whether the player is given the current task. A task under way that asks for an item the player cannot make
    // yet (corn at level 2) waits unseen and counts nothing until the level that opens the item; every other task is
    // given at once.
    bool IsOffered() const;
    // A task that waited for this level's items is offered from now on.
    void OnLevelUp();

    // Features report whatever happens; each gives true when the current task has counted it.
    bool CheckStoryTaskAndNotifyOnItemAdd(int itemId, int addNum);
    bool CheckStoryTaskAndNotifyOnBuildingComplete(int buildingConfigId);
    bool CheckStoryTaskAndNotifyOnCompleteBuyDec() { return Count(EQuestKind::BuyDec); }
    bool CheckStoryTaskAndNotifyOnCompleteBuyInDoor() { return Count(EQuestKind::BuyInDoor); }
    bool CheckStoryTaskAndNotifyOnCompleteOrder() { return Count(EQuestKind::OrderComplete); }
    bool CheckStoryTaskAndNotifyOnGetCoinByOrder(int coinAdd) { return Count(EQuestKind::OrderCoin, coinAdd); }
    bool CheckStoryTaskAndNotifyOnTrainStart() { return Count(EQuestKind::TrainComplete); }
    bool CheckStoryTaskAndNotifyOnGetCoinByBigBoatOrder(int coinAdd) { return Count(EQuestKind::BigBoatCoin, coinAdd); }
    bool CheckStoryTaskAndNotifyOnMarketBuy() { return Count(EQuestKind::Market); }
    bool CheckStoryTaskAndNotifyOnGetGuestAward() { return Count(EQuestKind::GuestAward); }
    bool CheckStoryTaskAndNotifyOnFishing() { return Count(EQuestKind::Fishing); }
    bool CheckStoryTaskAndNotifyOnToMineLayer(int layer) { return Measure(EQuestKind::MineLayer, layer); }
    bool CheckStoryTaskAndNotifyOnGetGivingTreeFruit() { return Count(EQuestKind::GivingTreeKernel); }
    bool CheckStoryTaskAndNotifyOnCompleteCollectionType();
    bool CheckStoryTaskAndNotifyOnGetTechUpNum() { return Count(EQuestKind::TechUp); }

    // Starts the current task's chapter, so it comes before the claim. True when the next task is to be shown instead.
    bool BeginGuidePlotByPlotId() const;
    // Marks a collectable task claimed and moves on to the next. The dialog pays the rewards.
    void OnGetStoryTaskReward();
    // Does nothing once the chain has ended.
    void OpenStoryDialog() const;
    bool SetTaskForTest(int taskId) { return MoveOnTo(taskId); }

private:
    void Begin(const QuestsConfigUnit& row);
    bool MoveOnTo(int taskId);
    bool IsCounting(EQuestKind kind) const;
    bool Count(EQuestKind kind, int add = 1);
    bool Measure(EQuestKind kind, int64_t done);
    void SetDone(int64_t done);

    std::optional<StoryTaskUnit> m_Data;
};

}  // namespace tamwick
