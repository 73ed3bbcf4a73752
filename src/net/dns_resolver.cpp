/*
 * Looks up host names asynchronously and caches the addresses found. A finished lookup is only
 * queued; its callback runs in the next DoUpdate, so callers must keep calling that.
 */
#include "net/dns_resolver.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "engine/base/log.h"

namespace tamwick {
namespace {

using asio::ip::tcp;

// Our servers listen on IPv4, while "localhost" often gives its IPv6 address first.
DNSResolver::HostEntry Ipv4First(const tcp::resolver::results_type& results) {
    // One pass per family keeps the resolver's order within each: v6 A, v4 B, v4 C become B, C, A.
    DNSResolver::HostEntry addresses;
    for (const bool ipv4 : {true, false}) {
        for (const auto& result : results) {
            const asio::ip::address address = result.endpoint().address();
            if (address.is_v4() == ipv4) addresses.push_back(address.to_string());
        }
    }
    return addresses;
}

}  // namespace

void DNSResolver::BeginResolveDNS(const std::string& host, ResolveCallback callback) {
    ++m_Running;
    const auto resolver = std::make_shared<tcp::resolver>(m_Io);
    // The handler holds the resolver, which would otherwise be destroyed, and its lookup
    // cancelled, when this method returns.
    resolver->async_resolve(
        host, "", [this, resolver, host, callback](std::error_code error, const tcp::resolver::results_type& results) {
            if (error) Log::Info("Cannot resolve {}: {}", host, error.message());
            OnResolved({host, Ipv4First(results), callback});
        });
}

void DNSResolver::OnResolved(ResolveState state) {
    --m_Running;
    // A failure is not cached, so it can be tried again, but its callback still runs, with an
    // empty list.
    if (!state.mResolvedIPs.empty()) mDNSCacheDict.try_emplace(state.mHostName, state.mResolvedIPs);
    mNotifyList.push_back(std::move(state));
}

void DNSResolver::DoUpdate() {
    // The queue is emptied before the loop, so a callback may start a lookup or call Clear without
    // disturbing it.
    for (const ResolveState& state : std::exchange(mNotifyList, {})) {
        state.mCallback(state.mHostName, state.mResolvedIPs);
    }
}

DNSResolver::HostEntry DNSResolver::GetIPHostEntry(const std::string& host) const {
    const auto cached = mDNSCacheDict.find(host);
    return cached == mDNSCacheDict.end() ? HostEntry() : cached->second;
}

std::optional<std::string> DNSResolver::GetIPAddressByName(const std::string& host) const {
    const HostEntry addresses = GetIPHostEntry(host);
    if (addresses.empty()) return std::nullopt;
    return addresses.front();
}

// Queued callbacks are dropped unheard. Lookups still running are not stopped, and will fill the
// cache and the queue again.
void DNSResolver::Clear() {
    mDNSCacheDict.clear();
    mNotifyList.clear();
}

}  // namespace tamwick
