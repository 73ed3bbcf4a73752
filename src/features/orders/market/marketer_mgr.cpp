/*
 * Runs the merchant of the market through his states: not hired, hired and idle, showing batches
 * of an item, and resting. Hire, CreateItemToBuy and OnBuyItemFinish move him on at the player's
 * request, while a single coroutine, CorMerchantUpdate, moves him when a deadline passes.
 * Deadlines are held on the client's clock for the loop, and the server times they started from
 * are kept for the save, from which InitFromData works the deadlines out again. Pages learn of
 * changes through the signals and then read the state, so the fields are set before a signal goes
 * out. A serial id of 0 means that he isn't unlocked yet.
 */
#include "features/orders/market/marketer_mgr.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/canvas/text.h"
#include "features/hud/dialogs/big_dialog.h"
#include "features/hud/ui_root_mgr.h"
#include "features/orders/market/market_building.h"
#include "features/orders/market/market_config.h"
#include "foundation/basic_config.h"
#include "items/item_config.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

// Seconds between two passes of the loop: one while nobody is hired, a tenth during a hire so that
// the countdowns run smoothly.
constexpr float kIdleTick = 1, kHiredTick = 0.1f;

// This clock starts anew with each run of the game, so its values mean nothing in a save. Server
// times are stored instead and converted with ClientTime.
float Now() { return Time::SinceStartup(); }
uint64_t ServerNow() { return NetCodeMgr::instance().GetServerTimeByClient(Now()); }
float ClientTime(uint64_t serverTime) { return NetCodeMgr::instance().GetClientTimeByServer(serverTime); }

int MarketLevelNeed() {
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::Market, 1);
    // Without a row for the building the answer is 0, and the level then holds nobody back.
    return row ? row->m_Level_Need : 0;
}

void HideBusyDialog() {
    const Ref<UIPCommonBigDialog> dialog = UIRootMgr::PAGE_COMMON_BIG_DIALOG;
    // The dialog also serves other subjects; those are left open.
    if (!dialog || dialog->pDialogType() != ECommonBigDialogType::MarketerBusy) return;
    dialog->m_RemainMarketerBusyTi->SetText("");
    dialog->NormalHide();
}

}  // namespace

Ref<Market> MarketerMgr::pMarketBuilding() {
    // Looked up until it is found and then remembered, so callers have to allow for null while the
    // town has no market building.
    if (!m_MarketBuilding) {
        m_MarketBuilding = BuildingMgr::instance().GetBuildingByConfigId<Market>(BuildingId::Market);
    }
    return m_MarketBuilding;
}

std::string MarketerMgr::StateName() const {
    switch (m_MarketerState) {
        // "idle" here means not hired; HireAndIdle and ItemShowing both fall under "hired".
        case EMerchantState::NoHire: return "idle";
        case EMerchantState::Busy: return "resting";
        default: return "hired";
    }
}

void MarketerMgr::SetMerchantFlag(bool on) {
    const Ref<Market> market = pMarketBuilding();
    if (!market) return;
    on ? market->ShowMarketerableTip() : market->HideMarketerableTip();
}

// Copies an offer's figures but sets no deadline, because a new offer runs from now and a saved
// one from its stored time.
void MarketerMgr::TakeOffer(const MerchantConfigUnit& offer) {
    m_ShowDiscountId = offer.m_OptionId;
    m_TotalDiscount = offer.m_TotalDiscount;
    m_HireTi = offer.m_HireTime;
    m_HireOriPriceArr = offer.m_OriginalPrice;
    m_HireCurrentPriceArr = offer.m_CurrentPrice;
    m_HireDiscountArr = offer.m_Discount;
}

