#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/address.hpp>
#include <deque>
#include <functional>
#include <map>

namespace tamwick {

// Connections take turns at the messages they sent by their address, so that many connections from one address get
// no more of the server than one from another. One turn at a time, each posted to the server's thread, so that
// whatever else has arrived meanwhile is served between two turns.
class AddressTurns {
public:
    explicit AddressTurns(asio::io_context& io) : m_Io(io) {}

    void Later(const asio::ip::address& from, std::function<void()> turn);
    bool Empty() const { return m_Order.empty(); }

private:
    void Next();

    asio::io_context& m_Io;
    std::map<asio::ip::address, std::deque<std::function<void()>>> m_Waiting;
    std::deque<asio::ip::address> m_Order;  // Addresses with turns waiting.
    bool m_Posted = false;
};

}  // namespace tamwick
