#include "server/account_arrivals.h"

namespace tamwick {
namespace {

constexpr uint64_t kHour = 3600;

// A time of the future, as after the clock was set back, is as good as past.
bool Past(uint64_t time, uint64_t now) { return time + kHour <= now || time > now; }

}  // namespace

void AccountArrivals::Address::ForgetPast(uint64_t now) {
    while (first < times.size() && Past(times[first], now)) ++first;
    // Moved down once half is past, so that what is kept stays within twice what counts.
    if (first > times.size() / 2) {
        times.erase(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(first));
        first = 0;
    }
}

void AccountArrivals::Forget(uint64_t now) {
    while (!m_All.empty() && Past(m_All.front(), now)) m_All.pop_front();
    while (!m_ByLatest.empty()) {
        const auto oldest = m_ByAddress.find(m_ByLatest.front());
        if (!Past(oldest->second.times.back(), now)) break;
        m_ByAddress.erase(oldest);
        m_ByLatest.pop_front();
    }
}

AccountArrivals::Verdict AccountArrivals::Bring(const std::string& from, uint64_t now) {
    Forget(now);
    Address* address = nullptr;
    if (const auto found = m_ByAddress.find(from); found != m_ByAddress.end()) {
        found->second.ForgetPast(now);
        if (found->second.Count() > 0) {
            address = &found->second;
        } else {
            m_ByLatest.erase(found->second.latest);
            m_ByAddress.erase(found);
        }
    }
    // An address that brought none in the hour is refused with nothing kept of it, as where none may bring any.
    if ((address ? static_cast<int64_t>(address->Count()) : 0) >= m_PerAddress) {
        return {.result = Result::AddressFull, .firstRefusal = !address || !std::exchange(address->refused, true)};
    }
    if (m_InAll && std::ssize(m_All) >= *m_InAll) {
        return {.result = Result::AllFull, .firstRefusal = !std::exchange(m_AllRefused, true)};
    }
    if (address) {
        m_ByLatest.splice(m_ByLatest.end(), m_ByLatest, address->latest);
    } else {
        if (m_ByAddress.size() >= kAddressesKept) {
            m_ByAddress.erase(m_ByLatest.front());
            m_ByLatest.pop_front();
        }
        address = &m_ByAddress[from];
        address->latest = m_ByLatest.insert(m_ByLatest.end(), from);
    }
    address->times.push_back(now);
    address->refused = m_AllRefused = false;
    if (m_InAll) m_All.push_back(now);
    return {};
}

}  // namespace tamwick