void MarketerMgr::CheckMerchantUnlock() {
    // The serial id becomes 1 below, so the unlocking happens once and later calls return here.
    if (m_SerialMerchantId != 0 || static_cast<int>(PlayerMgr::instance().pLvl()) < MarketLevelNeed()) return;
    m_MarketerState = EMerchantState::NoHire;
    m_SerialMerchantId = 1;
    // Comes before the loop starts; with the deadline still at 0 the first pass would take the
    // offer as run out and draw another.
    RefreshDiscountShow();
    StartUpdate();
}

void MarketerMgr::RefreshDiscountShow() {
    const MerchantConfigUnit* offer = MarketConfigMgr::GetMerchantConfigByWeight();
    if (!offer) {
        Log::Error("the merchant has no offer to show");
        // The old deadline stays as it was, so once it has passed the loop tries again on each
        // idle pass.
        return;
    }
    m_64LastShowDiscountTi = ServerNow();
    m_NextShowDiscountTiByClient = Now() + static_cast<float>(offer->m_OptionDuration);
    TakeOffer(*offer);
    OfferChanged.Raise();
    CornerChanged.Raise();
}

// Starts a hire for one of the three lengths in the offer and takes no payment itself. It returns
// false and changes nothing if the merchant is locked or already hired, or the choice is outside 1
// to 3.
bool MarketerMgr::Hire(int choice) {
    if (m_SerialMerchantId == 0 || choice < 1 || choice > 3 || m_MarketerState != EMerchantState::NoHire) return false;
    const MerchantConfigUnit* offer = MarketConfigMgr::GetMerchantConfigUnit(m_ShowDiscountId);
    if (!offer) return false;
    m_MarketerState = EMerchantState::HireAndIdle;
    m_64LastHireTi = ServerNow();
    // Choices count from 1 and the array from 0, so choice 2 reads m_HireTime[1].
    m_HireTime = offer->m_HireTime[choice - 1];
    m_NextHireTiByClient = Now() + static_cast<float>(m_HireTime);
    m_RemainHireTime = static_cast<float>(m_HireTime);
    CornerChanged.Raise();
    SetMerchantFlag(true);
    return true;
}

bool MarketerMgr::CreateItemToBuy(int itemId) {
    // ItemShowing counts as free as well, so a new search replaces the batches on show.
    const bool free = m_MarketerState == EMerchantState::HireAndIdle || m_MarketerState == EMerchantState::ItemShowing;
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    if (m_SerialMerchantId == 0 || !free || !item) return false;
    m_MarketerState = EMerchantState::ItemShowing;
    m_ItemIdToBuy = itemId;
    // Drawn once for all three batches, so their prices keep in step with their counts. At 2.5 for
    // one piece, 3 pieces come to 7.5 and cost 8, and 5 come to 12.5 and cost 13.
    const float unitPrice = Random::Range(item->m_MinBuyPrice, item->m_MaxBuyPrice);
    for (size_t k = 0; k < 3; ++k) {
        // An item with fewer than three ranges gives batches of 0 pieces at price 0 for the rest.
        const int least = k < item->m_MinBuyNum.size() ? item->m_MinBuyNum[k] : 0;
        const int most = k < item->m_MaxBuyNum.size() ? item->m_MaxBuyNum[k] : 0;
        m_ItemCntToBuy[k] = Random::Between(least, most);
        m_ItemPriceToBuy[k] = Math::CeilToInt(unitPrice * static_cast<float>(m_ItemCntToBuy[k]));
    }
    return true;
}

void MarketerMgr::OnBuyItemFinish() {
    if (m_SerialMerchantId == 0 || m_MarketerState != EMerchantState::ItemShowing) return;
    // With no item number, WriteTo saves no batches during the rest.
    m_ItemIdToBuy = 0;
    m_MarketerState = EMerchantState::Busy;
    m_64LastBuyTi = ServerNow();
    m_NextBuyTiByClient = Now() + static_cast<float>(BasicConfigMgr::MARCHANT_COOLDOWN_TIME);
    m_RemainBusyTime = static_cast<float>(BasicConfigMgr::MARCHANT_COOLDOWN_TIME);
    CornerChanged.Raise();
    SetMerchantFlag(false);
}

