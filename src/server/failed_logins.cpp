#include "server/failed_logins.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <tuple>

#include "server/player_store.h"

namespace tamwick {
namespace {

constexpr std::chrono::minutes kForgetEvery{1};
// Checks by the stored hash that may begin together, before the spacing holds the next ones back: as many as the
// server has places at its defaults, so that a whole crowd that dials again at once after a restart is checked
// together, in about a tenth of a second of the pool, the player among them.
constexpr int kChecksAtOnce = 256;
// Checks under way at once, on the pool or waiting for it: enough to keep its threads busy.
constexpr int kChecksUnderWay = 16;

std::chrono::steady_clock::duration Step(int aSecond) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(1)) /
           std::max(1, aSecond);
}

}  // namespace

FailedLogins::FailedLogins(const Limits& limits) : m_Limits(limits), m_Key(RandomBytes(32)) {}

Bytes FailedLogins::QuickOf(const std::string& password) const {
    Bytes quick(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    HMAC(EVP_sha256(), m_Key.data(), static_cast<int>(m_Key.size()), reinterpret_cast<const uint8_t*>(password.data()),
         password.size(), quick.data(), &size);
    quick.resize(size);
    return quick;
}

FailedLogins::Known FailedLogins::Quick(uint32_t account, ByteView stored, const std::string& password) {
    const auto found = m_Right.find(account);
    if (found == m_Right.end() || !std::ranges::equal(found->second.stored, stored)) return Known::Unknown;
    const Bytes quick = QuickOf(password);
    const Bytes& right = found->second.quick;
    if (right.size() != quick.size() || CRYPTO_memcmp(right.data(), quick.data(), quick.size()) != 0) {
        return Known::Wrong;
    }
    m_RightOrder.splice(m_RightOrder.end(), m_RightOrder, found->second.latest);
    return Known::Right;
}

void FailedLogins::Right(uint32_t account, ByteView stored, const std::string& password) {
    const auto [found, added] = m_Right.try_emplace(account);
    Remembered& remembered = found->second;
    if (added) {
        remembered.latest = m_RightOrder.insert(m_RightOrder.end(), account);
    } else {
        m_RightOrder.splice(m_RightOrder.end(), m_RightOrder, remembered.latest);
    }
    remembered.stored.assign(stored.begin(), stored.end());
    remembered.quick = QuickOf(password);
    if (m_Right.size() <= kRightRemembered) return;
    m_Right.erase(m_RightOrder.front());
    m_RightOrder.pop_front();
}

int FailedLogins::FailuresOf(const std::string& from, TimePoint now) const {
    const auto found = m_Addresses.find(from);
    if (found == m_Addresses.end() || now - found->second.lastFailure >= kRemembered) return 0;
    return found->second.failures;
}

void FailedLogins::Queue(uint64_t login, const std::string& from, TimePoint now) {
    m_Queue[login] = {from, ++m_Arrivals, now};
    ForgetOld(now);
}

std::optional<std::pair<uint64_t, std::chrono::milliseconds>> FailedLogins::Next(TimePoint now) const {
    if (m_Queue.empty() || m_Checking >= kChecksUnderWay) return std::nullopt;
    // Of the addresses with fewest failures, the login that came first, unless one has waited long. The queue holds at
    // most a login of each open connection.
    const auto next = std::ranges::min_element(m_Queue, {}, [&](const auto& entry) {
        const Queued& queued = entry.second;
        const bool passedOver = now - queued.at >= kLongestPassedOver;
        return std::tuple(!passedOver, passedOver ? 0 : FailuresOf(queued.from, now), queued.arrival);
    });
    const TimePoint at = m_NextCheck - (kChecksAtOnce - 1) * Step(m_Limits.checksASecond);
    const auto wait = at > now ? std::chrono::ceil<std::chrono::milliseconds>(at - now) : std::chrono::milliseconds{};
    return std::pair(next->first, wait);
}

void FailedLogins::Begin(uint64_t login, TimePoint now) {
    m_Queue.erase(login);
    ++m_Checking;
    m_NextCheck = std::max(m_NextCheck, now) + Step(m_Limits.checksASecond);
}

void FailedLogins::Drop(uint64_t login) { m_Queue.erase(login); }

std::chrono::milliseconds FailedLogins::Spacing(int failures) const {
    if (failures <= m_Limits.free) return {};
    const int doublings = std::min(failures - m_Limits.free - 1, 16);
    return std::min(m_Limits.firstWait * (1 << doublings), m_Limits.longestWait);
}

std::optional<FailedLogins::TimePoint> FailedLogins::Wrong(const std::string& from, TimePoint now) {
    ForgetOld(now);
    const auto [found, added] = m_Addresses.try_emplace(from);
    Address& address = found->second;
    if (added) {
        address.latest = m_ByLastFailure.insert(m_ByLastFailure.end(), from);
    } else {
        m_ByLastFailure.splice(m_ByLastFailure.end(), m_ByLastFailure, address.latest);
    }
    if (now - address.lastFailure >= kRemembered) address.failures = 0;
    ++address.failures;
    address.lastFailure = now;
    const TimePoint at = std::max({now, address.nextAnswer, m_NextWrong});
    if (m_Addresses.size() > kAddressesRemembered) {
        m_Addresses.erase(m_ByLastFailure.front());
        m_ByLastFailure.pop_front();
    }
    if (at - now > kLongestHeld) return std::nullopt;
    address.nextAnswer = at + Spacing(address.failures);
    m_NextWrong = at + Step(m_Limits.wrongASecond);
    return at;
}

// Addresses with nothing left to hold back go, the oldest first, so that guessers from many addresses leave nothing
// behind.
void FailedLogins::ForgetOld(TimePoint now) {
    if (now - m_LastForgotten < kForgetEvery) return;
    m_LastForgotten = now;
    while (!m_ByLastFailure.empty()) {
        const auto oldest = m_Addresses.find(m_ByLastFailure.front());
        if (now - oldest->second.lastFailure < kRemembered) break;
        m_Addresses.erase(oldest);
        m_ByLastFailure.pop_front();
    }
}

}  // namespace tamwick
