#pragma once

#include <asio/ip/address.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "protocol/frame_socket.h"

namespace tamwick {

// The server's room for what waits in memory at its connections: answers that their peers have not read yet, frames
// that have not come whole, and the blocks still being written for connections closed, which go once their writes
// return. A connection past its share is cut off; past the whole, so are those that have moved least, until the room
// asked for is free.
//
// It knows the connections' sockets and addresses by the caller's numbers for them, and cuts through the caller, who
// closes the connection and removes it here.
class AnswerRoom {
public:
    using Id = uint64_t;

    // The room that a message needs in the whole before it is taken: that of the largest frame, which no answer
    // passes, and of the block that it is written from.
    static constexpr uint64_t kForAnAnswer = wire::FrameReader::kMaxFrameSize + wire::FrameSocket::kPackedBlockSize;
    // Before a login, no message brings more than a few small answers, which go out packed in a block.
    static constexpr uint64_t kBeforeLogin = wire::FrameSocket::kPackedBlockSize;

    // What the pool's work holds: all of it, and that of an address which waits. It is not cut off: it comes back by
    // itself.
    struct Aside {
        std::function<uint64_t()> held;
        std::function<uint64_t(const asio::ip::address&)> waitingFrom;
    };
    using Cut = std::function<void(Id, std::string_view why)>;

    AnswerRoom(uint64_t inAll, uint64_t perConnection, Aside aside, Cut cut)
        : m_InAll(inAll), m_PerConnection(perConnection), m_Aside(std::move(aside)), m_Cut(std::move(cut)) {}

    void Add(Id id, std::shared_ptr<wire::FrameSocket> socket, const asio::ip::address& from);
    // It has closed; what its socket still writes counts until the write returns.
    void Remove(Id id);

    // Cuts off each connection that holds more than its share, and then makes room in the whole.
    void CutThoseThatHoldTooMuch();
    // Cuts off those that hold something until the whole has `room` more: first those whose answers have not moved for
    // longest, since a peer that reads is not the one to close while others read nothing (one that holds no more than
    // a small message counts as moving), and of those as still one of the address that holds most, with its share of
    // each part that others hold too, and of its connections the one whose close would free most, which is none of
    // such a part. False if it has not, because connections closed still hold some of it. What `asker` holds is the
    // message about to be taken, which goes with it.
    bool MakeRoom(uint64_t room, std::optional<Id> asker = std::nullopt);

private:
    struct Holder {
        std::shared_ptr<wire::FrameSocket> socket;
        asio::ip::address from;
    };

    // The memory of unread answers and an unfinished frame of a connection, a part that it shares with others as if it
    // held it alone.
    static uint64_t Held(const wire::FrameSocket& socket);
    // How long the connection's socket has taken none of the answers that wait, or, if none wait, how long no byte of
    // its unfinished frame has come: a frame that has stopped coming is no more moving than answers that nobody reads.
    static std::chrono::steady_clock::duration Still(const wire::FrameSocket& socket,
                                                     std::chrono::steady_clock::time_point now);
    // What the open connections hold together, and with `closedToo` the blocks of closed ones as well. A part that
    // several answers hold, the save of a town that many visit, is held once, and counts once: what each holds alone
    // counts for it, so readers of many towns hold their room as before.
    uint64_t HeldInAll(bool closedToo);

    const uint64_t m_InAll, m_PerConnection;
    const Aside m_Aside;
    const Cut m_Cut;
    std::map<Id, Holder> m_Open;                             // In the order they came.
    std::vector<std::weak_ptr<wire::FrameSocket>> m_Closed;  // Whose last block may still be being written.
};

}  // namespace tamwick
