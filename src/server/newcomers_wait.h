#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/admission.h"

namespace tamwick {

// Newcomers that a full server may soon have a place for, since logins are under way, wait aside unread, in the order
// they came, rather than race those that dial again at once for the next place that comes free. Each is looked at
// again as places go nowhere or free, and turned away once it has waited too long. A few wait at most: what they sent
// stays in the system's buffers, unread.
class NewcomersWait {
public:
    using Socket = asio::ip::tcp::socket;
    using Endpoint = asio::ip::tcp::endpoint;

    // Newcomers that wait at most.
    static constexpr size_t kAtMost = 64;

    // What the wait asks of the listener.
    struct Hooks {
        // Why a connection from the peer would be one too many now, if it would; else another has given up its place
        // for it, or there was room.
        std::function<std::optional<Admission::Verdict>(const Endpoint& peer)> tooMany;
        std::function<int(const asio::ip::address& from)> placesOf;
        std::function<void(const Endpoint& peer, std::string_view why)> turnAway;
        // It has a place: the listener serves it from now on.
        std::function<void(Socket socket, const Endpoint& own, const Endpoint& peer)> take;
    };
    NewcomersWait(asio::io_context& io, int perAddress, Hooks hooks)
        : m_PerAddress(perAddress), m_Hooks(std::move(hooks)), m_Look(io), m_Soon(io) {}

    bool Empty() const { return m_Held.empty(); }
    // Behind those that wait already; `why` is what it is told if it waits too long.
    void Hold(Socket socket, const Endpoint& peer, std::string why);
    // A place may have come free, or a connection be going nowhere now: the wait is looked at a moment later, not at
    // every change, as a crowd's logins come by the thousand.
    void LookSoon();
    // Those that wait are closed, and the wait's timers stop.
    void Stop();

private:
    struct Held {
        Socket socket;
        Endpoint peer;
        std::chrono::steady_clock::time_point until;
        std::string why;  // Why it would be turned away now.
    };
    void Look();

    const int m_PerAddress;
    const Hooks m_Hooks;
    std::deque<Held> m_Held;
    asio::steady_timer m_Look, m_Soon;
    bool m_SoonPosted = false;
};

}  // namespace tamwick
