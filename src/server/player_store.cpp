#include "server/player_store.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace tamwick {
namespace {

constexpr size_t kSaltSize = 16;
constexpr size_t kHashSize = 32;
// Few, because passwords are twenty random characters that no person chose. Each account records its own number.
constexpr int kHashRounds = 2048;

Bytes HashPassword(const std::string& password, ByteView salt, int rounds) {
    Bytes hash(kHashSize);
    const int hashed = PKCS5_PBKDF2_HMAC(password.data(), password.size(), salt.data(), salt.size(), rounds,
                                         EVP_sha256(), hash.size(), hash.data());
    if (hashed != 1) throw std::runtime_error("cannot hash a password");
    return hash;
}

std::filesystem::path StoreFileIn(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    return dataDir / "server.db";
}

}  // namespace

Bytes RandomBytes(size_t count) {
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("no random numbers are to be had");
    return bytes;
}

PlayerStore::PlayerStore(const std::filesystem::path& dataDir) : m_Database(StoreFileIn(dataDir)) {
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS accounts ("
        "id INTEGER PRIMARY KEY, salt BLOB NOT NULL, rounds INTEGER NOT NULL, hash BLOB NOT NULL)");
    // An upload is kept as it travels.
    m_Database.Run("CREATE TABLE IF NOT EXISTS uploads (id INTEGER PRIMARY KEY, record BLOB NOT NULL)");
}

bool PlayerStore::Knows(uint32_t playerId) const {
    return m_Database.Prepare("SELECT 1 FROM accounts WHERE id = ?", playerId).Step();
}

void PlayerStore::Add(uint32_t playerId, const std::string& password) {
    const Bytes salt = RandomBytes(kSaltSize);
    const Bytes hash = HashPassword(password, salt, kHashRounds);
    m_Database.Run("INSERT INTO accounts VALUES (?, ?, ?, ?)", playerId, salt, kHashRounds, hash);
}

bool PlayerStore::PasswordMatches(uint32_t playerId, const std::string& password) const {
    Statement account = m_Database.Prepare("SELECT salt, rounds, hash FROM accounts WHERE id = ?", playerId);
    if (!account.Step()) return false;
    const Bytes offered = HashPassword(password, account.Blob(0), static_cast<int>(account.Number(1)));
    const Bytes stored = account.Blob(2);
    return stored.size() == offered.size() && CRYPTO_memcmp(stored.data(), offered.data(), stored.size()) == 0;
}

void PlayerStore::KeepUpload(uint32_t playerId, const wire::C2G_UploadGameData& upload) {
    m_Database.Run("INSERT OR REPLACE INTO uploads VALUES (?, ?)", playerId, wire::GetBytes(upload));
}

std::optional<wire::C2G_UploadGameData> PlayerStore::LastUpload(uint32_t playerId) const {
    Statement upload = m_Database.Prepare("SELECT record FROM uploads WHERE id = ?", playerId);
    if (!upload.Step()) return std::nullopt;
    return wire::FromBytes<wire::C2G_UploadGameData>(upload.Blob(0));
}

std::vector<std::pair<uint32_t, wire::C2G_UploadGameData>> PlayerStore::AllUploads() const {
    std::vector<std::pair<uint32_t, wire::C2G_UploadGameData>> uploads;
    Statement each = m_Database.Prepare("SELECT id, record FROM uploads ORDER BY id");
    while (each.Step()) {
        uploads.emplace_back(static_cast<uint32_t>(each.Number(0)),
                             wire::FromBytes<wire::C2G_UploadGameData>(each.Blob(1)));
    }
    return uploads;
}

}  // namespace tamwick
