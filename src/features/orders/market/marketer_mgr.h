#pragma once

#include <array>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/scene_singleton.h"
#include "save/trade_records.h"

namespace tamwick {

class Market;
struct MerchantConfigUnit;
struct PlayerDataFromLocal;

// The merchant who can be hired at the market: while nobody is hired an offer of three lengths rotates; once hired
// he finds three batches of any item the player names, and rests after each sale. Asks for no upload.
class MarketerMgr final : public SceneSingleton<MarketerMgr> {
public:
    // What the merchant's pages hear.
    Signal<> CornerChanged;    // the market page's merchant corner is out of date
    Signal<> OfferChanged;     // another hire offer is on show
    Signal<> DialogsClosing;   // every merchant page closes or empties
    Signal<float> HireTicked;  // seconds of hire left, while hired
    Signal<float> BusyTicked;  // seconds of rest left, while resting

    static void Init() { instance(); }

    void InitFromData(const PlayerDataFromLocal& data);
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLevelUp() { CheckMerchantUnlock(); }
    void CheckMerchantUnlock();
    void RefreshDiscountShow();
    // Choice 1 to 3 of the shown offer; the caller charges only when this gives true.
    bool Hire(int choice);
    bool CreateItemToBuy(int itemId);
    void OnBuyItemFinish();
    // Empties the market page's talk of him and closes his pages and the busy dialog.
    void CloseAllMarketBuyItemDialog();

    EMerchantState pMarketerState() const { return m_MarketerState; }
    void pMarketerState(EMerchantState state) { m_MarketerState = state; }
    int pSerialMerchantId() const { return m_SerialMerchantId; }
    uint64_t pLastHireTi() const { return m_64LastHireTi; }
    int pHireTime() const { return m_HireTime; }
    uint64_t pLastBuyTi() const { return m_64LastBuyTi; }
    uint64_t pLastShowDiscountTi() const { return m_64LastShowDiscountTi; }
    int pShowDiscountId() const { return m_ShowDiscountId; }
    float pTotalDiscount() const { return m_TotalDiscount; }
    const std::array<int, 3>& pHireTi() const { return m_HireTi; }
    const std::array<int, 3>& pHireOriPriceArr() const { return m_HireOriPriceArr; }
    const std::array<int, 3>& pHireCurrentPriceArr() const { return m_HireCurrentPriceArr; }
    const std::array<float, 3>& pHireDiscountArr() const { return m_HireDiscountArr; }
    float pNextHireTiByClient() const { return m_NextHireTiByClient; }
    float pRemainHireTime() const { return m_RemainHireTime; }
    float pRemainBusyTime() const { return m_RemainBusyTime; }
    float pRemainShowDisountTi() const { return m_RemainShowDisountTi; }
    int pItemIdToBuy() const { return m_ItemIdToBuy; }
    const std::array<int, 3>& pItemCntToBuy() const { return m_ItemCntToBuy; }
    const std::array<int, 3>& pItemPriceToBuy() const { return m_ItemPriceToBuy; }
    // The market building's component, or none.
    Ref<Market> pMarketBuilding();
    // For the state of a driven game: "idle", "hired" or "resting", and the seconds left of the hire or the offer.
    std::string StateName() const;

private:
    void TakeOffer(const MerchantConfigUnit& offer);
    void SetMerchantFlag(bool on);
    void StartUpdate();
    void Reset();
    Sequence CorMerchantUpdate();

    EMerchantState m_MarketerState = EMerchantState::NoHire;
    int m_SerialMerchantId = 0;
    uint64_t m_64LastHireTi = 0;
    int m_HireTime = 0;
    float m_NextHireTiByClient = 0;
    float m_RemainHireTime = 0;
    uint64_t m_64LastBuyTi = 0;
    float m_NextBuyTiByClient = 0;
    float m_RemainBusyTime = 0;
    uint64_t m_64LastShowDiscountTi = 0;
    int m_ShowDiscountId = 0;
    float m_NextShowDiscountTiByClient = 0;
    float m_RemainShowDisountTi = 0;
    float m_TotalDiscount = 0;
    std::array<int, 3> m_HireTi{}, m_HireOriPriceArr{}, m_HireCurrentPriceArr{};
    std::array<float, 3> m_HireDiscountArr{};
    Ref<Market> m_MarketBuilding;
    int m_ItemIdToBuy = 0;
    std::array<int, 3> m_ItemCntToBuy{}, m_ItemPriceToBuy{};
    SequenceHandle m_CorMerchantUpdate;
};

}  // namespace tamwick
