#include <gmock/gmock.h>

#include <mutex>
#include <random>
#include <thread>

#include "protocol/records/session.h"
#include "server/game_service.h"
#include "server/local_server.h"
#include "server/player_store.h"
#include "server/server_process.h"
#include "support/frames.h"
#include "support/full_disk.h"
#include "support/logged.h"

namespace tamwick {
namespace {

using namespace std::chrono_literals;
using namespace wire;

constexpr uint64_t kMadeAt = 1'800'000'000, kHour = 3600;

// A town of that many KiB that no game reads: random bytes whose head claims more than any save unpacks to, so that
// the server keeps it unread, at no cost of unpacking.
C2G_UploadGameData UnreadTown(int kib, const std::string& name = "Stranger") {
    std::mt19937 draw(kib);
    Bytes data(size_t(kib) << 10);
    for (uint8_t& byte : data) byte = static_cast<uint8_t>(draw());
    std::fill(data.begin() + 5, data.begin() + 13, 0xFF);
    return {.m_Lvl = 5, .m_Name = name, .m_Data = std::move(data)};
}

// An in-process server on a virtual clock, whose store may take `storeSize` on the disk: the tables half of it, under
// so small a bound.
class StoreBound : public testing::Test {
protected:
    void Start(uint64_t storeSize) {
        m_Server.reset();
        m_Server.emplace(ServerOptions{
            .dataDir = m_Folder, .clock = [this] { return m_Now.load(); }, .limits = {.storeSize = storeSize}});
    }
    uint16_t Port() const { return m_Server->Port(); }

    // A new account from 127.0.0.`host`, logged in on `peer` as the game does, that uploads a town of that size.
    Account Bring(Peer& peer, int kib) {
        peer.Send(C2G_LoginGame{});
        const NetMessage made = peer.Receive().value();
        EXPECT_EQ(made.GetPacketHead()->mResultCode, MSG_CODE::LOGIN_REGISTER_SUCCESS);
        const Account account{made.GetPacketHead()->mPlayerId, made.Read<G2C_LoginGame>().m_GuestPwd};
        EXPECT_TRUE(peer.LogIn(account.id, account.password));
        peer.Send(UnreadTown(kib), account.id);
        EXPECT_TRUE(peer.Sync());
        return account;
    }

