/*
 * Keeps the market's row of offers: normal slots first, then the lock slots that stand for the
 * next one to buy and the next one to earn through friends. A serial id of 0 means that the market
 * is closed. CheckMarketUnlock opens it, InitFromData restores it, and one countdown redraws the
 * row whenever the deadline passes. Pages learn of changes through signals. Lock slots are not
 * saved but rebuilt from the two unlock counts.
 */
#include "features/orders/market/market_mgr.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "features/hud/ui_root_mgr.h"
#include "features/orders/market/market_building.h"
#include "features/orders/market/market_config.h"
#include "features/social/friends/friend_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/speedup_config.h"
#include "items/item_config.h"
#include "net/net_code_mgr.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float kTick = 0.1f;
constexpr float kFriendCheckDelay = 1;
// Only these places of the row keep a special offer from being drawn; one of the next three gets it.
constexpr int kFirstSpecialWatch = 1, kLastSpecialWatch = 3;
constexpr int kFirstSpecialPlace = 2, kLastSpecialPlace = 4;

float Now() { return Time::SinceStartup(); }
// The save holds server time because the client clock counts from startup and begins again with
// each run; the deadline in memory uses the client clock.
uint64_t ServerNow() { return NetCodeMgr::instance().GetServerTimeByClient(Now()); }

int MarketLevelNeed() {
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::Market, 1);
    // Without a config row the level needed is 0, so the level does not hold the market closed.
    return row ? row->m_Level_Need : 0;
}

bool IsSpecial(const MarketSlot& slot) {
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(slot.m_SlotItemId);
    return item && item->m_MarketSpecialShowable > 0;
}

int AcceptedFriendCnt() { return FriendMgr::instance().GetFriendOKCnt(); }

}  // namespace

Ref<Market> MarketMgr::pMarketBuilding() {
    return BuildingMgr::instance().GetBuildingByConfigId<Market>(BuildingId::Market);
}

void MarketMgr::SetSlotState(MarketSlot& slot, const ItemConfigUnit& item) {
    // The chest test comes first, so a chest priced in diamonds is still a big box.
    if (item.m_Type == EItemType::ChestAnd) {
        slot.m_SlotState = MarketSlotState::BIG_BOX_ITEM;
    } else if (item.m_ShowPriceType == ItemId::Diamond) {
        slot.m_SlotState = MarketSlotState::DIAMOND_ITEM;
    } else if (item.m_ShowPriceType == ItemId::Coin) {
        slot.m_SlotState = MarketSlotState::COIN_ITEM;
    }
}

bool MarketMgr::DrawSlot(MarketSlot& slot, bool special) {
    const ItemConfigUnit* item = ItemConfigMgr::GetMarketItem(static_cast<int>(PlayerMgr::instance().pLvl()), special);
    // Nothing is written to the slot before an item is found. When no special item fits the level,
    // the normal offer already drawn there stays, and that case is not logged.
    if (!item) {
        if (!special) Log::Error("cant get market item!");
        return false;
    }
    slot.m_SlotItemId = item->m_Id;
    slot.m_SlotItemCnt = Random::Between(item->m_MarketMinNum, item->m_MarketMaxNum);
    const float unitPrice = Random::Range(item->m_MarketMinPrice, item->m_MarketMaxPrice);
    // The total is rounded, not the unit price: 3 pieces at 1.25 make 3.75 and cost 4, where
    // rounding first would give 3.
    slot.m_SlotItemPrice = Math::RoundToInt(unitPrice * static_cast<float>(slot.m_SlotItemCnt));
    SetSlotState(slot, *item);
    return true;
}

void MarketMgr::DrawPass(int count, bool append) {
    bool sawSpecial = false;
    for (int idx = 0; idx < count; ++idx) {
        // The draw works on a copy, so when it fails, the row keeps what it had from this place
        // on.
        MarketSlot drawn = append ? MarketSlot{} : m_OnShowSlotList[idx];
        if (!DrawSlot(drawn, false)) break;
        if (idx >= kFirstSpecialWatch && idx <= kLastSpecialWatch && IsSpecial(drawn)) sawSpecial = true;
        if (append) {
            m_OnShowSlotList.push_back(drawn);
        } else {
            m_OnShowSlotList[idx] = drawn;
        }
    }
    PlaceSpecial(sawSpecial);
}

