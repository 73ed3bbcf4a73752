#pragma once

#include <asio/ip/address.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace tamwick {

// Which piece of costly work the pool takes next. The pool is shared first among the addresses that have work waiting,
// and then, within an address, among its players, each charged by what its pieces cost: ten accounts of one address
// get together what one player of another address gets. A piece is charged before it runs by what it is told it will
// cost, and once it is back by the time that it really took, where that was more, so that a piece that claims little
// and takes long pays for it with its next ones. Start-time fair queueing, at both levels: the next piece is the one of
// the address that would start first if each had its equal share, and of that address's players, the one that would
// start first among them.
//
// A player's pieces run one at a time, in the order they came, from whichever address; a piece is counted in the
// address that it came from. It knows nothing of what the work is: a piece is a number of the caller's.
class WorkShares {
public:
    using Cost = std::chrono::nanoseconds;
    // Whose work it is: a player, or a connection that has not logged in yet.
    using Owner = uint64_t;

    struct Taken {
        uint64_t piece;
        Owner owner;
        Cost cost;
        bool large;
    };

    // Pieces that cost more than this are large: they never take every thread of the pool.
    explicit WorkShares(Cost largePiece) : m_LargePiece(largePiece) {}

    void Add(const asio::ip::address& from, Owner owner, uint64_t piece, Cost cost, uint64_t held);
    // Where an owner's piece from that address goes: the larger, the sooner.
    using Rank = std::function<int64_t(Owner, const asio::ip::address&)>;
    // The next piece to run, if one may: of those that wait, and that are small where `smallOnly`. Where `rank` is
    // given, the pieces of the owners that it ranks highest go before all others, shared among them alike.
    std::optional<Taken> Next(bool smallOnly, const Rank& rank = {});
    // The piece that the owner was running is back, having taken `took`.
    void Done(Owner owner, Cost took);

    // Of pieces waiting, not running yet: how many come from the address, and what their messages hold.
    int WaitingFrom(const asio::ip::address& from) const;
    uint64_t HeldWaitingFrom(const asio::ip::address& from) const;
    // The owner's place in the shares: the smaller, the less of the pool it has had lately.
    Cost StartOf(Owner owner) const;
    bool Empty() const { return m_Owners.empty(); }

private:
    struct Piece {
        uint64_t piece;
        asio::ip::address from;
        Cost cost;
        uint64_t held;
        uint64_t arrival;
    };
    struct Queue {
        std::deque<Piece> waiting;
        // The running piece's address and what it was charged before it ran.
        std::optional<std::pair<asio::ip::address, Cost>> running;
    };
    // Where an address, or a player within its address, ends in the shares' time: the sum of what it was charged since
    // it last started afresh.
    struct Address {
        Cost finish{};
        Cost time{};  // Within the address, where the latest piece begun started.
        std::map<Owner, Cost> finishOf;
        int waiting = 0;
        int running = 0;
        uint64_t heldWaiting = 0;
    };

    // The piece that Next would take of those that `may` let run.
    template <class May>
    std::optional<Taken> Take(const May& may);
    // Forgets an address, or a player within it, that has nothing waiting or running and whose share ends no later
    // than where the shares' time stands: it would start from there all the same.
    void Forget(const asio::ip::address& from);

    const Cost m_LargePiece;
    std::map<Owner, Queue> m_Owners;  // Only those with pieces waiting or running.
    std::map<asio::ip::address, Address> m_Addresses;
    Cost m_Time{};  // Where the latest piece begun started.
    uint64_t m_Arrivals = 0;
};

}  // namespace tamwick
