#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/base/bytes.h"
#include "foundation/enum_helper.h"

// Draws of every primitive kind, from the engine's one generator. An upper bound is never drawn, and a type's largest
// value counts as one. Equal bounds give that value.
namespace tamwick::RandomHelper {

// (-1 if negative) * mantissa / 10^scale.
struct Decimal {
    std::array<uint32_t, 3> mantissa;
    bool negative;
    int scale;
};

int32_t NextInt(bool containNegative = false);
int32_t NextInt(int32_t maxValue);
int32_t NextInt(int32_t minValue, int32_t maxValue);
int16_t NextShort(bool containNegative = false);
int16_t NextShort(int16_t maxValue);
int16_t NextShort(int16_t minValue, int16_t maxValue);
int8_t NextSByte(bool containNegative = false);
int8_t NextSByte(int8_t maxValue);
int8_t NextSByte(int8_t minValue, int8_t maxValue);
uint8_t NextByte(uint8_t maxValue);
uint8_t NextByte(uint8_t minValue, uint8_t maxValue);
uint16_t NextUShort();
uint32_t NextUInt();
uint64_t NextULong();
// Any finite bit pattern.
float NextFloat();
double NextDouble();

// These draw from all values of their type.
uint8_t NextByte();
int64_t NextLong();
bool NextBool();
void NextBytes(std::span<uint8_t> buffer);
Bytes NextBytes(size_t length);
Decimal NextDecimal(bool containNegative = false);

// Empty for an empty list.
std::string NextString(std::span<const std::string> strings);

template <class E>
    requires std::is_enum_v<E>
E NextEnum() {
    return EnumHelper::Members<E>().at(NextInt(EnumHelper::GetMenberCount<E>())).value;
}

}  // namespace tamwick::RandomHelper
