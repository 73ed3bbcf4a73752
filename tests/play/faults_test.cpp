#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <random>

#include "drive/built_in.h"
#include "drive/monkey.h"
#include "drive/soundness.h"
#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/time_helper.h"
#include "items/item_mgr.h"
#include "net/game_session.h"
#include "net/net_code_mgr.h"
#include "net/receive_dispatcher.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "protocol/records/social.h"
#include "save/lzma_blob.h"
#include "save/secrets.h"
#include "save/signature.h"
#include "server/player_store.h"
#include "support/full_disk.h"
#include "support/hud_paths.h"
#include "support/play.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

constexpr double kDay = TimeHelper::SECONDS_PER_DAY;

// One short round of each fault. docs/reliability.md says how to run more.
class Faults : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        options.seed += GTEST_FLAG_GET(random_seed);
    }

    static SaveBuilder Grown(int level) { return Town(level).WithPlenty().Grown(); }
    static uint32_t Coins() { return PlayerMgr::instance().pCoin(); }
    static void EarnCoin() { ItemMgr::instance().AddItem(ItemId::Coin, 1); }

    static std::optional<PlayerDataFromLocal> OnDisk() {
        const auto blob = Files::Read(Platform::DataFolder() / GameDataLocalStorge::FILE_NAME);
        return blob ? SaveCodec::Read(*blob, BuiltIn::Lookups()) : std::nullopt;
    }

    void MonkeyAround(float seconds) { Monkey(Game()).Play(seconds); }

    void Restart() {
        StartTown();
        Soundness::CheckReloaded();
    }
};

TEST_F(Faults, AMonkeyInAGrownTown) {
    EarlierRun([&] {
        StartTown(Grown(12));
        MonkeyAround(100);
    });
    Restart();
}

TEST_F(Faults, AMonkeyInTheFirstSession) {
    EarlierRun([&] {
        Launch();
        MonkeyAround(200);
    });
    Restart();
}

TEST_F(Faults, AMonkeyInTheHouse) {
    EarlierRun([&] {
        StartTown(Grown(9));
        Tap(OnHud("*/BtnHouse"));
        MonkeyAround(40);
    });
    Restart();
}

// Bytes as a server might send them: mostly small numbers, so that counts stay within the message and ids come near
// the game's own, and now and then anything.
Bytes Scribble(std::mt19937& random, size_t size) {
    Bytes bytes(size);
    for (uint8_t& byte : bytes) {
        const unsigned draw = random() % 20;
        byte = static_cast<uint8_t>(draw < 11 ? 0 : draw < 16 ? 1 + random() % 4 : random() % 256);
    }
    return bytes;
}

template <class... Records>
constexpr std::array<wire::MSG_ID, sizeof...(Records)> IdsOf() {
    return {Records::ID...};
}

// What the server says of friends, gifts, visits and help, with any content and at any moment: what decodes is used
// or skipped, no error is logged, and the town holds and comes back as it was saved.
TEST_F(Faults, AServersWordOfFriendsAndHelpWithAnyContentLeavesTheTownSound) {
    using namespace wire;
    constexpr int kMessages = 600;
    constexpr size_t kLongest = 160;
    static constexpr auto kIds =
        IdsOf<G2C_FriendUnit, G2C_StrangerList, G2C_VisitOther, G2C_NotifyLikeNum, G2C_NotifyGift,
              G2C_NotifyPlayerBaseChange, G2C_NotifyHelpPatch, G2C_NotifyThankMail, G2C_NotifyOtherTrainLoad,
              G2C_NotifyOtherBoatOrderLoad, G2C_NotifyOtherExpeditionBeHelp, G2C_ExpeditionStart,
              G2C_GetBoatPointTopList, G2C_NotifySendGift, G2C_NotifyHelpTreeGrow, G2C_NotifyGivingTree>();
    EarlierRun([&] {
        StartTown(Grown(30));
        std::mt19937 random(options.seed);
        int decoded = 0;
        for (int sent = 1; sent <= kMessages; ++sent) {
            const PacketHead head{kIds[random() % kIds.size()], 0,
                                  random() % 4 == 0 ? static_cast<MSG_CODE>(random() % 40) : MSG_CODE::SUCCESS};
            Bytes body = GetBytes(head);
            std::ranges::copy(Scribble(random, random() % kLongest), back_inserter(body));
            try {
                ReceiveDispatcher::instance().OnRecv(GameSession::instance().pGSConn(), NetMessage(body), head);
                ++decoded;
            } catch (const DecodeError&) {
                // The game ends the connection then.
            }
            if (sent % 20 == 0) Wait(0.3f);
        }
        Wait(5);
        Soundness::CheckTown();
        EXPECT_GT(decoded, kMessages / 4) << "too few reached the game to say anything";
    });
    Restart();
}

