#include "engine/base/random.h"

#include <random>

// The standard distributions differ between libraries, so ranges are cut by hand: one seed, one game, everywhere.
namespace tamwick::Random {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Seed(uint64_t seed) { Generator().seed(seed); }

uint32_t Bits() { return static_cast<uint32_t>(Generator()() >> 32); }

int Range(int min, int max) {
    if (min == max) return min;
    const int64_t span = int64_t{max} - min;
    const auto offset = static_cast<int64_t>(Generator()() % static_cast<uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? min + offset : min - offset);
}

float Range(float min, float max) {
    const double t = Bits() / static_cast<double>(UINT32_MAX);
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace tamwick::Random
