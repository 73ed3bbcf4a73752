#pragma once

#include <cstdint>
#include <string_view>

namespace tamwick::pack {

// Random numbers that are the same in every build, on every machine.
class Dice {
public:
    explicit Dice(uint64_t seed = 0) : m_State(seed) {}
    explicit Dice(std::string_view seed) {
        for (const char c : seed) m_State = Next() + static_cast<unsigned char>(c);
    }

    // SplitMix64.
    uint64_t Next() {
        uint64_t z = m_State += 0x9E3779B97F4A7C15;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }

    float Between(float low, float high) { return low + (high - low) * static_cast<float>(Next() >> 40) / (1 << 24); }

private:
    uint64_t m_State = 0;
};

}  // namespace tamwick::pack
