#pragma once

#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "features/orders/board/order_unit.h"

namespace tamwick {

struct PlayerDataFromLocal;

// Keeps the order board filled, and pays for its orders. Each order holds one of twelve slots, numbered from 1.
class OrderListMgr : public Singleton<OrderListMgr> {
public:
    static constexpr int SLOT_COUNT = 12;

    // An order was added, or a waiting one replaced. Any order in these signals may be null.
    Signal<OrderPtr /*removed*/, OrderPtr /*added*/> OrderReplaced;
    // What has come in place of a completed order, and of a completed advert order.
    Signal<OrderPtr> OrderFollowed, AdOrderFollowed;
    Signal<> Restored;

    const std::vector<OrderPtr>& pOrderUnitList() const { return m_OrderUnitList; }
    uint32_t pOrderRefreshCnt() const { return m_OrderRefreshCnt; }
    uint32_t pNormalOrderContCnt() const { return m_NormalOrderContCnt; }

    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void ClearAllOrder();
    void OnLevelUp();
    void OnLoginClear();

    // Both give null when there is no order to draw or no slot for it.
    OrderPtr CreateNewOrder(bool isNewbiePlayer);
    OrderPtr CreateNewAdOrder();
    // A free slot at random, or 0.
    int GetIdleOrderIdx() const;
    // Without the advert order.
    int GetCurrOrderCnt() const;
    OrderPtr GetCurrAdOrder() const;
    OrderPtr GetOrderUnitByOrderIdx(int slot) const;
    // Some order can be filled from the barn.
    bool HasOrderValid() const;

    // Starts the wait for a replacement; the advert order just goes.
    bool DeleteOrder(int slot);
    // The caller has taken the diamonds.
    bool RefreshOrderNow(int slot, int diamond, int calDiamondTime);
    // The caller has taken the goods, or shown the advert.
    void CompleteOrder(OrderPtr order);

private:
    enum class Clock { Game, Real };
    void AwaitReplacement(OrderUnit& order, Clock clock);
    bool Replace(int slot);
    void Remove(int slot);

    std::vector<OrderPtr> m_OrderUnitList;
    uint32_t m_OrderRefreshCnt = 0;     // deletions ever
    uint32_t m_NormalOrderContCnt = 0;  // since the last special order
    int m_CurrAdOrderShowNum = 0;       // in this run
};

}  // namespace tamwick