// A friend's town with a few bytes of its save changed, and signed again as its game would: every block of a grown
// town (trains, boat, mine, fishing, expeditions, the giving tree, the house...) may come with ids, places, counts or
// times that no town of this game holds. The visit shows what it can and skips the rest without an error; the player's
// own town holds and comes back as it was saved.
TEST_F(Faults, VisitsToTownsWhoseSavesAreGarbledShowWhatTheyCanAndLeaveTheOwnTownSound) {
    constexpr uint32_t kFriend = 5000;
    constexpr int kVisits = 6;
    constexpr int kMostTries = 40;
    EarlierRun([&] {
        StartTown(Grown(30));
        PlayerDataFromLocal friendsTown = Grown(50).Build();
        friendsTown.playerId = kFriend;
        Bytes payload = SaveCodec::Write(friendsTown, GameDataLocalStorge::Lookups).value();
        payload.resize(payload.size() - Signature::SIZE);
        // The buildings and roads come first and fill most of a save; half the changes go to the blocks behind them.
        PlayerDataFromLocal bare = friendsTown;
        bare.buildingList.clear();
        bare.roadDataList.clear();
        const size_t behind = SaveCodec::Write(bare, GameDataLocalStorge::Lookups).value().size() - Signature::SIZE;
        std::mt19937 random(options.seed);
        VisitMgr& visits = VisitMgr::instance();
        int read = 0;
        for (int visit = 0; visit < kVisits; ++visit) {
            // Garbled, but still a save that reads: one that does not is turned away before any of it is used.
            Bytes save;
            for (int tries = 0; tries < kMostTries; ++tries) {
                Bytes garbled = payload;
                for (int changes = 1 + random() % 12; changes > 0; --changes) {
                    const uint8_t values[] = {0, 1, 2, 0x7F, 0x80, 0xFF, static_cast<uint8_t>(random())};
                    const size_t at = random() % 2 ? random() % garbled.size() : garbled.size() - 1 - random() % behind;
                    garbled[at] = values[random() % std::size(values)];
                }
                save = Signature::Sign(garbled, Secrets::SAVE_SALT);
                if (SaveCodec::Read(save, GameDataLocalStorge::Lookups)) break;
            }
            read += SaveCodec::Read(save, GameDataLocalStorge::Lookups).has_value();
            wire::G2C_VisitOther answer{.m_OtherPlayerId = kFriend, .m_HeadIcon = 3, .m_Level = 50};
            answer.m_GameData = LzmaBlob::Compress(save);
            visits.VisitOther(kFriend, {});
            visits.OnRecvVisitOther({.mMsgId = wire::MSG_ID::VISIT_OTHER}, answer);
            WaitUntilVisible("UIPVisitOtherMenu/BtnHome", 30);
            WaitUntil("the visited town stands", [&] { return !visits.pBuilding(); }, 120);
            // A few of its buildings touched, as a visitor does.
            for (int touch = 0; touch < 4 && !visits.pVisitBuildingList().empty(); ++touch) {
                const auto& built = visits.pVisitBuildingList();
                const Target building(built[random() % built.size()].m_GOBuilding);
                if (const auto point = building.TakeAim().point) Game().Tap(*point);
                Wait(1);
            }
            visits.BeginGoHome();
            WaitUntil("home", [] { return !UISystem::GetUIPage<UIPVisitOtherMenu>(); }, 60);
            Wait(1);
        }
        EXPECT_GE(read, kVisits / 2) << "too few garbled saves could be read to say anything";
        Soundness::CheckTown();
    });
    Restart();
}

