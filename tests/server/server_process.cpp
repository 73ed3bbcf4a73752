/*
 * Runs a tamwick server as a child process for the tests, and supplies the uploads, logins and
 * measurements they use against it. The constructor spawns the program with its standard output on
 * a pipe and learns the port from the first line printed there. From then on everything hangs on
 * the process id: the signals go to it, and the figures of memory, running time and bytes read
 * come from its folder under /proc. The free functions stand apart from that object, working on a
 * port, a socket, a data folder or a list of samples.
 */
#include "server/server_process.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <regex>

#include "engine/platform/platform.h"
#include "protocol/records/player_data.h"
#include "protocol/records/session.h"
#include "save/lzma_blob.h"
#include "save/save_codec.h"
#include "support/frames.h"

namespace tamwick {

std::string ServerProgram() {
    const char* other = std::getenv("TAMWICK_SERVER");
    return other ? other : (Platform::ContentFolder().parent_path() / "tamwick-server").string();
}

namespace {

// What the server's --help says, read once.
const std::string& HelpOfTheServer() {
    // If popen fails the text stays empty for the rest of the run, and both callers then treat the
    // server as one without their flags.
    static const std::string help = [] {
        std::string said;
        if (FILE* output = popen((ServerProgram() + " --help").c_str(), "r")) {
            for (char buffer[4096]; fgets(buffer, sizeof buffer, output);) said += buffer;
            pclose(output);
        }
        return said;
    }();
    return help;
}

}  // namespace

std::vector<std::string> AccountsAnHour(int perAddress) {
    std::vector<std::string> flags{"--accounts-per-hour", std::to_string(perAddress)};
    if (HelpOfTheServer().find("--accounts-in-all-per-hour") != std::string::npos) {
        flags.insert(flags.end(), {"--accounts-in-all-per-hour", std::to_string(std::numeric_limits<int>::max())});
    }
    return flags;
}

int32_t LargestUploadOfTheServer() {
    const std::string& help = HelpOfTheServer();
    std::smatch found;
    // The greedy match takes the last = followed by digits on the flag's line. The number counts
    // KiB: 4096 there becomes 4096 << 10, or 4194304 bytes.
    if (!std::regex_search(help, found, std::regex(R"(--largest-upload[^\n]*=(\d+))"))) {
        return wire::FrameReader::kMaxFrameSize;
    }
    return std::stoi(found[1]) << 10;
}

ServerProcess::ServerProcess(std::vector<std::string> args)
    : ServerProcess(ServerProgram(), MakeTempFolder(), std::move(args)) {}

ServerProcess::ServerProcess(const std::string& program, const std::filesystem::path& folder,
                             std::vector<std::string> args)
    : m_Folder(folder) {
    // Port 0 lets the system pick a free one, so servers can run side by side. The caller's flags
    // follow these.
    args.insert(args.begin(), {program, "--data-dir", m_Folder.string(), "--listen", "127.0.0.1:0"});
    std::vector<char*> argv;
    // These pointers reach into the strings of args, which must not change until the spawn is
    // done.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The sanitizer's quarantine of freed memory is none of the server's: keep it small beside what is measured.
    std::vector<std::string> environment{"ASAN_OPTIONS=quarantine_size_mb=4:detect_leaks=0"};
    for (char** entry = environ; *entry; ++entry) {
        // The inherited setting is dropped, so the one above is the only ASAN_OPTIONS that the
        // server sees.
        if (!std::string_view(*entry).starts_with("ASAN_OPTIONS=")) environment.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const int spawned = posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With the write end still open here, the read below would never see the end of the output if
    // the server died before printing its line.
    close(output[1]);
    if (spawned != 0) throw std::runtime_error("no server");
    std::string line;
    for (char c = 0; line.find('\n') == std::string::npos && read(output[0], &c, 1) == 1;) line += c;
    close(output[0]);
    m_Port = static_cast<uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
}

ServerProcess::~ServerProcess() {
    // Stop has already waited for the process and left 0 here.
    if (m_Pid == 0) return;
    kill(m_Pid, SIGKILL);
    waitpid(m_Pid, nullptr, 0);
}

// Call it only before Stop, which leaves 0 in m_Pid: kill takes 0 to mean the caller's own process
// group.
void ServerProcess::Kill() const { kill(m_Pid, SIGKILL); }

void ServerProcess::Stop() {
    kill(m_Pid, SIGTERM);
    waitpid(std::exchange(m_Pid, 0), nullptr, 0);
}

wire::C2G_UploadGameData LargestTown(int32_t largestUpload, uint32_t level) {
    wire::C2G_UploadGameData upload{.m_Lvl = level, .m_Name = "Brook"};
    // What the frame leaves for the save, measured on the same message while its data is still
    // empty.
    const size_t room = largestUpload - wire::NetMessage::Of(upload).pTotalMessageSize();
    std::mt19937 draw(55);
    Bytes save(std::min<uint64_t>(4 * uint64_t(largestUpload), LzmaBlob::MAX_SIZE), 0);
    // Starts with random bytes for 98% of the room and takes 2% of the room off at each try, until
    // the compressed save fits. With room for 4,000,000 bytes it tries 3,920,000, then 3,840,000.
    for (size_t random = room - room / 50;; random -= room / 50) {
        for (size_t i = 0; i < random; ++i) save[i] = static_cast<uint8_t>(draw());
        upload.m_Data = LzmaBlob::Compress(save);
        if (upload.m_Data.size() <= room) return upload;
        // The next try writes fewer random bytes, so the tail of this one must go back to zeros.
        std::fill(save.begin(), save.end(), 0);
    }
}

RealTown ARealTown(uint32_t level) {
    const std::filesystem::path file =
        std::filesystem::path(TAMWICK_TESTS_FOLDER) / "save/towns/achievements/gde3a4dskw";
    std::ifstream in(file, std::ios::binary);
    const Bytes save{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<PlayerDataFromLocal> head = SaveCodec::ReadHead(save);
    if (!head) throw std::runtime_error("no town at " + file.string());
    return {head->playerId, {.m_Lvl = level, .m_Name = "Meadow", .m_Data = LzmaBlob::Compress(save)}};
}

double ServerProcess::MiB() const {
    std::ifstream status(fmt::format("/proc/{}/status", m_Pid));
    for (std::string line; std::getline(status, line);) {
        // The line counts in kB, and stod stops at the unit: 51200 kB gives 50 MiB. An ended
        // process that is not yet waited for has no such line, which gives 0.
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) * 1024 / kMiB;
    }
    return 0;
}

double ServerProcess::RunMs() const {
    double ns = 0;
    // Sums the threads alive now. One that ends takes its time out of the sum, so a difference of
    // two calls can miss work.
    for (const auto& task : std::filesystem::directory_iterator(fmt::format("/proc/{}/task", m_Pid))) {
        std::ifstream stat(task.path() / "schedstat");
        double onCpu = 0;
        if (stat >> onCpu) ns += onCpu;
    }
    return ns / 1e6;
}

std::pair<double, double> ServerProcess::ServingThreadMs() const {
    // The thread is looked up by its name once and its path kept. That writes to a mutable member,
    // so the first call must not run in two threads at once.
    if (m_ServingThread.empty()) {
        for (const auto& task : std::filesystem::directory_iterator(fmt::format("/proc/{}/task", m_Pid))) {
            std::string name;
            std::ifstream(task.path() / "comm") >> name;
            if (name == "serve") m_ServingThread = task.path();
        }
    }
    double onCpu = 0, waited = 0;
    // The first two fields are nanoseconds on a core and nanoseconds spent waiting for one.
    std::ifstream(m_ServingThread / "schedstat") >> onCpu >> waited;
    return {onCpu / 1e6, waited / 1e6};
}

double ServerProcess::ServeMs() const { return ServingThreadMs().first; }

double ServerProcess::ServeWaitedMs() const { return ServingThreadMs().second; }

uint64_t ServerProcess::BytesRead() const {
    std::ifstream io(fmt::format("/proc/{}/io", m_Pid));
    for (std::string field; io >> field;) {
        uint64_t bytes = 0;
        if (io >> bytes && field == "rchar:") return bytes;
    }
    ADD_FAILURE() << "no count of the bytes that the server read";
    return 0;
}

double StoreMiB(const std::filesystem::path& folder) {
    uintmax_t bytes = 0;
    for (const char* name : {"server.db", "server.db-wal", "server.db-shm"}) {
        std::error_code missing;
        const uintmax_t size = std::filesystem::file_size(folder / name, missing);
        // On an error file_size returns the largest uintmax_t, which must not enter the sum. An
        // absent file counts as nothing.
        if (!missing) bytes += size;
    }
    return static_cast<double>(bytes) / kMiB;
}

double StoreLogMiB(const std::filesystem::path& folder) {
    std::error_code missing;
    const uintmax_t bytes = std::filesystem::file_size(folder / "server.db-wal", missing);
    return missing ? 0 : static_cast<double>(bytes) / kMiB;
}

bool ClosedByServer(int descriptor) {
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t size = recv(descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
        if (size == 0) return true;
        // Nothing to read for now means the connection is still open. Other errors, such as a
        // reset or a descriptor of -1, count as closed.
        if (size < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    }
}

double Quantile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    if (values.empty()) return 0;
    // The cap serves a share of 1: with 10 values the index would be 10, one past the end.
    return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    // Of an even count this takes the upper of the two middle values: 3 for 1, 2, 3, 4.
    return values.empty() ? 0 : values[values.size() / 2];
}

// Skipped messages are lost to the caller, so wait for kinds in the order in which they arrive.
wire::NetMessage ReceiveOf(TestSocket& client, wire::MSG_ID id) {
    for (;;) {
        wire::NetMessage message = client.Receive().value();
        if (message.GetPacketHead().value().mMsgId == id) return message;
    }
}

TestSocket LoggedIn(uint16_t port, uint32_t id, wire::G2C_PlayerData* data) {
    // The password follows from the id, so a later call with the same id gets into the same
    // account.
    const std::string password = fmt::format("password of {}", id);
    for (int attempt = 0;; ++attempt) {
        TestSocket client = TestSocket::ConnectTo(port);
        client.Send(wire::C2G_LoginGame{.mGuestPwd = password}, id);
        const wire::MSG_CODE result = client.Receive().value().GetPacketHead().value().mResultCode;
        // Only the first attempt may register the player. A second such answer fails the
        // expectation below.
        if (result == wire::MSG_CODE::LOGIN_REGISTER_SUCCESS && attempt == 0) continue;
        EXPECT_EQ(result, wire::MSG_CODE::SUCCESS);
        const wire::NetMessage player = ReceiveOf(client, wire::MSG_ID::PLAYER_DATA);
        if (data) *data = player.Read<wire::G2C_PlayerData>();
        return client;
    }
}

Account NewPlayer(Peer& peer) {
    using namespace wire;
    peer.Send(C2G_LoginGame{});
    const NetMessage registered = peer.Receive().value();
    Account account{registered.GetPacketHead().value().mPlayerId, registered.Read<G2C_LoginGame>().m_GuestPwd};
    // The second login runs only if the first is turned away.
    EXPECT_TRUE(peer.LogIn(account.id, account.password) || peer.LogIn(account.id, account.password));
    peer.Send(C2G_UploadGameData{.m_Lvl = 5, .m_Name = "Flood"}, account.id);
    // Returns only after the server has dealt with the upload, so a login that follows finds the
    // town there.
    peer.Sync();
    return account;
}

}  // namespace tamwick
