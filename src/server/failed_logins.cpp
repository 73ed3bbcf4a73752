#include "server/failed_logins.h"

#include <algorithm>

namespace tamwick {
namespace {

constexpr std::chrono::minutes kForgetEvery{1};

}  // namespace

FailedLogins::FailedLogins(int free, std::chrono::milliseconds firstWait, std::chrono::milliseconds longestWait)
    : m_Free(free), m_FirstWait(firstWait), m_LongestWait(longestWait) {}

std::chrono::milliseconds FailedLogins::Spacing(int count) const {
    if (count <= m_Free) return {};
    const int doublings = std::min(count - m_Free - 1, 16);
    return std::min(m_FirstWait * (1 << doublings), m_LongestWait);
}

template <class Key>
FailedLogins::Count* FailedLogins::Find(std::map<Key, Count>& counts, const Key& key, TimePoint now, bool make) {
    auto found = counts.find(key);
    if (found == counts.end()) {
        if (!make) return nullptr;
        found = counts.try_emplace(key).first;
    }
    Count& count = found->second;
    if (count.checking == 0 && now - count.lastFailure >= kRemembered) count.failures = 0;
    return &count;
}

FailedLogins::Count* FailedLogins::AddressCount(const std::string& from, TimePoint now, bool make) {
    return Find(m_ByAddress, from, now, make);
}

FailedLogins::Count* FailedLogins::AccountCount(const std::string& from, uint32_t account, TimePoint now, bool make) {
    const auto own = m_OwnAddress.find(account);
    if (own != m_OwnAddress.end() && own->second == from) return nullptr;
    return Find(m_ByAccount, account, now, make);
}

std::pair<std::chrono::milliseconds, FailedLogins::Ticket> FailedLogins::Wait(const std::string& from, uint32_t account,
                                                                              TimePoint now) {
    Ticket ticket;
    std::chrono::milliseconds wait{};
    const auto waitFor = [&](const Count* count, uint64_t& begun) {
        if (!count) return;
        begun = count->lastBegun;
        if (count->next > now) wait = std::max(wait, std::chrono::ceil<std::chrono::milliseconds>(count->next - now));
    };
    waitFor(AddressCount(from, now, false), ticket.address);
    waitFor(AccountCount(from, account, now, false), ticket.account);
    return {wait, ticket};
}

bool FailedLogins::First(const std::string& from, uint32_t account, const Ticket& ticket) const {
    const auto lastBegun = [](const auto& counts, const auto& key) {
        const auto found = counts.find(key);
        return found == counts.end() ? uint64_t{0} : found->second.lastBegun;
    };
    const auto own = m_OwnAddress.find(account);
    const bool ofAccount = own == m_OwnAddress.end() || own->second != from;
    return lastBegun(m_ByAddress, from) == ticket.address &&
           (ofAccount ? lastBegun(m_ByAccount, account) : 0) == ticket.account;
}

FailedLogins::Check FailedLogins::Begin(const std::string& from, uint32_t account, TimePoint now) {
    ++m_Begun;
    Count* const ofAccount = AccountCount(from, account, now, true);
    for (Count* count : {AddressCount(from, now, true), ofAccount}) {
        if (!count) continue;
        ++count->checking;
        count->lastBegun = m_Begun;
        count->next = now + Spacing(count->failures + count->checking);
    }
    return {from, account, ofAccount != nullptr};
}

void FailedLogins::End(const Check& check, bool right, TimePoint now) {
    for (Count* count : {Find(m_ByAddress, check.from, now, true),
                         check.ofAccount ? Find(m_ByAccount, check.account, now, true) : nullptr}) {
        if (!count) continue;
        count->checking = std::max(0, count->checking - 1);
        if (right) continue;
        ++count->failures;
        count->lastFailure = now;
    }
    if (right) m_OwnAddress[check.account] = check.from;
    ForgetOld(now);
}

// Counts with nothing left to hold back go, so that guessers from many addresses leave nothing behind.
void FailedLogins::ForgetOld(TimePoint now) {
    if (now - m_LastForgotten < kForgetEvery) return;
    m_LastForgotten = now;
    const auto old = [now](const auto& entry) {
        const Count& count = entry.second;
        return count.checking == 0 && count.next <= now &&
               (count.failures == 0 || now - count.lastFailure >= kRemembered);
    };
    std::erase_if(m_ByAddress, old);
    std::erase_if(m_ByAccount, old);
}

}  // namespace tamwick
