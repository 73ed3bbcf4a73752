/*
 * Keeps the client's copy of the timed event and turns taps, server messages and finished games
 * into changes of it. Server messages replace or amend the event info, the rank lists and the
 * group list, and some of them also refresh the page on show. A game goes through
 * BeginPlayEventGame and then FinishGame, which books the points and collects at most one stage.
 * These calls change the local copy at once and do not wait for the server's answer. Without event
 * info, starting, finishing and collecting do nothing and return false.
 */
#include "features/events/event_game_building.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/scenes.h"
#include "features/events/pages/event_award_pages.h"
#include "features/events/pages/event_page.h"
#include "features/events/pages/event_rank_page.h"
#include "features/guild/cooperative_building.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "items/item_config.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/place_on_model.h"
#include "ui/events/collider_click.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr float kNoEventTipHeight = 2;

// m_State is the phase of the event itself. Whether this player is in a game is m_PlayState, and
// starting or finishing a game tests both.
bool IsRunning(const wire::G2C_NotifyEventInfo& info) { return info.m_State == wire::EVENT_GAME_STATE::GAMING; }

// The tab of the rank page that shows each list.
int TabOf(EventGameBuilding::RankType type) {
    // The global list leaves the switch by break, so the return below serves it and also a value
    // outside the enumeration.
    switch (type) {
        case EventGameBuilding::FRIEND_RANK: return UIPActivePointRank::TAB_FRIEND;
        case EventGameBuilding::COOP_RANK: return UIPActivePointRank::TAB_COOP;
        case EventGameBuilding::GLOBAL_RANK: break;
    }
    return UIPActivePointRank::TAB_ALL;
}

}  // namespace

// Order and duplicates are kept: two stacks of the same item stay two entries, and so become two
// cells on the award page.
std::vector<ItemIDAndNumUnit> ToItemList(const std::vector<wire::ItemStack>& stacks) {
    std::vector<ItemIDAndNumUnit> items;
    items.reserve(stacks.size());
    for (const wire::ItemStack& stack : stacks) items.push_back({stack.m_Id, stack.m_Num});
    return items;
}

bool IsSoundStack(const wire::ItemStack& stack) {
    return stack.m_Num >= 0 && ItemConfigMgr::GetItemConfigUnit(stack.m_Id) != nullptr;
}

namespace {

// An award may name goods that this game does not know, or a count below nothing, which would take goods away. Such
// awards are left out as the message comes, and said once.
void DropUnknownAwards(wire::EventStageAward& stage) {
    // A stage that loses all its awards still stays in the list, because GetStageAwardCanCollect
    // walks the stages by number and a gap would stop it there.
    std::erase_if(stage.m_Award, [&stage](const wire::ItemStack& stack) {
        if (IsSoundStack(stack)) return false;
        Log::Warning("stage {} of the fair awards {} of item {}, which is left out", stage.m_Stage, stack.m_Num,
                     stack.m_Id);
        return true;
    });
}

}  // namespace

Ref<EventGameBuilding> EventGameBuilding::Create() {
    // Assigned before the check, so a failed creation leaves instance null, and callers have to
    // test it.
    instance = CreatePlaceOnModel<EventGameBuilding>("EventGame", "EventGameBuilding", EVENT_GAME);
    if (instance) instance->m_Transform = instance->NodeRef();
    return instance;
}

bool EventGameBuilding::IsInCooperative() {
    return CooperativeBuilding::instance && CooperativeBuilding::instance->IsInCooperative();
}

bool EventGameBuilding::HasOpenEvent() const {
    // Wider than IsRunning: the event page opens in any state but FINISH, while a game starts only
    // in GAMING.
    return m_EventGameInfo && m_EventGameInfo->m_State != wire::EVENT_GAME_STATE::FINISH;
}

const EventRankList& EventGameBuilding::pRankList(RankType type) const {
    switch (type) {
        case FRIEND_RANK: return m_FriendRankList;
        case COOP_RANK: return m_CoopRankList;
        case GLOBAL_RANK: break;
    }
    return m_GlobalRankList;
}

void EventGameBuilding::OnSelect() {
    // Tested before the base class runs, so a tap during a visit has no effect at all.
    if (GameConfig::m_IsVisitingOther) return;
    CantMoveBuilding::OnSelect();
    if (HasOpenEvent()) {
        UISystem::CreateAndGetUIPage<UIPActiveGame>()->AnimationShow();
        return;
    }
    // One notice at a time: the HUD removes it after a while, and the next tap may make another.
    if (m_NoEventTip) return;
    m_NoEventTip = Hud().CreateTipsTextUI(m_Transform, GameConfig::GetString("Common.T151"), kNoEventTipHeight);
}

