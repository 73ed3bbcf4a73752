#include "server/account_arrivals.h"

namespace tamwick {
namespace {

constexpr uint64_t kHour = 3600;

// A time of the future, as after the clock was set back, is as good as past.
bool Past(uint64_t time, uint64_t now) { return time + kHour <= now || time > now; }

}  // namespace

void AccountArrivals::Forget(uint64_t now) {
    while (!m_All.empty() && Past(m_All.front().first, now)) {
        const auto from = m_ByAddress.find(m_All.front().second);
        m_All.pop_front();
        if (from == m_ByAddress.end()) continue;
        std::deque<uint64_t>& times = from->second.times;
        while (!times.empty() && Past(times.front(), now)) times.pop_front();
        if (times.empty()) m_ByAddress.erase(from);
    }
}

AccountArrivals::Verdict AccountArrivals::Bring(const std::string& from, uint64_t now) {
    Forget(now);
    Address* address = nullptr;
    if (const auto found = m_ByAddress.find(from); found != m_ByAddress.end()) {
        std::deque<uint64_t>& times = found->second.times;
        while (!times.empty() && Past(times.front(), now)) times.pop_front();
        if (times.empty()) {
            m_ByAddress.erase(found);
        } else {
            address = &found->second;
        }
    }
    // An address that brought none in the hour is refused with nothing kept of it, as where none may bring any.
    if ((address ? std::ssize(address->times) : 0) >= m_PerAddress) {
        return {.result = Result::AddressFull, .firstRefusal = !address || !std::exchange(address->refused, true)};
    }
    if (std::ssize(m_All) >= m_InAll) {
        return {.result = Result::AllFull, .firstRefusal = !std::exchange(m_AllRefused, true)};
    }
    if (!address) address = &m_ByAddress[from];
    address->times.push_back(now);
    address->refused = m_AllRefused = false;
    m_All.emplace_back(now, from);
    return {};
}

}  // namespace tamwick
