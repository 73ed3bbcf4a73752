/*
 * Builds a save from a town's element, encodes saves, and separately writes a signed list of the
 * buildings and roads in the map's legend. One builder walks the town's children and claims tiles
 * as it places things, so a tile that is claimed twice or cannot be built on ends in Fail. Areas
 * are locked after the children are placed, and the player's own fields are filled last, into the
 * same data. The finished data is then moved out of the builder.
 */
#include "pack/data/towns.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "pack/data/curves.h"
#include "save/save_codec.h"
#include "save/save_stream.h"
#include "save/signature.h"

namespace tamwick::pack {
namespace {

constexpr uint32_t TemplatePlayerId = 0xFFFFFFF0;  // must not be 0, nor an id that a server gives out
constexpr int WonderSlots = 5;

// Free slots followed by a locked one.
std::vector<int> OpenSlots(int count) {
    // OpenSlots(3) gives {0, 0, 0, -1}: the list is one longer than count, and a count of 0 leaves
    // just the locked slot.
    std::vector<int> slots(count, 0);
    slots.push_back(-1);
    return slots;
}

// Places buildings and roads, each on tiles that nothing else has taken.
class TownBuilder {
public:
    // Keeps references, so the catalogue and the map must outlive the builder.
    TownBuilder(const Catalogue& catalogue, const IslandMap& map) : m_Catalogue(catalogue), m_Map(map) {}

    // An area counts as cleared when a Cleared rectangle holds its anchor tile; its other tiles
    // are not looked at. Any other area gets a BlockArea building at the anchor, which claims its
    // tiles like a Stand does.
    void LockAreas(const Element& town) {
        for (const Tile& anchor : m_Map.Anchors()) {
            const auto clears = [&](const Element& e) { return e.m_Tag == "Cleared" && TileRect::Of(e).Holds(anchor); };
            if (std::ranges::any_of(town.m_Children, clears)) {
                ++m_Data.areaUnlockNum;
            } else {
                Put(town, m_Catalogue.BuildingOf(BuildingId::BlockArea), anchor);
            }
        }
    }

    // Repeats one building in a grid whose step is the building's size. With at 10 4, count 3 2
    // and a size of 2 by 2, the buildings start at x 10, 12 and 14 and at y 4 and 6.
    void Stand(const Element& stand) {
        stand.Allow("building at count crop ripe");
        const Building& building = m_Catalogue.FindBuilding(stand.Required("building"), stand.m_Place);
        const Tile at(stand.Vector("at", glm::vec2(0))), count(stand.Vector("count", glm::vec2(1)));
        // The rectangle is given by its last tile, hence count - 1.
        for (const Tile& index : TileRect{Tile(0), count - 1}.Tiles()) {
            SetProduction(Put(stand, building, at + index * building.m_Size), building, stand);
        }
    }

    void Road(const Element& road) {
        road.Allow("kind from to");
        for (const Tile& tile : TileRect::Of(road).Tiles()) {
            Take(road, tile);
            m_Data.roadDataList.push_back({tile.x, tile.y, road.Integer("kind", 1)});
        }
    }

    PlayerDataFromLocal m_Data;

private:
    // The insertion both tests and claims the tile, since its second is false when the tile was
    // already there. Being tested first, a tile that cannot be built on is not entered.
    void Take(const Element& source, Tile tile) {
        if (m_Map.At(tile).IsBuildable() && m_Taken.insert({tile.x, tile.y}).second) return;
        source.Fail(fmt::format("tile {} {} is not free", tile.x, tile.y));
    }

    // The reference points into buildingList and holds only until the next building is added, so
    // callers must finish with it at once.
    BuildingUnitData& Put(const Element& source, const Building& building, Tile at) {
        for (const Tile& tile : TileRect{at, at + (building.m_Size - 1)}.Tiles()) Take(source, tile);
        BuildingUnitData& unit = m_Data.buildingList.emplace_back();
        // Read after the insertion, so ids follow the position in the list, starting from 1.
        unit.m_Id = static_cast<uint32_t>(m_Data.buildingList.size());
        unit.m_Type = static_cast<uint16_t>(building.m_Id);
        unit.m_PosX = static_cast<int16_t>(at.x);
        unit.m_PosY = static_cast<int16_t>(at.y);
        unit.m_Level = 1;
        unit.m_IsBuildFinish = true;
        unit.m_IsBuildComplete = true;
        return unit;
    }