    // Whether the store still knows each, once the letting go that its last upload began is over.
    std::vector<bool> Known(const std::vector<Account>& accounts) {
        SettleTheStore();
        const PlayerStore store(m_Folder);
        std::vector<bool> known;
        for (const Account& account : accounts) known.push_back(store.Knows(account.id));
        return known;
    }
    // Until the store's tables are within their bound, or five seconds have passed.
    void SettleTheStore() {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (PlayerStore(m_Folder).TablesBytes() > Limits().StoredInAll() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
    }
    ServerLimits Limits() const { return {.storeSize = m_StoreSize}; }

    const std::filesystem::path m_Folder = MakeTempFolder();
    std::atomic<uint64_t> m_Now = kMadeAt;
    uint64_t m_StoreSize = 4 << 20;
    std::optional<LocalServer> m_Server;
};

// The first account came back two hours after it was made, the second is online, and the others log in once, each
// from an address of its own, and never again: as they push the store past its bound, those go, the oldest first,
// and neither of the first two does. One of them comes back after it was let go, is adopted as from a lost store
// (asked for its whole town under its own id), and its town is kept again.
TEST_F(StoreBound, LetsGoOfTheOldestAccountsThatNeverCameBackAndOfNoOther) {
    Start(m_StoreSize);
    Peer first(Port(), 2);
    const Account cameBack = Bring(first, 100);
    first.Close();
    m_Now += 2 * kHour;
    Peer again(Port(), 2);
    ASSERT_TRUE(again.LogIn(cameBack.id, cameBack.password));
    again.Close();
    Peer online(Port(), 3);
    const Account stays = Bring(online, 100);

    std::vector<Account> strangers;
    for (int host = 10; host < 40; ++host) {
        m_Now += 10;
        Peer stranger(Port(), host);
        strangers.push_back(Bring(stranger, 100));
        // Once more within the hour, as a game's lost connection does: no coming back.
        if (host == 10) ASSERT_TRUE(Peer(Port(), host).LogIn(strangers.back().id, strangers.back().password));
        const std::vector<bool> known = Known(strangers);
        ASSERT_TRUE(std::ranges::is_sorted(known)) << "not the oldest first, after " << strangers.size();
        ASSERT_THAT(Known({cameBack, stays}), testing::Each(true)) << "after " << strangers.size();
    }
    const std::vector<bool> known = Known(strangers);
    const auto letGo = std::ranges::count(known, false);
    fmt::print("{} of {} strangers' accounts let go; the store's tables take {:.2f} MiB of {:.2f}\n", letGo,
               strangers.size(), PlayerStore(m_Folder).TablesBytes() / kMiB, Limits().StoredInAll() / kMiB);
    EXPECT_GE(letGo, 10);
    EXPECT_LE(PlayerStore(m_Folder).TablesBytes(), Limits().StoredInAll());
    EXPECT_TRUE(WasLogged("let go of"));

    // Its game logs in as ever: the server does not know it, adopts it with its password and asks for its town.
    const Account& lost = strangers.front();
    Peer back(Port(), 10);
    back.Send(C2G_LoginGame{.mGuestPwd = lost.password}, lost.id);
    const NetMessage asked = back.Receive().value();
    EXPECT_EQ(asked.GetPacketHead()->mResultCode, MSG_CODE::LOGIN_REGISTER_SUCCESS);
    EXPECT_EQ(asked.GetPacketHead()->mPlayerId, lost.id);
    Peer whole(Port(), 10);
    ASSERT_TRUE(whole.LogIn(lost.id, lost.password));
    whole.Send(UnreadTown(20, "Back again"), lost.id);
    ASSERT_TRUE(whole.Sync());
    EXPECT_EQ(PlayerStore(m_Folder).LastUpload(lost.id).value().m_Name, "Back again");
}

// Every account in the store came back: past its bound, nothing may be let go, so it takes no new town and no larger
// one, says so once, and serves on: the known players log in, and a town no larger than its last is kept.
TEST_F(StoreBound, AStoreOfPlayersWhoAllCameBackTakesNoNewTownAndSaysSoOnce) {
    Start(m_StoreSize);
    std::vector<Account> players;
    for (int host = 2; host < 14; ++host) {
        Peer player(Port(), host);
        players.push_back(Bring(player, 1));
    }
    // Each comes back and goes again, so that only its coming back keeps it, and then uploads a larger town.
    m_Now += 2 * kHour;
    for (size_t each = 0; each < players.size(); ++each) {
        ASSERT_TRUE(Peer(Port(), 2 + static_cast<int>(each)).LogIn(players[each].id, players[each].password));
    }
    for (size_t each = 0; each < players.size(); ++each) {
        Peer player(Port(), 2 + static_cast<int>(each));
        ASSERT_TRUE(player.LogIn(players[each].id, players[each].password));
        player.Send(UnreadTown(200), players[each].id);
        ASSERT_TRUE(player.Sync());
    }
    for (const Account& each : players) EXPECT_TRUE(PlayerStore(m_Folder).Knows(each.id));
    EXPECT_GT(PlayerStore(m_Folder).TablesBytes(), Limits().StoredInAll());

    for (int host = 30; host < 33; ++host) {
        Peer newcomer(Port(), host);
        newcomer.Send(C2G_LoginGame{});
        EXPECT_EQ(newcomer.Receive().value().GetPacketHead()->mResultCode, MSG_CODE::LOGIN_NO_MORE_TOWNS);
    }
    const std::string logged = Logged();
    const std::string full = "every account in it has come back or is online";
    EXPECT_NE(logged.find(full), std::string::npos) << logged;
    EXPECT_EQ(logged.find(full), logged.rfind(full)) << "said once";

    Peer player(Port(), 2);
    ASSERT_TRUE(player.LogIn(players[0].id, players[0].password));
    player.Send(UnreadTown(250, "Larger"), players[0].id);
    player.Send(UnreadTown(200, "As large"), players[0].id);
    ASSERT_TRUE(player.Sync());
    EXPECT_EQ(PlayerStore(m_Folder).LastUpload(players[0].id).value().m_Name, "As large");
}

// The server starts on a store past its bound with the towns of players who all came back, as after a keeper lowered
// `--store-size`: a newcomer is refused for now, and no account is made only to be let go before its game logs in
// with it. Before, the newcomer's account was made, answered, and let go at once as the one account that had not come
// back, and its game's next login was refused, after it had spent its address's share twice.
TEST_F(StoreBound, ANewcomerOnAFullStoreIsRefusedRatherThanMadeAndLetGo) {
    {
        PlayerStore store(m_Folder);
        for (uint32_t id = 1; id <= 3; ++id) {
            store.Add(id, "came back");
            store.KeepUpload(id, UnreadTown(1024));
        }
        ASSERT_GT(store.TablesBytes(), Limits().StoredInAll());
    }
    Start(m_StoreSize);
    Peer newcomer(Port(), 2);
    newcomer.Send(C2G_LoginGame{});
    const NetMessage answer = newcomer.Receive().value();
    if (answer.GetPacketHead()->mResultCode == MSG_CODE::LOGIN_REGISTER_SUCCESS) {
        const Account made{answer.GetPacketHead()->mPlayerId, answer.Read<G2C_LoginGame>().m_GuestPwd};
        EXPECT_TRUE(PlayerStore(m_Folder).Knows(made.id)) << "made and let go before its game logged in";
    } else {
        EXPECT_EQ(answer.GetPacketHead()->mResultCode, MSG_CODE::LOGIN_NO_MORE_TOWNS);
    }
    EXPECT_TRUE(PlayerStore(m_Folder).NotComeBack(10).empty());
}

// A full disk refuses the letting go itself: the server says so, not that every account came back, takes no new
// account meanwhile, and lets go once the disk has room again.
TEST_F(StoreBound, ALettingGoThatTheDiskRefusesIsTriedAgain) {
    FullDisk::Install();
    {
        PlayerStore store(m_Folder);
        store.Add(GameService::kFirstIssuedId, "never came back", kMadeAt);
        store.KeepUpload(GameService::kFirstIssuedId, UnreadTown(3 * 1024));
    }
    Start(m_StoreSize);
    const auto newcomer = [&] {
        Peer peer(Port(), 2);
        peer.Send(C2G_LoginGame{});
        return peer.Receive().value().GetPacketHead()->mResultCode;
    };
    FullDisk::Set(true);
    EXPECT_EQ(newcomer(), MSG_CODE::LOGIN_NO_MORE_TOWNS);
    FullDisk::Set(false);
    EXPECT_TRUE(WasLogged("could not let go of old towns"));
    EXPECT_FALSE(WasLogged("every account in it has come back")) << Logged();
    std::this_thread::sleep_for(1100ms);
    EXPECT_EQ(newcomer(), MSG_CODE::LOGIN_REGISTER_SUCCESS);
    EXPECT_FALSE(PlayerStore(m_Folder).Knows(GameService::kFirstIssuedId));
}

// A player comes back two hours after its account was made, and while its password is checked on the pool, a
// stranger's town takes the store past its bound: the account whose login is under way stays, with its town, and the
// login is answered as the right one it is, which makes the account one that came back.
TEST_F(StoreBound, KeepsTheAccountWhoseLoginIsBeingChecked) {
    constexpr uint32_t kBack = GameService::kFirstIssuedId + 1;
    {
        PlayerStore store(m_Folder);
        store.Add(kBack, "its own", kMadeAt);
        store.KeepUpload(kBack, UnreadTown(1, "Its town"));
    }
    m_Now = kMadeAt + 2 * kHour;
    GameService service(
        ServerOptions{.dataDir = m_Folder, .clock = [this] { return m_Now.load(); }, .limits = Limits()});

    std::vector<NetMessage> answers;
    std::vector<GameService::Client::Work> checks;
    GameService::Client back{.from = "127.0.0.2",
                             .send = [&](const NetMessage& answer) { answers.push_back(answer); },
                             .order = 1,
                             .aside = [&](GameService::Client::Work work, auto) { checks.push_back(std::move(work)); }};
    service.Handle(back, NetMessage::Of(C2G_LoginGame{.mGuestPwd = "its own"}, kBack));
    ASSERT_EQ(checks.size(), 1u) << "checked on the pool";

    std::optional<NetMessage> made;
    GameService::Client stranger{
        .from = "127.0.0.3", .send = [&](const NetMessage& answer) { made = answer; }, .order = 2};
    service.Handle(stranger, NetMessage::Of(C2G_LoginGame{}));
    const uint32_t strangerId = made.value().GetPacketHead()->mPlayerId;
    service.Handle(stranger,
                   NetMessage::Of(C2G_LoginGame{.mGuestPwd = made->Read<G2C_LoginGame>().m_GuestPwd}, strangerId));
    ASSERT_EQ(stranger.playerId, strangerId);
    service.Handle(stranger, NetMessage::Of(UnreadTown(3 * 1024), strangerId));
    ASSERT_GT(PlayerStore(m_Folder).TablesBytes(), Limits().StoredInAll()) << "past the bound";
    EXPECT_TRUE(PlayerStore(m_Folder).Knows(kBack)) << "let go while its login was under way";

    checks.front()()();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.front().GetPacketHead()->mMsgId, MSG_ID::LOGIN_GAME);
    EXPECT_EQ(answers.front().GetPacketHead()->mResultCode, MSG_CODE::SUCCESS);
    EXPECT_EQ(back.playerId, kBack);
    EXPECT_EQ(PlayerStore(m_Folder).LastUpload(kBack).value().m_Name, "Its town");
    EXPECT_TRUE(PlayerStore(m_Folder).NotComeBack(10) == std::vector<uint32_t>{strangerId}) << "it came back";
}

// A newcomer's own account, from an address of its own: the seconds from its dialling to its town kept, or none
// if it was refused.
std::optional<double> NewcomerMakesItsTown(uint16_t port, int host) {
    const auto began = std::chrono::steady_clock::now();
    Peer newcomer(port, host);
    newcomer.Send(C2G_LoginGame{});
    const std::optional<NetMessage> made = newcomer.Receive();
    if (!made || made->GetPacketHead()->mResultCode != MSG_CODE::LOGIN_REGISTER_SUCCESS) return std::nullopt;
    const Account account{made->GetPacketHead()->mPlayerId, made->Read<G2C_LoginGame>().m_GuestPwd};
    if (!newcomer.LogIn(account.id, account.password)) return std::nullopt;
    newcomer.Send(UnreadTown(5, "Newcomer"), account.id);
    if (!newcomer.Sync()) return std::nullopt;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Each of `addresses` fresh addresses from 127.0.0.`first` on, on `threads` threads, asks for as many new accounts as
// it may in the hour, and `upload` does what it likes with each: how many were made.
int Crowd(uint16_t port, int first, int addresses, int threads,
          const std::function<void(Peer&, const Account&)>& upload = {}) {
    std::atomic<int> made = 0, next = 0;
    std::vector<std::jthread> crowd;
    for (int thread = 0; thread < threads; ++thread) {
        crowd.emplace_back([&] {
            for (int address; (address = next++) < addresses;) {
                for (int account = 0; account < ServerLimits{}.accountsPerAddressPerHour; ++account) {
                    Peer peer(port, first + address);
                    peer.Send(C2G_LoginGame{});
                    const std::optional<NetMessage> answer = peer.Receive();
                    if (!answer || answer->GetPacketHead()->mResultCode != MSG_CODE::LOGIN_REGISTER_SUCCESS) continue;
                    ++made;
                    if (upload) {
                        upload(peer, {answer->GetPacketHead()->mPlayerId, answer->Read<G2C_LoginGame>().m_GuestPwd});
                    }
                }
            }
        });
    }
    crowd.clear();
    return made;
}

// A thousand fresh addresses each bring the ten accounts that an address may in an hour, which a bound in all would
// have let ten of them use up: a newcomer from another makes its town all the same, within 5 s.
TEST(StoreUnderACrowd, ANewcomerMakesItsTownAfterAThousandAddressesBroughtTheirs) {
    constexpr int kAddresses = 1000;
    const ServerProcess server(std::vector<std::string>{});
    const auto began = std::chrono::steady_clock::now();
    const int made = Crowd(server.Port(), 2, kAddresses, 8);
    const double crowdSeconds = MsSince(began) / 1000;
    const std::optional<double> newcomer = NewcomerMakesItsTown(server.Port(), kAddresses + 2);
    fmt::print("{} addresses brought {} accounts in {:.1f} s; a newcomer made its town {:.3f} s after it dialled\n",
               kAddresses, made, crowdSeconds, newcomer.value_or(-1));
    EXPECT_EQ(made, kAddresses * ServerLimits{}.accountsPerAddressPerHour);
    ASSERT_TRUE(newcomer) << "the newcomer was refused";
    EXPECT_LT(*newcomer, 5);
}

// Fresh addresses bring their accounts, each uploading the largest town, three times what the store may take: its
// files stay within its bound all along, and a newcomer makes its town; the oldest of the crowd, let go, logs in again
// as its game would, is adopted and asked for its town, and that is kept.
class StoreUnderACrowdAt : public testing::TestWithParam<int> {};

TEST_P(StoreUnderACrowdAt, TheStoreStaysWithinItsBound) {
    const int largestKiB = GetParam();
    // The least that the server takes, or at 4096 KiB, what leaves the tables as much beside the room of the log and
    // of the uploads on their way.
    const int kStoreMiB = largestKiB > 1024 ? 128 : 64;
    const std::filesystem::path folder = MakeTempFolder();
    const ServerProcess server(
        ServerProgram(), folder,
        {"--store-size", std::to_string(kStoreMiB), "--largest-upload", std::to_string(largestKiB)});
    const C2G_UploadGameData town = UnreadTown(largestKiB - 1);
    const int addresses = 3 * kStoreMiB * 1024 / largestKiB / ServerLimits{}.accountsPerAddressPerHour + 1;
    std::mutex oldestMutex;
    std::optional<Account> oldest;
    double most = 0;
    int made = 0;
    {
        const StoreWatch watch(folder);
        made = Crowd(server.Port(), 2, addresses, 4, [&](Peer& peer, const Account& account) {
            if (!peer.LogIn(account.id, account.password)) return;
            {
                const std::scoped_lock lock(oldestMutex);
                if (!oldest) oldest = account;
            }
            peer.Send(town, account.id);
            peer.Sync();
        });
        std::this_thread::sleep_for(500ms);
        most = watch.Most();
    }
    const std::optional<double> newcomer = NewcomerMakesItsTown(server.Port(), addresses + 2);
    fmt::print(
        "at --largest-upload {}: {} accounts of {} addresses uploaded {:.0f} MiB; the store's files took {:.1f} "
        "MiB at most of its {} MiB, {:.1f} MiB after; a newcomer made its town in {:.3f} s\n",
        largestKiB, made, addresses, made * (largestKiB / 1024.0), most, kStoreMiB, StoreMiB(folder),
        newcomer.value_or(-1));
    EXPECT_EQ(made, addresses * ServerLimits{}.accountsPerAddressPerHour) << "an account let go before its first login";
    EXPECT_GE(made * (largestKiB / 1024.0), 2 * kStoreMiB);
    EXPECT_LE(most, kStoreMiB);
    ASSERT_TRUE(newcomer) << "the newcomer was refused";
    EXPECT_LT(*newcomer, 5);

    // From another address, since the crowd's has brought all it may this hour, and an adoption is brought too.
    ASSERT_TRUE(oldest);
    Peer back(server.Port(), addresses + 3);
    back.Send(C2G_LoginGame{.mGuestPwd = oldest->password}, oldest->id);
    const NetMessage asked = back.Receive().value();
    EXPECT_EQ(asked.GetPacketHead()->mResultCode, MSG_CODE::LOGIN_REGISTER_SUCCESS) << "not let go, or refused";
    EXPECT_EQ(asked.GetPacketHead()->mPlayerId, oldest->id);
    Peer whole(server.Port(), addresses + 3);
    ASSERT_TRUE(whole.LogIn(oldest->id, oldest->password));
    whole.Send(UnreadTown(5, "Back again"), oldest->id);
    ASSERT_TRUE(whole.Sync());
    EXPECT_EQ(PlayerStore(folder).LastUpload(oldest->id).value().m_Name, "Back again");
}

INSTANTIATE_TEST_SUITE_P(LargestUpload, StoreUnderACrowdAt, testing::Values(256, 4096),
                         [](const testing::TestParamInfo<int>& info) { return fmt::format("At{}KiB", info.param); });

}  // namespace
}  // namespace tamwick
