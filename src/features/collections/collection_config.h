#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "foundation/item_unit.h"

namespace tamwick {

// How a collectible was found. The numbers are saved.
enum ECollectionAcquireWay { CAWAY_NONE = 0, CAWAY_MINE = 1, CAWAY_BOAT = 2, CAWAY_TRAIN = 3, CAWAY_END = 4 };

// One collection set: the tab that shows it, from where on its pieces turn up, its pieces and its three rewards.
struct CollectionConfigUnit {
    static constexpr int SLOT_COUNT = 10;
    // Only the first five slots are shown, counted for stars and searched for an item's set.
    static constexpr int SHOWN_SLOTS = 5;
    static constexpr int STEP_COUNT = 10;

    int m_Id = 0;
    int m_CollectionType = 0;  // the page's tab, 1 to 3
    int m_AcquireWay = 0;
    // The first mine layer, boat number and trains' trip number at which the set's pieces can turn up; 0: never.
    int m_ShowLayer = 0;
    int m_ShowBoatNum = 0;
    int m_ShowExpeditionNum = 0;
    int m_RankInType = 0;
    std::array<int, SLOT_COUNT> m_ItemId{};  // 0 for an empty slot
    int m_MaxRewardNum = 0;
    // Step k (star k) pays the entries at k - 1.
    std::array<ItemIDAndNumUnit, STEP_COUNT> m_Reward_1_ByStep{};
    std::array<ItemIDAndNumUnit, STEP_COUNT> m_Reward_2_ByStep{};

    // The item of slot 1 to 5 that is there, or 0.
    int ShownItem(int slot) const { return slot >= 1 && slot <= SHOWN_SLOTS ? m_ItemId[slot - 1] : 0; }
    bool Shows(int itemId) const;
    // The first threshold of the way, or 0 for a way that is none of the three.
    int ThresholdOf(int way) const;
};

namespace CollectionConfigMgr {

inline constexpr std::string_view COLLECTION_CONFIG_PATH = "TextAssets/collection";

void DoInit();
const CollectionConfigUnit* GetCollectionConfigUnit(int collectionId);
// A new, empty set; null when the id is taken.
CollectionConfigUnit* NewCollectionConfigUnit(int collectionId);
// Every set, in the table's order.
std::vector<const CollectionConfigUnit*> GetAllCollectionConfigUnit();
// The first set that shows the item, or null.
const CollectionConfigUnit* GetCollectionConfByItemId(int itemId);
// A collectible that may turn up now by that way (mine layer, boat number or trip number): a piece of a set that has
// opened to it, of which the player holds fewer than its most. 0 when nothing is found. The caller has rolled its
// own chance already.
int CreateNewCollectionItem(int acquireWay, int param);

}  // namespace CollectionConfigMgr
}  // namespace tamwick
