/*
 * Turns command-line text into an address, or nothing at all.
 */
#include "protocol/server_address.h"

#include <charconv>

namespace tamwick {

std::optional<ServerAddress> ServerAddress::Parse(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == 0 || colon == text.npos) return std::nullopt;

    ServerAddress address{.host = std::string(text.substr(0, colon))};
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data() + colon + 1, end, address.port);
    // Port 70000 overflows uint16_t and fails, "80x" stops short of the end, and an empty port has
    // no digits.
    if (error != std::errc() || rest != end) return std::nullopt;
    return address;
}

}  // namespace tamwick