void EventGameBuilding::OnRecvNotifyEventInfo(const wire::G2C_NotifyEventInfo& info) {
    // The whole info is replaced, so points and stages booked locally give way to the server's. A
    // pointer got earlier from GetStageAwardCanCollect must not be used after this.
    m_EventGameInfo = info;
    for (wire::EventStageAward& stage : m_EventGameInfo->m_NormalStageAward) DropUnknownAwards(stage);
    if (m_EventGameInfo->m_EndlessStageAward) DropUnknownAwards(*m_EventGameInfo->m_EndlessStageAward);
    // The player has a group only once the first stage is collected, so below that there is
    // nothing to ask for. The first collection itself asks later, from
    // BeginCollectEventGameStageAward.
    if (m_EventGameInfo->m_GotAwardStage >= 1) RequestPKMatchInfo();
    // The exchange yields the old value, so only the first message starts the loop. ForgetLogin
    // leaves the flag set, since the loop goes on across logins and a second one would update the
    // page twice as often.
    if (!std::exchange(m_UpdatingCooTask, true)) Start(CorCountdown());
}

// Runs for the rest of the run. The event page shows the time left; nothing here ends the event.
Sequence EventGameBuilding::CorCountdown() {
    while (true) {
        if (m_EventGameInfo && IsRunning(*m_EventGameInfo)) {
            // The begin time is first brought onto the local clock. If it falls at 100 there, the
            // duration is 600 and the clock reads 250, then 450 seconds remain. The result is not
            // clamped, so the page can receive a value below zero.
            const float remaining = NetCodeMgr::instance().GetClientTimeByServer(m_EventGameInfo->m_BeginTime) +
                                    static_cast<float>(m_EventGameInfo->m_Duration) - Time::SinceStartup();
            if (m_PageActiveGame && m_PageActiveGame->pVisible()) m_PageActiveGame->OnTimeUpdate(remaining);
        }
        // The info is read afresh in each round, so the loop idles while there is no running event
        // and picks up the next one by itself.
        co_await RealSeconds{COUNTDOWN_STEP};
    }
}

void EventGameBuilding::RequestPKMatchInfo() { NetCodeMgr::instance().BeginGetEventPKMatchInfo(); }

bool EventGameBuilding::BeginPlayEventGame() {
    if (!m_EventGameInfo) return false;
    wire::G2C_NotifyEventInfo& info = *m_EventGameInfo;
    // The play state bars a second start, and with it a second payment, until BeginFinishEventGame
    // sets it back.
    if (info.m_PlayState == wire::EVENT_PLAY_STATE::GAMING || !IsRunning(info)) return false;
    // A negative price would pass the comparison with the tickets held, so it is refused first.
    // Zero is a free game and takes no tickets.
    if (info.m_NeedTicketNum < 0) return false;
    if (static_cast<int64_t>(ItemMgr::instance().GetItemCnt(ItemId::EventTicket)) < info.m_NeedTicketNum) return false;
    // The tickets go before the request, and stay spent if the server says no.
    if (info.m_NeedTicketNum > 0) ItemMgr::instance().RemoveGoods(ItemId::EventTicket, info.m_NeedTicketNum);
    NetCodeMgr::instance().BeginPlayEventGame();
    // Set here and not by an answer from the server, because BeginFinishEventGame accepts points
    // only in this state.
    info.m_PlayState = wire::EVENT_PLAY_STATE::GAMING;
    return true;
}

bool EventGameBuilding::BeginFinishEventGame(int points) {
    if (!m_EventGameInfo) return false;
    wire::G2C_NotifyEventInfo& info = *m_EventGameInfo;
    if (info.m_PlayState != wire::EVENT_PLAY_STATE::GAMING || points < 1 || !IsRunning(info)) return false;
    // Booked before FinishGame looks for a stage, so the points of this very game can unlock one.
    info.m_CurrPoints += points;
    info.m_PlayState = wire::EVENT_PLAY_STATE::NONE;
    NetCodeMgr::instance().BeginFinishEventGame(points);
    const uint32_t me = PlayerMgr::instance().pPlayerId;
    // The player has no row until the group has arrived; then only the total changes. The row
    // takes the event total, not the points of this game, and the sort renews every rank.
    const auto mine = std::ranges::find(m_PKList, me, &wire::EventGamePointsPKPlayerInfo::m_PlayerId);
    if (mine != m_PKList.end()) {
        mine->m_Points = info.m_CurrPoints;
        SortPKListByPoints();
    }
    return true;
}

