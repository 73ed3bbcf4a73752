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
#include "server/server_process.h"
#include "support/frames.h"
#include "support/full_disk.h"
#include "support/logged.h"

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
    TestSocket ann = LoggedIn(port, kAnn);
    ann.Send(Upload(12, 8'000));
    Settled(ann);
    fill(true);
    ann.Send(Upload(13, 200'000));
    Settled(ann);
    EXPECT_EQ(LevelKept(port), 12u);
    fill(false);
    ann.Send(Upload(14, 200'000));
    Settled(ann);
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

// A real disk that fills: a small tmpfs, mounted where this test has a namespace of its own for it (as root, or as
// anyone where the system lets a process have a user namespace).
class SmallDisk {
public:
    // None where no tmpfs can be mounted.
    static std::unique_ptr<SmallDisk> Mount(size_t bytes) {
        if (!MountNamespaceOfItsOwn()) return nullptr;
        const std::filesystem::path folder = MakeTempFolder() / "disk";
        std::filesystem::create_directory(folder);
        const std::string size = fmt::format("size={}", bytes);
        if (mount("tamwick-test", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) return nullptr;
        return std::unique_ptr<SmallDisk>(new SmallDisk(folder));
    }
    // So that the folder can go at the end of the test.
    ~SmallDisk() { umount2(m_Folder.c_str(), MNT_DETACH); }

    const std::filesystem::path& Folder() const { return m_Folder; }

    // Takes all the room that is left, or gives it back.
    void Fill(bool full) const {
        const std::filesystem::path filler = m_Folder / "filler";
        if (!full) return static_cast<void>(std::filesystem::remove(filler));
        const int file = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(file, 0);
        const std::vector<char> block(4096, 1);
        while (write(file, block.data(), block.size()) > 0) continue;
        close(file);
    }

private:
    explicit SmallDisk(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

    static bool MountNamespaceOfItsOwn() {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (uid != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << fmt::format("0 {} 1", uid);
            std::ofstream("/proc/self/gid_map") << fmt::format("0 {} 1", gid);
        } else if (unshare(CLONE_NEWNS) != 0) {
            return false;
        }
        // What is mounted here stays here, and goes with this process.
        return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }

    const std::filesystem::path m_Folder;
};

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
