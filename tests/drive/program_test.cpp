#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <random>
#include <regex>
#include <set>
#include <span>
#include <sstream>

#include "drive/save_builder.h"
#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "player/game_data_local_storge.h"
#include "save/lzma_blob.h"
#include "save/save_codec.h"
#include "server/player_store.h"
#include "server/server_process.h"
#include "support/frames.h"
#include "support/small_disk.h"

namespace tamwick {
namespace {

// What a run of the real tamwick-drive leaves behind.
struct Outcome {
    bool succeeded = false;
    std::string printed;
    Bytes picture;
};

// `limits` go before it, to the shell's ulimit; `runner` runs it, such as a command that changes the user.
Outcome RunDrive(std::string_view flags, std::string_view commands, std::string_view limits = "",
                 std::string_view runner = "") {
    const std::filesystem::path folder = MakeTempFolder();
    const std::filesystem::path program = absolute(Platform::ContentFolder().parent_path() / "tamwick-drive");
    std::ofstream(folder / "commands") << commands;
    const std::string line =
        fmt::format("cd '{}' && {} {} '{}' {} <commands >printed 2>&1", folder.string(),
                    limits.empty() ? "" : fmt::format("ulimit {} &&", limits), runner, program.string(), flags);
    const bool succeeded = std::system(line.c_str()) == 0;
    return {succeeded, std::string(AsText(Files::Read(folder / "printed").value())),
            Files::Read(folder / "shot.png").value_or(Bytes())};
}

TEST(DriveProgram, TheSameSeedAndCommandsGiveTheSameRun) {
    const auto run = [](int seed) {
        return RunDrive(fmt::format("--level 8 --size 800x480 --seed {}", seed),
                        "town\ndrag 400 200 500 260\nskip 600\nwait 6\nstate\n"
                        "tap UIPMainGameMenu/*/BtnSetting\nwait 1\ntree\nshot shot.png\n");
    };
    const Outcome first = run(7), again = run(7);
    ASSERT_TRUE(first.succeeded) << first.printed;
    EXPECT_THAT(first.printed, testing::HasSubstr(R"("in_town":true)"));
    EXPECT_EQ(first.printed, again.printed);
    EXPECT_TRUE(first.picture == again.picture);
    EXPECT_FALSE(first.picture == run(8).picture);
}

TEST(DriveProgram, ATapOnSomethingCoveredFailsAndNamesTheCover) {
    const Outcome outcome = RunDrive("--level 8",
                                     "town\ntap UIPMainGameMenu/*/BtnSetting\nwait 1\n"
                                     "tap UIPMainGameMenu/*/BtnSetting\n");
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_THAT(outcome.printed, testing::ContainsRegex("cannot touch .*BtnSetting.*Block"));
}

// A save far larger than any town, such as a sparse file of gigabytes, is met as the game meets it: moved aside
// unread, and a new town begins. The drive reads nothing of it either, even for the date of the last run.
TEST(DriveProgram, AHugeSaveIsMovedAsideUnread) {
    namespace fs = std::filesystem;
    const fs::path data = MakeTempFolder();
    const fs::path save = data / GameDataLocalStorge::FILE_NAME;
    std::ofstream(save).put('x');
    fs::resize_file(save, uintmax_t{3} << 30);
    // Under a cap on its address space, which the sanitizer's own reservations would break, a read of the file fails
    // at once rather than taking the machine's memory.
#if defined(__has_feature) && __has_feature(address_sanitizer)
    const std::string_view cap;
#else
    const std::string_view cap = "-v 4194304";
#endif
    const Outcome outcome = RunDrive(fmt::format("--data-dir '{}'", data.string()), "wait 1\nstate\n", cap);
    EXPECT_TRUE(outcome.succeeded) << outcome.printed;
    EXPECT_THAT(outcome.printed, testing::HasSubstr(R"("in_town":)")) << "the game plays on";
    EXPECT_EQ(fs::file_size(save.string() + ".damaged-1"), uintmax_t{3} << 30);
    rusage used{};
    getrusage(RUSAGE_CHILDREN, &used);
    EXPECT_LT(used.ru_maxrss, 1 << 20) << "kilobytes at most, which a read of the save would pass three times";
}

// The damaged-save notice is waited for, since the answer that opens it may come from a server in another process,
// then read once it has popped in, and closed; then the town is waited for and its state printed.
constexpr const char* kThroughTheNotice =
    "until UIPDamagedSave/BtnOk\nwait 2\ntree UIPDamagedSave\ntap UIPDamagedSave/BtnOk\ntown\nstate\n";

// A level-12 town that has been played once, so that the game's own server holds its upload.
class PlayedTown : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Not a test's own temporary folder, which goes at the end of the first test.
        std::string name = std::filesystem::temp_directory_path() / "tamwick-played-XXXXXX";
        ASSERT_TRUE(mkdtemp(name.data()));
        played = name;
        const Outcome first = RunDrive(fmt::format("--level 12 --data-dir '{}'", played.string()), "town\nwait 5\n");
        ASSERT_TRUE(first.succeeded) << first.printed;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(played); }

