/*
 * Carries out what the order page's buttons ask for: deleting an order, paying to end a wait, and
 * sending goods or watching an advert. An action starts from Selected(), and an answer that comes
 * later checks IsOnBoard before it charges or pays, since the order may have left the board
 * meanwhile. Goods and adverts both end in CompleteOrder, which pays out through OrderListMgr; for
 * goods it then sends the boat and closes the page.
 */
#include "engine/base/time.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/board/order_center_building.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/board/order_list_page.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/signin/ads_mgr.h"
#include "foundation/game_config.h"
#include "foundation/speedup_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

// The selection can move while a question or an advert is open, so each of those keeps hold of its own order.
namespace tamwick {
namespace {

// In seconds. It keeps the second tap of a double tap from acting on what the first one brought
// up.
constexpr float kDoubleTapGuard = 0.2f;
constexpr float kBusyTipTime = 2;

// Compares the order itself, not just the slot: a replacement may sit in the same slot, and it
// must not be charged for or completed in the old one's place.
bool IsOnBoard(const OrderPtr& order) {
    return OrderListMgr::instance().GetOrderUnitByOrderIdx(order->m_DstIdx) == order;
}

bool PayDiamonds(int price) {
    if (PlayerMgr::instance().AddDiamond(-price, true)) return true;
    UIPLackOfCurrency::ShowWithDiamond();
    return false;
}

}  // namespace

void UIPOrderList::DeleteOrder() {
    const OrderPtr order = Selected();
    if (order && OrderListMgr::instance().DeleteOrder(order->m_DstIdx)) {
        if (order->m_IsAdOrder) {
            RemoveAdOrderBtn(order);
            DismissCustomer();
        } else {
            m_SelectOrderBtn->ShowWaiting();
            // This button is already selected, so without the true the call would return early and
            // the panel would still show the deleted order.
            OnClickOrderBtn(m_SelectOrderBtn, true);
        }
    }
    UISystem::pUIBlockOP().Begin(kDoubleTapGuard);
}

void UIPOrderList::RemoveAdOrderBtn(const OrderPtr& order) {
    RemoveOrderBtn(order);
    m_LastSelectOrder = Selected();
}

void UIPOrderList::AskRefreshNow() {
    const OrderPtr order = Selected();
    if (!order || !Tools::IsButtonEnabled(m_BtnRefreshNow)) return;
    // Rounded up, so 12.3 seconds left are priced as 13, like the price CorCountDown shows. The
    // price is fixed here, so the question charges what it quoted however long it stays open.
    const int seconds = static_cast<int>(std::ceil(order->m_ClientNextOrderTime - Time::SinceStartup()));
    const int price = SpeedupConfigMgr::GetDiamondNumByTime(seconds);
    const auto refresh = [=, this] {
        if (IsOnBoard(order)) RefreshNow(*order, price, seconds);
    };
    if (UIPConfirmDialog::IsWanted()) {
        m_RefreshQuestion = UIPConfirmDialog::ShowWithSpeedUp(price, {this, refresh});
    } else {
        refresh();
        UISystem::pUIBlockOP().Begin(kDoubleTapGuard);
    }
}

void UIPOrderList::RefreshNow(const OrderUnit& order, int price, int seconds) {
    // The payment must come first, because RefreshOrderNow replaces the order without asking for
    // any.
    if (!PayDiamonds(price)) return;
    OrderListMgr::instance().RefreshOrderNow(order.m_DstIdx, price, seconds);
    GameConfig::PlayGameSound(GameConfig::GetSpeedUpSound());
}

void UIPOrderList::CloseRefreshQuestion() {
    if (const auto question = std::exchange(m_RefreshQuestion, nullptr)) question->ClosePage();
}

void UIPOrderList::SendOrder() {
    const OrderPtr order = Selected();
    if (!order || order->IsWaiting()) return;
    // An advert order needs no boat, so it goes ahead even while the boat is under way.
    if (order->m_IsAdOrder) {
        WatchAdvert(order);
    } else if (OrderCenterBuilding::instance->pDone()) {
        SendGoods(order);
    } else {
        SayBoatIsBusy();
    }
}

void UIPOrderList::WatchAdvert(const OrderPtr& order) {
    const auto onResult = [this, order](EAdRes result) {
        if (result != EAdRes::Success) {
            UISystem::pFloatTips().Show_GT(result == EAdRes::Skid ? "Common.VideoNotFinish" : "Common.NoVideo");
            return;
        }
        // The viewing is reported even if the order has gone; only the reward depends on the
        // board.
        NetCodeMgr::instance().BeginUploadEvent("adshow", 1, 1, AdsMgr::LAST_PLAY_AD_TYPE);
        if (IsOnBoard(order)) CompleteOrder(order, false);
    };
    AdsMgr::instance().ShowRewardedVideo({this, onResult});
}

void UIPOrderList::SendGoods(const OrderPtr& order) {
    ItemList missing, owned;
    if (ItemMgr::instance().CanConsume(order->m_NeedItem, missing, owned)) {
        ItemMgr::instance().Consume(order->m_NeedItem);
        CompleteOrder(order, false);
        return;
    }
    const auto buyTheRest = [this, order, owned](const ItemList&, int price) {
        // The board check stands before the payment, so an order that has gone costs nothing.
        if (!IsOnBoard(order) || !PayDiamonds(price)) return;
        ItemMgr::instance().Consume(owned);
        CompleteOrder(order, true);
    };
    // The cargo boat's departure closes it, as it closes the boat's own.
    BoatOrderMgr::instance().m_PageItemLack = UIPConfirmDialog::ShowWithItemLack(missing, {this, buyTheRest}, true);
}

void UIPOrderList::SayBoatIsBusy() {
    if (std::exchange(m_IsShowingBusyTip, true)) return;
    Hud().CreateTipsTextUI(m_BtnSend->Position(), GameConfig::GetString("order.busy"), 0, 50);
    GameConfig::DelayDo(kBusyTipTime, {this, [this] { m_IsShowingBusyTip = false; }});
}

void UIPOrderList::CompleteOrder(const OrderPtr& order, bool useDiamond) {
    // The button goes first: when no advert follows, OnAdOrderFollowed dismisses the customer only
    // if no button is selected any more.
    if (order->m_IsAdOrder) {
        RemoveAdOrderBtn(order);
        OrderListMgr::instance().CompleteOrder(order);
        return;
    }
    RefreshSendButton(false);
    OrderListMgr::instance().CompleteOrder(order);
    OrderCenterBuilding::instance->Send({this, &UIPOrderList::OnSendProgress}, {this, &UIPOrderList::OnSendDone},
                                        *order);
    // Set before ClosePage, because OnHide reads the slot and m_IsUseDiamond to report the
    // completion.
    pToSendOrderIdxWhenClosePage = order->m_DstIdx;
    m_IsUseDiamond = useDiamond;
    ClosePage();
}

}  // namespace tamwick
