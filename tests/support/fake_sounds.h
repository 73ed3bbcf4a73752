#pragma once

#include <string>

#include "engine/assets/resources.h"

namespace tamwick {

// Mounts a silent clip at a path such as "Audio/Game/Field1".
inline void DefineSound(const std::string& path, float seconds) {
    constexpr uint32_t RATE = 8000;
    constexpr uint32_t EIGHT_BIT_LINEAR = 2;
    const auto samples = static_cast<uint32_t>(seconds * RATE);
    // An AU file: six big-endian words, then the samples.
    Bytes file;
    for (const uint32_t word : {0x2E736E64u, 24u, samples, EIGHT_BIT_LINEAR, RATE, 1u}) {
        for (const int shift : {24, 16, 8, 0}) file.push_back(static_cast<uint8_t>(word >> shift));
    }
    file.resize(file.size() + samples);
    Resources::Mount(*Bundle::FromBytes(Bundle::Pack({{"audio/" + path, file}})));
}

}  // namespace tamwick