    // A copy of the played folder whose save `damage` has changed, started and played until the town stands.
    Outcome StartDamaged(const std::function<void(Bytes&)>& damage, const std::string& language = "en") {
        CopyPlayed();
        Bytes file = Files::Read(save).value();
        damage(file);
        EXPECT_FALSE(Files::Replace(save, file));
        damaged = file;
        return RunDrive(fmt::format("--data-dir '{}' --lang {}", data.string(), language), kThroughTheNotice);
    }
    void CopyPlayed() const { std::filesystem::copy(played, data, std::filesystem::copy_options::recursive); }
    // A copy of the played folder, played once on `server`, which then knows its account, with its password, and holds
    // its town. Gives the flags that start it there.
    std::string PlayOnceOn(const ServerProcess& server) const {
        CopyPlayed();
        const std::string flags =
            fmt::format("--sync --data-dir '{}' --server 127.0.0.1:{}", data.string(), server.Port());
        const Outcome before = RunDrive(flags, "town\nwait 5\n");
        EXPECT_TRUE(before.succeeded) << before.printed;
        return flags;
    }
    // The head of the save that the run left, whose signature holds.
    PlayerDataFromLocal Saved() const { return SaveCodec::ReadHead(Files::Read(save).value()).value(); }
    // The played town's name, as the notice gives it.
    static std::string VillageName() {
        return SaveCodec::ReadHead(Files::Read(played / GameDataLocalStorge::FILE_NAME).value()).value().villageName;
    }
    // The notice said that the town came back at its level and where the damaged file is kept, which is as it was, and
    // the town is in the save again under its own account.
    void ExpectTheTownBack(const Outcome& outcome) const {
        EXPECT_THAT(outcome.printed, testing::HasSubstr(fmt::format(
                                         "came back from its last copy on the server: {}, level 12", VillageName())));
        EXPECT_THAT(outcome.printed, testing::HasSubstr((data / "gde3a4dskw.damaged-1").string()));
        EXPECT_THAT(outcome.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":12)"));
        EXPECT_EQ(Files::Read(save.string() + ".damaged-1"), damaged) << "kept as it was";
        EXPECT_EQ(Saved().playerId, SaveBuilder::PLAYER_ID);
        EXPECT_EQ(Saved().level, 12u);
    }

    static inline std::filesystem::path played;
    const std::filesystem::path data = MakeTempFolder() / "data";
    const std::filesystem::path save = data / GameDataLocalStorge::FILE_NAME;
    Bytes damaged;
};

void FlipAByteInTheMiddle(Bytes& file) { file[file.size() / 2] ^= 0x5a; }

TEST_F(PlayedTown, ADamagedSaveComesBackFromTheServersCopyUnderTheSameAccount) {
    const Outcome outcome = StartDamaged(FlipAByteInTheMiddle);
    ASSERT_TRUE(outcome.succeeded) << outcome.printed;
    ExpectTheTownBack(outcome);
    EXPECT_FALSE(Saved().pwd.empty()) << "the password, which an upload leaves out";
}

// A port on loopback where nothing listens, as for a friends' server that is down.
uint16_t DeadPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof(address);
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// The game is quit while the town waits for the server, which cannot be reached: no new town may take the place of
// the one that the server holds, and the next start asks for it again, with the damaged file left where it was put.
TEST_F(PlayedTown, ADamagedSaveQuitWhileItWaitsAsksAgainAtTheNextStart) {
    CopyPlayed();
    Bytes file = Files::Read(save).value();
    FlipAByteInTheMiddle(file);
    ASSERT_FALSE(Files::Replace(save, file));
    const Outcome waited =
        RunDrive(fmt::format("--data-dir '{}' --server 127.0.0.1:{}", data.string(), DeadPort()), "wait 30\nstate\n");
    ASSERT_TRUE(waited.succeeded) << waited.printed;
    EXPECT_THAT(waited.printed, testing::HasSubstr(R"("in_town":false)"));
    EXPECT_FALSE(std::filesystem::exists(save)) << "no town in the damaged one's place";
    EXPECT_EQ(Files::Read(save.string() + ".damaged-1"), file);

    const Outcome outcome = RunDrive(fmt::format("--data-dir '{}'", data.string()), kThroughTheNotice);
    ASSERT_TRUE(outcome.succeeded) << outcome.printed;
    EXPECT_THAT(outcome.printed, testing::HasSubstr("came back from its last copy on the server: "));
    EXPECT_THAT(outcome.printed, testing::HasSubstr((data / "gde3a4dskw.damaged-1").string()));
    EXPECT_THAT(outcome.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":12)"));
    EXPECT_EQ(Files::Read(save.string() + ".damaged-1"), file);
    EXPECT_FALSE(std::filesystem::exists(save.string() + ".damaged-2"));
    EXPECT_EQ(Saved().playerId, SaveBuilder::PLAYER_ID);
}

// Without a copy, or without an account that the damaged file still names, the player hears so and a new town begins.
TEST_F(PlayedTown, ADamagedSaveBeginsANewTownWhereTheServerHoldsNoCopy) {
    const Outcome outcome = StartDamaged([this](Bytes& file) {
        FlipAByteInTheMiddle(file);
        std::filesystem::remove_all(data / "server");
    });
    ASSERT_TRUE(outcome.succeeded) << outcome.printed;
    EXPECT_THAT(outcome.printed, testing::HasSubstr("no server holds a copy of your town, so a new town begins"));
    EXPECT_THAT(outcome.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":1)"));
    EXPECT_EQ(Files::Read(save.string() + ".damaged-1"), damaged);
    EXPECT_EQ(Saved().playerId, SaveBuilder::PLAYER_ID) << "the account, which the server still knows";
}

