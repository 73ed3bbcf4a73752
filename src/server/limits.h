#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "protocol/net_message.h"
#include "save/lzma_blob.h"

namespace tamwick {

// All that the server allows a connection or an address before it refuses. The defaults suit a few friends on one
// server; a limit on anything new that strangers may send belongs here too.
struct ServerLimits {
    // A connection that has not logged in by then is closed. The game logs in as soon as it has connected, and its
    // questions to the directory take a moment.
    std::chrono::milliseconds loginTimeOut{10'000};
    // A logged-in connection that has sent no whole message for this long is closed; zero closes none. The game sends
    // a heartbeat every 30 to 35 s and gives up on a server that has not answered one in 15 s, so a game that is
    // there is heard at least every 50 s, whatever it uploads or reads meanwhile: this is three of its heartbeats
    // missed. A frame on its way counts for nothing here, so one trickled in to hold a place is cut by then at the
    // latest, however fast it comes.
    std::chrono::milliseconds idleTimeOut{120'000};
    // The largest frame before a login. The game's are a few hundred bytes; a logged-in player's upload is larger.
    int32_t frameBeforeLogin = 16 << 10;
    // The largest frame of a logged-in player, which is the largest upload of a town, and so the largest town that a
    // visit brings. A grown town of five hundred buildings uploads in about 5 KB, and its save is about 20 KB: this
    // leaves it fifty times the room, while what one upload or visit costs the server stays small.
    int32_t largestUpload = 256 << 10;
    // How large an upload's save may be once unpacked: the size that its head claims is checked before the unpacking,
    // so that no upload costs more than unpacking this much. Saves pack to a fifth of their size or less.
    uint64_t LargestSave() const { return std::min<uint64_t>(4 * uint64_t(largestUpload), LzmaBlob::MAX_SIZE); }
    // Open connections from one address, and in all. A game holds one, and two or three more while it starts. An
    // account is logged in on one connection at a time: a later login takes over. The whole takes sixteen addresses at
    // their cap, so that a few that dial and never log in cannot fill it. When it is full all the same, a new
    // connection takes the place of one that is going nowhere, else one of the address that holds most if its own would
    // still hold fewer, and else it is turned away at once (`Admission`).
    int connectionsPerAddress = 16;
    int connectionsInAll = 256;
    // Accounts that one address may bring in an hour: new ones, and those adopted from saves that the store lacks.
    int accountsPerAddressPerHour = 10;
    // And that all addresses together may bring in an hour, where the keeper sets a bound: none by default, since a
    // crowd of fresh addresses would use any such bound up and shut the door on every newcomer. The store's own bound
    // below keeps what strangers leave from growing.
    std::optional<int> accountsInAllPerHour;
    // What the store's files may take on the disk, its log of writes with it. Past it, the towns of accounts that have
    // not come back since the hour they were made are let go, the oldest first; a player who comes back after that is
    // adopted again as from a lost store, and its game uploads its whole town. A gibibyte holds four thousand of the
    // largest towns at 256 KiB, and a few friends' towns take some kilobytes each.
    uint64_t storeSize = uint64_t{1} << 30;
    // Of that, what the store's tables may take: the rest is the room of the log of writes (16 MiB, and the write
    // that takes it past) and of the uploads that come before the letting go has caught up with them. Under a bound
    // too small for that room, as a test's may be, half of it.
    uint64_t StoredInAll() const {
        const uint64_t room = (uint64_t{20} << 20) + 4 * uint64_t(largestUpload);
        return storeSize > 2 * room ? storeSize - room : storeSize / 2;
    }
    // A frame whose bytes stop coming for this long is cut off, and so is one that has not come whole by this long
    // after its first byte and a second more for every `slowestFrame` bytes of it that have come: past this long, it
    // must have come at that rate on average since, so one that comes at least that fast is never cut for its speed,
    // and one that comes at 90% of it is cut ten times this long after its first byte. A slow network's upload goes on
    // coming; a frame trickled to hold the room does not, and after a login the idle time-out cuts it sooner.
    std::chrono::milliseconds frameTimeOut{30'000};
    int32_t slowestFrame = 1 << 10;
    // A connection with answers waiting whose peer has taken none of them for this long is closed: it has stopped
    // reading, and would hold them in the room for unread answers for ever. A game reads all the time. What the peer
    // takes is seen in the kernel's queue for it shrinking, not only in the socket taking more of them.
    std::chrono::milliseconds writeTimeOut{30'000};
    // Memory for answers that a connection has not read yet and for a frame that it has not finished sending, and
    // for those of all connections together, in which the save of a town that the answers of many visits hold counts
    // once, as the server holds it, and the rest of each connection's for it. A connection past its share is cut off;
    // past the whole, so is the one whose answers, or else whose unfinished frame, have not moved for longest, and of
    // those as still, one of the address that holds most, with its share of such a save, and of its connections the one
    // whose close would free most. Two of the largest frames fit a connection's share, and the whole lets a good many
    // players download a visit at once. No message is taken from a connection while its answers wait unread, nor, once
    // it has logged in, while the whole has no room for the largest answer.
    uint64_t unsentPerConnection = 2 * uint64_t{wire::FrameReader::kMaxFrameSize};
    uint64_t unsentInAll = 64 << 20;
    // A connection's turn at the server ends once its messages have taken this long, after one at least, or after
    // wire::FrameSocket::kMessagesATurn; the rest waits behind the turns of the other addresses.
    std::chrono::microseconds turnTime{1'000};
    // Threads for the costly work of a message (checking and unpacking an upload, making a visit's answer), away from
    // the thread that answers everyone. The work of one player is done one message at a time, in the order it came,
    // players share the threads fairly, and a connection is heard again only once its work is done, so a player who
    // sends costly messages waits for them while others are answered.
    int workThreads = 2;
    // Wrong passwords. No login waits before its password is checked, but a wrong one's answer does: a few of an
    // address are answered at once, as a game whose server lost its store tries its old one once; past them each
    // waits twice as long as the one before, from the first wait up to the longest; and no more than so many are
    // answered a second in all. Checks by the stored hash, which the pool takes a good part of a millisecond for,
    // begin no more than so many a second in all, those of the addresses with fewest failures first; a login of an
    // account that has logged in rightly since the server started is told at once, right or wrong.
    int freeLoginFailures = 3;
    std::chrono::milliseconds firstLoginWait{250};
    std::chrono::milliseconds longestLoginWait{2'000};
    int wrongPasswordsASecond = 100;
    int passwordChecksASecond = 400;
};

}  // namespace tamwick
