/*
 * Keeps accounts, uploads and upload heads in one SQLite file, which the constructor creates or
 * brings up to date before other methods run. An upload goes in whole and then as a head, in one
 * transaction, and most questions are answered from the head. Heads read once stay in m_Heads, so
 * whatever writes or removes a head must drop the player's entry there too. Accounts waiting for
 * their player to return have a row in not_come_back, which LoggedIn or LetGo takes away.
 */
#include "server/player_store.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/base/log.h"

namespace tamwick {
namespace {

constexpr size_t kSaltSize = 16;
// The width of one SHA-256 output, so PBKDF2 derives a single block. Matches compares sizes first,
// so with another size here no hash already stored would match again.
constexpr size_t kHashSize = 32;
// Few, because passwords are twenty random characters that no person chose. Each account records its own number.
constexpr int kHashRounds = 2048;

// The same password, salt and rounds give the same bytes, which is how Matches can check a
// password that is not stored.
Bytes HashPassword(const std::string& password, ByteView salt, int rounds) {
    Bytes hash(kHashSize);
    const int hashed = PKCS5_PBKDF2_HMAC(password.data(), password.size(), salt.data(), salt.size(), rounds,
                                         EVP_sha256(), hash.size(), hash.data());
    if (hashed != 1) throw std::runtime_error("cannot hash a password");
    return hash;
}

// Runs while m_Database is being initialized, so the directory is there before SQLite opens the
// file in it.
std::filesystem::path StoreFileIn(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    return dataDir / "server.db";
}

}  // namespace

Bytes RandomBytes(size_t count) {
    Bytes bytes(count);
    // Throws rather than hand back the zeros that the buffer began with, which would pass for a
    // salt.
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("no random numbers are to be had");
    return bytes;
}

PlayerStore::PlayerStore(const std::filesystem::path& dataDir) : m_Database(StoreFileIn(dataDir)) {
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS accounts ("
        "id INTEGER PRIMARY KEY, salt BLOB NOT NULL, rounds INTEGER NOT NULL, hash BLOB NOT NULL)");
    // The accounts whose players have not come back since they were made or adopted, in the order they came, and
    // when. Beside the accounts, which keep the columns that a server from before writes: an account that it makes is
    // taken as come back, as are those of a store from before.
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS not_come_back ("
        "arrival INTEGER PRIMARY KEY, id INTEGER NOT NULL UNIQUE, made INTEGER NOT NULL)");
    // Needs not_come_back, which it fills, so it comes after that table is made. An accounts table
    // from before keeps its old columns, since IF NOT EXISTS leaves it as it is.
    MoveArrivalsOutOfAccounts();
    // An upload is kept as it travels.
    m_Database.Run("CREATE TABLE IF NOT EXISTS uploads (id INTEGER PRIMARY KEY, record BLOB NOT NULL)");
    // And its head beside it, with the serials that its save asks friends for once they are worked out.
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS upload_heads ("
        "id INTEGER PRIMARY KEY, level INTEGER NOT NULL, head_icon INTEGER NOT NULL, name TEXT NOT NULL,"
        "boat_point INTEGER NOT NULL, diamond INTEGER NOT NULL, coin INTEGER NOT NULL, exp INTEGER NOT NULL,"
        "help INTEGER NOT NULL, asked_known INTEGER NOT NULL DEFAULT 0, train_1 INTEGER, train_2 INTEGER,"
        "train_3 INTEGER, boat_1 INTEGER, boat_2 INTEGER, boat_3 INTEGER, voyage INTEGER)");
    // A server from before heads were kept replaces uploads alone: the file itself then drops the head, which is
    // made again at the next open.
    m_Database.Run(
        "CREATE TRIGGER IF NOT EXISTS upload_replaced AFTER INSERT ON uploads "
        "BEGIN DELETE FROM upload_heads WHERE id = NEW.id; END");
    // Last, since it reads uploads and writes upload_heads through the same KeepHead that serves
    // new uploads.
    GiveHeadsToOlderUploads();
}

// A store of a server that kept them in the accounts' own columns, which a server from before could not write beside.
void PlayerStore::MoveArrivalsOutOfAccounts() {
    bool inAccounts = false;
    for (Statement column = m_Database.Prepare("SELECT name FROM pragma_table_info('accounts')"); column.Step();) {
        inAccounts = inAccounts || column.Text(0) == "came_back";
    }
    // The one column stands for all three: a new file, or one moved before, has no came_back and
    // is left alone.
    if (!inAccounts) return;
    // The copy and the drops take effect together. Stopped halfway, the file still has its old
    // columns, and the next open starts over.
    Transaction transaction(m_Database);
    // No arrival is given, so SQLite numbers the rows as they are inserted, and ORDER BY keeps
    // their old order. Into an empty table, arrivals 3, 7 and 9, of which 7 has come back, go in
    // as 1 and 2. An id that is already there keeps its row.
    m_Database.Run(
        "INSERT OR IGNORE INTO not_come_back (id, made) SELECT id, made FROM accounts WHERE NOT came_back "
        "ORDER BY arrival");
    // SQLite refuses to drop a column that an index uses, so the index goes first.
    m_Database.Run("DROP INDEX IF EXISTS accounts_not_come_back");
    for (const char* sql : {"ALTER TABLE accounts DROP COLUMN made", "ALTER TABLE accounts DROP COLUMN came_back",
                            "ALTER TABLE accounts DROP COLUMN arrival"}) {
        m_Database.Run(sql);
    }
    transaction.Commit();
}

// The ids are gathered before any head is written, so that upload_heads does not change under the
// query that reads it.
void PlayerStore::GiveHeadsToOlderUploads() {
    std::vector<uint32_t> headless;
    Statement each = m_Database.Prepare("SELECT id FROM uploads WHERE id NOT IN (SELECT id FROM upload_heads)");
    while (each.Step()) headless.push_back(static_cast<uint32_t>(each.Number(0)));
    // One at a time, since each may be a few MiB.
    for (const uint32_t playerId : headless) {
        // Caught for each upload, so that one unreadable record does not keep the store from
        // opening or the rest from getting heads.
        try {
            // The id was just read from uploads, so there is a value to take.
            KeepHead(playerId, LastUpload(playerId).value());
        } catch (const wire::DecodeError& failure) {
            // Without a head, HasUpload says no for this player, though the record stays in
            // uploads. Each later open tries it again.
            Log::Warning("The server cannot read the last upload of {}, and keeps it unread: {}", playerId,
                         failure.what());
        }
    }
    if (!headless.empty()) Log::Info("The server has read the heads of {} older uploads", headless.size());
}

bool PlayerStore::Knows(uint32_t playerId) const {
    return m_Database.Prepare("SELECT 1 FROM accounts WHERE id = ?", playerId).Step();
}

// Hashes before the transaction begins, so that the slow part does not hold it open. The insert is
// a plain one: an id that already has an account runs into the primary key and is not overwritten,
// unlike in SetPassword.
void PlayerStore::Add(uint32_t playerId, const std::string& password, std::optional<uint64_t> madeAt) {
    const Bytes salt = RandomBytes(kSaltSize);
    const Bytes hash = HashPassword(password, salt, kHashRounds);
    Transaction transaction(m_Database);
    m_Database.Run("INSERT INTO accounts (id, salt, rounds, hash) VALUES (?, ?, ?, ?)", playerId, salt, kHashRounds,
                   hash);
    // Each after all that are there, however many share a second of the clock.
    if (madeAt) {
        // A row left under this id is replaced, and takes a new arrival at the end of the order
        // instead of its old place.
        m_Database.Run("INSERT OR REPLACE INTO not_come_back (id, made) VALUES (?, ?)", playerId,
                       static_cast<int64_t>(*madeAt));
    }
    transaction.Commit();
}

// Takes a fresh salt each time, and replaces salt, rounds and hash together, since the hash can be
// checked only with the other two. It leaves not_come_back alone: an account first made here is
// not in NotComeBack's list, and one that waits there goes on waiting.
void PlayerStore::SetPassword(uint32_t playerId, const std::string& password) {
    const Bytes salt = RandomBytes(kSaltSize);
    const Bytes hash = HashPassword(password, salt, kHashRounds);
    m_Database.Run(
        "INSERT INTO accounts (id, salt, rounds, hash) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (id) DO UPDATE SET salt = excluded.salt, rounds = excluded.rounds, hash = excluded.hash",
        playerId, salt, kHashRounds, hash);
}

// With `made` 1000 and `after` 60, a login at 1059 changes nothing and one at 1060 counts as
// coming back. An account without a row has come back already or was never waiting, and returns at
// once.
void PlayerStore::LoggedIn(uint32_t playerId, uint64_t now, uint64_t after) {
    int64_t made = 0;
    {
        // In a block of its own, so that the read is finished before the row is deleted.
        Statement account = m_Database.Prepare("SELECT made FROM not_come_back WHERE id = ?", playerId);
        if (!account.Step()) return;
        made = account.Number(0);
    }
    // A clock set back makes no account come back early.
    if (made < 0 || static_cast<uint64_t>(made) + after > now) return;
    // The missing row is the whole record of having come back; the account itself is not touched.
    m_Database.Run("DELETE FROM not_come_back WHERE id = ?", playerId);
}

// Ordered by arrival and not by `made`, so a clock that was set back does not change who is
// oldest.
std::vector<uint32_t> PlayerStore::NotComeBack(size_t most) const {
    std::vector<uint32_t> ids;
    Statement each =
        m_Database.Prepare("SELECT id FROM not_come_back ORDER BY arrival LIMIT ?", static_cast<int64_t>(most));
    while (each.Step()) ids.push_back(static_cast<uint32_t>(each.Number(0)));
    return ids;
}

// Opens no transaction, so without the caller's a failure between the deletions would leave part
// of the account behind.
void PlayerStore::LetGo(uint32_t playerId) {
    // Otherwise HasUpload and LastUploadHead would go on answering from memory for a player who is
    // gone.
    m_Heads.erase(playerId);
    for (const char* sql : {"DELETE FROM accounts WHERE id = ?", "DELETE FROM not_come_back WHERE id = ?",
                            "DELETE FROM uploads WHERE id = ?", "DELETE FROM upload_heads WHERE id = ?"}) {
        m_Database.Run(sql, playerId);
    }
}

uint64_t PlayerStore::TablesBytes() const {
    const auto pragma = [this](const char* sql) {
        Statement statement = m_Database.Prepare(sql);
        return statement.Step() ? static_cast<uint64_t>(statement.Number(0)) : 0;
    };
    const uint64_t pages = pragma("PRAGMA page_count"), free = pragma("PRAGMA freelist_count");
    // With 1000 pages, 200 of them free, and pages of 4096 bytes, this gives 800 * 4096 = 3276800.
    // The two counts are read one after the other, and the min keeps the unsigned subtraction from
    // wrapping should the free ones be more.
    return (pages - std::min(pages, free)) * pragma("PRAGMA page_size");
}

std::optional<uint64_t> PlayerStore::UploadBytes(uint32_t playerId) const {
    // The length of a blob is its size in bytes, so the record is measured without being decoded.
    Statement upload = m_Database.Prepare("SELECT length(record) FROM uploads WHERE id = ?", playerId);
    if (!upload.Step()) return std::nullopt;
    return static_cast<uint64_t>(upload.Number(0));
}

bool PlayerStore::PasswordHash::Matches(const std::string& password) const {
    // Uses the rounds stored with the hash and not kHashRounds, so that number can change while
    // older accounts still match.
    const Bytes offered = HashPassword(password, salt, rounds);
    // The sizes must be equal first, because CRYPTO_memcmp reads hash.size() bytes of both. Its
    // time does not depend on where the bytes differ.
    return hash.size() == offered.size() && CRYPTO_memcmp(hash.data(), offered.data(), hash.size()) == 0;
}

std::optional<PlayerStore::PasswordHash> PlayerStore::PasswordOf(uint32_t playerId) const {
    Statement account = m_Database.Prepare("SELECT salt, rounds, hash FROM accounts WHERE id = ?", playerId);
    if (!account.Step()) return std::nullopt;
    return PasswordHash{account.Blob(0), static_cast<int>(account.Number(1)), account.Blob(2)};
}

// An unknown account gives false just as a wrong password does; Knows tells the two apart.
bool PlayerStore::PasswordMatches(uint32_t playerId, const std::string& password) const {
    const std::optional<PasswordHash> stored = PasswordOf(playerId);
    return stored && stored->Matches(password);
}

void PlayerStore::KeepUpload(uint32_t playerId, const wire::C2G_UploadGameData& upload) {
    Transaction transaction(m_Database);
    m_Database.Run("INSERT OR REPLACE INTO uploads VALUES (?, ?)", playerId, wire::GetBytes(upload));
    // Must follow the insert above, which sets off the upload_replaced trigger: a head written
    // earlier would be deleted by it.
    KeepHead(playerId, upload);
    transaction.Commit();
}

// Replaces the whole row without naming asked_known or the serials, so these fall back to 0 and
// NULL. HelpAskedBy then gives none until KeepHelpAsked is called for the new upload.
void PlayerStore::KeepHead(uint32_t playerId, const wire::C2G_UploadGameData& upload) {
    m_Heads.erase(playerId);
    m_Database.Run(
        "INSERT OR REPLACE INTO upload_heads (id, level, head_icon, name, boat_point, diamond, coin, exp, help) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        playerId, upload.m_Lvl, upload.m_HeadIcon, upload.m_Name, upload.m_BoatPoint, upload.m_Diamond, upload.m_Coin,
        upload.m_Exp, upload.m_Help);
}

// Asks for the head and not the upload, so an upload that could not be read counts as none.
bool PlayerStore::HasUpload(uint32_t playerId) const {
    if (m_Heads.contains(playerId)) return true;
    return m_Database.Prepare("SELECT 1 FROM upload_heads WHERE id = ?", playerId).Step();
}

// Decodes the whole record on each call and keeps nothing in memory. A record that cannot be
// decoded throws wire::DecodeError, which GiveHeadsToOlderUploads catches.
std::optional<wire::C2G_UploadGameData> PlayerStore::LastUpload(uint32_t playerId) const {
    Statement upload = m_Database.Prepare("SELECT record FROM uploads WHERE id = ?", playerId);
    if (!upload.Step()) return std::nullopt;
    return wire::FromBytes<wire::C2G_UploadGameData>(upload.Blob(0));
}

namespace {

// From the columns level, head_icon, name, boat_point, diamond, coin, exp and help, beginning at `first`.
wire::C2G_UploadGameData HeadIn(const Statement& row, int first) {
    // `first` skips what the query selects ahead of the head: number(3) reads column 3 for
    // LastUploadHead, and column 4 for AllUploadHeads, whose column 0 is the id.
    const auto number = [&](int column) { return static_cast<uint32_t>(row.Number(first + column)); };
    return {.m_Lvl = number(0),
            .m_HeadIcon = static_cast<int16_t>(row.Number(first + 1)),
            .m_Name = row.Text(first + 2),
            .m_BoatPoint = number(3),
            .m_Diamond = number(4),
            .m_Coin = number(5),
            .m_Exp = number(6),
            .m_Help = number(7)};
}

}  // namespace

std::optional<wire::C2G_UploadGameData> PlayerStore::LastUploadHead(uint32_t playerId) const {
    if (const auto known = m_Heads.find(playerId); known != m_Heads.end()) return known->second;
    Statement head = m_Database.Prepare(
        "SELECT level, head_icon, name, boat_point, diamond, coin, exp, help FROM upload_heads WHERE id = ?", playerId);
    if (!head.Step()) return std::nullopt;
    // Writes m_Heads although the method is const, and takes no lock, so calls must not overlap on
    // two threads. A missing head is not remembered, and is looked up again each time.
    return m_Heads[playerId] = HeadIn(head, 0);
}

// Reads the table alone, and neither uses nor fills m_Heads.
std::vector<std::pair<uint32_t, wire::C2G_UploadGameData>> PlayerStore::AllUploadHeads() const {
    std::vector<std::pair<uint32_t, wire::C2G_UploadGameData>> heads;
    Statement each = m_Database.Prepare(
        "SELECT id, level, head_icon, name, boat_point, diamond, coin, exp, help FROM upload_heads ORDER BY id");
    while (each.Step()) heads.emplace_back(static_cast<uint32_t>(each.Number(0)), HeadIn(each, 1));
    return heads;
}

// The asked_known condition tells a save not yet worked out, which gives none, from one that asks
// for nothing, which gives a HelpAsked with every field empty.
std::optional<PlayerStore::HelpAsked> PlayerStore::HelpAskedBy(uint32_t playerId) const {
    Statement row = m_Database.Prepare(
        "SELECT train_1, train_2, train_3, boat_1, boat_2, boat_3, voyage FROM upload_heads "
        "WHERE id = ? AND asked_known",
        playerId);
    if (!row.Step()) return std::nullopt;
    const auto serial = [&](int column) -> std::optional<int32_t> {
        const std::optional<int64_t> stored = row.MaybeNumber(column);
        if (!stored) return std::nullopt;
        return static_cast<int32_t>(*stored);
    };
    HelpAsked asked;
    // Columns 0 to 2 are the trains and 3 to 5 the box groups, so slot 1 reads columns 1 and 4.
    for (int slot = 0; slot < 3; ++slot) {
        asked.trains[slot] = serial(slot);
        asked.boatGroups[slot] = serial(3 + slot);
    }
    asked.voyage = serial(6);
    return asked;
}

void PlayerStore::KeepHelpAsked(uint32_t playerId, const HelpAsked& asked) {
    // An empty serial is stored as NULL, which HelpAskedBy reads back as empty, so 0 remains a
    // serial like another.
    const auto serial = [](const std::optional<int32_t>& each) -> std::optional<int64_t> {
        if (!each) return std::nullopt;
        return *each;
    };
    // Sets asked_known in the same statement as the serials, so they are never marked known while
    // only some are written.
    m_Database.Run(
        "UPDATE upload_heads SET asked_known = 1, train_1 = ?, train_2 = ?, train_3 = ?, boat_1 = ?, boat_2 = ?, "
        "boat_3 = ?, voyage = ? WHERE id = ?",
        serial(asked.trains[0]), serial(asked.trains[1]), serial(asked.trains[2]), serial(asked.boatGroups[0]),
        serial(asked.boatGroups[1]), serial(asked.boatGroups[2]), serial(asked.voyage), playerId);
}

}  // namespace tamwick
