#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamwick {

// Any other value is an ordinary floor piece.
enum class EFurnitureType {
    Rug = 0,
    Plain = 1,
    TableTop = 2,
    Table = 3,
    Chair = 4,
    Bed = 5,
    Bathtub = 6,
    Bathroom = 7,
    Toilet = 8,
    SwingChair = 9,
    OnWall = 10,
    SpaceSeat = 11,
};

// What the rows of furniture and of styles have in common.
struct HouseWare {
    int m_Id = 0;
    std::string m_NameKey, m_DescKey, m_Icon, m_ModelId;
    int m_LevelNeed = 0;
    int m_PriceType = 0;  // the currency's item id
    int m_PriceNum = 0;

    std::string pName() const;
    std::string pDesc() const;
};

// A kind of furniture.
struct FurnitureConfigUnit : HouseWare {
    EFurnitureType m_Type = EFurnitureType::Rug;
    int m_ShowType = 0;  // the tab that lists it
    int m_ShowRank = 0;
    int m_SonType = 0;  // lists are sorted by it
    int m_SizeX = 1;
    int m_SizeY = 1;

    bool IsDitan() const { return m_Type == EFurnitureType::Rug; }
    bool CanOnTable() const { return m_Type == EFurnitureType::TableTop; }
    bool IsTable() const { return m_Type == EFurnitureType::Table; }
    bool IsChair() const { return m_Type == EFurnitureType::Chair; }
    bool IsBed() const { return m_Type == EFurnitureType::Bed; }
    bool IsBathtub() const { return m_Type == EFurnitureType::Bathtub; }
    bool IsBathroom() const { return m_Type == EFurnitureType::Bathroom; }
    bool IsToilet() const { return m_Type == EFurnitureType::Toilet; }
    bool IsDiaoyi() const { return m_Type == EFurnitureType::SwingChair; }
    bool IsOnWall() const { return m_Type == EFurnitureType::OnWall; }
    bool IsTaiKongQi() const { return m_Type == EFurnitureType::SpaceSeat; }
};

enum class ETileType { Floor = 1, Wall = 2 };

// A style of floor or wall. The two count their ids apart.
struct HouseTileConfigUnit : HouseWare {
    ETileType m_Type{};
    std::string m_DoorModelId;

    bool IsFloor() const { return m_Type == ETileType::Floor; }
    bool IsWall() const { return m_Type == ETileType::Wall; }
};

// The tables of furniture and styles. Lookups give null for an unknown id, and lists are in table order.
namespace HouseConfigMgr {

inline constexpr std::string_view CONFIG_PATH = "house";
inline constexpr std::string_view CONFIG_TILE_PATH = "house_tile";

void DoInit();
void LoadFurnitureConfig();
void LoadTileConfig();

const FurnitureConfigUnit* GetFurnitureConfigUnit(int id);
const HouseTileConfigUnit* GetFloorTileConfigUnit(int id);
const HouseTileConfigUnit* GetWallTileConfigUnit(int id);

// An empty row, or null when the id is taken.
FurnitureConfigUnit* NewFurnitureConfigUnit(int id);
HouseTileConfigUnit* NewFloorTileConfigUnit(int id);
HouseTileConfigUnit* NewWallTileConfigUnit(int id);

std::vector<const FurnitureConfigUnit*> GetAllFurnitureConfigUnit();
std::vector<const HouseTileConfigUnit*> GetAllFloorTileConfigUnit();
std::vector<const HouseTileConfigUnit*> GetAllWallTileConfigUnit();
std::vector<const FurnitureConfigUnit*> GetItemConfigListByType(EFurnitureType type);
void SortByLevelNeed(std::vector<const FurnitureConfigUnit*>& rows);

}  // namespace HouseConfigMgr
}  // namespace tamwick
