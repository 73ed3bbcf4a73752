#pragma once

#include <string>
#include <string_view>

namespace tamwick::Utf8 {

// What malformed bytes become.
constexpr char32_t Replacement = 0xFFFD;
// Takes no room and is never drawn; a line may not break on either side of it, so it holds a word together in a
// script that writes no spaces: 许\u2060愿树.
constexpr char32_t WordJoiner = 0x2060;

constexpr bool IsSurrogate(char32_t character) { return character >= 0xD800 && character <= 0xDFFF; }

// Takes one character off the front of a text that is not empty.
char32_t TakeCharacter(std::string_view& text);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

}  // namespace tamwick::Utf8
