#pragma once

#include <array>
#include <optional>
#include <unordered_map>

#include "protocol/records/session.h"
#include "server/database.h"

namespace tamwick {

// The server's accounts, and each player's last upload. Passwords are kept only as salted hashes.
//
// An upload's save is up to a few MiB, and most messages need only what the upload says beside it: a friend's row
// wants a name and a level, help wants to know that an upload exists and which serials its save asks for. So each
// upload is kept twice: whole, as it travelled, and its head without the save, with what the save asks of friends.
class PlayerStore {
public:
    // What an owner's last upload asks friends for, by the serials in its save: the train on each line, the cargo
    // boat's box groups, and the voyage. Worked out by those who read saves; kept until the next upload.
    struct HelpAsked {
        std::array<std::optional<int32_t>, 3> trains;
        std::array<std::optional<int32_t>, 3> boatGroups;
        std::optional<int32_t> voyage;
        bool operator==(const HelpAsked&) const = default;
    };

    // Brings a file of an older server up to date: uploads without a head get one.
    explicit PlayerStore(const std::filesystem::path& dataDir);

    // What an account's password is checked against: nothing of the store, so that it can be checked on any thread.
    struct PasswordHash {
        Bytes salt;
        int rounds = 0;
        Bytes hash;
        // Costs a good part of a millisecond, which is the point of it.
        bool Matches(const std::string& password) const;
    };

    bool Knows(uint32_t playerId) const;
    // Made or adopted at that time, in the server's seconds, the account may be let go until it comes back. Without
    // one, as the accounts that a store of before kept, it never is.
    void Add(uint32_t playerId, const std::string& password, std::optional<uint64_t> madeAt = std::nullopt);
    // None for an account that the store does not know.
    std::optional<PasswordHash> PasswordOf(uint32_t playerId) const;
    bool PasswordMatches(uint32_t playerId, const std::string& password) const;
    // The account, known or not, takes this password in place of any it had.
    void SetPassword(uint32_t playerId, const std::string& password);

    void KeepUpload(uint32_t playerId, const wire::C2G_UploadGameData& upload);
    bool HasUpload(uint32_t playerId) const;
    // The whole of it, save and all: for a visit, or to read the save.
    std::optional<wire::C2G_UploadGameData> LastUpload(uint32_t playerId) const;
    // All of it but the save, whose place is left empty.
    std::optional<wire::C2G_UploadGameData> LastUploadHead(uint32_t playerId) const;
    // The same of each player, by player id.
    std::vector<std::pair<uint32_t, wire::C2G_UploadGameData>> AllUploadHeads() const;

    // Nothing until it has been kept since the last upload.
    std::optional<HelpAsked> HelpAskedBy(uint32_t playerId) const;
    // Does nothing for a player without an upload.
    void KeepHelpAsked(uint32_t playerId, const HelpAsked& asked);

    // A right login of the account at `now`: one at least `after` it was made is its player's coming back, after
    // which the account is never let go.
    void LoggedIn(uint32_t playerId, uint64_t now, uint64_t after);
    // Up to `most` of the accounts that have not come back, the oldest first.
    std::vector<uint32_t> NotComeBack(size_t most) const;
    // The account and its upload go. The caller lets go of what else the store keeps for it, in the same transaction.
    void LetGo(uint32_t playerId);
    // What the store's tables take of its file, as its log of writes has them: the file is as large as they ever
    // took, since pages that a removal frees are used again before the file grows. A few reads of pages in memory.
    uint64_t TablesBytes() const;
    // The size of the account's last upload as it travelled, or none.
    std::optional<uint64_t> UploadBytes(uint32_t playerId) const;

    // The same file holds what players keep among themselves.
    Database& database() { return m_Database; }

private:
    void KeepHead(uint32_t playerId, const wire::C2G_UploadGameData& upload);
    void MoveArrivalsOutOfAccounts();
    void GiveHeadsToOlderUploads();

    Database m_Database;
    // Heads already read or kept, by player: every row and every refusal of a gift names one.
    mutable std::unordered_map<uint32_t, wire::C2G_UploadGameData> m_Heads;
};

// From the system's secure source.
Bytes RandomBytes(size_t count);

}  // namespace tamwick
