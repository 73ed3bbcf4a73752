#include "server/admission.h"

#include <fmt/format.h>
#include <algorithm>

namespace tamwick {

void Admission::Add(Id id, const asio::ip::address& from) {
    m_Places[id] = {from, false, ++m_Moves};
    m_NoAccount.emplace(m_Moves, id);
    ++m_ByAddress[from];
}

void Admission::Remove(Id id) {
    const auto found = m_Places.find(id);
    if (found == m_Places.end()) return;
    const auto address = m_ByAddress.find(found->second.from);
    if (--address->second == 0) m_ByAddress.erase(address);
    m_NoAccount.erase({found->second.since, id});
    m_Places.erase(found);
}

void Admission::SetPlayer(Id id, bool player) {
    const auto found = m_Places.find(id);
    if (found == m_Places.end() || found->second.player == player) return;
    found->second.player = player;
    if (player) {
        m_NoAccount.erase({found->second.since, id});
        return;
    }
    // One that has just lost its account has waited least.
    found->second.since = ++m_Moves;
    m_NoAccount.emplace(found->second.since, id);
}

int Admission::PlacesOf(const asio::ip::address& from) const {
    const auto found = m_ByAddress.find(from);
    return found == m_ByAddress.end() ? 0 : found->second;
}

Admission::Verdict Admission::Newcomer(const asio::ip::address& from, const std::function<bool(Id)>& checking) const {
    // Of those that hold no account (of the newcomer's address only, if `own`), the one that has waited longest,
    // unless its password is being checked.
    const auto longestWaiting = [&](bool own) -> std::optional<Id> {
        std::optional<Id> checked;
        for (const auto& [since, id] : m_NoAccount) {
            if (own && m_Places.at(id).from != from) continue;
            if (!checking(id)) return id;
            if (!checked) checked = id;
        }
        return checked;
    };
    const int own = PlacesOf(from);
    if (own >= m_PerAddress) {
        // As one player's game behind the router of a household whose others hold every place of the address.
        if (const std::optional<Id> waited = longestWaiting(true)) return {.inPlaceOf = waited};
        return {.turnedAway = fmt::format(
                    "its address already has {} connections open, the most that one address may, all of them players",
                    m_PerAddress)};
    }
    if (std::ssize(m_Places) < m_InAll) return {};
    if (const std::optional<Id> waited = longestWaiting(false)) return {.inPlaceOf = waited};

    // Every place is a player's: the address that holds most gives up its latest player, if the newcomer's would still
    // hold fewer places than it then.
    const auto most = std::ranges::max_element(m_ByAddress, {}, [](const auto& address) { return address.second; });
    if (most == m_ByAddress.end() || own + 1 >= most->second) {
        return {.turnedAway = fmt::format(
                    "all {} places are held by logged-in players, and no address holds two places more than its own",
                    m_InAll)};
    }
    const auto latest = std::ranges::find_if(m_Places.rbegin(), m_Places.rend(),
                                             [&](const auto& entry) { return entry.second.from == most->first; });
    // The places of an address are all its players' here.
    return {.inPlaceOf = latest->first, .ofPlayer = true};
}

}  // namespace tamwick
