/*
 * Records which collectibles the player has found, when and how, along with claimed rewards and
 * marks for new pieces. A gain arrives through OnItemAdded, which records it without an origin;
 * the finder may then call AddNewCollectionItem to fill that in. Both go through Record, which
 * keeps one find per piece and raises Changed. Loading reconciles the finds with the inventory, so
 * the item manager and the collection table must be filled before InitFromData. Stars are worked
 * out from the copies held, while claimed rewards are counted in the saved sets.
 */
#include "features/collections/collection_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/settings.h"
#include "features/collections/collection_config.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "save/player_data.h"

namespace tamwick {
namespace {

bool IsCollectable(int itemId) {
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    return item && item->IsCollectable();
}

uint64_t ServerNow() { return NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup()); }

// The result points into the set's list, so it must not be used after another find is appended
// there.
CollectionItemUnit* FindItem(CollectionUnit& set, int itemId) {
    const auto found = std::ranges::find(set.m_CollectionItemUnitList, itemId, &CollectionItemUnit::m_CollectItemId);
    return found != set.m_CollectionItemUnitList.end() ? &*found : nullptr;
}

const CollectionItemUnit* FindItem(const CollectionUnit& set, int itemId) {
    // The cast only lets both overloads share one search; nothing is written through it.
    return FindItem(const_cast<CollectionUnit&>(set), itemId);
}

}  // namespace

TAMWICK_COMPONENT(CollectionMgr);

void CollectionMgr::Init() { instance(); }

// Saving and loading

void CollectionMgr::InitFromData(const PlayerDataFromLocal& data) {
    m_CurCollectionData.reset();
    m_Unattributed = 0;
    m_NewCollectionItemList.clear();
    for (const int id : data.newCollectionItemList) AddNewMark(id);
    // An empty list leaves the data absent, and Record creates it with the first find.
    if (!data.collectionList.empty()) m_CurCollectionData = CollectionData{data.collectionList};

    ItemMgr& items = ItemMgr::instance();
    // A piece in the inventory that was never recorded is recorded now rather than lost. One that belongs to no set
    // cannot be, and stays as it is.
    for (const ItemMgr::Stack& stack : items.pItemList()) {
        if (stack->pCount() == 0 || !IsCollectable(stack->pId) || GetCollectionUnit(stack->pId)) continue;
        if (CollectionConfigMgr::GetCollectionConfByItemId(stack->pId)) {
            // The origin is unknown by now, so way and param stay 0. The piece still gets a new
            // mark and the current server time.
            Record(stack->pId, CAWAY_NONE, 0);
        } else {
            Log::Warning("collectible {} is in no collection, so its find cannot be recorded", stack->pId);
        }
    }
    // Every find is held at least once.
    if (m_CurCollectionData) {
        for (const CollectionUnit& set : m_CurCollectionData->m_CollectionUnitList) {
            for (const CollectionItemUnit& find : set.m_CollectionItemUnitList) {
                if (find.m_CollectItemId != 0 && items.GetItemCnt(find.m_CollectItemId) == 0) {
                    // This has to come before the marks are filtered below, or a restored piece
                    // would lose its mark for not being held.
                    items.InitItemByData({static_cast<uint16_t>(find.m_CollectItemId), 1});
                }
            }
        }
    }
    // A mark for a piece that is not held goes, and so does a second mark.
    std::erase_if(m_NewCollectionItemList, [&](int id) { return items.GetItemCnt(id) == 0; });
    std::vector<int> marks;
    for (const int id : m_NewCollectionItemList) {
        if (std::ranges::find(marks, id) == marks.end()) marks.push_back(id);
    }
    m_NewCollectionItemList = std::move(marks);
    Changed.Raise();
}

void CollectionMgr::WriteTo(PlayerDataFromLocal& data) const {
    // Absent data is saved as an empty list, which InitFromData turns back into absent data.
    data.collectionList =
        m_CurCollectionData ? m_CurCollectionData->m_CollectionUnitList : std::vector<CollectionUnit>{};
    data.newCollectionItemList = m_NewCollectionItemList;
}

