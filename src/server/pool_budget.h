#pragma once

#include <asio/ip/address.hpp>
#include <chrono>
#include <cstdint>
#include <map>

namespace tamwick {

// How much of late each player, and each address, has kept the pool busy, and so whose work goes first. Each is
// charged for the time in which it has work waiting for the pool or on it, and its budget refills by a share of the
// time in which it has none, up to a bound; past its budget it runs into debt, down to a bound as well. A newcomer
// begins with none: a budget is earned by resting, so that a crowd that comes has no credit with its first pieces,
// which would else go before a player who came before them but has waited a moment longer. A piece goes by what is
// left of the budget of its player or of its address, whichever has less: the more is left, the sooner, and of pieces
// whose budgets are as deep in debt as may be, the shares decide (`WorkShares`).
//
// A game uploads now and then, and rests in between: once earned, its budget is whole each time its next upload
// comes. A flood keeps a piece waiting all the time, on however many addresses and accounts it is spread, since each
// of them is charged for the whole time that its own work waits, and an account that takes its turn is charged on its
// address as well: its budget is spent from its first piece on, and a flood that rests a while and comes again finds
// the debt of its last burst. A player's piece waits only for those whose budgets have more left than its own, and as
// they wait, theirs go down as fast as its own does: a player whose piece had to wait (behind a running piece, at a
// flood's first moment) is still ahead of the flood.
//
// The time that a piece ran without a core, while the pool's other threads had it, is given back once it is told, to
// a player or address that has no other piece waiting or running as it comes back: a busy machine does not spend a
// game's budget, while a flood's other pieces keep it busy all the same.
//
// It knows nothing of the pool: an owner is a number of the caller's, and the time is told by the caller.
class PoolBudget {
public:
    using Clock = std::chrono::steady_clock;
    using Owner = uint64_t;
    // The larger, the sooner: what is left, in nanoseconds.
    using Rank = int64_t;

    // Each may have work on the pool for `room` in a row after a rest, and `debt` more; it gets it back by `share` of
    // the time in which it has none.
    PoolBudget(Clock::duration room, Clock::duration debt, double share) : m_Room(room), m_Debt(debt), m_Share(share) {}

    // A piece of the owner's, from that address, has come to the pool, or is back from it, having had no core for
    // `coreless` of the time that it ran.
    void Added(Owner owner, const asio::ip::address& from, Clock::time_point now);
    void Back(Owner owner, const asio::ip::address& from, Clock::time_point now, Clock::duration coreless = {});
    // Where a piece of the owner's from that address goes: by what is left of the smaller budget of the two.
    Rank RankOf(Owner owner, const asio::ip::address& from, Clock::time_point now) const;
    // The owners and addresses that it keeps: those with work on the pool, and those that had some lately.
    size_t Kept() const { return m_Owners.size() + m_Addresses.size(); }

private:
    struct Account {
        int pieces = 0;  // Waiting or running.
        Clock::duration left{};
        Clock::time_point at;  // When `left` was told.
    };

    // What is left of it by `now`.
    Clock::duration LeftAt(const Account& account, Clock::time_point now) const;
    template <class Key>
    void Add(std::map<Key, Account>& accounts, const Key& key, Clock::time_point now);
    template <class Key>
    void Return(std::map<Key, Account>& accounts, const Key& key, Clock::time_point now, Clock::duration coreless);
    template <class Key>
    Clock::duration LeftOf(const std::map<Key, Account>& accounts, const Key& key, Clock::time_point now) const;
    // Forgets those who have had nothing on the pool for long enough to be whole again.
    void ForgetRested(Clock::time_point now);

    const Clock::duration m_Room, m_Debt;
    const double m_Share;
    std::map<Owner, Account> m_Owners;
    std::map<asio::ip::address, Account> m_Addresses;
    Clock::time_point m_LastForgot{};
};

}  // namespace tamwick
