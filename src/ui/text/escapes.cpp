/*
 * Decodes backslash escapes in one pass from left to right. At each backslash the readers try to
 * make one character of what follows and report how many bytes they used; when they can't, the
 * backslash is copied as it stands and reading goes on right after it. Decoded characters are not
 * read again, so an escaped backslash can't begin another escape.
 */
#include "ui/text/escapes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/text/utf8.h"

namespace tamwick {
namespace {

// The whole of `digits` as a number.
std::optional<int> ParseNumber(std::string_view digits, int base) {
    int number = 0;
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, number, base);
    // Fails on no digits, on overflow and on a stray character: "4g" in base 16 stops before its
    // end.
    if (error != std::errc{} || end != last) return std::nullopt;
    return number;
}

struct Escape {
    char32_t character;
    size_t length;  // without the backslash
};

std::optional<Escape> ReadHexEscape(std::string_view text, size_t digitCount) {
    const auto digits = text.substr(1, digitCount);
    // from_chars accepts a minus sign, so "-1" would otherwise pass as two hex digits.
    if (digits.size() < digitCount || digits.starts_with('-')) return std::nullopt;
    const auto code = ParseNumber(digits, 16);
    if (!code) return std::nullopt;
    return Escape{static_cast<char32_t>(*code), digitCount + 1};
}

// Characters beyond U+FFFF are written as two \u escapes; half a pair is no character.
std::optional<Escape> ReadUnicodeEscape(std::string_view text) {
    constexpr char32_t HIGH = 0xD800, LOW = 0xDC00, END = 0xE000;
    const auto first = ReadHexEscape(text, 4);
    if (!first || first->character < HIGH || first->character >= END) return first;
    const auto rest = text.substr(first->length);
    if (first->character >= LOW || !rest.starts_with("\\u")) return std::nullopt;
    const auto second = ReadHexEscape(rest.substr(1), 4);
    if (!second || second->character < LOW || second->character >= END) return std::nullopt;
    return Escape{0x10000 + ((first->character - HIGH) << 10) + (second->character - LOW),
                  first->length + 1 + second->length};
}

// Reads the escape that `text`, the rest after a backslash, begins with.
std::optional<Escape> ReadEscape(std::string_view text) {
    constexpr std::string_view LETTERS = "abtnvfre";
    constexpr std::string_view CONTROLS = "\a\b\t\n\v\f\r\x1b";
    if (text.empty()) return std::nullopt;
    const auto first = static_cast<unsigned char>(text[0]);
    // The two strings run in parallel: the letter at an index stands for the control character at
    // the same index.
    if (const size_t at = LETTERS.find(text[0]); at != LETTERS.npos) return Escape{char32_t(CONTROLS[at]), 1};
    if (first == 'x') return ReadHexEscape(text, 2);
    if (first == 'u') return ReadUnicodeEscape(text);
    if (first == 'c' && text.size() > 1 && std::isalpha(static_cast<unsigned char>(text[1]))) {
        // \cA and \ca both give 65 - 64 = 1.
        return Escape{char32_t(std::toupper(text[1]) - '@'), 2};
    }
    // The search gives npos when all the rest is octal digits, which the other two limits cut
    // down. \101 gives 65, and \777 gives 511 % 256 = 255.
    const size_t octalDigits = std::min({text.find_first_not_of("01234567"), text.size(), size_t{3}});
    if (octalDigits > 0) return Escape{char32_t(*ParseNumber(text.substr(0, octalDigits), 8) % 256), octalDigits};
    // Other letters, 8, 9, an underscore and bytes of non-ASCII characters form no escape;
    // punctuation stands for itself.
    if (std::isalnum(first) || first == '_' || first >= 0x80) return std::nullopt;
    return Escape{first, 1};
}

}  // namespace

std::string DecodeEscapes(std::string_view text) {
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto escape = text[at] == '\\' ? ReadEscape(text.substr(at + 1)) : std::nullopt;
        if (escape) {
            result += Utf8::Encode({&escape->character, 1});
            at += escape->length;
        } else {
            result += text[at];
        }
    }
    return result;
}

}  // namespace tamwick
