/*
 * Turns bytes into hex text or an MD5 digest, and lower-cases ASCII without asking the locale, so
 * the bytes of other UTF-8 letters pass through unchanged.
 */
#include "engine/base/bytes.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <stdexcept>

namespace tamwick {

std::string ToHex(ByteView bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::array<uint8_t, 16> Md5(ByteView bytes) {
    std::array<uint8_t, 16> digest{};
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    return digest;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    }
    return lower;
}

}  // namespace tamwick