void MarketerMgr::CloseAllMarketBuyItemDialog() {
    DialogsClosing.Raise();
    HideBusyDialog();
}

void MarketerMgr::StartUpdate() {
    // A second loop would raise every tick twice, so a running one is left as it is.
    if (m_CorMerchantUpdate.Running()) return;
    m_CorMerchantUpdate = Start(CorMerchantUpdate());
}

// The end of the hire comes before the end of the rest, so a hire that runs out while he rests ends at once.
Sequence MarketerMgr::CorMerchantUpdate() {
    while (true) {
        if (m_MarketerState == EMerchantState::NoHire) {
            m_RemainShowDisountTi = m_NextShowDiscountTiByClient - Now();
            if (m_RemainShowDisountTi < 0) {
                m_RemainShowDisountTi = 0;
                RefreshDiscountShow();
            }
            // A hire made during this wait gets its first tick when the wait ends, up to a second
            // later.
            co_await RealSeconds{kIdleTick};
            continue;
        }
        m_RemainHireTime = m_NextHireTiByClient - Now();
        // Raised before the test below, so listeners can receive a value slightly under 0.
        HireTicked.Raise(m_RemainHireTime);
        if (m_RemainHireTime < 0) {
            // The state changes before the signals go out, since their listeners read it. The
            // offer's deadline ran on during the hire, so the next pass draws a new offer if it
            // has passed.
            m_MarketerState = EMerchantState::NoHire;
            m_ItemIdToBuy = 0;
            CloseAllMarketBuyItemDialog();
            m_RemainHireTime = 0;
            CornerChanged.Raise();
            SetMerchantFlag(false);
        } else if (m_MarketerState == EMerchantState::Busy) {
            m_RemainBusyTime = m_NextBuyTiByClient - Now();
            BusyTicked.Raise(m_RemainBusyTime);
            if (m_RemainBusyTime < 0) {
                // The rest is over but the hire goes on, so he is free for another search.
                m_MarketerState = EMerchantState::HireAndIdle;
                CloseAllMarketBuyItemDialog();
                CornerChanged.Raise();
                m_RemainBusyTime = 0;
                SetMerchantFlag(true);
            }
        }
        co_await RealSeconds{kHiredTick};
    }
}

void MarketerMgr::Reset() {
    // The loop is stopped and its handle emptied, so that a later StartUpdate can begin a fresh
    // one.
    m_CorMerchantUpdate.Stop();
    m_CorMerchantUpdate = {};
    m_MarketerState = EMerchantState::NoHire;
    m_SerialMerchantId = 0;
    m_64LastHireTi = m_64LastBuyTi = m_64LastShowDiscountTi = 0;
    m_HireTime = m_ShowDiscountId = m_ItemIdToBuy = 0;
    m_NextHireTiByClient = m_RemainHireTime = m_NextBuyTiByClient = m_RemainBusyTime = 0;
    m_NextShowDiscountTiByClient = m_RemainShowDisountTi = m_TotalDiscount = 0;
    m_HireTi = m_HireOriPriceArr = m_HireCurrentPriceArr = m_ItemCntToBuy = m_ItemPriceToBuy = {};
    m_HireDiscountArr = {};
}

