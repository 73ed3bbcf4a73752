#pragma once

#include <asio/ip/address.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace tamwick {

// Who keeps a place at the server. An address holds a few places at most, and the whole is many addresses' worth. A
// connection is a player only while it holds an account: one that has not logged in yet, or whose account has gone
// (a later login of it elsewhere, a second login refused), keeps its place only until a newcomer needs it, and the
// first to give it up is the one that has waited longest, but for one whose password is being checked; a newcomer from
// an address that holds all it may takes the place of such a connection of its own address. When every place is held by
// a player, a newcomer from an address that would still hold fewer places than the address that holds most takes one of
// that address's, so that filling the server takes as many addresses as it has places.
class Admission {
public:
    // A connection, by the caller's number for it, which grows with every connection.
    using Id = uint64_t;

    Admission(int perAddress, int inAll) : m_PerAddress(perAddress), m_InAll(inAll) {}

    // What a newcomer comes to: let in, maybe in the place of another connection, which the caller closes; or turned
    // away, and why. `checking` tells whether a connection's login waits for its password to be checked.
    struct Verdict {
        std::optional<Id> inPlaceOf;
        bool ofPlayer = false;  // Whether the one that gives its place up was a player.
        std::optional<std::string> turnedAway;
    };
    Verdict Newcomer(const asio::ip::address& from, const std::function<bool(Id)>& checking) const;

    void Add(Id id, const asio::ip::address& from);
    void Remove(Id id);
    // It holds an account now, or it holds none any more.
    void SetPlayer(Id id, bool player);

    int PlacesOf(const asio::ip::address& from) const;

private:
    struct Place {
        asio::ip::address from;
        bool player = false;
        uint64_t since = 0;  // Its turn in the order in which they stopped being players, or came.
    };

    const int m_PerAddress, m_InAll;
    std::map<Id, Place> m_Places;
    std::map<asio::ip::address, int> m_ByAddress;
    std::set<std::pair<uint64_t, Id>> m_NoAccount;  // By their turn.
    uint64_t m_Moves = 0;
};

}  // namespace tamwick
