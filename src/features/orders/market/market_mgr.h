#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "features/orders/market/market_slot.h"

namespace tamwick {

class Market;
struct ItemConfigUnit;
struct PlayerDataFromLocal;

// The market's row of offers, redrawn every few hours or at once for diamonds, and the extra slots bought or earned.
// It asks for no upload but for friend slots: the next save takes it along.
class MarketMgr final : public SceneSingleton<MarketMgr> {
public:
    // What the market's pages hear. The row was redrawn or grew: the page shown refreshes in place; a kept page that is
    // hidden must be built anew.
    Signal<> RowChanged;
    // A refresh redrew the offers: whatever was about to buy one closes.
    Signal<> OffersRedrawn;
    // The refresh that comes by time, before it is drawn.
    Signal<> TimedRefreshDue;
    // The save was read while the page exists.
    Signal<> Restored;
    // Another player's town is about to show: the page closes.
    Signal<> VisitBegun;
    // Each tick of the countdown while the page exists, with the seconds left; pPriceRefreshMarket is current.
    Signal<float> Ticked;

    static void Init() { instance(); }

    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLevelUp() { CheckMarketUnlock(); }
    bool CheckMarketUnlock();
    void RefreshMarket();
    // The caller has charged for a slot of type 1.
    void UnlockSlot(int unlockType);
    int TryFixFriendCntUnlockSlots();
    void DelayFixFriendCntUnlockSlots(bool showTip);
    int GetValidSlotCnt() const;
    // By the item's kind and price; another price leaves the state as it was.
    static void SetSlotState(MarketSlot& slot, const ItemConfigUnit& item);
    void InitUnlockSlot();
    // The sign for new offers, unless the page has shown this refresh since.
    void ShowRefreshTipIfUnseen();
    void OnVisitOther();
    void OnEnterVisitOther() {}
    void OnExitVisitOther() {}

    // A purchase sells out the slot it was made at, if it still shows what was bought.
    bool SellSlot(int idx, const MarketSlot& bought);

    const std::vector<MarketSlot>& pOnShowSlotList() const { return m_OnShowSlotList; }
    int pMarketSerialId() const { return m_MarketSerialId; }
    uint64_t pLastMarketRefreshTi() const { return m_LastMarketRefreshTi; }
    float pRemainMarketRefreshTi() const { return m_RemainMarketRefreshTi; }
    int pUnlockByDiamondCnt() const { return m_UnlockByDiamondCnt; }
    int pUnlockByFriendCnt() const { return m_UnlockByFriendCnt; }
    int pPriceRefreshMarket() const { return m_PriceRefreshMarket; }
    bool pIsOpen() const { return m_MarketSerialId != 0; }

    // The market building's component, or none.
    static Ref<Market> pMarketBuilding();

private:
    // Draws a slot for the player's level; false when no item can be drawn, which is logged.
    static bool DrawSlot(MarketSlot& slot, bool special);
    // Draws every normal slot; the pass stops at the first slot that cannot be drawn.
    void DrawPass(int count, bool append);
    void PlaceSpecial(bool sawSpecial);
    void RemoveLockSlots();
    void Redraw();
    void StartCountdown();
    void StopCountdown();
    void OnRowChanged();
    void ShowRefreshTipUnlessShown();
    Sequence CorMarketRefreshTimeUpdate();

    std::vector<MarketSlot> m_OnShowSlotList;
    int m_MarketSerialId = 0;
    uint64_t m_LastMarketRefreshTi = 0;
    float m_NextMarketRefreshTi = 0;
    float m_RemainMarketRefreshTi = 3600;
    int m_PriceRefreshMarket = 0;
    int m_UnlockByDiamondCnt = 0;
    int m_UnlockByFriendCnt = 0;
    SequenceHandle m_CorAllUpdate;
    int m_DelayFix = 0;
};

}  // namespace tamwick
