#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"

// Texts are UTF-8. A copy into a fixed field cuts at a byte count, possibly within a character.
namespace tamwick {

// One argument of a composite format, as text.
struct FormatArg {
    FormatArg(std::string_view value) : text(value) {}
    FormatArg(std::string value) : text(std::move(value)) {}
    FormatArg(const char* value) : text(value) {}
    FormatArg(std::integral auto value) : text(std::to_string(value)), number(value) {}
    FormatArg(float value);
    FormatArg(double value);

    std::string text;
    std::optional<double> number;
};

namespace StringHelper {

std::string_view Trim(std::string_view text);
// Keeps empty pieces; an empty text has none.
std::vector<std::string_view> Split(std::string_view text, char separator);
// Malformed sequences become U+FFFD.
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);

inline Bytes ToUTF8Byte(std::string_view text) { return ToBytes(text); }
void ToUTF8Byte(std::string_view text, std::span<uint8_t> field, bool isClear = false);
// Always leaves a 0 after the text.
void ToUTF8ByteWithEnd(std::string_view text, std::span<uint8_t> field, bool isClear = false);
// Drops trailing NULs and keeps inner ones.
std::string FromUTF8Byte(ByteView bytes);

// Whatever is not ASCII becomes '?'.
Bytes ToASCIIByte(std::string_view text);
void ToASCIIByte(std::string_view text, std::span<uint8_t> field, bool isClear = false);
std::string FromASCIIByte(ByteView bytes);

// Upper case.
std::string ByteToHex(ByteView bytes);
// Empty, with a logged error, for an odd length or a bad pair.
Bytes HexToByte(std::string_view text);

}  // namespace StringHelper

namespace StringEx {

using StringHelper::ToUTF8Byte;
// UTF-16, little-endian.
void ToUnicodeByte(std::string_view text, std::span<uint8_t> field, bool clearFlag = false);
// Both stop at the first NUL.
std::string FromUnicodeByte(ByteView bytes);
std::string FromUTF8Byte(ByteView bytes);

// A text's width counts 2 for each character above 255 and 1 for any other, up to the first NUL.
int GetAnsiByteCount(std::string_view text);
std::string LimitString(std::string_view text, int width);
// Ends in "..." when it was cut.
std::string EllipsisString(std::string_view text, int width);

// Fills "{0}", "{1,-8}", "{2:D2}", "{3:0.0}", "{4:F1}"; "{{" and "}}" are braces. A bad format logs and gives "".
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
template <class... Args>
std::string FormatString(std::string_view format, const Args&... args) {
    return FormatList(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

// Like HexToByte, but a last unpaired character is ignored and a digit may be padded with a space.
Bytes HexNumberToByte(std::string_view text);

}  // namespace StringEx

namespace BufferHelper {

void Clear(std::span<uint8_t> buffer, uint8_t value = 0);
bool IsZero(ByteView buffer);
bool Equal(ByteView a, ByteView b);
// As much as fits.
void Copy(ByteView src, std::span<uint8_t> dst);
// Logs and refuses a range that does not lie within both.
bool Copy(ByteView src, int srcIndex, std::span<uint8_t> dst, int destIndex, int length);

}  // namespace BufferHelper
}  // namespace tamwick
