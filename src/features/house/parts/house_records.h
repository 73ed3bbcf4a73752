#pragma once

#include <memory>
#include <vector>

#include "save/town_records.h"

namespace tamwick {

struct PlayerDataFromLocal;

// The part of the house manager that keeps what is saved, and knows whose house is to be shown.
class HouseRecords {
public:
    static constexpr int UNLOCK_LEVEL = 9;
    static constexpr int kRoomCount = 4;

    static bool IsHouseUnlock();

    // Forgets an earlier login's house.
    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;

    // Sample house 0 to 3, which is shown while GameConfig::m_IsPlayingInDoorPlot. A bad file changes nothing.
    void ReadNPCHouse(int n);
    void SaveAsNPCHouse(int /*n*/) {}  // they are made by the content tool
    // The house shown while GameConfig::m_IsVisitingOther; the visit sets it to the visited player's save.
    std::shared_ptr<const PlayerDataFromLocal> pVisitedSave;

    // Null when there is none. The pointers last until the list changes.
    FurnitureUnit* GetFurnitureUnit(int id);
    RoomUnit* GetRoomUnit(int roomId);
    void DeleteFurnitureUnit(int id);

    // The styles that the player owns.
    bool HasFloorId(int id) const;
    bool HasWallId(int id) const;
    void AddFloorId(int id);
    void AddWallId(int id);

    // The furniture in storage, by row id.
    void AddFurnitureRecycle(int configId, int num);
    bool PopFurnitureRecycle(int configId);
    const FurnitureRecycleUnit* GetFurnitureRecycle(int configId) const;
    int GetFurnitureRecycleTotalNum() const;

    std::vector<FurnitureUnit>& pDataList() { return m_DataList; }
    std::vector<FurnitureRecycleUnit>& pRecycleList() { return m_RecycleList; }
    std::vector<RoomUnit>& pRoomDataList() { return m_RoomDataList; }
    std::vector<int>& pFloorIdList() { return m_FloorIdList; }
    std::vector<int>& pWallIdList() { return m_WallIdList; }

    // Of the sample house, the visited player's or the player's own.
    std::vector<FurnitureUnit> ShownFurniture() const;
    std::vector<RoomUnit> ShownRooms() const;
    static bool ShowsOwnHouse();
    RoomUnit& GetOrAddRoomUnit(int roomId);
    static void SaveSoon();

private:
    std::vector<FurnitureUnit> m_DataList, m_NPCDataList;
    std::vector<RoomUnit> m_RoomDataList, m_NPCRoomDataList;
    std::vector<FurnitureRecycleUnit> m_RecycleList;
    std::vector<int> m_FloorIdList, m_WallIdList;
};

}  // namespace tamwick