void MarketerMgr::InitFromData(const PlayerDataFromLocal& data) {
    // A login as another account keeps nothing of the last one's merchant.
    const bool wasHired = m_MarketerState != EMerchantState::NoHire;
    Reset();
    // Called after Reset, so the listeners already find him not hired and hide the shelf.
    if (wasHired) CloseAllMarketBuyItemDialog();
    SetMerchantFlag(false);
    m_SerialMerchantId = data.merchantSerialId;
    // A save from before the unlocking has nothing to restore. The player's level may be high
    // enough by now, so the unlocking is tried at once.
    if (m_SerialMerchantId == 0) {
        CheckMerchantUnlock();
        CornerChanged.Raise();
        return;
    }
    m_MarketerState = data.hireState;
    m_64LastHireTi = data.hireLastTi;
    m_HireTime = data.hireTime;
    // A hire made at server time 1000 for 600 seconds ends at 1600. Loaded at 1700, its deadline
    // is already past and the first pass of the loop ends it. The max keeps a negative length from
    // wrapping round in the unsigned sum.
    m_NextHireTiByClient = ClientTime(m_64LastHireTi + static_cast<uint64_t>(std::max(0, m_HireTime)));
    m_64LastBuyTi = data.buyLastTi;
    m_NextBuyTiByClient =
        ClientTime(m_64LastBuyTi + static_cast<uint64_t>(std::max(0, BasicConfigMgr::MARCHANT_COOLDOWN_TIME)));
    m_64LastShowDiscountTi = data.showDiscountLastTi;
    m_ShowDiscountId = data.showDiscountId;
    const MerchantConfigUnit* offer = MarketConfigMgr::GetMerchantConfigUnit(m_ShowDiscountId);
    if (offer) {
        TakeOffer(*offer);
        m_NextShowDiscountTiByClient =
            ClientTime(m_64LastShowDiscountTi + static_cast<uint64_t>(std::max(0, offer->m_OptionDuration)));
    } else {
        // The offer is gone from the table: a new one shows at once, and a hire runs on as saved.
        Log::Warning("the merchant's offer {} has no row", m_ShowDiscountId);
        // A deadline already past, which the loop looks at only while nobody is hired.
        m_NextShowDiscountTiByClient = Now() - 1;
    }
    m_ItemIdToBuy = 0;
    switch (m_MarketerState) {
        case EMerchantState::ItemShowing:
            m_ItemIdToBuy = data.merchantItemId;
            m_ItemCntToBuy = data.merchantItemCnt;
            m_ItemPriceToBuy = data.merchantItemPrice;
            if (!ItemConfigMgr::GetItemConfigUnit(m_ItemIdToBuy)) {
                Log::Warning("the merchant's batches are of item {}, which has no row", m_ItemIdToBuy);
                m_ItemIdToBuy = 0;
                // The batches are lost with their item, but the hire keeps its remaining time.
                m_MarketerState = EMerchantState::HireAndIdle;
            }
            SetMerchantFlag(true);
            break;
        case EMerchantState::HireAndIdle: SetMerchantFlag(true); break;
        case EMerchantState::Busy:
        case EMerchantState::NoHire: CloseAllMarketBuyItemDialog(); break;
        // The state comes from the save as a plain number, so it may match none of the names
        // above.
        default:
            Log::Warning("the merchant's saved state {} is unknown", static_cast<int>(m_MarketerState));
            m_MarketerState = EMerchantState::NoHire;
    }
    CornerChanged.Raise();
    // Started last, once every deadline is in place, because the loop acts on them from its first
    // pass.
    StartUpdate();
}

// The client deadlines are left out on purpose, as InitFromData derives them from the server times
// and lengths stored here.
void MarketerMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.merchantSerialId = m_SerialMerchantId;
    data.hireState = m_MarketerState;
    data.showDiscountLastTi = m_64LastShowDiscountTi;
    data.showDiscountId = m_ShowDiscountId;
    data.hireLastTi = m_64LastHireTi;
    data.hireTime = m_HireTime;
    data.buyLastTi = m_64LastBuyTi;
    // Outside a hire, or with no item, zeros are written instead of counts and prices left over
    // from earlier batches.
    const bool batches = m_MarketerState != EMerchantState::NoHire && m_ItemIdToBuy > 0;
    data.merchantItemId = batches ? m_ItemIdToBuy : 0;
    data.merchantItemCnt = batches ? m_ItemCntToBuy : std::array<int, 3>{};
    data.merchantItemPrice = batches ? m_ItemPriceToBuy : std::array<int, 3>{};
}

}  // namespace tamwick
