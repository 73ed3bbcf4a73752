#include "server/player_store.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <thread>

#include "server/server_process.h"
#include "support/frames.h"
#include "support/full_disk.h"

namespace tamwick {
namespace {

using namespace wire;

// All but the save, as a head has it.
C2G_UploadGameData HeadOf(C2G_UploadGameData upload) {
    upload.m_Data.clear();
    return upload;
}

// Uploads compared as they travel; none is empty.
Bytes Sent(const std::optional<C2G_UploadGameData>& upload) { return upload ? GetBytes(*upload) : Bytes(); }

std::vector<std::pair<uint32_t, Bytes>> Sent(const std::vector<std::pair<uint32_t, C2G_UploadGameData>>& uploads) {
    std::vector<std::pair<uint32_t, Bytes>> sent;
    for (const auto& [id, upload] : uploads) sent.emplace_back(id, GetBytes(upload));
    return sent;
}

const C2G_UploadGameData kUpload{.m_Lvl = 14,
                                 .m_HeadIcon = -3,
                                 .m_Name = std::string("Fen\0end", 7),
                                 .m_Data = Bytes(70'000, 9),
                                 .m_BoatPoint = 4'000'000'000,
                                 .m_Diamond = 7,
                                 .m_Coin = 1234,
                                 .m_Exp = 99,
                                 .m_Help = 0x49};

const PlayerStore::HelpAsked kAsked{.trains = {41, std::nullopt, -2}, .boatGroups = {std::nullopt, 7, 7}, .voyage = 3};

class Store : public testing::Test {
protected:
    // An upload kept as a server did before heads were kept beside uploads.
    void KeepAsAnOlderServer(uint32_t id, const C2G_UploadGameData& upload) {
        Database older(m_Folder / "server.db");
        older.Run("CREATE TABLE IF NOT EXISTS uploads (id INTEGER PRIMARY KEY, record BLOB NOT NULL)");
        older.Run("INSERT OR REPLACE INTO uploads VALUES (?, ?)", id, GetBytes(upload));
    }

    const std::filesystem::path m_Folder = MakeTempFolder();
};

TEST_F(Store, KeepsTheHeadOfEachUploadAndWhatItAsksTillTheNext) {
    PlayerStore store(m_Folder);
    EXPECT_FALSE(store.HasUpload(500));
    EXPECT_FALSE(store.LastUploadHead(500));
    store.KeepUpload(500, kUpload);
    EXPECT_TRUE(store.HasUpload(500));
    EXPECT_EQ(Sent(store.LastUpload(500)), Sent(kUpload));
    EXPECT_EQ(Sent(store.LastUploadHead(500)), Sent(HeadOf(kUpload)));
    EXPECT_FALSE(store.HelpAskedBy(500)) << "nothing is worked out yet";

    store.KeepHelpAsked(500, kAsked);
    store.KeepHelpAsked(600, kAsked);  // Who has uploaded nothing asks nothing.
    EXPECT_EQ(store.HelpAskedBy(500), kAsked);
    EXPECT_FALSE(store.HelpAskedBy(600));
    EXPECT_EQ(PlayerStore(m_Folder).HelpAskedBy(500), kAsked) << "it is kept in the file";

    C2G_UploadGameData next = kUpload;
    next.m_Lvl = 15;
    store.KeepUpload(500, next);
    EXPECT_FALSE(store.HelpAskedBy(500)) << "a new upload asks anew";
    EXPECT_EQ(Sent(store.LastUploadHead(500)), Sent(HeadOf(next)));
    EXPECT_THAT(Sent(store.AllUploadHeads()), testing::ElementsAre(testing::Pair(500u, Sent(HeadOf(next)))));
}

// Uploads kept by an older server, in a file of its own or after a newer server had the file: each has its head again
// once the store is opened, and the head of the upload that came before it is not taken for its own.
TEST_F(Store, AnUploadOfAnOlderServerGetsItsHeadWhenTheFileIsOpened) {
    C2G_UploadGameData older = kUpload;
    older.m_Name = "Older";
    KeepAsAnOlderServer(500, older);
    KeepAsAnOlderServer(600, kUpload);
    {
        PlayerStore store(m_Folder);
        EXPECT_TRUE(store.HasUpload(500));
        EXPECT_EQ(Sent(store.LastUploadHead(500)), Sent(HeadOf(older)));
        EXPECT_THAT(Sent(store.AllUploadHeads()), testing::ElementsAre(testing::Pair(500u, Sent(HeadOf(older))),
                                                                       testing::Pair(600u, Sent(HeadOf(kUpload)))));
        store.KeepHelpAsked(500, kAsked);
    }

    C2G_UploadGameData newer = kUpload;
    newer.m_Name = "Newer";
    newer.m_Lvl = 40;
    KeepAsAnOlderServer(500, newer);
    PlayerStore store(m_Folder);
    EXPECT_EQ(Sent(store.LastUploadHead(500)), Sent(HeadOf(newer)));
    EXPECT_FALSE(store.HelpAskedBy(500));
    EXPECT_EQ(Sent(store.LastUpload(500)), Sent(newer));
}

// A server from before accounts were let go makes accounts and sets passwords as it did, on a store that this one has
// had, and this one takes those accounts as come back: only its own that have not come back are let go. Before, the
// store's accounts had columns that the older server's writes did not name, and it could make no account at all.
TEST_F(Store, AnOlderServerMakesAccountsOnAStoreThatLetsThemGo) {
    constexpr uint64_t kMade = 1'800'000'000;
    {
        PlayerStore store(m_Folder);
        store.Add(500, "made here", kMade);
        store.Add(600, "made here too", kMade);
    }
    {
        // As that server made an account, and set the password of one.
        Database older(m_Folder / "server.db");
        for (const uint32_t id : {700u, 600u}) {
            older.Run("DELETE FROM accounts WHERE id = ?", id);
            older.Run("INSERT INTO accounts VALUES (?, ?, ?, ?)", id, Bytes(16, 1), 1, Bytes(32, 2));
        }
    }
    PlayerStore store(m_Folder);
    EXPECT_TRUE(store.Knows(700));
    EXPECT_THAT(store.NotComeBack(10), testing::ElementsAre(500u, 600u));
    store.LoggedIn(500, kMade + 3600, 3600);
    EXPECT_THAT(store.NotComeBack(10), testing::ElementsAre(600u));
    store.LetGo(600);
    EXPECT_THAT(store.NotComeBack(10), testing::IsEmpty());
    EXPECT_FALSE(store.Knows(600));
    store.Add(600, "adopted again", kMade + 7200);
    EXPECT_THAT(store.NotComeBack(10), testing::ElementsAre(600u));
}

// A store whose accounts kept, in columns of their own, when each was made, whether it came back and in what order:
// those that had not come back are still let go in their order, and an older server makes accounts on it again.
TEST_F(Store, AccountsThatKeptTheirArrivalInTheirOwnColumnsKeepTheirOrder) {
    {
        Database laidOut(m_Folder / "server.db");
        laidOut.Run(
            "CREATE TABLE accounts (id INTEGER PRIMARY KEY, salt BLOB NOT NULL, rounds INTEGER NOT NULL, hash BLOB NOT "
            "NULL, made INTEGER NOT NULL DEFAULT 0, came_back INTEGER NOT NULL DEFAULT 1, arrival INTEGER NOT NULL "
            "DEFAULT 0)");
        laidOut.Run("CREATE INDEX accounts_not_come_back ON accounts (arrival) WHERE NOT came_back");
        for (const auto [id, cameBack, arrival] : {std::tuple{500, 0, 2}, {600, 1, 0}, {700, 0, 1}}) {
            laidOut.Run("INSERT INTO accounts VALUES (?, ?, 1, ?, 1800000000, ?, ?)", id, Bytes(16, 1), Bytes(32, 2),
                        cameBack, arrival);
        }
    }
    {
        PlayerStore store(m_Folder);
        EXPECT_THAT(store.NotComeBack(10), testing::ElementsAre(700u, 500u));
        for (const uint32_t id : {500u, 600u, 700u}) EXPECT_TRUE(store.Knows(id));
    }
    Database older(m_Folder / "server.db");
    older.Run("INSERT INTO accounts VALUES (?, ?, ?, ?)", 800, Bytes(16, 1), 1, Bytes(32, 2));
}

// A disk that fills: an upload that it cannot hold is refused whole (the crash was a second failure, of a rollback
// that SQLite had already made), the one before it is served on, and once there is room the next one is kept.
TEST_F(Store, AnUploadThatTheDiskRefusesLeavesTheOneBefore) {
    FullDisk::Install();
    PlayerStore store(m_Folder);
    store.KeepUpload(500, kUpload);
    store.KeepHelpAsked(500, kAsked);

    C2G_UploadGameData next = kUpload;
    next.m_Lvl = 15;
    FullDisk::Set(true);
    EXPECT_THROW(store.KeepUpload(500, next), DiskRefused);
    EXPECT_EQ(Sent(store.LastUpload(500)), Sent(kUpload));
    EXPECT_EQ(Sent(store.LastUploadHead(500)), Sent(HeadOf(kUpload)));
    EXPECT_EQ(store.HelpAskedBy(500), kAsked);

    FullDisk::Set(false);
    store.KeepUpload(500, next);
    EXPECT_EQ(Sent(PlayerStore(m_Folder).LastUpload(500)), Sent(next));
}

// A write that begins while a read of the store is still open cannot wait for the writers' lock, and fails whenever the
// checkpointer holds it: such a write is refused every time, so that the first test of it shows it, rather than once
// in a long while. Inside a transaction, which holds the lock from its start, it is the rule.
TEST_F(Store, AWriteWhileAReadIsStillOpenIsRefusedButInATransaction) {
    PlayerStore store(m_Folder);
    store.KeepUpload(500, kUpload);
    store.KeepUpload(600, kUpload);
    {
        Statement each = store.database().Prepare("SELECT id FROM uploads");
        ASSERT_TRUE(each.Step());
        EXPECT_THROW(store.KeepHelpAsked(500, kAsked), std::logic_error);
        EXPECT_THROW(store.KeepUpload(500, kUpload), std::logic_error);
    }
    EXPECT_FALSE(store.HelpAskedBy(500));
    {
        Transaction transaction(store.database());
        Statement each = store.database().Prepare("SELECT id FROM uploads");
        ASSERT_TRUE(each.Step());
        store.KeepHelpAsked(500, kAsked);
        transaction.Commit();
    }
    EXPECT_EQ(store.HelpAskedBy(500), kAsked);
}

// Whether the store's files come under that many MiB within a few seconds.
bool ShrinkUnder(const std::filesystem::path& folder, double mib) {
    for (int tries = 0; tries < 250 && StoreMiB(folder) >= mib; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return StoreMiB(folder) < mib;
}

// Each upload adds its pages to the store's log of writes. Kept as fast as one thread can, they are copied into the
// file as they come, so that the log stays small however many there are, and it is emptied once they pause. Before,
// the copy did nothing, and the log kept every write: 197 MiB of these.
TEST_F(Store, ItsLogOfWritesStaysSmallHoweverFastUploadsComeAndIsEmptiedAtRest) {
    constexpr int kUploads = 10'000;
    PlayerStore store(m_Folder);
    C2G_UploadGameData upload = kUpload;
    upload.m_Data = Bytes(4500, 7);
    double most = 0;
    for (int each = 1; each <= kUploads; ++each) {
        upload.m_Lvl = each;
        store.KeepUpload(500, upload);
        if (each % 20 == 0) most = std::max(most, StoreMiB(m_Folder));
    }
    EXPECT_LT(most, 40);
    EXPECT_TRUE(ShrinkUnder(m_Folder, 1)) << StoreMiB(m_Folder) << " MiB";
    EXPECT_EQ(Sent(PlayerStore(m_Folder).LastUpload(500)), Sent(upload));
}

// A run that was killed leaves its log of writes as it was, as large as the writes made it: the store that opens it
// brings what it holds into the file, and empties it soon.
TEST_F(Store, ALogOfWritesLeftByARunThatWasKilledIsEmptiedOnceOpened) {
    const std::filesystem::path killed = MakeTempFolder();
    {
        PlayerStore{killed};
    }
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open((killed / "server.db").c_str(), &writer), SQLITE_OK);
    sqlite3_exec(writer,
                 "PRAGMA wal_autocheckpoint = 0;"
                 "CREATE TABLE written (id INTEGER PRIMARY KEY, bytes BLOB);",
                 nullptr, nullptr, nullptr);
    for (int each = 0; each < 3000; ++each) {
        sqlite3_exec(writer, "INSERT OR REPLACE INTO written VALUES (1, zeroblob(20000))", nullptr, nullptr, nullptr);
    }
    // Its files as they are at the kill; closing the connection would empty the log.
    for (const char* name : {"server.db", "server.db-wal"}) std::filesystem::copy(killed / name, m_Folder / name);
    sqlite3_close(writer);
    ASSERT_GT(StoreMiB(m_Folder), 40);

    PlayerStore store(m_Folder);
    EXPECT_TRUE(ShrinkUnder(m_Folder, 1)) << StoreMiB(m_Folder) << " MiB";
    Statement written = store.database().Prepare("SELECT length(bytes) FROM written WHERE id = 1");
    ASSERT_TRUE(written.Step());
    EXPECT_EQ(written.Number(0), 20000);
}

}  // namespace
}  // namespace tamwick
