#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback.h"

namespace asio {
class io_context;
}

namespace tamwick {

// Looks host names up in the background and hands the results over in DoUpdate.
class DNSResolver {
public:
    // Addresses as text, those of IPv4 first. Empty when the lookup failed.
    using HostEntry = std::vector<std::string>;
    using ResolveCallback = Callback<const std::string&, const HostEntry&>;

    explicit DNSResolver(asio::io_context& io) : m_Io(io) {}

    // Always starts a new lookup; the cache is only for the getters below.
    void BeginResolveDNS(const std::string& host, ResolveCallback callback);
    void DoUpdate();
    bool Busy() const { return m_Running > 0; }

    // From the first lookup of the name that succeeded.
    HostEntry GetIPHostEntry(const std::string& host) const;
    std::optional<std::string> GetIPAddressByName(const std::string& host) const;
    void Clear();

private:
    struct ResolveState {
        std::string mHostName;
        HostEntry mResolvedIPs;
        ResolveCallback mCallback;
    };

    void OnResolved(ResolveState state);

    asio::io_context& m_Io;
    std::map<std::string, HostEntry> mDNSCacheDict;
    std::vector<ResolveState> mNotifyList;
    int m_Running = 0;
};

}  // namespace tamwick
