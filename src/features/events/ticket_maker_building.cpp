/*
 * Keeps the ticket maker's slots as the server sends them, runs one clock for each slot being
 * made, and shows a sign over the building when there is something to do. Starting, finishing and
 * collecting change the local slot at once and send the request to the server without waiting for
 * an answer. Slots are found by index through GetMakerByIdx, and the clocks hold that index and no
 * pointer, since the list may move its elements. The page is told of changes only while it is
 * visible.
 */
#include "features/events/ticket_maker_building.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/scenes.h"
#include "features/events/event_game_building.h"
#include "features/events/pages/ticket_maker_page.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "town/building/place_on_model.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float kNoEventTipHeight = 2;

bool PageShown() { return EventTicketMakerBuilding::m_PageMaker && EventTicketMakerBuilding::m_PageMaker->pVisible(); }

// A begin time of 0 means not started, so no running or finished slot may hold that value.
bool IsIdle(const wire::EventTicketMakerUnit& maker) { return !maker.m_CanCollect && maker.m_BeginMakeTime == 0; }

}  // namespace

Ref<EventTicketMakerBuilding> EventTicketMakerBuilding::Create() {
    instance = CreatePlaceOnModel<EventTicketMakerBuilding>("EventTicketMaker", "EventTicketMakerBuilding",
                                                            EVENT_TICKET_MAKER);
    // The tips and the sign are placed at this node, so it is set as soon as the building exists.
    if (instance) instance->m_Transform = instance->NodeRef();
    return instance;
}

// Reached by a tap on the building and also by a tap on its sign. It does nothing during a visit
// to another town.
void EventTicketMakerBuilding::OnSelect() {
    if (GameConfig::m_IsVisitingOther) return;
    CantMoveBuilding::OnSelect();
    if (EventGameBuilding::instance && EventGameBuilding::instance->HasOpenEvent()) {
        UISystem::CreateAndGetUIPage<UIPActiveMake_Bubblegum>()->AnimationShow();
        return;
    }
    // While a tip is still held, further taps do not stack a second one on it.
    if (m_NoEventTip) return;
    m_NoEventTip = Hud().CreateTipsTextUI(m_Transform, GameConfig::GetString("Common.T151"), kNoEventTipHeight);
}

void EventTicketMakerBuilding::OnRecvNotifyEventTicketMaker(const wire::G2C_NotifyEventTicketMaker& notice) {
    for (const Maker& maker : notice.m_MakerList) {
        // The page has three places; a slot beyond them could never be started or collected.
        if (maker.m_Idx >= SLOT_COUNT) {
            Log::Warning("a ticket machine slot {} is beyond the machine's {} and is dropped", maker.m_Idx, SLOT_COUNT);
            continue;
        }
        // Drops the earlier slot together with its clock, so an index never appears twice. If one
        // notice names an index two times, the later entry wins.
        RemoveMakerByIdx(maker.m_Idx);
        // Goods that the item table lacks could never be held, bought or shown, and a count below nothing would turn
        // a make or a collection around. Such a slot leaves its place empty.
        if (!std::ranges::all_of(maker.m_ItemNeed, IsSoundStack) || !IsSoundStack(maker.m_ItemTicket)) {
            Log::Warning("ticket machine slot {} names goods that are not known, and is dropped", maker.m_Idx);
            continue;
        }
        m_MakerList.push_back(maker);
        // A slot whose time ran out before the notice came also gets a clock, which marks it ready
        // at its first step.
        if (maker.m_BeginMakeTime != 0) StartClock(maker.m_Idx);
        // Comes after the clock's start, whose first step may already have made the slot ready;
        // the page then draws the new state.
        if (PageShown()) m_PageMaker->RefreshOneMaker(&m_MakerList.back());
    }
    RefreshTip();
}

// The pointer leads into m_MakerList and holds only until a slot is added or removed. Null means
// that the index has no slot.
EventTicketMakerBuilding::Maker* EventTicketMakerBuilding::GetMakerByIdx(int idx) {
    const auto found = std::ranges::find(m_MakerList, idx, [](const Maker& maker) { return int{maker.m_Idx}; });
    return found != m_MakerList.end() ? &*found : nullptr;
}

