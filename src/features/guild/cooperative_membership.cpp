// Founding, editing, searching, joining, running and leaving a guild, and the server's notices about it.
#include <algorithm>

#include "engine/base/time.h"
#include "features/events/event_game_building.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/match/uip_coop_active.h"
#include "features/guild/match/uip_coop_interseasonal.h"
#include "features/guild/pages/uip_cooperative.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/basic_config.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "foundation/time_helper.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "protocol/net_message.h"
#include "protocol/records/social.h"
#include "ui/ui_system.h"

namespace tamwick {

namespace {

// Seconds during which a repeated search for the same word is ignored. Another word is not held
// back by it.
constexpr float FIND_SAME_KEYWORD_INTERVAL = 10;
constexpr float MAIL_INTERVAL = 3;

NetCodeMgr& Net() { return NetCodeMgr::instance(); }

// Requests that change something the player will look at are refused offline with the usual notice, rather than
// dropped unseen.
bool OnlineOrSay() { return GameConfig::CheckIfOnline(false); }

// A floating line in the middle of the screen, once the HUD stands.
void Tip(std::string_view key) {
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().CreateTipsTextUI(GameConfig::GetString(key));
}

// Shared by applications and invitations, each passing its own last time. Zero or less means
// nothing was sent yet. With a last time of 12.0, a try at 15.0 is refused, because the gap must
// exceed 3, and one at 15.5 passes. The caller must store the new time itself.
bool ThrottleAllows(float lastTime) { return lastTime <= 0 || Time::SinceStartup() - lastTime > MAIL_INTERVAL; }

}  // namespace

// Empties the guild in place and leaves the object standing, so references to it stay valid.
// OnRecvNotifyCooMemberChange relies on this when it reads the id after emptying.
void CooperativeBuilding::EmptyMyCooperativeUnit() {
    if (!m_MyCooperativeUnit) return;
    CooperativeUnit& guild = *m_MyCooperativeUnit;
    guild.m_MemberNum = 0;
    guild.m_Members.clear();
    guild.m_Id = 0;
    guild.m_Name.clear();
    guild.m_Desc.clear();
    guild.m_Code.clear();
}

void CooperativeBuilding::CreateCooperativeUnit(const CooperativeUnit& guild) {
    if (m_CreatingCooperative || IsInCooperative()) return;
    // Having exactly the price is enough. The coins are checked here but taken only after the
    // server has agreed.
    if (static_cast<int>(PlayerMgr::instance().pCoin()) < m_CreateCooNeedCoinNum) {
        UIPLackOfCurrency::ShowWithCoin();
        return;
    }
    // Nothing is sent offline, so nothing may wait or be paid for.
    if (!OnlineOrSay()) return;
    m_MyCooperativeUnit = std::make_shared<CooperativeUnit>(guild);
    // The copy is a draft until the server answers. Its id is set to 0 and OnRecvCreateCooperative
    // fills in the real one.
    m_MyCooperativeUnit->m_Id = 0;
    m_CreatingCooperative = true;
    // The price is remembered as it stood when the player agreed to it, because a guild record
    // arriving in the meantime can change m_CreateCooNeedCoinNum.
    m_CreatingCost = m_CreateCooNeedCoinNum;
    Net().BeginUploadCreateCooperative(guild);
}

// The edited values are kept aside in m_EditingData and the guild stays unchanged until the server
// accepts them, so a refusal needs no undoing.
void CooperativeBuilding::EditCooperativeUnit(const CooperativeUnit& guild) {
    if (m_EditingCooperative || !IsInCooperative()) return;
    if (!OnlineOrSay()) return;
    m_EditingData = guild;
    m_EditingCooperative = true;
    Net().BeginUploadEditCooperative(guild);
}

// Answers both a founding and an edit. The two pending flags tell which one was asked for, and an
// answer that nobody waits for is dropped.
void CooperativeBuilding::OnRecvCreateCooperative(const wire::PacketHead& head,
                                                  const wire::G2C_CreateCooperative& answer) {
    if (!m_CreatingCooperative && !m_EditingCooperative) return;
    const bool founding = m_CreatingCooperative;
    if (founding) {
        m_CreatingCooperative = false;
    } else {
        m_EditingCooperative = false;
    }
    // Taking the price and zeroing it in one step means a second answer cannot charge it again.
    // For an edit that was sent alone it is 0.
    const int cost = std::exchange(m_CreatingCost, 0);
    if (head.mResultCode != wire::MSG_CODE::SUCCESS) {
        // The coins were never taken; the player learns that the server said no.
        Tip(founding ? "coo.create.refused" : "coo.edit.refused");
        m_EditingData.reset();
        return;
    }
    if (!m_MyCooperativeUnit) return;
    CooperativeUnit& guild = *m_MyCooperativeUnit;
    // These three values are assigned by the server and are taken over for a new guild and for an
    // edited one alike.
    guild.m_Id = answer.m_Id;
    guild.m_MaxMemberNum = answer.m_MaxMemberNum;
    guild.m_Code = answer.m_Code;
    if (answer.m_Create) {
        // Payment happens here as a negative amount: a price of 1000 adds -1000 coins.
        if (founding && cost > 0) ItemMgr::instance().AddItemAndPlayUIEffect(ItemId::Coin, -cost);
        const PlayerMgr& player = PlayerMgr::instance();
        CooperativeMember me;
        me.m_PlayerId = player.pPlayerId;
        me.m_HeadRes = static_cast<int16_t>(player.pHeadIconRes);
        me.m_Lvl = player.pLvl();
        me.m_VillageName = player.pVillageName();
        me.m_MemberRight = COOPERATIVE_MEMBER_RIGHT::CHAIRMAN;
        me.m_JoinTime = answer.m_CreateTime;
        // The founder is the sole member and its chairman. The entry is built from the local
        // player's data, with the server's creation time as the time of joining.
        guild.m_Members = {me};
        guild.m_WeekRankTopNum = {};
        guild.m_MemberNum = 1;
        // Must be cleared before CooperativeGetAllMsg, which sends nothing while the flag from an
        // earlier guild is still set.
        m_RecvAllMsg = false;
        m_WasRecvCooTaskList = false;
        CooperativeGetAllMsg();
        GuildStateArrived.Raise();
    } else if (m_EditingData) {
        // Takes over just the fields an edit may change. Members, messages and the name stay as
        // they are.
        const CooperativeUnit& kept = *m_EditingData;
        guild.m_Badge = kept.m_Badge;
        guild.m_MainLanguage = kept.m_MainLanguage;
        guild.m_NeedLvl = kept.m_NeedLvl;
        guild.m_Type = kept.m_Type;
        guild.m_ShowMatchData = kept.m_ShowMatchData;
        guild.m_Desc = kept.m_Desc;
        m_EditingData.reset();
    }
    CreateAnswered.Raise();
}

// Tells whether the wait after quitting is over. When it is not, this also opens a dialog with the
// time left, so call it in answer to a player's action and not as a silent check.
bool CooperativeBuilding::CanJoinOrCreateCoopByLastQuit() {
    // Zero stands for no quit on record, so there is nothing to wait for.
    if (LAST_QUIT_COOP_TIME == 0) return true;
    const uint64_t now = Net().GetServerTimeByClient(Time::SinceStartup());
    const auto elapsed = static_cast<float>(now - LAST_QUIT_COOP_TIME);
    const auto interval = static_cast<float>(BasicConfigMgr::JOIN_COOP_INTERVAL);
    if (elapsed >= interval) return true;
    // With a quit at 1000, an interval of 3600 and the time now 2000, 1000 has passed and the
    // dialog shows 2600 left.
    const std::string left = TimeHelper::GetMatchTimeStringEx(interval - elapsed, PlayerMgr::instance().pLanguage());
    UIPConfirmDialog::ShowWithTip(GameConfig::GetString("coo.tip11"), GameConfig::GetString("coo.tip12", left), "clock",
                                  GameConfig::GetString("Common.T10"));
    return false;
}

// The common end of quitting and of being removed. Both callers empty the guild first, so
// listeners to LeftGuild already find the player without one.
void CooperativeBuilding::AfterMemberLeft() {
    m_WasRecvCooTaskList = false;
    if (EventGameBuilding::instance) EventGameBuilding::instance->ClearCoopRankList();
    LeftGuild.Raise();
}

void CooperativeBuilding::QuitCooperative() {
    if (!IsInCooperative()) return;
    // The id has to be read before the guild is emptied, which sets it to 0. The client does not
    // wait for an answer and leaves at once.
    Net().BeginQuitCooperative(m_MyCooperativeUnit->m_Id);
    EmptyMyCooperativeUnit();
    // Starts the wait that CanJoinOrCreateCoopByLastQuit checks, using the same estimate of the
    // server's time.
    LAST_QUIT_COOP_TIME = Net().GetServerTimeByClient(Time::SinceStartup());
    AfterMemberLeft();
    MainTabWanted.Raise(1);
    FriendsQuitCoop.Raise(PlayerMgr::instance().pPlayerId);
}

void CooperativeBuilding::FindCooperative(const std::string& keyword) {
    const float now = Time::SinceStartup();
    // After a search for a word at 20, the same word is ignored at 29 and allowed again at 30. The
    // results already held stay in place meanwhile.
    if (m_LastFindTime > 0 && keyword == m_LastFindKeyword && now - m_LastFindTime < FIND_SAME_KEYWORD_INTERVAL) return;
    if (m_FindingCooperative) return;
    // Only a request that leaves waits for an answer.
    if (!OnlineOrSay()) return;
    m_FindingCooperative = true;
    m_LastFindKeyword = keyword;
    m_LastFindTime = now;
    Net().BeginUploadFindCooperative(keyword);
}

// Ends the wait and replaces the earlier results. An empty answer clears the list and still opens
// the tab, so the player sees that nothing was found.
void CooperativeBuilding::OnRecvFindCooperative(const wire::G2C_FindCooperative& answer) {
    if (!m_FindingCooperative) return;
    m_FindingCooperative = false;
    m_FindCooperativeList.clear();
    for (const wire::CooperativeUnit& guild : answer.m_CooperativeList)
        m_FindCooperativeList.push_back(std::make_shared<CooperativeUnit>(guild));
    MainTabWanted.Raise(5);
}

void CooperativeBuilding::GetCooperativeInfo(uint32_t guildId) {
    // One request at a time. The answer carries no check against the id asked for, so a second
    // request could not be told from the first.
    if (m_GetingCooperative) return;
    if (!OnlineOrSay()) return;
    m_GetingCooperative = true;
    Net().BeginUploadGetCooperativeInfo(guildId);
}

void CooperativeBuilding::OnRecvGetCooperativeInfo(const wire::G2C_GetCooperativeInfo& answer) {
    if (!m_GetingCooperative) return;
    m_GetingCooperative = false;
    // The guild no longer exists. The one looked at before is dropped as well, so that pages do
    // not show it in place of the missing one.
    if (!answer.m_Cooperative) {
        m_GetCooperativeUnit.reset();
        Tip("coo.gone");
        return;
    }
    m_GetCooperativeUnit = std::make_shared<CooperativeUnit>(*answer.m_Cooperative);
    // A visible main page shows it; the match pages, when one of them is shown, give way to the main page.
    if (UISystem::GetVisibleUIPage<UIPCooperative>()) UIPCooperative::ShowOtherGuild();
    // Either entry is null when its page is not visible, hence the test in the loop.
    for (const Ref<UIPageCore>& match :
         {Ref<UIPageCore>(UIPCoopActive::Visible()), Ref<UIPageCore>(UIPCoopInterseasonal::Visible())}) {
        if (!match) continue;
        match->AnimationHide();
        UIPCooperative::ShowOtherGuild();
    }
    OtherGuildArrived.Raise();
}

// For players outside a guild. True means the application was sent, not that it was accepted.
bool CooperativeBuilding::ApplyCooperativeMail(uint32_t guildId, const std::string& text) {
    if (guildId == 0 || IsInCooperative()) return false;
    if (!ThrottleAllows(m_ApplyLastTime)) return false;
    m_ApplyLastTime = Time::SinceStartup();
    Net().BeginApplyCooperative(guildId, text);
    return true;
}

bool CooperativeBuilding::InviteCooperative(uint32_t playerId, const std::string& text) {
    if (!IsInCooperative() || playerId == 0) return false;
    if (!GameConfig::CheckIfOnline(false)) return false;
    // Checked after the connection, so an attempt made offline does not start the wait.
    if (!ThrottleAllows(m_InviteLastTime)) return false;
    m_InviteLastTime = Time::SinceStartup();
    Net().BeginInviteCooperative(playerId, text);
    return true;
}

// The mail must still be held and must be an application, so a second tap on one already answered
// does nothing.
void CooperativeBuilding::ReplyApplyCooperativeMail(int mailId, bool agree) {
    const CooperativeMail* mail = GetMyCooMail(mailId);
    if (!mail || mail->m_MailType != COOPERATIVE_MAIL::APPLY) return;
    if (!OnlineOrSay()) return;
    Net().BeginReplyApplyCooperative(mailId, agree);
    // Removed at once without waiting for the server. The pointer found above is not to be used
    // after this line.
    DelMyCooMail(mailId);
    MainTabWanted.Raise(4);
}

void CooperativeBuilding::ReplyInviteCooperativeMail(int mailId, bool agree) {
    const CooperativeMail* mail = GetMyCooMail(mailId);
    // The counterpart for invitations. The type is tested because both kinds of mail share one
    // list and one set of ids.
    if (!mail || mail->m_MailType != COOPERATIVE_MAIL::INVITE) return;
    if (!OnlineOrSay()) return;
    Net().BeginReplyInviteCooperative(mailId, agree);
    DelMyCooMail(mailId);
    MainTabWanted.Raise(4);
}

// The player needs the right to remove others, and neither the player nor the chairman can be the
// target. Being outside a guild leaves no entry to find, which also ends in false.
bool CooperativeBuilding::KickoutCooperativeMail(uint32_t playerId, const std::string& text) {
    const uint32_t myId = PlayerMgr::instance().pPlayerId;
    const CooperativeMember* me = GetMyCooMember(myId);
    const CooperativeMember* target = GetMyCooMember(playerId);
    if (!me || !target || !CanKickoutCoo(me->m_MemberRight) || playerId == myId ||
        target->m_MemberRight == COOPERATIVE_MEMBER_RIGHT::CHAIRMAN)
        return false;
    if (!OnlineOrSay()) return false;
    Net().BeginKickoutCooperative(playerId, text);
    // Takes the member out locally ahead of the server's notice. Both member pointers may be
    // invalid from here on.
    DelMyCooMember(playerId);
    MainTabWanted.Raise(3);
    return true;
}

// Follows the same rules as removing a member, and also returns false for one who is already
// barred.
bool CooperativeBuilding::ForbitJoinCooperativeMatchMail(uint32_t playerId) {
    const uint32_t myId = PlayerMgr::instance().pPlayerId;
    const CooperativeMember* me = GetMyCooMember(myId);
    CooperativeMember* target = GetMyCooMember(playerId);
    if (!me || !target || !CanForbitOtherJoinMatch(me->m_MemberRight) || playerId == myId ||
        target->m_MemberRight == COOPERATIVE_MEMBER_RIGHT::CHAIRMAN || target->m_CantJoinMatch)
        return false;
    // The connection does not carry this request in this release; only the local record changes until the server's
    // next word on the member.
    Net().BeginForbitJoinMatch(playerId);
    target->m_CantJoinMatch = true;
    MainTabWanted.Raise(3);
    return true;
}

// Asks for another right for a member. The member's entry is not touched here; it changes when the
// server's notice arrives. True means the request was sent.
bool CooperativeBuilding::ChangeCooMemberRightMail(uint32_t playerId, int right, const std::string& text) {
    const uint32_t myId = PlayerMgr::instance().pPlayerId;
    const CooperativeMember* me = GetMyCooMember(myId);
    const CooperativeMember* target = GetMyCooMember(playerId);
    if (!me || !CanChangeCooMemberRight(me->m_MemberRight) || !target || target->m_MemberRight == right ||
        playerId == myId || target->m_MemberRight == COOPERATIVE_MEMBER_RIGHT::CHAIRMAN)
        return false;
    // A right held by as many members as it allows is full: with a limit of 2 and 2 holders, the
    // request is refused with a tip.
    if (GetMyCooMemberNumWithMemberRight(right) >= GetCoopMemberMaxNumByRight(right)) {
        Tip("coo.tip10");
        return false;
    }
    if (!OnlineOrSay()) return false;
    Net().BeginChangeCooMemberRight(playerId, right, text);
    // Remembered so that SayWhetherTheRightChanged can report the outcome. A newer request for the
    // same player overwrites the older one.
    m_RequestedRights[playerId] = right;
    return true;
}

// Takes over the server's full record of the player's guild, including when there is none.
// Pointers to members or messages of the former unit must not be kept across this call.
void CooperativeBuilding::OnRecvMyCooperative(const wire::G2C_NotifyMyCooperative& notice) {
    // Read before the unit is replaced, because the join event at the end is meant for the step
    // from no guild into one and not for each fresh record.
    const bool wasIn = IsInCooperative();
    m_CreateCooNeedCoinNum = notice.m_CreateCooNeedCoinNum;
    m_OpenNeedLevel = notice.m_OpenNeedLevel;
    m_ItemRequestCD = notice.m_ItemRequestCD;
    m_ItemRequestLastTime = notice.m_ItemRequestLastTime;
    m_CooCoin = notice.m_CooCoin;
    if (notice.m_MyCooperativeUnit) {
        m_MyCooperativeUnit = std::make_shared<CooperativeUnit>(*notice.m_MyCooperativeUnit);
    } else {
        m_MyCooperativeUnit.reset();
    }
    m_MyCooperativeMail = notice.m_MyCooperativeMail;
    // The new unit needs its own history and task list. The flag must be down before the call
    // below, or no history would be requested.
    m_RecvAllMsg = false;
    m_WasRecvCooTaskList = false;
    CooperativeGetAllMsg();
    if (IsInCooperative()) GuildStateArrived.Raise();
    if (HasUnreadMail()) ShowCooMailTip();
    if (m_MyCooperativeUnit) OwnGuildArrived.Raise();
    if (!wasIn && IsInCooperative()) FriendsJoinCoop.Raise(PlayerMgr::instance().pPlayerId);
}

void CooperativeBuilding::OnRecvNotifyCooBaseChange(const wire::G2C_NotifyCooBaseChange& notice) {
    // A notice can arrive after the player has moved on, so one that names another guild is
    // ignored.
    if (!m_MyCooperativeUnit || m_MyCooperativeUnit->m_Id != notice.m_MyCooperativeUnit.m_Id) return;
    CooperativeUnit& guild = *m_MyCooperativeUnit;
    const wire::CooperativeUnit& base = notice.m_MyCooperativeUnit;
    // Copied field by field, which keeps the member list and the chat of the local guild.
    guild.m_MainLanguage = base.m_MainLanguage;
    guild.m_Type = base.m_Type;
    guild.m_NeedLvl = base.m_NeedLvl;
    guild.m_ShowMatchData = base.m_ShowMatchData;
    guild.m_Badge = base.m_Badge;
    guild.m_Desc = base.m_Desc;
    MainTabRefreshWanted.Raise(3);
    FriendsBaseInfoChange.Raise();
}

// Handles three kinds of change: 0 for a member who joined, 1 for one who left and 2 for one whose
// data changed.
void CooperativeBuilding::OnRecvNotifyCooMemberChange(const wire::G2C_NotifyCooMemberChange& notice) {
    if (!m_MyCooperativeUnit || m_MyCooperativeUnit->m_Id != notice.m_CooperativeId) return;
    CooperativeUnit& guild = *m_MyCooperativeUnit;
    const uint32_t myId = PlayerMgr::instance().pPlayerId;
    // Looks the player up afresh each time, because adding or removing members can move the
    // entries. Without an entry the player counts as not barred.
    const auto ownBar = [&] {
        const CooperativeMember* me = GetMyCooMember(myId);
        return me && me->m_CantJoinMatch;
    };
    const bool barredBefore = ownBar();
    if (notice.m_Change == 1) {
        // Open requests and calls for help go with the member who left, while their talk lines
        // stay in the chat.
        const int removed = DelMyCooMsg(notice.m_PlayerId, COOPERATIVE_MSG::ITEM_REQUEST) +
                            DelMyCooMsg(notice.m_PlayerId, COOPERATIVE_MSG::HELP);
        DelMyCooMember(notice.m_PlayerId);
        if (removed > 0) ChatChanged.Raise();
        MemberLeft.Raise(notice.m_PlayerId);
        FriendsQuitCoop.Raise(notice.m_PlayerId);
    } else {
        CooperativeMember* member = nullptr;
        if (notice.m_Change == 0) {
            member = GetMyCooMember(notice.m_PlayerId);
            // A join reported for someone already listed updates that entry, so nobody is listed
            // twice.
            if (!member) member = &guild.m_Members.emplace_back();
            FriendsJoinCoop.Raise(notice.m_PlayerId);
        } else if (notice.m_Change == 2) {
            // An update for a player who is not listed finds nothing and adds nobody.
            member = GetMyCooMember(notice.m_PlayerId);
        }
        if (member) {
            member->m_PlayerId = notice.m_PlayerId;
            member->m_Lvl = notice.m_Lvl;
            member->m_HeadRes = notice.m_HeadRes;
            member->m_VillageName = notice.m_VillageName;
            member->m_MemberRight = notice.m_Right;
            member->m_CantJoinMatch = notice.m_CantJoinMatch;
            SayWhetherTheRightChanged(*member);
            if (notice.m_Change == 2) {
                // Each message carries its own copy of the sender's icon and name, so earlier
                // lines have to be updated too.
                for (CooperativeMessage& message : guild.m_Messages) {
                    if (message.m_FromPlayerId != notice.m_PlayerId) continue;
                    message.m_FromHeadIcon = notice.m_HeadRes;
                    message.m_FromVillageName = notice.m_VillageName;
                }
            }
        }
    }
    // Recounted from the list instead of being stepped up or down, so repeated notices cannot make
    // it drift.
    guild.m_MemberNum = static_cast<int16_t>(guild.m_Members.size());
    if (notice.m_PlayerId == myId && notice.m_Change == 1) {
        // Left from another device or kicked out: the wait after a quit does not start.
        EmptyMyCooperativeUnit();
        AfterMemberLeft();
    }
    // The id is 0 when the block above has just emptied the guild. In that case the page moves to
    // another tab, as there are no members left to refresh.
    if (guild.m_Id == 0) {
        MainTabWanted.Raise(1);
    } else {
        MainTabRefreshWanted.Raise(3);
    }
    // Raised when the player's own bar has changed in either direction, and not for changes to
    // other members.
    if (notice.m_Change == 2 && ownBar() != barredBefore) OwnMatchBarChanged.Raise();
    ChatSenderChanged.Raise(notice.m_PlayerId);
}

// A right change is reported when the server has made it, not when it was asked for.
void CooperativeBuilding::SayWhetherTheRightChanged(const CooperativeMember& member) {
    const auto asked = m_RequestedRights.find(member.m_PlayerId);
    if (asked == m_RequestedRights.end()) return;
    const bool done = asked->second == member.m_MemberRight;
    // Dropped whether or not the right matches the one asked for, so one request leads to one tip
    // at most. It also goes when the HUD is not there to show the tip.
    m_RequestedRights.erase(asked);
    if (!done || !UIRootMgr::PAGE_MAIN_GAME_MENU) return;
    Hud().CreateTipsTextUI(
        GameConfig::GetString("coo.right.changed", member.m_VillageName, GetCoopRightString(member.m_MemberRight)));
}

// Updates level, icon and name only. The member's right and match bar are left alone, and a player
// not in the list is ignored.
void CooperativeBuilding::OnRecvNotifyPlayerBaseChange(const wire::G2C_NotifyPlayerBaseChange& notice) {
    if (!m_MyCooperativeUnit || m_MyCooperativeUnit->m_Id != notice.m_CooId) return;
    CooperativeMember* member = GetMyCooMember(notice.m_PlayerId);
    if (!member) return;
    member->m_Lvl = notice.m_Lvl;
    member->m_HeadRes = notice.m_HeadRes;
    member->m_VillageName = notice.m_VillageName;
    MainTabRefreshWanted.Raise(3);
}

// Clears the pending state after a text was rejected for a forbidden word. If the flags stayed up,
// CreateCooperativeUnit and EditCooperativeUnit would refuse further tries. Other message ids
// change nothing, and the result is false in every case.
bool CooperativeBuilding::OnRecvNotifyContainKeyword(int fromMsgId) {
    if (fromMsgId == static_cast<int>(wire::MSG_ID::CREATE_COOPERATIVE)) {
        // The founding was never paid for; the player record's tip says why it failed.
        m_CreatingCooperative = false;
        m_CreatingCost = 0;
        m_EditingCooperative = false;
        m_EditingData.reset();
    }
    return false;
}

}  // namespace tamwick
