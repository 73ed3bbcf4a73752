#pragma once

#include <array>
#include <cstdint>

#include "save/town_records.h"

namespace tamwick {

inline constexpr int kMaxSlots = BuildingUnitData::SLOT_COUNT;
// The item id of a slot or shelf that has not been bought; a free one has 0.
inline constexpr int kLockedSlot = -1;

constexpr int LiveSlotItem(uint16_t saved) { return saved == BuildingUnitData::NO_SLOT ? kLockedSlot : saved; }

// Finished goods that wait to be collected.
struct StorageUnit {
    int m_ItemId = 0;
    int m_ItemNum = 0;
};

using StorageArray = std::array<StorageUnit, kMaxSlots>;

// Goods in the making in a pen, hive or tree.
struct FeedingUnit {
    int m_ItemId = 0;
    int m_ItemNum = 0;
    int m_ProduceTime = 0;
    float m_BeginProduceTime = 0;    // client seconds; negative for what began before this run
    uint64_t _beginProduceTime = 0;  // server seconds; this is what is saved

    void BeginNow(int itemId, int itemNum, int produceTime);
    void BeginAt(uint64_t serverTime, int itemId, int itemNum, int produceTime);
    float SecondsLeft() const;
    // Empties this unit.
    StorageUnit TakeGoods();
};

// For BuildingUnitData::SetProducing and SetGoodsDone.
template <class Unit>
std::array<int, kMaxSlots> ItemIdsOf(const std::array<Unit, kMaxSlots>& units) {
    std::array<int, kMaxSlots> ids{};
    for (int i = 0; i < kMaxSlots; ++i) ids[i] = units[i].m_ItemId;
    return ids;
}

}  // namespace tamwick
