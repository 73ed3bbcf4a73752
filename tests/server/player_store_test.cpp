#include "server/player_store.h"

#include <gmock/gmock.h>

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

}  // namespace
}  // namespace tamwick
