#pragma once

#include <cstdint>

// The game's one generator, for the main thread. Not for secrets.
namespace tamwick::Random {

void Seed(uint64_t seed);
uint32_t Bits();
// From min up to but not including max; min when they are equal. Crossed bounds draw from (max, min].
int Range(int min, int max);
// The same, for bounds that need more than an int; it draws what Range draws wherever both can.
int64_t Range64(int64_t min, int64_t max);
// From min to max, both included, as Range(min, max + 1) would be if max + 1 could not overflow.
int Between(int min, int max);
// From min to max, both included.
float Range(float min, float max);
inline float Value() { return Range(0.0f, 1.0f); }

}  // namespace tamwick::Random