void CollectionMgr::OnLoginClear() {
    m_CurCollectionData.reset();
    m_NewCollectionItemList.clear();
    m_Unattributed = 0;
}

// Finds

void CollectionMgr::OnItemAdded(int itemId, int count) {
    // Only the gain just made can wait for its finder to say how; a copy of a piece found before has nothing to tell.
    m_Unattributed = 0;
    if (count <= 0 || !IsCollectable(itemId) || GetCollectionUnit(itemId)) return;
    if (!CollectionConfigMgr::GetCollectionConfByItemId(itemId)) return;
    Record(itemId, CAWAY_NONE, 0);
    // Set after recording, so that an AddNewCollectionItem for this piece completes the find
    // instead of adding one. Any further gain clears it first.
    m_Unattributed = itemId;
}

void CollectionMgr::AddNewCollectionItem(int itemId, int acquireWay, int param) {
    // Taken and cleared at once, whatever follows, so a leftover id can't rewrite the origin of a
    // find later on.
    const int unattributed = std::exchange(m_Unattributed, 0);
    const CollectionConfigUnit* set = CollectionConfigMgr::GetCollectionConfByItemId(itemId);
    if (!set) return;
    if (unattributed == itemId) {
        // It has just arrived and was recorded as it came; now it is known how.
        if (CollectionUnit* unit = FindSet(set->m_Id)) {
            // For example, gaining piece 7 records way 0 and param 0; a call with CAWAY_MINE and
            // 12 then makes them 1 and 12, if the set's type is 1 to 3. The time of the find
            // stays.
            if (CollectionItemUnit* find = FindItem(*unit, itemId)) Attribute(*find, *set, acquireWay, param);
        }
        return;
    }
    // The piece didn't come in with the last gain. Record adds it if it is unknown and otherwise
    // changes nothing, so the first origin stands.
    Record(itemId, acquireWay, param);
}

void CollectionMgr::Record(int itemId, int acquireWay, int param) {
    const CollectionConfigUnit* set = CollectionConfigMgr::GetCollectionConfByItemId(itemId);
    if (!set) return;
    if (!m_CurCollectionData) m_CurCollectionData.emplace();
    CollectionUnit* unit = FindSet(set->m_Id);
    // A known piece returns before any mark, time stamp or event, which makes repeated calls
    // harmless.
    if (unit && FindItem(*unit, itemId)) return;
    if (!unit)
        unit = &m_CurCollectionData->m_CollectionUnitList.emplace_back(CollectionUnit{.m_CollectionId = set->m_Id});
    AddNewMark(itemId);
    // This reference holds only until the list grows, so the find is filled in completely before
    // the task check and Changed let other code run.
    CollectionItemUnit& find = unit->m_CollectionItemUnitList.emplace_back();
    find.m_CollectItemId = itemId;
    find.m_64FirstTimeTi = ServerNow();
    Attribute(find, *set, acquireWay, param);
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnCompleteCollectionType();
    Changed.Raise();
}

void CollectionMgr::Attribute(CollectionItemUnit& find, const CollectionConfigUnit& set, int acquireWay,
                              int param) const {
    find.m_FirstTimeAcquireId = acquireWay;
    // Only sets on one of the three tabs keep the param; for others it is stored as 0, though the
    // way is still kept.
    const bool hasPlace = set.m_CollectionType >= 1 && set.m_CollectionType <= 3;
    find.m_FirstTimeParam = hasPlace ? param : 0;
}

// Looking up

CollectionUnit* CollectionMgr::FindSet(int collectionId) {
    if (!m_CurCollectionData) return nullptr;
    auto& sets = m_CurCollectionData->m_CollectionUnitList;
    const auto found = std::ranges::find(sets, collectionId, &CollectionUnit::m_CollectionId);
    return found != sets.end() ? &*found : nullptr;
}

const CollectionUnit* CollectionMgr::FindSet(int collectionId) const {
    return const_cast<CollectionMgr*>(this)->FindSet(collectionId);
}

