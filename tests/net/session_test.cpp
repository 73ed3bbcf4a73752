#include <atomic>
#include <random>

#include "engine/base/files.h"
#include "engine/base/time.h"
#include "foundation/game_config.h"
#include "net/net_code_mgr.h"
#include "net/net_fixture.h"
#include "net/receive_dispatcher.h"
#include "net/server_discovery.h"
#include "player/game_data_local_storge.h"
#include "player/player_mgr.h"
#include "protocol/records/guild.h"
#include "protocol/records/player_data.h"
#include "protocol/records/social.h"
#include "save/lzma_blob.h"
#include "server/player_store.h"
#include "support/logged.h"

namespace tamwick {
namespace {

using namespace wire;
using testing::ElementsAre;

// The whole client against the real server, with a town that stands as soon as the player data arrives.
class Session : public NetTest {
protected:
    Session() {
        GameDataLocalStorge::DoInit();
        m_Server.emplace(m_Options);
        m_Options.port = m_Server->Port();
        ServerDiscovery::SetRootServer({.port = m_Options.port});
        m_Discovery.InitRootDirEntry(false);

        m_Session.town.initedFromData = [] { return GameConfig::IS_ENTER_GAME; };
        m_Session.town.allBuildingInitFinish = m_Session.town.initedFromData;
        m_Dispatcher.Route<G2C_PlayerData>([](const G2C_PlayerData&) { GameConfig::IS_ENTER_GAME = true; });
        m_Discovery.ServerChosen.Connect(Forever, [this] {
            ++m_ResourceUpdates;
            m_OnUpdateFinish();
        });
    }

    void AfterFrame() override { GameDataLocalStorge::instance().WaitForWorker(); }

    void EnterTown() {
        m_Discovery.BeginResolveDNS();
        ASSERT_TRUE(Within(10, [] { return GameConfig::IS_ENTER_GAME; }));
    }

    // Has the next login go to a socket of the test's, and returns that end of the connection.
    TestSocket LogInAt(const TestSocket& listener) {
        m_OnUpdateFinish = [&] {
            m_Session.SetGameServer({.port = listener.Port()}, 1);
            m_Session.StartLoginGame();
            m_Session.StartLoginGame();
        };
        m_Discovery.BeginResolveDNS();
        Wait(2);
        TestSocket peer = listener.Accept();
        EXPECT_EQ(NextId(peer), MSG_ID::LOGIN_GAME);
        return peer;
    }

    static MSG_ID NextId(TestSocket& peer) { return peer.Receive().value().GetPacketHead().value().mMsgId; }
    std::optional<C2G_UploadGameData> Stored() { return PlayerStore(m_Options.dataDir).LastUpload(m_Player.pPlayerId); }

    static PlayerDataFromLocal SaveOnDisk() {
        return GameDataLocalStorge::Read(Files::Read(GameDataLocalStorge::instance().pPath()).value()).value();
    }

