#include "server/admission.h"

#include <fmt/format.h>
#include <algorithm>

namespace tamwick {

void Admission::Add(Id id, const asio::ip::address& from) {
    m_Places[id] = {from, false, ++m_Turns, m_Clock()};
    m_NoAccount.emplace(m_Turns, id);
    ++m_ByAddress[from];
}

void Admission::Remove(Id id) {
    const auto found = m_Places.find(id);
    if (found == m_Places.end()) return;
    const auto address = m_ByAddress.find(found->second.from);
    if (--address->second == 0) m_ByAddress.erase(address);
    m_NoAccount.erase({found->second.turn, id});
    m_Places.erase(found);
}

void Admission::SetPlayer(Id id, bool player) {
    const auto found = m_Places.find(id);
    if (found == m_Places.end() || found->second.player == player) return;
    found->second.player = player;
    if (player) {
        m_NoAccount.erase({found->second.turn, id});
        return;
    }
    // One that has just lost its account has waited least.
    found->second.turn = ++m_Turns;
    found->second.since = m_Clock();
    m_NoAccount.emplace(found->second.turn, id);
}

int Admission::PlacesOf(const asio::ip::address& from) const {
    const auto found = m_ByAddress.find(from);
    return found == m_ByAddress.end() ? 0 : found->second;
}

std::optional<Admission::Id> Admission::LongestWaiting(const std::optional<asio::ip::address>& from,
                                                       const std::function<bool(Id, const Place&)>& fits) const {
    for (const auto& [turn, id] : m_NoAccount) {
        const Place& place = m_Places.at(id);
        if ((!from || place.from == *from) && fits(id, place)) return id;
    }
    return std::nullopt;
}

Admission::Verdict Admission::Newcomer(const asio::ip::address& from, const std::function<Login(Id)>& loginOf) const {
    const auto now = m_Clock();
    const auto goingNowhere = [&](Id id, const Place& place) {
        const Login login = loginOf(id);
        return login == Login::Refused || (login == Login::Awaited && now - place.since >= kLoginAwaited);
    };
    const auto notChecked = [&](Id id, const Place&) { return loginOf(id) != Login::Checking; };
    const auto checking = [&](Id id, const Place&) { return loginOf(id) == Login::Checking; };
    const int own = PlacesOf(from);
    if (own >= m_PerAddress) {
        // As one player's game behind the router of a household whose others hold every place of the address: one of
        // them that is going nowhere, else one whose login has not come yet, but never one whose password is being
        // checked, which may be the player's own while the others guess.
        if (const auto nowhere = LongestWaiting(from, goingNowhere)) return {.inPlaceOf = nowhere};
        if (const auto waited = LongestWaiting(from, notChecked)) return {.inPlaceOf = waited};
        return {.turnedAway = fmt::format("its address already has {} connections open, the most that one address "
                                          "may, all of them players or logins under way",
                                          m_PerAddress),
                .mayWait = LongestWaiting(from, checking).has_value()};
    }
    if (std::ssize(m_Places) < m_InAll) return {};

    // One that is going nowhere, of the address that holds most, and of those the one that has waited longest.
    std::optional<Id> nowhere;
    int nowhereHolds = 0;
    for (const auto& [turn, id] : m_NoAccount) {
        const Place& place = m_Places.at(id);
        if (!goingNowhere(id, place)) continue;
        const int holds = PlacesOf(place.from);
        if (holds > nowhereHolds) {
            nowhere = id;
            nowhereHolds = holds;
        }
    }
    if (nowhere) return {.inPlaceOf = nowhere};

    // Else the address that holds most gives up a place, if the newcomer's would still hold fewer than it then: one
    // whose login has not come yet, the longest waiting first, or else its latest player; never a login under way.
    const auto most = std::ranges::max_element(m_ByAddress, {}, [](const auto& address) { return address.second; });
    if (most != m_ByAddress.end() && own + 1 < most->second) {
        if (const auto waited = LongestWaiting(most->first, notChecked)) return {.inPlaceOf = waited};
        const auto latest = std::ranges::find_if(m_Places.rbegin(), m_Places.rend(), [&](const auto& entry) {
            return entry.second.from == most->first && entry.second.player;
        });
        if (latest != m_Places.rend()) return {.inPlaceOf = latest->first, .ofPlayer = true};
    }
    return {.turnedAway = fmt::format("all {} places are held by players and logins under way, and no address holds "
                                      "two places more than its own",
                                      m_InAll),
            .mayWait = !m_NoAccount.empty()};
}

}  // namespace tamwick
