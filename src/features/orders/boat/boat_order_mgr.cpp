/*
 * Runs the player's cargo boat through two states: in port, where boxes are loaded until the stay
 * ends, and away, until a deadline or a paid return brings it back with a new order. m_Data holds
 * the saved state, and m_Fill the needs and awards worked out from the order's row. Code that
 * changes the order fills these first and then calls RefreshByData, which restarts the countdown
 * for the current state, poses the boat and raises Refreshed. The last methods take in server
 * messages about help, rankings and the boat itself.
 */
#include "features/orders/boat/boat_order_mgr.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/dialogs/lock_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_order_building.h"
#include "features/orders/boat/boat_order_config.h"
#include "features/orders/boat/boat_order_other_page.h"
#include "features/orders/boat/boat_order_page.h"
#include "features/social/friends/friend_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/speedup_config.h"
#include "foundation/time_helper.h"
#include "fx/audio/game_sounds.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "save/player_data.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

int PlayerLevel() { return static_cast<int>(PlayerMgr::instance().pLvl()); }

// The deadlines m_LeaveTime and m_NewBoatTime are on this clock, so server timestamps go through
// GetClientTimeByServer before being compared with it.
float Now() { return Time::SinceStartup(); }

bool HasHud() { return static_cast<bool>(UIRootMgr::PAGE_MAIN_GAME_MENU); }

void HideMarks() {
    if (HasHud()) Hud().HideBtnBoatOrderEntryTick();
    if (BoatOrderBuilding::instance) BoatOrderBuilding::instance->HideCanLoadTip();
}

}  // namespace

BoatOrderFill BoatOrderFill::Of(const BoatOrderConfigUnit& row) {
    BoatOrderFill fill;
    for (int i = 0; i < 3; ++i) {
        const auto& rewards = row.m_GroupRewardList[i].m_ItemRewardList;
        // Copied before the check for an empty column, because bonus i belongs to a finished group
        // and is due even when column i takes no box.
        std::ranges::copy(rewards, fill.m_GroupBonus[i].m_Award.begin());

        const BoatOrderNeedAndRewardConfigUnit& column = row.m_NeedAndRewardList[i];
        BoatBoxNeedData& box = fill.m_BoxNeedAndAward[i];
        box.m_Need = column.m_ItemNeed;
        if (box.m_Need.m_ItemId <= 0) continue;
        std::ranges::copy(column.m_ItemRewardList, box.m_Award.begin());
        // Experience goes into the first reward slot without an item, as the needed item's
        // m_ExpBoat times the number needed: 4 each for 5 pieces gives 20. If all three slots hold
        // items, none is added.
        const auto empty = std::ranges::find(box.m_Award, 0, &ItemIDAndNumUnit::m_ItemId);
        if (empty == box.m_Award.end()) continue;
        const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(box.m_Need.m_ItemId);
        *empty = {ItemId::Exp, item ? item->m_ExpBoat * box.m_Need.m_ItemNum : 0};
    }
    return fill;
}

void BoatOrderMgr::InitFromData(const PlayerDataFromLocal& data) {
    // Nothing of a boat restored before stays: not its countdowns, its awards on their way nor its count of rows.
    OnLoginClear();
    m_Data = data.boatOrderUnit;
    // A saved order id of 0 or less counts as having no boat, which lets CheckIfUnlockBoat start a
    // first one.
    if (m_Data && m_Data->m_OrderId <= 0) m_Data.reset();
    if (!m_Data) {
        CheckIfUnlockBoat();
        return;
    }
    if (m_Data->m_IsSetOut) {
        FillNextOrderNeed();
    } else if (const BoatOrderConfigUnit* row = BoatOrderConfigMgr::GetOrderConfigUnit(m_Data->m_OrderId)) {
        FillBoatGroupNeedAndAward(*row, /*fromInit=*/true);
    } else {
        // An order that the tables no longer have: a new one takes its place, with the same stay.
        Log::Error("the cargo boat's order {} is not in the table", m_Data->m_OrderId);
        const BoatOrderConfigUnit* other = BoatOrderConfigMgr::GetNewOrder(PlayerLevel(), m_Data->m_OrderId);
        if (!other) {
            m_Data.reset();
            return;
        }
        m_Data->m_OrderId = other->m_Id;
        // The boxes are cleared here, as what was loaded for the lost order does not fit the new
        // needs.
        FillBoatGroupNeedAndAward(*other, /*fromInit=*/false);
    }
    RefreshByData();
}

