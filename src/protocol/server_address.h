#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tamwick {

// A host name or IPv4 address, and a port.
struct ServerAddress {
    static constexpr uint16_t kDefaultPort = 14100;
    static constexpr uint16_t kTestPort = 14000;

    std::string host = "127.0.0.1";
    uint16_t port = kDefaultPort;

    // From "HOST:PORT", as given on a command line.
    static std::optional<ServerAddress> Parse(std::string_view text);
};

}  // namespace tamwick
