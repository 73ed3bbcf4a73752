#pragma once

#include <optional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "save/progress_records.h"

namespace tamwick {

struct CollectionConfigUnit;
struct PlayerDataFromLocal;
namespace wire {
struct G2C_NotifyNewCollectionItem;
}

// The sets with at least one find, in the order of their first find.
struct CollectionData {
    std::vector<CollectionUnit> m_CollectionUnitList;
    int m_CollectionCnt() const { return static_cast<int>(m_CollectionUnitList.size()); }
};

// What the player has found of the collections, and the reward steps taken. The pieces themselves are ordinary items,
// whose count is how many copies the player holds; the record remembers how and when each was first found.
//
// Every collectible that reaches the inventory is recorded, whatever brought it. A find by the mine, the boat or a
// train also says how (AddNewCollectionItem, right after granting it).
class CollectionMgr final : public SceneSingleton<CollectionMgr> {
public:
    static void Init();
    // Once the inventory stands: the record and the new marks of the save, reconciled with what the inventory holds.
    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    // Before another login: nothing of this one is kept.
    void OnLoginClear();

    // Records the first find of a piece (granted already); a piece found before changes nothing.
    void AddNewCollectionItem(int itemId, int acquireWay, int param);
    // Any item gained: a collectible is recorded, and AddNewCollectionItem may then say how it was found.
    void OnItemAdded(int itemId, int count);
    // The record is the client's own: a server's word on a find changes nothing, and none ever comes.
    void OnRecvNotifyNewCollectionData(const wire::G2C_NotifyNewCollectionItem&) {}

    // The find of that item in any set, or in the set given; null when there is none.
    const CollectionItemUnit* GetCollectionUnit(int itemId) const;
    const CollectionItemUnit* GetCollectionItemUnitByItemId(const CollectionConfigUnit& set, int itemId) const;
    int GetGotRewardCntByCollectionId(int collectionId) const;
    // One more reward step taken; the new count, or 0 when the set has no record (nothing changes then).
    int AddGotRewardCntByCollectionId(const CollectionConfigUnit& set);

    // How many different collectibles the inventory holds.
    int GetCollectionCompleteTypeCnt() const;
    // Three a set, and the steps taken so far.
    int GetAllCollectionStar() const;
    int GetCurCollectionStar() const;

    // The fewest copies held of the five shown pieces, at most 3; an empty slot makes 0.
    static int GetStars(const CollectionConfigUnit& set);
    bool IsRewardReady(const CollectionConfigUnit& set) const;

    const std::optional<CollectionData>& pCurCollectionData() const { return m_CurCollectionData; }
    // Found but not yet looked at on the collection page.
    const std::vector<int>& pNewCollectionItemList() const { return m_NewCollectionItemList; }
    bool IsNew(int itemId) const;
    void RemoveNewMark(int itemId);

    // A find was recorded, or a reward step taken.
    Signal<> Changed;

private:
    CollectionUnit* FindSet(int collectionId);
    const CollectionUnit* FindSet(int collectionId) const;
    void Record(int itemId, int acquireWay, int param);
    void Attribute(CollectionItemUnit& find, const CollectionConfigUnit& set, int acquireWay, int param) const;
    void AddNewMark(int itemId);

    std::optional<CollectionData> m_CurCollectionData;
    std::vector<int> m_NewCollectionItemList;
    // A piece that was recorded as it arrived, before its finder said how it was found.
    int m_Unattributed = 0;
};

}  // namespace tamwick