void BoatOrderMgr::WriteTo(PlayerDataFromLocal& data) const { data.boatOrderUnit = m_Data; }

void BoatOrderMgr::OnLoginClear() {
    StopUpdate();
    m_Awards.Stop();
    m_Data.reset();
    m_Fill = {};
    m_NextNeedItemId = {};
    m_CurrGroupLoadedNum = 0;
    m_VisitingData.reset();
    m_PointTopListFriend.reset();
    m_PointTopListGlobal.reset();
    m_CoinTotalAdd = m_BoatPointTotalAdd = m_BoatPointExAdd = 0;
    m_ChestItemTotalAdd.clear();
    m_TimeBonusItemTotalAdd.clear();
}

void BoatOrderMgr::CheckIfUnlockBoat() {
    // Does nothing below the unlock level or once there is a boat, so calling it again cannot
    // replace a running order.
    if (PlayerLevel() < BoatOrderConfigMgr::BOAT_ORDER_UNLOCK_LEVEL || m_Data) return;
    const BoatOrderConfigUnit* row = BoatOrderConfigMgr::GetNewOrder(PlayerLevel(), 0);
    if (!row) return;
    BoatOrderUnit& boat = m_Data.emplace();
    boat.m_OrderId = row->m_Id;
    boat.m_NextOrderId = 0;
    boat.m_SerialId = 1;
    boat.m_OrderBeginTime = GameConfig::GetGameTimestamp();
    boat.m_IsSetOut = false;
    FillBoatGroupNeedAndAward(*row, /*fromInit=*/false);
    RefreshByData();
}

// All groups share the row's three columns, so one row decides which boxes are valid in each of
// them. With fromInit the loaded and help marks stay, as for a save or a server push; without it
// the boxes start blank for a new order. m_Data must be set.
void BoatOrderMgr::FillBoatGroupNeedAndAward(const BoatOrderConfigUnit& row, bool fromInit) {
    for (BoatGroupData& group : m_Data->m_GroupData) {
        for (int j = 0; j < BOX_COUNT; ++j) {
            BoatBoxUnit& box = group.m_BoxUnit[j];
            if (!fromInit) box = {};
            box.m_Valid = row.m_NeedAndRewardList[j].m_ItemNeed.m_ItemId > 0;
        }
    }
    m_Fill = BoatOrderFill::Of(row);
}

void BoatOrderMgr::FillNextOrderNeed() {
    m_NextNeedItemId = {};
    if (m_Data->m_NextOrderId < 1) return;
    const BoatOrderConfigUnit* next = BoatOrderConfigMgr::GetOrderConfigUnit(m_Data->m_NextOrderId);
    if (!next) {
        Log::Error("the cargo boat's next order {} is not in the table", m_Data->m_NextOrderId);
        m_Data->m_NextOrderId = 0;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        // The clamp keeps a negative id from wrapping in the narrower type: -1 becomes 0 and not
        // 65535.
        m_NextNeedItemId[i] = static_cast<uint16_t>(std::max(0, next->m_NeedAndRewardList[i].m_ItemNeed.m_ItemId));
    }
}

void BoatOrderMgr::StopUpdate() {
    m_CorBoatWaitUpdate.Stop();
    m_CorBoatStayUpdate.Stop();
}

