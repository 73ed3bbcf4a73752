/*
 * Fills and restores the board, times the replacement of deleted orders and pays for finished
 * ones. One list holds normal, special, waiting and advert orders together, and a slot is free
 * when no order in that list has it. A deleted order stays in the list until its timer or a paid
 * refresh calls Replace, which removes it and draws another; a completed order is removed at once.
 * Signals pass the changes on to listeners. Advert orders are left out of the save and of
 * GetCurrOrderCnt.
 */
#include "features/orders/board/order_list_mgr.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "features/orders/board/order_btn_unit.h"
#include "features/orders/board/order_config.h"
#include "features/progression/tasks/story_task_mgr.h"
#include "features/progression/tech/tech_rules.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "fx/audio/game_sounds.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/game_data_local_storge.h"
#include "player/level_config.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

int PlayerLevel() { return static_cast<int>(PlayerMgr::instance().pLvl()); }

// A level without a row gives 0, so the loops that fill the board add nothing.
int BoardSize() {
    const ExpLvlConfigUnit* level = ExpLvlConfigMgr::GetExpLvlConfigUnit(PlayerLevel());
    return level ? level->m_OrderShowNum : 0;
}

// Saved orders are rebuilt through this too, so a restored order follows the table's present row,
// not the one it was drawn from.
OrderPtr MakeOrder(const OrderConfigUnit& row, int slot) {
    const auto order = std::make_shared<OrderUnit>();
    order->m_OrderId = row.m_Id;
    order->m_DstIdx = slot;
    order->m_IsSpecialOrder = row.m_Type == OrderConfigMgr::ORDER_TYPE_SPECIAL;
    // The needs keep their empty padding, so readers have to skip invalid entries. The rewards are
    // filtered here.
    order->m_NeedItem = row.m_ItemNeedList;
    std::ranges::copy_if(row.m_ItemRewardList, std::back_inserter(order->m_AwardItem), &ItemIDAndNumUnit::IsValid);

    // Experience comes from the goods asked for: 3 of an item with m_ExpOrder 4 and 2 of one with
    // 5 give 12 + 10 = 22, added as a single award. Ids without an item row add nothing.
    int exp = 0;
    for (const auto& [itemId, count] : row.m_ItemNeedList) {
        if (const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId)) exp += item->m_ExpOrder * count;
    }
    if (exp > 0) order->m_AwardItem.push_back({ItemId::Exp, exp});
    return order;
}

// Range leaves out its upper bound, so weights 30 and 70 draw from 1 to 100, and 1 to 30 win: a
// chance of 30 in 100.
bool Outweighs(int weight, int otherWeight) { return Random::Range(1, weight + otherWeight + 1) <= weight; }

// The mixed kind settles on coins or diamonds here, when the order is made, not when the advert
// has been watched.
ItemIDAndNumUnit DrawAdReward(bool diamondsOnly) {
    using namespace BasicConfigMgr;
    if (diamondsOnly || Outweighs(AD_ORDER_DIAMOND_BONUS_WEIGHT, AD_ORDER_COIN_BONUS_WEIGHT)) {
        return {ItemId::Diamond, Random::Range(AD_ORDER_DIAMOND_MIN, AD_ORDER_DIAMOND_MAX)};
    }
    return {ItemId::Coin, Random::Range(AD_ORDER_COIN_MIN, AD_ORDER_COIN_MAX)};
}

void Grant(ItemIDAndNumUnit award, float fromX, float delay) {
    ItemMgr::instance().AddItemAndPlayUIEffect(
        award.m_ItemId, award.m_ItemNum,
        {.from = FlyFrom::Offset({fromX, 0}), .ignoreCapacity = true, .delayShow = delay});
}

