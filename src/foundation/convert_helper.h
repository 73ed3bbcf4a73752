#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

// Table text to values and back. A reader gives its fallback silently for an empty text, and with a logged error for
// a malformed one.
namespace tamwick::ConvertHelper {

inline constexpr char SEP_CHAR = ',';
inline constexpr std::string_view SEP_STR = ",";
inline constexpr std::string_view TIME_FORMAT_STR = "{0:D2}:{1:D2}.{2:D2}";

// Decimal with an optional sign, or "0x" and the value's bit pattern. No spaces.
int32_t StringToInt(std::string_view text, int32_t fallback = 0);
uint32_t StringToUInt(std::string_view text, uint32_t fallback = 0);
int64_t StringToInt64(std::string_view text, int64_t fallback = 0);
uint64_t StringToUInt64(std::string_view text, uint64_t fallback = 0);
uint8_t StringToByte(std::string_view text, uint8_t fallback = 0);
int8_t StringToSByte(std::string_view text, int8_t fallback = 0);
// Always with '.' as the point; spaces around, ',' between groups and an exponent are allowed.
float StringToFloat(std::string_view text, float fallback = 0);
double StringToDouble(std::string_view text, double fallback = 0);
// "true" or "false" in any case; not "1" or "0".
bool StringToBool(std::string_view text, bool fallback = false);
std::string StringToString(std::string_view text, std::string_view fallback = {});

// Numbers between commas. A wrong number of them gives the fallback silently.
Vec2 StringToVector2(std::string_view text, Vec2 fallback = Vec2(0));
Vec3 StringToVector3(std::string_view text, Vec3 fallback = Vec3(0));
Quat StringToQuaternion(std::string_view text, Quat fallback = Quat(1, 0, 0, 0));
// One to four channels over opaque black: as fractions, as bytes, or as "#RRGGBBAA".
Color StringToColor(std::string_view text, Color fallback = {});
Color StringToColorByte(std::string_view text, Color fallback = {});
Color StringToColorHex(std::string_view text, Color fallback = {});
Color StringToColorByteOrHex(std::string_view text, Color fallback = {});

// One element for each piece, empty pieces included; none for an empty text.
std::vector<int32_t> StringToIntArray(std::string_view text, int32_t fallback = 0, char separator = SEP_CHAR);
std::vector<uint32_t> StringToUIntArray(std::string_view text, uint32_t fallback = 0, char separator = SEP_CHAR);
std::vector<int64_t> StringToInt64Array(std::string_view text, int64_t fallback = 0, char separator = SEP_CHAR);
std::vector<uint8_t> StringToByteArray(std::string_view text, uint8_t fallback = 0, char separator = SEP_CHAR);
std::vector<int8_t> StringToSByteArray(std::string_view text, int8_t fallback = 0, char separator = SEP_CHAR);
std::vector<float> StringToFloatArray(std::string_view text, float fallback = 0, char separator = SEP_CHAR);
std::vector<double> StringToDoubleArray(std::string_view text, double fallback = 0, char separator = SEP_CHAR);
std::vector<bool> StringToBoolArray(std::string_view text, bool fallback = false, char separator = SEP_CHAR);
std::vector<std::string> StringToStringArray(std::string_view text, char separator = SEP_CHAR);

// For integers of every width.
std::string IntToString(std::integral auto value) { return std::to_string(value); }
template <std::integral T>
std::string IntArrayToString(const std::vector<T>& values, std::string_view separator = SEP_STR) {
    std::string text;
    for (const T value : values) {
        if (!text.empty()) text += separator;
        text += IntToString(value);
    }
    return text;
}
// Up to 7 and 15 significant digits: "0.25", "1E-05".
std::string FloatToString(float value);
std::string DoubleToString(double value);
std::string BoolToString(bool value);
std::string Vector3ToString(Vec3 value);
std::string QuaternionToString(Quat value);
// "-1,234,567"; for signed and unsigned amounts alike.
std::string IntToMoneyString(int64_t value);
// Minutes, seconds and hundredths as the format's arguments; -1 stands for the longest time.
std::string FloatToTimeString(float time, std::string_view format = TIME_FORMAT_STR);

uint32_t IntToUInt(int32_t value, uint32_t fallback = 0);
// Rounds halves to even.
uint32_t FloatToUInt(float value, uint32_t fallback = 0);
inline float UIntToFloat(uint32_t value) { return static_cast<float>(value); }
inline float DoubleToFloat(double value) { return static_cast<float>(value); }

}  // namespace tamwick::ConvertHelper
