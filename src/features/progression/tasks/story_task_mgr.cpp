/*
 * Keeps the player's one current story task and moves it from under way to collectable to claimed,
 * then on to the row named as its successor. Reports from features go through Count or Measure,
 * which let them pass when the task is offered, still under way and of the reported kind; SetDone
 * then stores the progress and TaskUpdated is raised. Loading rebuilds the task from its saved id,
 * state and count, so the quest table must be filled first. Chapters and the dialog are asked for
 * by signal.
 */
#include "features/progression/tasks/story_task_mgr.h"

#include "engine/base/log.h"
#include "features/collections/collection_mgr.h"
#include "features/mine/mine_mgr.h"
#include "items/item_config.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

using QuestsConfigMgr::GetQuestsConfigUnit;

// These lead straight on to the next task.
constexpr std::array kTasksWithoutChapter{31001, 31002, 310071, 310091};

// Runs of tasks whose chapters follow one another.
constexpr struct {
    int firstTask, lastTask, firstChapter;
} kChapterRuns[] = {{31003, 31003, 5}, {31005, 31010, 6}, {31011, 31016, 13}, {31018, 31029, 20}, {31031, 31048, 33}};
constexpr int kInterludeTask = 31004;

// A run numbers its chapters by distance from its first task: 31007 lies two after 31005, so it
// gets 6 + 2 = 8, and 31048 gets 33 + 17 = 50. Tasks between the runs, such as 31017, have no
// chapter.
std::optional<std::string> ChapterOf(int taskId) {
    if (taskId == kInterludeTask) return "5_1";
    for (const auto& [firstTask, lastTask, firstChapter] : kChapterRuns) {
        if (taskId >= firstTask && taskId <= lastTask) return std::to_string(firstChapter + taskId - firstTask);
    }
    return std::nullopt;
}

}  // namespace

// Replaces the whole task, so progress starts from nothing and the state is InProgress. m_Config
// points at the table's row, which has to outlive the task. Rewards that are not valid are
// dropped.
void StoryTaskMgr::Begin(const QuestsConfigUnit& row) {
    m_Data = StoryTaskUnit{.m_TaskId = row.m_Id, .m_NeedItem = {{row.Target(), row.Need()}}, .m_Config = &row};
    std::ranges::copy_if(row.m_RewardItemList, std::back_inserter(m_Data->m_AwardItem), &ItemIDAndNumUnit::IsValid);
}

void StoryTaskMgr::InitFromData(const PlayerDataFromLocal& data) {
    const QuestsConfigUnit* saved = GetQuestsConfigUnit(data.storyTaskId);
    if (!saved && data.storyTaskId > 0) {
        Log::Error("Story task {} has no row; starting over", data.storyTaskId);
        GameDataLocalStorge::instance().LeftOut(fmt::format("story task {}", data.storyTaskId));
    }

    // A claimed task gives way to its successor on loading. When there is none it is kept as
    // Claimed, so the saved id still marks the place, and a successor added to the table later is
    // picked up by the next load.
    const bool claimed = data.storyTaskState == StoryTaskUnit::Claimed;
    const QuestsConfigUnit* fresh = nullptr;
    if (!saved) {
        fresh = GetQuestsConfigUnit(QuestsConfigMgr::FIRST_STORY_TASK_ID);
    } else if (claimed) {
        fresh = GetQuestsConfigUnit(saved->m_NextId);
    }

    m_Data.reset();
    if (fresh) {
        Begin(*fresh);
        SetDone(0);
    } else if (saved) {
        Begin(*saved);
        const int counted = data.storyTaskFinishNum.empty() ? 0 : data.storyTaskFinishNum.front();
        // A collectable task is filled up to the row's present need, so it stays collectable even
        // if the table now asks for more than was counted.
        SetDone(data.storyTaskState == StoryTaskUnit::Collectable ? saved->Need() : counted);
        if (claimed) m_Data->m_State = StoryTaskUnit::Claimed;
    }
    OnStoryTaskDataUpdate();
}

void StoryTaskMgr::WriteTo(PlayerDataFromLocal& data) const {
    if (!m_Data) return;
    data.storyTaskId = m_Data->m_TaskId;
    data.storyTaskState = m_Data->m_State;
    data.storyTaskFinishNum = {m_Data->m_NeedItem.m_FinishNum};
}

// Progress is capped at the need: 12 done of 10 is kept as 10. The state is raised but never
// lowered here, so a task once collectable stays so.
void StoryTaskMgr::SetDone(int64_t done) {
    ItemIDAndNumAndFinishUnit& need = m_Data->m_NeedItem;
    if (done >= need.m_ItemNum) m_Data->m_State = StoryTaskUnit::Collectable;
    need.m_FinishNum = static_cast<int>(std::min<int64_t>(done, need.m_ItemNum));
}