// A row too short for the usual places takes the special offer in the last of them that it has.
void MarketMgr::PlaceSpecial(bool sawSpecial) {
    if (sawSpecial) return;
    // With six normal slots last is 4 and the special offer goes to place 2, 3 or 4, counted from
    // 0. With four slots it goes to 2 or 3, and with two slots nowhere.
    const int last = std::min(kLastSpecialPlace, GetValidSlotCnt() - 1);
    if (last < kFirstSpecialPlace) return;
    DrawSlot(m_OnShowSlotList[Random::Range(kFirstSpecialPlace, last + 1)], true);
}

int MarketMgr::GetValidSlotCnt() const {
    // Sold slots count too. As the locks stand at the end of the row, this number is also the
    // index just past the last normal slot.
    return static_cast<int>(std::ranges::count_if(m_OnShowSlotList, [](const MarketSlot& s) { return !s.IsLock(); }));
}

void MarketMgr::RemoveLockSlots() {
    while (!m_OnShowSlotList.empty() && m_OnShowSlotList.back().IsLock()) m_OnShowSlotList.pop_back();
}

// Expects a row without locks, or they would be doubled. A kind whose table has no further slot
// gets no lock.
void MarketMgr::InitUnlockSlot() {
    if (!pIsOpen()) return;
    using Config = MarketSlotConfigUnit;
    if (MarketConfigMgr::GetUnlockSlotConfigUnit(Config::BY_DIAMONDS, m_UnlockByDiamondCnt)) {
        m_OnShowSlotList.push_back({.m_SlotState = MarketSlotState::NORMAL_LOCK});
    }
    if (MarketConfigMgr::GetUnlockSlotConfigUnit(Config::BY_FRIENDS, m_UnlockByFriendCnt)) {
        m_OnShowSlotList.push_back({.m_SlotState = MarketSlotState::FRIENDS_LOCK});
    }
}

bool MarketMgr::CheckMarketUnlock() {
    if (pIsOpen() || static_cast<int>(PlayerMgr::instance().pLvl()) < MarketLevelNeed()) return false;
    m_OnShowSlotList.clear();
    m_UnlockByDiamondCnt = m_UnlockByFriendCnt = 0;
    // The serial has to be set before InitUnlockSlot, which does nothing while the market counts
    // as closed.
    m_MarketSerialId = 1;
    m_LastMarketRefreshTi = ServerNow();
    m_NextMarketRefreshTi = Now() + static_cast<float>(BasicConfigMgr::MARKET_REFRESH_TIME);
    DrawPass(MarketConfigMgr::FIRST_SLOT_NUM, /*append=*/true);
    InitUnlockSlot();
    StartCountdown();
    ShowRefreshTipUnlessShown();
    return true;
}

void MarketMgr::Redraw() {
    if (!pIsOpen()) return;
    // 0 is kept for a closed market, so a serial of -1 steps to 1.
    m_MarketSerialId = m_MarketSerialId + 1 == 0 ? 1 : m_MarketSerialId + 1;
    m_LastMarketRefreshTi = ServerNow();
    // The new period counts from now and not from the missed deadline, so a long absence leads to
    // one redraw and not to one for each period missed.
    m_NextMarketRefreshTi = Now() + static_cast<float>(BasicConfigMgr::MARKET_REFRESH_TIME);
    // Only the normal slots are redrawn; the locks behind them stay.
    DrawPass(GetValidSlotCnt(), /*append=*/false);
    OnRowChanged();
    if (!UIRootMgr::PAGE_MARKET) ShowRefreshTipUnlessShown();
    OffersRedrawn.Raise();
}

void MarketMgr::RefreshMarket() {
    Redraw();
    // A running countdown needs no restart, as it reads the new deadline on its next pass.
    if (pIsOpen()) StartCountdown();
}

void MarketMgr::OnRowChanged() { RowChanged.Raise(); }