const CollectionItemUnit* CollectionMgr::GetCollectionUnit(int itemId) const {
    if (!m_CurCollectionData) return nullptr;
    // Searches every recorded set, whatever the table says now, whereas
    // GetCollectionItemUnitByItemId looks only in the given one.
    for (const CollectionUnit& set : m_CurCollectionData->m_CollectionUnitList) {
        if (const CollectionItemUnit* find = FindItem(set, itemId)) return find;
    }
    return nullptr;
}

const CollectionItemUnit* CollectionMgr::GetCollectionItemUnitByItemId(const CollectionConfigUnit& set,
                                                                       int itemId) const {
    const CollectionUnit* unit = FindSet(set.m_Id);
    return unit ? FindItem(*unit, itemId) : nullptr;
}

int CollectionMgr::GetGotRewardCntByCollectionId(int collectionId) const {
    const CollectionUnit* unit = FindSet(collectionId);
    return unit ? unit->m_GetRewardCnt : 0;
}

int CollectionMgr::AddGotRewardCntByCollectionId(const CollectionConfigUnit& set) {
    CollectionUnit* unit = FindSet(set.m_Id);
    // A set without any find has no entry to count in, so nothing is added and 0 comes back.
    // Otherwise the result is the count including this claim.
    if (!unit) return 0;
    unit->m_GetRewardCnt += 1;
    Changed.Raise();
    return unit->m_GetRewardCnt;
}

int CollectionMgr::GetCollectionCompleteTypeCnt() const {
    const auto held = ItemMgr::instance().pItemList();
    // Counts stacks in the inventory, not copies or recorded finds: a stack of three adds 1.
    // Collectibles that belong to no set count as well.
    return static_cast<int>(std::ranges::count_if(
        held, [](const ItemMgr::Stack& stack) { return stack->pCount() > 0 && IsCollectable(stack->pId); }));
}

int CollectionMgr::GetAllCollectionStar() const {
    // Three stars for each set in the table, matching the cap in GetStars.
    return 3 * static_cast<int>(CollectionConfigMgr::GetAllCollectionConfigUnit().size());
}

int CollectionMgr::GetCurCollectionStar() const {
    int steps = 0;
    if (m_CurCollectionData) {
        // Adds up the rewards claimed, so a star that is reached but not yet claimed is not
        // included.
        for (const CollectionUnit& set : m_CurCollectionData->m_CollectionUnitList) steps += set.m_GetRewardCnt;
    }
    return steps;
}

int CollectionMgr::GetStars(const CollectionConfigUnit& set) {
    // The scarcest shown piece decides: holding 3, 2, 5, 2 and 4 copies gives 2 stars. An empty
    // slot counts as 0 held, so a set with a gap among its shown slots has no stars.
    int stars = 3;
    for (int slot = 1; slot <= CollectionConfigUnit::SHOWN_SLOTS; ++slot) {
        const int id = set.ShownItem(slot);
        const int held = id > 0 ? static_cast<int>(std::min<uint32_t>(ItemMgr::instance().GetItemCnt(id), 3)) : 0;
        stars = std::min(stars, held);
    }
    return stars;
}

bool CollectionMgr::IsRewardReady(const CollectionConfigUnit& set) const {
    const int stars = GetStars(set);
    if (m_CurCollectionData && m_CurCollectionData->m_CollectionCnt() > 0) {
        // With 2 stars and 1 reward claimed another is ready; after the second claim none is until
        // the third star.
        return GetGotRewardCntByCollectionId(set.m_Id) < stars;
    }
    // Without recorded sets there is no claimed count to compare with, so the first star is
    // enough.
    return stars >= 1;
}

// New marks

bool CollectionMgr::IsNew(int itemId) const {
    return std::ranges::find(m_NewCollectionItemList, itemId) != m_NewCollectionItemList.end();
}

void CollectionMgr::AddNewMark(int itemId) {
    // Keeps each id in the list once.
    if (!IsNew(itemId)) m_NewCollectionItemList.push_back(itemId);
}

void CollectionMgr::RemoveNewMark(int itemId) { std::erase(m_NewCollectionItemList, itemId); }

}  // namespace tamwick
