#include "server/pool_budget.h"

#include <algorithm>

namespace tamwick {

PoolBudget::Clock::duration PoolBudget::LeftAt(const Account& account, Clock::time_point now) const {
    const auto passed = std::chrono::duration<double>(std::max(now - account.at, Clock::duration{}));
    // It is spent while the work waits or runs, and refills while there is none.
    const double change = account.pieces > 0 ? -passed.count() : passed.count() * m_Share;
    const auto changed =
        account.left + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(change));
    return std::clamp(changed, -m_Debt, m_Room);
}

template <class Key>
void PoolBudget::Add(std::map<Key, Account>& accounts, const Key& key, Clock::time_point now) {
    // A newcomer has earned no budget yet.
    Account& account = accounts.try_emplace(key, Account{.at = now}).first->second;
    account.left = LeftAt(account, now);
    account.at = now;
    ++account.pieces;
}

template <class Key>
void PoolBudget::Return(std::map<Key, Account>& accounts, const Key& key, Clock::time_point now,
                        Clock::duration coreless) {
    const auto found = accounts.find(key);
    if (found == accounts.end() || found->second.pieces == 0) return;
    Account& account = found->second;
    // Unless another of its pieces waits or runs, which keeps it busy all the same.
    const Clock::duration back = account.pieces == 1 ? std::max(coreless, Clock::duration{}) : Clock::duration{};
    account.left = std::min(LeftAt(account, now) + back, m_Room);
    account.at = now;
    --account.pieces;
}

template <class Key>
PoolBudget::Clock::duration PoolBudget::LeftOf(const std::map<Key, Account>& accounts, const Key& key,
                                               Clock::time_point now) const {
    const auto found = accounts.find(key);
    return found == accounts.end() ? Clock::duration{} : LeftAt(found->second, now);
}

void PoolBudget::Added(Owner owner, const asio::ip::address& from, Clock::time_point now) {
    Add(m_Owners, owner, now);
    Add(m_Addresses, from, now);
    ForgetRested(now);
}

void PoolBudget::Back(Owner owner, const asio::ip::address& from, Clock::time_point now, Clock::duration coreless) {
    Return(m_Owners, owner, now, coreless);
    Return(m_Addresses, from, now, coreless);
}

// Not in steps: the pieces that came at a flood's first moment have waited longer than one of a player that comes
// after it, whose whole budget is so always ahead of theirs, by the time it came after them.
PoolBudget::Rank PoolBudget::RankOf(Owner owner, const asio::ip::address& from, Clock::time_point now) const {
    const Clock::duration left = std::min(LeftOf(m_Owners, owner, now), LeftOf(m_Addresses, from, now));
    return std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
}

// Once a second, so that those kept are those that have had work on the pool in the time that the deepest debt takes
// to be paid and the budget to fill, by when each of them is whole again; a player that comes back after that is a
// newcomer again.
void PoolBudget::ForgetRested(Clock::time_point now) {
    if (now - m_LastForgot < std::chrono::seconds(1)) return;
    m_LastForgot = now;
    const auto rested = [&, whole = std::chrono::duration_cast<Clock::duration>((m_Room + m_Debt) / m_Share)](
                            const auto& each) { return each.second.pieces == 0 && now - each.second.at >= whole; };
    std::erase_if(m_Owners, rested);
    std::erase_if(m_Addresses, rested);
}

}  // namespace tamwick
