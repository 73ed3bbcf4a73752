/*
 * Loads the collection sets from a table and answers which set shows an item and which piece a
 * find may yield. DoInit fills the table that the other functions read, so it has to run before
 * lookups can succeed. A draw gathers the missing pieces of all sets open to the given way and
 * picks one at random.
 */
#include "features/collections/collection_config.h"

#include <fmt/format.h>

#include "engine/base/random.h"
#include "foundation/table.h"
#include "items/item_config.h"
#include "items/item_mgr.h"

namespace tamwick {
namespace {

Table<CollectionConfigUnit> g_Sets;

// A piece that may still turn up: it has a row, a most above 0, and the player holds fewer.
bool StillToFind(int itemId) {
    if (itemId <= 0) return false;
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    if (!item || item->m_MaxGainNum <= 0) return false;
    // The count and the limit may differ in signedness; cmp_less compares their true values.
    return std::cmp_less(ItemMgr::instance().GetItemCnt(itemId), item->m_MaxGainNum);
}

}  // namespace

bool CollectionConfigUnit::Shows(int itemId) const {
    // Empty slots read as 0, so without this check item 0 would match any set with a gap.
    if (itemId <= 0) return false;
    for (int slot = 1; slot <= SHOWN_SLOTS; ++slot) {
        if (ShownItem(slot) == itemId) return true;
    }
    return false;
}

int CollectionConfigUnit::ThresholdOf(int way) const {
    switch (way) {
        case CAWAY_MINE: return m_ShowLayer;
        case CAWAY_BOAT: return m_ShowBoatNum;
        case CAWAY_TRAIN: return m_ShowExpeditionNum;
        // CreateNewCollectionItem takes 0 as closed, so an unknown way opens nothing.
        default: return 0;
    }
}

namespace CollectionConfigMgr {

void DoInit() {
    // Starts from an empty table, so a second call keeps no sets from the first.
    g_Sets = {};
    for (const TableRow& row : LoadRows(COLLECTION_CONFIG_PATH)) {
        const int id = row.Int("collection_id");
        // A repeated id fills the same set again, in its first place.
        CollectionConfigUnit* set = g_Sets.Find(id);
        if (!set) set = &g_Sets.Reset(id);
        set->m_CollectionType = row.Int("collection_type");
        set->m_AcquireWay = row.Int("acquire_way");
        set->m_ShowLayer = row.Int("show_layer");
        set->m_ShowBoatNum = row.Int("show_boat_num");
        set->m_ShowExpeditionNum = row.Int("show_expedition_num");
        set->m_RankInType = row.Int("rank_in_type");
        for (int n = 1; n <= CollectionConfigUnit::SLOT_COUNT; ++n) {
            // Columns count from 1 and the array from 0: item_1_id lands at index 0.
            set->m_ItemId[n - 1] = row.Int(fmt::format("item_{}_id", n));
        }
        set->m_MaxRewardNum = row.Int("max_reward_num");
        for (int n = 1; n <= CollectionConfigUnit::STEP_COUNT; ++n) {
            set->m_Reward_1_ByStep[n - 1] =
                row.Item(fmt::format("step{}_reward_1_id", n), fmt::format("step{}_reward_1_num", n));
            set->m_Reward_2_ByStep[n - 1] =
                row.Item(fmt::format("step{}_reward_2_id", n), fmt::format("step{}_reward_2_num", n));
        }
    }
}

const CollectionConfigUnit* GetCollectionConfigUnit(int collectionId) { return g_Sets.Find(collectionId); }

CollectionConfigUnit* NewCollectionConfigUnit(int collectionId) {
    // An existing set is left untouched rather than cleared, because Reset runs only for a free
    // id.
    return g_Sets.Find(collectionId) ? nullptr : &g_Sets.Reset(collectionId);
}

std::vector<const CollectionConfigUnit*> GetAllCollectionConfigUnit() {
    std::vector<const CollectionConfigUnit*> all;
    // The pointers lead into the table itself, whose contents DoInit replaces, so they should not
    // be kept across a reload.
    for (const CollectionConfigUnit& set : g_Sets.All()) all.push_back(&set);
    return all;
}

const CollectionConfigUnit* GetCollectionConfByItemId(int itemId) {
    return g_Sets.FindIf([itemId](const CollectionConfigUnit& set) { return set.Shows(itemId); });
}

int CreateNewCollectionItem(int acquireWay, int param) {
    if (acquireWay <= CAWAY_NONE || acquireWay >= CAWAY_END || param <= 0) return 0;
    // Only the shown slots: a piece of slots 6 to 10 would belong to no set once found. A piece in two sets is
    // there twice, and so twice as likely.
    std::vector<int> candidates;
    for (const CollectionConfigUnit& set : g_Sets.All()) {
        const int threshold = set.ThresholdOf(acquireWay);
        // A threshold of 5 keeps the set closed at param 4 and opens it from 5 on; 0 keeps it
        // closed at any param.
        if (threshold <= 0 || param < threshold) continue;
        for (int slot = 1; slot <= CollectionConfigUnit::SHOWN_SLOTS; ++slot) {
            if (StillToFind(set.ShownItem(slot))) candidates.push_back(set.ShownItem(slot));
        }
    }
    // Happens when no set is open yet or every shown piece is already held to its limit.
    if (candidates.empty()) return 0;
    return candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace CollectionConfigMgr
}  // namespace tamwick