// A damaged file that names no account the own server lets in still has its town there: the game's own server keeps
// its store in the same folder, and knows whose towns it holds. Before, each began a new town under a new account,
// and an emptied file did so without a word.
struct NoAccountNamed {
    const char* test;
    void (*damage)(Bytes& file);
    friend void PrintTo(const NoAccountNamed& named, std::ostream* out) { *out << named.test; }
};

const NoAccountNamed kNoAccountNamed[] = {
    // As a copy that failed, a sync tool or a repair of the file system leaves it.
    {"Emptied", [](Bytes& file) { file.clear(); }},
    {"ZeroedHead", [](Bytes& file) { std::fill_n(file.begin(), 64, 0); }},
    {"RandomHead",
     [](Bytes& file) {
         std::mt19937 draw(62);
         std::generate_n(file.begin(), 64, [&] { return static_cast<uint8_t>(draw()); });
     }},
    // After the version, the time, the id and the password's length.
    {"WrongPassword", [](Bytes& file) { file[18] ^= 1; }},
    // Cut just after the id, and inside the password: the id still names the account.
    {"CutTo17", [](Bytes& file) { file.resize(17); }},
    {"CutTo24", [](Bytes& file) { file.resize(24); }},
};

class DamagedWithoutItsAccount : public PlayedTown, public testing::WithParamInterface<NoAccountNamed> {};

TEST_P(DamagedWithoutItsAccount, ComesBackFromTheOwnServersTown) {
    const Outcome outcome = StartDamaged(GetParam().damage);
    ASSERT_TRUE(outcome.succeeded) << outcome.printed;
    ExpectTheTownBack(outcome);

    // The town is the player's again: the next start goes in without a word, under the same account.
    const Outcome again = RunDrive(fmt::format("--data-dir '{}'", data.string()), "town\nstate\n");
    ASSERT_TRUE(again.succeeded) << again.printed;
    EXPECT_THAT(again.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":12)"));
    EXPECT_EQ(Saved().playerId, SaveBuilder::PLAYER_ID);
}

INSTANTIATE_TEST_SUITE_P(, DamagedWithoutItsAccount, testing::ValuesIn(kNoAccountNamed),
                         [](const auto& info) { return std::string(info.param.test); });

// Where the own server holds no town, an empty save has lost nothing, and a new town begins as for a new player.
TEST_F(PlayedTown, AnEmptySaveBeginsANewTownWhereTheOwnServerHoldsNone) {
    CopyPlayed();
    std::filesystem::remove_all(data / "server");
    ASSERT_FALSE(Files::Replace(save, Bytes()));
    const Outcome outcome = RunDrive(fmt::format("--data-dir '{}'", data.string()), "town\nstate\n");
    ASSERT_TRUE(outcome.succeeded) << outcome.printed;
    EXPECT_THAT(outcome.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":1)"));
    EXPECT_THAT(outcome.printed, testing::Not(testing::HasSubstr("UIPDamagedSave")));
    EXPECT_FALSE(std::filesystem::exists(save.string() + ".damaged-1"));
}

// A separate server's accounts are not the folder's: a file that names none, or one that the server refuses for its
// password, cannot find its town there, and the notice says so, not that no server holds a copy. The server knows the
// account, with its password, and its town, from a start before the damage, so the folder knows whose town it was:
// the notice says that the server hands it out only with the save's password. Before, it said "not even to tell whose
// town it was" there too.
class DamagedOnASeparateServer : public PlayedTown, public testing::WithParamInterface<NoAccountNamed> {
protected:
    // `notice` is what it must say.
    void ExpectANewTownSaying(const std::string& flags, const Bytes& file, std::string_view notice) {
        ASSERT_FALSE(Files::Replace(save, file));
        const Outcome outcome = RunDrive(flags, kThroughTheNotice);
        ASSERT_TRUE(outcome.succeeded) << outcome.printed;
        EXPECT_THAT(outcome.printed, testing::HasSubstr(notice));
        EXPECT_THAT(outcome.printed, testing::Not(testing::HasSubstr("no server holds a copy")));
        EXPECT_THAT(outcome.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":1)"));
        EXPECT_EQ(Files::Read(save.string() + ".damaged-1"), file);
    }
};

TEST_P(DamagedOnASeparateServer, SaysThatItsTownCannotBeFound) {
    const ServerProcess server(std::vector<std::string>{});
    const std::string flags = PlayOnceOn(server);
    Bytes file = Files::Read(save).value();
    GetParam().damage(file);
    ExpectANewTownSaying(flags, file, "gives your town back only with the password that was in the save");
}

// Where neither the file nor the folder names an account, as in a folder of an older game, nothing tells whose town it
// was.
TEST_F(DamagedOnASeparateServer, WhereNothingNamesTheAccountSaysSo) {
    const ServerProcess server(std::vector<std::string>{});
    const std::string flags = PlayOnceOn(server);
    std::filesystem::remove(data / "preferences.json");
    Bytes file = Files::Read(save).value();
    std::fill_n(file.begin(), 64, 0);
    ExpectANewTownSaying(flags, file, "not even to tell whose town it was");
}