// A stopped process has left on the disk just what a killed one would, so one run stands for many kills.
TEST_F(Faults, AKillWhileSavingLeavesTheLastSaveOrTheOneBefore) {
    constexpr int kKills = 2;
    constexpr int kStopsBeforeAKill = 100;
    EarlierRun([&] { StartTown(Grown(12)); });
    // The coins of the last save that was finished; every save has one more.
    void* shared = mmap(nullptr, sizeof(uint32_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto& saved = *new (shared) std::atomic<uint32_t>;
    std::mt19937 random(options.seed);

    for (int kills = 0; kills < kKills; ++kills) {
        const uint32_t atStart = saved = OnDisk().value().coinNum;
        const pid_t game = fork();
        if (game == 0) {
            // Should the test end first.
            alarm(600);
            // The kills must meet the game's own way of saving, which waits until the disk holds each save.
            Files::SetSyncing(true);
            for (Restart();; saved = Coins()) {
                EarnCoin();
                GameDataLocalStorge::instance().Write();
            }
        }
        while (saved == atStart) {
            ASSERT_EQ(waitpid(game, nullptr, WNOHANG), 0) << "the game did not start";
            usleep(1000);
        }
        for (int stops = 1; stops <= kStopsBeforeAKill; ++stops) {
            usleep(random() % 5000);
            kill(game, stops < kStopsBeforeAKill ? SIGSTOP : SIGKILL);
            waitpid(game, nullptr, WUNTRACED);
            const uint32_t coins = OnDisk().value_or(PlayerDataFromLocal()).coinNum;
            EXPECT_THAT(coins, testing::AnyOf(saved.load(), saved + 1));
            if (stops < kStopsBeforeAKill) kill(game, SIGCONT);
        }
    }
    Restart();
    EXPECT_GE(Coins(), saved);
}

// Past this size every file of the process refuses to grow, as on a full disk.
void LimitFiles(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(Faults, AFullDiskKeepsThePreviousSave) {
    const SaveBuilder town = Grown(12);
    const uint32_t coins = town.Build().coinNum;
    EarlierRun([&] {
        StartTown(town);
        GameDataLocalStorge::instance().Write();
        LimitFiles(std::mt19937(options.seed)() % 4000);
        EarnCoin();
        GameDataLocalStorge::instance().Write();
        Wait(0.5f);
        EXPECT_TRUE(Says("could not be saved")) << "the player must know";
        Skip(600);
        Wait(10);
        Game().Quit();
        LimitFiles(RLIM_INFINITY);
        EXPECT_TRUE(TakeError("The game was not saved"));
        TakeErrors();
    });
    EarlierRun([&] {
        LimitFiles(0);
        EXPECT_THROW(Launch(), StartFailure);
        LimitFiles(RLIM_INFINITY);
        TakeErrors();
    });
    Restart();
    EXPECT_EQ(Coins(), coins);
}

// The local server's store on a disk that fills: the upload is refused whole and the player is told, as of a save
// that failed; the save and the upload before stay; once there is room, uploads are kept again. Only SQLite's disk
// fills here, so the save itself still has room.
TEST_F(Faults, AFullDiskRefusesTheLocalServersCopyAndPlayGoesOn) {
    FullDisk::Install();
    StartTown(Grown(12));
    const auto uploadedCoins = [] {
        const auto upload = PlayerStore(Platform::DataFolder() / "server").LastUpload(SaveBuilder::PLAYER_ID);
        return upload ? std::optional(upload->m_Coin) : std::nullopt;
    };
    NetCodeMgr::instance().BeginUploadGameData();
    WaitUntil("the upload", [&] { return uploadedCoins() == Coins(); });
    const uint32_t uploaded = Coins();

    FullDisk::Set(true);
    EarnCoin();
    NetCodeMgr::instance().BeginUploadGameData();
    Wait(1);
    Look("store_refused");
    EXPECT_TRUE(SaysText("Common.NotSaved")) << "the player must know";
    EXPECT_TRUE(TakeError("The server could not keep what"));
    EXPECT_EQ(uploadedCoins(), uploaded);
    EXPECT_EQ(OnDisk().value().coinNum, Coins());

    FullDisk::Set(false);
    MonkeyAround(20);
    EarnCoin();
    NetCodeMgr::instance().BeginUploadGameData();
    WaitUntil("the upload once there is room", [&] { return uploadedCoins() == Coins(); });
}

class Calendar : public Faults, public testing::WithParamInterface<double> {};

TEST_P(Calendar, ASetDateLosesNothing) {
    const auto holdings = [] { return Soundness::Holdings(Soundness::LiveSave()); };
    EarlierRun(
        [&] {
            StartTown(Grown(12));
            const auto before = holdings();
            Game().Clock().ShiftCalendar(GetParam());
            Wait(10);
            Skip(120);
            EXPECT_EQ(holdings(), before);
        },
        GetParam());
    Restart();
    MonkeyAround(30);
}

INSTANTIATE_TEST_SUITE_P(Faults, Calendar, testing::Values(-kDay, 365 * kDay));

}  // namespace
}  // namespace tamwick
