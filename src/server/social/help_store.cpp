/*
 * Records the help that players give each other and the mails that thank them, in two tables keyed
 * by receiver and serial. A help is added with a serial from the SocialStore, listed as open,
 * acknowledged, and then retired by RetireAcknowledged, which takes it off the list. Thanking is
 * marked apart from that and may come before or after, so a row generally goes once it is both
 * retired and thanked. Thank mails have the shorter path: once acknowledged, they are deleted at
 * the next RetireAcknowledged.
 */
#include "server/social/help_store.h"

namespace tamwick {
namespace {

using wire::HelpType;

// PatchOf reads these by position, so the order here and the numbers there must change together.
// The space at the end parts FROM help_given from the WHERE that OpenHelpFor appends.
constexpr const char* kHelpColumns =
    "serial, sender, sender_head, sender_name, type, target_serial, slot, tree FROM help_given ";

// The column that names what was helped: the serial of a train or boat order or of a voyage, or a tree's building.
int64_t TargetSerial(const wire::HelpPatchUnit& patch) {
    switch (patch.m_HelpType) {
        case HelpType::Train: return patch.m_TrainSerialId;
        case HelpType::Boat: return patch.m_BoatSerialId;
        case HelpType::Expedition: return patch.m_ExpBoatSerialId;
        // A tree's building goes into the tree column instead, so its target serial is 0.
        case HelpType::Tree: break;
    }
    return 0;
}

// Trees and voyages have no slot and get 0. Helped compares the slot exactly, while Thank takes a
// 0 as any slot.
uint8_t Slot(const wire::HelpPatchUnit& patch) {
    switch (patch.m_HelpType) {
        case HelpType::Train: return patch.m_TrainIdx;
        case HelpType::Boat: return patch.m_BoatGroup;
        default: return 0;
    }
}

// Undoes what TargetSerial and Slot did for AddHelp: the type decides which field the shared
// columns go back into, and the fields of the other types keep their defaults.
wire::HelpPatchUnit PatchOf(const Statement& row) {
    wire::HelpPatchUnit patch{.m_SerialId = static_cast<int32_t>(row.Number(0)),
                              .m_FromPlayerId = static_cast<uint32_t>(row.Number(1)),
                              .m_FromHeadResIcon = static_cast<int16_t>(row.Number(2)),
                              .m_FromVillageName = row.Text(3),
                              .m_HelpType = static_cast<HelpType>(row.Number(4))};
    const auto target = static_cast<int32_t>(row.Number(5));
    const auto slot = static_cast<uint8_t>(row.Number(6));
    switch (patch.m_HelpType) {
        case HelpType::Train: patch.m_TrainSerialId = target, patch.m_TrainIdx = slot; break;
        case HelpType::Boat: patch.m_BoatSerialId = target, patch.m_BoatGroup = slot; break;
        case HelpType::Tree: patch.m_TreeBuildingId = static_cast<uint32_t>(row.Number(7)); break;
        case HelpType::Expedition: patch.m_ExpBoatSerialId = target; break;
    }
    return patch;
}

}  // namespace

// Serials count within a receiver, so two receivers may have the same one, and each query by
// serial must name the receiver as well.
HelpStore::HelpStore(Database& database, SocialStore& social) : m_Database(database), m_Social(social) {
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS help_given ("
        "receiver INTEGER NOT NULL, serial INTEGER NOT NULL, sender INTEGER NOT NULL, sender_head INTEGER NOT NULL,"
        "sender_name TEXT NOT NULL, type INTEGER NOT NULL, target_serial INTEGER NOT NULL, slot INTEGER NOT NULL,"
        "tree INTEGER NOT NULL, day INTEGER NOT NULL, acknowledged INTEGER NOT NULL DEFAULT 0,"
        "retired INTEGER NOT NULL DEFAULT 0, thanked INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (receiver, serial))");
    // Begins with the columns that TreeHelpsOn matches, so its count need not go through all the
    // help ever given.
    m_Database.Run("CREATE INDEX IF NOT EXISTS help_by_sender ON help_given (sender, receiver, day)");
    m_Database.Run(
        "CREATE TABLE IF NOT EXISTS thank_mails ("
        "receiver INTEGER NOT NULL, serial INTEGER NOT NULL, mail_type INTEGER NOT NULL, sender INTEGER NOT NULL,"
        "sender_head INTEGER NOT NULL, sender_name TEXT NOT NULL, acknowledged INTEGER NOT NULL DEFAULT 0,"
        "PRIMARY KEY (receiver, serial))");
}

// Removes what the player received. Help and mails that the player sent stay with their receivers,
// and can still be shown since each row has its own copy of the sender's name and head.
void HelpStore::Forget(uint32_t playerId) {
    m_Database.Run("DELETE FROM help_given WHERE receiver = ?", playerId);
    m_Database.Run("DELETE FROM thank_mails WHERE receiver = ?", playerId);
}

// Any serial already in `patch` is overwritten; the caller learns the new one from the return
// value. `now` serves the serial alone, while `day` is stored for TreeHelpsOn and
// RetireAcknowledged.
int32_t HelpStore::AddHelp(uint32_t receiver, wire::HelpPatchUnit patch, int64_t day, uint64_t now) {
    Transaction transaction(m_Database);
    // Taken inside the transaction, so that the serial and the row that uses it are committed
    // together.
    patch.m_SerialId = m_Social.NextSerial(receiver, SocialStore::Kind::HelpPatch, now);
    m_Database.Run(
        "INSERT INTO help_given (receiver, serial, sender, sender_head, sender_name, type, target_serial, slot, tree, "
        "day) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        receiver, patch.m_SerialId, patch.m_FromPlayerId, patch.m_FromHeadResIcon, patch.m_FromVillageName,
        static_cast<int64_t>(patch.m_HelpType), TargetSerial(patch), Slot(patch), patch.m_TreeBuildingId, day);
    transaction.Commit();
    return patch.m_SerialId;
}

// Acknowledged help is still listed until RetireAcknowledged has run, since only `retired` is
// looked at.
std::vector<wire::HelpPatchUnit> HelpStore::OpenHelpFor(uint32_t receiver) const {
    std::vector<wire::HelpPatchUnit> open;
    Statement each = m_Database.Prepare(
        (std::string("SELECT ") + kHelpColumns + "WHERE receiver = ? AND retired = 0 ORDER BY serial").c_str(),
        receiver);
    while (each.Step()) open.push_back(PatchOf(each));
    return open;
}

bool HelpStore::AcknowledgeHelp(uint32_t receiver, int32_t serial, uint32_t sender) {
    // The sender must fit the serial too; if not, nothing is changed. Acknowledging the same help
    // twice gives true both times.
    if (!m_Database
             .Prepare("SELECT 1 FROM help_given WHERE receiver = ? AND serial = ? AND sender = ?", receiver, serial,
                      sender)
             .Step()) {
        return false;
    }
    m_Database.Run("UPDATE help_given SET acknowledged = 1 WHERE receiver = ? AND serial = ?", receiver, serial);
    return true;
}

// Retired help counts as well, for as long as its row is kept. Tree help is stored with target 0
// and slot 0, so it is not told apart by building here.
bool HelpStore::Helped(uint32_t receiver, HelpType type, int32_t serial, uint8_t slot) const {
    return m_Database
        .Prepare("SELECT 1 FROM help_given WHERE receiver = ? AND type = ? AND target_serial = ? AND slot = ?",
                 receiver, static_cast<int64_t>(type), serial, slot)
        .Step();
}

int HelpStore::TreeHelpsOn(uint32_t sender, uint32_t receiver, int64_t day) const {
    Statement count =
        m_Database.Prepare("SELECT COUNT(*) FROM help_given WHERE sender = ? AND receiver = ? AND day = ? AND type = ?",
                           sender, receiver, day, static_cast<int64_t>(HelpType::Tree));
    // COUNT gives one row even when nothing matches, so there is a 0 to read and the result of
    // Step need not be checked.
    count.Step();
    return static_cast<int>(count.Number(0));
}

// Each call uses up one help, the oldest not yet thanked. With serial 4 in slot 1 and serial 6 in
// slot 2, slot 2 picks 6, and slot 0 picks 4.
bool HelpStore::Thank(uint32_t receiver, uint32_t helper, HelpType type, uint8_t slot) {
    Transaction transaction(m_Database);
    int64_t serial = 0;
    {
        Statement found = m_Database.Prepare(
            "SELECT serial FROM help_given WHERE receiver = ? AND sender = ? AND type = ? AND thanked = 0 "
            "AND (? = 0 OR slot = ?) ORDER BY serial LIMIT 1",
            receiver, helper, static_cast<int64_t>(type), slot, slot);
        // Nothing has been written yet, so leaving without a commit loses nothing.
        if (!found.Step()) return false;
        serial = found.Number(0);
    }
    // If the help is not retired yet, the row outlives the deletion below, and RetireAcknowledged
    // removes it later.
    m_Database.Run("UPDATE help_given SET thanked = 1 WHERE receiver = ? AND serial = ?", receiver, serial);
    // Retired and thanked, nothing more can come of it.
    m_Database.Run("DELETE FROM help_given WHERE receiver = ? AND retired = 1 AND thanked = 1", receiver);
    transaction.Commit();
    return true;
}

// Works as AddHelp does, but numbers the mails by their own kind of serial.
int32_t HelpStore::AddThankMail(uint32_t receiver, wire::ThankMailUnit mail, uint64_t now) {
    Transaction transaction(m_Database);
    mail.m_SerialId = m_Social.NextSerial(receiver, SocialStore::Kind::ThankMail, now);
    m_Database.Run(
        "INSERT INTO thank_mails (receiver, serial, mail_type, sender, sender_head, sender_name) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        receiver, mail.m_SerialId, mail.m_MailType, mail.m_FromPlayerId, mail.m_FromHeadResIcon,
        mail.m_FromVillageName);
    transaction.Commit();
    return mail.m_SerialId;
}

// Gives acknowledged mails too, until RetireAcknowledged deletes them.
std::vector<wire::ThankMailUnit> HelpStore::ThankMailsFor(uint32_t receiver) const {
    std::vector<wire::ThankMailUnit> mails;
    Statement each = m_Database.Prepare(
        "SELECT serial, mail_type, sender, sender_head, sender_name FROM thank_mails WHERE receiver = ? ORDER BY "
        "serial",
        receiver);
    while (each.Step()) {
        mails.push_back({.m_SerialId = static_cast<int32_t>(each.Number(0)),
                         .m_MailType = static_cast<int16_t>(each.Number(1)),
                         .m_FromPlayerId = static_cast<uint32_t>(each.Number(2)),
                         .m_FromHeadResIcon = static_cast<int16_t>(each.Number(3)),
                         .m_FromVillageName = each.Text(4)});
    }
    return mails;
}

// Only marks the mail. False means that the receiver has no mail of that serial, which is also so
// once it has been deleted.
bool HelpStore::AcknowledgeThankMail(uint32_t receiver, int32_t serial) {
    if (!m_Database.Prepare("SELECT 1 FROM thank_mails WHERE receiver = ? AND serial = ?", receiver, serial).Step()) {
        return false;
    }
    m_Database.Run("UPDATE thank_mails SET acknowledged = 1 WHERE receiver = ? AND serial = ?", receiver, serial);
    return true;
}

void HelpStore::RetireAcknowledged(uint32_t receiver, int64_t today) {
    // Comes before the deletion, so that help acknowledged and thanked already goes in this same
    // call.
    m_Database.Run("UPDATE help_given SET retired = 1 WHERE receiver = ? AND acknowledged = 1", receiver);
    // Retired tree help that nobody thanked stays through its day, where TreeHelpsOn still counts
    // it: given on day 20, it is kept while `today` is 20 and deleted when it is 21. Other types
    // wait for their thanks however long it takes.
    m_Database.Run(
        "DELETE FROM help_given WHERE receiver = ? AND retired = 1 AND (thanked = 1 OR (type = ? AND day < ?))",
        receiver, static_cast<int64_t>(HelpType::Tree), today);
    m_Database.Run("DELETE FROM thank_mails WHERE receiver = ? AND acknowledged = 1", receiver);
}

// Changes the owner's row about the helper and not the helper's about the owner. Without such a
// row nothing happens, and the table must exist by then, since the constructor here does not make
// it.
void HelpStore::NoteHelpTime(uint32_t owner, uint32_t helper, uint64_t now) {
    m_Database.Run("UPDATE relations SET help_me_time = ? WHERE owner = ? AND other = ?", static_cast<int64_t>(now),
                   owner, helper);
}

}  // namespace tamwick
