/*
 * Keeps the achievement counters as a list searched by type. Every change in this code goes
 * through SetRecords, which updates the counter or appends it, and that keeps one entry per type.
 * AddRecordsCnt adds the limits and the RecordRose signal on top, while restoring from a save
 * calls SetRecords directly and so announces no rises.
 */
#include <limits>

#include "foundation/game_helpers.h"
#include "player/player_mgr.h"
#include "save/player_data.h"

namespace tamwick {
namespace {

ERecordsType CounterOfAnimalProduct(int itemId) {
    switch (itemId) {
        case ItemId::Egg: return ERecordsType::ColletEggsCount;
        case ItemId::Milk: return ERecordsType::ColletMilkCount;
        case ItemId::Bacon: return ERecordsType::ColletBaconCount;
        case ItemId::Wool: return ERecordsType::ColletWoolCount;
        case ItemId::GoatMilk: return ERecordsType::ColletGoatMilkCount;
        case ItemId::RabbitHair: return ERecordsType::ColletRabbitHairCount;
        case ItemId::Honey: return ERecordsType::HarvestHoneyCount;
        default: return ERecordsType::None;
    }
}

}  // namespace

void PlayerMgr::AddRecordsCnt(ERecordsType type, int add) {
    // A zero or negative amount may change a counter but does not create one.
    if (add < 1 && !GetRecordsUnit(type)) return;
    const int64_t sum = int64_t{GetRecordsValue(type)} + add;
    // A counter of 3 with -5 added gives -2, which is stored as 0; at the upper end it stops at
    // the int maximum.
    const int value = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
    SetRecords(type, value);
    if (add >= 1) RecordRose.Raise(type, value);
}

// The checks are independent, so one collection can raise several counters. Three eggs add 3 to
// ColletEggsCount and raise the timed signal with 3, and a matching building kind adds its own
// counter as well.
void PlayerMgr::AddRecordsCntByCollectItem(int buildingId, EBuildingConfigType kind, int itemId, int itemNum) {
    if (itemNum <= 0) return;
    if (const ERecordsType counter = CounterOfAnimalProduct(itemId); counter != ERecordsType::None) {
        AddRecordsCnt(counter, itemNum);
        AddTimeRecordsCnt(ERecordsType::ColletAnimalProductsCount_By30min, itemNum);
    }
    if (IsFactory(kind)) AddRecordsCnt(ERecordsType::ProductItemCount, itemNum);
    if (kind == EBuildingConfigType::FishHuntingTool) AddRecordsCnt(ERecordsType::FishHuntingToolsCount, itemNum);
    if (buildingId == BuildingId::SmeltingFurnace) AddRecordsCnt(ERecordsType::SmeltingMetalCount, itemNum);
    if (kind == EBuildingConfigType::Tree) AddRecordsCnt(ERecordsType::ColletFruitCount, itemNum);
    if (kind == EBuildingConfigType::Bacca) AddRecordsCnt(ERecordsType::ColletBerryCount, itemNum);
}

// Gives a copy, so changing the result does not touch the list.
RecordsDataUnit PlayerMgr::SetRecords(ERecordsType type, int value) {
    const auto counter = std::ranges::find(m_RecordsDataUnitList, type, &RecordsDataUnit::m_RecordsType);
    if (counter == m_RecordsDataUnitList.end()) return m_RecordsDataUnitList.emplace_back(type, value);
    counter->m_FinishCount = value;
    return *counter;
}

// The pointer leads into a vector, so a later SetRecords that appends a new type may leave it
// dangling.
const RecordsDataUnit* PlayerMgr::GetRecordsUnit(ERecordsType type) const {
    const auto counter = std::ranges::find(m_RecordsDataUnitList, type, &RecordsDataUnit::m_RecordsType);
    return counter != m_RecordsDataUnitList.end() ? &*counter : nullptr;
}

int PlayerMgr::GetRecordsValue(ERecordsType type) const {
    const RecordsDataUnit* counter = GetRecordsUnit(type);
    return counter ? counter->m_FinishCount : 0;
}

int PlayerMgr::GetRecordsValueByAchiId(int achievementId) const {
    return GetRecordsValue(GameConfig::GetRecordsType(achievementId));
}

void PlayerMgr::InitAllRecordsFromData(const PlayerDataFromLocal& data) {
    // A save without counters leaves the present ones alone and raises nothing. Otherwise the
    // save's values overwrite matching types, and types it lacks keep their values.
    if (data.recordList.empty()) return;
    for (const RecordsDataUnit& counter : data.recordList) SetRecords(counter.m_RecordsType, counter.m_FinishCount);
    RecordsRestored.Raise();
}

}  // namespace tamwick