// An emptied save among them: the folder knows which account played there, but not its password, which only the save
// held. Before, it began a new town without a word.
INSTANTIATE_TEST_SUITE_P(, DamagedOnASeparateServer, testing::ValuesIn(kNoAccountNamed),
                         [](const auto& info) { return std::string(info.param.test); });

// A friend's town was copied into the folder and played there, so that the folder's own server holds two towns; then
// the player's own save was put back and started once. Damaged so that it names no account that the server lets in,
// it must bring back the player's own town, named in the notice, and not the friend's. Before, the friend's came back
// from an emptied or cut save, and the folder played it from then on.
class TwoTownsInTheStore : public PlayedTown, public testing::WithParamInterface<NoAccountNamed> {
protected:
    static constexpr uint32_t FRIEND_ID = 700777;

    // The friend's town is Otherton, level 8, unless a look-alike of ours is asked for.
    void PlayTheFriendsTownThenOurs(bool startOursOnce = true, bool lookAlike = false) {
        CopyPlayed();
        const Bytes own = Files::Read(save).value();
        const std::filesystem::path friendsFolder = MakeTempFolder() / "friend";
        const int level = lookAlike ? 12 : 8;
        const std::string village = lookAlike ? VillageName() : "Otherton";
        const Outcome made = RunDrive(fmt::format("--level {} --player {} --village '{}' --data-dir '{}'", level,
                                                  FRIEND_ID, village, friendsFolder.string()),
                                      "town\n");
        ASSERT_TRUE(made.succeeded) << made.printed;
        std::filesystem::remove(save);
        std::filesystem::copy_file(friendsFolder / GameDataLocalStorge::FILE_NAME, save);
        const Outcome friends = RunDrive(fmt::format("--sync --data-dir '{}'", data.string()), "town\nwait 5\nstate\n");
        ASSERT_TRUE(friends.succeeded) << friends.printed;
        ASSERT_THAT(friends.printed, testing::HasSubstr(fmt::format(R"("level":{})", level)));
        ASSERT_FALSE(Files::Replace(save, own));
        ASSERT_EQ(PlayerStore(data / "server").AllUploadHeads().size(), 2u);
        if (!startOursOnce) return;
        const Outcome ours = RunDrive(fmt::format("--sync --data-dir '{}'", data.string()), "town\nwait 5\nstate\n");
        ASSERT_TRUE(ours.succeeded) << ours.printed;
        ASSERT_THAT(ours.printed, testing::HasSubstr(R"("level":12)"));
    }
};

TEST_P(TwoTownsInTheStore, BringBackThePlayersOwnTownNamedInTheNotice) {
    PlayTheFriendsTownThenOurs();
    Bytes file = Files::Read(save).value();
    GetParam().damage(file);
    ASSERT_FALSE(Files::Replace(save, file));
    damaged = file;
    const Outcome outcome = RunDrive(fmt::format("--sync --data-dir '{}'", data.string()), kThroughTheNotice);
    ASSERT_TRUE(outcome.succeeded) << outcome.printed;
    ExpectTheTownBack(outcome);
    EXPECT_THAT(outcome.printed, testing::Not(testing::HasSubstr("Otherton")));
}

// The player's own save put back, but damaged before it was ever started: the folder last played the friend's town,
// yet what is left of the file still names the player's own account, whose town the store holds.
TEST_F(TwoTownsInTheStore, ASaveDamagedBeforeItWasStartedAgainIsStillThePlayersOwn) {
    PlayTheFriendsTownThenOurs(false);
    Bytes file = Files::Read(save).value();
    file.resize(24);
    ASSERT_FALSE(Files::Replace(save, file));
    damaged = file;
    const Outcome outcome = RunDrive(fmt::format("--sync --data-dir '{}'", data.string()), kThroughTheNotice);
    ASSERT_TRUE(outcome.succeeded) << outcome.printed;
    ExpectTheTownBack(outcome);
}

INSTANTIATE_TEST_SUITE_P(, TwoTownsInTheStore, testing::ValuesIn(kNoAccountNamed),
                         [](const auto& info) { return std::string(info.param.test); });

// Where the store holds two towns and nothing in the folder tells whose the save was, no town comes back unasked: the
// player chooses by name and level, or begins anew.
TEST_F(TwoTownsInTheStore, WhoseTownNothingTellsIsTheOneThePlayerChooses) {
    PlayTheFriendsTownThenOurs();
    // A folder of an older game, which did not note who played there last.
    const std::filesystem::path prefs = data / "preferences.json";
    ASSERT_TRUE(std::filesystem::exists(prefs));
    std::filesystem::remove(prefs);
    const auto start = [&](std::string_view choice) {
        EXPECT_FALSE(Files::Replace(save, Bytes()));
        return RunDrive(fmt::format("--sync --data-dir '{}'", data.string()),
                        fmt::format("until UIPChooseTown/BtnAnew\nwait 2\ntree UIPChooseTown\ntap {}\n{}", choice,
                                    choice.ends_with("BtnAnew") ? "town\nstate\n" : kThroughTheNotice));
    };
    const std::string kept = fmt::format("Towns/Scroll View/Content/Town{}/BtnTown", 1);
    const Outcome chosen = start(fmt::format("UIPChooseTown/{}", kept));
    ASSERT_TRUE(chosen.succeeded) << chosen.printed;
    EXPECT_THAT(chosen.printed, testing::HasSubstr(fmt::format("{}, level 12", VillageName())));
    EXPECT_THAT(chosen.printed, testing::HasSubstr("Otherton, level 8"));
    EXPECT_THAT(chosen.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":12)"));
    EXPECT_EQ(Saved().playerId, SaveBuilder::PLAYER_ID);

    std::filesystem::remove(prefs);
    const Outcome anew = start("UIPChooseTown/BtnAnew");
    ASSERT_TRUE(anew.succeeded) << anew.printed;
    EXPECT_THAT(anew.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":1)"));
    EXPECT_NE(Saved().playerId, SaveBuilder::PLAYER_ID);
    EXPECT_NE(Saved().playerId, FRIEND_ID);
}