void EventGameBuilding::FinishGame(int score) {
    // The result is not used: even when no points are booked, a stage that earlier games already
    // reached can still be collected below.
    BeginFinishEventGame(score);
    // At most one stage a game, even when the points pass several: the next comes with the next game.
    if (const wire::EventStageAward* stage = GetStageAwardCanCollect()) {
        // The pointer leads into m_EventGameInfo, whose lists a server message may replace, so the
        // stage is copied before anything else is called.
        const wire::EventStageAward collected = *stage;
        const std::vector<ItemIDAndNumUnit> awards = ToItemList(collected.m_Award);
        UIPItemsInActiveLvUp::ShowWithData(awards, GameConfig::GetString("EventGame.StageDone", collected.m_Stage));
        BeginCollectEventGameStageAward(collected);
        // The awards are the player's as the stage is collected, so that leaving the game on their page loses nothing;
        // the page only flies them in. Experience is credited by its flight alone, as every fly-in does.
        for (const ItemIDAndNumUnit& award : awards) {
            // This test and the onlyEffect flag in UIPItemsInActiveLvUp::OnClickModalBackground
            // have to stay opposites. If one changes alone, goods are credited twice or not at
            // all.
            if (award.m_ItemId != ItemId::Exp) ItemMgr::instance().AddItem(award.m_ItemId, award.m_ItemNum, true, true);
        }
    }
    if (m_PageActiveGame && m_PageActiveGame->pVisible()) m_PageActiveGame->ClickTab(1);
}

const wire::EventStageAward* EventGameBuilding::GetStageAwardCanCollect() const {
    if (!m_EventGameInfo) return nullptr;
    const wire::G2C_NotifyEventInfo& info = *m_EventGameInfo;
    // Stages are collected strictly in order. With stage 2 collected and 130 points, stage 3 at
    // 100 is returned even if stage 4 needs only 120; stage 4 comes up once m_GotAwardStage is 3.
    const int next = info.m_GotAwardStage + 1;
    for (const wire::EventStageAward& stage : info.m_NormalStageAward) {
        if (stage.m_Stage == next && stage.m_NeedPoints <= info.m_CurrPoints) return &stage;
    }
    // The endless stage follows the same rule of number and points. It is looked at last, so a
    // normal stage of the same number goes first.
    const std::optional<wire::EventStageAward>& endless = info.m_EndlessStageAward;
    if (endless && endless->m_Stage == next && endless->m_NeedPoints <= info.m_CurrPoints) return &*endless;
    return nullptr;
}

// Tests neither points nor order, so the caller has to pass a stage from GetStageAwardCanCollect.
// The request carries no stage number.
bool EventGameBuilding::BeginCollectEventGameStageAward(const wire::EventStageAward& stage) {
    if (!m_EventGameInfo) return false;
    m_EventGameInfo->m_GotAwardStage = stage.m_Stage;
    NetCodeMgr::instance().BeginCollectEventGameStageAward();
    // The first stage puts the player into a group; the server needs a moment to make it.
    if (m_EventGameInfo->m_GotAwardStage == 1) {
        const auto ask = [this] {
            // The delay has fired, so its id is dropped; otherwise ForgetLogin would try to stop a
            // call that is already over.
            m_PKAskDelayId = 0;
            RequestPKMatchInfo();
        };
        m_PKAskDelayId = GameConfig::DelayDo(PK_ASK_DELAY_AFTER_FIRST_STAGE, {this, ask});
    }
    return true;
}

void EventGameBuilding::OnRecvNotifyUpdateEventEndlessStageAward(
    const wire::G2C_NotifyUpdateEventEndlessStageAward& stage) {
    if (!m_EventGameInfo) return;
    m_EventGameInfo->m_EndlessStageAward = stage.m_EndlessStageAward;
    // Filtered like the full info, because FinishGame hands out whatever is stored here without
    // another check.
    DropUnknownAwards(*m_EventGameInfo->m_EndlessStageAward);
    if (m_PageActiveGame && m_PageActiveGame->pVisible()) m_PageActiveGame->ClickTab(1);
}

