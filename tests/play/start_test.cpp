#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <csignal>
#include <set>
#include <thread>

#include "app/update/check_update.h"
#include "app/update/disk_room.h"
#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"
#include "engine/base/files.h"
#include "engine/base/time.h"
#include "engine/frame.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "foundation/game_config.h"
#include "net/game_session.h"
#include "net/net_code_mgr.h"
#include "net/time_log.h"
#include "player/folder_lock.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "protocol/records/directory.h"
#include "protocol/records/session.h"
#include "server/database.h"
#include "server/player_store.h"
#include "support/frames.h"
#include "support/hidden_server.h"
#include "support/https_server.h"
#include "support/languages.h"
#include "support/play.h"
#include "support/small_disk.h"

namespace tamwick {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

std::string Contents(const std::filesystem::path& file) {
    return std::string(AsText(Files::Read(file).value_or(Bytes())));
}
std::string Stored(std::string_view name) { return Contents(Platform::DataFolder() / name); }
std::string BuiltIn(std::string_view name) { return Contents(Platform::ContentFolder() / "android" / name); }

// The game against a tamwick-server in a process of its own.
class PlayOnServer : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        options.launch.server = ServerAddress{.port = TestSocket::Listen().Port()};
    }

    void TearDown() override {
        Play::TearDown();
        KillServer();
    }

    void StartServer(std::vector<std::string> args = {}) {
        args.insert(args.begin(), {Platform::ContentFolder().parent_path() / "tamwick-server", "--data-dir",
                                   serverFolder, "--listen", fmt::format("127.0.0.1:{}", options.launch.server->port)});
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);

        int output[2];
        ASSERT_EQ(pipe(output), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        ASSERT_EQ(posix_spawn(&m_Server, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        char listening = 0;
        ASSERT_EQ(read(output[0], &listening, 1), 1) << "the server did not start";
        close(output[0]);
    }

    void KillServer() {
        if (m_Server == 0) return;
        kill(m_Server, SIGKILL);
        waitpid(std::exchange(m_Server, 0), nullptr, 0);
    }

    // The other process keeps real time, so virtual seconds alone may run out before it has answered.
    void WaitForServer(std::string_view what, const std::function<bool()>& condition) {
        WaitUntil(
            what, [&] { return condition() || (std::this_thread::sleep_for(std::chrono::milliseconds(1)), false); },
            120);
    }

    const std::filesystem::path serverFolder = MakeTempFolder();

private:
    pid_t m_Server = 0;
};

TEST_F(Play, AnEmptyFolderPassesLoadingUpdateAndLoginIntoTheTown) {
    Launch();
    for (const char* page : {"UIPLoading", "UIPCheckUpdate", "UIPLogin"}) {
        WaitUntilVisible(page);
        Look(page);
    }
    WaitUntil("the town", GameView::InTown);
    EXPECT_NE(PlayerMgr::instance().pPlayerId, 0u);
    EXPECT_TRUE(FindBuilding(BuildingId::Barn));
    EXPECT_EQ(Stored("rc"), BuiltIn("rc"));

    // Every line of it, but for the town's name, which is in the player's language, and the start's time log, whose
    // steps keep the names that the start has always given them.
    std::string logged = Logged();
    std::istringstream timeLog(TimeLog::GetLogTimeEventStr());
    for (std::string entry; std::getline(timeLog, entry);) {
        // The text's last line carries the unit of its total, which the logged line leaves out.
        for (const std::string& text : {entry, entry.ends_with('s') ? entry.substr(0, entry.size() - 1) : entry})
            for (size_t at; !text.empty() && (at = logged.find(text)) != logged.npos;) logged.erase(at, text.size());
    }
    const std::string& townName = PlayerMgr::instance().pVillageName();
    ASSERT_FALSE(townName.empty());
    for (size_t at; (at = logged.find(townName)) != logged.npos;) logged.erase(at, townName.size());
    std::istringstream log(logged);
    for (std::string line; std::getline(log, line);) {
        // The lead bytes of U+3000 to U+9FFF: the Chinese marks, kana and the common ideographs.
        const auto chinese = [](unsigned char byte) { return byte >= 0xE3 && byte <= 0xE9; };
        EXPECT_FALSE(std::ranges::any_of(line, chinese)) << line;
    }
}

// The loading, update and login pages show one bar for the whole start, which never moves back.
TEST_F(Play, TheStartsBarOnlyMovesForward) {
    Town(5).Install();
    Launch();
    float shown = 0;
    std::set<std::string> seen;
    Game().SetStep([&] {
        Frame::Step(Frame::Draw::No);
        float widest = 0;
        for (const char* page : {"UIPLoading", "UIPCheckUpdate", "UIPLogin"}) {
            const Ref<Node> bar = FindNode(fmt::format("{}/loading_bg/mask", page));
            if (!bar || !bar->ActiveInHierarchy()) continue;
            widest = std::max(widest, bar->Rect().Width());
            seen.insert(page);
        }
        if (widest == 0) return;
        EXPECT_GE(widest, shown);
        shown = widest;
    });
    WaitUntil("the town", GameView::InTown, 60);
    Game().SetStep({});
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(shown, 700);
}

TEST_F(Play, ASecondGameOnTheSameFolderIsTurnedAway) {
    Launch();
    EXPECT_THAT([&] { Application second(options.launch); },
                testing::ThrowsMessage<StartFailure>(HasSubstr("already running")));
}

// Its managers would still hold the first town, which the second one's scene tears down under them.
TEST_F(Play, ASecondRunInTheSameProcessIsTurnedAwayOnAFolderOfItsOwnToo) {
    StartTown(Town(5));
    Game().Quit();
    options.launch.dataDir = MakeTempFolder();
    EXPECT_THAT([&] { Application second(options.launch); },
                testing::ThrowsMessage<StartFailure>(HasSubstr("a process of its own")));
    // A start that fails keeps no folder, though its box stays up until the player closes it: a player who has made
    // room on the disk, or mended the save, and starts again meanwhile is not told that the game is running there.
    EXPECT_FALSE(FolderLock(options.launch.dataDir).TakenByAnother());
}

// A run for pictures chooses the language of every test but those that give their save one of its own.
TEST_F(Play, APictureRunsLanguageGivesWayToTheOneATestChooses) {
    setenv("TAMWICK_LANGUAGE", "zh-Hant", 1);
    const std::shared_ptr<void> unset(nullptr, [](void*) { unsetenv("TAMWICK_LANGUAGE"); });
    EarlierRun([&] {
        StartTown(Town(5));
        EXPECT_EQ(PlayerMgr::instance().pLanguage(), ELangType::ZHT);
    });
    StartTown(Town(5).InLanguage(ELangType::CHS));
    EXPECT_EQ(PlayerMgr::instance().pLanguage(), ELangType::CHS);
}

TEST_F(Play, ADamagedBundleIsReplacedByTheBuiltInOne) {
    EarlierRun([&] { StartTown(Town(5)); });
    ASSERT_FALSE(Files::Replace(Platform::DataFolder() / "config.ab", AsBytes("rubbish")));
    StartTown();
    EXPECT_EQ(PlayerMgr::instance().pLvl(), 5u);
}

// Only the table of accounts is lost, which nothing reads before the login. Gives the damaged file.
std::string DamageTheServerStore() {
    const std::filesystem::path store = Platform::DataFolder() / "server/server.db";
    Database(store).Run("PRAGMA wal_checkpoint(TRUNCATE)");
    constexpr size_t kPageSize = 4096;
    Bytes bytes = Files::Read(store).value();
    EXPECT_GE(bytes.size(), 2 * kPageSize);
    std::fill_n(bytes.begin() + kPageSize, kPageSize, 0xFF);
    EXPECT_FALSE(Files::Replace(store, bytes));
    return std::string(AsText(bytes));
}

// Each damaged store is kept, numbered as damaged saves are: the second no longer takes the first one's place.
TEST_F(Play, ADamagedServerStoreCostsNoTownAndIsKeptEachTime) {
    EarlierRun([&] { StartTown(Town(5)); });
    const std::string first = DamageTheServerStore();
    EarlierRun([&] {
        StartTown();
        EXPECT_EQ(PlayerMgr::instance().pLvl(), 5u);
        EXPECT_TRUE(WasLogged("starts afresh"));
    });
    const std::string second = DamageTheServerStore();
    StartTown();
    EXPECT_EQ(PlayerMgr::instance().pLvl(), 5u);
    EXPECT_EQ(Stored("server.damaged-1/server.db"), first);
    EXPECT_EQ(Stored("server.damaged-2/server.db"), second);
    EXPECT_TRUE(WasLogged(Platform::DataFolder().string() + "/server.damaged-2"));
}

TEST_F(PlayOnServer, TheTownAppearsOnceALateServerStartsAndOutlivesItsDeath) {
    Town(5).Install();
    Launch();
    Wait(10);
    EXPECT_TRUE(Visible("UIPCheckUpdate"));
    StartServer();
    WaitForServer("the town", GameView::InTown);

    KillServer();
    WaitForServer("the loss to be noticed", [] { return !GameConfig::ONLINE(); });
    const std::string savedBefore = Stored(GameDataLocalStorge::FILE_NAME);
    PlayerMgr::instance().AddCoin(77, true);
    NetCodeMgr::instance().BeginUploadGameData();
    Wait(1);
    Look("offline");
    EXPECT_NE(Stored(GameDataLocalStorge::FILE_NAME), savedBefore);

    StartServer();
    WaitForServer("the return", [] { return GameConfig::ONLINE(); });
    WaitForServer("the upload", [&] {
        const auto upload = PlayerStore(serverFolder).LastUpload(SaveBuilder::PLAYER_ID);
        return upload && upload->m_Coin == PlayerMgr::instance().pCoin();
    });
}

// A server that is not there: within half a minute the update page says so, naming it, and offers to try again.
// It keeps saying so while the game goes on asking; once the server is there, a retry goes into the town.
TEST_F(PlayOnServer, AServerThatIsNotThereIsSaidSoWithARetry) {
    Launch();
    const std::string address = fmt::format("127.0.0.1:{}", options.launch.server->port);
    WaitUntilVisible("UIPCheckUpdate/BtnRetry", 30);
    EXPECT_TRUE(SaysText("UIPCheckUpdate.Unreachable", address));
    Look("unreachable");
    Wait(12);
    EXPECT_TRUE(SaysText("UIPCheckUpdate.Unreachable", address));
    EXPECT_TRUE(Visible("UIPCheckUpdate/BtnRetry"));
    EXPECT_EQ(TakeErrors(), std::vector<std::string>());

    // A retry asks at once, and hears the same again; just after that, the game waits some seconds before it asks by
    // itself, so the next retry is the one that finds the server.
    Tap("UIPCheckUpdate/BtnRetry");
    WaitUntilVisible("UIPCheckUpdate/BtnRetry", 2);
    StartServer();
    Tap("UIPCheckUpdate/BtnRetry");
    EXPECT_FALSE(Visible("UIPCheckUpdate/BtnRetry"));
    WaitForServer("the town", GameView::InTown);
}

// A server that takes the connection and then says nothing, as one that hangs or a machine that drops what comes to
// the port: the update page says so too, within half a minute, and goes on asking.
TEST_F(PlayOnServer, AServerThatNeverAnswersIsSaidSoToo) {
    const TestSocket silent = TestSocket::Listen();
    options.launch.server = ServerAddress{.port = silent.Port()};
    Launch();
    WaitUntilVisible("UIPCheckUpdate/BtnRetry", 30);
    EXPECT_TRUE(SaysText("UIPCheckUpdate.Unreachable", fmt::format("127.0.0.1:{}", silent.Port())));
    Wait(15);
    EXPECT_TRUE(Visible("UIPCheckUpdate/BtnRetry"));
    EXPECT_EQ(TakeErrors(), std::vector<std::string>());
}

// Something else that listens where the game looks for its server: it answers every connection as a web server answers
// what it cannot read, and hangs up. On loopback, for a minute at most.
class NotAGameServer {
public:
    NotAGameServer() : m_Thread([this] { Serve(); }) {}
    ~NotAGameServer() {
        m_Stop = true;
        m_Thread.join();
    }
    uint16_t Port() const { return m_Listener.Port(); }
    int Answered() const { return m_Answered; }

private:
    void Serve() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!m_Stop && std::chrono::steady_clock::now() < end) {
            pollfd waiting{.fd = m_Listener.Descriptor(), .events = POLLIN};
            if (poll(&waiting, 1, 50) <= 0) continue;
            const TestSocket peer = m_Listener.Accept();
            char request[512];
            pollfd asked{.fd = peer.Descriptor(), .events = POLLIN};
            if (poll(&asked, 1, 1000) > 0) (void)recv(peer.Descriptor(), request, sizeof request, 0);
            peer.SendRaw(AsBytes("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
            ++m_Answered;
        }
    }

    const TestSocket m_Listener = TestSocket::Listen();
    std::atomic<bool> m_Stop = false;
    std::atomic<int> m_Answered = 0;
    std::thread m_Thread;
};

// A server given that is something else: the update page says that there is no server to be reached there, with a
// retry, as for one that is not there at all, and the log tells once, in words a player can act on, what answers
// there, however often the game asks again. No error is logged, as nothing of the game went wrong.
TEST_F(PlayOnServer, SomethingElseWhereTheServerShouldBeIsSaidSoOnce) {
    const NotAGameServer other;
    options.launch.server->port = other.Port();
    Launch();
    const std::string address = fmt::format("127.0.0.1:{}", other.Port());
    WaitUntilVisible("UIPCheckUpdate/BtnRetry", 30);
    EXPECT_TRUE(SaysText("UIPCheckUpdate.Unreachable", address));
    WaitUntil("more tries", [&] { return other.Answered() >= 4; }, 60);
    const std::string told = fmt::format(
        "What answers at {} does not speak the game's protocol (its answer began "
        "\"HTTP\"): is it a tamwick-server?",
        address);
    const std::string logged = Logged();
    size_t times = 0;
    for (size_t at = logged.find(told); at != std::string::npos; at = logged.find(told, at + 1)) ++times;
    EXPECT_EQ(times, 1u) << logged;
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_TRUE(SaysText("UIPCheckUpdate.Unreachable", address));
}

class PlayOnServerIn : public PlayOnServer, public testing::WithParamInterface<Language> {};

// The server goes away once the update is done, before the town stands: the login page says so in the update page's
// words, in its own case, naming it, and offers to try again; it goes on saying so, and nothing else, while the game
// asks by itself. Once the server is back, a retry goes into the town.
TEST_P(PlayOnServerIn, AServerLostBeforeTheTownStandsIsSaidSoOnTheLoginPage) {
    options.locale = GetParam().locale;
    Town(5).InLanguage(GetParam().language).Install();
    StartServer();
    Launch();
    bool lost = false;
    Game().SetStep([&] {
        if (!lost && Visible("UIPLogin")) {
            KillServer();
            lost = true;
        }
        Frame::Step(Frame::Draw::No);
    });
    WaitForServer("the login page", [&] { return lost; });
    Game().SetStep({});
    const std::string address = fmt::format("127.0.0.1:{}", options.launch.server->port);
    const Target retry("UIPLogin/BtnRetry");
    WaitUntilVisible(retry, 30);
    EXPECT_TRUE(SaysText("UIPLogin.Unreachable", address));
    Look("login_unreachable");
    for (int step = 1; step <= 60; ++step) {
        Wait(0.2f);
        ASSERT_TRUE(SaysText("UIPLogin.Unreachable", address) && Visible(retry)) << "at " << step * 0.2f << " s";
    }
    EXPECT_FALSE(GameView::InTown());

    StartServer();
    Tap(retry);
    EXPECT_FALSE(Visible(retry));
    WaitForServer("the town", GameView::InTown);
}

// Ten new towns came from this address in the last hour, so the server takes no more from it for now: the game's new
// town, the eleventh, hears why on its start page within 5 s, with what to do, and goes on hearing it, with the
// retry, while the game asks again by itself.
TEST_P(PlayOnServerIn, TheEleventhNewTownOfAnAddressInAnHourIsToldWhy) {
    options.locale = GetParam().locale;
    StartServer();
    for (int town = 1; town <= 10; ++town) {
        TestSocket earlier = TestSocket::ConnectTo(options.launch.server->port);
        earlier.Send(wire::C2G_LoginGame{});
        ASSERT_EQ(earlier.Receive().value().GetPacketHead()->mResultCode, wire::MSG_CODE::LOGIN_REGISTER_SUCCESS);
    }
    Launch();
    WaitForServer("the login page", [&] { return Visible("UIPLogin"); });
    const double loginShown = Time::SinceStartup();
    const Target retry("UIPLogin/BtnRetry");
    WaitForServer("the refusal", [&] { return SaysText("UIPLogin.NoMoreTowns") && Visible(retry); });
    const double heardAfter = Time::SinceStartup() - loginShown;
    fmt::print("the eleventh new town heard why {:.2f} s after its login page showed\n", heardAfter);
    EXPECT_LT(heardAfter, 5);
    Look("no_more_towns");
    for (int step = 1; step <= 40; ++step) {
        Wait(0.2f);
        ASSERT_TRUE(SaysText("UIPLogin.NoMoreTowns") && Visible(retry)) << "at " << step * 0.2f << " s";
    }
    Tap(retry);
    WaitForServer("the refusal again", [&] { return SaysText("UIPLogin.NoMoreTowns") && Visible(retry); });
    EXPECT_FALSE(GameView::InTown());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayOnServerIn, testing::ValuesIn(kLanguages), LanguageName);

// When the server ends the session (the account has signed in elsewhere), the town stays behind a last word that no
// tap takes away.
TEST_F(Play, ALogoutFromTheServerLeavesTheLastWord) {
    StartTown(Town(5));
    HiddenServer::Answer(wire::G2C_NotifyLogout{});
    WaitUntilVisible("UIPLogout");
    Wait(1);
    Look("logged_out");
    Tap(Vec2(20, 300));
    Wait(1);
    EXPECT_TRUE(Visible("UIPLogout"));
}

// A second game that opens this town on the server takes it over: this one hears so, shows its last word and stays
// offline, dialling no more, which would take the town back. The other keeps it.
TEST_F(PlayOnServer, ATownOpenedElsewhereLeavesTheLastWordAndDialsNoMore) {
    Town(5).Install();
    StartServer();
    Launch();
    WaitForServer("the town", [] { return GameView::InTown() && GameConfig::ONLINE(); });
    const PlayerMgr& player = PlayerMgr::instance();
    WaitForServer("its upload", [&] { return PlayerStore(serverFolder).HasUpload(player.pPlayerId); });
    TestSocket other = TestSocket::ConnectTo(options.launch.server->port);
    other.Send(wire::C2G_LoginGame{.mGuestPwd = player.pGuestPwd}, player.pPlayerId);
    EXPECT_EQ(other.Receive().value().GetPacketHead()->mResultCode, wire::MSG_CODE::SUCCESS);

    WaitForServer("the last word", [] { return Visible("UIPLogout"); });
    EXPECT_FALSE(GameConfig::ONLINE());
    // Past a heartbeat, its wait, and the discovery's tries.
    Wait(60);
    EXPECT_EQ(GameSession::instance().pGSConn(), 0u);
    EXPECT_TRUE(Visible("UIPLogout"));
    other.Send(wire::C2S_RTT{1});
    for (std::optional<wire::NetMessage> next;
         (next = other.Receive()) && next->GetPacketHead()->mMsgId != wire::MSG_ID::RTT;) {
        EXPECT_NE(next->GetPacketHead()->mMsgId, wire::MSG_ID::NOTIFY_LOGOUT) << "the game took the town back";
    }
}

TEST_F(PlayOnServer, AClosedServiceShowsItsNotice) {
    StartServer({"--closed"});
    Launch();
    WaitForServer("the notice", [] { return Visible("UIPClosedNotice"); });
    Wait(5);
    Look("closed");
    EXPECT_TRUE(SaysText("UIPClosedNotice.tip"));
    EXPECT_FALSE(GameView::InTown());
}

TEST_F(PlayOnServer, TheUpgradeButtonOpensAnHttpsAddressAndNoOtherKind) {
    StartServer({"--upgrade", "https://example.org/tamwick"});
    Launch();
    std::vector<std::string> opened;
    Platform::SetUrlOpener({Forever, [&](std::string_view url) { opened.emplace_back(url); }});
    WaitForServer("the notice", [] { return Visible("UIPUpgrade"); });
    Tap("UIPUpgrade/BtnUpgrade");
    Look("upgrade");
    for (const char* url : {"file:///etc/passwd", "http://example.org", "https://a b", "--help"})
        Platform::OpenUrl(url);
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/tamwick"));
}

TEST_F(PlayOnServer, AnUpdateIsTakenOnlyWithPlainNamesAndTheRightHash) {
    const HttpsServer bundles;
    const std::string newer = BuiltIn("config.ab") + "newer";
    const auto manifestOf = [&](const char* name) {
        return std::string(AsText(Manifest{{{name, ToHex(Md5(AsBytes(newer)))}}}.Pack()));
    };
    const auto attempt = [&](std::vector<std::string> answers, const std::function<bool()>& ended) {
        const std::jthread host([&] {
            for (const std::string& answer : answers) EXPECT_THAT(bundles.Serve(200, answer), StartsWith("GET /v2/"));
        });
        if (Visible("UIPCheckUpdate/BtnRetry")) Tap("UIPCheckUpdate/BtnRetry");
        WaitForServer("the attempt to end", ended);
    };
    const auto failed = [] { return Visible("UIPCheckUpdate/BtnRetry"); };
    StartServer({"--bundle-url", "https://" + bundles.Host() + "/v2/", "--res-version", "2000000000"});
    Town(5).Install();
    const std::string save = Stored(GameDataLocalStorge::FILE_NAME);
    Launch();

    attempt({manifestOf("../escape.ab")}, failed);
    attempt({manifestOf(GameDataLocalStorge::FILE_NAME.data()), newer}, failed);
    attempt({manifestOf("config.ab"), "tampered"}, failed);
    Look("failed");
    EXPECT_EQ(Stored(GameDataLocalStorge::FILE_NAME), save);
    EXPECT_TRUE(Stored("config.ab") == BuiltIn("config.ab"));
    EXPECT_EQ(Stored("rc"), BuiltIn("rc"));

    attempt({manifestOf("config.ab"), newer}, GameView::InTown);
    EXPECT_TRUE(Stored("config.ab") == newer);
    EXPECT_EQ(Stored("rc"), "2000000000\n");
}

// A download that the disk has no room for says that the disk is full and how much room the game needs, not that
// the update failed, which a retry does not mend. Before, "UPDATE FAILED, PLEASE RETRY".
// The data folder on a small disk, which outlives the game.
class PlayOnASmallDisk : public PlayOnServer {
protected:
    const std::unique_ptr<SmallDisk> disk = SmallDisk::Mount(16 << 20);
};

TEST_F(PlayOnASmallDisk, AnUpdateThatTheDiskHasNoRoomForSaysSo) {
    if (!disk) GTEST_SKIP() << "no tmpfs can be mounted here";
    Platform::SetDataFolder(disk->Folder() / "data");
    options.launch.dataDir = Platform::DataFolder();
    const HttpsServer bundles;
    const std::string newer = BuiltIn("config.ab") + "newer";
    StartServer({"--bundle-url", "https://" + bundles.Host() + "/v2/", "--res-version", "2000000000"});
    Town(5).Install();
    const std::string save = Stored(GameDataLocalStorge::FILE_NAME);
    Launch();
    WaitUntil("the built-in bundles to be copied", [] { return Stored("rc") == BuiltIn("rc"); });
    // Room for the start, but not for the new bundle beside the old one.
    disk->LeaveFree(1536 << 10);
    {
        const std::jthread host([&] {
            bundles.Serve(200, std::string(AsText(Manifest{{{"config.ab", ToHex(Md5(AsBytes(newer)))}}}.Pack())));
            bundles.Serve(200, newer);
        });
        WaitForServer("the attempt to end", [] { return Visible("UIPCheckUpdate/BtnRetry"); });
    }
    Look("full");
    EXPECT_EQ(CheckUpdate::BuiltInBytesToCopy(), 0u);
    EXPECT_TRUE(SaysText("UIPCheckUpdate.DiskFull",
                         DiskRoom::SizeText(DiskRoom::ToStart(Platform::DataFolder(), newer.size()))));
    EXPECT_FALSE(SaysText("UIPCheckUpdate.T3"));
    EXPECT_EQ(Stored(GameDataLocalStorge::FILE_NAME), save);

    disk->Fill(false);
    const std::jthread host([&] {
        bundles.Serve(200, std::string(AsText(Manifest{{{"config.ab", ToHex(Md5(AsBytes(newer)))}}}.Pack())));
        bundles.Serve(200, newer);
    });
    Tap("UIPCheckUpdate/BtnRetry");
    WaitForServer("the town", GameView::InTown);
}

}  // namespace
}  // namespace tamwick
