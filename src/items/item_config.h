#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/ids.h"
#include "foundation/item_unit.h"

namespace tamwick {

struct Sprite;

enum class EStorageType { None, Barn, MineBarn };

// One row of the item table. Every "min" and "max" pair includes both ends.
struct ItemConfigUnit {
    int m_Id = 0;
    std::string m_NameKey;
    std::string m_DescKey;
    std::string m_Icon;
    std::string m_SmallIcon;
    std::string m_ModelId;
    EItemType m_Type = EItemType::None;
    int m_LevelNeed = 0;
    int m_CropShowLevel = 0;
    int m_Class = 0;
    EStorageType m_StorageType = EStorageType::None;
    int m_BarnLabel = 0;  // the barn page's tab, 1 to 5
    float m_SellPrice = 0;

    // The hired merchant
    bool m_MarketBuyable = false;
    std::vector<int> m_MinBuyNum;
    std::vector<int> m_MaxBuyNum;
    float m_MinBuyPrice = 0;
    float m_MaxBuyPrice = 0;

    // The market's slots
    bool m_MarketShowable = false;
    int m_MarketSpecialShowable = 0;
    int m_ShowPriceType = 0;  // an item id
    int m_MarketShowWeight = 0;
    int m_MarketMinNum = 0;
    int m_MarketMaxNum = 0;
    float m_MarketMinPrice = 0;
    float m_MarketMaxPrice = 0;

    // Visiting guests
    bool m_GuestNeedAble = false;
    int m_GuestMinNeed = 0;
    int m_GuestMaxNeed = 0;
    int m_GuestNeedWeight = 0;

    // Carried on an expedition
    float m_IncreaseHuntBonus1 = 0;
    float m_IncreaseHuntBonus2 = 0;
    float m_IncreaseHuntSpcialBonus = 0;

    // For each unit
    int m_Exp = 0;
    int m_ExpOrder = 0;
    int m_ExpTrain = 0;
    int m_ExpBoat = 0;
    int m_BuyPriceDiamondNum = 0;

    int m_GrowTime = 0;
    int m_SowCoinPrice = 0;
    int m_Event = 0;

    // A chest's contents and their weights, padded with empty entries.
    std::vector<int> m_WeightList;
    std::vector<ItemIDAndNumUnit> m_LuckyHarvestList;

    int m_MinTrainRewardNum = 0;
    int m_MaxTrainRewardNum = 0;
    int m_TrainRewardLevelNeed = 0;
    int m_TrainRewardWeight = 0;

    int m_RequestNum = 0;  // how many a guild member may ask for at once
    int m_MaxGainNum = 0;  // a collectable is drawn only while the player holds fewer

    std::string pName() const;
    std::string pDesc() const;
    // One of a chest's entries, by weight; empty when there is none to draw.
    ItemIDAndNumUnit GetChestItem() const;

    bool m_Barnable() const { return m_StorageType == EStorageType::Barn; }
    bool pMineBarnable() const { return m_StorageType == EStorageType::MineBarn; }
    bool m_Sellable() const { return m_StorageType != EStorageType::None; }
    bool IsChest() const { return IsChestAnd() || IsChestOr(); }
    bool IsChestAnd() const { return m_Type == EItemType::ChestAnd; }
    bool IsChestOr() const { return m_Type == EItemType::ChestOr; }
    bool IsGem() const { return m_Type == EItemType::Gem; }
    bool IsBluePrint() const { return m_Type == EItemType::BuildingBluePrint; }
    bool IsMineTool() const { return m_Type == EItemType::MineTool; }
    bool IsFlowerCntItem() const { return m_Type == EItemType::GatherHoneyNum; }
    bool IsBoatPoint() const { return m_Type == EItemType::BoatPoint; }
    bool IsCollectable() const { return m_Type == EItemType::Collectable; }
    bool IsCoopCoin() const { return m_Type == EItemType::CoopCoin; }
    bool IsFromHunting() const { return false; }
};

// The item table. Rows never move once loaded, and lists come in the order of the file.
namespace ItemConfigMgr {

using Rows = std::vector<const ItemConfigUnit*>;

inline constexpr std::string_view ITEM_CONFIG_PATH = "TextAssets/all_items";

void DoInit();
// An empty row; null when the id is taken.
ItemConfigUnit* NewItemConfigUnit(int id);

const ItemConfigUnit* GetItemConfigUnit(int id);
Rows GetAllItemConfigUnit();
Rows GetItemConfigListByType(EItemType itemType);
bool IsItemType(int id, EItemType itemType);
// Rows of one level keep their order.
void SortByLevelNeed(Rows& list);

// Draws by weight among what the level allows; none when nothing can be drawn.
const ItemConfigUnit* GetMarketItem(int playerLevel, bool forceSpecial);
const ItemConfigUnit* GetGuestRequestItem(int playerLevel);
std::optional<ItemIDAndNumUnit> GetTrainItemReward(int playerLvl);

// These three know the farm tools too. Any other id without a row gives nothing.
const Sprite* GetIcon(int id);
std::string GetIconNameByItemOrFarmToolId(int id);
std::string GetSmallIconPathByItemId(int id);

std::string GetModelPathByItemId(int id);
// The template of a crop at a stage of its growth. Wheat stands in for one that is missing.
std::string GetCropTemplateObj(int cropItemId, int cropState);

}  // namespace ItemConfigMgr
}  // namespace tamwick