bool EventGameBuilding::AskRankList(float& lastTime) {
    const float now = Time::SinceStartup();
    // Zero stands for never asked, so the first ask passes. After an ask at 100, one at 400 is
    // refused and one at 401 passes. A refusal leaves the time alone and does not lengthen the
    // wait.
    if (lastTime > 0 && now - lastTime <= RANK_ASK_INTERVAL) return false;
    lastTime = now;
    return true;
}

void EventGameBuilding::BeginGetGlobalRankList() {
    if (AskRankList(m_GetGlobalRankListLastTime)) NetCodeMgr::instance().BeginGetEventPointsGlobalRankList();
}

void EventGameBuilding::BeginGetFriendRankList() {
    if (AskRankList(m_GetFriendRankListLastTime)) NetCodeMgr::instance().BeginGetEventPointsFriendRankList();
}

bool EventGameBuilding::BeginGetCoopRankList() {
    // Tested before AskRankList, so that a try outside a guild does not use up the interval.
    if (!IsInCooperative()) return false;
    if (!AskRankList(m_GetCoopRankListLastTime)) return false;
    NetCodeMgr::instance().BeginGetEventPointsCoopRankList();
    return true;
}

void EventGameBuilding::OnRecvNotifyEventGamePointsRankList(const wire::G2C_NotifyEventGamePointsRankList& list) {
    // Tested before the cast, since the choice below takes anything that is neither global nor
    // friend for the guild's list and would overwrite it.
    if (list.m_Type > COOP_RANK) {
        Log::Warning("an event rank list of unknown type {} is dropped", list.m_Type);
        return;
    }
    const auto type = static_cast<RankType>(list.m_Type);
    EventRankList& held = type == GLOBAL_RANK   ? m_GlobalRankList
                          : type == FRIEND_RANK ? m_FriendRankList
                                                : m_CoopRankList;
    held = list.m_RankList;
    SortRankListByPoints(held);
    // Only under its own tab: a list shown under another tab would pass for that tab's list.
    const Ref<UIPActivePointRank> page = UISystem::GetVisibleUIPage<UIPActivePointRank>();
    // The page gets the address of the member list, not of the message, so it stays valid after
    // this call.
    if (page && page->pSelectTag() == TabOf(type)) page->OnRecvTopList(&held);
}

void EventGameBuilding::OnRecvNotifyEventGamePointsPKMatchInfo(
    const wire::G2C_NotifyEventGamePointsPKMatchInfo& group) {
    // An update merges its rows by player id, adds players not yet listed and leaves the awards as
    // they are. Any other message replaces both lists.
    if (group.m_IsUpdate) {
        // An updated row goes to the end before the sort, so that it follows the rows it ties with.
        for (const wire::EventGamePointsPKPlayerInfo& row : group.m_PKList) {
            // With A at 50 and B at 30, an update of B to 50 makes A first and B second.
            RemovePKPlayerInfo(row.m_PlayerId);
            m_PKList.push_back(row);
        }
    } else {
        m_PKList = group.m_PKList;
        m_PKAwardList = group.m_AwardList;
    }
    SortPKListByPoints();
}

// The pointer holds only until the list next changes: adding, removing or sorting moves rows.
const wire::EventGamePointsPKPlayerInfo* EventGameBuilding::GetPKPlayerInfo(uint32_t playerId) const {
    const auto found = std::ranges::find(m_PKList, playerId, &wire::EventGamePointsPKPlayerInfo::m_PlayerId);
    return found != m_PKList.end() ? &*found : nullptr;
}

bool EventGameBuilding::RemovePKPlayerInfo(uint32_t playerId) {
    const auto found = std::ranges::find(m_PKList, playerId, &wire::EventGamePointsPKPlayerInfo::m_PlayerId);
    if (found == m_PKList.end()) return false;
    // The other rows keep their old ranks until the next sort, so a caller has to sort afterwards.
    m_PKList.erase(found);
    return true;
}

void EventGameBuilding::ForgetLogin() {
    // A pending ask would otherwise go out under the next login.
    if (m_PKAskDelayId > 0) GameConfig::StopDelayDo(std::exchange(m_PKAskDelayId, 0));
    m_EventGameInfo.reset();
    // Back to never asked, so the next player can fetch the lists at once and need not wait out
    // the last one's interval.
    m_GetGlobalRankListLastTime = m_GetFriendRankListLastTime = m_GetCoopRankListLastTime = 0;
    m_GlobalRankList.clear();
    m_FriendRankList.clear();
    m_CoopRankList.clear();
    m_PKList.clear();
    m_PKAwardList.clear();
}

}  // namespace tamwick
