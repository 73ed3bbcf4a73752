#include <gmock/gmock.h>

#include "engine/platform/platform.h"
#include "net/test_socket.h"
#include "protocol/records/player_data.h"
#include "protocol/records/session.h"
#include "protocol/records/social.h"
#include "protocol/records/social_requests.h"
#include "server/server_process.h"
#include "support/frames.h"

namespace tamwick {
namespace {

using namespace wire;

constexpr uint32_t kAnn = 500, kBob = 600;

FriendUnitData RowOf(TestSocket& client, uint32_t other) {
    client.Send(C2G_MailTo{.m_MailType = MailType::RefreshFriends});
    for (;;) {
        const FriendUnitData row = ReceiveOf(client, MSG_ID::FRIEND_UNIT).Read<G2C_FriendUnit>().m_Friend;
        if (row.m_FriendId == other) return row;
    }
}

// A store that this server and an older one took turns at, kept as the older one left it. This server kept Ann's
// upload (level 12, "Brook", asking friends to load the train of serial 4) and Bob's, made them friends and worked out
// what Ann's upload asks. Then the server as of 7c80fc7, from before heads were kept beside uploads, served the store
// (Bob's row of Ann said 12 and "Brook") and kept Ann's next upload: level 13, "Marsh", the train of serial 9. What
// the older server kept is served here as it kept it, and what this one had worked out of the upload before is not
// taken for the one that the older server kept after it.
TEST(OlderServer, LeftAStoreThatThisOneServesAsItWasLeft) {
    const std::filesystem::path folder = MakeTempFolder();
    std::filesystem::copy(std::filesystem::path(TAMWICK_TESTS_FOLDER) / "server/older_store", folder);
    const ServerProcess server((Platform::ContentFolder().parent_path() / "tamwick-server").string(), folder);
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
