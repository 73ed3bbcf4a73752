/*
 * Converts between UTF-8 and code points. Decoding never fails: TakeCharacter consumes at least
 * one byte per call, so Decode always ends, and malformed bytes become Replacement.
 */
#include "engine/text/utf8.h"

#include <bit>

namespace tamwick::Utf8 {
namespace {

constexpr char32_t LastCharacter = 0x10FFFF;
// Indexed by sequence length; a smaller value is an overlong form, such as 0xC0 0x80 for 0.
constexpr char32_t LeastByLength[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return Replacement;

    char32_t character = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The offending byte stays in the text and is read as the start of the next character.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return Replacement;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    const bool sound = character >= LeastByLength[length] && character <= LastCharacter && !IsSurrogate(character);
    return sound ? character : Replacement;
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += TakeCharacter(text);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    constexpr uint8_t LeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t character : characters) {
        // 0x20AC has two followers, so its lead byte is 0xE0 | 2 = 0xE2.
        const int followers = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
        text += static_cast<char>(LeadBits[followers] | character >> (6 * followers));
        for (int i = followers - 1; i >= 0; --i) text += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
    }
    return text;
}

}  // namespace tamwick::Utf8
