/*
 * Fills a building's slot lists from live item ids, and moves a field's crop between slot 0 of the
 * two lists.
 */
#include "save/town_records.h"

#include <algorithm>

namespace tamwick {
namespace {

// Returns the length to store with the list.
int FillSlots(BuildingUnitData::Slots& slots, std::span<const int> itemIds) {
    slots.fill(BuildingUnitData::NO_SLOT);
    const size_t count = std::min(itemIds.size(), slots.size());
    for (size_t i = 0; i < count; ++i) {
        // The first locked slot ends the list: 5, -1, 7 keeps only the 5, and the rest stay
        // NO_SLOT.
        if (itemIds[i] < 0) return BuildingUnitData::SLOT_COUNT;
        slots[i] = static_cast<uint16_t>(itemIds[i]);
    }
    return static_cast<int>(count);
}

}  // namespace

void BuildingUnitData::SetProducing(std::span<const int> itemIds) {
    m_LineLength = FillSlots(m_ProducingList, itemIds);
}

void BuildingUnitData::SetGoodsDone(std::span<const int> itemIds) {
    m_ShelfLength = FillSlots(m_GoodsDoneList, itemIds);
}

void BuildingUnitData::SetCrop(int itemId, bool ripe, uint64_t beginTime) {
    m_Harvestable = ripe;
    m_ProducingList[0] = ripe ? 0 : itemId;
    m_GoodsDoneList[0] = ripe ? itemId : 0;
    // Saves hold a time only for a growing crop, so 0 otherwise matches what a reload gives.
    m_BeginProduceTime = itemId > 0 && !ripe ? beginTime : 0;
}

}  // namespace tamwick