// Stops both countdowns before starting one, so that they never run side by side. m_Fill must
// already match the order when the boat is in port, because RefreshEntryBtnState compares the
// player's stock with it.
void BoatOrderMgr::RefreshByData() {
    StopUpdate();
    if (!m_Data) return;
    m_StayTime = BasicConfigMgr::BOAT_STAY_TIME;
    m_RefreshTime = BasicConfigMgr::BOAT_REFRESH_TIME;
    NetCodeMgr& net = NetCodeMgr::instance();
    BoatOrderBuilding* dock = BoatOrderBuilding::instance.Get();
    if (m_Data->m_IsSetOut) {
        m_NewBoatTime = net.GetClientTimeByServer(m_Data->m_RefreshBeginTime) + static_cast<float>(m_RefreshTime);
        m_LeftNewBoatTime = std::max(0.0f, m_NewBoatTime - Now());
        m_CorBoatWaitUpdate = Start(CorBoatWaitUpdate());
        // A boat still sailing out is left to finish; otherwise it is put straight at the end of
        // its path.
        if (dock && !dock->IsSailing()) dock->SetBoatOut();
    } else {
        m_LeaveTime = net.GetClientTimeByServer(m_Data->m_OrderBeginTime) + static_cast<float>(m_StayTime);
        m_CorBoatStayUpdate = Start(CorBoatStayUpdate());
        if (dock) dock->ResetBoat(HasLoadAnything());
    }
    Refreshed.Raise();
    RefreshEntryBtnState();
    if (HasHud() && Hud().pBottomBtnsVisible()) Hud().ShowBtnBoatOrderEntry();
}

Sequence BoatOrderMgr::CorBoatStayUpdate() {
    // Waiting a frame lets RefreshByData finish before the first tick or timeout goes out.
    co_await NextFrame{};
    while (true) {
        const float left = m_LeaveTime - Now();
        if (left > 0) {
            StayTicked.Raise(left);
            if (left < static_cast<float>(m_StayTime) * HURRY_SHARE && HasHud()) Hud().ShowBtnBoatOrderEntryHurryup();
            co_await RealSeconds{1};
            continue;
        }
        // The time is up, so left is 0 or less from here on. Open dialogs and loading marks are
        // taken down before Send, as they concern a boat about to leave.
        LeftByTimeOut.Raise();
        CloseDialog(m_PageItemLack);
        if (const Ref<UIModalPage> tips = std::exchange(m_PageNPCTips, nullptr); tips && tips->pVisible()) {
            tips->ClosePage();
        }
        HideMarks();
        Send(/*timeOut=*/true, left);
        co_return;
    }
}

Sequence BoatOrderMgr::CorBoatWaitUpdate() {
    co_await NextFrame{};
    while (true) {
        m_LeftNewBoatTime = m_NewBoatTime - Now();
        if (m_LeftNewBoatTime > 0) {
            AwayTicked.Raise(m_LeftNewBoatTime, GetRefreshDiamondNum());
            co_await RealSeconds{1};
            continue;
        }
        m_LeftNewBoatTime = 0;
        if (m_Data->m_IsSetOut) Arrive();
        // Arrive leaves m_IsSetOut true when it finds no order, so the flag is read again and the
        // loop tries once more each second.
        if (m_Data->m_IsSetOut) {
            // Nothing to load yet; the boat waits out at sea.
            co_await RealSeconds{1};
            continue;
        }
        co_return;
    }
}

// Takes the order chosen beforehand, else one the level allows other than the last, else the last
// one too, so a player with a single order in reach gets it again. With none at all it returns
// before changing anything.
void BoatOrderMgr::Arrive() {
    const BoatOrderConfigUnit* row =
        m_Data->m_NextOrderId >= 1 ? BoatOrderConfigMgr::GetOrderConfigUnit(m_Data->m_NextOrderId) : nullptr;
    if (!row) row = BoatOrderConfigMgr::GetNewOrder(PlayerLevel(), m_Data->m_OrderId);
    if (!row) row = BoatOrderConfigMgr::GetNewOrder(PlayerLevel(), 0);
    if (!row) return;

    Arrived.Raise();
    CloseDialog(m_PageDiamondConfirm);
    m_Data->m_OrderId = row->m_Id;
    m_Data->m_NextOrderId = 0;
    m_Data->m_IsSetOut = false;
    m_Data->m_OrderBeginTime = GameConfig::GetGameTimestamp();
    // A new serial tells this stay from earlier ones; OnNoticyOtherBoatLoad compares serials to
    // drop notices about another stay.
    m_Data->m_SerialId += 1;
    m_NextNeedItemId = {};
    FillBoatGroupNeedAndAward(*row, /*fromInit=*/false);
    RefreshByData();
}

