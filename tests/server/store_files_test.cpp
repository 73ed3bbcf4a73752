#include <gmock/gmock.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

#include "protocol/records/session.h"
#include "server/server_process.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

// A read of the store from beside the server, as a keeper's backup makes, held open from where its log of writes is
// now: until it ends, nothing after that can be emptied, and the log grows with every write however fast the store
// copies it.
class HeldRead {
public:
    explicit HeldRead(const std::filesystem::path& folder) {
        sqlite3_open_v2((folder / "server.db").c_str(), &m_Reader, SQLITE_OPEN_READONLY, nullptr);
        m_Holding =
            sqlite3_exec(m_Reader, "BEGIN; SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldRead() { sqlite3_close(m_Reader); }
    HeldRead(const HeldRead&) = delete;
    HeldRead& operator=(const HeldRead&) = delete;
    bool Holding() const { return m_Holding; }

private:
    sqlite3* m_Reader = nullptr;
    bool m_Holding = false;
};

// Seconds until the store's files take less than that, or none if they still take more after `patience`.
std::optional<double> SecondsUntilUnder(const std::filesystem::path& folder, double mib,
                                        std::chrono::seconds patience) {
    const auto began = std::chrono::steady_clock::now();
    for (;;) {
        const auto waited = std::chrono::steady_clock::now() - began;
        if (StoreMiB(folder) < mib) return std::chrono::duration<double>(waited).count();
        if (waited > patience) return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

// The same upload `count` times in a row without waiting, or as many as go by the deadline: how many went.
int Pipeline(Peer& player, const Bytes& upload, int count, std::chrono::steady_clock::time_point deadline) {
    constexpr int kABite = 100;
    Bytes bite;
    for (int each = 0; each < kABite; ++each) bite.insert(bite.end(), upload.begin(), upload.end());
    int sent = 0;
    while (sent < count && std::chrono::steady_clock::now() < deadline && player.SendRaw(bite)) sent += kABite;
    return sent;
}

// One player uploads a real town as fast as the server takes it, 30,000 times: the store's files stay small while it
// runs, and once it rests, and when the server is killed in the middle of such uploads and started again.
TEST(StoreFiles, StaySmallWhileAPlayerUploadsAsFastAsTakenAndAfterAKill) {
    constexpr int kUploads = 30'000;
    constexpr double kMostWhileRunning = 64, kMostAtRest = 16;  // MiB.
    constexpr auto kPatience = 10s;
    // The sanitizers' build takes uploads a few times slower; as many as go in this time show the same.
    const auto kLongest = kAddressSanitizer ? 30s : 60s;
    const std::filesystem::path folder = MakeTempFolder();
    const RealTown town = ARealTown();
    const Bytes upload = NetMessage::Of(town.upload).PackMessage();
    const std::string password = "the town's own";
    auto server = std::make_unique<ServerProcess>(ServerProgram(), folder);

    Peer player(server->Port(), 2);
    ASSERT_TRUE(player.LogIn(town.playerId, password) || player.LogIn(town.playerId, password));
    double most = 0, seconds = 0;
    int sent = 0;
    {
        const StoreWatch watch(folder);
        const auto began = std::chrono::steady_clock::now();
        sent = Pipeline(player, upload, kUploads, began + kLongest);
        ASSERT_TRUE(player.Sync());
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        most = watch.Most();
    }
    const std::optional<double> rested = SecondsUntilUnder(folder, kMostAtRest, kPatience);
    const std::optional<double> emptied = SecondsUntilUnder(folder, 1, kPatience);
    fmt::print(
        "{} uploads of {} bytes in {:.1f} s: the store's files took {:.1f} MiB at most, under {} MiB {:.1f} s "
        "after and {:.2f} MiB {:.1f} s after\n",
        sent, upload.size(), seconds, most, kMostAtRest, rested.value_or(-1), StoreMiB(folder),
        rested.value_or(0) + emptied.value_or(-1));
    EXPECT_LT(most, kMostWhileRunning);
    EXPECT_TRUE(rested) << "the store's files take " << StoreMiB(folder) << " MiB";

    // Killed in the middle of as many again, once the log of writes takes three quarters of its bound, and started
    // again: the new run empties what the killed one left, until the files take what the file alone takes. A run that
    // kept it would keep it until its own writes began.
    constexpr double kLargeLog = 12, kFileAlone = 1;  // MiB.
    {
        const StoreWatch watch(folder);
        // The sanitizers' build on a busy machine writes so slowly that its log never takes that much: a backup's read
        // keeps the log from being emptied meanwhile, and ends with the killed run.
        const HeldRead backup(folder);
        ASSERT_TRUE(backup.Holding());
        std::jthread killer([&](std::stop_token stop) {
            while (!stop.stop_requested() && StoreLogMiB(folder) < kLargeLog) std::this_thread::sleep_for(1ms);
            if (!stop.stop_requested()) server->Kill();
        });
        sent = Pipeline(player, upload, kUploads, std::chrono::steady_clock::now() + kLongest);
        killer.request_stop();
        killer.join();
        server.reset();
        most = watch.Most();
    }
    const double killedAt = StoreMiB(folder), killedLog = StoreLogMiB(folder);
    ASSERT_GE(killedLog, kLargeLog) << "the log of writes never took " << kLargeLog << " MiB";
    server = std::make_unique<ServerProcess>(ServerProgram(), folder);
    const std::optional<double> restarted = SecondsUntilUnder(folder, kMostAtRest, kPatience);
    const std::optional<double> restartedEmptied = SecondsUntilUnder(folder, kFileAlone, kPatience);
    fmt::print(
        "killed after {} more uploads, with the store's files at {:.1f} MiB, {:.1f} of them the log ({:.1f} at "
        "most); started again, under {} MiB {:.1f} s after and under {} MiB {:.1f} s after\n",
        sent, killedAt, killedLog, most, kMostAtRest, restarted.value_or(-1), kFileAlone,
        restartedEmptied.value_or(-1));
    EXPECT_LT(most, kMostWhileRunning);
    EXPECT_TRUE(restarted) << "the store's files take " << StoreMiB(folder) << " MiB";
    EXPECT_TRUE(restartedEmptied) << "the store's files take " << StoreMiB(folder) << " MiB";
    // What it had kept is still there: the town is let in at once, not asked for a first upload.
    Peer again(server->Port(), 2);
    EXPECT_TRUE(again.LogIn(town.playerId, password));
}

}  // namespace
}  // namespace tamwick
