/*
 * Works out what the store offers at the player's level and announces it through signals. A
 * refresh walks the whole table: RefreshLimits writes locks, counts and price into each row,
 * CountRow adds the row to the counters, and the red point and the reminder queue are reported at
 * the end. News is found by comparing a row with what the previous refresh left in it, so the
 * first refresh after a level gain has to be the one with isLevelUp set; a plain one in between
 * would use up the difference.
 */
#include "town/store/store_stock.h"

#include <numeric>

#include "guide_state/guide_mgr.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/reminders/reminder_config.h"

namespace tamwick {

namespace {

using Tier = BuyLevelAndNumAndNeedUnit;

int PlayerLevel() { return static_cast<int>(PlayerMgr::instance().pLvl()); }

// Null when the row's building has no level 1 entry, which callers check.
const BuildingConfigUnit* BuildingOf(const StoreConfigUnit& row) {
    return BuildingConfigMgr::GetBuildingConfigUnit(row.m_RelevantBuildingId, 1);
}

// Behind the last entry it yields an empty tier, so a completely filled list ends the same way as
// a shorter one and the loops need no bounds test of their own.
Tier TierAfter(const StoreConfigUnit& row, size_t index) {
    return index + 1 < row.m_BuyNeedList.size() ? row.m_BuyNeedList[index + 1] : Tier{};
}

// The first tier with room for one more, or else the last.
const Tier& PricingTier(const StoreConfigUnit& row) {
    // With tiers that allow 2 and then 5, a player who owns 2 gets the second tier's price, since
    // 2 <= 2 moves on. One who owns 5 stays on the second, as nothing follows it. The level plays
    // no part, so the price can be that of a tier the player has not reached yet.
    size_t index = 0;
    while (row.m_BuyNeedList[index].m_BuyNum <= row.m_OwnNum && TierAfter(row, index).m_BuyNum != 0) ++index;
    return row.m_BuyNeedList[index];
}

int LimitAt(const StoreConfigUnit& row, int level) {
    for (size_t index = 0; index < row.m_BuyNeedList.size(); ++index) {
        const Tier& tier = row.m_BuyNeedList[index];
        // A next level of 0 means that no tier follows and this one has no upper end. With tiers
        // from level 3 (2 pieces) and level 8 (5 pieces), level 7 gives 2, while level 8 and level
        // 20 give 5.
        const int nextLevel = TierAfter(row, index).m_LevelNeed;
        if (level >= tier.m_LevelNeed && (nextLevel == 0 || level < nextLevel)) return tier.m_BuyNum;
    }
    return -1;
}

// Sorts a row into one of three cases: locked by level, unlimited, or counted. Only a counted row
// has its building count and limit renewed; the other two keep their old numbers and take the
// price of the first tier. The count must be set before PricingTier, which reads it.
void RefreshLimits(StoreConfigUnit& row, int level) {
    row.m_LevelLimit = level < row.m_BuyNeedList[0].m_LevelNeed;
    row.m_CanBuyUnlimited = !row.m_LevelLimit && row.IsUnlimited();
    const bool counted = !row.m_LevelLimit && !row.m_CanBuyUnlimited;
    if (counted) {
        row.m_OwnNum = BuildingMgr::instance().GetBuildingCount(row.m_RelevantBuildingId);
        row.m_OwnLimitNum = LimitAt(row, level);
    }
    // A player who owns 5 of 5 is at the limit. The row is still shown with a price, but IsLocked
    // is true for it.
    row.m_NumLimit = counted && row.m_OwnNum >= row.m_OwnLimitNum;
    const Tier& tier = counted ? PricingTier(row) : row.m_BuyNeedList[0];
    row.m_CurrPrice = tier.m_PriceNum;
    row.m_CurrPriceType = tier.m_PriceType;
}

bool IsAnnounced(const StoreConfigUnit& row) {
    const BuildingConfigUnit* building = BuildingOf(row);
    return building && building->m_Type != EBuildingConfigType::Decorate5;
}

// How many more of each building may be owned from that level on. A building keeps its first entry.
void AddTierIncreases(StoreStock::NewBuildings& buildings, int level) {
    for (const StoreConfigUnit* row : StoreConfigMgr::GetAllStoreConfigUnit()) {
        const auto& tiers = row->m_BuyNeedList;
        // Starts at the second tier, because the first one unlocks the building and raises
        // nothing. If the tiers allow 2 and then 5 from level 8, level 8 enters 3.
        for (size_t k = 1; k < tiers.size(); ++k) {
            if (tiers[k].m_LevelNeed != level) continue;
            buildings.emplace(row->m_RelevantBuildingId, tiers[k].m_BuyNum - tiers[k - 1].m_BuyNum);
        }
    }
}

template <class Map>
int ValueOr(const Map& map, int key, int fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

bool CanPay(const StoreConfigUnit& row) {
    // Compares by value even if the item count and the price differ in signedness.
    return std::cmp_greater_equal(ItemMgr::instance().GetItemCnt(row.m_CurrPriceType), row.m_CurrPrice);
}

}  // namespace

void StoreStock::RefreshBuildingStoreBuyInfoList(bool isLevelUp) {
    // CountRow only adds, so the counters have to start from zero. The reminder queue is not
    // cleared and lives on from one refresh to the next.
    m_RootLabelCanBuyNum = {};
    m_RootLabel5ChildLabelCanBuNum.clear();
    pFarmlandCanBuyNum_BubbleTips = 0;
    pTreeBaccaCanBuyNum_BubbleTips = 0;
    pFlowerCanBuyNum_BubbleTips = 0;

    std::vector<const StoreConfigUnit*> justUnlocked;
    for (StoreConfigUnit* row : StoreConfigMgr::GetAllStoreConfigUnit()) {
        // Both old values must be read before RefreshLimits overwrites them.
        const bool wasLocked = row->m_LevelLimit;
        const int oldLimit = row->m_OwnLimitNum;
        RefreshLimits(*row, PlayerLevel());
        if (row->m_LevelLimit) continue;

        const bool hasMoreRoom = row->m_OwnLimitNum != oldLimit && row->m_OwnNum < row->m_OwnLimitNum;
        // On a level gain a row becomes new again if it was locked or its limit changed and leaves
        // room. With 2 owned and a limit that goes from 2 to 5 it is news; with a limit that stays
        // at 5 it is not. This precedes CountRow, which counts unseen rows.
        if (isLevelUp && (wasLocked || hasMoreRoom)) row->m_IsScaned(false);
        if (wasLocked) justUnlocked.push_back(row);
        CountRow(*row);
    }
    if (isLevelUp) CollectNewBuildings(justUnlocked, PlayerLevel());
    RefreshRedPoint();
    CheckNpcBigTips();
}

void StoreStock::CountRow(StoreConfigUnit& row) {
    // Keeps the index label - 1 inside the counter array.
    if (row.m_Label < 1 || row.m_Label > StoreLabel::Count) return;
    // Must run before the count below, because it marks a field as unseen and the field then
    // counts as new.
    if (row.m_Label == StoreLabel::Farming && !row.m_NumLimit) CountFarmingHint(row);
    if (row.m_Label == StoreLabel::Decoration) {
        const BuildingConfigUnit* building = BuildingOf(row);
        const bool isSign = building && building->IsSignboardBuilding();
        // A signboard that waits in storage is marked as seen, so it adds nothing to the red
        // points.
        if (isSign && BuildingMgr::instance().GetRecycleBuildingCnt(building->m_Id) > 0) row.m_IsScaned(true);
    }
    if (row.IsUnlisted()) return;

    if (!row.m_NumLimit && !row.m_IsScaned()) {
        ++m_RootLabelCanBuyNum[row.m_Label - 1];
        if (row.m_Label == StoreLabel::Decoration) AddDecroCanBuyNum(row.m_Son_Label);
    }
    // With one building owned the row still goes through, since that building may be unfinished;
    // once it is complete, the call takes the row off the queue.
    if (row.m_OwnNum <= 1) InitValueInNpcBigTipsList(row);
}

void StoreStock::CountFarmingHint(StoreConfigUnit& row) {
    const BuildingConfigUnit* building = BuildingOf(row);
    if (!building) return;
    if (building->IsTreeGrowTypeBuilding()) ++pTreeBaccaCanBuyNum_BubbleTips;
    if (building->IsFlowersBuilding()) ++pFlowerCanBuyNum_BubbleTips;
    if (building->IsFarmLandBuilding()) {
        ++pFarmlandCanBuyNum_BubbleTips;
        row.m_IsScaned(false);  // a field that can be bought is always news
    }
}

// Unlocked buildings go in first with 0. The tier increases follow and do not replace them, as
// emplace leaves an existing key alone. For the current level the unlocks come from the refresh's
// comparison, for the next level from the first tier's requirement.
void StoreStock::CollectNewBuildings(const std::vector<const StoreConfigUnit*>& justUnlocked, int level) {
    m_NewBuildingIdWhenLevelUp.clear();
    for (const StoreConfigUnit* row : justUnlocked) {
        if (IsAnnounced(*row)) m_NewBuildingIdWhenLevelUp.emplace(row->m_RelevantBuildingId, 0);
    }
    AddTierIncreases(m_NewBuildingIdWhenLevelUp, level);

    m_NewBuildingIdWhenNextLevel.clear();
    for (const StoreConfigUnit* row : StoreConfigMgr::GetAllStoreConfigUnit()) {
        const bool unlocksNext = row->m_BuyNeedList[0].m_LevelNeed == level + 1;
        if (unlocksNext && IsAnnounced(*row)) m_NewBuildingIdWhenNextLevel.emplace(row->m_RelevantBuildingId, 0);
    }
    AddTierIncreases(m_NewBuildingIdWhenNextLevel, level + 1);
}

// Relies on the limits and prices of the last full refresh and renews only the count. An unseen
// row counts whatever it costs; a seen one counts again, and turns unseen, once the player can pay
// for it. One unseen, one seen and affordable and one seen but too dear give 2.
void StoreStock::RefreshStoreLabLabelBuyInfo() {
    int count = 0;
    for (StoreConfigUnit* row : StoreConfigMgr::GetStoreConfigUnitByLabel(StoreLabel::Blueprint)) {
        if (row->m_NumLimit || row->m_LevelLimit || row->m_OwnNum >= row->m_OwnLimitNum) continue;
        if (row->m_IsScaned() && !CanPay(*row)) continue;
        row->m_IsScaned(false);
        ++count;
    }
    if (count == 0) return;
    // Replaces the old number instead of adding to it, because the unseen rows were part of that
    // number already.
    m_RootLabelCanBuyNum[StoreLabel::Blueprint - 1] = count;
    RefreshRedPoint();
}

void StoreStock::RefreshRedPoint() {
    const int total = std::accumulate(m_RootLabelCanBuyNum.begin(), m_RootLabelCanBuyNum.end(), 0);
    RedPointChanged.Raise(GuideMgr::pWasBeginGuide ? 0 : total);
}

// Matches the level exactly, so at level 7 the lists hold items that need 7 and items that need 8.
void StoreStock::RefreshItemByLvUp() {
    pItemIdListWhenLevelUp.clear();
    pItemIdListWhenNextLevelUp.clear();
    for (const ItemConfigUnit* item : ItemConfigMgr::GetAllItemConfigUnit()) {
        if (item->IsFlowerCntItem()) continue;
        if (item->m_LevelNeed == PlayerLevel()) pItemIdListWhenLevelUp.push_back(item->m_Id);
        if (item->m_LevelNeed == PlayerLevel() + 1) pItemIdListWhenNextLevelUp.push_back(item->m_Id);
    }
}

int StoreStock::GetDecroCanBuyNum(int childLabel) const {
    return ValueOr(m_RootLabel5ChildLabelCanBuNum, childLabel, 0);
}

int StoreStock::GetNewBuildingCntIdWhenLevelUp(int configId) const {
    // The fallback is -1 because 0 is a real entry: a building that has just become available.
    return ValueOr(m_NewBuildingIdWhenLevelUp, configId, -1);
}

int StoreStock::GetNewBuildingCntIdWhenNextLevel(int configId) const {
    return ValueOr(m_NewBuildingIdWhenNextLevel, configId, -1);
}

// Reminders

bool StoreStock::HasReminder(int goodsId) {
    return BuildingReminderConfigMgr::GetConfigUnitByStoreId(goodsId) != nullptr;
}

void StoreStock::InitValueInNpcBigTipsList(const StoreConfigUnit& row) {
    // A dismissed row is kept out here, or the next refresh would queue it again.
    if (!row.m_IsClickedByNpcDialog) AddValueInNpcBigTipsList(row);
}

void StoreStock::AddValueInNpcBigTipsList(const StoreConfigUnit& row) {
    const BuildingConfigUnit* building = BuildingOf(row);
    if (!building || !building->HasFirstBuildUpAward() || !HasReminder(row.m_Id)) return;
    // A first completed building ends the reminder. Otherwise the id is added at the back unless
    // it is queued already, so repeated refreshes leave the order alone and the oldest entry stays
    // at the front.
    if (BuildingMgr::instance().GetBuildingCompleteCount(building->m_Id) > 0) {
        std::erase(pNpcBigTipsByStoreIdList, row.m_Id);
    } else if (std::ranges::count(pNpcBigTipsByStoreIdList, row.m_Id) == 0) {
        pNpcBigTipsByStoreIdList.push_back(row.m_Id);
    }
}

void StoreStock::CheckNpcBigTips() {
    ReminderChecked.Raise(pNpcBigTipsByStoreIdList.empty() ? 0 : pNpcBigTipsByStoreIdList.front());
}

void StoreStock::NpcBigDialogBtnRemoveFront() {
    if (!pNpcBigTipsByStoreIdList.empty()) NpcBigDialogBtnRemoveStoreId(pNpcBigTipsByStoreIdList.front());
}

// The id is taken by value, so it stays valid when the caller passes the queue's own front and
// that element is erased below. With an empty queue nothing is marked and no signal is raised.
void StoreStock::NpcBigDialogBtnRemoveStoreId(int goodsId) {
    if (pNpcBigTipsByStoreIdList.empty()) return;
    if (StoreConfigUnit* row = StoreConfigMgr::GetStoreConfigUnit(goodsId)) row->m_IsClickedByNpcDialog = true;
    std::erase(pNpcBigTipsByStoreIdList, goodsId);
    ReminderDismissed.Raise();
}

void StoreStock::RefreshNpcBigDialogBtn(bool fromExitHouse) {
    // Cleared even when the queue is empty and no reminder is shown.
    pIsNotNeedFreshNpcBigDialogBtn = false;
    if (!pNpcBigTipsByStoreIdList.empty()) ReminderShown.Raise(pNpcBigTipsByStoreIdList.front(), fromExitHouse);
}

}  // namespace tamwick
