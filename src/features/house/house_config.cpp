/*
 * Loads furniture from one file and floor and wall styles from another, and answers lookups by id.
 * Styles are split by type into two tables, so a floor and a wall may have the same id. Both kinds
 * of row share the columns that ReadWare fills. The lists are new vectors of pointers into the
 * tables, so filtering or sorting them leaves the tables as they are.
 */
#include "features/house/house_config.h"

#include <algorithm>

#include "foundation/game_text.h"
#include "foundation/table.h"

namespace tamwick {
namespace {

Table<FurnitureConfigUnit> g_Furniture;
Table<HouseTileConfigUnit> g_Floors, g_Walls;

void ReadWare(HouseWare& ware, const TableRow& row) {
    ware.m_NameKey = row.Trimmed("name");
    ware.m_DescKey = row.Trimmed("desc");
    ware.m_Icon = row.Trimmed("icon");
    ware.m_ModelId = row.Trimmed("model_id");
    ware.m_LevelNeed = row.Int("level_need");
    ware.m_PriceType = row.Int("price_type");
    ware.m_PriceNum = row.Int("price_num");
}

template <class Unit>
Unit* NewUnit(Table<Unit>& table, int id) {
    return table.Find(id) ? nullptr : &table.Reset(id);
}

template <class Unit>
std::vector<const Unit*> AllUnits(const Table<Unit>& table) {
    std::vector<const Unit*> units;
    for (const Unit& unit : table.All()) units.push_back(&unit);
    return units;
}

}  // namespace

std::string HouseWare::pName() const { return GameConfig::GetString(m_NameKey); }
std::string HouseWare::pDesc() const { return GameConfig::GetString(m_DescKey); }

namespace HouseConfigMgr {

void DoInit() {
    LoadFurnitureConfig();
    LoadTileConfig();
}

void LoadFurnitureConfig() {
    // Starting from an empty table keeps rows dropped from the file from surviving a reload.
    // Pointers from earlier lookups must not be used afterwards.
    g_Furniture = {};
    g_Furniture.Load(CONFIG_PATH, "id", [](FurnitureConfigUnit& unit, const TableRow& row) {
        ReadWare(unit, row);
        // A number the enum does not list is kept as it is, and the type tests then all answer
        // false.
        unit.m_Type = static_cast<EFurnitureType>(row.Int("type"));
        unit.m_ShowType = row.Int("show_type");
        unit.m_ShowRank = row.Int("show_rank");
        unit.m_SonType = row.Int("son_type");
        const std::vector<int> size = row.IntArray("size", 1, 'x');
        // A size of "2x3" gives 2 by 3; with fewer than two numbers the piece stays 1 by 1. The
        // return leaves the whole row, so columns read below it would be skipped.
        if (size.size() < 2) return;
        unit.m_SizeX = size[0];
        unit.m_SizeY = size[1];
    });
}

void LoadTileConfig() {
    g_Floors = {};
    g_Walls = {};
    for (const TableRow& row : LoadRows(CONFIG_TILE_PATH)) {
        const int id = row.Int("id");
        const auto type = static_cast<ETileType>(row.Int("type"));
        // Without the type test, a row of an unknown type would land among the walls, since the
        // choice below has just two outcomes.
        if (id <= 0 || (type != ETileType::Floor && type != ETileType::Wall)) continue;
        HouseTileConfigUnit& unit = (type == ETileType::Floor ? g_Floors : g_Walls).Reset(id);
        ReadWare(unit, row);
        unit.m_Type = type;
        // IsWall reads m_Type, so the type has to be set first.
        if (unit.IsWall()) unit.m_DoorModelId = row.Trimmed("door_model_id");
    }
}

const FurnitureConfigUnit* GetFurnitureConfigUnit(int id) { return g_Furniture.Find(id); }
const HouseTileConfigUnit* GetFloorTileConfigUnit(int id) { return g_Floors.Find(id); }
const HouseTileConfigUnit* GetWallTileConfigUnit(int id) { return g_Walls.Find(id); }

FurnitureConfigUnit* NewFurnitureConfigUnit(int id) { return NewUnit(g_Furniture, id); }
HouseTileConfigUnit* NewFloorTileConfigUnit(int id) { return NewUnit(g_Floors, id); }
HouseTileConfigUnit* NewWallTileConfigUnit(int id) { return NewUnit(g_Walls, id); }

std::vector<const FurnitureConfigUnit*> GetAllFurnitureConfigUnit() { return AllUnits(g_Furniture); }
std::vector<const HouseTileConfigUnit*> GetAllFloorTileConfigUnit() { return AllUnits(g_Floors); }
std::vector<const HouseTileConfigUnit*> GetAllWallTileConfigUnit() { return AllUnits(g_Walls); }

std::vector<const FurnitureConfigUnit*> GetItemConfigListByType(EFurnitureType type) {
    std::vector<const FurnitureConfigUnit*> rows = GetAllFurnitureConfigUnit();
    std::erase_if(rows, [type](const FurnitureConfigUnit* row) { return row->m_Type != type; });
    return rows;
}

void SortByLevelNeed(std::vector<const FurnitureConfigUnit*>& rows) {
    // Levels rise, and equal ones keep their earlier order: 5, 3, 5, 1 becomes 1, 3, 5, 5 with the
    // first 5 still ahead.
    std::ranges::stable_sort(rows, {}, &FurnitureConfigUnit::m_LevelNeed);
}

}  // namespace HouseConfigMgr
}  // namespace tamwick
