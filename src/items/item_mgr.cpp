/*
 * Keeps the stacks of goods and routes each change to whoever holds that kind of item. A change is
 * first offered to the owners of currencies and points by item type; an empty optional from them
 * means the item lives in a stack here. Costs and rewards are summed per item before they are
 * checked or paid. Barn room is checked against the total of all barnable stacks. Loading goes
 * through the same AddItem path, with a flag that keeps it quiet.
 */
#include "items/item_mgr.h"

#include <algorithm>
#include <limits>

#include "features/guild/cooperative_building.h"
#include "features/orders/boat/boat_order_mgr.h"

#include "engine/base/log.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "foundation/weighted_draw.h"
#include "items/barn/barn_config.h"
#include "items/fly/fly_item_root.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/store/store_stock.h"

namespace tamwick {
namespace {

using ItemConfigMgr::GetItemConfigUnit;

// An unknown id gives None, which no owner claims, so the lookup goes on to the stacks and finds
// what they hold, if anything.
EItemType TypeOf(int id) {
    const ItemConfigUnit* item = GetItemConfigUnit(id);
    return item ? item->m_Type : EItemType::None;
}

uint32_t GuildCoins() { return CooperativeBuilding::instance ? CooperativeBuilding::instance->pCooCoin() : 0; }

// None for what is kept in a stack.
std::optional<uint32_t> CountAtOwner(EItemType type) {
    const PlayerMgr& player = PlayerMgr::instance();
    switch (type) {
        case EItemType::Coin: return player.pCoin();
        case EItemType::Diamond: return player.pDiamond();
        case EItemType::Exp: return player.pExp();
        case EItemType::Heart: return player.pHeartNum;
        case EItemType::BoatPoint: {
            const BoatOrderUnit* boat = BoatOrderMgr::instance().pData();
            return boat ? boat->m_Point : 0u;
        }
        case EItemType::CoopPoint:
            // Clamped before the cast, as a negative total would turn into a huge unsigned count.
            return static_cast<uint32_t>(CooperativeBuilding::instance
                                             ? std::max(0, CooperativeBuilding::instance->GetCooTaskTotalFinishPoint())
                                             : 0);
        case EItemType::CoopCoin: return GuildCoins();
        default: return std::nullopt;
    }
}

bool AddHearts(int change) {
    uint32_t& hearts = PlayerMgr::instance().pHeartNum;
    // Widened to 64 bits so that the sum can go below zero: 3 hearts and a change of -5 give -2
    // and are refused, where unsigned arithmetic would wrap.
    if (int64_t{hearts} + change < 0) return false;
    hearts += change;
    return true;
}

// Whether the owner took the change; none for what is kept in a stack.
std::optional<bool> ChangeAtOwner(EItemType type, int change, bool refreshUI) {
    PlayerMgr& player = PlayerMgr::instance();
    switch (type) {
        case EItemType::Coin: return player.AddCoin(change, refreshUI);
        case EItemType::Diamond: return player.AddDiamond(change, refreshUI);
        case EItemType::Exp:
            // Experience only grows. A change of zero succeeds without a call, and a negative one
            // is refused.
            if (change > 0) player.AddExp(change);
            return change >= 0;
        case EItemType::Heart: return AddHearts(change);
        case EItemType::BoatPoint: return BoatOrderMgr::instance().AddBoatPoint(change);
        case EItemType::CoopCoin:
            // Without a guild this is false and not empty, so that a removal is refused here and
            // not looked for among the stacks.
            return CooperativeBuilding::instance && CooperativeBuilding::instance->AddCoopCoin(change);
        default: return std::nullopt;
    }
}

// Each item once, where it first appears, and no padding.
ItemList Summed(ItemSpan entries) {
    // For example, 2 of item 5, 1 of item 7 and 3 of item 5 become 5 of item 5 and 1 of item 7.
    ItemList sums;
    for (const ItemIDAndNumUnit& entry : entries) {
        if (!entry.IsValid()) continue;
        const auto same = std::ranges::find(sums, entry.m_ItemId, &ItemIDAndNumUnit::m_ItemId);
        if (same == sums.end()) {
            sums.push_back(entry);
        } else {
            same->m_ItemNum += entry.m_ItemNum;
        }
    }
    return sums;
}

// Its entries up to the first gap take part.
ItemList DrawFromChest(const ItemConfigUnit& chest) {
    const ItemList& entries = chest.m_LuckyHarvestList;
    // The weights are cut to the same length as the valid entries, so a drawn index always points
    // at a valid one. The weight list must be at least that long.
    const size_t count = std::ranges::find_if_not(entries, &ItemIDAndNumUnit::IsValid) - entries.begin();
    const auto drawn = Random::Weighted(std::span(chest.m_WeightList).first(count));
    return drawn ? ItemList{entries[*drawn]} : ItemList{};
}

}  // namespace

// The chest test comes before the owners and the stacks, so a chest is opened on gain and never
// stored. A negative count can reach an owner, but a stack refuses it. Only coins and diamonds
// make use of `refreshUI`.
ItemMgr::Stack ItemMgr::AddItem(int id, int cnt, bool ignoreCapacity, bool refreshUI) {
    const ItemConfigUnit* item = GetItemConfigUnit(id);
    if (!item) {
        Log::Warning("no config item:{}", id);
    } else if (item->IsChest()) {
        OpenChest(*item);
    } else if (ChangeAtOwner(item->m_Type, cnt, refreshUI).has_value()) {
        AnnounceGain(id, cnt);
    } else {
        return AddToStack(*item, cnt, ignoreCapacity);
    }
    return nullptr;
}

void ItemMgr::OpenChest(const ItemConfigUnit& chest) {
    for (const ItemIDAndNumUnit& entry : chest.IsChestAnd() ? chest.m_LuckyHarvestList : DrawFromChest(chest)) {
        // Goes back through AddItem, so a chest within a chest is opened in turn, and currencies
        // reach their owners. Capacity is ignored because a refused entry would simply be lost.
        if (entry.IsValid()) AddItem(entry.m_ItemId, entry.m_ItemNum, /*ignoreCapacity=*/true);
    }
}

ItemMgr::Stack ItemMgr::AddToStack(const ItemConfigUnit& item, int cnt, bool ignoreCapacity) {
    if (cnt < 0) return nullptr;
    // All or nothing: with 990 of 1000 places taken, 10 more fit and 11 add none.
    if (item.m_Barnable() && !ignoreCapacity && !BarnHasRoomFor(cnt)) return nullptr;

    std::shared_ptr<ItemBase> stack = FindStack(item.m_Id);
    if (!stack) stack = m_ItemList.emplace_back(std::make_shared<ItemBase>(item.m_Id));
    stack->AddCnt(cnt);

    if (!m_InitAddItem) UIRootMgr::OnItemNumChange();
    AnnounceGain(item.m_Id, cnt);
    if (item.IsBluePrint()) StoreStock::instance().RefreshStoreLabLabelBuyInfo();
    return stack;
}

void ItemMgr::AnnounceGain(int id, int cnt) {
    if (cnt > 0 && !m_InitAddItem) ItemAdded.Raise(id, cnt);
}

// Takes a positive count and negates it for the owner. A refusal by the owner is final; only an
// empty answer leads on to the stacks.
bool ItemMgr::RemoveGoods(int id, int cnt) {
    const std::optional<bool> taken = ChangeAtOwner(TypeOf(id), -cnt, /*refreshUI=*/true);
    return taken.has_value() ? *taken : RemoveFromStack(id, cnt);
}

bool ItemMgr::RemoveFromStack(int id, int cnt) {
    const std::shared_ptr<ItemBase> stack = FindStack(id);
    if (!stack) return false;
    const bool removed = stack->RemoveCnt(cnt);
    // The local pointer keeps the stack alive past this line. Once erased, the item counts as not
    // held, and a later gain puts it at the end of the list.
    if (stack->pCount() == 0) std::erase(m_ItemList, stack);

    if (removed) {
        UIRootMgr::RefreshWarehouseUI();
        if (TypeOf(id) == EItemType::MineTool) UIRootMgr::RefreshMineToolNumUI();
    }
    UIRootMgr::OnItemNumChange();
    if (GetAllBarnableItemCnt() == 0) BubbleTipMgr::instance().OnBarnClear();
    return removed;
}

bool ItemMgr::CanConsume(ItemSpan itemList) const {
    ItemList lackList, hasList;
    return CanConsume(itemList, lackList, hasList);
}

bool ItemMgr::CanConsume(ItemSpan itemList, ItemList& lackList, ItemList& hasList) const {
    // Summed into a copy before the outputs are cleared, so the input may be a view of either of
    // them.
    const ItemList needs = Summed(itemList);
    lackList.clear();
    hasList.clear();
    for (const auto [id, needed] : needs) {
        // Capped at the need, so the result fits an int. If 5 are needed and 4 held, `hasList`
        // gets 4 and `lackList` 1; an item that is not held at all is still listed in `hasList`,
        // with 0.
        const int has = static_cast<int>(std::min<uint32_t>(GetItemCnt(id), needed));
        hasList.push_back({id, has});
        if (has < needed) lackList.push_back({id, needed - has});
    }
    return lackList.empty();
}

// Checks nothing beforehand and drops the result of each removal, so call CanConsume first if the
// cost must be paid in full.
void ItemMgr::Consume(ItemSpan itemList) {
    for (const auto [id, count] : Summed(itemList)) {
        if (GetItemConfigUnit(id)) RemoveGoods(id, count);
    }
}

bool ItemMgr::IfHaveAllRaw(ItemSpan needConsumeList) const {
    const auto lacksStack = [&](ItemIDAndNumUnit need) { return need.m_ItemId > 0 && !FindStack(need.m_ItemId); };
    return std::ranges::none_of(needConsumeList, lacksStack) && CanConsume(needConsumeList);
}

bool ItemMgr::CanAddItem(int itemId, int itemNum, bool ignoreCapacity) const {
    return CanAddItem({itemId, itemNum}, ignoreCapacity);
}

bool ItemMgr::CanAddItem(ItemIDAndNumUnit item, bool ignoreCapacity) const {
    return CanAddItems({&item, 1}, ignoreCapacity);
}

bool ItemMgr::CanAddItems(ItemSpan items, bool ignoreCapacity) const {
    if (ignoreCapacity) return true;
    int64_t forBarn = 0;
    // Room is tested once for the whole list, since entries that fit one by one may not fit
    // together. An unknown item refuses the list.
    for (const auto [id, count] : Summed(items)) {
        const ItemConfigUnit* item = GetItemConfigUnit(id);
        if (!item) return false;
        if (item->m_Barnable()) forBarn += count;
    }
    // Goods that need no barn room pass even when the barn is over its capacity, as grants that
    // ignore capacity can leave it.
    return forBarn == 0 || BarnHasRoomFor(forBarn);
}

bool ItemMgr::IsBarnCapacityEnough(int itemId, int addNum) const {
    const ItemConfigUnit* item = GetItemConfigUnit(itemId);
    if (!item) return false;
    return !item->m_Barnable() || (addNum >= 0 && BarnHasRoomFor(addNum));
}

std::shared_ptr<ItemBase> ItemMgr::FindStack(int id) const {
    const auto found = std::ranges::find(m_ItemList, id, &ItemBase::pId);
    return found != m_ItemList.end() ? *found : nullptr;
}

// Adds up units, not stacks. `test` may be a lambda or a pointer to a member of the config, hence
// the invoke.
uint32_t ItemMgr::CountWhere(auto test) const {
    uint32_t total = 0;
    for (const auto& stack : m_ItemList) {
        const ItemConfigUnit* item = GetItemConfigUnit(stack->pId);
        if (item && std::invoke(test, *item)) total += stack->pCount();
    }
    return total;
}

uint32_t ItemMgr::GetItemCnt(int id) const {
    if (const auto count = CountAtOwner(TypeOf(id))) return *count;
    const Stack stack = FindStack(id);
    return stack ? stack->pCount() : 0;
}

uint32_t ItemMgr::GetItemCntByType(EItemType itemType) const {
    if (const auto count = CountAtOwner(itemType)) return *count;
    return CountWhere([&](const ItemConfigUnit& item) { return item.m_Type == itemType; });
}

bool ItemMgr::HaveItemsByItemType(EItemType itemType) const {
    // Asks whether an owner keeps the type, not whether its count is zero, so coins give false
    // however many there are.
    return !CountAtOwner(itemType) && GetItemCntByType(itemType) > 0;
}

uint32_t ItemMgr::GetAllBarnableItemCnt() const { return CountWhere(&ItemConfigUnit::m_Barnable); }

uint32_t ItemMgr::GetAllMineBarnableItemCnt() const { return CountWhere(&ItemConfigUnit::pMineBarnable); }

uint32_t ItemMgr::GetAllItemCnt() const {
    return CountWhere([](const ItemConfigUnit&) { return true; });
}

void ItemMgr::SetWareHouseLevel(int level) {
    const BarnConfigUnit* barn = BarnConfigMgr::GetNearestBarnConfigUnit(level);
    if (!barn || barn->m_Level != level) Log::Warning("The barn table lacks level {}", level);
    // With no level to fall back on, the old level and capacity both stay.
    if (!barn) return;
    m_BarnLvl = barn->m_Level;
    SetWareHouseCapacity(barn->m_Capacity);
}

void ItemMgr::SetWareHouseCapacity(uint32_t capacity) {
    m_BarnCapacity = capacity;
    if (UIRootMgr::PAGE_BARN_ICON) UIRootMgr::PAGE_BARN_ICON->RefreshBarnCapacityNumUI();
}

void ItemMgr::InitFromData(const PlayerDataFromLocal& data) {
    // Cleared first, because restoring adds to a stack that is already there.
    ClearAllGoods();
    SetWareHouseLevel(data.barnLvl);
    for (const GoodsUnitData& goods : data.itemList) InitItemByData(goods);
}

void ItemMgr::InitItemByData(const GoodsUnitData& data) {
    if (!GetItemConfigUnit(data.m_Id)) {
        return GameDataLocalStorge::instance().LeftOut(
            fmt::format("{} of item {}, which no table knows", data.m_Cnt, data.m_Id));
    }
    // Counts are whole ints everywhere past here; a stack that the file would take beyond that is left out whole.
    constexpr uint32_t kMost = std::numeric_limits<int>::max();
    const std::shared_ptr<ItemBase> held = FindStack(data.m_Id);
    // Subtracts from the limit, as adding two unsigned counts could wrap. With 2147483000 held,
    // 647 more are taken and 648 are left out.
    if (data.m_Cnt > kMost - (held ? std::min(held->pCount(), kMost) : 0)) {
        return GameDataLocalStorge::instance().LeftOut(
            fmt::format("{} of item {}, more than one stack can hold", data.m_Cnt, data.m_Id));
    }
    // Raised only around this call; otherwise each restored stack would be announced as a gain.
    // Capacity is ignored so that an overfull barn loads whole.
    m_InitAddItem = true;
    AddItem(data.m_Id, static_cast<int>(data.m_Cnt), /*ignoreCapacity=*/true);
    m_InitAddItem = false;
}

// Writes only the stacks and the level. The capacity is looked up again from the level on loading,
// and ids must fit 16 bits.
void ItemMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.barnLvl = m_BarnLvl;
    data.itemList.clear();
    for (const auto& stack : m_ItemList) data.itemList.push_back({static_cast<uint16_t>(stack->pId), stack->pCount()});
}

}  // namespace tamwick
