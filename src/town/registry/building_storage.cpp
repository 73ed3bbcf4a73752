/*
 * Counts stored buildings in a list of shared stacks, searched from the front. Adding raises the
 * stack of the same kind and level or appends a new one; taking lowers it and drops a stack that
 * runs empty.
 */
#include "town/registry/building_storage.h"

#include "save/town_records.h"
#include "town/building/building.h"

namespace tamwick {

// Gives the first stack of the kind, whatever its level. GetRecycleBuildingCnt adds up the levels
// instead: 2 at level 1 and 3 at level 2 make 5.
RecycleRecord BuildingStorage::GetRecycleBuilding(int configId) const {
    for (const RecycleRecord& stack : m_RecycleBuildingList) {
        if (stack->m_BuildingId == configId) return stack;
    }
    return nullptr;
}

RecycleRecord BuildingStorage::FindStack(int configId, int level) const {
    for (const RecycleRecord& stack : m_RecycleBuildingList) {
        if (stack->m_BuildingId == configId && stack->m_BuildingLvl == level) return stack;
    }
    return nullptr;
}

int BuildingStorage::GetRecycleBuildingCnt(int configId) const {
    int count = 0;
    for (const RecycleRecord& stack : m_RecycleBuildingList) {
        if (stack->m_BuildingId == configId) count += stack->m_Num;
    }
    return count;
}

int BuildingStorage::GetAllRecycleBuildingNum() const {
    int count = 0;
    for (const RecycleRecord& stack : m_RecycleBuildingList) count += stack->m_Num;
    return count;
}

RecycleRecord BuildingStorage::AddRecycleBuilding(const Building& building) {
    const RecycleRecord stack = FindStack(building.pConfig().m_Id, building.pLevel);
    if (!stack) return InitRecycleBuildingByData({building.pConfig().m_Id, building.pLevel, 1});
    ++stack->m_Num;
    return stack;
}

// Appends without looking for an equal stack, so the caller must bring each kind and level once.
RecycleRecord BuildingStorage::InitRecycleBuildingByData(const RecycleBuildingUnitData& data) {
    return m_RecycleBuildingList.emplace_back(std::make_shared<RecycleBuildingUnitData>(data));
}

void BuildingStorage::TakeRecycleBuilding(int configId, int level) {
    // This copy of the pointer keeps the stack alive through the erase. A count of 1 falls to 0
    // and the stack goes; a count of 3 stays as 2.
    const RecycleRecord stack = FindStack(configId, level);
    if (stack && --stack->m_Num < 1) std::erase(m_RecycleBuildingList, stack);
}

}  // namespace tamwick