// Gives the coins paid.
int PayFor(const OrderUnit& order) {
    constexpr float kExpX = -50, kOtherX = 50;
    int coins = 0;
    for (const ItemIDAndNumUnit& award : order.m_AwardItem) {
        if (!award.IsValid()) continue;
        const bool isExp = award.m_ItemId == ItemId::Exp;
        // The delays keep the effects apart: experience at 0, its bonus at 0.3, other awards at
        // 0.5 and the bonus coins at 0.8 seconds.
        Grant(award, isExp ? kExpX : kOtherX, isExp ? 0 : 0.5f);
        if (award.m_ItemId == ItemId::Coin) coins += award.m_ItemNum;
    }
    // What the workshops' technologies add comes after the order's own reward.
    const TechRules::OrderBonus bonus = TechRules::GetOrderBonus(order.m_NeedItem);
    if (bonus.coins > 0) {
        Grant({ItemId::Coin, bonus.coins}, kOtherX, 0.8f);
        coins += bonus.coins;
    }
    if (bonus.exp > 0) Grant({ItemId::Exp, bonus.exp}, kExpX, 0.3f);
    if (order.m_ActivityAwardItem.m_ItemId > 0) Grant(order.m_ActivityAwardItem, 0, 0.3f);
    return coins;
}

// The coins are the sum from PayFor, technology bonus included. Advert orders do not come through
// here.
void CountFinishedOrder(int coins) {
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::FinishBoatOrderCount, 1);
    PlayerMgr::instance().AddTimeRecordsCnt(ERecordsType::FinishBoatOrderCount_By30min, 1);
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnCompleteOrder();
    StoryTaskMgr::instance().CheckStoryTaskAndNotifyOnGetCoinByOrder(coins);
}

// The handle is zeroed as the timer is stopped, so an old one is not used twice.
void CancelReplacement(OrderUnit& order) { GameConfig::StopDelayDo(std::exchange(order.m_DelayRefreshTimer, 0)); }

}  // namespace

// Orders are appended, so the list has to be empty beforehand or the board would hold them twice.
void OrderListMgr::InitFromData(const PlayerDataFromLocal& data) {
    m_OrderRefreshCnt = data.orderRefreshCnt;
    m_NormalOrderContCnt = data.normalOrderContCnt;
    for (const OrderUnitData& saved : data.orderList) {
        const OrderConfigUnit* row = OrderConfigMgr::GetOrderConfigUnit(saved.m_OrderId);
        if (!row) {
            GameDataLocalStorge::instance().LeftOut(fmt::format("order {}, which no table knows", saved.m_OrderId));
            continue;
        }
        OrderUnit& order = *m_OrderUnitList.emplace_back(MakeOrder(*row, saved.m_DstIdx));
        order.m_SvrNextOrderTime = saved.m_SvrNextOrderTime;
        if (!order.IsWaiting()) continue;
        // The client's clock starts anew with each run, so the end of a wait is kept in server
        // time and converted here.
        order.m_ClientNextOrderTime = NetCodeMgr::instance().GetClientTimeByServer(order.m_SvrNextOrderTime);
        AwaitReplacement(order, Clock::Game);
    }
    // Makes up for dropped rows and for a higher board size. Only a board without any such order
    // gets the fixed first one. The break is needed because a failed draw leaves the count as it
    // was, and the loop would not end.
    while (GetCurrOrderCnt() < BoardSize()) {
        if (!CreateNewOrder(GetCurrOrderCnt() == 0)) break;
    }
    Restored.Raise();
}

void OrderListMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.orderRefreshCnt = m_OrderRefreshCnt;
    data.normalOrderContCnt = m_NormalOrderContCnt;
    data.orderList.clear();
    for (const OrderPtr& order : m_OrderUnitList) {
        if (!order->m_IsAdOrder) data.orderList.push_back(*order);
    }
}

// The timers are stopped before the list is emptied. They know only a slot number, so one left
// running would later replace whatever order sits in that slot.
void OrderListMgr::ClearAllOrder() {
    OnLoginClear();
    m_OrderUnitList.clear();
}

void OrderListMgr::OnLoginClear() {
    for (const OrderPtr& order : m_OrderUnitList) CancelReplacement(*order);
}

void OrderListMgr::OnLevelUp() {
    while (std::ssize(m_OrderUnitList) < BoardSize()) {
        const OrderPtr order = CreateNewOrder(false);
        if (!order) break;
        // Nothing left the board here, hence the null.
        OrderReplaced.Raise(nullptr, order);
    }
}

