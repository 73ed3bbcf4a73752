#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "foundation/ids.h"
#include "foundation/item_unit.h"

namespace tamwick {

struct ItemIDAndNumAndWeightUnit : ItemIDAndNumUnit {
    int m_Weight = 0;
};

// One product of a factory. An empty slot has item id 0.
struct RecipeConfigUnit {
    int m_ItemId = 0;
    int m_ItemAmount = 0;
    int m_Time = 0;  // seconds, before technology and wonders
    int m_ShowLevel = 0;
    int m_LevelNeed = 0;
    int m_Rank = 0;
    std::array<ItemIDAndNumUnit, 4> m_ItemNeedList{};

    // The inputs are packed from the first; an empty one ends them.
    int ReturnNeedCount() const {
        return static_cast<int>(std::ranges::find(m_ItemNeedList, 0, &ItemIDAndNumUnit::m_ItemId) -
                                m_ItemNeedList.begin());
    }
    // The seconds that a run takes in that building, with technology and wonders.
    static int GetRealRecipeTime(const RecipeConfigUnit& recipe, int buildingConfigId);
};

// One kind of building at one level. Rows never change or move once loaded. Unused slots of a list have item id 0.
struct BuildingConfigUnit {
    int m_Id = 0;
    int m_BuildingLevel = 1;
    std::string m_NameKey;
    std::string m_Desc;
    std::string m_Icon;
    std::string m_ModelId;
    EBuildingConfigType m_Type = EBuildingConfigType::None;
    int m_Level_Need = 0;
    int m_Terrain = 1;
    int m_SizeX = 1;
    int m_SizeY = 1;
    bool m_RecycleAble = false;
    bool m_SellAble = false;
    int m_SellType = 0;
    int m_SellNum = 0;
    int m_NPC = 0;

    // Construction
    int m_Building_Time = 0;
    std::array<ItemIDAndNumUnit, 4> m_ItemNeedList{};
    int m_Collect_Exp = 0;
    int m_FirstBuildUpAwardId = 0;
    int m_FirstBuildUpAwardNum = 0;

    // Factories, pens and hives
    int m_Storage = 0;  // shelves for finished products
    int m_Slot_Num = 0;
    int m_Max_Slot_Num = 0;
    std::array<ItemIDAndNumUnit, 8> m_SlotItemNeedList{};  // the price of each further slot
    std::array<RecipeConfigUnit, 12> m_RecipeItemNeedList{};

    // Wonders
    int m_Effect_Id = 0;
    float m_Effect_Data = 0;
    std::array<ItemIDAndNumUnit, 3> m_EffectItemNeedList{};
    int m_EffectTime = 0;

    // Trees, bushes and flower beds
    int m_GrowTime = 0;
    ItemIDAndNumUnit m_HarvestItem{};
    float m_Lucky_Harvest_Odds = 0;
    int m_Min_Lucky_Harvest_Num = 0;
    int m_Max_Lucky_Harvest_Num = 0;
    std::array<ItemIDAndNumAndWeightUnit, 3> m_LuckyHarvestList{};

    // The animals of pens and hives
    int m_Animal_Id = 0;
    std::string m_Animal_Res;
    std::string m_Animal_Name;
    std::string m_Animal_Desc;
    std::string m_Animal_Icon;
    int m_Animal_Food = 0;
    int m_Animal_Food_Num = 0;
    int m_Animal_Grow_Time = 0;
    int m_Animal_Harvest_Time = 0;
    int m_Animal_Item = 0;
    int m_Animal_Item_Num = 0;

    std::string pName() const;
    std::string pDesc() const;
    const RecipeConfigUnit* GetRecipe(int itemId) const;
    bool HasFirstBuildUpAward() const { return m_FirstBuildUpAwardId > 0 && m_FirstBuildUpAwardNum > 0; }

