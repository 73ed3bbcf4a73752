/*
 * Turns the content sources into the game's data: it reads the island map and the catalogue, then
 * adds config entries to the Build and tells it which texts and models are needed. The map and the
 * catalogue are made once and handed down to the steps that need them. The generated tables are
 * checked before they are compiled, and tables and towns defined in the sources follow, each
 * inside its own Try. A source file that cannot be read throws a SourceError, which ends PackData.
 */
#include "pack/data/pack_data.h"

#include <fmt/format.h>

#include "engine/base/files.h"
#include "pack/build.h"
#include "pack/data/economy.h"
#include "pack/data/economy_rules.h"
#include "pack/data/houses.h"
#include "pack/data/island_scene.h"
#include "pack/data/table.h"
#include "pack/data/towns.h"
#include "save/scramble.h"

namespace tamwick::pack {
namespace {

constexpr int CropStages = 3;

std::string ReadSource(const Build& build, std::string_view file) {
    const auto bytes = Files::Read(build.ContentFolder() / file);
    if (!bytes) throw SourceError(Place::In(fmt::format("content/{}", file)), "cannot be read");
    return {bytes->begin(), bytes->end()};
}

// Serves items and buildings alike, as both have the same name, description and place members.
// Passing the entry's own place ties the text to its line in the catalogue.
void DefineTexts(Build& build, const auto& entries) {
    for (const auto& entry : entries) {
        const auto define = [&](const std::string& key, const std::string& english, const std::string& chinese) {
            build.Define({"T", {{"key", key}, {"en", english}, {"zh", chinese}}, {}, {}, entry.m_Facts.m_Place});
        };
        define(NameKey(entry), entry.m_Name, entry.m_NameZh);
        define(DescriptionKey(entry), entry.m_Description, entry.m_DescriptionZh);
    }
}

// The models that the game finds by a name of its own making.
void RequireModels(Build& build, const Catalogue& catalogue) {
    for (const Item& item : catalogue.Items()) {
        // The crop test sits in the loop condition, so other items make no pass. A crop with id 12
        // requires crop_12_1, crop_12_2 and crop_12_3.
        for (int stage = 1; stage <= CropStages && item.In("crop"); ++stage) {
            build.Require("template", fmt::format("crop_{}_{}", item.m_Id, stage), item.m_Facts.m_Place);
        }
    }
    // Every workshop but the smelter has a machine room of its own, named after its model.
    for (const Building& building : catalogue.Buildings()) {
        if (!building.IsWorkshop() || building.In("smelter")) continue;
        const std::string model = building.Model();
        // Keeps what follows the last slash: "Buildings/Mill" would give "Rooms/Mill". Without a
        // slash, rfind gives npos, which wraps to 0 when 1 is added, so the whole name is kept.
        build.Require("template", "Rooms/" + model.substr(model.rfind('/') + 1), building.m_Facts.m_Place);
    }
    const Building& bed = catalogue.BuildingOf(BuildingId::Flowers);
    build.Require("template", bed.Model() + "0", bed.m_Facts.m_Place);
}

void PackTables(Build& build, const Catalogue& catalogue, int areaCount) {
    const auto add = [&](const Element& table) {
        build.AddConfigText(table.Required("name"), CompileTable(build, catalogue, table), table.m_Place);
    };
    // These tables are held in variables because they are both checked and packed. The checks see
    // the cells as generated, with names such as "barn_kit" still in place; CompileTable swaps in
    // ids on a copy of its own.
    const Element levels = LevelTable(catalogue), speedups = SpeedupTable(), buildings = BuildingTable(catalogue);
    const Element items = ItemTable(catalogue);
    CheckSlots(build, buildings);
    CheckMarketGoods(build, items);
    CheckLevels(build, levels);
    CheckSpeedups(build, speedups);
    const Element trainOrders = TrainOrderTable(catalogue);
    CheckTrainOrders(build, trainOrders);
    for (const Element& table :
         {items, buildings, StoreTable(catalogue), levels, speedups, BarnTable(catalogue),
          AreaTable(catalogue, areaCount), OrderTable(catalogue), trainOrders, TrainSettingTable()}) {
        add(table);
    }
    // Tables from the sources pass through the same compile step as the generated ones. A
    // generated table is added without Try, so an exception from it leaves PackTables.
    for (const Element& table : build.Definitions("Table")) build.Try([&] { add(table); });
}

void PackTown(Build& build, const Element& town, const Catalogue& catalogue, const IslandMap& map) {
    // Furnishing comes before the first-session check and the writing, so both of those follow the
    // house being filled. The house and the check are optional; the name is required, as the
    // config entry is stored under it.
    PlayerDataFromLocal save = ReadTown(town, catalogue, map);
    if (town.Has("house")) Furnish(build, save, town.Get("house"), town.m_Place);
    if (town.Flag("first-session")) CheckFirstSession(build, catalogue, save, town.m_Place);
    build.AddConfigPlain(town.Required("name"), WriteTown(save, catalogue), town.m_Place);
}

}  // namespace

void PackData(Build& build) {
    const IslandMap map(ReadSource(build, "island/island.map"), build.Definitions("Legend"));
    build.AddConfigText("TiledMapData", map.TileMapText(build.Definitions("Grid")));
    PackIslandScene(build, map);

    const Catalogue catalogue(ReadSource(build, "economy/items.catalogue"),
                              ReadSource(build, "economy/buildings.catalogue"));
    CheckCatalogue(build, catalogue);
    DefineTexts(build, catalogue.Items());
    DefineTexts(build, catalogue.Buildings());
    RequireModels(build, catalogue);
    PackHouses(build);
    // The number of anchors on the map sets the number of rows in the area table, so adding an
    // anchor to the island also respreads the levels at which areas open.
    PackTables(build, catalogue, static_cast<int>(map.Anchors().size()));

    // The decoration and the towns need both the map and the catalogue, so they come after both
    // have been read.
    build.AddConfigPlain(ConfigAsset::MAP_DECORATION, WriteMapDecoration(catalogue, map));
    for (const Element& town : build.Definitions("Town")) build.Try([&] { PackTown(build, town, catalogue, map); });
}

}  // namespace tamwick::pack
