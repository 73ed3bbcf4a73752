#include "server/pool_budget.h"

#include <algorithm>

namespace tamwick {

PoolBudget::Clock::duration PoolBudget::LeftAt(const Account& account, Clock::time_point now) const {
    const auto passed = std::chrono::duration<double>(std::max(now - account.at, Clock::duration{}));
    // It refills all the time, and is spent while the owner has work on the pool.
    const double change = passed.count() * (m_Share - (account.pieces > 0 ? 1 : 0));
    const auto changed =
        account.left + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(change));
    return std::clamp(changed, Clock::duration{}, m_Room);
}

void PoolBudget::Added(Owner owner, Clock::time_point now) {
    Account& account = m_Owners.try_emplace(owner, Account{.left = m_Room, .at = now}).first->second;
    account.left = LeftAt(account, now);
    account.at = now;
    ++account.pieces;
    ForgetRested(now);
}

void PoolBudget::Back(Owner owner, Clock::time_point now) {
    const auto found = m_Owners.find(owner);
    if (found == m_Owners.end() || found->second.pieces == 0) return;
    Account& account = found->second;
    account.left = LeftAt(account, now);
    account.at = now;
    --account.pieces;
}

// Within while more than a quarter of the room is left. A flood's budget refills a little in the moment between two of
// its pieces, while its next one is read; were any of it enough, each of its pieces would come to the pool within its
// budget and go before those of a player that keeps the pool busy as well, who would then get less than the even share
// of its address. So one that has spent its budget must rest a while before its work goes first again.
bool PoolBudget::Within(Owner owner, Clock::time_point now) const {
    const auto found = m_Owners.find(owner);
    return found == m_Owners.end() || LeftAt(found->second, now) > m_Room / 4;
}

// Once in the time that a budget takes to fill, so that the owners kept are those of that time at most.
void PoolBudget::ForgetRested(Clock::time_point now) {
    const auto refill = std::chrono::duration_cast<Clock::duration>(m_Room / m_Share);
    if (now - m_LastForgot < refill) return;
    m_LastForgot = now;
    std::erase_if(m_Owners, [&](const auto& each) {
        const Account& account = each.second;
        return account.pieces == 0 && LeftAt(account, now) == m_Room;
    });
}

}  // namespace tamwick
