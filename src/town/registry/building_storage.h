#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace tamwick {

class Building;
struct RecycleBuildingUnitData;

// A stack of stored buildings. One that ran empty has left the storage, and reads 0 to whoever still holds it.
using RecycleRecord = std::shared_ptr<RecycleBuildingUnitData>;

// The part of BuildingMgr that counts stored buildings, one stack for each kind and level.
class BuildingStorage {
public:
    const std::vector<RecycleRecord>& pRecycleBuildingList() const { return m_RecycleBuildingList; }
    RecycleRecord GetRecycleBuilding(int configId) const;
    int GetRecycleBuildingCnt(int configId) const;
    int GetAllRecycleBuildingNum() const;

    RecycleRecord AddRecycleBuilding(const Building& building);
    RecycleRecord InitRecycleBuildingByData(const RecycleBuildingUnitData& data);
    void TakeRecycleBuilding(int configId, int level);
    void ClearAllRecycleBuilding() { m_RecycleBuildingList.clear(); }

private:
    RecycleRecord FindStack(int configId, int level) const;

    std::vector<RecycleRecord> m_RecycleBuildingList;
};

}  // namespace tamwick