// A runner that kills the game outright once its log holds `line`. Each start begins the log anew, so the last run's
// is removed first: counted against it, a line that the run logs as often as the last one did was never seen.
std::string KillerOnceLogged(const std::filesystem::path& log, std::string_view line) {
    const std::filesystem::path killer = MakeTempFolder() / "killed";
    std::ofstream(killer) << fmt::format(
        "#!/bin/sh\nexec 3<&0\nrm -f '{0}'\n\"$@\" <&3 & game=$!\nfor _ in $(seq 600); do\n"
        "  grep -qs '{1}' '{0}' && break\n  sleep 0.1\ndone\n"
        "kill -KILL $game\nwait $game\n",
        log.string(), line);
    std::filesystem::permissions(killer, std::filesystem::perms::owner_all);
    return killer.string();
}

constexpr const char* kOurTownChosenFromTheNotice =
    "until UIPDamagedSave/BtnOthers\nwait 2\ntree UIPDamagedSave\ntap UIPDamagedSave/BtnOthers\n"
    "until UIPChooseTown/BtnAnew\nwait 2\ntree UIPChooseTown\n"
    "tap UIPChooseTown/Towns/Scroll View/Content/Town1/BtnTown\n";

// The friend last played in the folder, and the player's own save, put back, is emptied or zeroed before it is ever
// started: nothing is left to tell whose it was, and the friend's town comes back, as the folder names it. The notice
// that names it offers the other town too, and nothing is written in the save's place until the player has answered:
// closed or killed before, the next start asks again. Before, the friend's town was written at once, and every later
// start played it, with no word at all after a kill.
class FriendsTownGuessed : public TwoTownsInTheStore {};

TEST_P(FriendsTownGuessed, IsOfferedWithTheOthersAndWrittenOnlyOnceAnswered) {
    PlayTheFriendsTownThenOurs(false);
    Bytes file = Files::Read(save).value();
    GetParam().damage(file);
    ASSERT_FALSE(Files::Replace(save, file));
    damaged = file;
    const std::string flags = fmt::format("--sync --data-dir '{}'", data.string());

    const Outcome closed = RunDrive(flags, "until UIPDamagedSave/BtnOthers\nwait 2\ntree UIPDamagedSave\n");
    ASSERT_TRUE(closed.succeeded) << closed.printed;
    EXPECT_THAT(closed.printed, testing::HasSubstr("came back from its last copy on the server: Otherton, level 8"));
    EXPECT_THAT(closed.printed, testing::HasSubstr("Other towns"));
    EXPECT_FALSE(std::filesystem::exists(save)) << "written before the player answered";

    RunDrive(flags, "until UIPDamagedSave/BtnOthers\nwait 3600\n", "",
             KillerOnceLogged(data / "log.txt", "brought back from the server"));
    EXPECT_FALSE(std::filesystem::exists(save)) << "written before the player answered";
    EXPECT_FALSE(std::filesystem::exists(save.string() + ".damaged-2"));

    const Outcome chosen = RunDrive(flags, std::string(kOurTownChosenFromTheNotice) + kThroughTheNotice);
    ASSERT_TRUE(chosen.succeeded) << chosen.printed;
    EXPECT_THAT(chosen.printed, testing::HasSubstr("Otherton, level 8")) << "the choice offers both";
    ExpectTheTownBack(chosen);

    const Outcome again = RunDrive(flags, "town\nstate\n");
    ASSERT_TRUE(again.succeeded) << again.printed;
    EXPECT_THAT(again.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":12)"));
    EXPECT_THAT(again.printed, testing::Not(testing::HasSubstr("UIPDamagedSave")));
    EXPECT_EQ(Saved().playerId, SaveBuilder::PLAYER_ID);
}

INSTANTIATE_TEST_SUITE_P(, FriendsTownGuessed, testing::ValuesIn(std::span(kNoAccountNamed).first(2)),
                         [](const auto& info) { return std::string(info.param.test); });

