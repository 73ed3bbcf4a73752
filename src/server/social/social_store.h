#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/database.h"

namespace tamwick {

// What the server keeps of players among themselves: invite codes, who knows whom, gifts on their way, likes, and
// the serials of what it delivers. In the same file as the accounts, in tables of their own.
class SocialStore {
public:
    // How one player stands to another, as that player sees it.
    enum class State : uint8_t { Asked = 1, Asking = 2, Friends = 3, Removed = 4 };
    // What a serial numbers: one counter for each kind a receiver.
    enum class Kind : uint8_t { Gift = 1, HelpPatch = 2, ThankMail = 3 };

    struct Relation {
        uint32_t other = 0;
        State state = State::Asked;
        uint64_t helpMeTime = 0;  // When the other last helped; kept after a removal while it is not 0.
    };

    struct Gift {
        int32_t serial = 0;
        uint32_t sender = 0;
        int16_t senderHead = 0;
        std::string senderName;
    };

    // `draw` gives the random numbers of new invite codes. Brings an older file up to date.
    SocialStore(Database& database, std::function<uint64_t()> draw);

    // Seven upper-case letters and digits, made on first asking and never changed.
    std::string InviteCodeOf(uint32_t playerId);
    std::optional<uint32_t> PlayerWithCode(const std::string& code) const;

    void Seen(uint32_t playerId, uint64_t now);

    std::optional<Relation> RelationOf(uint32_t owner, uint32_t other) const;
    std::vector<Relation> RelationsOf(uint32_t owner) const;
    int CountOf(uint32_t owner, State state) const;
    // Sets both sides at once.
    void Relate(uint32_t a, State aSees, uint32_t b, State bSees);
    // Ends both sides. A side that the other once helped keeps its row, removed.
    void Unrelate(uint32_t a, uint32_t b);
    // A player whose account is let go: what is kept for it goes, and its relations end as a removal ends them.
    // Gifts that it sent stay with their receivers.
    void Forget(uint32_t playerId);
    // Players seen since `since`, latest first, who are neither `asker` nor in a relation with it.
    std::vector<uint32_t> Strangers(uint32_t asker, uint64_t since, int most) const;

    // Gifts sent by `sender` on `day`, in all and to `receiver`.
    int GiftsSentOn(uint32_t sender, int64_t day) const;
    bool GiftSentOn(uint32_t sender, uint32_t receiver, int64_t day) const;
    // Counts the sending and keeps the gift for its receiver; gives its serial.
    int32_t AddGift(uint32_t receiver, const Gift& gift, int64_t day, uint64_t now);
    // The gifts not yet retired, by serial.
    std::vector<Gift> GiftsFor(uint32_t receiver) const;
    // False when the receiver has no such gift.
    bool AcknowledgeGift(uint32_t receiver, int32_t serial, uint32_t sender);
    // An upload of the receiver has arrived: what it had acknowledged is in its save now.
    void RetireAcknowledged(uint32_t receiver);

    // The next serial of a kind for a receiver. It never falls below the clock's count of seconds, so serials keep
    // rising for a client that remembers the last, even after the store has been set aside and begun afresh.
    int32_t NextSerial(uint32_t receiver, Kind kind, uint64_t now);

    // True for a new like. The system friend is id 0, and each player likes it on its own.
    bool AddLike(uint32_t liker, uint32_t liked);
    bool HasLiked(uint32_t liker, uint32_t liked) const;
    uint32_t LikesOf(uint32_t liked) const;

    static constexpr uint64_t kSerialEpoch = 1'700'000'000;

private:
    void Migrate();

    Database& m_Database;
    std::function<uint64_t()> m_Draw;
};

}  // namespace tamwick
