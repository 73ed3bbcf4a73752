#include "server/local_server.h"

#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <cerrno>
#include <system_error>
#include <thread>

#include "engine/base/files.h"
#include "net/test_socket.h"
#include "protocol/records/player_data.h"
#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "save/lzma_blob.h"
#include "save/save_codec.h"
#include "server/game_service.h"
#include "server/server_process.h"
#include "support/frames.h"
#include "support/logged.h"

namespace tamwick {
namespace {

using namespace wire;

constexpr uint64_t kNow = 1'800'000'000;

class Server : public testing::Test {
protected:
    Server() { Restart(); }

    // Its towns are of up to a few MiB, as large as the wire carries, past the largest upload that a server takes
    // unless told otherwise.
    void Restart(DirectorySettings directory = {}, ServerLimits limits = {},
                 int32_t largestUpload = FrameReader::kMaxFrameSize) {
        limits.largestUpload = largestUpload;
        m_Server.reset();
        m_Server.emplace(ServerOptions{
            .dataDir = m_Folder, .clock = [this] { return m_Now.load(); }, .directory = directory, .limits = limits});
    }

    TestSocket Connect() { return TestSocket::ConnectTo(m_Server->Port()); }

    static NetMessage TryLogin(TestSocket& client, uint32_t id, const std::string& password) {
        client.Send(C2G_LoginGame{.mGuestPwd = password, .m_ClientTime = 12.5f}, id);
        NetMessage answer = client.Receive().value();
        EXPECT_EQ(answer.pBackDataSize(), 12 + 107);
        return answer;
    }

    // As the game does: a town that the server holds no upload of is asked for one, and its game logs in again at
    // once, on a new connection.
    TestSocket LoggedIn(uint32_t id, const std::string& password, std::string* inviteCode = nullptr) {
        std::optional<TestSocket> client(Connect());
        NetMessage answer = TryLogin(*client, id, password);
        if (ResultOf(answer) == MSG_CODE::LOGIN_REGISTER_SUCCESS) {
            client.emplace(Connect());
            answer = TryLogin(*client, id, password);
        }
        EXPECT_EQ(ResultOf(answer), MSG_CODE::SUCCESS);
        if (inviteCode) *inviteCode = answer.Read<G2C_LoginGame>().m_InviteCode;
        while (IdOf(client->Receive().value()) != MSG_ID::PLAYER_DATA) continue;
        return std::move(*client);
    }

    // Waits until the server has dealt with all that was sent, and checks that it answered none of it.
    static void ExpectSilence(TestSocket& client) {
        client.Send(C2S_RTT{77});
        const NetMessage next = client.Receive().value();
        ASSERT_EQ(IdOf(next), MSG_ID::RTT);
        EXPECT_EQ(next.Read<S2C_RTT>().m_Seq, 77);
    }

    static MSG_ID IdOf(const NetMessage& message) { return message.GetPacketHead().value().mMsgId; }
    // The next message of that kind; notices that the server pushes meanwhile, in whatever order, are passed over.
    static NetMessage ReceiveOf(TestSocket& client, MSG_ID id) {
        for (;;) {
            NetMessage message = client.Receive().value();
            if (IdOf(message) == id) return message;
        }
    }
    static MSG_CODE ResultOf(const NetMessage& message) { return message.GetPacketHead().value().mResultCode; }
    std::optional<C2G_UploadGameData> Stored(uint32_t id) { return PlayerStore(m_Folder).LastUpload(id); }

