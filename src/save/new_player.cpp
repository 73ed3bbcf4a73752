/*
 * Edits a save record in place: progress fields are zeroed or emptied, and the counters are then
 * rebuilt from what stays. CountTown walks the buildings and takes the number of roads, and
 * SetCounter writes each total. Members that are not touched here carry over from the template.
 */
#include "save/new_player.h"

#include <algorithm>

namespace tamwick {
namespace {

// Adds the counter when the list lacks it, so the type need not be present beforehand.
void SetCounter(PlayerDataFromLocal& data, ERecordsType type, int value) {
    auto counter = std::ranges::find(data.recordList, type, &RecordsDataUnit::m_RecordsType);
    if (counter == data.recordList.end()) counter = data.recordList.insert(counter, {type});
    counter->m_FinishCount = value;
}

void EmptyHives(PlayerDataFromLocal& data, const SaveLookups& lookups) {
    for (BuildingUnitData& building : data.buildingList) {
        // An unknown building gives an empty optional, which never equals Bee, and is skipped.
        // Honey is replaced rather than erased, so the lists keep their length.
        if (lookups.buildingKind(building.m_Type, building.m_Level) != EBuildingConfigType::Bee) continue;
        std::ranges::replace(building.m_ProducingList, ItemId::Honey, ItemId::None);
        std::ranges::replace(building.m_GoodsDoneList, ItemId::Honey, ItemId::None);
    }
}

}  // namespace

void CountTown(PlayerDataFromLocal& data, const SaveLookups& lookups) {
    int fields = 0;
    int factories = 0;
    for (const BuildingUnitData& building : data.buildingList) {
        const auto kind = lookups.buildingKind(building.m_Type, 1).value_or(EBuildingConfigType::None);
        if (kind == EBuildingConfigType::Farmland) ++fields;
        if (IsFactory(kind)) ++factories;
    }
    SetCounter(data, ERecordsType::HaveFarmlandCount, fields);
    SetCounter(data, ERecordsType::HaveProductFactoryCount, factories);
    SetCounter(data, ERecordsType::SetRoadCount, static_cast<int>(data.roadDataList.size()));
}

void ResetForNewPlayer(PlayerDataFromLocal& data, const SaveLookups& lookups) {
    data.level = 1;
    data.exp = 0;
    data.heartNum = 0;
    data.areaUnlockNum = 0;
    data.loginContDays = 0;
    data.loginLastTime = 0;

    data.orderRefreshCnt = 0;
    data.normalOrderContCnt = 0;
    data.orderList.clear();
    data.trainList.clear();
    data.boatOrderUnit.reset();
    data.givingTreeState = 0;

    data.storyTaskId = 0;
    data.storyTaskState = 0;
    data.storyTaskFinishNum.clear();

    data.furnitureList.clear();
    data.furnitureRecycleList.clear();
    data.recycleBuildingList.clear();
    EmptyHives(data, lookups);

    // Zeroing comes first; after CountTown it would wipe the fresh totals.
    for (RecordsDataUnit& counter : data.recordList) counter.m_FinishCount = 0;
    CountTown(data, lookups);
    SetCounter(data, ERecordsType::HaveFriendsCount, 1);  // the system friend
    // Keeps the id and gives the other members their defaults.
    for (AchievementUnitData& achievement : data.achiList) achievement = {achievement.m_Id};
}

}  // namespace tamwick
