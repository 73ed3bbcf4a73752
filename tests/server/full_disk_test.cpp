#include <fcntl.h>
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/platform/platform.h"
#include "protocol/records/player_data.h"
#include "protocol/records/session.h"
#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "save/lzma_blob.h"
#include "server/local_server.h"
#include "server/player_store.h"
#include "server/server_process.h"
#include "support/frames.h"
#include "support/full_disk.h"
#include "support/logged.h"
#include "support/small_disk.h"

namespace tamwick {
namespace {

using namespace wire;

constexpr uint32_t kAnn = 500;

C2G_UploadGameData Upload(uint32_t level, size_t bytes) {
    return {.m_Lvl = level, .m_Name = "Brook", .m_Data = Bytes(bytes, static_cast<uint8_t>(level))};
}

// Until the server has dealt with all that was sent before: it answers, so it serves on.
void Settled(TestSocket& client) {
    static int32_t seq = 0;
    client.Send(C2S_RTT{++seq});
    while (ReceiveOf(client, MSG_ID::RTT).Read<S2C_RTT>().m_Seq != seq) continue;
}

uint32_t LevelKept(uint16_t port) {
    G2C_PlayerData data;
    LoggedIn(port, kAnn, &data);
    return data.m_Lvl;
}

// An upload that the disk cannot hold is refused whole: the one before is served on, and so is the connection, and
// the next upload is kept once there is room. Before, the server aborted when it rolled back a transaction that
// SQLite had rolled back already.
void RefusedWhileFull(uint16_t port, const std::function<void(bool)>& fill) {
    std::optional<TestSocket> ann(LoggedIn(port, kAnn));
    ann->Send(Upload(12, 8'000));
    Settled(*ann);
    fill(true);
    ann->Send(Upload(13, 200'000));
    Settled(*ann);
    // A login of hers elsewhere, which takes over from this one.
    EXPECT_EQ(LevelKept(port), 12u);
    fill(false);
    ann.emplace(LoggedIn(port, kAnn));
    ann->Send(Upload(14, 200'000));
    Settled(*ann);
    EXPECT_EQ(LevelKept(port), 14u);
}

TEST(FullDisk, TheServerRefusesAnUploadThatItCannotKeepAndServesOn) {
    FullDisk::Install();
    std::atomic<int> refusals = 0;
    std::atomic<uint64_t> now = 1'800'000'000;
    // A moment of its own for each message, so that the login has a new time to note.
    const LocalServer server(
        {.dataDir = MakeTempFolder(), .clock = [&] { return ++now; }, .diskRefused = [&] { ++refusals; }});
    RefusedWhileFull(server.Port(), FullDisk::Set);
    EXPECT_EQ(refusals, 1) << "the upload";
    EXPECT_TRUE(TakeError("The server could not keep what 500 sent"));
    EXPECT_TRUE(TakeError("The server could not note the login of 500")) << "which let the player in all the same";
}

// A player who comes back an hour after its account was made is noted as one, so that the store never lets its town
// go: on a full disk that note is lost for now, and the player comes in all the same. Before, the refused note left
// its login unanswered at every try while the disk was full.
TEST(FullDisk, APlayerWhoComesBackComesInWhileTheDiskIsFull) {
    FullDisk::Install();
    std::atomic<uint64_t> now = 1'800'000'000;
    const std::filesystem::path folder = MakeTempFolder();
    const LocalServer server({.dataDir = folder, .clock = [&] { return now.load(); }});
    {
        TestSocket ann = LoggedIn(server.Port(), kAnn);
        ann.Send(Upload(12, 8'000));
        Settled(ann);
    }
    now += 2 * 3600;
    FullDisk::Set(true);
    EXPECT_EQ(LevelKept(server.Port()), 12u);
    FullDisk::Set(false);
    EXPECT_TRUE(TakeError("The server could not note that 500 came back"));
    EXPECT_TRUE(TakeError("The server could not note the login of 500"));
    EXPECT_EQ(PlayerStore(folder).NotComeBack(1), std::vector<uint32_t>{kAnn}) << "not noted on the full disk";
    EXPECT_EQ(LevelKept(server.Port()), 12u);
    EXPECT_TRUE(PlayerStore(folder).NotComeBack(1).empty()) << "noted at the next login";
}

// A write refused on the server's own thread, as a friend request's, costs that message alone, and so does an upload
// whose connection closed before its work aside was done, as a quitting game's last one: neither closes a connection
// or ends the server, and each is logged and told.
TEST(FullDisk, AWriteRefusedOnTheServersThreadOrAfterItsConnectionClosedCostsOnlyThatMessage) {
    FullDisk::Install();
    constexpr uint32_t kBob = 600;
    std::atomic<int> refusals = 0;
    // Its towns are of a few MiB, which take the pool long enough to unpack for the connection to close first.
    const LocalServer server({.dataDir = MakeTempFolder(),
                              .limits = {.largestUpload = FrameReader::kMaxFrameSize},
                              .diskRefused = [&] { ++refusals; }});
    std::optional<TestSocket> ann(LoggedIn(server.Port(), kAnn));
    TestSocket bob = LoggedIn(server.Port(), kBob);
    ann->Send(Upload(12, 8'000));
    Settled(*ann);

    FullDisk::Set(true);
    ann->Send(C2G_MailTo{.m_MailType = MailType::Ask, .m_ToPlayerId = kBob});
    Settled(*ann);
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(TakeError("The server could not keep what 500 sent"));

    ann->Send(C2G_UploadGameData{.m_Lvl = 13, .m_Name = "Brook", .m_Data = LzmaBlob::Compress(Bytes(6 << 20, 'a'))});
    ann.reset();
    for (int wait = 0; wait < 300 && refusals < 2; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(refusals, 2);
    EXPECT_TRUE(TakeError("The server could not keep what a connection that has closed sent"));

    FullDisk::Set(false);
    Settled(bob);
    EXPECT_EQ(LevelKept(server.Port()), 12u);
    EXPECT_FALSE(WasLogged("could not handle")) << "no connection was closed for it";
}

// What came of that kind until the server had dealt with all that was sent before.
std::vector<NetMessage> Heard(TestSocket& client, MSG_ID id) {
    std::vector<NetMessage> heard;
    client.Send(C2S_RTT{-1});
    for (std::optional<NetMessage> next; (next = client.Receive()) && next->GetPacketHead()->mMsgId != MSG_ID::RTT;) {
        if (next->GetPacketHead()->mMsgId == id) heard.push_back(std::move(*next));
    }
    return heard;
}

// What the store refused stays unknown to friends, and what it holds is not undone by it: before, friends heard of
// the new level as the upload came in, though the store kept the old one, and a gift that the player had taken was
// dropped from the server as if the refused upload held it.
TEST(FullDisk, AnUploadThatTheStoreRefusedIsToldToNoFriendAndRetiresNoGift) {
    FullDisk::Install();
    constexpr uint32_t kBob = 600;
    const LocalServer server({.dataDir = MakeTempFolder()});
    TestSocket ann = LoggedIn(server.Port(), kAnn);
    TestSocket bob = LoggedIn(server.Port(), kBob);
    ann.Send(Upload(12, 8'000));
    ann.Send(C2G_MailTo{.m_MailType = MailType::Ask, .m_ToPlayerId = kBob});
    ReceiveOf(bob, MSG_ID::FRIEND_UNIT);
    bob.Send(C2G_MailTo{.m_MailType = MailType::Accept, .m_ToPlayerId = kAnn});
    bob.Send(C2G_SendGiftTo{kAnn});
    const auto gift = ReceiveOf(ann, MSG_ID::NOTIFY_GIFT).Read<G2C_NotifyGift>().m_GiftList.at(0);
    ann.Send(C2G_CollectGift{gift.m_SerialId, kBob});
    Settled(ann);
    const auto levelsToldToBob = [&] {
        std::vector<uint32_t> levels;
        for (const NetMessage& notice : Heard(bob, MSG_ID::NOTIFY_PLAYER_BASE_CHANGE)) {
            levels.push_back(notice.Read<G2C_NotifyPlayerBaseChange>().m_Lvl);
        }
        return levels;
    };
    levelsToldToBob();

    // Room for the small notes that an upload makes, such as when its player was seen, but not for the town.
    FullDisk::Leave(64 << 10);
    ann.Send(Upload(13, 200'000));
    Settled(ann);
    FullDisk::Set(false);
    EXPECT_THAT(levelsToldToBob(), testing::IsEmpty());
    EXPECT_TRUE(TakeError("The server could not keep what 500 sent"));
    G2C_PlayerData data;
    TestSocket again = LoggedIn(server.Port(), kAnn, &data);
    EXPECT_EQ(data.m_Lvl, 12u);
    EXPECT_EQ(Heard(again, MSG_ID::NOTIFY_GIFT).size(), 1u) << "the upload kept does not hold the gift";

    again.Send(Upload(14, 200'000));
    Settled(again);
    EXPECT_THAT(levelsToldToBob(), testing::ElementsAre(14u));
    TestSocket last = LoggedIn(server.Port(), kAnn);
    EXPECT_THAT(Heard(last, MSG_ID::NOTIFY_GIFT), testing::IsEmpty());
}

// The disk fills at every moment of an upload's writes in turn, the moment just after the town itself is written
// among them: whatever the store holds afterwards, friends hear of, visitors see and the log tells. Before, the town
// was kept in a transaction of its own, and a disk that filled just after it left the upload kept, its friends untold
// of its level, and a log line that said that it was not kept.
TEST(FullDisk, AnUploadAndAllThatFollowsFromItAreKeptAsOneOrNotAtAll) {
    FullDisk::Install();
    constexpr uint32_t kBob = 600;
    const std::filesystem::path folder = MakeTempFolder();
    std::optional<LocalServer> server(std::in_place, ServerOptions{.dataDir = folder});
    TestSocket ann = LoggedIn(server->Port(), kAnn);
    TestSocket bob = LoggedIn(server->Port(), kBob);
    ann.Send(Upload(12, 8'000));
    ann.Send(C2G_MailTo{.m_MailType = MailType::Ask, .m_ToPlayerId = kBob});
    ReceiveOf(bob, MSG_ID::FRIEND_UNIT);
    bob.Send(C2G_MailTo{.m_MailType = MailType::Accept, .m_ToPlayerId = kAnn});
    Settled(bob);
    Settled(ann);
    Heard(bob, MSG_ID::NOTIFY_PLAYER_BASE_CHANGE);

    int kept = 0, refused = 0, mismatched = 0;
    for (int64_t room = 0; room < 96 << 10; room += 2 << 10) {
        const uint32_t level = 100 + static_cast<uint32_t>(room >> 10);
        FullDisk::Leave(room);
        ann.Send(Upload(level, 40'000));
        Settled(ann);
        FullDisk::Set(false);
        const std::optional<C2G_UploadGameData> stored = PlayerStore(folder).LastUploadHead(kAnn);
        const bool inStore = stored && stored->m_Lvl == level;
        const std::vector<NetMessage> told = Heard(bob, MSG_ID::NOTIFY_PLAYER_BASE_CHANGE);
        const bool toldOfIt = std::ranges::any_of(
            told, [&](const NetMessage& notice) { return notice.Read<G2C_NotifyPlayerBaseChange>().m_Lvl == level; });
        bob.Send(C2G_VisitOther{kAnn});
        const bool visitShowsIt = ReceiveOf(bob, MSG_ID::VISIT_OTHER).Read<G2C_VisitOther>().m_Level == level;
        const bool loggedRefused = TakeError("The server could not keep what 500 sent");
        (inStore ? kept : refused) += 1;
        if (toldOfIt != inStore || visitShowsIt != inStore || loggedRefused == inStore) {
            ++mismatched;
            ADD_FAILURE() << "with " << room << " bytes of room: the store " << (inStore ? "holds" : "lacks")
                          << " the upload, its friend was " << (toldOfIt ? "" : "not ") << "told, a visit "
                          << (visitShowsIt ? "shows" : "does not show") << " it, and the log says it was "
                          << (loggedRefused ? "not " : "") << "kept";
        }
    }
    fmt::print("{} uploads kept and {} refused as the disk filled at each moment in turn; {} told otherwise\n", kept,
               refused, mismatched);
    EXPECT_GT(kept, 0);
    EXPECT_GT(refused, 0);
}

// Where no tmpfs can be mounted (no privileges, no user namespaces), a limit on how large a file the server may write
// stands in for the disk: the system refuses a write past it (EFBIG) as a full disk refuses one (ENOSPC), and SQLite
// fails the one as the other. Any process may set that limit on another of its own user's, and raise it again up to
// its hard limit. The server is started through a script that names it, and ignores the signal that such a write
// also raises, which it passes on to the server.
class FilesThatCannotGrow {
public:
    explicit FilesThatCannotGrow(const std::filesystem::path& folder)
        : m_Store(folder / "server"), m_Server(Started(folder)), m_Pid(PidIn(folder)) {}

    uint16_t Port() const { return m_Server.Port(); }
    // Whether the server's limit can be set from here.
    bool Settable() const {
        rlimit limit{};
        return m_Pid > 0 && prlimit(m_Pid, RLIMIT_FSIZE, nullptr, &limit) == 0 &&
               prlimit(m_Pid, RLIMIT_FSIZE, &limit, nullptr) == 0;
    }

    // No file of the store may grow past the largest of them, or all may grow again.
    void Fill(bool full) const {
        rlimit limit{};
        ASSERT_EQ(prlimit(m_Pid, RLIMIT_FSIZE, nullptr, &limit), 0);
        limit.rlim_cur = limit.rlim_max;
        if (full) {
            uintmax_t largest = 0;
            for (const auto& file : std::filesystem::directory_iterator(m_Store)) {
                largest = std::max(largest, file.file_size());
            }
            limit.rlim_cur = largest;
        }
        ASSERT_EQ(prlimit(m_Pid, RLIMIT_FSIZE, &limit, nullptr), 0);
    }

private:
    static ServerProcess Started(const std::filesystem::path& folder) {
        const std::filesystem::path script = folder / "serve";
        std::ofstream(script) << fmt::format("#!/bin/sh\necho $$ >'{}'\ntrap '' XFSZ\nexec '{}' \"$@\"\n",
                                             (folder / "pid").string(), ServerProgram());
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return ServerProcess(script.string(), folder / "server");
    }
    static pid_t PidIn(const std::filesystem::path& folder) {
        pid_t pid = 0;
        std::ifstream(folder / "pid") >> pid;
        return pid;
    }

    const std::filesystem::path m_Store;
    const ServerProcess m_Server;
    const pid_t m_Pid;
};

TEST(FullDisk, TamwickServerOnADiskThatFills) {
    if (const std::unique_ptr<SmallDisk> disk = SmallDisk::Mount(2 << 20)) {
        const ServerProcess server((Platform::ContentFolder().parent_path() / "tamwick-server").string(),
                                   disk->Folder() / "server");
        return RefusedWhileFull(server.Port(), [&](bool full) { disk->Fill(full); });
    }
    RecordProperty("disk", "no tmpfs can be mounted here: files that may not grow stand in for it");
    const FilesThatCannotGrow files(MakeTempFolder());
    if (!files.Settable()) GTEST_SKIP() << "neither a tmpfs nor a limit on the server's files can be set here";
    RefusedWhileFull(files.Port(), [&](bool full) { files.Fill(full); });
}

}  // namespace
}  // namespace tamwick
