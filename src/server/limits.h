#pragma once

#include <chrono>
#include <cstdint>

#include "protocol/net_message.h"

namespace tamwick {

// All that the server allows a connection or an address before it refuses. The defaults suit a few friends on one
// server; a limit on anything new that strangers may send belongs here too.
struct ServerLimits {
    // A connection that has not logged in by then is closed. The game logs in as soon as it has connected, and its
    // questions to the directory take a moment.
    std::chrono::milliseconds loginTimeOut{10'000};
    // The largest frame before a login. The game's are a few hundred bytes; a logged-in player's upload is larger.
    int32_t frameBeforeLogin = 16 << 10;
    int32_t frameAfterLogin = wire::FrameReader::kMaxFrameSize;
    // Open connections from one address, and in all. A game holds one, and two or three more while it starts.
    int connectionsPerAddress = 16;
    int connectionsInAll = 128;
    // Accounts that one address may bring in an hour: new ones, and those adopted from saves that the store lacks.
    int accountsPerAddressPerHour = 10;
    // A frame begun must have come whole by then, or the connection is closed. The longest is a save's upload.
    std::chrono::milliseconds frameTimeOut{30'000};
    // A connection with answers waiting whose socket has taken none of them for this long is closed: its peer has
    // stopped reading, and would hold them in the room for unread answers for ever. A game reads all the time.
    std::chrono::milliseconds writeTimeOut{30'000};
    // Memory for answers that a connection has not read yet and for a frame that it has not finished sending, and
    // for those of all connections together. A connection past its share is cut off; past the whole, so is the one
    // whose answers, or else whose unfinished frame, have not moved for longest, and of those as still, the one that
    // holds most. Two of the largest frames fit a connection's share, and the whole lets a good many players download a
    // visit at once. No message is taken from a connection while its answers wait unread, nor, once it has logged in,
    // while the whole has no room for the largest answer.
    uint64_t unsentPerConnection = 2 * uint64_t{wire::FrameReader::kMaxFrameSize};
    uint64_t unsentInAll = 64 << 20;
    // A connection's turn at the server ends once its messages have taken this long, after one at least, or after
    // wire::FrameSocket::kMessagesATurn; the rest waits behind the turns of the other addresses.
    std::chrono::microseconds turnTime{1'000};
};

}  // namespace tamwick
