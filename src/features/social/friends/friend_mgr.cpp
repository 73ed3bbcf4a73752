/*
 * Keeps the list of friends, requests and strangers in step with the server's messages and tells
 * the rest of the game what changed. The rows are shared objects in one list, told apart by their
 * state, with one row per player id. Answers about a single player go through OnRecvFriendUnit,
 * which refreshes, replaces or removes a row, while OnRecvStrangerList swaps the strangers as a
 * group. After a change, a visible friend page is asked to redraw; for changed requests, the
 * unread count is raised when the page is not visible. The number of friends also feeds a record,
 * the achievements and the market slots.
 */
#include "features/social/friends/friend_mgr.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/market/market_mgr.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "features/social/friends/friend_page.h"
#include "features/social/gifts/gift_mgr.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "net/net_code_mgr.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

using wire::MSG_CODE;

bool PageVisible() { return UISystem::GetVisibleUIPage<UIPFriend>() != nullptr; }

}  // namespace

// The system friend's name is looked up in the game's texts at each call, while other rows return
// the name they store.
std::string FriendUnitData::GetVillageName() const {
    if (m_FriendId == wire::kSystemFriendId) return GameConfig::GetString(wire::kSystemFriendNameKey);
    return m_VillageName;
}

void FriendMgr::Clear() {
    m_FriendList.clear();
    pInvitingWithCode = false;
}

// Goes further than Clear: it also resets the refresh state, so a new login may again send its
// first friend refresh and its one automatic request for strangers.
void FriendMgr::OnLoginClear() {
    Clear();
    m_RefreshAllFriendInfoCnt = 0;
    m_FirstRefreshStrangerList = true;
    m_StrangerListLastRefreshClientTi = 0;
    m_StrangerListRefreshReq = 0;
    m_StrangerListLastRefreshSvrTi = 0;
}

// The list was emptied when the player record was restored; rows that came while the town was being built have been
// replayed into it since, and stay.
void FriendMgr::InitFromData(const PlayerDataFromLocal&) {
    // Without data for the system friend, no row is made and just the friend count is refreshed.
    if (const PlayerDataFromLocal* system = GameDataLocalStorge::instance().pSysFriendGameData()) {
        // Takes out a row that is already there, so the one inserted at the front stays the only
        // one with this id.
        DelFriendUnit(wire::kSystemFriendId);
        auto row = std::make_shared<FriendUnitData>();
        row->m_FriendId = wire::kSystemFriendId;
        row->m_State = FriendUnitData::Friend;
        row->m_Lvl = system->level;
        row->m_HeadIcon = static_cast<int16_t>(system->headIcon);
        // Its needs-help mark comes with its requests, right after this (SysFriendHelpMgr).
        m_FriendList.insert(m_FriendList.begin(), row);
    }
    RefreshFriendNumAchi();
}

// Without force, one request goes out per login; the counter then blocks further ones until
// OnLoginClear.
void FriendMgr::RefreshAllFriendInfo(bool force) {
    if (m_RefreshAllFriendInfoCnt != 0 && !force) return;
    ++m_RefreshAllFriendInfoCnt;
    NetCodeMgr::instance().BeginRefreshFriendInfo();
}

void FriendMgr::RefreshStrangerList() { NetCodeMgr::instance().BeginUploadRefreshStrangerList(); }