// A friend's town of the same name and level as the player's: the choice page tells the two apart by when each was
// last played here and by its invite code. Before, it read "Testwick, level 12" twice. Nothing is written before the
// choice.
TEST_F(TwoTownsInTheStore, LookAlikesAreToldApartOnTheChoicePage) {
    PlayTheFriendsTownThenOurs(true, true);
    std::filesystem::remove(data / "preferences.json");
    ASSERT_FALSE(Files::Replace(save, Bytes()));
    const Outcome outcome = RunDrive(fmt::format("--sync --data-dir '{}'", data.string()),
                                     "until UIPChooseTown/BtnAnew\nwait 2\ntree UIPChooseTown\n");
    ASSERT_TRUE(outcome.succeeded) << outcome.printed;
    const std::string same = fmt::format("{}, level 12", VillageName());
    const std::regex told("Last played here 20[0-9-]+ [0-9:]+ · Invite code ([A-Z0-9]{7})");
    std::set<std::string> codes;
    for (auto each = std::sregex_iterator(outcome.printed.begin(), outcome.printed.end(), told);
         each != std::sregex_iterator(); ++each) {
        codes.insert((*each)[1]);
    }
    EXPECT_EQ(codes.size(), 2u) << outcome.printed;
    size_t names = 0;
    for (size_t at = outcome.printed.find(same); at != std::string::npos; at = outcome.printed.find(same, at + 1)) {
        ++names;
    }
    EXPECT_EQ(names, 2u) << outcome.printed;
    EXPECT_FALSE(std::filesystem::exists(save));
}

// A month after the last run, the friend's town comes back and the player asks for the others: the choice page says
// when each look-alike was last played here, which was before this run for both. Before, the friend's read as played
// just now, as the notice's own login, which asked the server for the town, counted as play.
TEST_F(TwoTownsInTheStore, TheTownThatCameBackIsNotSaidToHaveBeenPlayedJustNow) {
    PlayTheFriendsTownThenOurs(false, true);
    ASSERT_FALSE(Files::Replace(save, Bytes()));
    const Outcome outcome = RunDrive(fmt::format("--sync --away {} --data-dir '{}'", 30 * 86400, data.string()),
                                     "until UIPDamagedSave/BtnOthers\nwait 2\ntap UIPDamagedSave/BtnOthers\n"
                                     "until UIPChooseTown/BtnAnew\nwait 2\ntree UIPChooseTown\n");
    ASSERT_TRUE(outcome.succeeded) << outcome.printed;
    const std::regex told("Last played here (20[0-9]{2}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2})");
    std::vector<std::chrono::system_clock::time_point> shown;
    for (auto each = std::sregex_iterator(outcome.printed.begin(), outcome.printed.end(), told);
         each != std::sregex_iterator(); ++each) {
        std::tm date{};
        std::istringstream((*each)[1].str()) >> std::get_time(&date, "%Y-%m-%d %H:%M");
        date.tm_isdst = -1;
        shown.push_back(std::chrono::system_clock::from_time_t(std::mktime(&date)));
    }
    ASSERT_EQ(shown.size(), 2u) << outcome.printed;
    // Both were played minutes apart, in the runs before this one.
    EXPECT_LT(std::chrono::abs(shown[0] - shown[1]), std::chrono::days(1)) << outcome.printed;
    EXPECT_FALSE(std::filesystem::exists(save));
}

// A sound save that a separate server refuses, whose notice the game was killed before the player had read: the next
// start says it again, and only the start after the notice was closed goes in without a word. Before, the next start
// began a new level-1 town in silence.
TEST_F(PlayedTown, ARefusedSaveKilledBeforeItsNoticeWasClosedSaysItAgain) {
    const ServerProcess server(std::vector<std::string>{});
    const std::string flags = PlayOnceOn(server);
    const Bytes refused = SaveCodec::WithPassword(Files::Read(save).value(), "not-the-one-it-knows").value();
    ASSERT_FALSE(Files::Replace(save, refused));

    RunDrive(flags, "until UIPDamagedSave/BtnOk\nwait 3600\n", "",
             KillerOnceLogged(data / "log.txt", "refused save was moved"));
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_EQ(Files::Read(save.string() + ".refused-1"), refused);

    const Outcome told = RunDrive(flags, kThroughTheNotice);
    ASSERT_TRUE(told.succeeded) << told.printed;
    EXPECT_THAT(told.printed, testing::HasSubstr("The server did not accept your save"));
    EXPECT_THAT(told.printed, testing::HasSubstr((data / "gde3a4dskw.refused-1").string()));
    EXPECT_THAT(told.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":1)"));

    const Outcome after = RunDrive(flags, "town\nstate\n");
    ASSERT_TRUE(after.succeeded) << after.printed;
    EXPECT_THAT(after.printed, testing::Not(testing::HasSubstr("UIPDamagedSave")));
    EXPECT_THAT(after.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":1)"));
    EXPECT_EQ(Files::Read(save.string() + ".refused-1"), refused);
    EXPECT_FALSE(std::filesystem::exists(save.string() + ".refused-2"));
}

// After a restore, which gave the account a new password in the own store, the player puts back a sound copy of the
// save: it is this game's, signed, and starts its town. Before, it was refused and moved aside, and a new town began.
TEST_F(PlayedTown, ASoundBackupPutBackAfterARestoreStartsItsTown) {
    const Outcome restored = StartDamaged([](Bytes& file) { file.clear(); });
    ASSERT_TRUE(restored.succeeded) << restored.printed;
    ExpectTheTownBack(restored);
    const Bytes backup = Files::Read(played / GameDataLocalStorge::FILE_NAME).value();
    ASSERT_NE(Saved().pwd, SaveCodec::ReadHead(backup)->pwd) << "the restore gave the account a new password";
    ASSERT_FALSE(Files::Replace(save, backup));

    const Outcome outcome = RunDrive(fmt::format("--sync --data-dir '{}'", data.string()), "town\nstate\n");
    ASSERT_TRUE(outcome.succeeded) << outcome.printed;
    EXPECT_THAT(outcome.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":12)"));
    EXPECT_THAT(outcome.printed, testing::Not(testing::HasSubstr("UIPDamagedSave")));
    EXPECT_FALSE(std::filesystem::exists(save.string() + ".refused-1"));
    EXPECT_EQ(Saved().playerId, SaveBuilder::PLAYER_ID);
    EXPECT_EQ(Saved().pwd, SaveCodec::ReadHead(backup)->pwd);
}

