/*
 * Reads or writes one building, with the same calls serving both directions. The fields common to
 * all kinds come first; their type and level then pick the layout of the production state through
 * the lookup, because the bytes do not name it. Slot lists are stored without their locked tail,
 * so reading first fills them with NO_SLOT and then overwrites what was stored.
 */
#include <fmt/format.h>

#include "save/payload.h"

namespace tamwick::Payload {
namespace {

using Slots = BuildingUnitData::Slots;
constexpr uint16_t NO_SLOT = BuildingUnitData::NO_SLOT;

// Slots are stored up to and including the first locked one.
size_t StoredSlotCount(const Slots& slots, size_t length) {
    // With slots 5, 0, NO_SLOT the first locked index is 2, so 3 are stored. With none locked,
    // `find` gives 20 and the sum is 21, which `length` then cuts, to 6 for a line of six.
    const size_t firstLocked = std::ranges::find(slots, NO_SLOT) - slots.begin();
    return std::min({firstLocked + 1, length, slots.size()});
}

// A counted run of slots; returns how many there were.
size_t SlotRun(SaveStream& io, size_t count, auto slot) {
    size_t seen = 0;
    io.Repeat<int16_t>(count, [&](size_t i) {
        // Only a count read from a payload can get here. Failing ends the stream, so `Repeat`
        // stops before an index passes the arrays.
        if (i >= BuildingUnitData::SLOT_COUNT) return io.Fail("a building has too many slots");
        slot(i);
        ++seen;
    });
    return seen;
}

void Field(SaveStream& io, BuildingUnitData& field) {
    uint16_t crop = field.m_Harvestable ? field.m_GoodsDoneList[0] : field.m_ProducingList[0];
    io.U16(crop);
    io.Bool(field.m_Harvestable);
    // Only a growing crop has a time: an empty or ripe field takes 3 bytes, a growing one 11. Both
    // values tested here must therefore be stored before it.
    if (crop != 0 && !field.m_Harvestable) io.U64(field.m_BeginProduceTime);
    if (io.IsReading()) field.SetCrop(crop, field.m_Harvestable, field.m_BeginProduceTime);
}

void FruitTree(SaveStream& io, BuildingUnitData& tree) {
    io.Bool(tree.m_Harvestable);
    if (!tree.m_Harvestable) io.U64(tree.m_BeginProduceTime);
}

void FactorySlots(SaveStream& io, Slots& slots, int& length) {
    if (io.IsReading()) slots.fill(NO_SLOT);
    const size_t count = SlotRun(io, StoredSlotCount(slots, length), [&](size_t i) { io.U16(slots[i]); });
    // A list that ends in a locked slot marks its own end and leaves `length` alone. Otherwise the
    // count is the length: 7, 0, 0 gives 3, while 7, 0, NO_SLOT leaves the default of 20.
    if (io.IsReading() && (count == 0 || slots[count - 1] != NO_SLOT)) length = static_cast<int>(count);
}

void Factory(SaveStream& io, BuildingUnitData& factory) {
    io.U64(factory.m_BeginProduceTime);
    FactorySlots(io, factory.m_ProducingList, factory.m_LineLength);
    FactorySlots(io, factory.m_GoodsDoneList, factory.m_ShelfLength);
}

void PenSlot(SaveStream& io, uint16_t& producing, uint16_t& done, uint64_t& beginTime) {
    // One of the two is 0 unless the slot is locked, so the larger is the item: producing 0 and
    // done 12 store 12 as finished. NO_SLOT is the highest value and wins as well.
    uint16_t item = std::max(producing, done);
    bool finished = item != NO_SLOT && done > 0;
    io.U16(item);
    io.Bool(finished);
    io.U64(beginTime);
    // A locked slot needs no change, since `Pen` has already filled both lists with NO_SLOT.
    if (!io.IsReading() || item == NO_SLOT) return;
    producing = finished ? 0 : item;
    done = finished ? item : 0;
}

void Pen(SaveStream& io, BuildingUnitData& pen) {
    if (io.IsReading()) {
        pen.m_ProducingList.fill(NO_SLOT);
        pen.m_GoodsDoneList.fill(NO_SLOT);
    }
    SlotRun(io, StoredSlotCount(pen.m_ProducingList, BuildingUnitData::SLOT_COUNT), [&](size_t i) {
        PenSlot(io, pen.m_ProducingList[i], pen.m_GoodsDoneList[i], pen.m_BeginProduceTimeList[i]);
    });
}

void ProductionState(SaveStream& io, BuildingUnitData& building, EBuildingConfigType kind) {
    using enum EBuildingConfigType;
    switch (kind) {
        case Farmland: return Field(io, building);
        case Tree:
        case Bacca: return FruitTree(io, building);
        case CommonFactory:
        case Smelting:
        case FishHuntingTool: return Factory(io, building);
        case CommonFeed:
        case Bee: return Pen(io, building);
        case Flower: return io.I32(building.m_FlowerGatherNum);
        case BlockArea: return io.I32(building.m_UnlockBlockNum);
        default: return;
    }
}

}  // namespace

void Building(SaveStream& io, BuildingUnitData& building, const SaveLookups& lookups) {
    io.U32(building.m_Id);
    io.U16(building.m_Type);
    io.I16(building.m_PosX, building.m_PosY);
    io.U16(building.m_Level);
    io.U64(building.m_BeginBuildTime);
    io.Bool(building.m_IsBuildFinish, building.m_IsBuildComplete);
    // After an early end the type and level may be mere defaults, and looking them up could report
    // a missing row that the save never named.
    if (io.HasEnded()) return;

    const auto kind = lookups.buildingKind ? lookups.buildingKind(building.m_Type, building.m_Level) : std::nullopt;
    // Without a kind the width of the rest is unknown, so nothing after this building could be
    // read. Writing fails here too.
    if (!kind) return io.Fail(fmt::format("building {} has no row at level {}", building.m_Type, building.m_Level));
    ProductionState(io, building, *kind);
}

}  // namespace tamwick::Payload