void FriendMgr::OnRecvFriendUnit(const wire::PacketHead& head, const wire::G2C_FriendUnit& answer) {
    // Taken before the list is touched, for the comparison at the end of the method.
    const int friendsBefore = GetFriendOKCnt();
    const wire::FriendUnitData& received = answer.m_Friend;
    switch (head.mResultCode) {
        case MSG_CODE::INVILD_INVITE_CODE:
        case MSG_CODE::FRIEND_NUM_LIMIT:
        case MSG_CODE::FRIEND_NOREPLY_LIMIT:
            UISystem::pFloatTips().Show_GT(head.mResultCode == MSG_CODE::INVILD_INVITE_CODE ? "Common.T11"
                                           : head.mResultCode == MSG_CODE::FRIEND_NUM_LIMIT ? "Common.T155"
                                                                                            : "Common.T24");
            // The refusal ends the invitation, so a later answer about some other player shows no
            // invitation tip.
            pInvitingWithCode = false;
            break;
        case MSG_CODE::GIFT_REFUSED: {
            // The row as the player knows it names the friend best.
            const FriendRow known = GetFriendUnit(received.m_FriendId);
            // The name falls back step by step: the known row, then the one in the answer, then a
            // general text if both are empty.
            std::string name = known ? known->GetVillageName() : FriendUnitData(received).GetVillageName();
            if (name.empty()) name = GameConfig::GetString("island_name");
            UISystem::pFloatTips().Show_GT("friend.gift.refused", name);
            // Between friends the server has counted that pair or the day's five already. A gift to one who has
            // ended the friendship (that row has gone by now, as the server told it first) never went, and is the
            // player's to give again.
            const bool friends =
                received.m_State == FriendUnitData::Friend || (known && known->m_State == FriendUnitData::Friend);
            if (!friends) GiftMgr::instance().TakeBackGiftTo(received.m_FriendId);
            break;
        }
        case MSG_CODE::REFRESH_FRIEND_INFO:
            // A known row is updated in place, so anyone who holds the shared row sees the new
            // values and its place in the list stays.
            if (const FriendRow row = GetFriendUnit(received.m_FriendId)) {
                const uint8_t state = row->m_State;
                const bool updateHelp = row->m_UpdateHelpFlag, read = row->m_ReadWaitMyReplay;
                // The cast limits the copy to the server's part of the row. State and the two
                // flags are put back afterwards, so a refresh neither moves a row to another group
                // nor marks a read request as unread.
                static_cast<wire::FriendUnitData&>(*row) = received;
                row->m_VillageName = FriendUnitData(received).GetVillageName();
                row->m_State = state;
                row->m_UpdateHelpFlag = updateHelp;
                row->m_ReadWaitMyReplay = read;
            } else {
                m_FriendList.push_back(std::make_shared<FriendUnitData>(received));
            }
            if (PageVisible()) RefreshWanted.Raise(0.5f);
            break;
        default: {
            // The old row goes in every case; a new object is added at the end unless the state is
            // Removed. Flags of the old row are not carried over.
            DelFriendUnit(received.m_FriendId);
            if (received.m_State != FriendUnitData::Removed) {
                auto row = std::make_shared<FriendUnitData>(received);
                // The range check keeps the index inside kTips, whose entry 0 is a filler. State
                // 2, for example, shows "Common.T102". A state outside 1 to 3 leaves the
                // invitation open for a later answer.
                if (pInvitingWithCode && (row->m_State >= 1 && row->m_State <= 3)) {
                    constexpr const char* kTips[] = {"", "Common.T96", "Common.T102", "Common.T101"};
                    UISystem::pFloatTips().Show_GT(kTips[row->m_State]);
                    pInvitingWithCode = false;
                }
                row->m_UpdateHelpFlag = true;
                m_FriendList.push_back(row);
            }
            ShowUnreadOrRefresh();
            break;
        }
    }
    if (GameConfig::m_IsVisitingOther) FriendStateChanged.Raise(received.m_FriendId);
    // Neither of these two answers changes a row, so the friend count cannot have moved.
    if (head.mResultCode != MSG_CODE::INVILD_INVITE_CODE && head.mResultCode != MSG_CODE::GIFT_REFUSED) {
        RefreshFriendNumAchi();
    }
    // Compares totals, not rows: a friend whose row was replaced leaves the count at, say, 5 and
    // raises nothing, while a new one takes it to 6 and does.
    if (GetFriendOKCnt() > friendsBefore) {
        MarketMgr::instance().DelayFixFriendCntUnlockSlots(true);
        FriendCountRose.Raise();
    }
}

void FriendMgr::ShowUnreadOrRefresh() {
    if (PageVisible()) {
        RefreshWanted.Raise(0);
    } else {
        UnreadRequestsChanged.Raise(GetFriendWaitMyReplyCnt(true));
    }
}

void FriendMgr::OnRecvStrangerList(const wire::G2C_StrangerList& list) {
    // The old strangers go even when the new list is empty.
    std::erase_if(m_FriendList, [](const FriendRow& row) { return row->m_State == FriendUnitData::Stranger; });
    m_StrangerListLastRefreshSvrTi = list.m_LastRefreshTi;
    // The server's time is converted to the client's clock, and both are kept.
    m_StrangerListLastRefreshClientTi = NetCodeMgr::instance().GetClientTimeByServer(list.m_LastRefreshTi);
    m_StrangerListRefreshReq = static_cast<float>(list.m_RefreshFreq);
    Log::Info("OnRecvStrangerList cnt={}", list.m_StrangerList.size());
    if (!list.m_StrangerList.empty()) {
        for (const wire::FriendUnitData& received : list.m_StrangerList) {
            // Keeps one row per player when a stranger's id is already in the list.
            DelFriendUnit(received.m_FriendId);
            m_FriendList.push_back(std::make_shared<FriendUnitData>(received));
        }
        // Rows without a visible page need no signal, since strangers do not count as unread
        // requests.
        if (PageVisible()) RefreshWanted.Raise(0);
    } else if (std::exchange(m_FirstRefreshStrangerList, false)) {
        NetCodeMgr::instance().BeginUploadRefreshStrangerList();
    }
}