void EventTicketMakerBuilding::RemoveMakerByIdx(int idx) {
    const auto found = std::ranges::find(m_MakerList, idx, [](const Maker& maker) { return int{maker.m_Idx}; });
    if (found == m_MakerList.end()) return;
    // Stopped before the erase, so no clock is left running for a slot that has gone.
    StopClock(idx);
    m_MakerList.erase(found);
}

// Any earlier clock of the index is stopped first, which keeps it to one per slot. That makes this
// the way to restart a clock after the begin time has changed.
void EventTicketMakerBuilding::StartClock(int idx) {
    StopClock(idx);
    // The entry goes in before the sequence starts. If the first step already ends the clock,
    // CorMakeUpdate erases the entry, the loop below finds nothing, and the finished handle is not
    // kept.
    m_Clocks.push_back({idx, {}});
    // The first step may end the clock at once, so the handle is stored before it runs.
    const SequenceHandle run = Start(CorMakeUpdate(idx));
    for (Clock& clock : m_Clocks) {
        if (clock.idx == idx && !clock.run.Running()) clock.run = run;
    }
}

void EventTicketMakerBuilding::StopClock(int idx) {
    std::erase_if(m_Clocks, [idx](const Clock& clock) {
        if (clock.idx != idx) return false;
        clock.run.Stop();
        return true;
    });
}

// The begin time is turned from server time into this client's clock. A begin at 100 with 60 to
// run gives 30 left at 130, and -10 at 170; the page raises negative values to 0.
float EventTicketMakerBuilding::SecondsLeft(const Maker& maker) {
    return NetCodeMgr::instance().GetClientTimeByServer(maker.m_BeginMakeTime) + static_cast<float>(maker.m_Time) -
           Time::SinceStartup();
}

Sequence EventTicketMakerBuilding::CorMakeUpdate(int idx) {
    const Maker* started = GetMakerByIdx(idx);
    // Taken once for the whole run, so a changed begin time has no effect until StartClock is
    // called again.
    const float begin = started ? NetCodeMgr::instance().GetClientTimeByServer(started->m_BeginMakeTime) : 0;
    while (true) {
        // Looked up afresh on each pass, because the slot may have been removed or moved in memory
        // since the last frame.
        Maker* maker = GetMakerByIdx(idx);
        if (!maker || maker->m_BeginMakeTime == 0) break;
        const float now = Time::SinceStartup();
        const float end = begin + static_cast<float>(maker->m_Time);
        if (now > end) {
            maker->m_CanCollect = true;
            if (PageShown()) m_PageMaker->OnTicketMakerFinish(maker);
            break;
        }
        if (PageShown()) m_PageMaker->OnTicketMakerUpdate(maker, end - now, static_cast<float>(maker->m_Time));
        co_await NextFrame{};
    }
    if (m_SpeedUpConfirmPage && m_SpeedUpConfirmPage->pVisible()) m_SpeedUpConfirmPage->AnimationHide();
    m_SpeedUpConfirmPage = nullptr;
    // The entry is only dropped, not stopped, as this code is running inside that very sequence
    // and is about to end.
    std::erase_if(m_Clocks, [idx](const Clock& clock) { return clock.idx == idx; });
}

// Returns null for an index without a slot and for one that has begun or is ready, since both of
// those have a begin time.
EventTicketMakerBuilding::Maker* EventTicketMakerBuilding::BeginMakeTicket(int idx, bool useDiamond) {
    Maker* maker = GetMakerByIdx(idx);
    if (!maker || maker->m_BeginMakeTime != 0) return nullptr;
    // Must be set before StartClock, because the clock ends at once when it finds a begin time of
    // 0.
    maker->m_BeginMakeTime = NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup());
    StartClock(idx);
    NetCodeMgr::instance().BeginMakeEventTicket(idx, useDiamond);
    return GetMakerByIdx(idx);
}