bool StoryTaskMgr::IsOffered() const {
    if (!m_Data || !m_Data->IsOpen()) return false;
    // Only a task under way that asks for an item still locked at the player's level waits, by the item table's
    // level, as the seed strip locks the item. A task already done is claimed whatever the level.
    if (m_Data->m_State != StoryTaskUnit::InProgress || m_Data->m_Config->Kind() != EQuestKind::ItemNum) return true;
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(m_Data->m_Config->Target());
    return !item || std::cmp_greater_equal(PlayerMgr::instance().pLvl(), item->m_LevelNeed);
}

// IsOffered compares with the player's present level, so the new level must be set before this is
// called. The signal is raised even if nothing was measured, as the task may just have come into
// view.
void StoryTaskMgr::OnLevelUp() {
    if (!IsOffered()) return;
    RefreshSpecialStoryTaskData();
    OnStoryTaskDataUpdate();
}

bool StoryTaskMgr::IsCounting(EQuestKind kind) const {
    return IsOffered() && m_Data->m_State == StoryTaskUnit::InProgress && m_Data->m_Config->Kind() == kind;
}

bool StoryTaskMgr::Measure(EQuestKind kind, int64_t done) {
    if (!IsCounting(kind)) return false;
    SetDone(done);
    OnStoryTaskDataUpdate();
    return true;
}

// Adds in 64 bits so that a large amount cannot overflow before SetDone caps it.
bool StoryTaskMgr::Count(EQuestKind kind, int add) {
    return m_Data && Measure(kind, int64_t{m_Data->m_NeedItem.m_FinishNum} + add);
}

bool StoryTaskMgr::CheckStoryTaskAndNotifyOnItemAdd(int itemId, int addNum) {
    if (IsCounting(EQuestKind::ItemNum)) {
        return itemId == m_Data->m_NeedItem.m_ItemId && Count(EQuestKind::ItemNum, addNum);
    }
    return itemId == ItemId::Coin && Count(EQuestKind::BigBoatCoin, addNum);
}

bool StoryTaskMgr::CheckStoryTaskAndNotifyOnBuildingComplete(int buildingConfigId) {
    if (!IsCounting(EQuestKind::BuildingNum) || buildingConfigId != m_Data->m_NeedItem.m_ItemId) return false;
    return Measure(EQuestKind::BuildingNum, BuildingMgr::instance().GetBuildingCompleteCount(buildingConfigId));
}

bool StoryTaskMgr::CheckStoryTaskAndNotifyOnCompleteCollectionType() {
    return Measure(EQuestKind::Collection, CollectionMgr::instance().GetCollectionCompleteTypeCnt());
}

// Each call checks the task's kind, so at most one of them changes anything. The task's own target
// is passed as the building, which makes the id check hold.
void StoryTaskMgr::RefreshSpecialStoryTaskData() {
    if (!m_Data) return;
    CheckStoryTaskAndNotifyOnToMineLayer(MineMgr::instance().pCurrLayer());
    CheckStoryTaskAndNotifyOnBuildingComplete(m_Data->m_NeedItem.m_ItemId);
    CheckStoryTaskAndNotifyOnCompleteCollectionType();
}

// No task is both in this list and in a chapter run, so a true result means that no chapter was
// asked for.
bool StoryTaskMgr::BeginGuidePlotByPlotId() const {
    if (!m_Data) return false;
    const int taskId = m_Data->m_TaskId;
    if (const auto chapter = ChapterOf(taskId)) ChapterWanted.Raise(*chapter);
    return std::ranges::count(kTasksWithoutChapter, taskId) > 0;
}

void StoryTaskMgr::OnGetStoryTaskReward() {
    if (!m_Data || m_Data->m_State != StoryTaskUnit::Collectable) return;
    // Set before moving on: if no row follows, MoveOnTo leaves the task as it is, and Claimed is
    // what closes the chain.
    m_Data->m_State = StoryTaskUnit::Claimed;
    MoveOnTo(m_Data->m_Config->m_NextId);
}

void StoryTaskMgr::OpenStoryDialog() const {
    if (IsOffered()) DialogWanted.Raise();
}

bool StoryTaskMgr::MoveOnTo(int taskId) {
    const QuestsConfigUnit* row = GetQuestsConfigUnit(taskId);
    if (!row) return false;
    Begin(*row);
    SetDone(0);
    // A task that follows the town may be partly or wholly met already, so it is measured as soon
    // as it begins.
    RefreshSpecialStoryTaskData();
    OnStoryTaskDataUpdate();
    return true;
}

}  // namespace tamwick