bool BoatOrderMgr::HasLoadAnything() const {
    if (!m_Data) return false;
    for (const BoatGroupData& group : m_Data->m_GroupData) {
        for (const BoatBoxUnit& box : group.m_BoxUnit) {
            if (box.m_Valid && box.m_IsLoaded) return true;
        }
    }
    return false;
}

// Invalid boxes do not hold a group back: loaded, loaded, invalid is complete, while loaded,
// unloaded, invalid is not. A group without a valid box counts as complete.
int BoatOrderMgr::CountCompleteGroups() const {
    if (!m_Data) return 0;
    return static_cast<int>(std::ranges::count_if(m_Data->m_GroupData, [](const BoatGroupData& group) {
        return std::ranges::all_of(group.m_BoxUnit,
                                   [](const BoatBoxUnit& box) { return !box.m_Valid || box.m_IsLoaded; });
    }));
}

bool BoatOrderMgr::OpenMainPage() {
    // Having no boat is treated as the quay being locked, so the lock page with the needed level
    // shows instead.
    if (!m_Data) {
        UIPLockPage::ShowWithData(BuildingId::CargoQuay, GameConfig::GetString("bigboatlock.name"),
                                  BoatOrderConfigMgr::BOAT_ORDER_UNLOCK_LEVEL);
        return false;
    }
    const Ref<UIPBoatOrderList> page = UISystem::CreateAndGetUIPage<UIPBoatOrderList>();
    if (!page->pVisible()) page->AnimationShow();
    return true;
}

bool BoatOrderMgr::OpenOtherMainPage(std::shared_ptr<BoatVisitData> visit) {
    m_VisitingData = std::move(visit);
    UISystem::CreateAndGetUIPage<UIPBoatOrderListOther>()->AnimationShow();
    return true;
}

std::string BoatOrderMgr::GetTimeTxtString() const {
    const float left = m_Data && m_Data->m_IsSetOut ? m_NewBoatTime - Now() : m_LeaveTime - Now();
    return TimeHelper::GetMatchTimeStringEx(std::max(0.0f, left), PlayerMgr::instance().pLanguage());
}

int BoatOrderMgr::GetRefreshDiamondNum() const {
    // Rounds up, so that a begun second is priced in full: 59.2 seconds cost as much as 60.
    return SpeedupConfigMgr::GetDiamondNumByTime(static_cast<int>(std::ceil(m_LeftNewBoatTime)));
}

void BoatOrderMgr::Refresh() {
    if (!m_Data || !m_Data->m_IsSetOut) return;
    m_RefreshLeftTime = static_cast<int>(std::ceil(m_LeftNewBoatTime));
    m_RefreshDiamond = SpeedupConfigMgr::GetDiamondNumByTime(m_RefreshLeftTime);
    // The price is fixed here and carried into the callback, so the player pays the amount shown
    // even though the time left shrinks while the dialog is open.
    const int price = m_RefreshDiamond;
    if (static_cast<int64_t>(PlayerMgr::instance().pDiamond()) < price) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    if (!UIPConfirmDialog::IsWanted()) {
        OnConfirmYes(price);
        return;
    }
    CloseDialog(m_PageDiamondConfirm);
    m_PageDiamondConfirm = UIPConfirmDialog::ShowWithSpeedUp(price, {this, [this, price] { OnConfirmYes(price); }});
}

// The boat comes at once, so that no save can keep the payment with the old deadline.
void BoatOrderMgr::OnConfirmYes(int price) {
    // The boat may have arrived or the diamonds been spent while the dialog was open, so both are
    // checked again. AddDiamond stands last in the condition, so nothing is taken unless the other
    // checks hold.
    const bool stillAway = m_Data && m_Data->m_IsSetOut;
    if (stillAway && static_cast<int64_t>(PlayerMgr::instance().pDiamond()) >= price &&
        PlayerMgr::instance().AddDiamond(-price, true)) {
        GameConfig::PlayGameSound(GameConfig::GetSpeedUpSound());
        ReturnPaid.Raise();
        m_NewBoatTime = Now();
        m_LeftNewBoatTime = 0;
        Arrive();
        NetCodeMgr::instance().BeginUploadGameDataDelay(1);
    }
    CloseDialog(m_PageDiamondConfirm);
}