void FriendMgr::OnRecvNotifyPlayerBaseChange(const wire::G2C_NotifyPlayerBaseChange& notice) {
    const FriendRow row = GetFriendUnit(notice.m_PlayerId);
    // News about a player who has no row is dropped. For a known one the state and the help marks
    // are left alone.
    if (!row) return;
    row->m_HeadIcon = notice.m_HeadRes;
    row->m_Lvl = notice.m_Lvl;
    row->m_VillageName = notice.m_VillageName;
    row->m_CooId = notice.m_CooId;
    row->m_Badge = notice.m_Badge;
    if (PageVisible()) RefreshWanted.Raise(0.5f);
}

// Returns the shared row itself, not a copy, so changes made through it show in the list. Null if
// the player has no row.
FriendRow FriendMgr::GetFriendUnit(uint32_t playerId) const {
    const auto found = std::ranges::find(m_FriendList, playerId, [](const FriendRow& row) { return row->m_FriendId; });
    return found == m_FriendList.end() ? nullptr : *found;
}

// Removing the first match is enough because the code that adds rows first removes or looks for
// one with the same id. Returns false if there was none.
bool FriendMgr::DelFriendUnit(uint32_t playerId) {
    const auto found = std::ranges::find(m_FriendList, playerId, [](const FriendRow& row) { return row->m_FriendId; });
    if (found == m_FriendList.end()) return false;
    m_FriendList.erase(found);
    return true;
}

void FriendMgr::SetNeedsHelp(uint32_t playerId, bool needsHelp) {
    const FriendRow row = GetFriendUnit(playerId);
    // An unchanged mark ends here and so causes no redraw of the page.
    if (!row || (row->m_IsHelp != 0) == needsHelp) return;
    row->m_IsHelp = needsHelp ? 1 : 0;
    if (PageVisible()) RefreshWanted.Raise(0);
}

// A row with a help time is kept as a stranger instead of being deleted. It then lasts until the
// next stranger list arrives, which clears out that state.
void FriendMgr::RemoveLocally(uint32_t playerId) {
    const FriendRow row = GetFriendUnit(playerId);
    if (row && row->m_HelpMeTime != 0) {
        row->m_State = FriendUnitData::Stranger;
    } else {
        DelFriendUnit(playerId);
    }
}

// Counts the requests that wait for the player's answer, either the whole number or just those not
// yet read.
int FriendMgr::GetFriendWaitMyReplyCnt(bool onlyUnread) const {
    return Count([onlyUnread](const FriendUnitData& row) {
        return row.m_State == FriendUnitData::Asking && (!onlyUnread || !row.m_ReadWaitMyReplay);
    });
}

bool FriendMgr::CheckAndTipCanAddFriend(EAddKind kind, const Ref<Node>& tipAt) {
    const char* refusal = nullptr;
    // Reaching a limit already counts as full: with a limit of 50, the fiftieth friend closes the
    // list.
    const bool full = GetFriendOKCnt() >= BasicConfigMgr::MAX_FRIEND_NUM;
    const bool manyAsked = GetFriendWaitReplyCnt() >= BasicConfigMgr::MAX_NOREPLY_FRIEND_NUM;
    switch (kind) {
        // Asking is subject to both limits, and a full list is named first if both are reached.
        // Accepting adds no unanswered request, so it looks at the friend limit alone.
        case EAddKind::Ask: refusal = full ? "Common.T155" : manyAsked ? "Common.T24" : nullptr; break;
        case EAddKind::Accept: refusal = full ? "Common.T155" : nullptr; break;
        case EAddKind::OpenRequests: refusal = manyAsked ? "Common.T24" : nullptr; break;
    }
    if (!refusal) return true;
    // With a node given, the refusal appears at that node, otherwise as a floating tip.
    if (tipAt) {
        Hud().CreateTipsTextUI(tipAt, GameConfig::GetString(refusal), 0.f);
    } else {
        UISystem::pFloatTips().Show_GT(refusal);
    }
    return false;
}

void FriendMgr::RefreshFriendNumAchi() const {
    const int friends = GetFriendOKCnt();
    // The record is set first, then the achievements that follow it are checked with the same
    // number.
    PlayerMgr::instance().SetRecords(ERecordsType::HaveFriendsCount, friends);
    AchievementMgr::instance().RefreshRecordAchiFinish(ERecordsType::HaveFriendsCount, friends);
}

}  // namespace tamwick
