/*
 * Hands out waiting pieces one at a time by a clock of its own, m_Time, which counts charged cost
 * and not real time. A piece comes in through Add, is picked and charged by Next, which leaves the
 * choice to Take, and is settled by Done, without which its owner's next piece never runs. The
 * queues in m_Owners and the counters in m_Addresses describe the same pieces, so each of these
 * steps changes both. Nothing here locks, so all calls have to come from one thread.
 */
#include "server/work_shares.h"

#include <utility>

namespace tamwick {

void WorkShares::Add(const asio::ip::address& from, Owner owner, uint64_t piece, Cost cost, uint64_t held) {
    m_Owners[owner].waiting.push_back({piece, from, cost, held, ++m_Arrivals});
    Address& address = m_Addresses[from];
    ++address.waiting;
    address.heldWaiting += held;
}

std::optional<WorkShares::Taken> WorkShares::Next(bool smallOnly, const Rank& rank) {
    const auto mayRun = [&](Owner, const Queue& queue) {
        // Only the front piece counts, since an owner's pieces keep their order: with `smallOnly`
        // set, a large one in front holds back the small ones behind it. A cost of exactly
        // m_LargePiece is still small, as it is where Take sets `large`.
        return !queue.running && !queue.waiting.empty() && (!smallOnly || queue.waiting.front().cost <= m_LargePiece);
    };
    if (!rank) return Take(mayRun);
    // Ranks are worked out once, before Take, so that both of its passes see the same owners. With
    // ranks of 0, 0 and -3 the first two share by cost, and the third is taken only when neither
    // of them has a piece that may run.
    std::map<Owner, int64_t> ranks;
    std::optional<int64_t> highest;
    for (const auto& [owner, queue] : m_Owners) {
        if (!mayRun(owner, queue)) continue;
        const int64_t own = rank(owner, queue.waiting.front().from);
        ranks.emplace(owner, own);
        highest = std::max(highest.value_or(own), own);
    }
    if (!highest) return std::nullopt;
    return Take([&](Owner owner, const Queue& queue) {
        const auto found = ranks.find(owner);
        return found != ranks.end() && found->second == *highest;
    });
}

template <class May>
std::optional<WorkShares::Taken> WorkShares::Take(const May& mayRun) {
    // The address that would start first, and of two that would start alike, the one whose piece came first.
    std::optional<std::pair<Cost, uint64_t>> first;
    const Address* chosen = nullptr;
    for (const auto& [owner, queue] : m_Owners) {
        if (!mayRun(owner, queue)) continue;
        const Address& address = m_Addresses.at(queue.waiting.front().from);
        // An address that rested saves up nothing: with m_Time at 10 ms and a finish of 4 ms it
        // starts at 10. If A's pieces cost 6 ms and B's 2 ms, both from 0 and with players free to
        // run them, B starts at 0, 2 and 4 while A starts at 0 and not again before 6.
        const std::pair start(std::max(m_Time, address.finish), queue.waiting.front().arrival);
        if (!first || start < *first) first = start, chosen = &address;
    }
    if (!first) return std::nullopt;
    // Of its players, the one that would start first among them.
    std::optional<std::pair<Cost, uint64_t>> best;
    std::map<Owner, Queue>::iterator next;
    for (auto owner = m_Owners.begin(); owner != m_Owners.end(); ++owner) {
        const Queue& queue = owner->second;
        if (!mayRun(owner->first, queue) || &m_Addresses.at(queue.waiting.front().from) != chosen) continue;
        const auto own = chosen->finishOf.find(owner->first);
        const std::pair start(std::max(chosen->time, own == chosen->finishOf.end() ? Cost{} : own->second),
                              queue.waiting.front().arrival);
        if (!best || start < *best) best = start, next = owner;
    }

    Queue& queue = next->second;
    Piece piece = std::move(queue.waiting.front());
    queue.waiting.pop_front();
    queue.running = {piece.from, piece.cost};
    Address& address = m_Addresses.at(piece.from);
    const Cost ownStart = best->first;
    // The start chosen above is at least m_Time, so the clock never runs backwards.
    m_Time = first->first;
    address.finish = m_Time + piece.cost;
    address.time = ownStart;
    address.finishOf[next->first] = ownStart + piece.cost;
    --address.waiting;
    ++address.running;
    address.heldWaiting -= piece.held;
    // The time has moved on, and others that have had their share may start afresh from it.
    std::erase_if(m_Addresses, [this](const auto& each) {
        const Address& other = each.second;
        return other.waiting == 0 && other.running == 0 && other.finish <= m_Time;
    });
    return Taken{piece.piece, next->first, piece.cost, piece.cost > m_LargePiece};
}

void WorkShares::Done(Owner owner, Cost took) {
    const auto found = m_Owners.find(owner);
    if (found == m_Owners.end() || !found->second.running) return;
    // The address is copied out here, because the next line may erase the queue that held it.
    // Clearing `running` is what lets the owner's next piece be taken.
    const auto [from, charged] = *std::exchange(found->second.running, std::nullopt);
    // An owner stays in the map only with a piece running or waiting; StartOf relies on that when
    // it reads the front of the queue.
    if (found->second.waiting.empty()) m_Owners.erase(found);
    Address& address = m_Addresses.at(from);
    --address.running;
    // Charged for all that it took: its next pieces start that much later.
    if (took > charged) {
        // A piece charged 2 ms that took 5 moves both ends on by 3. One that took less than its
        // charge gets nothing back.
        address.finish += took - charged;
        address.finishOf[owner] += took - charged;
    }
    Forget(from);
}

void WorkShares::Forget(const asio::ip::address& from) {
    const auto found = m_Addresses.find(from);
    if (found == m_Addresses.end()) return;
    Address& address = found->second;
    // A player whose piece still runs keeps its place, to which what that piece takes past its charge is added.
    std::erase_if(address.finishOf, [&](const auto& own) {
        const auto queue = m_Owners.find(own.first);
        const bool running = queue != m_Owners.end() && queue->second.running && queue->second.running->first == from;
        // Dropping an end at or before address.time changes nothing, as Take would start that
        // player from address.time anyway.
        return own.second <= address.time && !running;
    });
    if (address.waiting == 0 && address.running == 0 && address.finish <= m_Time) m_Addresses.erase(found);
}

int WorkShares::WaitingFrom(const asio::ip::address& from) const {
    const auto found = m_Addresses.find(from);
    return found == m_Addresses.end() ? 0 : found->second.waiting;
}

uint64_t WorkShares::HeldWaitingFrom(const asio::ip::address& from) const {
    const auto found = m_Addresses.find(from);
    return found == m_Addresses.end() ? 0 : found->second.heldWaiting;
}

WorkShares::Cost WorkShares::StartOf(Owner owner) const {
    const auto found = m_Owners.find(owner);
    if (found == m_Owners.end()) return m_Time;
    const Queue& queue = found->second;
    const asio::ip::address& from = queue.running ? queue.running->first : queue.waiting.front().from;
    const auto address = m_Addresses.find(from);
    // This is the end of the whole address, not the player's own within it, so players whose
    // pieces come from one address get the same value.
    return address == m_Addresses.end() ? m_Time : std::max(m_Time, address->second.finish);
}

}  // namespace tamwick
