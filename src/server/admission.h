#pragma once

#include <asio/ip/address.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace tamwick {

// Who keeps a place at the server. An address holds a few places at most, and the whole is many addresses' worth. A
// connection is a player only while it holds an account, but a newcomer whose login is on its way is worth no less
// than one that has logged in: what a full server weighs is first the address and its share of the places, and only
// then how far a connection has got.
//
// When the server is full, a newcomer takes the place of a connection that is going nowhere, of whatever address: one
// whose login was refused or found wrong, or one without an account that has sent no login for a while, which a game
// does as it connects, and one logged out by a later login has let its notice go by then (of those, one of the address
// that holds most, and the one that has waited longest). Else it takes a place of the address that holds most, if its
// own would still hold fewer than that one then: one whose login has not come yet, the longest waiting first, and else
// its latest player. Else it is turned away. A connection whose password is being checked never gives its place up: it
// may be the rightful player's among guessers of its account. So filling the server takes as many addresses as it has
// places, and a crowd of a few addresses that dials again at once as it is closed cannot take a place back from a
// newcomer of another while the newcomer's login is under way, nor can fresh addresses take one from each other. A
// newcomer from an address that holds all it may takes the place of one of its own address that holds no account, as
// another game behind a household's router would.
class Admission {
public:
    // A connection, by the caller's number for it, which grows with every connection.
    using Id = uint64_t;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // A connection that has sent no login for this long is going nowhere: a game logs in as soon as it has connected,
    // and even a busy server reads that login within a fraction of this.
    static constexpr std::chrono::seconds kLoginAwaited{2};

    explicit Admission(int perAddress, int inAll, Clock clock = std::chrono::steady_clock::now)
        : m_PerAddress(perAddress), m_InAll(inAll), m_Clock(std::move(clock)) {}

    // How a connection without an account stands with its login.
    enum class Login {
        Awaited,   // None has come, or it has not been read yet.
        Checking,  // Its password waits for its check, or is being checked.
        Refused,   // Refused, or found wrong: it is going nowhere.
    };

    // What a newcomer comes to: let in, maybe in the place of another connection, which the caller closes; or turned
    // away, and why.
    struct Verdict {
        std::optional<Id> inPlaceOf;
        bool ofPlayer = false;  // Whether the one that gives its place up was a player.
        std::optional<std::string> turnedAway;
        // Turned away only for now: logins are under way, and one of them may soon be going nowhere. Until then the
        // caller may hold the newcomer aside, unread, and ask again, so that it does not race those that dial again
        // at once for the next place to come free.
        bool mayWait = false;
    };
    Verdict Newcomer(const asio::ip::address& from, const std::function<Login(Id)>& loginOf) const;

    void Add(Id id, const asio::ip::address& from);
    void Remove(Id id);
    // It holds an account now, or it holds none any more.
    void SetPlayer(Id id, bool player);

    int PlacesOf(const asio::ip::address& from) const;

private:
    struct Place {
        asio::ip::address from;
        bool player = false;
        uint64_t turn = 0;  // Its turn in the order in which they came, or stopped being players.
        std::chrono::steady_clock::time_point since;
    };
    // Of the connections without an account of `from` (or of any address, if none is given) that `fits`, the one that
    // has waited longest.
    std::optional<Id> LongestWaiting(const std::optional<asio::ip::address>& from,
                                     const std::function<bool(Id, const Place&)>& fits) const;

    const int m_PerAddress, m_InAll;
    const Clock m_Clock;
    std::map<Id, Place> m_Places;
    std::map<asio::ip::address, int> m_ByAddress;
    std::set<std::pair<uint64_t, Id>> m_NoAccount;  // By their turn.
    uint64_t m_Turns = 0;
};

}  // namespace tamwick
