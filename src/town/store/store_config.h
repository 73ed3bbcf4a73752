#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/ids.h"

namespace tamwick {

// The store's tabs that have rules of their own.
namespace StoreLabel {
constexpr int Farming = 1;  // fields, trees, bushes and flower beds
constexpr int Blueprint = 4;
constexpr int Decoration = 5;
constexpr int Count = 6;          // the tabs are numbered from 1
constexpr int StorageChild = 2;   // the child label of Decoration whose tab lists what is stored
constexpr int UnlistedChild = 6;  // the child label of Decoration that gets no tab
}  // namespace StoreLabel

// A price tier: from this level on, the player may own this many in all, each at this price.
struct BuyLevelAndNumAndNeedUnit {
    int m_LevelNeed = 0;
    int m_BuyNum = 0;     // 0: the tier is empty, or, in the first tier, there is no limit
    int m_PriceType = 0;  // an item id
    int m_PriceNum = 0;
};

// One row of the store.
struct StoreConfigUnit {
    int m_Id = 0;
    int m_RelevantBuildingId = 0;
    std::string m_NameKey;
    int m_Label = 0;
    int m_Son_Label = 0;
    std::string m_Icon_Goods;
    std::string m_Goods_Desc;
    int m_Show_Rank = 0;
    int m_Show_Level = 0;
    std::array<BuyLevelAndNumAndNeedUnit, 45> m_BuyNeedList{};

    // Kept up to date by StoreStock.
    bool m_CanBuyUnlimited = false;
    int m_OwnNum = 0;
    int m_OwnLimitNum = 0;  // -1 when no tier applies
    int m_CurrPrice = 0;
    int m_CurrPriceType = 0;
    bool m_LevelLimit = false;
    bool m_NumLimit = false;
    bool m_IsClickedByNpcDialog = false;  // its reminder has been dismissed

    std::string pName() const;
    // The player has seen the row. Kept in the preferences.
    bool m_IsScaned() const;
    void m_IsScaned(bool seen);
    bool IsUnlisted() const { return m_Label == StoreLabel::Decoration && m_Son_Label == StoreLabel::UnlistedChild; }
    bool IsLocked() const { return m_LevelLimit || m_NumLimit; }
    bool IsUnlimited() const { return m_BuyNeedList[0].m_BuyNum == 0; }
};

// The store table. Rows never move once loaded, and lists come in the order of the file.
namespace StoreConfigMgr {

void DoInit();

StoreConfigUnit* GetStoreConfigUnit(int goodsId);
StoreConfigUnit* GetStoreConfigUnitByBuildConfId(int configId);
// The row that sells the first building of that type.
StoreConfigUnit* GetStoreConfigUnitByBuildType(EBuildingConfigType type);
std::vector<StoreConfigUnit*> GetStoreConfigUnitByLabel(int label);
std::vector<StoreConfigUnit*> GetAllStoreConfigUnit();
std::vector<int> GetAllSonLabel(int rootLabel);

}  // namespace StoreConfigMgr

}  // namespace tamwick
