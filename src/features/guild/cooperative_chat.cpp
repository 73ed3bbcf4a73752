// The guild's chat and the player's guild mail: what the server sends of them, what is unread, and the requests to
// talk, ask for an item and give one.
#include <algorithm>
#include <cmath>

#include "engine/base/time.h"
#include "features/guild/cooperative_building.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "player/simple_ls_manager.h"
#include "protocol/net_message.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"

namespace tamwick {

namespace {

// Compared with Time::SinceStartup, so it is counted in seconds on the running client's clock and
// not on the server's.
constexpr float TALK_INTERVAL = 3;
// SaveOpenMailPageLastTime and SaveReadMsgLastTime store their marks under these two names. A
// renamed key would leave marks saved earlier under the old one.
constexpr std::string_view MAIL_MARK_KEY = "OPEN_COOP_MAIL_LAST_TIME";
constexpr std::string_view CHAT_MARK_KEY = "READ_COOP_MSG_LAST_TIME";

NetCodeMgr& Net() { return NetCodeMgr::instance(); }

}  // namespace

// Returns true when a request went out. m_RecvAllMsg is set once the history arrives and is
// cleared when a guild is founded or a fresh guild record comes in, so the history is fetched
// again for each new guild record.
bool CooperativeBuilding::CooperativeGetAllMsg() {
    if (!IsInCooperative() || m_RecvAllMsg) return false;
    Net().BeginCooperativeAllMsg();
    return true;
}

// The pointer leads into the message list itself. Any insert or erase there can leave it dangling,
// so use it before the list changes. Null means no guild or no such id.
CooperativeMessage* CooperativeBuilding::GetMyCooMessage(int msgId) {
    if (!IsInCooperative()) return nullptr;
    auto& messages = m_MyCooperativeUnit->m_Messages;
    const auto found = std::ranges::find(messages, msgId, &CooperativeMessage::m_Id);
    return found == messages.end() ? nullptr : &*found;
}

CooperativeMessage* CooperativeBuilding::GetMyCooHelpMsg(uint32_t playerId) {
    if (!IsInCooperative()) return nullptr;
    auto& messages = m_MyCooperativeUnit->m_Messages;
    // New messages go in at the front, so walking backwards starts at the oldest one. If a player
    // had several help messages, the oldest would be returned.
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->m_Type == COOPERATIVE_MSG::HELP && it->m_FromPlayerId == playerId) return &*it;
    return nullptr;
}

bool CooperativeBuilding::DelMyCooMsg(int msgId) {
    if (!IsInCooperative()) return false;
    auto& messages = m_MyCooperativeUnit->m_Messages;
    const auto found = std::ranges::find(messages, msgId, &CooperativeMessage::m_Id);
    if (found == messages.end()) return false;
    messages.erase(found);
    return true;
}

// Unlike the overload that takes a message id, this removes all of the player's messages of that
// type and returns how many went. Callers use the count to decide whether the chat needs
// redrawing.
int CooperativeBuilding::DelMyCooMsg(uint32_t playerId, COOPERATIVE_MSG type) {
    if (!IsInCooperative()) return 0;
    return static_cast<int>(std::erase_if(m_MyCooperativeUnit->m_Messages, [&](const CooperativeMessage& m) {
        return m.m_FromPlayerId == playerId && m.m_Type == type;
    }));
}

// Stops at the first match from the front, which is the newest item request of that player.
bool CooperativeBuilding::DelMyCooItemRequestMsg(uint32_t playerId) {
    if (!IsInCooperative()) return false;
    auto& messages = m_MyCooperativeUnit->m_Messages;
    const auto found = std::ranges::find_if(messages, [&](const CooperativeMessage& m) {
        return m.m_FromPlayerId == playerId && m.m_Type == COOPERATIVE_MSG::ITEM_REQUEST;
    });
    if (found == messages.end()) return false;
    messages.erase(found);
    return true;
}

bool CooperativeBuilding::DelMyCooHelpMsg(uint32_t playerId) {
    return DelMyCooMsg(playerId, COOPERATIVE_MSG::HELP) > 0;
}

