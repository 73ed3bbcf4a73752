#pragma once

#include <array>
#include <map>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "town/store/store_config.h"

namespace tamwick {

// What the store may sell to this player now, what is new in it, and which buildings the townsfolk ask for.
// All of it follows from the level and the town, so none of it is saved.
class StoreStock : public Singleton<StoreStock> {
public:
    // Config id to 0 for a building that becomes available, or to how many more of it may be owned.
    using NewBuildings = tsl::ordered_map<int, int>;

    // The number for the red point on the HUD's store button; 0 hides it.
    static inline Signal<int> RedPointChanged;
    // The reminder queue was checked; carries the first goods id, or 0 for an empty queue.
    static inline Signal<int> ReminderChecked;
    static inline Signal<> ReminderDismissed;
    // The reminder head is to be shown: goods id, and whether the player is leaving the house.
    static inline Signal<int, bool> ReminderShown;

    // The goods id of the store cell that was tapped last; 0 before the first.
    int m_LastClickStoreGoodsId = 0;

    // Goods that can be bought now, for the town hall's hints.
    int pFarmlandCanBuyNum_BubbleTips = 0;
    int pTreeBaccaCanBuyNum_BubbleTips = 0;
    int pFlowerCanBuyNum_BubbleTips = 0;

    NewBuildings m_NewBuildingIdWhenLevelUp;
    NewBuildings m_NewBuildingIdWhenNextLevel;
    std::vector<int> pItemIdListWhenLevelUp;
    std::vector<int> pItemIdListWhenNextLevelUp;

    std::vector<int> pNpcBigTipsByStoreIdList;  // the reminder queue, by goods id
    bool pIsNotNeedFreshNpcBigDialogBtn = false;

    // Recomputes every row's limits and price and all the counters.
    void RefreshBuildingStoreBuyInfoList(bool isLevelUp);
    // Recounts the blueprint tab after items were gained.
    void RefreshStoreLabLabelBuyInfo();
    void RefreshItemByLvUp();

    // How many goods under that tab (1 to 6), or under that child label of the decorations, are new to the player.
    int pRootLabelCanBuyNum(int label) const { return m_RootLabelCanBuyNum.at(label - 1); }
    int GetDecroCanBuyNum(int childLabel) const;
    void AddDecroCanBuyNum(int childLabel) { ++m_RootLabel5ChildLabelCanBuNum[childLabel]; }

    // -1 for a building that the level does not touch.
    int GetNewBuildingCntIdWhenLevelUp(int configId) const;
    int GetNewBuildingCntIdWhenNextLevel(int configId) const;

    // Whether one of the townsfolk asks for these goods.
    static bool HasReminder(int goodsId);
    void InitValueInNpcBigTipsList(const StoreConfigUnit& row);
    void AddValueInNpcBigTipsList(const StoreConfigUnit& row);
    void CheckNpcBigTips();
    void NpcBigDialogBtnRemoveFront();
    void NpcBigDialogBtnRemoveStoreId(int goodsId);
    void RefreshNpcBigDialogBtn(bool fromExitHouse);

private:
    void CountRow(StoreConfigUnit& row);
    void CountFarmingHint(StoreConfigUnit& row);
    void CollectNewBuildings(const std::vector<const StoreConfigUnit*>& justUnlocked, int level);
    void RefreshRedPoint();

    std::array<int, StoreLabel::Count> m_RootLabelCanBuyNum{};
    std::map<int, int> m_RootLabel5ChildLabelCanBuNum;
};

}  // namespace tamwick
