#include "foundation/random_helper.h"

#include <limits>

#include "engine/base/random.h"

namespace tamwick::RandomHelper {
namespace {

constexpr int MAX_DECIMAL_SCALE = 28;

template <class T>
T AnyBits() {
    T value;
    NextBytes(std::span(reinterpret_cast<uint8_t*>(&value), sizeof value));
    return value;
}

// The comparisons also turn away infinities and NaNs.
template <class T>
T BelowLargest() {
    while (true) {
        const T value = AnyBits<T>();
        if (value >= std::numeric_limits<T>::lowest() && value < std::numeric_limits<T>::max()) return value;
    }
}

template <class T>
T Signed(bool containNegative) {
    return containNegative ? BelowLargest<T>() : static_cast<T>(NextInt(0, std::numeric_limits<T>::max()));
}

}  // namespace

int32_t NextInt(bool containNegative) { return Signed<int32_t>(containNegative); }
int32_t NextInt(int32_t maxValue) { return NextInt(0, maxValue); }
int32_t NextInt(int32_t minValue, int32_t maxValue) { return Random::Range(minValue, maxValue); }
int16_t NextShort(bool containNegative) { return Signed<int16_t>(containNegative); }
int16_t NextShort(int16_t maxValue) { return NextInt(0, maxValue); }
int16_t NextShort(int16_t minValue, int16_t maxValue) { return NextInt(minValue, maxValue); }
int8_t NextSByte(bool containNegative) { return Signed<int8_t>(containNegative); }
int8_t NextSByte(int8_t maxValue) { return NextInt(0, maxValue); }
int8_t NextSByte(int8_t minValue, int8_t maxValue) { return NextInt(minValue, maxValue); }
uint8_t NextByte(uint8_t maxValue) { return NextInt(0, maxValue); }
uint8_t NextByte(uint8_t minValue, uint8_t maxValue) { return NextInt(minValue, maxValue); }
uint16_t NextUShort() { return BelowLargest<uint16_t>(); }
uint32_t NextUInt() { return BelowLargest<uint32_t>(); }
uint64_t NextULong() { return BelowLargest<uint64_t>(); }
float NextFloat() { return BelowLargest<float>(); }
double NextDouble() { return BelowLargest<double>(); }
uint8_t NextByte() { return static_cast<uint8_t>(Random::Bits()); }
int64_t NextLong() { return AnyBits<int64_t>(); }
bool NextBool() { return NextInt(2) == 0; }

void NextBytes(std::span<uint8_t> buffer) {
    for (uint8_t& byte : buffer) byte = NextByte();
}

Bytes NextBytes(size_t length) {
    Bytes bytes(length);
    NextBytes(bytes);
    return bytes;
}

Decimal NextDecimal(bool containNegative) {
    return {AnyBits<std::array<uint32_t, 3>>(), containNegative && NextBool(), NextInt(MAX_DECIMAL_SCALE + 1)};
}

std::string NextString(std::span<const std::string> strings) {
    return strings.empty() ? "" : strings[NextInt(static_cast<int32_t>(strings.size()))];
}

}  // namespace tamwick::RandomHelper