int CooperativeBuilding::GetUnreadMsgNum() const {
    if (!IsInCooperative()) return 0;
    return static_cast<int>(std::ranges::count_if(m_MyCooperativeUnit->m_Messages,
                                                  [this](const CooperativeMessage& m) { return IsNewMsg(m); }));
}

// Offers a message's time as the new read mark. Messages at or below the current mark are ignored,
// so showing old lines again writes nothing to storage.
void CooperativeBuilding::SetReadMsg(const CooperativeMessage& message) {
    if (message.m_Time <= m_ReadCooMsgLastTime) return;
    // Cells shown in one pass each offer their time; the mark only rises, so the newest wins.
    const uint64_t time = message.m_Time;
    // The time is captured by value because the message may be erased or moved within its list
    // before the delayed action runs. The second comparison is needed because several actions can
    // be waiting: with the mark at 100 and times 120 and 110 queued, 120 is saved and 110 then
    // fails the test.
    GameConfig::DelayFramesDo(2, {this, [this, time] {
                                      if (time > m_ReadCooMsgLastTime) SaveReadMsgLastTime(time);
                                  }});
}

// Sets the mark without comparing, so a caller must make sure that it does not go backwards, as
// SetReadMsg does.
void CooperativeBuilding::SaveReadMsgLastTime(uint64_t time) {
    m_ReadCooMsgLastTime = time;
    SimpleLSManager::SetULong(CHAT_MARK_KEY, time);
}

// Keeps three unread messages out of the offset and never goes below zero: 7 unread give 4, while
// 2 unread give 0.
int CooperativeBuilding::GetLastUnreadScrollOffset() const { return std::max(0, GetUnreadMsgNum() - 3); }

void CooperativeBuilding::RefreshUnreadMsgNumUI() const {
    // The counter sits on the main HUD page, so there is nothing to update until that page exists.
    // This lets the server handlers call in at any time.
    if (!UIRootMgr::PAGE_MAIN_GAME_MENU) return;
    const int unread = GetUnreadMsgNum();
    if (unread < 1) {
        Hud().HideBtnCoopChatNewMsgNum();
    } else {
        Hud().ShowBtnCoopChatNewMsgNum(unread);
    }
}

CooperativeMail* CooperativeBuilding::GetMyCooMail(int mailId) {
    const auto found = std::ranges::find(m_MyCooperativeMail, mailId, &CooperativeMail::m_Id);
    return found == m_MyCooperativeMail.end() ? nullptr : &*found;
}

bool CooperativeBuilding::DelMyCooMail(int mailId) {
    const auto found = std::ranges::find(m_MyCooperativeMail, mailId, &CooperativeMail::m_Id);
    if (found == m_MyCooperativeMail.end()) return false;
    m_MyCooperativeMail.erase(found);
    return true;
}

// Compares strictly, so a mail stamped exactly at the moment the page was last opened counts as
// read.
bool CooperativeBuilding::HasUnreadMail() const {
    return std::ranges::any_of(m_MyCooperativeMail,
                               [this](const CooperativeMail& mail) { return mail.m_Time > m_OpenCooMailPageLastTime; });
}

void CooperativeBuilding::SaveOpenMailPageLastTime() {
    // Mails carry the server's clock, so the mark does too: a device clock that runs wrong must not hide new mail.
    m_OpenCooMailPageLastTime = Net().pNowServerTime();
    SimpleLSManager::SetULong(MAIL_MARK_KEY, m_OpenCooMailPageLastTime);
}

// May be called repeatedly. The tip over the building is created once and needs m_Transform, while
// the HUD tip and the event are repeated on each call.
void CooperativeBuilding::ShowCooMailTip() {
    if (!m_CooMailTip && m_Transform) {
        m_CooMailTip = GameConfig::CreateCommonTip(m_Transform, "tip4", m_CooMailUIOffset,
                                                   Action(this, [this] { OnClickCooMailTipUI(); }));
    }
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().ShowBtnCoopChatNewMailTip();
    NewMailTipShown.Raise();
}

void CooperativeBuilding::HideCooMailTip() {
    if (m_CooMailTip) m_CooMailTip->Destroy();
    // Clearing the pointer is what lets the next ShowCooMailTip create a new tip. Otherwise it
    // would take the destroyed one for a tip still standing.
    m_CooMailTip = nullptr;
    if (UIRootMgr::PAGE_MAIN_GAME_MENU) Hud().HideBtnCoopChatNewMailTip();
}

