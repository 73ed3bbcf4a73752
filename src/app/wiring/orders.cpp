/*
 * Passes the order board's events to the board's page and the main menu, so that a restored or
 * newly followed order also refreshes the menu's order entry.
 */
#include "app/wiring/wiring.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/board/order_list_mgr.h"
#include "features/orders/board/order_list_page.h"

namespace tamwick {

void Wiring::ConnectOrders() {
    OrderListMgr& board = OrderListMgr::instance();
    board.Restored.Connect(Forever, [] { Hud().RefreshBtnOrderEntryTick(); });
    board.OrderReplaced.Connect(Forever, UIPOrderList::OnRefreshOrderList);
    board.AdOrderFollowed.Connect(Forever, UIPOrderList::OnAdOrderFollowed);
    board.OrderFollowed.Connect(Forever, [](OrderPtr next) {
        // Stored before the refresh, so the button is redrawn with the new selection in place.
        UIPOrderList::m_LastSelectOrder = std::move(next);
        Hud().RefreshBtnOrderEntryTick();
    });
}

}  // namespace tamwick