void BoatOrderMgr::CloseDialog(Ref<UIPConfirmDialog>& dialog) {
    // The reference is emptied before the page closes, so anything that closing sets off finds no
    // dialog to close again.
    if (const Ref<UIPConfirmDialog> open = std::exchange(dialog, nullptr); open && open->pVisible()) open->ClosePage();
}

void BoatOrderMgr::RefreshEntryBtnState() {
    if (!m_Data || m_Data->m_IsSetOut) {
        HideMarks();
        return;
    }
    bool loadable = false;
    for (const BoatGroupData& group : m_Data->m_GroupData) {
        for (int j = 0; j < BOX_COUNT && !loadable; ++j) {
            const BoatBoxUnit& box = group.m_BoxUnit[j];
            const ItemIDAndNumUnit& need = m_Fill.m_BoxNeedAndAward[j].m_Need;
            // Each box is checked on its own against the whole stock: with 12 in stock, a need of
            // 10 can be loaded and a need of 15 cannot.
            loadable = box.m_Valid && !box.m_IsLoaded && need.m_ItemId > 0 &&
                       ItemMgr::instance().GetItemCnt(need.m_ItemId) >= static_cast<uint32_t>(need.m_ItemNum);
        }
        if (loadable) break;
    }
    // A full boat keeps the mark although nothing is left to load, as it can still be sent.
    if (loadable || CountCompleteGroups() == GROUP_COUNT) {
        if (HasHud()) Hud().ShowBtnBoatOrderEntryTick();
        if (BoatOrderBuilding::instance) BoatOrderBuilding::instance->ShowCanLoadTip();
    } else {
        HideMarks();
    }
}

// Sets a flag for each group that still wants help, and returns the boat's serial if there is one,
// else 0. A box stops counting once it is loaded or a helper is recorded.
int BoatOrderMgr::GetBoatHelpAndUnloadedSerialId(bool& help1, bool& help2, bool& help3) const {
    help1 = help2 = help3 = false;
    if (!m_Data || m_Data->m_IsSetOut) return 0;
    std::array<bool*, 3> outputs{&help1, &help2, &help3};
    bool any = false;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        *outputs[g] = std::ranges::any_of(m_Data->m_GroupData[g].m_BoxUnit, [](const BoatBoxUnit& box) {
            return box.m_IsHelp && box.m_HelpPlayerId == 0 && !box.m_IsLoaded;
        });
        any = any || *outputs[g];
    }
    return any ? m_Data->m_SerialId : 0;
}

uint32_t BoatOrderMgr::GetBoatHelpBits() const {
    bool help[3];
    if (GetBoatHelpAndUnloadedSerialId(help[0], help[1], help[2]) == 0) return 0;
    uint32_t bits = 0;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        // The groups take the bits 8, 16 and 32, so help wanted for the first and third gives 40.
        if (help[g]) bits |= 8u << g;
    }
    return bits;
}

bool BoatOrderMgr::AddBoatPoint(int count) {
    if (!m_Data) return false;
    if (count < 0) {
        // Widening before the negation keeps the lowest int from overflowing. A cost above the
        // points held is refused whole: asking for 50 out of 30 leaves 30.
        if (m_Data->m_Point < static_cast<uint32_t>(-static_cast<int64_t>(count))) return false;
        m_Data->m_Point -= static_cast<uint32_t>(-static_cast<int64_t>(count));
        return true;
    }
    m_Data->m_Point += static_cast<uint32_t>(count);
    if (count > 0) PlayerMgr::instance().AddRecordsCnt(ERecordsType::GetScoreInShippingRankings, count);
    return true;
}