void CooperativeBuilding::OnClickCooMailTipUI() {
    // Taps belong to the editor while buildings are being moved, so the tip must not select the
    // building then.
    if (BuildingMgr::instance().pIsBuildingEditorState()) return;
    OnSelect();
}

// Sends a line but puts nothing into the chat. The lines shown come from the server through
// OnRecvMyCooperativeTalkMsg.
bool CooperativeBuilding::CooperativeTalk(const std::string& text) {
    if (!IsInCooperative()) return false;
    // A last time of 0 means nothing was said yet, so the first line passes at once. After a line
    // at 10.0, one at 13.0 is still refused because the limit itself counts as too soon, and one
    // at 13.1 goes out.
    if (m_TalkLastTime > 0 && Time::SinceStartup() - m_TalkLastTime <= TALK_INTERVAL) return false;
    m_TalkLastTime = Time::SinceStartup();
    Net().BeginCooTalk(text);
    return true;
}

bool CooperativeBuilding::CooperativeItemRequest(int itemId) {
    if (!IsInCooperative() || !GameConfig::CheckIfOnline(false)) return false;
    // The server's clock is used because the server's own value for this field overwrites it in
    // OnRecvMyCooperative. The local stamp starts the wait without waiting for an answer.
    m_ItemRequestLastTime = Net().pNowServerTime();
    Net().BeginCooItemRequest(itemId);
    return true;
}

// The progress of the request is not changed here. It moves when the server sends the request
// again with a new m_RequestGotNum.
bool CooperativeBuilding::CooperativeGiveItem(const CooperativeMessage& request, bool useDiamond) {
    if (!IsInCooperative() || request.m_Type != COOPERATIVE_MSG::ITEM_REQUEST) return false;
    // What cannot leave is not given: the caller spends the item and pays the rewards only on true.
    if (!GameConfig::CheckIfOnline(false)) return false;
    Net().BeginCooGiveItem(request.m_Id, request.m_RequestItem, useDiamond, request.m_RewardCoin, request.m_RewardExp,
                           request.m_RewardHeart);
    return true;
}

// Returns the wait between item requests and, as a side effect, sets IS_REDUCE_REQUEST_CD_TIME to
// tell whether the wonder's effect was applied. The flag is reset first so that a value from an
// earlier call does not linger.
int CooperativeBuilding::pItemRequestCD() const {
    IS_REDUCE_REQUEST_CD_TIME = false;
    if (!MiracleMgr::instance().GetMiracleSlotUnit(EffectId::GuildRequest)) return m_ItemRequestCD;
    const int wonderId = BuildingConfigMgr::GetBuildingConfigIdByEffectId(EffectId::GuildRequest);
    const Ref<Building> wonder = BuildingMgr::instance().GetBuildingByConfigId(wonderId);
    // Without a building the fraction is 0, which leaves the full wait.
    const float fraction = wonder ? BuildingConfigMgr::GetBuildMiracleDateByMiracle(*wonder) : 0.0f;
    IS_REDUCE_REQUEST_CD_TIME = true;
    // With a fraction of 0.25 and a wait of 3600 this gives 0.75 * 3600 = 2700. Any remainder is
    // cut off downwards.
    return static_cast<int>(std::floor((1 - fraction) * static_cast<float>(m_ItemRequestCD)));
}

