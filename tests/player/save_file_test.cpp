/*
 * Starts the game's save store on a folder whose save is sound, damaged, empty, refused or not a
 * plain file, and checks what then lies on disk, what the player holds and what was logged. A test
 * puts the file in place, Start loads it and prepares the player, EnterTown hands the loaded data
 * to the player, and only then does the store write. A file that cannot be used is renamed with a
 * suffix and a number, and its account may wait for a town from the server. That server is a set
 * of callbacks which a test installs before it starts.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <fstream>

#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "foundation/game_config.h"
#include "player/folder_lock.h"
#include "player/game_data_local_storge.h"
#include "player/local_storge_const.h"
#include "player/player_mgr.h"
#include "player/simple_ls_manager.h"
#include "save/sample_save.h"
#include "support/fake_tables.h"
#include "support/frames.h"
#include "support/logged.h"

namespace tamwick {
namespace {

namespace fs = std::filesystem;

// Tests call this again for the same data and compare the result with a file byte for byte, so
// equal data must always give equal bytes.
Bytes BlobOf(const PlayerDataFromLocal& data) { return SaveCodec::Write(data, SampleLookups()).value(); }

class SaveFile : public testing::Test {
protected:
    SaveFile() {
        // The template has player id 1, so the 0 that a new player is expected to have shows that
        // the id was cleared and not merely absent.
        PlayerDataFromLocal town = FullSave();
        town.playerId = 1;
        town.pwd.clear();
        const std::string blob(AsText(BlobOf(town)));
        UseTables({{"gde3a4dskw", blob}, {"n8qmapdwuqjdojge", blob}});
        // Reading needs the lookups that BlobOf writes with, for a building that they do not know
        // makes the whole save unusable.
        GameDataLocalStorge::Lookups = SampleLookups();
    }

    void StartWith(const Bytes& file) {
        ASSERT_FALSE(Files::Replace(path, file));
        Start();
    }
    // The order matters: the store has to be loaded before the player is prepared from it. A
    // failed assertion leaves only this helper, and the test that called it goes on.
    void Start() {
        ASSERT_TRUE(GameDataLocalStorge::DoInit());
        player.InitPlayerData();
        store.OnCheckUpdateFinish();
    }
    // Needed before a test expects Write to succeed, as a store whose town was not entered writes
    // nothing.
    void EnterTown() {
        player.InitByDataNew(store.pData());
        player.InitAllRecordsFromData(store.pData());
        GameConfig::IS_ENTER_GAME = true;
    }
    // No value means that there is no such file. An empty file gives empty bytes, and the two must
    // not be confused.
    std::optional<Bytes> SetAside(const std::string& suffix) { return Files::Read(path.string() + suffix); }

    const fs::path path = Platform::DataFolder() / "gde3a4dskw";
    GameDataLocalStorge& store = GameDataLocalStorge::instance();
    PlayerMgr& player = PlayerMgr::instance();
};

TEST_F(SaveFile, ANewPlayerGetsTheTemplateWithoutItsProgress) {
    Start();
    const PlayerDataFromLocal& data = store.pData();
    EXPECT_TRUE(player.pIsNewbiePlayer);
    EXPECT_EQ(player.pPlayerId, 0u);
    EXPECT_EQ(data.level, 1u);
    EXPECT_EQ(data.coinNum, FullSave().coinNum);
    // Progress goes while the template's wealth stays: the lists are emptied and the level is 1,
    // but the coins are those of the full save.
    EXPECT_TRUE(data.orderList.empty() && data.trainList.empty() && !data.boatOrderUnit && data.furnitureList.empty());
    EXPECT_EQ(data.buildingList.back().m_GoodsDoneList[1], 0) << "the hive's honey";
    using enum ERecordsType;
    EXPECT_EQ(data.recordList, (std::vector<RecordsDataUnit>{{HaveFarmlandCount, 3},
                                                             {HarvestFishCount, 0},
                                                             {HaveProductFactoryCount, 1},
                                                             {SetRoadCount, 2},
                                                             {HaveFriendsCount, 1}}));
    EXPECT_EQ(store.pSysFriendGameData()->playerId, 0u);
    EXPECT_EQ(store.pSysFriendGameData()->level, FullSave().level);

    // EnterTown was not called, so there is nothing of the player's to write yet.
    EXPECT_FALSE(store.Write());
    EXPECT_FALSE(fs::exists(path)) << "quitting now must leave the player new";
}

TEST_F(SaveFile, AReturningPlayerKeepsEverythingThatNobodyChanged) {
    StartWith(BlobOf(FullSave()));
    EXPECT_FALSE(player.pIsNewbiePlayer);
    EnterTown();
    player.AddCoin(5, false);
    // Gather is called during the write and may change the data on its way to the file. The coins
    // take another path, from the player, and both have to arrive.
    GameDataLocalStorge::Gather = [](PlayerDataFromLocal& data) { data.barnLvl = 7; };
    const auto blob = store.Write();

    EXPECT_EQ(Files::Read(path), blob);
    const auto written = GameDataLocalStorge::Read(*blob).value();
    PlayerDataFromLocal expected = FullSave();
    // The write stamps a time of its own, which the test cannot know beforehand. It is taken over
    // so that all the other fields can be compared at once.
    expected.timestamp = written.timestamp;
    expected.coinNum += 5;
    expected.barnLvl = 7;
    EXPECT_EQ(written, expected);
}

TEST_F(SaveFile, AFeatureThatFailsWhileSavingLeavesTheOldFile) {
    const Bytes file = BlobOf(FullSave());
    StartWith(file);
    EnterTown();
    // It throws after it has already emptied a list, so a store that wrote what it had by then
    // would lose every building.
    GameDataLocalStorge::Gather = [](PlayerDataFromLocal& data) {
        data.buildingList.clear();
        throw std::runtime_error("a building is gone");
    };
    EXPECT_FALSE(store.WriteForUpload());
    EXPECT_TRUE(TakeError("a building is gone"));
    EXPECT_TRUE(TakeError("not saved"));
    EXPECT_EQ(Files::Read(path), file);
}

TEST_F(SaveFile, ASaveWithoutAnAccountIsNotWrittenOver) {
    PlayerDataFromLocal town = FullSave();
    town.playerId = 0;
    StartWith(BlobOf(town));
    EXPECT_TRUE(player.pIsNewbiePlayer);
    // Player id 0 means no account, so a new town is begun. It will be written to the same path,
    // and the old bytes must have been moved away by then.
    EXPECT_EQ(SetAside(".unclaimed-1"), BlobOf(town));
}

TEST_F(SaveFile, ThePasswordStaysInAFileThatOnlyItsOwnerCanRead) {
    StartWith(BlobOf(FullSave()));
    EnterTown();
    player.SavePlayerData();
    const auto uploaded = GameDataLocalStorge::Read(store.WriteForUpload().value());

    auto own = GameDataLocalStorge::Read(Files::Read(path).value());
    // The exchange checks the password and empties it in one step. What is left must equal the
    // upload, which therefore has everything but the password.
    EXPECT_EQ(std::exchange(own->pwd, ""), "hunter2");
    EXPECT_EQ(uploaded, own);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(SimpleLSManager::HasKey("GUEST_PWD"));
    EXPECT_FALSE(WasLogged("hunter2"));
}

TEST_F(SaveFile, ADamagedFileIsMovedAsideWithoutReplacingAnEarlierOne) {
    // With the first name taken, the store has to go on to the next free number.
    ASSERT_FALSE(Files::Replace(path.string() + ".damaged-1", Bytes{1}));
    Bytes cut = BlobOf(FullSave());
    // One byte less is enough to make the file damaged, while the account and password at its head
    // can still be read.
    cut.pop_back();
    StartWith(cut);
    EXPECT_EQ(SetAside(".damaged-1"), Bytes{1});
    EXPECT_EQ(SetAside(".damaged-2"), cut);
    EXPECT_TRUE(WasLogged(".damaged-2"));
    EXPECT_EQ(store.pDamaged()->keptAs, path.string() + ".damaged-2");
}

// The account that a damaged file names waits for the server's copy of its town, which must be its own signed save.
TEST_F(SaveFile, ADamagedSaveTakesBackOnlyItsOwnSignedTown) {
    Bytes cut = BlobOf(FullSave());
    cut.pop_back();
    StartWith(cut);
    ASSERT_TRUE(store.pAwaitingUpload());
    EXPECT_EQ(player.pPlayerId, FullSave().playerId);
    EXPECT_EQ(player.pGuestPwd, "hunter2");

    // This town is written correctly but belongs to the next player id, whereas the other refused
    // one is the right town with a single bit changed in its last byte.
    PlayerDataFromLocal another = FullSave();
    another.playerId += 1;
    Bytes broken = SaveCodec::WithoutPassword(BlobOf(FullSave())).value();
    broken.back() ^= 1;
    for (const Bytes& refused : {SaveCodec::WithoutPassword(BlobOf(another)).value(), broken}) {
        // A refusal changes nothing: the account goes on waiting, so a right upload can still
        // follow.
        EXPECT_FALSE(store.TakeUpload(refused));
        EXPECT_TRUE(store.pAwaitingUpload());
        EXPECT_FALSE(fs::exists(path));
    }
    // An upload that carries a password of its own, which no upload of ours does, must not change the account's.
    PlayerDataFromLocal otherPassword = FullSave();
    otherPassword.pwd = "mallory";
    EXPECT_TRUE(store.TakeUpload(BlobOf(otherPassword)));
    EXPECT_FALSE(store.pAwaitingUpload());
    EXPECT_FALSE(player.pIsNewbiePlayer);
    EXPECT_EQ(store.pData().level, FullSave().level);
    EXPECT_FALSE(fs::exists(path)) << "not before the player has seen whose town it is";
    EXPECT_TRUE(fs::exists(path.string() + ".waiting"));
    // Until this call the town is held in memory and the mark beside the save stays. Now the file
    // is written, with the password that was read from the damaged one, and the mark goes.
    store.KeepTheTownBroughtBack();
    EXPECT_EQ(GameDataLocalStorge::Read(Files::Read(path).value()), FullSave()) << "with its password again";
    EXPECT_FALSE(fs::exists(path.string() + ".waiting"));
}

// What lies in the save's place, as the log names it, and how to put it there. Each once hung the game, crashed it
// or lost every later save.
struct Misplaced {
    const char* test;
    std::string_view named;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the path
    // as an argument.
    void (*make)(const fs::path& path);

    // GoogleTest finds this by its name and prints the case's name instead of the bytes of the
    // struct.
    friend void PrintTo(const Misplaced& place, std::ostream* out) { *out << place.test; }
};

// Opening a pipe to read waits until someone writes to it, so the store has to learn what kind of
// file it has before it opens it.
const Misplaced kMisplaced[] = {
    {"Pipe", "a pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"HugeSparseFile", "far more than any town",
     [](const fs::path& path) {
         std::ofstream(path).put('x');
         // 64 << 30 bytes are 64 GiB, too many for an int, hence the wider type. The file has only
         // its length, and takes up hardly any disk.
         fs::resize_file(path, uintmax_t{64} << 30);
     }},
    {"Folder", "a folder", [](const fs::path& path) { fs::create_directory(path); }},
    {"DanglingLink", "which is not there",
     [](const fs::path& path) { fs::create_symlink(path.string() + ".gone", path); }},
};

class SaveInTheWay : public SaveFile, public testing::WithParamInterface<Misplaced> {};

TEST_P(SaveInTheWay, IsMovedAsideUnreadAndSavingGoesOn) {
    GetParam().make(path);
    Start();
    EXPECT_TRUE(player.pIsNewbiePlayer);
    EXPECT_TRUE(WasLogged(GetParam().named));
    // The plain fs::exists follows links and would call the dangling one absent. symlink_status
    // looks at the link itself, and below it also tells a real file from a link to one.
    EXPECT_TRUE(fs::exists(fs::symlink_status(path.string() + ".damaged-1")));
    EnterTown();
    EXPECT_TRUE(store.Write());
    EXPECT_FALSE(TakeError("not saved"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
}

INSTANTIATE_TEST_SUITE_P(, SaveInTheWay, testing::ValuesIn(kMisplaced),
                         [](const auto& info) { return std::string(info.param.test); });

TEST_F(SaveFile, AnEmptyFileIsNamedInTheLogAndThenWrittenOver) {
    // No account is noted for this folder, so an empty file holds nothing to mourn and is not
    // moved. With an account noted, the same file counts as damaged.
    StartWith({});
    EXPECT_TRUE(player.pIsNewbiePlayer);
    EXPECT_TRUE(WasLogged("is empty"));
    EnterTown();
    EXPECT_TRUE(GameDataLocalStorge::Read(store.Write().value()));
    EXPECT_GT(fs::file_size(path), 0u);
}

TEST_F(SaveFile, ALeftOutPartKeepsTheFileAsItWasOnceARun) {
    const Bytes file = BlobOf(FullSave());
    StartWith(file);
    // Two parts are left out, but the file is copied once, before anything is written over it.
    // Each part still has its own line in the log.
    store.LeftOut("road at (1, 2)");
    store.LeftOut("order 77");
    EXPECT_EQ(SetAside(".kept-1"), file);
    EXPECT_FALSE(SetAside(".kept-2"));
    EXPECT_TRUE(WasLogged("road at (1, 2) was left out") && WasLogged("order 77 was left out"));
}

TEST_F(SaveFile, ASaveThatTheTablesCannotExplainIsMovedAsideWithItsAccount) {
    PlayerDataFromLocal data = FullSave();
    data.buildingList = {{1, 9999}};
    // This lookup calls any building a decoration, so the writer accepts number 9999. The file is
    // sound and signed, and fails only when it is read with the fixture's lookups.
    const Bytes blob = SaveCodec::Write(data, {[](int, int) { return EBuildingConfigType::Decorate1; }}).value();
    StartWith(blob);
    EXPECT_EQ(SetAside(".damaged-1"), blob);
    EXPECT_TRUE(store.pAwaitingUpload());
    EXPECT_EQ(player.pPlayerId, data.playerId) << "from the signed head";
    // Gives up waiting for the server's town. The town starts again from level 1, but under the
    // account that is already known.
    store.BeginAnew();
    EXPECT_TRUE(player.pIsNewbiePlayer);
    EXPECT_EQ(store.pData().level, 1u);
    EXPECT_EQ(player.pPlayerId, data.playerId) << "the account, of which the server has no town";
}

TEST_F(SaveFile, ARefusedLoginMovesTheSaveAside) {
    StartWith(BlobOf(FullSave()));
    store.OnLoginInvalidIdOrPwd();
    EXPECT_EQ(SetAside(".refused-1"), BlobOf(FullSave()));
    // The mark holds only the name of the file put aside, without its folder, while keptAs has the
    // full path.
    EXPECT_EQ(SetAside(".waiting"), ToBytes("gde3a4dskw.refused-1")) << "told again after a kill";
    ASSERT_TRUE(store.pDamaged()) << "the player is told";
    EXPECT_TRUE(store.pDamaged()->refused);
    EXPECT_EQ(store.pDamaged()->keptAs, path.string() + ".refused-1");
    EXPECT_TRUE(player.pIsNewbiePlayer);
    EXPECT_EQ(store.pData().level, 1u);
}

// The game's own server as a damaged save meets it: the towns it holds, the one account whose password it takes, and
// each account that it let in with a new password.
struct OwnServerHolding {
    std::vector<GameDataLocalStorge::Town> towns;
    // No test here sets it, so the password in a damaged file is not accepted, and the store has
    // to get a new one through letIn.
    std::optional<GameDataLocalStorge::Account> admitted;
    std::vector<uint32_t> letIn;

    // The callbacks point at this object, so it must stay in place for as long as the store may
    // call them. Towns are read at each call, and later changes to the list are seen.
    void Install() {
        GameDataLocalStorge::OwnServerOfTheFolder = {
            .admits =
                [this](const auto& account) {
                    return admitted && admitted->playerId == account.playerId && admitted->pwd == account.pwd;
                },
            .towns = [this] { return towns; },
            .letIn =
                [this](uint32_t playerId) {
                    // Noted at each call, so a test can tell not only who was let in but also that
                    // nobody was let in twice.
                    letIn.push_back(playerId);
                    return std::optional(GameDataLocalStorge::Account{playerId, "new"});
                },
            .takeSignedSave = [](const auto&) {},
        };
    }
};

// Whose town a damaged save asks the own server for: the one that what is left of the file names, where it holds
// that, then the folder's own, then its only town; with several and none known, the player's choice.
struct WhoseTown {
    const char* test;
    uint32_t lastPlayed;           // in the folder's preferences, or 0
    bool cut;                      // the file ends inside its password, else it is emptied
    size_t towns;                  // the store holds towns of 7, 8 and 9, the first so many
    std::optional<uint32_t> asks;  // the account that logs in, none for the choice
    friend void PrintTo(const WhoseTown& each, std::ostream* out) { *out << each.test; }
};

// The first two rows differ only in the file. Both have 8 noted and the same three towns, but the
// cut file still names its own account and wins, while the empty one leaves the choice to the
// note.
const WhoseTown kWhoseTown[] = {
    {"TheOneTheFileStillNamesFirst", 8, true, 3, FullSave().playerId},
    {"ThenTheFoldersOwn", 8, false, 3, 8},
    {"ThenTheOnlyTown", 0, false, 1, 7},
    {"TheFoldersOwnOverTheOnlyTown", 8, false, 2, 8},
    {"SeveralAndNoneKnownAreChosenAmong", 0, false, 3, std::nullopt},
    // The folder's own account has no town there: the only one may be a friend's.
    {"TheOnlyTownOfAnotherIsChosenOrNot", 5, false, 1, std::nullopt},
};

class SaveOnTheOwnServer : public SaveFile, public testing::WithParamInterface<WhoseTown> {};

TEST_P(SaveOnTheOwnServer, AsksForTheRightTown) {
    const WhoseTown& each = GetParam();
    OwnServerHolding own;
    for (const uint32_t id : {7u, 8u, 9u}) own.towns.push_back({id, fmt::format("Town {}", id), id});
    own.towns.resize(each.towns);
    // The own server has to hold the town that the cut file names, or the store would pass over
    // that account.
    if (each.cut) own.towns.push_back({FullSave().playerId, "Ours", 30});
    own.Install();
    // Has to come before the start, which is when the note is read.
    if (each.lastPlayed != 0) LocalStorgeConst::SavePlayerId(each.lastPlayed);
    Bytes file = BlobOf(FullSave());
    // The first 24 bytes still hold the player id but not the whole password.
    file.resize(each.cut ? 24 : 0);
    StartWith(file);

    if (each.asks) {
        EXPECT_TRUE(store.pAwaitingUpload());
        EXPECT_EQ(player.pPlayerId, *each.asks);
        EXPECT_EQ(player.pGuestPwd, "new");
        EXPECT_EQ(own.letIn, std::vector{*each.asks}) << "one account, given a new password";
        return;
    }
    ASSERT_TRUE(store.pChoosing());
    EXPECT_FALSE(store.pAwaitingUpload());
    EXPECT_EQ(player.pPlayerId, 0u) << "nobody logs in before the player has chosen";
    EXPECT_EQ(store.pDamaged()->choices.size(), each.towns);
    EXPECT_TRUE(own.letIn.empty());
    // Town 7 is the first in the list, so it is there in each of the rows that get this far.
    store.ChooseTown(7);
    EXPECT_TRUE(store.pAwaitingUpload());
    EXPECT_EQ(player.pPlayerId, 7u);
    EXPECT_EQ(own.letIn, std::vector{7u});
    // A refused login prepares the save again, and goes by the choice.
    store.OnLoginInvalidIdOrPwd();
    EXPECT_FALSE(store.pChoosing());
}

INSTANTIATE_TEST_SUITE_P(, SaveOnTheOwnServer, testing::ValuesIn(kWhoseTown),
                         [](const auto& info) { return std::string(info.param.test); });

TEST_F(SaveFile, APlayerWhoChoosesNoTownBeginsANewOneAndHearsNoMore) {
    OwnServerHolding own{.towns = {{7, "Seven", 7}, {8, "Eight", 8}}};
    own.Install();
    StartWith({});
    ASSERT_TRUE(store.pChoosing());
    // No value is an answer too: the choice is closed, no account is let in, and the player starts
    // with id 0.
    store.ChooseTown(std::nullopt);
    EXPECT_FALSE(store.pChoosing());
    EXPECT_TRUE(player.pIsNewbiePlayer);
    EXPECT_EQ(player.pPlayerId, 0u) << "a new account";
    EXPECT_TRUE(store.pDamaged()->choseAnew);
    EXPECT_TRUE(own.letIn.empty());
}

// The own server guessed whose town it was, and holds another: the notice offers both, and the player may take the
// other in its place, whose account then logs in anew. Only the town that the player keeps is written.
TEST_F(SaveFile, ATownThatCameBackAmongOthersMayBeTradedForAnother) {
    OwnServerHolding own{.towns = {{7, "Seven", 7}, {8, "Eight", 8}}};
    own.Install();
    // Two towns are held, and this note is what makes the store ask for 8 without a question.
    LocalStorgeConst::SavePlayerId(8);
    StartWith({});
    ASSERT_TRUE(store.pAwaitingUpload());
    const auto uploadOf = [](uint32_t playerId) {
        PlayerDataFromLocal town = FullSave();
        town.playerId = playerId;
        return SaveCodec::WithoutPassword(BlobOf(town)).value();
    };
    ASSERT_TRUE(store.TakeUpload(uploadOf(8)));
    // The list has both towns, so the one that has just come back is among them.
    EXPECT_EQ(store.pDamaged()->others.size(), 2u);

    // Town 8 is dropped though it had already arrived. As nobody had kept it, no file was written,
    // and 7 goes through the same steps: let in, uploaded, kept.
    store.ChooseAgain(7);
    EXPECT_TRUE(store.pAwaitingUpload());
    EXPECT_EQ(player.pPlayerId, 7u);
    EXPECT_EQ(own.letIn, (std::vector<uint32_t>{8, 7}));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(store.TakeUpload(uploadOf(7)));
    store.KeepTheTownBroughtBack();
    EXPECT_EQ(SaveCodec::ReadHead(Files::Read(path).value())->playerId, 7u);
    EXPECT_EQ(LocalStorgeConst::GetPlayerId(), 7u) << "the folder's town now";
}

// A sound save, which this game signed, is the own server's to take with its password; the account that last wrote
// the file is kept for the next damage.
TEST_F(SaveFile, ASoundSaveIsTakenByTheOwnServerAndNotedAsTheFoldersTown) {
    std::vector<GameDataLocalStorge::Account> taken;
    // This server knows no towns and lets nobody in, so whatever is taken must have come from the
    // sound save itself.
    GameDataLocalStorge::OwnServerOfTheFolder = {
        .admits = [](const auto&) { return false; },
        .towns = [] { return std::vector<GameDataLocalStorge::Town>{}; },
        .letIn = [](uint32_t) { return std::optional<GameDataLocalStorge::Account>(); },
        .takeSignedSave = [&](const auto& account) { taken.push_back(account); },
    };
    StartWith(BlobOf(FullSave()));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].playerId, FullSave().playerId);
    EXPECT_EQ(taken[0].pwd, "hunter2");
    // Loading alone does not make the account the folder's own. That happens with the first
    // successful write below.
    EXPECT_EQ(LocalStorgeConst::GetPlayerId(), 0u) << "not before the town is written";
    EnterTown();
    ASSERT_TRUE(store.Write());
    EXPECT_EQ(LocalStorgeConst::GetPlayerId(), FullSave().playerId);
}

// On a separate server the folder knows which account played there, but not its password: an emptied save is
// damaged there too, and the notice says that its town cannot be found.
TEST_F(SaveFile, AnEmptiedSaveWhereATownWasPlayedIsDamagedOnASeparateServer) {
    // Without callbacks the store has nobody to ask for towns or a new password, so the noted id
    // can be shown to the player but cannot log in.
    GameDataLocalStorge::OwnServerOfTheFolder = {};
    LocalStorgeConst::SavePlayerId(FullSave().playerId);
    StartWith({});
    ASSERT_TRUE(store.pDamaged());
    EXPECT_TRUE(store.pDamaged()->accountUnknown);
    EXPECT_EQ(store.pDamaged()->lockedOut, FullSave().playerId) << "the folder still knows whose town it was";
    EXPECT_EQ(SetAside(".damaged-1"), Bytes());
    EXPECT_TRUE(player.pIsNewbiePlayer);
}

TEST_F(SaveFile, AFullDiskKeepsTheOldFile) {
    StartWith(BlobOf(FullSave()));
    EnterTown();
    player.AddCoin(5, false);

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit goes down to 100 bytes. The hard limit stays, since an ordinary process
    // could not raise it again afterwards.
    const rlimit tiny{100, usual.rlim_max};
    // A write past the limit raises this signal, which ends the process by default. Ignored, it
    // leaves the write to fail with an error that the store can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    int told = 0;
    GameDataLocalStorge::SaveFailed.Connect(Forever, [&told] { ++told; });
    store.Write();
    // Put back before anything is checked, so that no other file the test process writes is cut
    // short.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_TRUE(TakeError("not saved"));
    EXPECT_EQ(told, 1);
    // The old bytes, without the five coins: a failed write must not have touched the file.
    EXPECT_EQ(Files::Read(path), BlobOf(FullSave()));
    store.Write();
    EXPECT_EQ(told, 1) << "a save that succeeds";
}

TEST_F(SaveFile, ASecondGameOnTheFolderIsTurnedAway) {
    const FolderLock firstGame(Platform::DataFolder());
    EXPECT_FALSE(GameDataLocalStorge::DoInit());
    EXPECT_TRUE(TakeError("already running"));
    // Set by hand, so that the write is refused because of the folder's lock and not because no
    // town was entered.
    GameConfig::IS_ENTER_GAME = true;
    EXPECT_FALSE(store.Write());
}

TEST_F(SaveFile, WorkerResultsArriveInOrderOneAFrame) {
    std::vector<Bytes> results;
    const auto keep = [&results](const Bytes&, const Bytes& output) { results.push_back(output); };
    // This job fails, and its callback still comes, with empty output. Were it skipped, the next
    // result would take its place.
    GameDataLocalStorge::Decompress(ToBytes("not a blob"), {Forever, keep});
    GameDataLocalStorge::Compress(ToBytes("town"), {Forever, keep});
    store.WaitForWorker();
    RunFrames();
    // Both jobs are done by now, yet one run of frames delivers one result. The vector compared
    // with holds a single empty element.
    EXPECT_EQ(results, std::vector<Bytes>(1));
    RunFrames();
    ASSERT_EQ(results.size(), 2u);

    GameDataLocalStorge::Decompress(results[1], {Forever, keep});
    store.WaitForWorker();
    RunFrames();
    EXPECT_EQ(AsText(results.back()), "town");
}

}  // namespace
}  // namespace tamwick
