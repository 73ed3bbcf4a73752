#pragma once

#include <optional>

#include "protocol/records/session.h"
#include "server/database.h"

namespace tamwick {

// The server's accounts, and each player's last upload. Passwords are kept only as salted hashes.
class PlayerStore {
public:
    explicit PlayerStore(const std::filesystem::path& dataDir);

    bool Knows(uint32_t playerId) const;
    void Add(uint32_t playerId, const std::string& password);
    bool PasswordMatches(uint32_t playerId, const std::string& password) const;

    void KeepUpload(uint32_t playerId, const wire::C2G_UploadGameData& upload);
    std::optional<wire::C2G_UploadGameData> LastUpload(uint32_t playerId) const;
    // Each player's last upload, by player id.
    std::vector<std::pair<uint32_t, wire::C2G_UploadGameData>> AllUploads() const;

    // The same file holds what players keep among themselves.
    Database& database() { return m_Database; }

private:
    Database m_Database;
};

// From the system's secure source.
Bytes RandomBytes(size_t count);

}  // namespace tamwick
