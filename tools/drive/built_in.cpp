/*
 * Reads building and fishing tables out of the content bundle and uses them to put new buildings
 * into a player's save. Asset fetches the bytes, Rows parses each table once and keeps it, and the
 * lookups scan those rows from the top. Lookups hands two of these scans to the save code as
 * functions. Content that is missing ends in an exception through Refuse.
 */
#include "drive/built_in.h"

#include <stdexcept>

#include "engine/assets/bundle.h"
#include "engine/platform/platform.h"
#include "foundation/ids.h"
#include "save/scramble.h"

namespace tamwick::BuiltIn {
namespace {

// Free slots, then a locked one.
std::vector<int> FreeSlots(int count) {
    std::vector<int> slots(count, ItemId::None);
    // A count of 3 gives None, None, None, -1, so the list is one longer than the count.
    slots.push_back(-1);
    return slots;
}

void MakeIdle(BuildingUnitData& building, const TableRow& row) {
    const auto kind = static_cast<EBuildingConfigType>(row.Int("type"));
    if (IsFactory(kind) || kind == EBuildingConfigType::CommonFeed || kind == EBuildingConfigType::Bee) {
        building.SetProducing(FreeSlots(row.Int("slot_num")));
        // Factories size their finished goods by their own column; the other makers reuse the
        // number of production slots.
        building.SetGoodsDone(FreeSlots(row.Int(IsFactory(kind) ? "storage" : "slot_num")));
    }
    if (kind == EBuildingConfigType::Flower) building.m_FlowerGatherNum = row.Int("harvest_item_num");
}

uint32_t NextBuildingId(const PlayerDataFromLocal& data) {
    // Starting from 0 makes the first id in an empty list 1.
    uint32_t highest = 0;
    for (const BuildingUnitData& building : data.buildingList) highest = std::max(highest, building.m_Id);
    return highest + 1;
}

std::optional<EBuildingConfigType> KindOf(int id, int level) {
    const TableRow* row = BuildingRow(id, level);
    if (!row) return std::nullopt;
    return static_cast<EBuildingConfigType>(row->Int("type"));
}

}  // namespace

void Refuse(const std::string& why) { throw std::runtime_error("cannot build the save: " + why); }

Bytes Asset(std::string_view name) {
    static const auto bundle = Bundle::Open(Platform::ContentFolder() / "android" / "config.ab");
    const auto stored = bundle ? bundle->Find(name) : std::nullopt;
    if (!stored) Refuse(fmt::format("the content has no {}", name));
    // Scramble works in place, so it gets a copy and the bundle's own bytes stay as they were.
    Bytes bytes(stored->begin(), stored->end());
    if (!ConfigAsset::IsPlain(name)) ConfigAsset::Scramble(bytes);
    return bytes;
}

const std::vector<TableRow>& Rows(std::string_view table) {
    // The keys are views, so a table's name must outlive the map, as a literal does.
    static std::map<std::string_view, SimpleXml> tables;
    const auto [entry, isNew] = tables.try_emplace(table);
    if (isNew) entry->second.ParseText(AsText(Asset(table)));
    return entry->second.Rows();
}

const TableRow* BuildingRow(int id, int level) {
    for (const TableRow& row : Rows("all_buildings")) {
        if (row.Int("id") == id && row.Int("building_level", 1) == level) return &row;
    }
    return nullptr;
}

// Baits keep a rod catch in the save and nets their catches; a tool without a row keeps nothing.
EFishingToolKind FishingToolKind(int toolId) {
    for (const TableRow& row : Rows("fishing_harvest")) {
        if (row.Int("fishing_tool_id") != toolId) continue;
        // Clearing the two lowest bits groups ids by four: 8 to 11 all become 8.
        return (toolId & ~3) == ItemId::NormalBait ? EFishingToolKind::Bait : EFishingToolKind::Net;
    }
    return EFishingToolKind::Unknown;
}

SaveLookups Lookups() { return {KindOf, FishingToolKind}; }

BuildingUnitData& AddBuilding(PlayerDataFromLocal& data, int configId, int x, int y) {
    const TableRow* row = BuildingRow(configId, 1);
    // Refuse never returns, so row can be dereferenced below, and the save is still untouched when
    // it throws.
    if (!row) Refuse(fmt::format("there is no building {}", configId));
    BuildingUnitData building{.m_Id = NextBuildingId(data),
                              .m_Type = static_cast<uint16_t>(configId),
                              .m_PosX = static_cast<int16_t>(x),
                              .m_PosY = static_cast<int16_t>(y),
                              .m_Level = 1,
                              .m_IsBuildFinish = true,
                              .m_IsBuildComplete = true};
    MakeIdle(building, *row);
    return data.buildingList.emplace_back(building);
}

}  // namespace tamwick::BuiltIn
