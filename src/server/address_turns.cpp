/*
 * Runs queued turns round robin by address: with three waiting from A and one from B, they go A,
 * B, A, A.
 */
#include "server/address_turns.h"

#include <asio/post.hpp>

namespace tamwick {

void AddressTurns::Later(const asio::ip::address& from, std::function<void()> turn) {
    std::deque<std::function<void()>>& waiting = m_Waiting[from];
    // An address stands in m_Order once, however many turns it has waiting.
    if (waiting.empty()) m_Order.push_back(from);
    waiting.push_back(std::move(turn));
    if (!std::exchange(m_Posted, true)) asio::post(m_Io, [this] { Next(); });
}

void AddressTurns::Next() {
    m_Posted = false;
    if (m_Order.empty()) return;
    const asio::ip::address from = m_Order.front();
    m_Order.pop_front();
    const auto waiting = m_Waiting.find(from);
    std::function<void()> turn = std::move(waiting->second.front());
    waiting->second.pop_front();
    if (waiting->second.empty()) {
        m_Waiting.erase(waiting);
    } else {
        m_Order.push_back(from);
    }
    if (!m_Order.empty()) {
        m_Posted = true;
        asio::post(m_Io, [this] { Next(); });
    }
    // Run last, when the queues and m_Posted are settled, so a turn may itself call Later.
    turn();
}

}  // namespace tamwick
