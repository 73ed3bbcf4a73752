#include "foundation/convert_helper.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/base/log.h"
#include "foundation/string_helper.h"

namespace tamwick::ConvertHelper {
namespace {

using StringHelper::Split;
using StringHelper::Trim;

template <class T>
std::optional<T> ParseWhole(std::string_view text, auto... base) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base...);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::string_view WithoutPlus(std::string_view text) {
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    if (text.starts_with("0x")) return ParseWhole<std::make_unsigned_t<T>>(text.substr(2), 16);
    return ParseWhole<T>(WithoutPlus(text));
}

template <class T>
std::optional<T> ParseReal(std::string_view text) {
    std::string digits(WithoutPlus(Trim(text)));
    std::erase(digits, ',');
    const auto value = ParseWhole<T>(digits);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<float> ParseByteChannel(std::string_view text) {
    const auto byte = ParseWhole<uint8_t>(WithoutPlus(Trim(text)));
    return byte ? std::optional(*byte / 255.0f) : std::nullopt;
}

std::optional<float> ParseHexChannel(std::string_view text) {
    const auto byte = ParseWhole<uint8_t>(Trim(text), 16);
    return byte ? std::optional(*byte / 255.0f) : std::nullopt;
}

template <class T>
T OrFallback(std::optional<T> value, std::string_view text, T fallback, std::string_view kind) {
    if (!value && !text.empty()) Log::Error("Can not convert string:{} to {}.", text, kind);
    return value.value_or(fallback);
}

// These kinds first say what an integer should look like.
template <class T>
T IntegerOrFallback(std::string_view text, T fallback, std::string_view kind) {
    using Limits = std::numeric_limits<T>;
    const std::optional<T> value = ParseInteger<T>(text);
    if (!value && !text.empty()) Log::Error("Expected a whole number from {} to {}.", +Limits::min(), +Limits::max());
    return OrFallback(value, text, fallback, kind);
}

// The pieces, parsed over (0, 0, 0, 1).
std::optional<Vec4> ParseComponents(const std::vector<std::string_view>& pieces, size_t least, size_t most,
                                    std::optional<float> (*parse)(std::string_view)) {
    if (pieces.size() < least || pieces.size() > most) return std::nullopt;
    Vec4 components(0, 0, 0, 1);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto value = parse(pieces[i]);
        if (!value) {
            Log::Error("Can not convert string:{} to a component.", pieces[i]);
            return std::nullopt;
        }
        components[static_cast<int>(i)] = *value;
    }
    return components;
}

std::optional<Vec4> ParseVector(std::string_view text, size_t size) {
    return ParseComponents(Split(text, SEP_CHAR), size, size, ParseReal<float>);
}

Color ToColor(std::optional<Vec4> channels, Color fallback) {
    return channels ? Color{channels->r, channels->g, channels->b, channels->a} : fallback;
}

// As Split gives the pieces, without a list of them.
template <class T>
std::vector<T> ToArray(std::string_view text, T fallback, char separator, T (*convert)(std::string_view, T)) {
    std::vector<T> values;
    if (text.empty()) return values;
    values.reserve(std::ranges::count(text, separator) + 1);
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        values.push_back(convert(text.substr(start, end - start), fallback));
        if (end == std::string_view::npos) return values;
        start = end + 1;
    }
}

}  // namespace

int32_t StringToInt(std::string_view text, int32_t fallback) { return IntegerOrFallback(text, fallback, "int"); }

uint32_t StringToUInt(std::string_view text, uint32_t fallback) {
    return OrFallback(ParseInteger<uint32_t>(text), text, fallback, "uint");
}

int64_t StringToInt64(std::string_view text, int64_t fallback) {
    return OrFallback(ParseInteger<int64_t>(text), text, fallback, "long");
}

uint64_t StringToUInt64(std::string_view text, uint64_t fallback) {
    return OrFallback(ParseInteger<uint64_t>(text), text, fallback, "ulong");
}

uint8_t StringToByte(std::string_view text, uint8_t fallback) { return IntegerOrFallback(text, fallback, "byte"); }

int8_t StringToSByte(std::string_view text, int8_t fallback) { return IntegerOrFallback(text, fallback, "byte"); }

float StringToFloat(std::string_view text, float fallback) {
    return OrFallback(ParseReal<float>(text), text, fallback, "float");
}

double StringToDouble(std::string_view text, double fallback) {
    return OrFallback(ParseReal<double>(text), text, fallback, "double");
}

std::vector<int32_t> StringToIntArray(std::string_view text, int32_t fallback, char separator) {
    return ToArray(text, fallback, separator, StringToInt);
}

std::vector<uint32_t> StringToUIntArray(std::string_view text, uint32_t fallback, char separator) {
    return ToArray(text, fallback, separator, StringToUInt);
}