void MarketMgr::ShowRefreshTipUnlessShown() {
    if (UIRootMgr::PAGE_MARKET) return;
    if (const Ref<Market> market = pMarketBuilding()) market->ShowMarketRefreshTip();
}

void MarketMgr::StartCountdown() {
    // A second countdown would tick and redraw alongside the first.
    if (m_CorAllUpdate.Running()) return;
    m_CorAllUpdate = Start(CorMarketRefreshTimeUpdate());
}

void MarketMgr::StopCountdown() {
    m_CorAllUpdate.Stop();
    m_CorAllUpdate = {};
}

// One countdown for the life of the market. It redraws by itself when the time is up, also on its first tick after a
// restore, rather than handing over to a new countdown.
Sequence MarketMgr::CorMarketRefreshTimeUpdate() {
    while (true) {
        // The deadline is read afresh on each pass, so a redraw from elsewhere simply moves it.
        m_RemainMarketRefreshTi = m_NextMarketRefreshTi - Now();
        if (m_RemainMarketRefreshTi > 0) {
            if (UIRootMgr::PAGE_MARKET_CACHE) {
                // A part of a second is charged as a whole one: 90.1 seconds left are priced as
                // 91.
                m_PriceRefreshMarket = SpeedupConfigMgr::GetDiamondNumByTime(Math::CeilToInt(m_RemainMarketRefreshTi));
                Ticked.Raise(m_RemainMarketRefreshTi);
            }
            co_await RealSeconds{kTick};
        } else {
            TimedRefreshDue.Raise();
            // There is no wait in this branch, so the loop relies on Redraw to move the deadline
            // ahead. Redraw does that only for an open market, which is why the countdown is
            // started only when the market is open and stopped before a save is read.
            Redraw();
        }
    }
}

// The count goes up first because InitUnlockSlot uses it to find the next lock. The locks come off
// before the new slot is added, so it lands among the normal ones: two offers and two locks become
// three offers and two locks.
void MarketMgr::UnlockSlot(int unlockType) {
    if (unlockType == MarketSlotConfigUnit::BY_FRIENDS) ++m_UnlockByFriendCnt;
    if (unlockType == MarketSlotConfigUnit::BY_DIAMONDS) ++m_UnlockByDiamondCnt;
    RemoveLockSlots();
    MarketSlot drawn;
    if (DrawSlot(drawn, false)) m_OnShowSlotList.push_back(drawn);
    InitUnlockSlot();
    OnRowChanged();
}

bool MarketMgr::SellSlot(int idx, const MarketSlot& bought) {
    if (idx < 0 || idx >= std::ssize(m_OnShowSlotList) || m_OnShowSlotList[idx] != bought || bought.IsLock()) {
        return false;
    }
    // Only the state changes, so the slot keeps its place and the others keep their indices.
    m_OnShowSlotList[idx].m_SlotState = MarketSlotState::SELLED;
    return true;
}

int MarketMgr::TryFixFriendCntUnlockSlots() {
    if (!pIsOpen()) return 0;
    const int friends = AcceptedFriendCnt();
    // Counts the friend slots earned in table order, up to the first that needs more friends. With
    // needs of 1, 3 and 5 and four friends, two are due; if one is open already, one is added.
    int due = 0;
    while (const MarketSlotConfigUnit* next =
               MarketConfigMgr::GetUnlockSlotConfigUnit(MarketSlotConfigUnit::BY_FRIENDS, due)) {
        if (next->m_UnlockNeedNum > friends) break;
        ++due;
    }
    // Losing friends takes no slot back.
    if (due <= m_UnlockByFriendCnt) return 0;
    const int added = due - m_UnlockByFriendCnt;
    while (m_UnlockByFriendCnt < due) UnlockSlot(MarketSlotConfigUnit::BY_FRIENDS);
    // One upload is asked for after all the slots are added, not one for each.
    NetCodeMgr::instance().BeginUploadGameDataDelay(1.0f);
    return added;
}