EventTicketMakerBuilding::Maker* EventTicketMakerBuilding::BeginTicketFinishByDiamond(int idx, int diamonds,
                                                                                      int secondsLeft) {
    Maker* maker = GetMakerByIdx(idx);
    if (!maker || maker->m_BeginMakeTime == 0 || maker->m_CanCollect) return nullptr;
    maker->m_CanCollect = true;
    const auto back = static_cast<uint64_t>(std::max(0, maker->m_Time));
    // The begin moves back by the make time: 5000 with 600 to run becomes 4400. With a begin of
    // 300 the subtraction would wrap around below zero, so 1 is used; 0 would turn the slot idle.
    maker->m_BeginMakeTime = maker->m_BeginMakeTime > back ? maker->m_BeginMakeTime - back : 1;
    StartClock(idx);
    NetCodeMgr::instance().BeginEventTicketFinishByDiamond(idx, diamonds, secondsLeft);
    return GetMakerByIdx(idx);
}

std::optional<EventTicketMakerBuilding::Maker> EventTicketMakerBuilding::BeginCollectEventTicket(int idx) {
    Maker* maker = GetMakerByIdx(idx);
    // A slot that is missing or not ready gives an empty result, and nothing is sent to the
    // server.
    if (!maker || !maker->m_CanCollect) return std::nullopt;
    NetCodeMgr::instance().BeginCollectEventTicket(idx);
    // The page grants the tickets from this copy; the index stays empty until the server sends a new slot.
    Maker collected = *maker;
    RemoveMakerByIdx(idx);
    RefreshTip();
    return collected;
}

void EventTicketMakerBuilding::OnItemNumChange() {
    // Each change cancels the waiting check and sets a new one, so a burst of changes leads to a
    // single RefreshTip, TIP_CHECK_DELAY after the last.
    if (m_CheckRefreshTipDelayId > 0) GameConfig::StopDelayDo(m_CheckRefreshTipDelayId);
    m_CheckRefreshTipDelayId = GameConfig::DelayDo(TIP_CHECK_DELAY, {Forever, [] {
                                                                         // The delay has fired, so its id is forgotten and
                                                                         // the next change does not try to stop it. The
                                                                         // building is reached through instance, as it may be
                                                                         // gone by then.
                                                                         m_CheckRefreshTipDelayId = 0;
                                                                         if (instance) instance->RefreshTip();
                                                                     }});
}

// Each sign follows what the slots are now: a slot that was ready and has been collected no longer keeps it.
void EventTicketMakerBuilding::RefreshTip() {
    bool ready = false, canStart = false;
    const ItemMgr& items = ItemMgr::instance();
    for (const Maker& maker : m_MakerList) {
        if (maker.m_CanCollect) {
            ready = true;
        } else if (!canStart && IsIdle(maker) && !maker.m_ItemNeed.empty()) {
            canStart = items.CanConsume(ToItemList(maker.m_ItemNeed));
        }
        if (ready && canStart) break;
    }
    SetTipBit(TIP_CAN_START, canStart);
    SetTipBit(TIP_READY, ready);
}

void EventTicketMakerBuilding::SetTipBit(int bit, bool on) {
    const int flag = on ? m_TipFlag | bit : m_TipFlag & ~bit;
    // The sign is touched only when the flags really change, so RefreshTip can be called often at
    // little cost.
    if (flag == m_TipFlag) return;
    m_TipFlag = flag;
    RefreshTipIcon();
}

void EventTicketMakerBuilding::RefreshTipIcon() {
    // Ready tickets come before a possible start: with both bits set, the ready icon is shown.
    const char* icon = (m_TipFlag & TIP_READY) ? "icon_item_2101" : (m_TipFlag & TIP_CAN_START) ? "tip32" : nullptr;
    if (!icon) {
        if (m_Tip) m_Tip->Destroy();
        m_Tip = nullptr;
        return;
    }
    // A sign that already stands keeps its place and only changes its icon.
    if (m_Tip) {
        GameConfig::SetCommonTipIcon(m_Tip, icon);
        return;
    }
    // The sign hides itself whenever town signs are hidden, as during a visit.
    m_Tip = GameConfig::CreateCommonTip(m_Transform, icon, m_TipOffset, {this, [this] { OnSelect(); }}, 0, true);
}

// Each pass removes the slot at the front and stops its clock, so the loop ends with an empty
// list. With the flags at 0 RefreshTipIcon finds no icon and takes the sign down.
void EventTicketMakerBuilding::ForgetLogin() {
    while (!m_MakerList.empty()) RemoveMakerByIdx(m_MakerList.front().m_Idx);
    m_Clocks.clear();
    m_TipFlag = 0;
    RefreshTipIcon();
}

}  // namespace tamwick
