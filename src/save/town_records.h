#pragma once

#include <array>
#include <cstdint>
#include <span>

// Saved records of the town and the house. Times are server seconds.
namespace tamwick {

// One placed building, with the production state of its kind.
struct BuildingUnitData {
    static constexpr int SLOT_COUNT = 20;
    static constexpr uint16_t NO_SLOT = 0xFFFF;  // locked, or beyond the building's slots
    using Slots = std::array<uint16_t, SLOT_COUNT>;

    uint32_t m_Id = 0;
    uint16_t m_Type = 0;  // the id of its table row
    int16_t m_PosX = 0;
    int16_t m_PosY = 0;
    uint8_t m_Level = 0;
    uint64_t m_BeginBuildTime = 0;
    bool m_IsBuildFinish = false;
    bool m_IsBuildComplete = false;

    // Item ids by slot, 0 for a free one. A field keeps its crop in slot 0 of one list or the other.
    Slots m_ProducingList{};
    Slots m_GoodsDoneList{};
    std::array<uint64_t, SLOT_COUNT> m_BeginProduceTimeList{};  // pens and hives
    uint64_t m_BeginProduceTime = 0;                            // fields, trees and factories
    bool m_Harvestable = false;                                 // fields and trees
    int m_FlowerGatherNum = 0;                                  // flower beds
    int16_t m_UnlockBlockNum = 0;                               // locked areas
    // Where a factory's line or shelf ends when none of its slots is locked.
    int m_LineLength = SLOT_COUNT;
    int m_ShelfLength = SLOT_COUNT;

    // Fill one list from live item ids, of which a negative one is a locked slot.
    void SetProducing(std::span<const int> itemIds);
    void SetGoodsDone(std::span<const int> itemIds);
    // Sets a field's crop; `beginTime` matters only while it grows.
    void SetCrop(int itemId, bool ripe, uint64_t beginTime);

    bool operator==(const BuildingUnitData&) const = default;
};

// A stack of buildings put into storage.
struct RecycleBuildingUnitData {
    int m_BuildingId = 0;
    int m_BuildingLvl = 0;
    int m_Num = 0;

    bool operator==(const RecycleBuildingUnitData&) const = default;
};

struct RoadDataUnit {
    int m_PosX = 0;
    int m_PosY = 0;
    int m_RoadId = 0;

    bool operator==(const RoadDataUnit&) const = default;
};

// A stack of items.
struct GoodsUnitData {
    uint16_t m_Id = 0;
    uint32_t m_Cnt = 0;

    bool operator==(const GoodsUnitData&) const = default;
};

struct FurnitureUnit {
    int m_Id = 0;
    int m_ConfigId = 0;
    int m_TileX = 0;
    int m_TileY = 0;
    int m_RotateCnt = 0;
    int m_RoomId = 0;
    int m_WallId = 0;

    bool operator==(const FurnitureUnit&) const = default;
};

// A stack of furniture put into storage.
struct FurnitureRecycleUnit {
    int m_ConfigId = 0;
    int m_Num = 0;

    bool operator==(const FurnitureRecycleUnit&) const = default;
};

struct RoomUnit {
    int m_RoomId = 0;
    int m_FloorResId = 0;
    int m_WallResId = 0;

    bool operator==(const RoomUnit&) const = default;
};

}  // namespace tamwick
