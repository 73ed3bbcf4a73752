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

int Range(int min, int max) { return static_cast<int>(Range64(min, max)); }

int Between(int min, int max) { return static_cast<int>(Range64(min, int64_t{max} + 1)); }

int64_t Range64(int64_t min, int64_t max) {
    if (min == max) return min;
    // Unsigned, so that even the widest span has no overflow.
    const uint64_t span = max > min ? uint64_t(max) - uint64_t(min) : uint64_t(min) - uint64_t(max);
    const uint64_t offset = Generator()() % span;
    return static_cast<int64_t>(max > min ? uint64_t(min) + offset : uint64_t(min) - offset);
}

float Range(float min, float max) {
    const double t = Bits() / static_cast<double>(UINT32_MAX);
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace tamwick::Random