OrderPtr OrderListMgr::CreateNewOrder(bool isNewbiePlayer) {
    const OrderConfigUnit* row =
        isNewbiePlayer ? OrderConfigMgr::GetOrderConfigUnit(OrderConfigMgr::FIRST_ORDER_ID) : nullptr;
    // Also reached when the first order's id has no row in the table.
    if (!row) row = OrderConfigMgr::GetNewOrder(PlayerLevel(), m_NormalOrderContCnt, m_OrderUnitList);
    const int slot = row ? GetIdleOrderIdx() : 0;
    if (slot == 0) return nullptr;

    const OrderPtr order = m_OrderUnitList.emplace_back(MakeOrder(*row, slot));
    // Counts the normal orders in a row, which GetNewOrder is given for its next draw: after a
    // special order and three normal ones it stands at 3, and the next special one sets it back to
    // 0.
    m_NormalOrderContCnt = order->m_IsSpecialOrder ? 0 : m_NormalOrderContCnt + 1;
    return order;
}

OrderPtr OrderListMgr::CreateNewAdOrder() {
    using namespace BasicConfigMgr;
    // The count only grows during a run, so once AD_ORDER_SHOW_NUM is reached no more adverts are
    // offered until the game starts again.
    if (m_CurrAdOrderShowNum >= AD_ORDER_SHOW_NUM || PlayerLevel() < AD_ORDER_SHOW_LEVEL) return nullptr;
    ++m_CurrAdOrderShowNum;
    const int slot = GetIdleOrderIdx();
    if (slot == 0) return nullptr;

    const OrderPtr order = m_OrderUnitList.emplace_back(std::make_shared<OrderUnit>());
    order->m_DstIdx = slot;
    order->m_IsAdOrder = true;
    order->m_IsAdDiamond = Outweighs(AD_ORDER_DIAMOND_TYPE_WEIGHT, AD_ORDER_MIX_TYPE_WEIGHT);
    // Exactly one award: the page reads the first entry of an advert order without checking for an
    // empty list.
    order->m_AwardItem = {DrawAdReward(order->m_IsAdDiamond)};
    return order;
}

// Waiting and advert orders keep their slots too. With slots 3 and 7 taken, ten are left and the
// index is drawn from 0 to 9.
int OrderListMgr::GetIdleOrderIdx() const {
    std::vector<int> idle;
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        if (!GetOrderUnitByOrderIdx(slot)) idle.push_back(slot);
    }
    return idle.empty() ? 0 : idle[Random::Range(0, static_cast<int>(idle.size()))];
}

// Waiting orders count, so a deleted order is not made up for before its wait is over.
int OrderListMgr::GetCurrOrderCnt() const {
    return static_cast<int>(std::ranges::count(m_OrderUnitList, false, &OrderUnit::m_IsAdOrder));
}

OrderPtr OrderListMgr::GetCurrAdOrder() const {
    const auto found = std::ranges::find_if(m_OrderUnitList, &OrderUnit::m_IsAdOrder);
    return found != m_OrderUnitList.end() ? *found : nullptr;
}

OrderPtr OrderListMgr::GetOrderUnitByOrderIdx(int slot) const {
    const auto found = std::ranges::find(m_OrderUnitList, slot, &OrderUnit::m_DstIdx);
    return slot != 0 && found != m_OrderUnitList.end() ? *found : nullptr;
}

// A waiting order cannot be sent and an advert order asks for no goods, so neither counts.
bool OrderListMgr::HasOrderValid() const {
    return std::ranges::any_of(m_OrderUnitList, [](const OrderPtr& order) {
        return !order->m_IsAdOrder && !order->IsWaiting() && ItemMgr::instance().IfHaveAllRaw(order->m_NeedItem);
    });
}