    bool IsMainBuilding() const { return m_Type == EBuildingConfigType::Main; }
    bool IsBarnBuilding() const { return m_Type == EBuildingConfigType::Barn; }
    bool IsBlockAreaBuilding() const { return m_Type == EBuildingConfigType::BlockArea; }
    bool IsSignboardBuilding() const { return m_Type == EBuildingConfigType::Name; }
    bool IsGivingTreeBuilding() const { return m_Type == EBuildingConfigType::GivingTree; }
    bool IsMarketBuilding() const { return m_Type == EBuildingConfigType::Market; }
    bool IsExhibitionhall() const { return m_Type == EBuildingConfigType::Collection; }
    bool IsTechnologyBuilding() const { return m_Type == EBuildingConfigType::Tech; }
    bool IsFarmLandBuilding() const { return m_Type == EBuildingConfigType::Farmland; }
    bool IsNormalAnimalFeedingBuilding() const { return m_Type == EBuildingConfigType::CommonFeed; }
    bool IsBeeFactoryBuilding() const { return m_Type == EBuildingConfigType::Bee; }
    bool IsFlowersBuilding() const { return m_Type == EBuildingConfigType::Flower; }
    bool IsFruitTreeBuilding() const { return m_Type == EBuildingConfigType::Tree; }
    bool IsBaccaTreeBuilding() const { return m_Type == EBuildingConfigType::Bacca; }
    bool IsTreeGrowTypeBuilding() const { return IsFruitTreeBuilding() || IsBaccaTreeBuilding(); }
    bool IsOnlyOneSlotBuilding() const { return IsFarmLandBuilding() || IsTreeGrowTypeBuilding(); }
    bool IsMultiIndependentSlotBuilding() const { return IsNormalAnimalFeedingBuilding() || IsBeeFactoryBuilding(); }
    bool IsMultiLineSlotBuilding() const {
        return m_Type >= EBuildingConfigType::CommonFactory && m_Type <= EBuildingConfigType::FishHuntingTool;
    }
    bool IsFishHuntingToolsBuilding() const { return m_Type == EBuildingConfigType::FishHuntingTool; }
    bool IsWonderBuilding() const {
        return m_Type >= EBuildingConfigType::FengShouShengBei && m_Type <= EBuildingConfigType::RongYanShiZhu;
    }
    bool IsDecorationBuilding() const {
        return m_Type >= EBuildingConfigType::Decorate1 && m_Type <= EBuildingConfigType::Decorate11;
    }
    bool IsHedge() const { return m_Type == EBuildingConfigType::DecorateHedge; }
    bool IsSpecialBuilding() const { return m_Type == EBuildingConfigType::JuShouZhanLanGuan; }
    bool IsBeastBuilding() const { return m_Type == EBuildingConfigType::Beast; }
};

class Building;

// The building table. Where several rows match, the first in the file wins; no match gives null or 0.
namespace BuildingConfigMgr {

void DoInit();

const BuildingConfigUnit* GetBuildingConfigUnit(int id, int buildingLevel);
// The row of that id whose level is closest to the one asked for.
const BuildingConfigUnit* GetNearestBuildingConfigUnit(int id, int buildingLevel);
std::vector<const BuildingConfigUnit*> GetAllBuildingConfigUnit();
const BuildingConfigUnit* GetBuildingConfigUnitType(EBuildingConfigType type);
// The row that makes the item: by recipe, harvest or animal, and the field for a crop.
const BuildingConfigUnit* GetBuilidngByRecipeId(int itemId);

// Products and seconds per run.
int GetCollectNum(const BuildingConfigUnit& row, int itemId);
int GetProduceTime(const BuildingConfigUnit& row, int itemId);
int GetProduceTimeWithTech(const BuildingConfigUnit& row, int itemId);

int GetBuildingConfigIdByEffectId(int effectId);
const BuildingConfigUnit* GetBuildingConfigByEffectId(int effectId);
const BuildingConfigUnit* GetBuildingConfigByEffectIdByBuildingLv(int effectId, int buildingLv);
// The strength of a wonder's effect at the level that is in force.
float GetBuildMiracleDateByMiracle(const Building& wonder);
int GetBuildingConfIdByEffectId(int effectId);
int GetEffectIdByBuildingConfId(int id);

}  // namespace BuildingConfigMgr

}  // namespace tamwick