// Lists the guild's members, except the player, in the form the friend pages use. No guild gives
// an empty list.
std::vector<std::shared_ptr<FriendUnitData>> CooperativeBuilding::GetMyCoopOthersMemberAsFriendUnit() const {
    std::vector<std::shared_ptr<FriendUnitData>> rows;
    if (!IsInCooperative()) return rows;
    const uint32_t myId = PlayerMgr::instance().pPlayerId;
    // GetMyCooHelpMsg is not const because it hands out a changeable message. Here it is used just
    // for reading.
    auto* self = const_cast<CooperativeBuilding*>(this);
    for (const CooperativeMember& member : m_MyCooperativeUnit->m_Members) {
        if (member.m_PlayerId == myId) continue;
        // A member who is already a known friend keeps the row the friend manager holds. None of
        // the guild fields below, m_IsHelp included, are written to such a row.
        if (FriendRow known = FriendMgr::instance().GetFriendUnit(member.m_PlayerId)) {
            rows.push_back(std::move(known));
            continue;
        }
        auto row = std::make_shared<FriendUnitData>();
        row->m_FriendId = member.m_PlayerId;
        row->m_HeadIcon = member.m_HeadRes;
        row->m_Lvl = member.m_Lvl;
        row->SetVillageName(member.m_VillageName);
        row->m_CooId = m_MyCooperativeUnit->m_Id;
        row->m_Badge = m_MyCooperativeUnit->m_Badge;
        row->m_State = FriendUnitData::Stranger;
        row->m_IsHelp = self->GetMyCooHelpMsg(member.m_PlayerId) != nullptr;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::shared_ptr<FriendUnitData>> CooperativeBuilding::GetMyCoopOthersMemberAsFriendUnitOnHelp() const {
    std::vector<std::shared_ptr<FriendUnitData>> rows;
    if (!IsInCooperative()) return rows;
    auto* self = const_cast<CooperativeBuilding*>(this);
    for (auto& row : GetMyCoopOthersMemberAsFriendUnit())
        if (self->GetMyCooHelpMsg(row->m_FriendId)) rows.push_back(row);
    return rows;
}

// Fills in the sender's current icon and village name from the member list. A sender who is not in
// it keeps the look that the message arrived with.
void CooperativeBuilding::TakeMemberLook(CooperativeMessage& message) {
    const CooperativeMember* member = GetMyCooMember(message.m_FromPlayerId);
    if (!member) return;
    message.m_FromHeadIcon = member->m_HeadRes;
    message.m_FromVillageName = member->m_VillageName;
}

void CooperativeBuilding::AfterChatChange() {
    ChatChanged.Raise();
    RefreshUnreadMsgNumUI();
}

// The caller must have checked that there is a guild, since the unit is used without a test.
// Inserting at the front keeps the list newest first.
void CooperativeBuilding::InsertMessage(const CooperativeMessage& message) {
    auto& messages = m_MyCooperativeUnit->m_Messages;
    messages.insert(messages.begin(), message);
    AfterChatChange();
}

void CooperativeBuilding::OnRecvMyCooperativeAllMsg(const wire::G2C_NotifyCooAllMsg& notice) {
    if (!IsInCooperative()) return;
    m_RecvAllMsg = true;
    // The record holds the history newest first, as the chat keeps it.
    std::vector<CooperativeMessage> messages = notice.m_MyCooperativeMsg;
    // Talk lines and item requests take the sender's look from the member list. This happens
    // before the list is put in place, so listeners see finished messages.
    for (CooperativeMessage& message : messages)
        if (message.m_Type == COOPERATIVE_MSG::TALK || message.m_Type == COOPERATIVE_MSG::ITEM_REQUEST)
            TakeMemberLook(message);
    // Replaces the whole chat, so pointers obtained earlier from GetMyCooMessage are no longer
    // valid.
    m_MyCooperativeUnit->m_Messages = std::move(messages);
    AfterChatChange();
}

void CooperativeBuilding::OnRecvMyCooperativeTalkMsg(const wire::G2C_NotifyCooTalkMsg& notice) {
    if (IsInCooperative()) InsertMessage(notice.m_TalkMsg);
}

void CooperativeBuilding::OnRecvMyCooperativeInMsg(const wire::G2C_NotifyCooInMsg& notice) {
    if (IsInCooperative()) InsertMessage(notice.m_Msg);
}

void CooperativeBuilding::OnRecvMyCooperativeOutMsg(const wire::G2C_NotifyCooOutMsg& notice) {
    if (IsInCooperative()) InsertMessage(notice.m_Msg);
}

void CooperativeBuilding::OnRecvMyCooperativeEditMsg(const wire::G2C_NotifyCooEditMsg& notice) {
    if (IsInCooperative()) InsertMessage(notice.m_Msg);
}

void CooperativeBuilding::OnRecvMyCooperativeHelpMsg(const wire::G2C_NotifyCooHelpMsg& notice) {
    if (!IsInCooperative()) return;
    const CooperativeMessage& help = notice.m_Msg;
    // A known id means the same call for help has changed. It takes the new type and keeps its
    // place in the chat.
    if (CooperativeMessage* same = GetMyCooMessage(help.m_Id)) {
        same->m_HelpType = help.m_HelpType;
        return;
    }
    // Leaves one help message per player. This must come before the insert, or the new message
    // would be deleted along with the old.
    DelMyCooHelpMsg(help.m_FromPlayerId);
    InsertMessage(help);
    FriendsHelpChange.Raise(help.m_FromPlayerId, true);
}

void CooperativeBuilding::OnRecvMyCooperativeDelMsg(const wire::G2C_NotifyCooDelMsg& notice) {
    if (!IsInCooperative()) return;
    const CooperativeMessage* found = GetMyCooMessage(notice.m_Msg.m_Id);
    // The type and the sender are copied out before the deletion, because afterwards found would
    // point at an erased element. The sender stays 0 for an unknown id and is then not used.
    const bool wasHelp = found && found->m_Type == COOPERATIVE_MSG::HELP;
    const uint32_t sender = found ? found->m_FromPlayerId : 0;
    DelMyCooMsg(notice.m_Msg.m_Id);
    AfterChatChange();
    if (wasHelp) FriendsHelpChange.Raise(sender, false);
}

// A request stays in the chat while it is unfilled: 3 of 5 updates or adds it, and 5 of 5 removes
// it.
void CooperativeBuilding::OnRecvMyCooperativeItemRequestMsg(const wire::G2C_NotifyCooItemRequestMsg& notice) {
    if (!IsInCooperative()) return;
    const CooperativeMessage& request = notice.m_Msg;
    bool updatedInPlace = false;
    if (request.m_RequestGotNum < request.m_RequestNum) {
        if (CooperativeMessage* same = GetMyCooMessage(request.m_Id)) {
            same->m_RequestItem = request.m_RequestItem;
            same->m_RequestNum = request.m_RequestNum;
            same->m_RequestGotNum = request.m_RequestGotNum;
            same->m_RewardCoin = request.m_RewardCoin;
            same->m_RewardExp = request.m_RewardExp;
            same->m_RewardHeart = request.m_RewardHeart;
            TakeMemberLook(*same);
            updatedInPlace = true;
        } else {
            // A request with a new id replaces the sender's earlier one. Deleting first matters,
            // as the search would otherwise find the message just added.
            DelMyCooItemRequestMsg(request.m_FromPlayerId);
            auto& messages = m_MyCooperativeUnit->m_Messages;
            // Inserted directly and not through InsertMessage, which would raise ChatChanged
            // before the sender's look is filled in.
            messages.insert(messages.begin(), request);
            TakeMemberLook(messages.front());
        }
    } else {
        DelMyCooMsg(request.m_Id);
    }
    // An update in place names the one message that changed, so listeners can tell it from an
    // added or removed message, which raises the event for the whole chat.
    if (updatedInPlace) {
        ChatMessageChanged.Raise(request.m_Id);
    } else {
        ChatChanged.Raise();
    }
    RefreshUnreadMsgNumUI();
}

void CooperativeBuilding::OnRecvMyCooperativeMail(const wire::PacketHead& head,
                                                  const wire::G2C_NotifyMyCooperativeMail& notice) {
    // The record holds the mails newest first already; added mails end up at the head in the order they travelled.
    const auto& mails = notice.m_MyCooperativeMail;
    if (head.mResultCode == wire::MSG_CODE::NEW_COOPERATIVE_MAIL) {
        for (const CooperativeMail& mail : mails) {
            // A mail that is sent again replaces its earlier copy instead of appearing twice.
            DelMyCooMail(mail.m_Id);
            m_MyCooperativeMail.insert(m_MyCooperativeMail.begin(), mail);
        }
    } else if (head.mResultCode == wire::MSG_CODE::ALL_COOPERATIVE_MAIL) {
        // The full list replaces everything held so far. Any other result code leaves the mails as
        // they are.
        m_MyCooperativeMail = mails;
    }
    if (HasUnreadMail()) ShowCooMailTip();
    MailChanged.Raise();
}

}  // namespace tamwick
