/*
 * Builds the two discovery requests by filling the same three build fields into either record type
 * and passing it through PackageC2GNetData, which adds the player's id.
 */
#include "net/net_message_builder.h"

#include "foundation/game_config.h"
#include "net/game_session.h"
#include "player/player_mgr.h"

namespace tamwick::NetMessageBuilder {
namespace {

template <class Request>
wire::NetMessage DescribingThisBuild() {
    // PlayerId is read at each call, so a message carries the id that PlayerMgr holds at that
    // moment.
    return PackageC2GNetData(Request{
        .mSpId = GameSession::instance().m_SpId,
        .mVersion = GameConfig::GetGameVersion(),
        .m_VersionCode = GameConfig::VERSION_CODE,
    });
}

}  // namespace

uint32_t PlayerId() { return PlayerMgr::instance().pPlayerId; }

wire::NetMessage DirServerInfoRequest() { return DescribingThisBuild<wire::C2RD_GetDirServerInfo>(); }

wire::NetMessage GameServerInfoRequest() { return DescribingThisBuild<wire::C2Dir_GetGameServerInfo>(); }

}  // namespace tamwick::NetMessageBuilder
