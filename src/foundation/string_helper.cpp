#include "foundation/string_helper.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/base/log.h"
#include "engine/text/utf8.h"

namespace tamwick {
namespace {

constexpr char32_t FIRST_ASTRAL = 0x10000;
constexpr char32_t HIGH_SURROGATE = 0xD800;
constexpr char32_t LOW_SURROGATE = 0xDC00;

std::string Mended(std::string_view text) { return StringHelper::FromCodePoints(StringHelper::ToCodePoints(text)); }

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

int Width(char32_t code) { return code > 255 ? 2 : 1; }

void FillField(ByteView bytes, std::span<uint8_t> field, bool clear) {
    if (clear) BufferHelper::Clear(field);
    BufferHelper::Copy(bytes, field);
}

}  // namespace

namespace StringHelper {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    if (text.empty()) return pieces;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::u32string ToCodePoints(std::string_view text) { return Utf8::Decode(text); }

std::string FromCodePoints(std::u32string_view codePoints) { return Utf8::Encode(codePoints); }

void ToUTF8Byte(std::string_view text, std::span<uint8_t> field, bool isClear) {
    FillField(AsBytes(text), field, isClear);
}

void ToUTF8ByteWithEnd(std::string_view text, std::span<uint8_t> field, bool isClear) {
    if (field.empty()) return;
    text = text.substr(0, field.size() - 1);
    ToUTF8Byte(text, field, isClear);
    field[text.size()] = 0;
}

std::string FromUTF8Byte(ByteView bytes) {
    const std::string_view text = AsText(bytes);
    return Mended(text.substr(0, text.find_last_not_of('\0') + 1));
}

Bytes ToASCIIByte(std::string_view text) {
    Bytes bytes;
    for (const char32_t code : ToCodePoints(text)) bytes.push_back(code > 127 ? '?' : code);
    return bytes;
}

void ToASCIIByte(std::string_view text, std::span<uint8_t> field, bool isClear) {
    FillField(ToASCIIByte(text), field, isClear);
}

std::string FromASCIIByte(ByteView bytes) {
    std::string text;
    for (const uint8_t byte : bytes) text += byte > 127 ? '?' : static_cast<char>(byte);
    return text;
}

std::string ByteToHex(ByteView bytes) { return fmt::format("{:02X}", fmt::join(bytes, "")); }

Bytes HexToByte(std::string_view text) {
    if (text.size() % 2 == 0) return StringEx::HexNumberToByte(text);
    Log::Error("HexToByte string length must 2 times.");
    return {};
}

}  // namespace StringHelper

namespace StringEx {

void ToUnicodeByte(std::string_view text, std::span<uint8_t> field, bool clearFlag) {
    Bytes bytes;
    const auto append = [&bytes](char32_t unit) {
        bytes.push_back(unit & 0xFF);
        bytes.push_back(unit >> 8);
    };
    for (const char32_t code : StringHelper::ToCodePoints(text)) {
        if (code < FIRST_ASTRAL) {
            append(code);
        } else {
            append(HIGH_SURROGATE + ((code - FIRST_ASTRAL) >> 10));
            append(LOW_SURROGATE + (code & 0x3FF));
        }
    }
    FillField(bytes, field, clearFlag);
}

std::string FromUnicodeByte(ByteView bytes) {
    const auto unit = [bytes](size_t i) -> char32_t {
        return 2 * i + 1 < bytes.size() ? bytes[2 * i] | bytes[2 * i + 1] << 8 : 0;
    };
    std::string text;
    for (size_t i = 0; unit(i) != 0; ++i) {
        char32_t code = unit(i);
        if ((code & 0xFC00) == HIGH_SURROGATE && (unit(i + 1) & 0xFC00) == LOW_SURROGATE) {
            code = FIRST_ASTRAL + ((code & 0x3FF) << 10) + (unit(++i) & 0x3FF);
        }
        text += Utf8::Encode(std::u32string{Utf8::IsSurrogate(code) ? Utf8::Replacement : code});
    }
    return text;
}

std::string FromUTF8Byte(ByteView bytes) { return Mended(UpToNul(AsText(bytes))); }

int GetAnsiByteCount(std::string_view text) {
    int width = 0;
    for (const char32_t code : StringHelper::ToCodePoints(UpToNul(text))) width += Width(code);
    return width;
}

std::string LimitString(std::string_view text, int width) {
    std::string_view rest = text;
    size_t kept = 0;
    while (!rest.empty()) {
        width -= Width(Utf8::TakeCharacter(rest));
        if (width < 0) break;
        kept = text.size() - rest.size();
    }
    return std::string(text.substr(0, kept));
}

std::string EllipsisString(std::string_view text, int width) {
    const std::string limited = LimitString(text, width);
    return limited.size() < text.size() ? limited + "..." : limited;
}

Bytes HexNumberToByte(std::string_view text) {
    Bytes bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const std::string_view pair = StringHelper::Trim(text.substr(2 * i, 2));
        const auto result = std::from_chars(pair.data(), pair.data() + pair.size(), bytes[i], 16);
        if (result.ec != std::errc() || result.ptr != pair.data() + pair.size()) {
            Log::Error("\"{}\" is not a hexadecimal byte.", pair);
            return {};
        }
    }
    return bytes;
}

}  // namespace StringEx

namespace BufferHelper {

void Clear(std::span<uint8_t> buffer, uint8_t value) { std::ranges::fill(buffer, value); }

bool IsZero(ByteView buffer) {
    return std::ranges::all_of(buffer, [](uint8_t byte) { return byte == 0; });
}

bool Equal(ByteView a, ByteView b) { return std::ranges::equal(a, b); }

void Copy(ByteView src, std::span<uint8_t> dst) {
    std::copy_n(src.begin(), std::min(src.size(), dst.size()), dst.begin());
}

bool Copy(ByteView src, int srcIndex, std::span<uint8_t> dst, int destIndex, int length) {
    const auto refuse = [](std::string_view why) {
        Log::Error("{}", why);
        return false;
    };
    if (srcIndex >= std::ssize(src)) return refuse("srcIndex is overflow");
    if (destIndex >= std::ssize(dst)) return refuse("destIndex is overflow");
    if (std::ssize(src) - srcIndex < length) return refuse("the length is bigger than srcBuffer copy");
    if (std::ssize(dst) - destIndex < length) return refuse("the length is bigger than destBuffer copy");
    if (srcIndex < 0 || destIndex < 0 || length < 0) return refuse("an index or the length is negative");
    std::memmove(&dst[destIndex], &src[srcIndex], length);
    return true;
}

}  // namespace BufferHelper
}  // namespace tamwick
