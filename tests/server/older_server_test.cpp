#include <gmock/gmock.h>

#include "engine/platform/platform.h"
#include "net/test_socket.h"
#include "protocol/records/player_data.h"
#include "protocol/records/session.h"
#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "save/lzma_blob.h"
#include "save/save_codec.h"
#include "server/server_process.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace wire;

constexpr uint32_t kAnn = 500, kBob = 600;

// Until the server has dealt with all that was sent before.
void Settled(TestSocket& client) {
    static int32_t seq = 0;
    client.Send(C2S_RTT{++seq});
    while (ReceiveOf(client, MSG_ID::RTT).Read<S2C_RTT>().m_Seq != seq) continue;
}

C2G_UploadGameData AsksForTrain(int32_t serial, uint32_t level, const std::string& name) {
    PlayerDataFromLocal save{.playerId = kAnn, .villageName = name};
    save.trainList = {{.m_OrderId = 1, .m_SerialId = serial, .m_SeatList = {{.m_IsSendHelp = true}}}};
    return {
        .m_Lvl = level, .m_Name = name, .m_Data = LzmaBlob::Compress(SaveCodec::Write(save, {}).value()), .m_Help = 1};
}

FriendUnitData RowOf(TestSocket& client, uint32_t other) {
    client.Send(C2G_MailTo{.m_MailType = MailType::RefreshFriends});
    for (;;) {
        const FriendUnitData row = ReceiveOf(client, MSG_ID::FRIEND_UNIT).Read<G2C_FriendUnit>().m_Friend;
        if (row.m_FriendId == other) return row;
    }
}

// One store, served in turn by this server, an older one (TAMWICK_OLDER_SERVER), and this one again: what the older
// one kept is served here as it kept it, and what this one had worked out of the upload before is not taken for the
// upload that the older one kept after it.
TEST(OlderServer, AndThisOneTakeTurnsAtOneStore) {
    const char* older = std::getenv("TAMWICK_OLDER_SERVER");
    if (!older) GTEST_SKIP() << "TAMWICK_OLDER_SERVER names no older build";
    const std::filesystem::path folder = MakeTempFolder();
    const std::string newer = (Platform::ContentFolder().parent_path() / "tamwick-server").string();
    {
        const ServerProcess server(newer, folder);
        TestSocket ann = LoggedIn(server.Port(), kAnn);
        TestSocket bob = LoggedIn(server.Port(), kBob);
        ann.Send(AsksForTrain(4, 12, "Brook"));
        bob.Send(C2G_UploadGameData{.m_Lvl = 8, .m_Name = "Fen"});
        ann.Send(C2G_MailTo{.m_MailType = MailType::Ask, .m_ToPlayerId = kBob});
        ReceiveOf(bob, MSG_ID::FRIEND_UNIT);
        bob.Send(C2G_MailTo{.m_MailType = MailType::Accept, .m_ToPlayerId = kAnn});
        ReceiveOf(ann, MSG_ID::FRIEND_UNIT);
        bob.Send(C2G_TrainItemToHelp{kAnn, 5, 1});  // Refused: it makes the server work out and keep what Ann asks.
        Settled(bob);
        EXPECT_EQ(RowOf(bob, kAnn).m_VillageName, "Brook");
    }
    {
        const ServerProcess server(older, folder);
        TestSocket bob = LoggedIn(server.Port(), kBob);
        const FriendUnitData row = RowOf(bob, kAnn);
        EXPECT_EQ(row.m_Lvl, 12u);
        EXPECT_EQ(row.m_VillageName, "Brook");
        TestSocket ann = LoggedIn(server.Port(), kAnn);
        ann.Send(AsksForTrain(9, 13, "Marsh"));
        Settled(ann);
    }
    const ServerProcess server(newer, folder);
    G2C_PlayerData data;
    TestSocket ann = LoggedIn(server.Port(), kAnn, &data);
    EXPECT_EQ(data.m_Lvl, 13u);
    TestSocket bob = LoggedIn(server.Port(), kBob);
    const FriendUnitData row = RowOf(bob, kAnn);
    EXPECT_EQ(row.m_Lvl, 13u);
    EXPECT_EQ(row.m_VillageName, "Marsh");
    bob.Send(C2G_TrainItemToHelp{kAnn, 4, 1});  // What the upload before asked.
    bob.Send(C2G_TrainItemToHelp{kAnn, 9, 1});
    const auto help = ReceiveOf(ann, MSG_ID::NOTIFY_HELP_PATCH).Read<G2C_NotifyHelpPatch>().m_HelpPatchList;
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].m_TrainSerialId, 9);
}

}  // namespace
}  // namespace tamwick