std::vector<int64_t> StringToInt64Array(std::string_view text, int64_t fallback, char separator) {
    return ToArray(text, fallback, separator, StringToInt64);
}

std::vector<uint8_t> StringToByteArray(std::string_view text, uint8_t fallback, char separator) {
    return ToArray(text, fallback, separator, StringToByte);
}

std::vector<int8_t> StringToSByteArray(std::string_view text, int8_t fallback, char separator) {
    return ToArray(text, fallback, separator, StringToSByte);
}

std::vector<float> StringToFloatArray(std::string_view text, float fallback, char separator) {
    return ToArray(text, fallback, separator, StringToFloat);
}

std::vector<double> StringToDoubleArray(std::string_view text, double fallback, char separator) {
    return ToArray(text, fallback, separator, StringToDouble);
}

std::vector<bool> StringToBoolArray(std::string_view text, bool fallback, char separator) {
    return ToArray(text, fallback, separator, StringToBool);
}

std::vector<std::string> StringToStringArray(std::string_view text, char separator) {
    const auto pieces = Split(text, separator);
    return {pieces.begin(), pieces.end()};
}

bool StringToBool(std::string_view text, bool fallback) {
    const std::string word = AsciiLower(Trim(text));
    std::optional<bool> value;
    if (word == "true" || word == "false") value = word == "true";
    return OrFallback(value, text, fallback, "bool");
}

std::string StringToString(std::string_view text, std::string_view fallback) {
    return std::string(text.empty() ? fallback : text);
}

Vec2 StringToVector2(std::string_view text, Vec2 fallback) {
    const auto value = ParseVector(text, 2);
    return value ? Vec2(*value) : fallback;
}

Vec3 StringToVector3(std::string_view text, Vec3 fallback) {
    const auto value = ParseVector(text, 3);
    return value ? Vec3(*value) : fallback;
}

Quat StringToQuaternion(std::string_view text, Quat fallback) {
    const auto value = ParseVector(text, 4);
    return value ? Quat(value->w, value->x, value->y, value->z) : fallback;
}

Color StringToColor(std::string_view text, Color fallback) {
    return ToColor(ParseComponents(Split(text, SEP_CHAR), 1, 4, ParseReal<float>), fallback);
}

Color StringToColorByte(std::string_view text, Color fallback) {
    return ToColor(ParseComponents(Split(text, SEP_CHAR), 1, 4, ParseByteChannel), fallback);
}

Color StringToColorHex(std::string_view text, Color fallback) {
    if (!text.starts_with('#')) return fallback;
    std::vector<std::string_view> pairs;
    for (size_t at = 1; at < text.size() && pairs.size() < 4; at += 2) pairs.push_back(text.substr(at, 2));
    return ToColor(ParseComponents(pairs, 0, 4, ParseHexChannel), fallback);
}

Color StringToColorByteOrHex(std::string_view text, Color fallback) {
    return text.starts_with('#') ? StringToColorHex(text, fallback) : StringToColorByte(text, fallback);
}

std::string FloatToString(float value) { return fmt::format("{:.7G}", value); }

std::string DoubleToString(double value) { return fmt::format("{:.15G}", value); }

std::string BoolToString(bool value) { return value ? "True" : "False"; }

std::string Vector3ToString(Vec3 value) {
    return fmt::format("{},{},{}", FloatToString(value.x), FloatToString(value.y), FloatToString(value.z));
}

std::string QuaternionToString(Quat value) {
    return fmt::format("{},{}", Vector3ToString({value.x, value.y, value.z}), FloatToString(value.w));
}

std::string IntToMoneyString(int64_t value) {
    std::string text = std::to_string(value);
    const int firstDigit = value < 0 ? 1 : 0;
    for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3) text.insert(at, ",");
    return text;
}

std::string FloatToTimeString(float time, std::string_view format) {
    if (time == -1) return StringEx::FormatString(format, 59, 59, 99);
    const int minutes = Math::FloorToInt(Math::Clamp(time / 60, 0.0f, 59.0f));
    const int hundredths = Math::FloorToInt((time - std::floor(time)) * 100);
    return StringEx::FormatString(format, minutes, Math::FloorToInt(time) % 60, hundredths);
}

uint32_t IntToUInt(int32_t value, uint32_t fallback) {
    if (value >= 0) return value;
    Log::Error("Can not convert {} to uint.", value);
    return fallback;
}

uint32_t FloatToUInt(float value, uint32_t fallback) {
    const double rounded = std::nearbyint(value);
    if (rounded >= 0 && rounded <= std::numeric_limits<uint32_t>::max()) return static_cast<uint32_t>(rounded);
    Log::Error("Can not convert {} to uint.", value);
    return fallback;
}

}  // namespace tamwick::ConvertHelper