// A sound save whose account a separate server refuses is never put aside for a new town in silence: the notice says
// so and where it is kept. Before, a level-1 town began without a word.
TEST_F(PlayedTown, ARefusedSaveGetsANoticeThatNamesWhereItIsKept) {
    const ServerProcess server(std::vector<std::string>{});
    const std::string flags = PlayOnceOn(server);
    const Bytes refused = SaveCodec::WithPassword(Files::Read(save).value(), "not-the-one-it-knows").value();
    ASSERT_FALSE(Files::Replace(save, refused));

    const Outcome outcome = RunDrive(flags, kThroughTheNotice);
    ASSERT_TRUE(outcome.succeeded) << outcome.printed;
    EXPECT_THAT(outcome.printed, testing::HasSubstr("The server did not accept your save"));
    EXPECT_THAT(outcome.printed, testing::HasSubstr((data / "gde3a4dskw.refused-1").string()));
    EXPECT_THAT(outcome.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":1)"));
    EXPECT_EQ(Files::Read(save.string() + ".refused-1"), refused);
}

// A damaged file kept from an earlier damage, whose town came back, is only kept: a player who then removes the save
// to begin anew gets a new town, and is not made to wait for the old account's. Before, the start took it up.
TEST_F(PlayedTown, ADamagedSaveOfAnEarlierStartIsOnlyKept) {
    const Outcome first = StartDamaged(FlipAByteInTheMiddle);
    ASSERT_TRUE(first.succeeded) << first.printed;
    ASSERT_THAT(first.printed, testing::HasSubstr(R"("level":12)"));
    std::filesystem::remove(save);

    const Outcome anew = RunDrive(fmt::format("--data-dir '{}'", data.string()), "town\nstate\n");
    ASSERT_TRUE(anew.succeeded) << anew.printed;
    EXPECT_THAT(anew.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":1)"));
    EXPECT_EQ(Files::Read(save.string() + ".damaged-1"), damaged);
    EXPECT_FALSE(std::filesystem::exists(save.string() + ".damaged-2"));
    EXPECT_NE(Saved().playerId, SaveBuilder::PLAYER_ID);
}

// When the save of the town that a store keeps uploads was last uploaded, by the save's own clock; 0 for none.
uint64_t UploadedAt(const std::filesystem::path& store) {
    const auto upload = PlayerStore(store).LastUpload(SaveBuilder::PLAYER_ID);
    const auto save = upload ? LzmaBlob::Decompress(upload->m_Data) : std::nullopt;
    const auto head = save ? SaveCodec::ReadHead(*save) : std::nullopt;
    return head ? head->timestamp : 0;
}

// Uploads lost with their connection leave the server's copy older than the save, which a damaged save would then
// come back as. The next start sends the save once as the town stands; before, only the next change of the town did.
// They are lost as a server loses an upload larger than it takes, which closes the connection: the town carries a
// day's list of gifts sent that no packing can shrink below the 16 KiB that this one takes. The town is played first
// on a server that takes it, then on the one that loses it, where it is killed, then on the first again.
TEST(UploadsLostWithTheirConnection, AreMadeGoodAtTheNextStart) {
    namespace fs = std::filesystem;
    const fs::path data = MakeTempFolder() / "data";
    const fs::path kept = MakeTempFolder() / "server";
    Platform::SetDataFolder(data);
    SaveBuilder()
        .AtLevel(12)
        .Edit([](PlayerDataFromLocal& save) {
            std::mt19937 draw(4);
            save.sendGiftPlayerList.resize(6000);
            for (uint32_t& id : save.sendGiftPlayerList) id = draw();
            // Today, by the servers' clock, which is the one on the wall; the drive starts no earlier than its save.
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            save.timestamp = save.sendGiftLastRefreshTime =
                std::chrono::duration_cast<std::chrono::seconds>(now).count();
        })
        .Install();
    const auto play = [&](uint16_t port, std::string_view commands) {
        const Outcome outcome =
            RunDrive(fmt::format("--data-dir '{}' --server 127.0.0.1:{}", data.string(), port), commands);
        EXPECT_TRUE(outcome.succeeded) << outcome.printed;
        return std::string(AsText(Files::Read(data / "log.txt").value_or(Bytes())));
    };

    play(ServerProcess(ServerProgram(), kept).Port(), "town\nwait 5\n");
    const uint64_t first = UploadedAt(kept);
    ASSERT_GT(first, 0u);
    // A game whose connection keeps failing may well be killed rather than quit: it is, once the losses are counted.
    const fs::path killer = MakeTempFolder() / "killed";
    std::ofstream(killer) << fmt::format(
        "#!/bin/sh\nexec 3<&0\n\"$@\" <&3 & game=$!\nfor _ in $(seq 600); do\n"
        "  grep -qs 'not uploaded again at this login' '{}' && break\n  sleep 0.1\ndone\n"
        "kill -KILL $game\nwait $game\n",
        (data / "log.txt").string());
    fs::permissions(killer, fs::perms::owner_all);
    const ServerProcess losing(std::vector<std::string>{"--largest-upload", "16"});
    RunDrive(fmt::format("--data-dir '{}' --server 127.0.0.1:{}", data.string(), losing.Port()),
             "town\nwait 60\nwait 3600\n", "", killer.string());
    const std::string lost(AsText(Files::Read(data / "log.txt").value_or(Bytes())));
    ASSERT_THAT(lost, testing::HasSubstr("not uploaded again at this login")) << "two uploads went into losses";
    ASSERT_THAT(lost, testing::Not(testing::HasSubstr("online step:"))) << "killed, not quit";
    const uint64_t saved = SaveCodec::ReadHead(Files::Read(data / GameDataLocalStorge::FILE_NAME).value())->timestamp;
    ASSERT_GT(saved, first);

    // Quit soon after, long before the first heartbeat, as a player may.
    const std::string next = play(ServerProcess(ServerProgram(), kept).Port(), "town\nwait 5\n");
    EXPECT_THAT(next, testing::HasSubstr("it is sent again"));
    EXPECT_GE(UploadedAt(kept), saved) << "the server's copy is as new as the save";
    // Once it has come through, the start after sends nothing more. Before, it did unless a heartbeat had been
    // answered after it.
    EXPECT_THAT(play(ServerProcess(ServerProgram(), kept).Port(), "town\nwait 5\n"),
                testing::Not(testing::HasSubstr("it is sent again")));
}

