#pragma once

#include <functional>

#include "protocol/net_message.h"
#include "protocol/records/session.h"
#include "protocol/records/social.h"
#include "server/player_store.h"
#include "server/social/social_store.h"

namespace tamwick {

// The rules of friends, strangers, gifts and likes. Every request acts for the logged-in player that sent it, and
// only on that player's own side of a record; the other side hears of it through a push.
class SocialService {
public:
    using Send = std::function<void(wire::NetMessage)>;
    // Sends to a player who is online now; does nothing for one who is not.
    using Push = std::function<void(uint32_t playerId, wire::NetMessage)>;

    // A player's friends, not counting the friend that every client adds of its own.
    static constexpr int kMostFriends = 29;
    // Requests that a player has sent and that wait for an answer.
    static constexpr int kMostOpenRequests = 10;
    static constexpr int kStrangersInAList = 10;
    static constexpr int32_t kStrangerRefreshSeconds = 300;
    // A stranger is someone who played in this time.
    static constexpr uint64_t kActiveSeconds = 14 * 86'400;
    static constexpr int kGiftsADay = 5;

    SocialService(PlayerStore& players, SocialStore& social, std::function<uint64_t()> clock, Push push);

    // False for a message that is not about friends, gifts or likes.
    bool Handle(uint32_t sender, const Send& reply, const wire::NetMessage& message) {
        return Handle(sender, reply, message.GetPacketHead().value().mMsgId, message);
    }
    // The same, for one whose head the caller has read already.
    bool Handle(uint32_t sender, const Send& reply, wire::MSG_ID id, const wire::NetMessage& message);

    std::string InviteCodeOf(uint32_t playerId) { return m_Social.InviteCodeOf(playerId); }
    // After the login's answers: what waited for the player.
    void Welcome(uint32_t playerId, const Send& reply);
    // Before the upload replaces `previous`, of which the head is enough: what it writes, and then whom it tells.
    void OnUpload(uint32_t playerId, const std::optional<wire::C2G_UploadGameData>& previous,
                  const wire::C2G_UploadGameData& upload) {
        KeepNotesOfUpload(playerId);
        TellOfUpload(playerId, previous, upload);
    }
    // The store's part, which goes in the upload's own transaction.
    void KeepNotesOfUpload(uint32_t playerId);
    // Friends hear of a new level, name, head or call for help; only once the store holds it.
    void TellOfUpload(uint32_t playerId, const std::optional<wire::C2G_UploadGameData>& previous,
                      const wire::C2G_UploadGameData& upload);

private:
    void Mail(uint32_t sender, const Send& reply, const wire::NetMessage& message);
    void Ask(uint32_t sender, uint32_t target, const Send& reply);
    void Accept(uint32_t sender, uint32_t target, const Send& reply);
    void Strangers(uint32_t sender, const Send& reply);
    void Like(uint32_t sender, uint32_t target, const Send& reply);
    void SendGift(uint32_t sender, uint32_t receiver, const Send& reply);
    void CollectGift(uint32_t receiver, int32_t serial, uint32_t sender);

    // `other` as `viewer` sees it.
    wire::FriendUnitData Row(uint32_t other, uint8_t state, uint64_t helpMeTime = 0) const;
    wire::G2C_NotifyLikeNum LikesFor(uint32_t playerId) const;
    bool Exists(uint32_t playerId) const;
    void Answer(const Send& reply, uint32_t to, const wire::FriendUnitData& row,
                wire::MSG_CODE code = wire::MSG_CODE::SUCCESS) const;
    void Tell(uint32_t to, const wire::FriendUnitData& row) const;

    PlayerStore& m_Players;
    SocialStore& m_Social;
    std::function<uint64_t()> m_Clock;
    Push m_Push;
};

// The name that an upload gives its village, without the zero that ends it on the wire.
std::string VillageNameOf(const wire::C2G_UploadGameData& upload);

}  // namespace tamwick