bool OrderListMgr::DeleteOrder(int slot) {
    const OrderPtr order = GetOrderUnitByOrderIdx(slot);
    // A second deletion would start the wait afresh and raise the deletion count again.
    if (!order || order->IsWaiting()) return false;
    if (order->m_IsAdOrder) {
        Remove(slot);
        return true;
    }
    // The count is raised first, so the first deletion looks up 1. Deleting at 100 seconds with a
    // wait of 60 sets the end to 160. AwaitReplacement reads this time, so it has to be set before
    // that call.
    order->m_ClientNextOrderTime = Time::SinceStartup() + OrderConfigMgr::GetRefreshTime(++m_OrderRefreshCnt);
    order->m_SvrNextOrderTime = NetCodeMgr::instance().GetServerTimeByClient(order->m_ClientNextOrderTime);
    NetCodeMgr::instance().BeginDeleteOrder(slot);
    AwaitReplacement(*order, Clock::Real);
    return true;
}

// A fresh deletion waits in real time, so that the replacement comes when the page's countdown ends, also after a stay
// in the background. A wait carried over from the save runs on the game's own clock, and one already over ends at the
// next frame.
void OrderListMgr::AwaitReplacement(OrderUnit& order, Clock clock) {
    CancelReplacement(order);
    // Holds the slot, not the order. This works because Remove stops the timer of an order that
    // leaves, so it cannot fire on the next one in the slot.
    const auto replace = [this, slot = order.m_DstIdx] {
        NetCodeMgr::instance().BeginRefreshOrder(slot, false, 0, 0);
        Replace(slot);
    };
    const float wait = order.m_ClientNextOrderTime - Time::SinceStartup();
    order.m_DelayRefreshTimer = clock == Clock::Real ? GameConfig::DelayRealTimeDo(wait, {this, replace})
                                                     : GameConfig::DelayDo(wait, {this, replace});
}

bool OrderListMgr::RefreshOrderNow(int slot, int diamond, int calDiamondTime) {
    // The true marks a paid refresh; one that came by waiting is reported with false and two
    // zeros.
    NetCodeMgr::instance().BeginRefreshOrder(slot, true, diamond, calDiamondTime);
    return Replace(slot);
}

bool OrderListMgr::Replace(int slot) {
    const OrderPtr removed = GetOrderUnitByOrderIdx(slot);
    if (!removed) return false;
    // Removing before drawing frees the slot and takes the old order out of the list GetNewOrder
    // has to avoid. The signal goes out even when nothing could be drawn, so that the old order
    // still disappears from view.
    Remove(slot);
    OrderReplaced.Raise(removed, CreateNewOrder(false));
    return true;
}

void OrderListMgr::Remove(int slot) {
    const OrderPtr order = GetOrderUnitByOrderIdx(slot);
    if (!order) return;
    CancelReplacement(*order);
    std::erase(m_OrderUnitList, order);
}

// The order is taken by value, which keeps it alive for the reads after Remove has dropped it from
// the list.
void OrderListMgr::CompleteOrder(OrderPtr order) {
    const int coins = PayFor(*order);
    GameConfig::PlayGameSound(GameConfig::GetOrderSendSound());
    if (order->m_IsSpecialOrder) m_NormalOrderContCnt = 0;
    Remove(order->m_DstIdx);
    // An advert order is not in this count, so completing one on a full board draws no normal
    // order.
    if (GetCurrOrderCnt() < BoardSize()) OrderFollowed.Raise(CreateNewOrder(false));

    if (!order->m_IsAdOrder) {
        CountFinishedOrder(coins);
        return;
    }
    // The thanks wait until the next customer has come in: they find a place clear of her pin, her words and what she
    // pays, all come to rest, rather than one that her pin drops through or her words grow into.
    OrderPtr next;
    if (!GetCurrAdOrder()) {
        next = CreateNewAdOrder();
        // Raised with null as well when no further advert is on offer, so that a listener can send
        // the customer away.
        AdOrderFollowed.Raise(next);
    }
    const auto thank = [] { UISystem::pFloatTips().ShowFixedLineInDialog_GT("Common.VideoRewardTip"); };
    if (!next) return thank();
    GameConfig::DelayDo(OrderBtnUnit::kSlideTime, {this, thank});
}

}  // namespace tamwick
