#pragma once

#include <cstdint>
#include <span>

namespace tamwick {

// Scrambles a text of the configuration bundle in place; doing it again restores the text.
inline void ScrambleConfig(std::span<uint8_t> bytes) {
    constexpr size_t Mask = 0xB7;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= i % 2 == 0 ? 0xFF : i & Mask;
}

}  // namespace tamwick
