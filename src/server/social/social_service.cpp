/*
 * Applies the rules for friend requests, gifts and likes on top of SocialStore, taking names,
 * levels and heads from the last upload in PlayerStore. Handle picks a method by message id; that
 * method checks the sender's side, writes to the store, then answers through `reply` or reaches
 * the other player through m_Push. Changes are stored before they are told, so a player who was
 * offline still finds them: gifts and likes in Welcome, friend states through RefreshFriends. An
 * upload is handled in two steps, first the store's notes, then the notices to related players.
 */
#include "server/social/social_service.h"

#include "engine/base/log.h"
#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "server/peer_log.h"

namespace tamwick {
namespace {

using namespace wire;
using State = SocialStore::State;

// The client gets the enum's own number, and the relations table keeps the same number, so
// renumbering State would change both the protocol and the meaning of stored rows.
uint8_t Wire(State state) { return static_cast<uint8_t>(state); }

}  // namespace

// Cuts at the first zero byte: "Oak\0\0" becomes "Oak". Without a zero, find gives npos and substr
// keeps the whole name.
std::string VillageNameOf(const C2G_UploadGameData& upload) {
    return upload.m_Name.substr(0, upload.m_Name.find('\0'));
}

SocialService::SocialService(PlayerStore& players, SocialStore& social, std::function<uint64_t()> clock, Push push)
    : m_Players(players), m_Social(social), m_Clock(std::move(clock)), m_Push(std::move(push)) {}

// True means that the message belonged here, not that it was granted: a refused gift or an ignored
// mail also returns true.
bool SocialService::Handle(uint32_t sender, const Send& reply, MSG_ID id, const NetMessage& message) {
    switch (id) {
        case MSG_ID::MAIL_TO: Mail(sender, reply, message); return true;
        case MSG_ID::REFRESH_STRANGER_LIST:
            message.Read<C2G_RefreshStrangerList>();
            Strangers(sender, reply);
            return true;
        case MSG_ID::LIKE_PLAYER: Like(sender, message.Read<C2G_LikePlayer>().m_PlayerId, reply); return true;
        case MSG_ID::SEND_GIFT_TO: SendGift(sender, message.Read<C2G_SendGiftTo>().m_PlayerId, reply); return true;
        case MSG_ID::COLLECT_GIFT: {
            const auto collected = message.Read<C2G_CollectGift>();
            CollectGift(sender, collected.m_SerialId, collected.m_FromPlayerId);
            return true;
        }
        default: return false;
    }
}

void SocialService::Welcome(uint32_t playerId, const Send& reply) {
    // The welcome needs nothing written, so a full disk keeps no player out of the town; only this time seen is lost.
    try {
        // Only DiskRefused is caught, so another exception from the store still ends the welcome.
        m_Social.Seen(playerId, m_Clock());
    } catch (const DiskRefused& refusal) {
        Log::Error("The server could not note the login of {}: {}", playerId, refusal.what());
    }
    // Gifts go again until an upload shows that the client has kept them; it knows the serials it has taken.
    G2C_NotifyGift waiting;
    // GiftsFor also returns gifts that are acknowledged but not yet retired, so a collected gift
    // is sent again until KeepNotesOfUpload has run.
    for (SocialStore::Gift& gift : m_Social.GiftsFor(playerId)) {
        waiting.m_GiftList.push_back({.m_MailType = 0,
                                      .m_SerialId = gift.serial,
                                      .m_FromPlayerId = gift.sender,
                                      .m_FromHeadResIcon = gift.senderHead,
                                      .m_FromVillageName = std::move(gift.senderName)});
    }
    if (!waiting.m_GiftList.empty()) reply(NetMessage::Of(waiting, playerId));
    // A player with no likes who has not liked the system friend gets no message about likes.
    const G2C_NotifyLikeNum likes = LikesFor(playerId);
    if (likes.m_LikeNum > 0 || likes.m_IsLikeSysFriend) reply(NetMessage::Of(likes, playerId));
}

// Retiring is tied to the upload because an acknowledgement alone does not show that the gift is
// in a stored save.
void SocialService::KeepNotesOfUpload(uint32_t playerId) {
    m_Social.Seen(playerId, m_Clock());
    m_Social.RetireAcknowledged(playerId);
}

void SocialService::TellOfUpload(uint32_t playerId, const std::optional<C2G_UploadGameData>& previous,
                                 const C2G_UploadGameData& upload) {
    // `previous` must be the upload from before this one, or nothing would ever differ. Help is
    // compared as yes or no: going from 2 to 5 tells nobody, going from 0 to 2 does. A first
    // upload always counts as a change.
    const bool changed = !previous || previous->m_Lvl != upload.m_Lvl || previous->m_HeadIcon != upload.m_HeadIcon ||
                         VillageNameOf(*previous) != VillageNameOf(upload) ||
                         (previous->m_Help != 0) != (upload.m_Help != 0);
    if (!changed) return;
    const G2C_NotifyPlayerBaseChange notice{.m_PlayerId = playerId,
                                            .m_HeadRes = upload.m_HeadIcon,
                                            .m_Lvl = upload.m_Lvl,
                                            .m_IsNeedHelp = static_cast<uint8_t>(upload.m_Help != 0),
                                            .m_VillageName = VillageNameOf(upload)};
    // Open requests count too, in both directions, since those players also show this one in a
    // row. Only ended friendships are left out.
    for (const SocialStore::Relation& relation : m_Social.RelationsOf(playerId)) {
        if (relation.state != State::Removed) m_Push(relation.other, NetMessage::Of(notice, relation.other));
    }
}

void SocialService::Mail(uint32_t sender, const Send& reply, const NetMessage& message) {
    const auto mail = message.Read<C2G_MailTo>();
    const uint32_t target = mail.m_ToPlayerId;
    // The system friend never has a relation here, so accepting, refusing, withdrawing or removing
    // it falls through to the log line below.
    const std::optional<SocialStore::Relation> relation =
        target == kSystemFriendId ? std::nullopt : m_Social.RelationOf(sender, target);
    const auto is = [&](State state) { return relation && relation->state == state; };

    switch (mail.m_MailType) {
        case MailType::RefreshFriends:
            // Sends one message per relation, in the order of RelationsOf; a player without
            // relations gets no answer at all.
            for (const SocialStore::Relation& each : m_Social.RelationsOf(sender)) {
                // One who helped stays listed, as a stranger, after the friendship ended.
                const uint8_t state = each.state == State::Removed ? 0 : Wire(each.state);
                Answer(reply, sender, Row(each.other, state, each.helpMeTime), MSG_CODE::REFRESH_FRIEND_INFO);
            }
            return;
        // With a real id the request goes straight to that player; the system friend's id means
        // that the invite code names the target.
        case MailType::Ask: {
            if (target != kSystemFriendId) return Ask(sender, target, reply);
            const std::optional<uint32_t> byCode = m_Social.PlayerWithCode(mail.m_InviteCode);
            if (!byCode || *byCode == sender) return Answer(reply, sender, {}, MSG_CODE::INVILD_INVITE_CODE);
            return Ask(sender, *byCode, reply);
        }
        case MailType::Accept:
            if (is(State::Asking)) return Accept(sender, target, reply);
            break;
        case MailType::Refuse:
        case MailType::Withdraw:
        case MailType::Remove: {
            // Each kind of ending fits one state on the sender's side. A Withdraw that arrives
            // after the other has accepted finds Friends instead of Asked, so it is ignored and
            // the friendship stays.
            const State needed = mail.m_MailType == MailType::Refuse     ? State::Asking
                                 : mail.m_MailType == MailType::Withdraw ? State::Asked
                                                                         : State::Friends;
            if (!is(needed)) break;
            // A side that the other once helped keeps that one listed, as a stranger.
            const uint64_t targetHelped = relation->helpMeTime;
            // Each side has its own help time, so the two may see different ends. If the target
            // helped at 700 but the sender never did, the sender gets state 0 with time 700, while
            // the target gets Removed. This matches what Unrelate leaves in the two rows.
            const std::optional<SocialStore::Relation> mirror = m_Social.RelationOf(target, sender);
            const uint64_t senderHelped = mirror ? mirror->helpMeTime : 0;
            m_Social.Unrelate(sender, target);
            Answer(reply, sender, targetHelped ? Row(target, 0, targetHelped) : Row(target, Wire(State::Removed)));
            Tell(target, senderHelped ? Row(sender, 0, senderHelped) : Row(sender, Wire(State::Removed)));
            return;
        }
        default: break;
    }
    // Reached by unknown mail types and by those that do not fit the present state. The sender
    // gets no answer and nothing is written.
    PeerLog::Info("The server ignores mail {} of {} about {}", static_cast<int>(mail.m_MailType), sender, target);
}

// The checks run from the existing relation to the limits, so repeating a request reports the
// present state even when the sender's lists are full. Only the sender's limits count here; the
// target's friend limit is checked in Accept.
void SocialService::Ask(uint32_t sender, uint32_t target, const Send& reply) {
    if (target == sender || !Exists(target)) return Answer(reply, sender, {}, MSG_CODE::INVILD_INVITE_CODE);
    const std::optional<SocialStore::Relation> relation = m_Social.RelationOf(sender, target);
    // Both players asked each other, so the second request counts as consent.
    if (relation && relation->state == State::Asking) return Accept(sender, target, reply);
    if (relation && (relation->state == State::Asked || relation->state == State::Friends)) {
        return Answer(reply, sender, Row(target, Wire(relation->state), relation->helpMeTime));
    }
    // With 28 friends the request still goes out; with 29 it is refused. A relation in state
    // Removed passes to here like none at all and is overwritten by Relate.
    if (m_Social.CountOf(sender, State::Friends) >= kMostFriends) {
        return Answer(reply, sender, Row(target, 0), MSG_CODE::FRIEND_NUM_LIMIT);
    }
    if (m_Social.CountOf(sender, State::Asked) >= kMostOpenRequests) {
        return Answer(reply, sender, Row(target, 0), MSG_CODE::FRIEND_NOREPLY_LIMIT);
    }
    m_Social.Relate(sender, State::Asked, target, State::Asking);
    Answer(reply, sender, Row(target, Wire(State::Asked)));
    Tell(target, Row(sender, Wire(State::Asking)));
}

// Does not check that a request is open: both callers have already found Asking on the sender's
// side, and a new caller must do the same.
void SocialService::Accept(uint32_t sender, uint32_t target, const Send& reply) {
    // Both sides are counted now, since either may have gained friends after the request was sent.
    // On refusal nothing is written, so the row goes back as Asking and can be accepted later.
    if (m_Social.CountOf(sender, State::Friends) >= kMostFriends ||
        m_Social.CountOf(target, State::Friends) >= kMostFriends) {
        return Answer(reply, sender, Row(target, Wire(State::Asking)), MSG_CODE::FRIEND_NUM_LIMIT);
    }
    m_Social.Relate(sender, State::Friends, target, State::Friends);
    Answer(reply, sender, Row(target, Wire(State::Friends)));
    Tell(target, Row(sender, Wire(State::Friends)));
}

void SocialService::Strangers(uint32_t sender, const Send& reply) {
    const uint64_t now = m_Clock();
    G2C_StrangerList list{.m_LastRefreshTi = now, .m_RefreshFreq = kStrangerRefreshSeconds};
    // The times are unsigned, so a clock below kActiveSeconds would wrap to a huge value and match
    // nobody; 0 lets everyone through instead.
    const uint64_t since = now > kActiveSeconds ? now - kActiveSeconds : 0;
    for (const uint32_t stranger : m_Social.Strangers(sender, since, kStrangersInAList)) {
        list.m_StrangerList.push_back(Row(stranger, 0));
    }
    reply(NetMessage::Of(list, sender));
}

void SocialService::Like(uint32_t sender, uint32_t target, const Send& reply) {
    if (target == sender || (target != kSystemFriendId && !Exists(target))) return;
    // A second like of the same player changes nothing and is not announced.
    if (!m_Social.AddLike(sender, target)) return;
    // A like of the system friend shows only in the sender's own counts, so the sender gets the
    // answer. For a real player only the one who was liked is told.
    if (target == kSystemFriendId) return reply(NetMessage::Of(LikesFor(sender), sender));
    m_Push(target, NetMessage::Of(LikesFor(target), target));
}

void SocialService::SendGift(uint32_t sender, uint32_t receiver, const Send& reply) {
    const std::optional<SocialStore::Relation> relation = m_Social.RelationOf(sender, receiver);
    const uint64_t now = m_Clock();
    const int64_t day = GiftDayOf(now);
    // The first rule that fails gives the reason. With kGiftsADay at 5, the sixth gift of a day is
    // refused whoever it is for.
    const char* refusal = nullptr;
    if (!relation || relation->state != State::Friends) {
        refusal = "they are not friends";
    } else if (m_Social.GiftsSentOn(sender, day) >= kGiftsADay) {
        refusal = "the day's gifts are sent";
    } else if (m_Social.GiftSentOn(sender, receiver, day)) {
        refusal = "one went today";
    }
    if (refusal) {
        // The sender's game counts the same day, so this is rare; it hears of it rather than believing it went.
        PeerLog::Info("The server refuses a gift of {} to {}: {}", sender, receiver, refusal);
        // An ended friendship is shown as 0, as in RefreshFriends; an open request keeps its
        // state.
        const uint8_t state = relation && relation->state != State::Removed ? Wire(relation->state) : 0;
        return Answer(reply, sender, Row(receiver, state, relation ? relation->helpMeTime : 0), MSG_CODE::GIFT_REFUSED);
    }

    // Head and name are copied into the gift as they are now, so later uploads do not change a
    // waiting gift.
    const std::optional<C2G_UploadGameData> from = m_Players.LastUploadHead(sender);
    SocialStore::Gift gift{.sender = sender,
                           .senderHead = from ? from->m_HeadIcon : int16_t{0},
                           .senderName = from ? VillageNameOf(*from) : ""};
    // Stored before the push, so a receiver who is offline gets it at the next Welcome. The sender
    // gets no answer when the gift goes through.
    gift.serial = m_Social.AddGift(receiver, gift, day, now);
    G2C_NotifyGift notice;
    notice.m_GiftList.push_back({.m_SerialId = gift.serial,
                                 .m_FromPlayerId = sender,
                                 .m_FromHeadResIcon = gift.senderHead,
                                 .m_FromVillageName = gift.senderName});
    m_Push(receiver, NetMessage::Of(notice, receiver));
}

// Only marks the gift; the row stays until the next upload. Collecting it twice before then
// succeeds both times, and afterwards it is logged as unknown.
void SocialService::CollectGift(uint32_t receiver, int32_t serial, uint32_t sender) {
    if (!m_Social.AcknowledgeGift(receiver, serial, sender)) {
        PeerLog::Info("The server has no gift {} of {} for {}", serial, sender, receiver);
    }
}

// A player without an upload is shown at level 1, with the other upload fields at their defaults.
// The state comes from the caller and is not checked against the store.
FriendUnitData SocialService::Row(uint32_t other, uint8_t state, uint64_t helpMeTime) const {
    FriendUnitData row{.m_FriendId = other, .m_Lvl = 1, .m_State = state, .m_HelpMeTime = helpMeTime};
    if (const std::optional<C2G_UploadGameData> upload = m_Players.LastUploadHead(other)) {
        row.m_Lvl = upload->m_Lvl;
        row.m_IsHelp = upload->m_Help != 0;
        row.m_HeadIcon = upload->m_HeadIcon;
        row.m_VillageName = VillageNameOf(*upload);
    }
    return row;
}

G2C_NotifyLikeNum SocialService::LikesFor(uint32_t playerId) const {
    const bool likesSystemFriend = m_Social.HasLiked(playerId, kSystemFriendId);
    return {.m_LikeNum = m_Social.LikesOf(playerId),
            .m_SysFriendLikeNum = likesSystemFriend ? 1u : 0u,
            .m_IsLikeSysFriend = likesSystemFriend};
}

// The system friend is never a real target, whatever PlayerStore knows, so Ask refuses it and no
// relation with it is made.
bool SocialService::Exists(uint32_t playerId) const { return playerId != kSystemFriendId && m_Players.Knows(playerId); }

void SocialService::Answer(const Send& reply, uint32_t to, const FriendUnitData& row, MSG_CODE code) const {
    reply(NetMessage::Of(G2C_FriendUnit{row}, to, code));
}

// Nothing is queued for a player who is offline; the relation must already be stored, so that
// RefreshFriends can show it later.
void SocialService::Tell(uint32_t to, const FriendUnitData& row) const {
    m_Push(to, NetMessage::Of(G2C_FriendUnit{row}, to));
}

}  // namespace tamwick
