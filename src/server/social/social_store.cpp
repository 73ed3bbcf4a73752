/*
 * Keeps invite codes, relations, gifts and likes in SQLite tables, which the constructor creates
 * before any other method runs. A relation is two rows, one for each side, and Relate and Unrelate
 * write both in one transaction. A gift is added with a serial from NextSerial, marked by
 * AcknowledgeGift and deleted by RetireAcknowledged. Limits such as gifts a day are only counted
 * here; the caller has to apply them. Some methods open a Transaction inside another one, so
 * Transaction must allow nesting.
 */
#include "server/social/social_store.h"

#include <fmt/format.h>

#include <algorithm>

namespace tamwick {
namespace {

// Upper case only, because PlayerWithCode raises its input before the lookup; a code with a
// lower-case letter would never be found.
constexpr std::string_view kCodeCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// 36 characters in 7 places give about 78 billion codes, so a drawn code is rarely taken.
constexpr size_t kCodeWidth = 7;
// The store's layout. A file from before friends were served has 0.
constexpr int kLayoutVersion = 1;

using State = SocialStore::State;

}  // namespace

SocialStore::SocialStore(Database& database, std::function<uint64_t()> draw)
    : m_Database(database), m_Draw(std::move(draw)) {
    Migrate();
}

// Tables and version number are committed together, so a failure partway leaves the old version
// and the next start tries again. A file already at this version or a later one is left alone.
void SocialStore::Migrate() {
    {
        // The braces end this query before the transaction opens.
        Statement version = m_Database.Prepare("PRAGMA user_version");
        version.Step();
        if (version.Number(0) >= kLayoutVersion) return;
    }

    Transaction transaction(m_Database);
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS profiles ("
        "id INTEGER PRIMARY KEY, invite_code TEXT NOT NULL UNIQUE, last_seen INTEGER NOT NULL DEFAULT 0)");
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS relations ("
        "owner INTEGER NOT NULL, other INTEGER NOT NULL, state INTEGER NOT NULL, help_me_time INTEGER NOT NULL DEFAULT "
        "0,"
        "PRIMARY KEY (owner, other))");
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS gifts ("
        "receiver INTEGER NOT NULL, serial INTEGER NOT NULL, sender INTEGER NOT NULL, sender_head INTEGER NOT NULL,"
        "sender_name TEXT NOT NULL, acknowledged INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (receiver, serial))");
    // Kept apart from gifts, because retiring a collected gift must not give the sender another
    // one for that day.
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS gift_sends ("
        "sender INTEGER NOT NULL, receiver INTEGER NOT NULL, day INTEGER NOT NULL, PRIMARY KEY (sender, receiver, "
        "day))");
    // Remembers the last serial even after the gifts that used it are deleted.
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS serials ("
        "receiver INTEGER NOT NULL, kind INTEGER NOT NULL, last INTEGER NOT NULL, PRIMARY KEY (receiver, kind))");
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS likes (liker INTEGER NOT NULL, liked INTEGER NOT NULL, PRIMARY KEY (liker, "
        "liked))");
    // The primary key begins with liker, so counting by liked needs its own index.
    m_Database.Run("CREATE INDEX IF NOT EXISTS likes_of ON likes (liked)");
    m_Database.Run(fmt::format("PRAGMA user_version = {}", kLayoutVersion).c_str());
    transaction.Commit();
    // Players of an older file get their codes as they next log in.
}

// Also creates the profile: a player without one gets a row with a new code and last_seen 0, so
// this may write even though it reads like a query.
std::string SocialStore::InviteCodeOf(uint32_t playerId) {
    Statement known = m_Database.Prepare("SELECT invite_code FROM profiles WHERE id = ?", playerId);
    if (known.Step()) return known.Text(0);
    while (true) {
        std::string code(kCodeWidth, ' ');
        for (char& c : code) c = kCodeCharacters[m_Draw() % kCodeCharacters.size()];
        // A code that is taken is drawn again; the UNIQUE column would reject it otherwise.
        if (m_Database.Prepare("SELECT 1 FROM profiles WHERE invite_code = ?", code).Step()) continue;
        m_Database.Run("INSERT INTO profiles (id, invite_code) VALUES (?, ?)", playerId, code);
        return code;
    }
}

std::optional<uint32_t> SocialStore::PlayerWithCode(const std::string& code) const {
    std::string upper = code;
    // Changes only a to z, so "ab12xyz" finds "AB12XYZ"; spaces and other characters stay and
    // match no code.
    std::ranges::transform(upper, upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    Statement found = m_Database.Prepare("SELECT id FROM profiles WHERE invite_code = ?", upper);
    if (!found.Step()) return std::nullopt;
    return static_cast<uint32_t>(found.Number(0));
}

void SocialStore::Seen(uint32_t playerId, uint64_t now) {
    // Called for its side effect: without a profile row the UPDATE would change nothing and the
    // time would be lost.
    InviteCodeOf(playerId);
    m_Database.Run("UPDATE profiles SET last_seen = ? WHERE id = ?", static_cast<int64_t>(now), playerId);
}

// A row in state Removed is returned too, so having a relation does not mean being friends;
// callers must look at the state.
std::optional<SocialStore::Relation> SocialStore::RelationOf(uint32_t owner, uint32_t other) const {
    Statement row =
        m_Database.Prepare("SELECT state, help_me_time FROM relations WHERE owner = ? AND other = ?", owner, other);
    if (!row.Step()) return std::nullopt;
    return Relation{other, static_cast<State>(row.Number(0)), static_cast<uint64_t>(row.Number(1))};
}

std::vector<SocialStore::Relation> SocialStore::RelationsOf(uint32_t owner) const {
    std::vector<Relation> relations;
    // By rowid, the list keeps the order in which the relations were first made; a change of state
    // does not move a row.
    Statement each =
        m_Database.Prepare("SELECT other, state, help_me_time FROM relations WHERE owner = ? ORDER BY rowid", owner);
    while (each.Step()) {
        relations.push_back({static_cast<uint32_t>(each.Number(0)), static_cast<State>(each.Number(1)),
                             static_cast<uint64_t>(each.Number(2))});
    }
    return relations;
}

int SocialStore::CountOf(uint32_t owner, State state) const {
    Statement count = m_Database.Prepare("SELECT COUNT(*) FROM relations WHERE owner = ? AND state = ?", owner,
                                         static_cast<int64_t>(state));
    count.Step();
    return static_cast<int>(count.Number(0));
}

// Both rows change or neither, so the two sides cannot disagree about a request.
void SocialStore::Relate(uint32_t a, State aSees, uint32_t b, State bSees) {
    Transaction transaction(m_Database);
    // The update touches only the state. Replacing the whole row would reset help_me_time and move
    // it to the end of RelationsOf.
    constexpr const char* kSet =
        "INSERT INTO relations (owner, other, state) VALUES (?, ?, ?) "
        "ON CONFLICT (owner, other) DO UPDATE SET state = excluded.state";
    m_Database.Run(kSet, a, b, static_cast<int64_t>(aSees));
    m_Database.Run(kSet, b, a, static_cast<int64_t>(bSees));
    transaction.Commit();
}

void SocialStore::Unrelate(uint32_t a, uint32_t b) {
    Transaction transaction(m_Database);
    for (const auto [owner, other] : {std::pair{a, b}, std::pair{b, a}}) {
        // A side that was never helped loses its row; one with a help time keeps it as Removed.
        // With a's time 0 and b's 700, a's row goes and b's stays with its 700.
        m_Database.Run("DELETE FROM relations WHERE owner = ? AND other = ? AND help_me_time = 0", owner, other);
        m_Database.Run("UPDATE relations SET state = ? WHERE owner = ? AND other = ?",
                       static_cast<int64_t>(State::Removed), owner, other);
    }
    transaction.Commit();
}

void SocialStore::Forget(uint32_t playerId) {
    Transaction transaction(m_Database);
    // The ids are collected first, so that Unrelate does not delete rows from the table while the
    // query is still reading it.
    std::vector<uint32_t> others;
    for (Statement each = m_Database.Prepare("SELECT other FROM relations WHERE owner = ?", playerId); each.Step();) {
        others.push_back(static_cast<uint32_t>(each.Number(0)));
    }
    // Ends the relation on the other players' side as well; their rows remain as Removed where
    // this player once helped them. The player's own rows all go just below.
    for (const uint32_t other : others) Unrelate(playerId, other);
    // Gifts this player sent stay with their receivers, and sends to this player still count for
    // the day of those who sent them.
    for (const char* sql : {"DELETE FROM relations WHERE owner = ?", "DELETE FROM profiles WHERE id = ?",
                            "DELETE FROM gifts WHERE receiver = ?", "DELETE FROM gift_sends WHERE sender = ?",
                            "DELETE FROM serials WHERE receiver = ?", "DELETE FROM likes WHERE liker = ?",
                            "DELETE FROM likes WHERE liked = ?"}) {
        m_Database.Run(sql, playerId);
    }
    transaction.Commit();
}

std::vector<uint32_t> SocialStore::Strangers(uint32_t asker, uint64_t since, int most) const {
    std::vector<uint32_t> strangers;
    // Reads the uploads table, which Migrate does not create, so it must exist in the same
    // database. Players with an open request or a friendship are left out, while a former friend
    // may appear again. The most recently seen come first, and the id settles ties.
    Statement each = m_Database.Prepare(
        "SELECT id FROM profiles WHERE id != ? AND id != 0 AND last_seen >= ? "
        "AND id IN (SELECT id FROM uploads) "
        "AND id NOT IN (SELECT other FROM relations WHERE owner = ? AND state != ?) "
        "ORDER BY last_seen DESC, id LIMIT ?",
        asker, static_cast<int64_t>(since), asker, static_cast<int64_t>(State::Removed), most);
    while (each.Step()) strangers.push_back(static_cast<uint32_t>(each.Number(0)));
    return strangers;
}

// Right for the current day only, since AddGift deletes the sender's rows of earlier days.
int SocialStore::GiftsSentOn(uint32_t sender, int64_t day) const {
    Statement count = m_Database.Prepare("SELECT COUNT(*) FROM gift_sends WHERE sender = ? AND day = ?", sender, day);
    count.Step();
    return static_cast<int>(count.Number(0));
}

bool SocialStore::GiftSentOn(uint32_t sender, uint32_t receiver, int64_t day) const {
    return m_Database
        .Prepare("SELECT 1 FROM gift_sends WHERE sender = ? AND receiver = ? AND day = ?", sender, receiver, day)
        .Step();
}

// Ignores gift.serial and returns the new one, which the caller has to put into its notice. `now`
// serves only to choose the serial.
int32_t SocialStore::AddGift(uint32_t receiver, const Gift& gift, int64_t day, uint64_t now) {
    Transaction transaction(m_Database);
    // Yesterday's counts are of no more use.
    m_Database.Run("DELETE FROM gift_sends WHERE sender = ? AND day < ?", gift.sender, day);
    // IGNORE means that a second gift to the same receiver on one day would still be stored but
    // counted once, so SendGift must ask GiftSentOn first.
    m_Database.Run("INSERT OR IGNORE INTO gift_sends VALUES (?, ?, ?)", gift.sender, receiver, day);
    const int32_t serial = NextSerial(receiver, Kind::Gift, now);
    m_Database.Run("INSERT INTO gifts (receiver, serial, sender, sender_head, sender_name) VALUES (?, ?, ?, ?, ?)",
                   receiver, serial, gift.sender, gift.senderHead, gift.senderName);
    transaction.Commit();
    return serial;
}

std::vector<SocialStore::Gift> SocialStore::GiftsFor(uint32_t receiver) const {
    std::vector<Gift> gifts;
    Statement each = m_Database.Prepare(
        "SELECT serial, sender, sender_head, sender_name FROM gifts WHERE receiver = ? ORDER BY serial", receiver);
    while (each.Step()) {
        gifts.push_back({static_cast<int32_t>(each.Number(0)), static_cast<uint32_t>(each.Number(1)),
                         static_cast<int16_t>(each.Number(2)), each.Text(3)});
    }
    return gifts;
}

bool SocialStore::AcknowledgeGift(uint32_t receiver, int32_t serial, uint32_t sender) {
    // The sender must match too, so a serial paired with the wrong sender marks nothing. An
    // acknowledged gift still matches until it is retired.
    if (!m_Database
             .Prepare("SELECT 1 FROM gifts WHERE receiver = ? AND serial = ? AND sender = ?", receiver, serial, sender)
             .Step()) {
        return false;
    }
    m_Database.Run("UPDATE gifts SET acknowledged = 1 WHERE receiver = ? AND serial = ?", receiver, serial);
    return true;
}

// Gifts not yet acknowledged stay and are offered again at the next welcome.
void SocialStore::RetireAcknowledged(uint32_t receiver) {
    m_Database.Run("DELETE FROM gifts WHERE receiver = ? AND acknowledged = 1", receiver);
}

// Serials rise for each receiver and kind, and follow the clock when it is ahead of the last one.
// If the row in serials is gone, as after Forget, the clock's value still keeps numbering from
// starting at 1.
int32_t SocialStore::NextSerial(uint32_t receiver, Kind kind, uint64_t now) {
    Transaction transaction(m_Database);
    // The check comes before the unsigned subtraction, which would wrap for a clock earlier than
    // the epoch.
    const int64_t floor = now > kSerialEpoch ? static_cast<int64_t>(now - kSerialEpoch) : 1;
    int64_t next = floor;
    {
        Statement last = m_Database.Prepare("SELECT last FROM serials WHERE receiver = ? AND kind = ?", receiver,
                                            static_cast<int64_t>(kind));
        // With last at 500 and a floor of 1000 the next serial is 1000; another in the same second
        // gets 1001, because last + 1 is now the larger.
        next = std::max(last.Step() ? last.Number(0) + 1 : 1, floor);
    }
    m_Database.Run(
        "INSERT INTO serials VALUES (?, ?, ?) ON CONFLICT (receiver, kind) DO UPDATE SET last = excluded.last",
        receiver, static_cast<int64_t>(kind), next);
    transaction.Commit();
    return static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
}

bool SocialStore::AddLike(uint32_t liker, uint32_t liked) {
    // Checked first because a plain INSERT of the same pair would break the primary key.
    if (HasLiked(liker, liked)) return false;
    m_Database.Run("INSERT INTO likes VALUES (?, ?)", liker, liked);
    return true;
}

bool SocialStore::HasLiked(uint32_t liker, uint32_t liked) const {
    return m_Database.Prepare("SELECT 1 FROM likes WHERE liker = ? AND liked = ?", liker, liked).Step();
}

uint32_t SocialStore::LikesOf(uint32_t liked) const {
    Statement count = m_Database.Prepare("SELECT COUNT(*) FROM likes WHERE liked = ?", liked);
    count.Step();
    return static_cast<uint32_t>(count.Number(0));
}

}  // namespace tamwick
