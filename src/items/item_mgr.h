#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "items/fly/fly_from.h"
#include "items/item_base.h"
#include "items/item_config.h"

namespace tamwick {

class UIPageCore;
struct GoodsUnitData;
struct PlayerDataFromLocal;

// A cost or a reward. Entries without an id or a count are padding, and are skipped.
using ItemSpan = std::span<const ItemIDAndNumUnit>;
using ItemList = std::vector<ItemIDAndNumUnit>;

struct GrantOptions {
    FlyFrom from;
    bool ignoreCapacity = false;
    float delayShow = 0;  // seconds before the icon shows
    // The caller has granted the item already. Experience is granted regardless, and so are coins and diamonds unless
    // they start from an icon.
    bool onlyEffect = false;
    bool exAward = false;  // labelled as a bonus
};

// The player's inventory and the barn's size. Coins, diamonds, experience, hearts and the like live with their
// owners, and are forwarded to them. Nothing here asks for an upload.
class ItemMgr : public Singleton<ItemMgr> {
public:
    using Stack = std::shared_ptr<const ItemBase>;

    // Set by the tutorial.
    bool NOT_ALLOW_ENTER_WAREHOUSE = false;
    // Something was gained, other than by loading.
    Signal<int /*id*/, int /*cnt*/> ItemAdded;

    // Grants an item and flies its icon to its counter; a negative count takes it away. False when nothing changed,
    // as with a full barn. Everything is credited within the call but experience, which counts when its star lands.
    //     AddItemAndPlayUIEffect(ItemId::Egg, 2, {.from = FlyFrom::World(pos), .ignoreCapacity = true});
    bool AddItemAndPlayUIEffect(int itemId, int itemNum, const GrantOptions& options = {});
    // Gives the stack that took the grant: none when refused, but also none for currencies and chests.
    // A chest gives its contents once, whatever the count.
    Stack AddItem(int id, int cnt, bool ignoreCapacity = false, bool refreshUI = true);
    // All or nothing.
    bool RemoveGoods(int id, int cnt);

    // An item that is listed twice is needed for the sum. `hasList` is what is left to pay once the lack is bought.
    bool CanConsume(ItemSpan itemList) const;
    bool CanConsume(ItemSpan itemList, ItemList& lackList, ItemList& hasList) const;
    void Consume(ItemSpan itemList);
    // Only stacks count here, so a currency in the list makes it false.
    bool IfHaveAllRaw(ItemSpan needConsumeList) const;

    bool CanAddItem(int itemId, int itemNum, bool ignoreCapacity = false) const;
    bool CanAddItem(ItemIDAndNumUnit item, bool ignoreCapacity = false) const;
    bool CanAddItems(ItemSpan items, bool ignoreCapacity = false) const;
    bool IsBarnCapacityEnough(int itemId, int addNum) const;

    // Checks that the player can pay for a purchase in coins or diamonds, and says so if not. `onFunc` makes the
    // purchase, at once or from the confirm dialog that is returned.
    Ref<UIPageCore> BuyItem(int currencyId, int price, int buyItemId, int buyCnt, Action onFunc);

    uint32_t GetItemCnt(int id) const;
    uint32_t GetItemCntByType(EItemType itemType) const;
    bool HaveItemsByItemType(EItemType itemType) const;
    uint32_t GetAllBarnableItemCnt() const;
    uint32_t GetAllMineBarnableItemCnt() const;
    uint32_t GetAllItemCnt() const;
    Stack GetItem(int id) const { return FindStack(id); }
    // In the order in which they were first gained.
    std::vector<Stack> pItemList() const { return {m_ItemList.begin(), m_ItemList.end()}; }

    int pBarnLvl() const { return m_BarnLvl; }
    uint32_t pBarnCapacity() const { return m_BarnCapacity; }
    // Also sets the capacity. A level that the barn table lacks becomes the nearest that it has.
    void SetWareHouseLevel(int level);
    void SetWareHouseCapacity(uint32_t capacity);

    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void InitItemByData(const GoodsUnitData& data);
    void ClearAllGoods() { m_ItemList.clear(); }

private:
    std::shared_ptr<ItemBase> FindStack(int id) const;
    Stack AddToStack(const ItemConfigUnit& item, int cnt, bool ignoreCapacity);
    bool RemoveFromStack(int id, int cnt);
    void OpenChest(const ItemConfigUnit& chest);
    void AnnounceGain(int id, int cnt);
    bool BarnHasRoomFor(int64_t count) const { return GetAllBarnableItemCnt() + count <= m_BarnCapacity; }
    uint32_t CountWhere(auto test) const;

    bool Grant(const ItemConfigUnit& item, int itemNum, const GrantOptions& options);

    std::vector<std::shared_ptr<ItemBase>> m_ItemList;
    int m_BarnLvl = 1;
    uint32_t m_BarnCapacity = 1000;
    bool m_InitAddItem = false;  // a saved stack is being restored, which tells nobody
};

}  // namespace tamwick