void BoatOrderMgr::OnNoticyOtherBoatLoad(const wire::G2C_NotifyOtherBoatOrderLoad& notice) {
    const Ref<UIPBoatOrderListOther> page = UISystem::GetUIPage<UIPBoatOrderListOther>();
    BoatVisitData* visit = m_VisitingData.get();
    const bool forThisBoat = page && page->pVisible() && visit && visit->m_OtherPlayerId == notice.m_NeedHelpPlayerId &&
                             visit->boatOrderUnit && visit->boatOrderUnit->m_SerialId == notice.m_SerialId;
    // Groups count from 1 in the notice, so group 3 is index 2; a number out of range is logged
    // and never used as an index.
    if (forThisBoat && (notice.m_Group < 1 || notice.m_Group > GROUP_COUNT)) {
        Log::Warning("a helper's load names group {}", notice.m_Group);
    } else if (forThisBoat) {
        for (BoatBoxUnit& box : visit->boatOrderUnit->m_GroupData[notice.m_Group - 1].m_BoxUnit) {
            // Loaded boxes are skipped, so a repeated notice does not replace the helper already
            // recorded.
            if (!box.m_IsHelp || box.m_IsLoaded) continue;
            box.m_IsLoaded = true;
            box.m_HelpPlayerId = notice.m_PlayerId;
            box.m_HelpHeadRes = notice.m_HeadIcon;
            CloseDialog(m_PageItemLack);
        }
        VisitedBoatChanged.Raise();
    }
    // The friend's help state is updated whichever boat is on screen, even if the group number was
    // refused.
    FriendMgr::instance().SetNeedsHelp(notice.m_NeedHelpPlayerId, notice.m_NeedHelpIsHelp != 0);
}

void BoatOrderMgr::OnGetBoatPointTopList(const wire::G2C_GetBoatPointTopList& answer) {
    if (answer.m_TopListType == 0) {
        m_PointTopListFriend = answer.m_TopList;
    } else if (answer.m_TopListType == 1) {
        m_PointTopListGlobal = answer.m_TopList;
    } else {
        return;
    }
    TopListArrived.Raise(answer.m_TopListType, answer.m_TopList);
}

// Null means that no answer has come yet, unlike an empty list. A type other than 0 reads the
// global list.
const std::vector<wire::BoatPointRank>* BoatOrderMgr::pPointTopList(int type) const {
    const auto& list = type == 0 ? m_PointTopListFriend : m_PointTopListGlobal;
    return list ? &*list : nullptr;
}

void BoatOrderMgr::OnRecvBoatOrder(const wire::G2C_NotifyBoatOrder& notice) {
    const wire::BoatOrderUnit& pushed = notice.m_Boat;
    if (pushed.m_OrderId <= 0) return;
    BoatOrderUnit& boat = m_Data ? *m_Data : m_Data.emplace();
    boat.m_Point = pushed.m_Point;
    boat.m_OrderId = pushed.m_OrderId;
    boat.m_IsSetOut = pushed.m_IsSetOut;
    boat.m_NextOrderId = pushed.m_NextOrderId;
    boat.m_RefreshBeginTime = pushed.m_RefreshBeginTime;
    boat.m_OrderBeginTime = pushed.m_OrderBeginTime;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        for (int b = 0; b < BOX_COUNT; ++b) {
            const wire::BoatBoxUnit& from = pushed.m_GroupData[g].m_Boxes[b];
            boat.m_GroupData[g].m_BoxUnit[b] = {from.m_Valid,        from.m_IsLoaded,
                                                from.m_IsHelp,       from.m_IsThankItemHelper,
                                                from.m_HelpPlayerId, from.m_HelpHeadRes};
        }
    }
    if (boat.m_IsSetOut) {
        FillNextOrderNeed();
    } else if (const BoatOrderConfigUnit* row = BoatOrderConfigMgr::GetOrderConfigUnit(boat.m_OrderId)) {
        // The boxes were just copied from the push, so fromInit keeps their loaded and help marks
        // and sets only their validity from the table.
        FillBoatGroupNeedAndAward(*row, /*fromInit=*/true);
    }
    RefreshByData();
}

}  // namespace tamwick