    // Attributes of the stand and the kind of building both decide what is set. The ripe flag
    // serves crops as well as trees and bushes.
    void SetProduction(BuildingUnitData& unit, const Building& building, const Element& stand) const {
        if (stand.Has("crop")) {
            unit.SetCrop(m_Catalogue.FindItem(stand.Get("crop"), stand.m_Place).m_Id, stand.Flag("ripe"), 0);
        }
        if (building.In("tree bush")) unit.m_Harvestable = stand.Flag("ripe");
        if (building.In("flower_bed")) unit.m_FlowerGatherNum = building.m_Makes.at(0)->m_Yield;
        if (building.IsWorkshop() || building.In("pen hive")) {
            // Workshops have separate counts for slots and shelves, while pens and hives use
            // PenSlots for both lists.
            unit.SetProducing(OpenSlots(building.IsWorkshop() ? Curves::WorkshopSlots : Curves::PenSlots));
            unit.SetGoodsDone(OpenSlots(building.IsWorkshop() ? Curves::WorkshopShelves : Curves::PenSlots));
        }
    }

    const Catalogue& m_Catalogue;
    const IslandMap& m_Map;
    std::set<std::pair<int, int>> m_Taken;
};

void SetPlayer(PlayerDataFromLocal& data, const Element& town, const Catalogue& catalogue) {
    data.playerId = TemplatePlayerId;
    data.level = town.Integer("level", 1);
    // Sums the needs of the levels already passed: level 4 adds those of 1, 2 and 3, and level 1
    // adds nothing.
    for (int level = 1; level < static_cast<int>(data.level); ++level) data.exp += Curves::ExpNeed(level);
    data.coinNum = town.Integer("coins", 0);
    data.diamondNum = town.Integer("diamonds", 0);
    data.barnLvl = town.Integer("barn", 1);
    for (const Stack& stack : catalogue.Stacks(town, "stock")) {
        data.itemList.push_back({static_cast<uint16_t>(stack.m_Id), static_cast<uint32_t>(stack.m_Count)});
    }

    // The game fills these counters in for a new player, but only if they are there.
    data.recordList = {{ERecordsType::HaveFarmlandCount},
                       {ERecordsType::HaveProductFactoryCount},
                       {ERecordsType::HaveFriendsCount},
                       {ERecordsType::SetRoadCount}};
    // Fills all five slots with NoneSpace and then resets the first, so one default slot is
    // followed by four marked ones.
    data.miracleSlotList.assign(WonderSlots, {ItemId::NoneSpace});
    data.miracleSlotList.front() = {};
}

}  // namespace

PlayerDataFromLocal ReadTown(const Element& town, const Catalogue& catalogue, const IslandMap& map) {
    town.Allow("name first-session level coins diamonds barn stock house");
    TownBuilder builder(catalogue, map);
    // Cleared passes through without placing anything, because LockAreas reads it from the town
    // afterwards.
    for (const Element& child : town.m_Children) {
        if (child.m_Tag == "Stand") {
            builder.Stand(child);
        } else if (child.m_Tag == "Road") {
            builder.Road(child);
        } else if (child.m_Tag != "Cleared") {
            child.Fail("a town holds Stand, Road and Cleared");
        }
    }
    // Comes after the loop, so that blocks are numbered behind the town's own buildings and a
    // clash with one is reported against the town.
    builder.LockAreas(town);
    SetPlayer(builder.m_Data, town, catalogue);
    // The move is spelled out because a member, unlike a local variable, would be copied on
    // return.
    return std::move(builder.m_Data);
}

Bytes WriteTown(const PlayerDataFromLocal& town, const Catalogue& catalogue) {
    SaveLookups lookups;
    // The lambda holds the catalogue by reference, so lookups must not be kept beyond this call.
    lookups.buildingKind = [&](int id, int) { return std::optional(catalogue.BuildingOf(id).m_Type); };
    return SaveCodec::Write(town, lookups).value();
}

Bytes WriteMapDecoration(const Catalogue& catalogue, const IslandMap& map) {
    std::vector<glm::ivec3> buildings, roads;  // an id and a tile
    for (const Tile& tile : map.Drawn()) {
        // Relies on each tile from Drawn() having a legend. One legend may name both a road and a
        // building, and then adds to both lists.
        const Element& legend = *map.At(tile).m_Legend;
        if (legend.Has("road")) roads.emplace_back(legend.Integer("road", 1), tile);
        if (legend.Has("building")) {
            buildings.emplace_back(catalogue.FindBuilding(legend.Get("building"), legend.m_Place).m_Id, tile);
        }
    }
    SaveStream stream;
    // Buildings come first and roads second; a reader has to take the two lists in this order.
    for (auto* list : {&buildings, &roads}) {
        stream.List<int32_t>(*list, [](SaveStream& io, glm::ivec3& entry) { io.I32(entry.x, entry.y, entry.z); });
    }
    return Signature::Sign(stream.TakeBytes(), Secrets::DECORATION_SALT);
}

}  // namespace tamwick::pack
