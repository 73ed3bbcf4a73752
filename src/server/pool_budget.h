#pragma once

#include <chrono>
#include <cstdint>
#include <map>

namespace tamwick {

// How much of late each player has kept the pool busy. A player is charged for the time in which it has work waiting
// for the pool or on it, and its budget refills by a share of the time that passes, up to a bound; once it is spent,
// the player's work waits behind that of the players still within theirs. A game uploads now and then, and its work
// is on the pool for a small part of the time; a flood keeps a piece waiting all the time, and spends its budget
// within a second, on however many addresses and accounts it is spread, since each of them is charged for the whole
// time that its own work waits. The share among players within their budgets, or among those past them, is the
// shares' (`WorkShares`).
//
// It knows nothing of the pool: an owner is a number of the caller's, and the time is told by the caller.
class PoolBudget {
public:
    using Clock = std::chrono::steady_clock;
    using Owner = uint64_t;

    // An owner may have work on the pool for `share` of the time, and after a rest for `room` more in a row.
    PoolBudget(Clock::duration room, double share) : m_Room(room), m_Share(share) {}

    // A piece of the owner's has come to the pool, or is back from it.
    void Added(Owner owner, Clock::time_point now);
    void Back(Owner owner, Clock::time_point now);
    // Whether the owner has more than a quarter of its budget left, as an owner that it has not heard of has all of it.
    bool Within(Owner owner, Clock::time_point now) const;
    // The owners that it keeps: those with work on the pool, and those whose budgets are refilling.
    size_t Kept() const { return m_Owners.size(); }

private:
    struct Account {
        int pieces = 0;  // Waiting or running.
        Clock::duration left{};
        Clock::time_point at;  // When `left` was told.
    };

    // What is left of it by `now`.
    Clock::duration LeftAt(const Account& account, Clock::time_point now) const;
    // Forgets the owners who have nothing on the pool and their whole budget again: they would start afresh from it.
    void ForgetRested(Clock::time_point now);

    const Clock::duration m_Room;
    const double m_Share;
    std::map<Owner, Account> m_Owners;
    Clock::time_point m_LastForgot{};
};

}  // namespace tamwick