// A start on a disk that the player has all but filled says that the disk is full and how much room the game needs,
// and leaves the town as it was: with only kilobytes left, and after a content update, which copies the bundles again.
// Before, it said that the local server could not start ("disk I/O error"), or "UPDATE FAILED, PLEASE RETRY" at the
// title with no town.
TEST_F(PlayedTown, ANearlyFullDiskAtTheStartSaysSoAndLosesNoTown) {
    namespace fs = std::filesystem;
    const std::unique_ptr<SmallDisk> disk = SmallDisk::Mount(16 << 20);
    if (!disk) GTEST_SKIP() << "no tmpfs can be mounted here";
    for (const bool updated : {false, true}) {
        for (const uint64_t left : {0, 12 << 10, 48 << 10}) {
            SCOPED_TRACE(fmt::format("{} KiB left{}", left >> 10, updated ? ", after a content update" : ""));
            const fs::path folder = disk->Folder() / "data";
            disk->Fill(false);
            fs::remove_all(folder);
            fs::copy(played, folder, fs::copy_options::recursive);
            // A game whose content is newer than the folder's copies its bundles at the start.
            if (updated) fs::remove(folder / "rc");
            const Bytes town = Files::Read(folder / GameDataLocalStorge::FILE_NAME).value();
            disk->LeaveFree(left);

            const Outcome outcome = RunDrive(fmt::format("--sync --data-dir '{}'", folder.string()), "town\nstate\n");
            EXPECT_FALSE(outcome.succeeded);
            EXPECT_THAT(outcome.printed, testing::HasSubstr("the disk that holds its data folder is full"));
            EXPECT_THAT(outcome.printed, testing::ContainsRegex("needs [0-9.]+ [KM]B free to start, and [0-9]+ KB is"));
            EXPECT_THAT(outcome.printed, testing::Not(testing::HasSubstr("in_town")));
            EXPECT_EQ(Files::Read(folder / GameDataLocalStorge::FILE_NAME), town);
            EXPECT_FALSE(fs::exists(folder / "gde3a4dskw.damaged-1"));
        }
    }
    // With the room that it asked for, the same start goes into the town.
    disk->Fill(false);
    const Outcome roomy =
        RunDrive(fmt::format("--sync --data-dir '{}'", (disk->Folder() / "data").string()), "town\nstate\n");
    EXPECT_THAT(roomy.printed, testing::HasSubstr(R"("in_town":true,"online":true,"level":12)"));
}

// Mode 000 stops no one but root from reading, so root runs the drive as nobody, which reads the save as any player
// whose file has lost its permissions. The file is not damaged: the game must stop and say so, and leave it alone.
TEST_F(PlayedTown, AnUnreadableSaveStopsTheStartAndIsLeftAsItWas) {
    namespace fs = std::filesystem;
    CopyPlayed();
    const Bytes blob = Files::Read(save).value();
    // Nobody may go into the folders and write in them, as the player's own game may.
    for (const auto& entry : fs::recursive_directory_iterator(data)) fs::permissions(entry, fs::perms::all);
    fs::permissions(data, fs::perms::all);
    fs::permissions(data.parent_path(), fs::perms::all);
    fs::permissions(save, fs::perms::none);
    const std::string_view runner = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";

    const Outcome outcome = RunDrive(fmt::format("--data-dir '{}'", data.string()), "wait 5\nstate\n", "", runner);
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_THAT(outcome.printed,
                testing::HasSubstr(fmt::format("cannot read its save {} (Permission denied)", save.string())));
    EXPECT_THAT(outcome.printed, testing::Not(testing::HasSubstr("in_town")));
    EXPECT_EQ(Files::Read(save), blob);
    EXPECT_FALSE(fs::exists(save.string() + ".damaged-1"));
}

}  // namespace
}  // namespace tamwick
