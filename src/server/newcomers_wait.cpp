#include "server/newcomers_wait.h"

#include <utility>

namespace tamwick {

void NewcomersWait::Hold(Socket socket, const Endpoint& peer, std::string why) {
    // When as many wait as may, the one whose address holds most places makes room, the latest of those first, if its
    // address holds more than the newcomer's: a crowd of a few addresses that dials again at once cannot keep others
    // out by filling the wait.
    std::error_code ignored;
    if (m_Held.size() >= kAtMost) {
        auto latestOfMost = m_Held.end();
        int most = 0;
        for (auto held = m_Held.begin(); held != m_Held.end(); ++held) {
            const int places = m_Hooks.placesOf(held->peer.address());
            if (places >= most) {
                most = places;
                latestOfMost = held;
            }
        }
        if (most <= m_Hooks.placesOf(peer.address())) {
            m_Hooks.turnAway(peer, why);
            socket.close(ignored);
            return;
        }
        m_Hooks.turnAway(latestOfMost->peer, latestOfMost->why);
        m_Held.erase(latestOfMost);
    }
    m_Held.push_back(
        {std::move(socket), peer, std::chrono::steady_clock::now() + Admission::kLoginAwaited, std::move(why)});
    Look();
}

void NewcomersWait::LookSoon() {
    constexpr std::chrono::milliseconds kAfter{2};
    if (m_Held.empty() || std::exchange(m_SoonPosted, true)) return;
    m_Soon.expires_after(kAfter);
    m_Soon.async_wait([this](std::error_code error) {
        m_SoonPosted = false;
        if (!error) Look();
    });
}

void NewcomersWait::Stop() {
    m_Look.cancel();
    m_Soon.cancel();
    m_Held.clear();
}

void NewcomersWait::Look() {
    const auto now = std::chrono::steady_clock::now();
    std::error_code gone;
    // Below its cap, what a newcomer comes to depends on how many places its address holds, not which it is, and one
    // whose address holds more fares no better: once one waits, so do those whose addresses hold as many or more.
    std::optional<int> waitedHolding;
    for (auto held = m_Held.begin(); held != m_Held.end();) {
        const int holds = m_Hooks.placesOf(held->peer.address());
        const bool belowCap = holds < m_PerAddress;
        if (belowCap && waitedHolding && holds >= *waitedHolding && now < held->until) {
            ++held;
            continue;
        }
        const auto refusal = m_Hooks.tooMany(held->peer);
        if (refusal && refusal->mayWait && now < held->until) {
            if (belowCap) waitedHolding = std::min(holds, waitedHolding.value_or(holds));
            ++held;
            continue;
        }
        Held newcomer = std::move(*held);
        held = m_Held.erase(held);
        if (!refusal) waitedHolding.reset();
        if (refusal) {
            m_Hooks.turnAway(newcomer.peer, refusal->mayWait ? newcomer.why : *refusal->turnedAway);
            newcomer.socket.close(gone);
            continue;
        }
        const Endpoint own = newcomer.socket.local_endpoint(gone);
        if (gone) continue;
        m_Hooks.take(std::move(newcomer.socket), own, newcomer.peer);
    }
    if (m_Held.empty()) {
        m_Look.cancel();
        return;
    }
    // Those whose logins have not come for a while are going nowhere by then, though nothing else has changed.
    constexpr std::chrono::milliseconds kLookEvery{100};
    m_Look.expires_after(kLookEvery);
    m_Look.async_wait([this](std::error_code error) {
        if (!error) Look();
    });
}

}  // namespace tamwick