    const std::filesystem::path m_Folder = MakeTempFolder();
    std::atomic<uint64_t> m_Now = kNow;
    std::optional<LocalServer> m_Server;
};

TEST_F(Server, NamesItselfAsDirectoryAndGameServer) {
    Restart({.bundleUrl = "https://bundles.test/a", .resVersion = 7, .closed = true});
    TestSocket client = Connect();
    for (const uint8_t byte : NetMessage::Of(C2RD_GetDirServerInfo{}).PackMessage()) client.SendRaw({&byte, 1});
    const ServerEntry directory = client.Receive().value().Read<RD2C_GetDirServerInfo>().m_EntryList.at(0);
    EXPECT_THAT(directory.m_Ip, testing::ElementsAre(127, 0, 0, 1));
    EXPECT_EQ(directory.m_Port, m_Server->Port());

    client.Send(C2Dir_GetGameServerInfo{});
    const auto answer = client.Receive().value().Read<Dir2C_GetGameServerInfo>();
    EXPECT_EQ(GetBytes(answer.m_EntryList.at(0)), GetBytes(directory));
    EXPECT_EQ(answer.m_AssetBundleUrl, "https://bundles.test/a/");
    EXPECT_EQ(answer.m_ResVersionCode, 7);
    EXPECT_TRUE(answer.m_Closed);
    EXPECT_FALSE(answer.m_Upgrade);
}

TEST_F(Server, RegistersAPlayerAndKeepsNoPassword) {
    TestSocket client = Connect();
    const NetMessage registered = TryLogin(client, 0, "");
    const uint32_t id = registered.GetPacketHead()->mPlayerId;
    const std::string password = registered.Read<G2C_LoginGame>().m_GuestPwd;
    EXPECT_EQ(ResultOf(registered), MSG_CODE::LOGIN_REGISTER_SUCCESS);
    EXPECT_GE(id, GameService::kFirstIssuedId);
    EXPECT_THAT(password, testing::MatchesRegex("[A-Za-z0-9]{20}"));
    EXPECT_NE(TryLogin(client, 0, "").Read<G2C_LoginGame>().m_GuestPwd, password);

    const NetMessage loggedIn = TryLogin(client, id, password);
    const auto answer = loggedIn.Read<G2C_LoginGame>();
    EXPECT_EQ(ResultOf(loggedIn), MSG_CODE::SUCCESS);
    EXPECT_EQ(loggedIn.GetPacketHead()->mPlayerId, id);
    EXPECT_EQ(answer.m_GuestPwd, password);
    EXPECT_EQ(answer.m_ClientTime, 12.5f);
    EXPECT_EQ(answer.m_ServerTime, kNow);
    EXPECT_EQ(IdOf(client.Receive().value()), MSG_ID::PLAYER_DATA);

    for (const auto& file : std::filesystem::directory_iterator(m_Folder)) {
        EXPECT_EQ(AsText(Files::Read(file).value()).find(password), std::string::npos) << file;
    }
}

TEST_F(Server, NoOneLogsInOrStoresUnderAnothersId) {
    LoggedIn(500, "ann's");
    TestSocket intruder = Connect();
    intruder.Send(C2G_UploadGameData{.m_Name = "Before"}, 500);
    for (const char* guess : {"", "ann", "ann's "}) {
        EXPECT_EQ(ResultOf(TryLogin(intruder, 500, guess)), MSG_CODE::LOGIN_INVALID_GUEST_ID);
    }
    intruder.Send(C2G_UploadGameData{.m_Name = "Refused"}, 500);
    intruder.Send(C2G_Heartbeat{}, 500);
    ExpectSilence(intruder);

    // A head that names another player is not taken for either of them, and the connection that sent it is heard no
    // more: no game sends one.
    // In one write, so that what follows the forged head is not sent to a connection that the server has closed.
    std::optional<TestSocket> bob(LoggedIn(600, "bob's"));
    Bytes sent = NetMessage::Of(C2G_UploadGameData{.m_Name = "Forged"}, 500).PackMessage();
    for (const Bytes& more : {NetMessage::Of(C2G_VisitOther{.m_OtherPlayerId = 600}, 500).PackMessage(),
                              NetMessage::Of(C2G_UploadGameData{.m_Name = "Own"}, 600).PackMessage()})
        sent.insert(sent.end(), more.begin(), more.end());
    bob->SendRaw(sent);
    // The close is a reset where the server had not read all of it.
    bool answered = false;
    try {
        answered = bob->Receive().has_value();
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ECONNRESET) << error.what();
    }
    EXPECT_FALSE(answered) << "closed, with nothing answered";
    EXPECT_FALSE(Stored(500));
    EXPECT_FALSE(Stored(600));
    bob.emplace(LoggedIn(600, "bob's"));
    bob->Send(C2G_UploadGameData{.m_Name = "Own"}, 600);
    ExpectSilence(*bob);
    EXPECT_EQ(Stored(600).value().m_Name, "Own");
}

TEST_F(Server, KeepsTheLastUploadOverARestart) {
    TestSocket first = LoggedIn(500, "secret");
    first.Send(C2G_UploadGameData{.m_Name = "Old"});
    first.Send(C2G_UploadGameData{.m_Lvl = 9, .m_Name = "'); DROP 镇", .m_Data = Bytes(300'000, 5)});
    first.Send(C2G_UploadEvent{"login"});
    ExpectSilence(first);
    Restart();

    TestSocket second = Connect();
    EXPECT_EQ(ResultOf(TryLogin(second, 500, "secret")), MSG_CODE::SUCCESS);
    EXPECT_EQ(second.Receive().value().Read<G2C_NotifyVillageName>().m_VillageName, "'); DROP 镇");
    EXPECT_EQ(second.Receive().value().Read<G2C_PlayerData>().m_Lvl, 9);
    EXPECT_EQ(Stored(500).value().m_Data, Bytes(300'000, 5));
}

// A game that quits sends its last upload and closes at once: the upload came whole, and is kept all the same.
TEST_F(Server, KeepsAnUploadThatItsConnectionClosedRightBehind) {
    const Bytes blob = LzmaBlob::Compress(Bytes(6 << 20, 'a'));
    for (uint32_t round = 1; round <= 3; ++round) {
        std::optional<TestSocket> quitting(LoggedIn(500, "secret"));
        quitting->Send(C2G_UploadGameData{.m_Lvl = round, .m_Data = blob});
        quitting.reset();
        // It was handed on whole; give the server a moment to see to it.
        for (int wait = 0; wait < 200 && Stored(500).value_or(C2G_UploadGameData{}).m_Lvl != round; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(Stored(500).value_or(C2G_UploadGameData{}).m_Lvl, round);
    }
}

TEST_F(Server, ABadFrameClosesOnlyItsOwnConnection) {
    TestSocket bystander = LoggedIn(500, "secret");
    const Bytes shortLogin = NetMessage(GetBytes(PacketHead{MSG_ID::LOGIN_GAME})).PackMessage();
    for (const Bytes& frame : {Bytes{0x7F, 0, 0, 0}, Bytes{0, 0, 0, 0}, Bytes{0, 0, 0, 5, 1}, shortLogin}) {
        TestSocket offender = Connect();
        offender.SendRaw(frame);
        EXPECT_FALSE(offender.Receive());
    }
    bystander.Send(C2G_Heartbeat{});
    EXPECT_EQ(IdOf(bystander.Receive().value()), MSG_ID::HEARTBEAT);
}

TEST_F(Server, GivesStrangersLittleTimeAndRoomUntilTheyLogIn) {
    // Long enough that the player's own login is in well before it, on a busy machine too.
    Restart({}, {.loginTimeOut = std::chrono::seconds(1)});
    TestSocket idle = Connect();
    TestSocket player = LoggedIn(500, "secret");
    TestSocket large = Connect();
    large.SendRaw(Bytes{0, 0x10, 0, 0});  // the start of a frame of a mebibyte
    EXPECT_FALSE(large.Receive());
    EXPECT_FALSE(idle.Receive());

    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    player.Send(C2G_UploadGameData{.m_Name = "Late", .m_Data = Bytes(300'000, 5)});
    ExpectSilence(player);
    EXPECT_EQ(Stored(500).value().m_Name, "Late");
}

TEST_F(Server, TurnsAwayConnectionsBeyondItsCapsUntilOneCloses) {
    // Players hold the places: a connection without an account would give its place up to the newcomer.
    const std::vector<std::pair<uint32_t, std::string>> players{{500, "ann's"}, {600, "bob's"}};
    for (const auto& [id, password] : players) LoggedIn(id, password);
    for (const ServerLimits& limits : {ServerLimits{.connectionsPerAddress = 2}, ServerLimits{.connectionsInAll = 2}}) {
        Restart({}, limits);
        std::vector<TestSocket> open;
        for (const auto& [id, password] : players) ExpectSilence(open.emplace_back(LoggedIn(id, password)));
        TestSocket third = Connect();
        third.Send(C2S_RTT{1});
        EXPECT_FALSE(third.Receive());

        open.pop_back();
        // The server hears of the close a moment later.
        const auto served = [&] {
            TestSocket next = Connect();
            next.Send(C2S_RTT{1});
            return next.Receive().has_value();
        };
        bool wasServed = false;
        for (int attempt = 0; attempt < 100 && !wasServed; ++attempt) {
            wasServed = served();
            if (!wasServed) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(wasServed);
    }
}

// A player who asks for a town again and again and reads none of it is heard no more while it waits unread. He is cut
// off past his own share of the room for unread answers or, once another's answer finds no room in all, as the one
// that holds most; the others are served on.
TEST_F(Server, CutsOffAConnectionThatLeavesTooMuchUnread) {
    struct Case {
        ServerLimits limits;
        const char* why;
    };
    for (const auto& [limits, why] :
         {Case{{.unsentPerConnection = 512 << 10}, "more than its share"},
          Case{{.unsentPerConnection = 1 << 30, .unsentInAll = 3 << 20}, "its own has moved least"}}) {
        SCOPED_TRACE(why);
        // Ann uploads her town before the limits are set, since it would not fit a share smaller than it.
        Restart();
        {
            TestSocket ann = LoggedIn(500, "ann's");
            ann.Send(C2G_UploadGameData{.m_Data = Bytes(1 << 20, 7)});
            ExpectSilence(ann);
        }
        Restart({}, limits);
        TestSocket ann = LoggedIn(500, "ann's");
        TestSocket bob = LoggedIn(600, "bob's");
        TestSocket cat = LoggedIn(700, "cat's");
        Bytes visits;
        for (int i = 0; i < 200; ++i) {
            const Bytes visit = NetMessage::Of(C2G_VisitOther{500}).PackMessage();
            visits.insert(visits.end(), visit.begin(), visit.end());
        }
        ExpectSilence(bob);
        bob.SendRaw(visits);
        // Until the first town is on its way to him, or he is cut off.
        pollfd answered{.fd = bob.Descriptor(), .events = POLLIN};
        EXPECT_EQ(poll(&answered, 1, 10'000), 1);
        // Cat's town fits his share, and in the room of all it needs the room that bob holds.
        if (limits.unsentInAll < ServerLimits{}.unsentInAll) {
            cat.Send(C2G_VisitOther{500});
            EXPECT_EQ(ReceiveOf(cat, MSG_ID::VISIT_OTHER).Read<G2C_VisitOther>().m_GameData.size(), 1u << 20);
        }

        // A busy machine may give the server little time, so bob waits for the cut by the clock; only his round-trip
        // probes tell him that his connection is gone.
        const Bytes probe = NetMessage::Of(C2S_RTT{1}).PackMessage();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool cutOff = false;
        while (!cutOff && std::chrono::steady_clock::now() < deadline) {
            cutOff = send(bob.Descriptor(), probe.data(), probe.size(), MSG_NOSIGNAL) < 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(cutOff);
        EXPECT_TRUE(WasLogged(why));
        ExpectSilence(cat);
        ExpectSilence(ann);
    }
}

TEST_F(Server, AnAddressBringsOnlySoManyAccountsAnHour) {
    Restart({}, {.accountsPerAddressPerHour = 2});
    const auto attempt = [this](uint32_t id, const std::string& password) {
        TestSocket client = Connect();
        return ResultOf(TryLogin(client, id, password));
    };
    EXPECT_EQ(attempt(0, ""), MSG_CODE::LOGIN_REGISTER_SUCCESS);
    EXPECT_EQ(attempt(700, "adopted"), MSG_CODE::LOGIN_REGISTER_SUCCESS);
    EXPECT_EQ(attempt(0, ""), MSG_CODE::LOGIN_NO_MORE_TOWNS) << "the refusal says why";
    EXPECT_EQ(attempt(800, "adopted"), MSG_CODE::LOGIN_NO_MORE_TOWNS);
    EXPECT_EQ(attempt(700, "adopted"), MSG_CODE::SUCCESS) << "a known account is no new one";
    EXPECT_TRUE(WasLogged("no more accounts for 127.0.0.1"));

    m_Now += 3600;
    EXPECT_EQ(attempt(800, "adopted"), MSG_CODE::LOGIN_REGISTER_SUCCESS);
}

// And all addresses together, since a fresh address costs a stranger nothing: past the whole, a new or adopted account
// is refused from any address, and a known one is let in.
TEST_F(Server, AllAddressesTogetherBringOnlySoManyAccountsAnHour) {
    Restart({}, {.accountsPerAddressPerHour = 2, .accountsInAllPerHour = 3});
    const auto attempt = [this](int host, uint32_t id, const std::string& password) {
        Peer client(m_Server->Port(), host);
        client.Send(C2G_LoginGame{.mGuestPwd = password}, id);
        return client.Receive().value().GetPacketHead()->mResultCode;
    };
    EXPECT_EQ(attempt(2, 0, ""), MSG_CODE::LOGIN_REGISTER_SUCCESS);
    EXPECT_EQ(attempt(3, 700, "adopted"), MSG_CODE::LOGIN_REGISTER_SUCCESS);
    EXPECT_EQ(attempt(3, 0, ""), MSG_CODE::LOGIN_REGISTER_SUCCESS);
    EXPECT_EQ(attempt(4, 0, ""), MSG_CODE::LOGIN_NO_MORE_TOWNS);
    EXPECT_EQ(attempt(5, 800, "adopted"), MSG_CODE::LOGIN_NO_MORE_TOWNS);
    EXPECT_EQ(attempt(6, 700, "adopted"), MSG_CODE::SUCCESS) << "a known account is no new one";
    EXPECT_TRUE(WasLogged("no more accounts this hour"));

    m_Now += 1800;
    EXPECT_EQ(attempt(7, 0, ""), MSG_CODE::LOGIN_NO_MORE_TOWNS);
    m_Now += 1800;
    EXPECT_EQ(attempt(7, 0, ""), MSG_CODE::LOGIN_REGISTER_SUCCESS) << "an hour later";
}

// A login of an account that has logged in rightly since the server started is told at once, right or wrong, by what
// the server keeps of that login, and waits for no check by the stored hash on the pool: here the pool's one thread
// unpacks the largest upload meanwhile, and both answers come while that upload is still on it.
TEST_F(Server, ALoginOfAnAccountRightBeforeIsToldAtOnceWhileThePoolIsBusy) {
    Restart({}, {.workThreads = 1});
    TestSocket ann = LoggedIn(500, "ann's");  // Her second login was checked by the stored hash, and was right.
    ann.Send(C2G_UploadGameData{.m_Lvl = 7, .m_Name = "Ann's", .m_Data = Bytes(100, 7)}, 500);
    ExpectSilence(ann);
    TestSocket cat = Connect();
    EXPECT_EQ(ResultOf(TryLogin(cat, 600, "cat's")), MSG_CODE::LOGIN_REGISTER_SUCCESS);
    // On a connection whose every byte is counted here.
    TestSocket uploader = Connect();
    const Bytes login = NetMessage::Of(C2G_LoginGame{.mGuestPwd = "cat's"}, 600).PackMessage();
    uploader.SendRaw(login);
    ReceiveOf(uploader, MSG_ID::PLAYER_DATA);
    sockaddr_in own{};
    socklen_t size = sizeof own;
    getsockname(uploader.Descriptor(), reinterpret_cast<sockaddr*>(&own), &size);
    const Bytes upload = NetMessage::Of(LargestTown(FrameReader::kMaxFrameSize), 600).PackMessage();
    uploader.SendRaw(upload);
    // Taken whole, and on the pool: the server counts its last byte as dealt with once that work is back.
    const auto onThePool = [&, port = ntohs(own.sin_port)] {
        return m_Server->TrafficWith(port).value().received == login.size() + upload.size() - 1;
    };
    const auto since = std::chrono::steady_clock::now();
    while (!onThePool() && std::chrono::steady_clock::now() - since < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(onThePool());

    TestSocket again = Connect(), guesser = Connect();
    EXPECT_EQ(ResultOf(TryLogin(again, 500, "ann's")), MSG_CODE::SUCCESS);
    EXPECT_EQ(ResultOf(TryLogin(guesser, 500, "anne's")), MSG_CODE::LOGIN_INVALID_GUEST_ID);
    EXPECT_TRUE(onThePool()) << "the logins waited for the upload's work";
    ExpectSilence(uploader);
}

// A password that is not ASCII, which no server of ours makes (a damaged save's), is never adopted with an id that the
// server does not know: it is refused as a wrong password is (result 3), however often it comes, so that its game puts
// the save aside and begins a new town rather than asking for good. Nothing of it is kept: the id is adopted later with
// a password that can be.
TEST_F(Server, AnUnknownIdWithAPasswordThatIsNotAsciiIsRefusedAsAWrongOne) {
    TestSocket client = Connect();
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(ResultOf(TryLogin(client, 700, "caf\xC3\xA9")), MSG_CODE::LOGIN_INVALID_GUEST_ID) << time;
    }
    EXPECT_EQ(ResultOf(TryLogin(client, 700, "cafe")), MSG_CODE::LOGIN_REGISTER_SUCCESS);
}

TEST_F(Server, ATownItHoldsNoUploadOfIsAskedForOneOnceUnderItsOwnId) {
    TestSocket client = Connect();
    const NetMessage asked = TryLogin(client, 700, "brought");
    EXPECT_EQ(ResultOf(asked), MSG_CODE::LOGIN_REGISTER_SUCCESS);
    EXPECT_EQ(asked.GetPacketHead()->mPlayerId, 700u);
    EXPECT_EQ(asked.Read<G2C_LoginGame>().m_GuestPwd, "brought");
    // Not logged in by that answer: nothing is taken from it.
    client.Send(C2G_UploadGameData{.m_Name = "Too soon"}, 700);
    ExpectSilence(client);
    EXPECT_FALSE(Stored(700));

    // The login that follows is let in, upload or none, so that no client is sent round and round; one that quit
    // before its upload went out is asked again at its next start.
    EXPECT_EQ(ResultOf(TryLogin(client, 700, "brought")), MSG_CODE::SUCCESS);
    TestSocket again = Connect();
    EXPECT_EQ(ResultOf(TryLogin(again, 700, "brought")), MSG_CODE::LOGIN_REGISTER_SUCCESS);
    EXPECT_EQ(ResultOf(TryLogin(again, 700, "brought")), MSG_CODE::SUCCESS);
    while (IdOf(again.Receive().value()) != MSG_ID::PLAYER_DATA) continue;
    again.Send(C2G_UploadGameData{.m_Lvl = 30, .m_Name = "Brookside"});
    ExpectSilence(again);
    Restart();
    TestSocket later = Connect();
    EXPECT_EQ(ResultOf(TryLogin(later, 700, "brought")), MSG_CODE::SUCCESS) << "its upload is held";
}

TEST_F(Server, RanksTheBoatPointsOfEveryPlayerItHoldsAnUploadOf) {
    TestSocket first = LoggedIn(500, "secret");
    TestSocket second = LoggedIn(501, "other");
    first.Send(C2G_UploadGameData{.m_Lvl = 17, .m_Name = "Harbourside", .m_BoatPoint = 40});
    second.Send(C2G_UploadGameData{.m_Lvl = 20, .m_Name = "Seaview", .m_BoatPoint = 90});
    ExpectSilence(first);
    ExpectSilence(second);

    first.Send(C2G_GetBoatPointTopList{.m_TopListType = 1});
    const auto everyone = first.Receive().value().Read<G2C_GetBoatPointTopList>();
    ASSERT_EQ(everyone.m_TopList.size(), 2u);
    EXPECT_EQ(everyone.m_TopList[0].m_VillageName, "Seaview");
    EXPECT_EQ(everyone.m_TopList[1].m_Point, 40u);
    first.Send(C2G_GetBoatPointTopList{.m_TopListType = 0});
    const auto friends = first.Receive().value().Read<G2C_GetBoatPointTopList>();
    ASSERT_EQ(friends.m_TopList.size(), 1u);
    EXPECT_EQ(friends.m_TopList[0].m_PlayerId, 500u);
}

TEST_F(Server, APlayerOnlineHearsOfARequestAtOnceAndOneWhoLeftAtTheNextLogin) {
    TestSocket ann = LoggedIn(500, "ann's");
    std::string code;
    std::optional<TestSocket> bobsGame(LoggedIn(600, "bob's", &code));
    TestSocket& bob = *bobsGame;
    EXPECT_THAT(code, testing::MatchesRegex("[A-Z0-9]{7}"));

    ann.Send(C2G_MailTo{.m_MailType = MailType::Ask, .m_InviteCode = code});
    EXPECT_EQ(ann.Receive().value().Read<G2C_FriendUnit>().m_Friend.m_State, 1);
    EXPECT_EQ(bob.Receive().value().Read<G2C_FriendUnit>().m_Friend.m_FriendId, 500u);
    bob.Send(C2G_MailTo{.m_MailType = MailType::Accept, .m_ToPlayerId = 500});
    EXPECT_EQ(bob.Receive().value().Read<G2C_FriendUnit>().m_Friend.m_State, 3);
    EXPECT_EQ(ann.Receive().value().Read<G2C_FriendUnit>().m_Friend.m_State, 3);

    bobsGame.reset();  // Bob leaves; a gift waits for him.
    ann.Send(C2G_SendGiftTo{600});
    ExpectSilence(ann);
    TestSocket back = LoggedIn(600, "bob's");
    std::optional<NetMessage> next;
    while (IdOf(*(next = back.Receive())) != MSG_ID::NOTIFY_GIFT) continue;
    EXPECT_EQ(next->Read<G2C_NotifyGift>().m_GiftList.at(0).m_FromPlayerId, 500u);
}

TEST_F(Server, AFriendVisitsAndHelpsAndNoOneUploadsAnothersTown) {
    // Ann's first train, of order serial 4, asks friends for a seat.
    PlayerDataFromLocal asking{.playerId = 500};
    asking.trainList = {{.m_OrderId = 1, .m_SerialId = 4, .m_SeatList = {{.m_IsSendHelp = true}}}};
    const Bytes annsSave = LzmaBlob::Compress(SaveCodec::Write(asking, {}).value());
    const auto saveOf = [](uint32_t id) { return LzmaBlob::Compress(SaveCodec::Write({.playerId = id}, {}).value()); };
    TestSocket ann = LoggedIn(500, "ann's");
    TestSocket bob = LoggedIn(600, "bob's");
    ann.Send(C2G_UploadGameData{.m_Lvl = 12, .m_Data = annsSave, .m_Help = 0x01});
    bob.Send(C2G_UploadGameData{.m_Lvl = 8, .m_Data = saveOf(600)});
    bob.Send(C2G_UploadGameData{.m_Lvl = 50, .m_Data = saveOf(500)});  // Ann's town, passed off as Bob's.
    ann.Send(C2G_MailTo{.m_MailType = MailType::Ask, .m_ToPlayerId = 600});
    ann.Receive();
    bob.Receive();
    bob.Send(C2G_MailTo{.m_MailType = MailType::Accept, .m_ToPlayerId = 500});
    bob.Receive();
    ann.Receive();
    EXPECT_EQ(Stored(600).value().m_Lvl, 8u);

    bob.Send(C2G_VisitOther{500});
    const auto visit = ReceiveOf(bob, MSG_ID::VISIT_OTHER).Read<G2C_VisitOther>();
    EXPECT_EQ(visit.m_OtherPlayerId, 500u);
    EXPECT_EQ(visit.m_GameData, annsSave);
    EXPECT_EQ(visit.m_HelpFlag, 0x01u);
    // A made-up order serial neither reaches Ann nor keeps the seat from the help that her train can take.
    bob.Send(C2G_TrainItemToHelp{.m_ToPlayerId = 500, .m_TrainSerialId = 2147483647, .m_SceneIdx = 1});
    bob.Send(C2G_TrainItemToHelp{.m_ToPlayerId = 500, .m_TrainSerialId = 4, .m_SceneIdx = 1});
    const auto help = ReceiveOf(ann, MSG_ID::NOTIFY_HELP_PATCH).Read<G2C_NotifyHelpPatch>().m_HelpPatchList.at(0);
    EXPECT_EQ(help.m_FromPlayerId, 600u);
    EXPECT_EQ(help.m_TrainSerialId, 4);

    bob.Send(C2G_VisitOther{0});
    const NetMessage refused = ReceiveOf(bob, MSG_ID::VISIT_OTHER);
    EXPECT_EQ(ResultOf(refused), MSG_CODE::NO_VISIT_PLAYER);
    EXPECT_EQ(refused.Read<G2C_VisitOther>().m_OtherPlayerId, 0u);
}

// A store written before the heads of uploads were kept beside them: the server reads what it needs of each upload
// once, as it opens the file, and its rows, rankings, logins and help go on as before.
TEST_F(Server, AStoreOfAnOlderServerServesItsUploadsAsBefore) {
    PlayerDataFromLocal asking{.playerId = 500};
    asking.trainList = {{.m_OrderId = 1, .m_SerialId = 4, .m_SeatList = {{.m_IsSendHelp = true}}}};
    {
        TestSocket ann = LoggedIn(500, "ann's");
        TestSocket bob = LoggedIn(600, "bob's");
        ann.Send(C2G_UploadGameData{.m_Lvl = 12,
                                    .m_Name = "Brook",
                                    .m_Data = LzmaBlob::Compress(SaveCodec::Write(asking, {}).value()),
                                    .m_BoatPoint = 30,
                                    .m_Help = 0x01});
        bob.Send(C2G_UploadGameData{.m_Lvl = 8, .m_Name = "Fen", .m_BoatPoint = 50});
        ann.Send(C2G_MailTo{.m_MailType = MailType::Ask, .m_ToPlayerId = 600});
        ReceiveOf(bob, MSG_ID::FRIEND_UNIT);
        bob.Send(C2G_MailTo{.m_MailType = MailType::Accept, .m_ToPlayerId = 500});
        ReceiveOf(ann, MSG_ID::FRIEND_UNIT);  // The answer to her request,
        ReceiveOf(ann, MSG_ID::FRIEND_UNIT);  // and Bob's, after his upload.
    }
    m_Server.reset();
    {
        Database older(m_Folder / "server.db");
        older.Run("DROP TRIGGER upload_replaced");
        older.Run("DROP TABLE upload_heads");
    }
    Restart();

    TestSocket ann = Connect();
    EXPECT_EQ(ResultOf(TryLogin(ann, 500, "ann's")), MSG_CODE::SUCCESS) << "its upload is held";
    EXPECT_EQ(ReceiveOf(ann, MSG_ID::PLAYER_DATA).Read<G2C_PlayerData>().m_Lvl, 12);
    TestSocket bob = LoggedIn(600, "bob's");
    bob.Send(C2G_MailTo{.m_MailType = MailType::RefreshFriends});
    const FriendUnitData row = ReceiveOf(bob, MSG_ID::FRIEND_UNIT).Read<G2C_FriendUnit>().m_Friend;
    EXPECT_EQ(row.m_FriendId, 500u);
    EXPECT_EQ(row.m_Lvl, 12u);
    EXPECT_EQ(row.m_VillageName, "Brook");
    EXPECT_TRUE(row.m_IsHelp);
    bob.Send(C2G_GetBoatPointTopList{.m_TopListType = 1});
    const auto ranking = ReceiveOf(bob, MSG_ID::GET_BOAT_POINT_TOP_LIST).Read<G2C_GetBoatPointTopList>();
    ASSERT_EQ(ranking.m_TopList.size(), 2u);
    EXPECT_EQ(ranking.m_TopList[0].m_VillageName, "Fen");
    EXPECT_EQ(ranking.m_TopList[1].m_Point, 30u);

    bob.Send(C2G_TrainItemToHelp{.m_ToPlayerId = 500, .m_TrainSerialId = 5, .m_SceneIdx = 1});
    bob.Send(C2G_TrainItemToHelp{.m_ToPlayerId = 500, .m_TrainSerialId = 4, .m_SceneIdx = 1});
    const auto help = ReceiveOf(ann, MSG_ID::NOTIFY_HELP_PATCH).Read<G2C_NotifyHelpPatch>().m_HelpPatchList.at(0);
    EXPECT_EQ(help.m_TrainSerialId, 4);
    EXPECT_EQ(help.m_FromVillageName, "Fen");
}

// A save of Ann's asking for a seat on the train of `line` (1 to 3) and for her voyage, as the upload's help word says.
C2G_UploadGameData AnnAsking(uint32_t help, int32_t trainSerial, uint8_t line, const std::string& name) {
    PlayerDataFromLocal save{.playerId = 500, .villageName = name};
    save.trainList.resize(3);
    save.trainList[line - 1] = {.m_OrderId = 1, .m_SerialId = trainSerial, .m_SeatList = {{.m_IsSendHelp = true}}};
    save.myBoat = {.m_State = EXPEDITION_BOAT_STATE::GOING, .m_SerialId = 77};
    save.helpBoat = {.m_State = EXPEDITION_BOAT_STATE::IDLE};
    save.expIsSendHelp = 1;
    return {
        .m_Lvl = 12, .m_Name = name, .m_Data = LzmaBlob::Compress(SaveCodec::Write(save, {}).value()), .m_Help = help};
}

// What the cheap reads keep of an upload, in memory and in the file, must never outlive it: a friend that replays
// what an earlier upload asked, after an upload that stops asking, a new one, and restarts between, gets nothing in;
// names that look like SQL are kept as text.
// A server that takes smaller uploads than the one before it still shows the towns that the older one kept, and each
// visit brings the town of the owner's latest upload.
TEST_F(Server, AStoreOfLargerUploadsIsVisitedAsBeforeAndItsOwnersUploadAgain) {
    const Bytes large(1 << 20, 7);
    const Bytes small = LzmaBlob::Compress(SaveCodec::Write({.playerId = 500}, {}).value());
    {
        TestSocket ann = LoggedIn(500, "ann's");
        ann.Send(C2G_UploadGameData{.m_Lvl = 3, .m_Data = large});
        ExpectSilence(ann);
    }
    ASSERT_EQ(Stored(500).value().m_Data.size(), large.size());
    Restart({}, {}, 256 << 10);

    TestSocket bob = LoggedIn(600, "bob's");
    const auto visitOfAnn = [&] {
        bob.Send(C2G_VisitOther{500});
        return ReceiveOf(bob, MSG_ID::VISIT_OTHER).Read<G2C_VisitOther>();
    };
    EXPECT_EQ(visitOfAnn().m_GameData, large);
    TestSocket ann = LoggedIn(500, "ann's");
    EXPECT_EQ(visitOfAnn().m_Level, 3u);
    ann.Send(C2G_UploadGameData{.m_Lvl = 4, .m_Data = small});
    ExpectSilence(ann);
    const G2C_VisitOther visit = visitOfAnn();
    EXPECT_EQ(visit.m_Level, 4u);
    EXPECT_EQ(visit.m_GameData, small);
}

TEST_F(Server, KeptHeadsAndSerialsNeverOutliveTheirUpload) {
    // Until the server has dealt with what came before, passing over what it pushed meanwhile.
    const auto settled = [](TestSocket& client) {
        client.Send(C2S_RTT{5});
        ReceiveOf(client, MSG_ID::RTT);
    };
    // The help that reached Ann before she was answered, by helper and serial.
    const auto helpReaching = [](TestSocket& ann) {
        ann.Send(C2S_RTT{6});
        std::vector<std::pair<uint32_t, int32_t>> helped;
        for (NetMessage next = ann.Receive().value(); IdOf(next) != MSG_ID::RTT; next = ann.Receive().value()) {
            if (IdOf(next) != MSG_ID::NOTIFY_HELP_PATCH) continue;
            for (const wire::HelpPatchUnit& patch : next.Read<G2C_NotifyHelpPatch>().m_HelpPatchList) {
                helped.emplace_back(patch.m_FromPlayerId, patch.m_HelpType == wire::HelpType::Train
                                                              ? patch.m_TrainSerialId
                                                              : patch.m_ExpBoatSerialId);
            }
        }
        return helped;
    };
    const std::string name = "Brook'); DROP TABLE upload_heads; --";
    const auto befriend = [&](TestSocket& ann, TestSocket& other, uint32_t id) {
        ann.Send(C2G_MailTo{.m_MailType = MailType::Ask, .m_ToPlayerId = id});
        ReceiveOf(other, MSG_ID::FRIEND_UNIT);
        other.Send(C2G_MailTo{.m_MailType = MailType::Accept, .m_ToPlayerId = 500});
        ReceiveOf(ann, MSG_ID::FRIEND_UNIT);
    };
    {
        TestSocket ann = LoggedIn(500, "ann's");
        TestSocket bob = LoggedIn(600, "bob's");
        TestSocket cid = LoggedIn(700, "cid's");
        TestSocket dan = LoggedIn(800, "dan's");
        ann.Send(AnnAsking(0x01 | 0x40, 4, 1, name));
        for (TestSocket* other : {&bob, &cid, &dan}) other->Send(C2G_UploadGameData{.m_Lvl = 3, .m_Name = "Fen"});
        befriend(ann, bob, 600);
        befriend(ann, cid, 700);
        dan.Send(C2G_TrainItemToHelp{500, 4, 1});  // A stranger.
        bob.Send(C2G_TrainItemToHelp{500, 5, 1});  // Made up: the server works out and keeps what Ann asks.
        settled(dan);
        settled(bob);
        EXPECT_THAT(helpReaching(ann), testing::IsEmpty());
        ann.Send(AnnAsking(0, 4, 1, name));  // The same save, but the upload stops asking.
        settled(ann);
        bob.Send(C2G_TrainItemToHelp{500, 4, 1});
        bob.Send(C2G_ExpeditionToHelp{.m_ExpBoatSerialId = 77, .m_ToHelpPlayerId = 500});
        settled(bob);
        EXPECT_THAT(helpReaching(ann), testing::IsEmpty());
    }
    Restart();
    {
        TestSocket ann = LoggedIn(500, "ann's");
        TestSocket bob = LoggedIn(600, "bob's");
        bob.Send(C2G_TrainItemToHelp{500, 4, 1});
        settled(bob);
        EXPECT_THAT(helpReaching(ann), testing::IsEmpty());
        ann.Send(AnnAsking(0x02 | 0x40, 8, 2, name));
        settled(ann);
    }
    Restart();
    TestSocket ann = LoggedIn(500, "ann's");
    TestSocket bob = LoggedIn(600, "bob's");
    TestSocket cid = LoggedIn(700, "cid's");
    bob.Send(C2G_TrainItemToHelp{500, 4, 1});  // What the first upload asked.
    bob.Send(C2G_TrainItemToHelp{500, 8, 1});  // The right serial on the wrong line.
    bob.Send(C2G_TrainItemToHelp{500, 8, 2});
    settled(bob);  // Connections take turns at the server, so Bob's help is in before Cid's is sent.
    cid.Send(C2G_TrainItemToHelp{500, 8, 2});  // One helper a serial and line.
    settled(cid);
    cid.Send(C2G_ExpeditionToHelp{.m_ExpBoatSerialId = 77, .m_ToHelpPlayerId = 500});
    settled(cid);
    bob.Send(C2G_ExpeditionToHelp{.m_ExpBoatSerialId = 77, .m_ToHelpPlayerId = 500});  // The first helper won.
    settled(bob);
    EXPECT_THAT(helpReaching(ann), testing::ElementsAre(testing::Pair(600u, 8), testing::Pair(700u, 77)));

    bob.Send(C2G_MailTo{.m_MailType = MailType::RefreshFriends});
    FriendUnitData row;
    do {
        row = ReceiveOf(bob, MSG_ID::FRIEND_UNIT).Read<G2C_FriendUnit>().m_Friend;
    } while (row.m_FriendId != 500);
    EXPECT_EQ(row.m_VillageName, name);
    EXPECT_TRUE(PlayerStore(m_Folder).LastUploadHead(600)) << "the table of heads is whole";
}

}  // namespace
}  // namespace tamwick