    GameSession& m_Session = GameSession::instance();
    ServerDiscovery& m_Discovery = ServerDiscovery::instance();
    ReceiveDispatcher& m_Dispatcher = ReceiveDispatcher::instance();
    NetCodeMgr& m_Client = NetCodeMgr::instance();
    PlayerMgr& m_Player = PlayerMgr::instance();
    std::function<void()> m_OnUpdateFinish = [] { GameSession::instance().StartLoginGame(); };
    int m_ResourceUpdates = 0;
};

TEST_F(Session, ANewPlayerRegistersAndLogsIn) {
    std::vector<float> bar;
    m_Discovery.Progressed.Connect(Forever, [&](float value) { bar.push_back(value); });
    EnterTown();

    EXPECT_TRUE(GameConfig::ONLINE());
    EXPECT_TRUE(PlayerStore(m_Options.dataDir).PasswordMatches(m_Player.pPlayerId, m_Player.pGuestPwd));
    EXPECT_FALSE(WasLogged(m_Player.pGuestPwd));
    EXPECT_NEAR(m_Client.pNowServerTime(), Time::Unix(), 1.5);
    EXPECT_EQ(m_ResourceUpdates, 1);
    EXPECT_TRUE(std::ranges::is_sorted(bar)) << "the second discovery leaves the update page alone";
}

TEST_F(Session, AServerStartedLateIsFound) {
    m_Server.reset();
    m_Discovery.BeginResolveDNS();
    Wait(12);
    m_Server.emplace(m_Options);
    EXPECT_TRUE(Within(8, [] { return GameConfig::IS_ENTER_GAME; }));
}

TEST_F(Session, PlayIsSavedWhileTheServerIsGoneAndUploadedWhenItIsBack) {
    EnterTown();
    int pagesWanted = 0;
    m_Session.LoginPageWanted.Connect(Forever, [&] { ++pagesWanted; });
    m_Server.reset();
    Wait(1);
    EXPECT_FALSE(GameConfig::ONLINE());

    m_Player.AddCoin(123, false);
    m_Client.BeginUploadGameDataDelay(1);
    Wait(7);
    EXPECT_EQ(SaveOnDisk().coinNum, 123);
    EXPECT_FALSE(Stored());

    m_Server.emplace(m_Options);
    ASSERT_TRUE(Within(8, [] { return GameConfig::ONLINE(); }));
    Wait(0.2f);
    const C2G_UploadGameData upload = Stored().value();
    EXPECT_EQ(upload.m_Coin, 123);
    EXPECT_EQ(GameDataLocalStorge::Read(LzmaBlob::Decompress(upload.m_Data).value()).value().coinNum, 123);
    EXPECT_EQ(pagesWanted, 0);
    EXPECT_EQ(m_ResourceUpdates, 1);
}

// The server's store, past its bound, let go of this town's account while its game was away, as it does of accounts
// that have not come back since they were made: the game logs in as ever, is adopted under its own id with its
// password, and uploads its whole town, which the server keeps again.
TEST_F(Session, ATownWhoseAccountTheServerLetGoComesBackWhole) {
    EnterTown();
    const uint32_t id = m_Player.pPlayerId;
    m_Player.AddCoin(321, false);
    m_Client.BeginUploadGameDataDelay(1);
    ASSERT_TRUE(Within(8, [&] { return Stored() && Stored()->m_Coin == 321; }));
    m_Server.reset();
    {
        PlayerStore store(m_Options.dataDir);
        store.LetGo(id);
        ASSERT_FALSE(store.Knows(id));
    }
    m_Server.emplace(m_Options);
    ASSERT_TRUE(Within(20, [&] { return Stored().has_value(); }));
    EXPECT_EQ(m_Player.pPlayerId, id);
    EXPECT_TRUE(PlayerStore(m_Options.dataDir).PasswordMatches(id, m_Player.pGuestPwd));
    const C2G_UploadGameData upload = Stored().value();
    EXPECT_EQ(upload.m_Coin, 321);
    EXPECT_EQ(GameDataLocalStorge::Read(LzmaBlob::Decompress(upload.m_Data).value()).value().coinNum, 321);
    EXPECT_TRUE(GameConfig::ONLINE());
}

TEST_F(Session, ABurstOfChangesMakesOneUpload) {
    EnterTown();
    int writes = 0;
    GameDataLocalStorge::Gather = [&](PlayerDataFromLocal&) { ++writes; };
    for (int i = 0; i < 10; ++i) {
        m_Client.BeginUploadGameDataDelay(1);
        Wait(0.2f);
    }
    EXPECT_EQ(writes, 0);
    Wait(3);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(Stored());
}

TEST_F(Session, AFailedFirstConnectStillTurnsTheSoundOnOnce) {
    int switched = 0;
    std::vector<std::string> failures;
    m_Player.AudioSwitched.Connect(Forever, [&](bool music, bool) { switched += music; });
    m_Session.LoginFailed.Connect(Forever, [&](const std::string& key) { failures.push_back(key); });
    m_OnUpdateFinish = [&] {
        m_Session.SetGameServer({.port = TestSocket::Listen().Port()}, 1);
        m_Session.StartLoginGame();
    };
    EnterTown();
    EXPECT_THAT(failures, ElementsAre("UIPLogin.T4"));
    EXPECT_EQ(switched, 1);
}

TEST_F(Session, AWrongPasswordLeadsToANewAccount) {
    PlayerStore(m_Options.dataDir).Add(500, "right");
    m_Player.pPlayerId = 500;
    m_Player.pGuestPwd = "wrong";
    EnterTown();
    EXPECT_GT(m_Player.pPlayerId, 500);
}

// A town that the server does not know, whose password it cannot keep (a damaged save's), can never get in under
// that account, however often the game asks: it is refused as a wrong password is, and the game begins a new town at
// once rather than saying that it was turned away and asking again for good.
TEST_F(Session, AnUnknownTownWithAPasswordThatTheServerCannotKeepLeadsToANewAccount) {
    std::vector<std::string> told;
    m_Session.TurnedAway.Connect(Forever, [&](const std::string& textKey) { told.push_back(textKey); });
    m_Player.pPlayerId = 600;
    m_Player.pGuestPwd = "p\xC3\xA4sswort";
    EnterTown();
    EXPECT_THAT(told, testing::IsEmpty());
    EXPECT_NE(m_Player.pPlayerId, 600);
}

// The server takes no more towns from this address this hour: the game hears why at once, logs it once, asks again
// by itself, and gets in once the hour is out.
TEST_F(Session, ATownThatTheServerTakesNoMoreOfForNowHearsWhyAndGetsInOnceItMay) {
    static std::atomic<uint64_t> hoursLater = 0;
    m_Server.reset();
    m_Options.limits.accountsPerAddressPerHour = 1;
    m_Options.clock = [] { return static_cast<uint64_t>(Time::Unix()) + hoursLater * 3600; };
    m_Server.emplace(m_Options);
    {
        TestSocket earlier = TestSocket::ConnectTo(m_Options.port);
        earlier.Send(C2G_LoginGame{});
        ASSERT_EQ(earlier.Receive().value().GetPacketHead()->mResultCode, MSG_CODE::LOGIN_REGISTER_SUCCESS);
    }
    std::vector<std::string> told;
    int letIn = 0;
    m_Session.TurnedAway.Connect(Forever, [&](const std::string& textKey) { told.push_back(textKey); });
    m_Session.LetIn.Connect(Forever, [&] { ++letIn; });

    m_Discovery.BeginResolveDNS();
    ASSERT_TRUE(Within(5, [&] { return !told.empty(); }));
    EXPECT_EQ(told.front(), "UIPLogin.NoMoreTowns");
    Wait(10);
    EXPECT_GE(told.size(), 3u) << "it asks again";
    EXPECT_THAT(told, testing::Each(testing::Eq("UIPLogin.NoMoreTowns")));
    EXPECT_FALSE(GameConfig::IS_ENTER_GAME);
    EXPECT_EQ(m_ResourceUpdates, 1) << "the update is not done again";
    const std::string logged = Logged();
    const std::string refusal = "does not take the town in for now (result 19)";
    EXPECT_EQ(logged.find(refusal), logged.rfind(refusal)) << "logged once";
    EXPECT_EQ(letIn, 0);

    hoursLater = 1;
    EXPECT_TRUE(Within(10, [] { return GameConfig::IS_ENTER_GAME; }));
    EXPECT_EQ(letIn, 1);
    m_Server.reset();
}

// A server from before the refusal said why gives result 2 for it: the game says that it was turned away, in words
// of no cause, and asks again as it does for the other.
TEST_F(Session, AnOlderServersRefusalIsSaidTooAndAskedAgain) {
    const TestSocket listener = TestSocket::Listen();
    TestSocket older = LogInAt(listener);
    std::vector<std::string> told;
    m_Session.TurnedAway.Connect(Forever, [&](const std::string& textKey) { told.push_back(textKey); });
    older.Send(G2C_LoginGame{}, 0, MSG_CODE::LOGIN_FAIL);
    ASSERT_TRUE(Within(1, [&] { return !told.empty(); }));
    EXPECT_EQ(told.front(), "UIPLogin.TurnedAway");
    // The next try goes where the directory points, to the server that takes it.
    EXPECT_TRUE(Within(10, [] { return GameConfig::IS_ENTER_GAME; }));
}

TEST_F(Session, ADirectoryThatNeverAnswersIsHungUpOnAndAskedAgain) {
    const TestSocket listener = TestSocket::Listen();
    ServerDiscovery::SetRootServer({.port = listener.Port()});
    m_Discovery.InitRootDirEntry(false);
    m_Discovery.BeginResolveDNS();
    Wait(16);

    TestSocket first = listener.Accept();
    EXPECT_EQ(NextId(first), MSG_ID::GET_DIR_SERVER_INFO);
    EXPECT_FALSE(first.Receive());
    listener.Accept().Send(RD2C_GetDirServerInfo{{{.m_Ip = {127, 0, 0, 1}, .m_Port = m_Options.port}}});
    EXPECT_TRUE(Within(5, [] { return GameConfig::IS_ENTER_GAME; }));
}

TEST_F(Session, TheFirstRootToAnswerIsTakenWithoutWaitingForASilentOne) {
    const TestSocket silent = TestSocket::Listen();
    ServerDiscovery::SetRootServer({.port = silent.Port()});
    m_Discovery.InitRootDirEntry(false);
    m_Discovery.AddRootDirEntry("127.0.0.1", "127.0.0.1", m_Options.port);
    m_Discovery.BeginResolveDNS();
    EXPECT_TRUE(Within(3, [] { return GameConfig::IS_ENTER_GAME; }));
    EXPECT_EQ(m_Discovery.ProxyUseIdxState(), "100");
}

TEST_F(Session, AClosedOrOutdatedServiceStopsTheStart) {
    std::vector<std::string> notices;
    m_Discovery.ServiceClosed.Connect(Forever, [&] { notices.push_back("closed"); });
    m_Discovery.UpgradeRequired.Connect(Forever, [&](const std::string& url) { notices.push_back(url); });
    for (const char* upgradeUrl : {"", "https://new.test"}) {
        m_Options.directory = {.closed = true, .upgradeUrl = upgradeUrl};
        m_Server.emplace(m_Options);
        m_Discovery.BeginResolveDNS();
        Wait(10);
    }
    EXPECT_THAT(notices, ElementsAre("closed", "https://new.test"));
    EXPECT_EQ(m_ResourceUpdates, 0);
}

TEST_F(Session, AnsweredHeartbeatsKeepTheConnectionAndSilenceEndsIt) {
    const TestSocket listener = TestSocket::Listen();
    TestSocket peer = LogInAt(listener);
    const uint32_t conn = m_Session.pGSConn();
    peer.Send(G2C_LoginGame{}, 500);
    Wait(42);  // The first heartbeat leaves at 30 seconds.
    EXPECT_EQ(NextId(peer), MSG_ID::HEARTBEAT);
    peer.Send(G2C_Heartbeat{});
    Wait(28);
    EXPECT_EQ(m_Session.pGSConn(), conn);

    EXPECT_TRUE(Within(10, [] { return !GameConfig::ONLINE(); }));
    EXPECT_TRUE(Within(2, [] { return GameConfig::ONLINE(); })) << "back through the directory";
}

TEST_F(Session, AConnectionLostBeforeTheAnswerDoesNotRepeatTheResourceUpdate) {
    LogInAt(TestSocket::Listen());
    EXPECT_TRUE(Within(5, [] { return GameConfig::IS_ENTER_GAME; }));
    EXPECT_EQ(m_ResourceUpdates, 1);
}

TEST_F(Session, EventsWaitForAConnectionAndSendersDoNot) {
    EXPECT_FALSE(m_Client.BeginUploadEvent("first", 1));
    m_Client.BeginVisitOther(7);
    const TestSocket listener = TestSocket::Listen();
    TestSocket peer = LogInAt(listener);
    m_Client.BeginUploadUpgradeBarn(true);  // Refused.
    EXPECT_TRUE(m_Client.BeginUploadEvent("second", 2));
    m_Client.BeginUploadTrainItemToHelp(7, 8, 256 + 9);
    Wait(0.1f);

    EXPECT_EQ(peer.Receive().value().Read<C2G_UploadEvent>().m_Event, "first");
    EXPECT_EQ(peer.Receive().value().Read<C2G_UploadEvent>().m_Event, "second");
    EXPECT_EQ(peer.Receive().value().pBackData(),
              (Bytes{0x90, 0x15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 9}));
}

// A save that the server does not take goes into a loss of the connection each time it is sent, as one that a slow
// network cannot carry in time did. After two such losses in a row a login no longer sends it again, and the player
// is told; the game stays online.
TEST_F(Session, ASaveThatKeepsGoingIntoALostConnectionIsNotSentAgainAtEachLogin) {
    int heldBack = 0, logins = 0;
    m_Session.UploadHeldBack.Connect(Forever, [&] { ++heldBack; });
    m_Session.LoggedBackIn.Connect(Forever, [&] { ++logins; });
    EnterTown();
    // Past the largest upload that the server takes.
    GameDataLocalStorge::Gather = [largest = m_Options.limits.largestUpload](PlayerDataFromLocal& save) {
        std::mt19937 draw(3);
        save.sendGiftPlayerList.resize(largest / sizeof(uint32_t));
        for (uint32_t& each : save.sendGiftPlayerList) each = draw();
    };
    const int loginsBefore = logins;
    m_Client.BeginUploadGameData();

    ASSERT_TRUE(Within(30, [&] { return heldBack > 0; }));
    EXPECT_EQ(logins - loginsBefore, NetCodeMgr::kCutsBeforeHoldingBack);
    Wait(10);
    EXPECT_EQ(logins - loginsBefore, NetCodeMgr::kCutsBeforeHoldingBack);
    EXPECT_EQ(heldBack, 1);
    EXPECT_TRUE(GameConfig::ONLINE());
    EXPECT_TRUE(WasLogged("not uploaded again"));

    // Once the save fits again, the next change sends it; once the server has spoken after it, a login sends the save
    // again as before.
    GameDataLocalStorge::Gather = {};
    m_Player.AddCoin(5, false);
    m_Client.BeginUploadGameData();
    ASSERT_TRUE(Within(5, [&] { return Stored() && Stored()->m_Coin == m_Player.pCoin(); }));
    m_Session.BeginHeartbeat();
    Wait(1);
    m_Player.AddCoin(7, false);
    m_Server.reset();
    m_Server.emplace(m_Options);
    ASSERT_TRUE(Within(10, [&] { return Stored() && Stored()->m_Coin == m_Player.pCoin(); }));
    EXPECT_EQ(heldBack, 1);
}

// The server forgets an acknowledged gift at the next upload; a save taken before the gift came must not be that one.
TEST_F(Session, AnAcknowledgementWaitsForTheSavesTakenBeforeIt) {
    const TestSocket listener = TestSocket::Listen();
    TestSocket peer = LogInAt(listener);
    GameConfig::IS_ENTER_GAME = true;
    m_Client.BeginUploadGameData();
    m_Client.BeginUploadCollectGift(9, 7);
    m_Client.BeginUploadCollectThankMail(4);
    Wait(0.5f);
    EXPECT_EQ(NextId(peer), MSG_ID::UPLOAD_GAME_DATA);
    EXPECT_EQ(NextId(peer), MSG_ID::COLLECT_GIFT);
    EXPECT_EQ(NextId(peer), MSG_ID::COLLECT_THANK_MAIL);
    // With no save on its way, it goes at once.
    m_Client.BeginUploadCollectHelp(3, 7);
    Wait(0.1f);
    EXPECT_EQ(NextId(peer), MSG_ID::COLLECT_HELP);
    GameConfig::IS_ENTER_GAME = false;
}

TEST_F(Session, SendersPutTheirArgumentsInWireOrder) {
    const TestSocket listener = TestSocket::Listen();
    TestSocket peer = LogInAt(listener);
    const auto expectSent = [&](int id, const Bytes& fields) {
        Wait(0.1f);
        const NetMessage message = peer.Receive().value();
        EXPECT_EQ(message.GetPacketHead().value().mMsgId, static_cast<MSG_ID>(id));
        EXPECT_EQ(Bytes(message.pBackData().begin() + PacketHead::GetSize(), message.pBackData().end()), fields) << id;
    };

    m_Client.BeginAskBeFriend("ABCDEFGHI");
    expectSent(5505, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 'B', 'C', 'D', 'E', 'F', 'G'});
    m_Client.BeginDelFriend(7);
    expectSent(5505, {5, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    m_Client.BeginUploadTrainThankItemHelper(7, 2, 3);
    expectSent(5524, {7, 0, 0, 0, 0, 2, 3, 0, 0});
    m_Client.BeginUploadBoatOrderThankItemHelper(7, 2, 3);
    expectSent(5524, {7, 0, 0, 0, 1, 0, 0, 2, 3});
    m_Client.BeginExpeditionStartToHelp(2, 7);
    expectSent(5528, {2, 0, 0, 0, 7, 0, 0, 0});
    m_Client.BeginUploadEditCooperative(
        {.m_Name = "Oaks", .m_MainLanguage = 2, .m_Type = 3, .m_NeedLvl = 9, .m_Badge = {4, 5, 6, 7}});
    expectSent(5532, {0, 4, 0, 'e', 'd', 'i', 't', 0, 0, 2, 3, 9, 0, 0, 0, 0, 4, 5, 6, 7});
    m_Client.BeginChangeCooMemberRight(7, 2, "hi");
    expectSent(5543, {7, 0, 0, 0, 2, 2, 0, 'h', 'i'});
    m_Client.BeginCooGiveItem(9, 0x102, true, 3, 4, 5);
    expectSent(5551, {9, 0, 0, 0, 2, 1, 1, 3, 0, 4, 0, 5, 0});
}

TEST_F(Session, MessagesWaitForTheTownInOrderAndABadOneIsSkipped) {
    std::vector<uint32_t> likes;
    m_Dispatcher.Route<G2C_NotifyLikeNum>([&](const G2C_NotifyLikeNum& notice) { likes.push_back(notice.m_LikeNum); });
    m_Dispatcher.Route<G2C_NotifySendGift>([](const G2C_NotifySendGift&) { ADD_FAILURE() << "a refused id"; });
    const TestSocket listener = TestSocket::Listen();
    const TestSocket peer = LogInAt(listener);
    peer.Send(G2C_NotifyLikeNum{1});  // Dropped by the login answer.
    peer.Send(G2C_LoginGame{}, 500);
    peer.Send(G2C_NotifyLikeNum{2});
    peer.SendRaw(NetMessage(GetBytes(PacketHead{MSG_ID::NOTIFY_LIKE_NUM})).PackMessage());
    peer.Send(G2C_NotifySendGift{});
    peer.Send(G2C_NotifyLikeNum{3});
    peer.Send(G2C_NotifyVillageName{"Dale"});
    ASSERT_TRUE(Within(5, [&] { return m_Player.pVillageName() == "Dale"; }));
    EXPECT_THAT(likes, testing::IsEmpty());

    GameConfig::IS_ENTER_GAME = true;
    m_Client.OnAllBuildingInitFinish();
    EXPECT_THAT(likes, ElementsAre(2, 3));
    EXPECT_TRUE(TakeError("message ends early"));
}

TEST_F(Session, AfterALogoutNothingReconnectsOrFires) {
    EnterTown();
    GameConfig::DelayDo(1.f, {Forever, [] { ADD_FAILURE() << "a delayed call"; }});
    const NetMessage logout = NetMessage::Of(G2C_NotifyLogout{});
    m_Dispatcher.OnRecv(m_Session.pGSConn(), logout, *logout.GetPacketHead());
    Wait(10);
    EXPECT_EQ(m_Session.pGSConn(), 0);
}

TEST(ServerTime, RoundsHalvesToEvenAndRunsBothWays) {
    NetCodeMgr& client = NetCodeMgr::instance();
    EXPECT_EQ(client.GetServerTimeByClient(12.5f), 12);
    client.SetReferenceTimes(100.5f, 1'700'000'000);
    EXPECT_EQ(client.GetServerTimeByClient(161), 1'700'000'060);
    EXPECT_EQ(client.GetServerTimeByClient(162), 1'700'000'062);
    EXPECT_EQ(client.GetServerTimeByClient(0.5f), 1'699'999'900);
    EXPECT_EQ(client.GetClientTimeByServer(1'699'999'990), 90.5f);
}

}  // namespace
}  // namespace tamwick
