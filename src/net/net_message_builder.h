#pragma once

#include "protocol/net_message.h"
#include "protocol/records/directory.h"

namespace tamwick::NetMessageBuilder {

uint32_t PlayerId();

// A message from this player.
template <class Record>
wire::NetMessage PackageC2GNetData(const Record& record) {
    return wire::NetMessage::Of(record, PlayerId());
}

// The two requests of the discovery, which describe this build.
wire::NetMessage DirServerInfoRequest();
wire::NetMessage GameServerInfoRequest();

}  // namespace tamwick::NetMessageBuilder
