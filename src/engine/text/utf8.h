#pragma once

#include <string>
#include <string_view>

namespace tamwick::Utf8 {

// What malformed bytes become.
constexpr char32_t Replacement = 0xFFFD;

constexpr bool IsSurrogate(char32_t character) { return character >= 0xD800 && character <= 0xDFFF; }

// Takes one character off the front of a text that is not empty.
char32_t TakeCharacter(std::string_view& text);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

}  // namespace tamwick::Utf8