void MarketMgr::DelayFixFriendCntUnlockSlots(bool showTip) {
    if (!pIsOpen()) return;
    // A further call restarts the wait, so several calls in quick succession end in one check. An
    // id of 0 means that none is pending.
    if (m_DelayFix != 0) GameConfig::StopDelayDo(m_DelayFix);
    m_DelayFix = GameConfig::DelayDo(kFriendCheckDelay, {this, [showTip] {
                                                             MarketMgr& market = instance();
                                                             if (market.TryFixFriendCntUnlockSlots() > 0 && showTip)
                                                                 UISystem::pFloatTips().Show_GT("Market.AddSlot.Tip");
                                                             market.m_DelayFix = 0;
                                                         }});
}

void MarketMgr::ShowRefreshTipIfUnseen() {
    if (pIsOpen() && LocalStorgeConst::GetMarketLastCheckSerialId() != m_MarketSerialId) ShowRefreshTipUnlessShown();
}

void MarketMgr::OnVisitOther() { VisitBegun.Raise(); }

void MarketMgr::InitFromData(const PlayerDataFromLocal& data) {
    // Nothing of another account's market stays.
    StopCountdown();
    if (m_DelayFix != 0) GameConfig::StopDelayDo(std::exchange(m_DelayFix, 0));
    m_OnShowSlotList.clear();
    m_UnlockByDiamondCnt = data.unlockByDiamondCnt;
    m_UnlockByFriendCnt = data.unlockByFriendCnt;
    m_MarketSerialId = data.marketSerialId;
    m_LastMarketRefreshTi = 0;
    m_RemainMarketRefreshTi = 3600;
    // A kept page of the last row goes.
    RowChanged.Raise();
    if (pIsOpen()) {
        for (const MarketSlotUnit& saved : data.marketSlotInfoArray) {
            // The slot is added before the item is looked at, so an empty or unknown entry still
            // takes up its place and the number of slots stays as saved.
            MarketSlot& slot = m_OnShowSlotList.emplace_back();
            const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(saved.m_SlotItemId);
            if (saved.m_SlotItemId == 0) continue;
            if (!item) {
                Log::Warning("the market's slot {} holds item {}, which has no row; it shows sold out",
                             m_OnShowSlotList.size() - 1, saved.m_SlotItemId);
                continue;
            }
            // SELLED is only a starting value, which SetSlotState replaces for a chest or a price
            // in diamonds or coins. With another price the slot stays sold out.
            slot = {MarketSlotState::SELLED, saved.m_SlotItemId, saved.m_SlotItemCnt, saved.m_SlotItemPrice};
            SetSlotState(slot, *item);
        }
        InitUnlockSlot();
        m_LastMarketRefreshTi = data.marketLastRefreshTi;
        // The saved server time is turned into a deadline on this run's clock, so the time spent
        // away counts towards the refresh.
        m_NextMarketRefreshTi = NetCodeMgr::instance().GetClientTimeByServer(
            m_LastMarketRefreshTi + static_cast<uint64_t>(BasicConfigMgr::MARKET_REFRESH_TIME));
        StartCountdown();
    }
    // Opens a market that was saved closed when the player's level already suffices; an open one
    // is left as it is.
    CheckMarketUnlock();
    ShowRefreshTipIfUnseen();
    if (pIsOpen()) Restored.Raise();
}

void MarketMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.marketSerialId = m_MarketSerialId;
    data.marketLastRefreshTi = m_LastMarketRefreshTi;
    data.unlockByDiamondCnt = m_UnlockByDiamondCnt;
    data.unlockByFriendCnt = m_UnlockByFriendCnt;
    data.marketSlotInfoArray.clear();
    if (!pIsOpen()) return;
    for (const MarketSlot& slot : m_OnShowSlotList) {
        if (slot.IsLock()) continue;
        // A sold slot is written as an empty entry so that it keeps its place; InitFromData
        // recognises it by its item id of 0.
        const bool empty = slot.m_SlotState == MarketSlotState::SELLED || slot.m_SlotItemId < 1;
        data.marketSlotInfoArray.push_back(
            empty ? MarketSlotUnit{} : MarketSlotUnit{slot.m_SlotItemId, slot.m_SlotItemCnt, slot.m_SlotItemPrice});
    }
}

}  // namespace tamwick
