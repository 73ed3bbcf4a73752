/*
 * Turns template text into values and serves the lookups behind Settings. The ParseSetting
 * overloads return false for text they cannot use, and the caller reports it through Reject.
 * Vectors and number colors are first read as a list of floats, then checked for length. Take
 * finds an attribute's text, while FindNode and Counterpart supply the targets of Refs, the first
 * when reading a template and the second when restoring a clone.
 */
#include "engine/scene/settings.h"

#include <charconv>

#include "engine/base/bytes.h"
#include "engine/base/log.h"

namespace tamwick {
namespace {

constexpr std::string_view Blanks = " \t\r\n";

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Needs the whole text to be one number: "12px" stops at the "p" and is refused, as are blank text
// and a number out of range, all leaving `value` as it was. The plus sign is removed because
// from_chars does not accept one. The optional base lets integers and floats share the template.
template <class T, class... Base>
bool ParseNumber(std::string_view text, T& value, Base... base) {
    text = Trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    return error == std::errc() && end == text.data() + text.size();
}

// Writes to `value` only after the count is accepted. With `fewest` 2, "0 90" turns a Vec3 of 1,
// 2, 5 into 0, 90, 5; empty text gives no numbers and is refused.
template <class Vector>
bool ParseVector(std::string_view text, Vector& value, size_t fewest) {
    std::vector<float> numbers;
    if (!ParseSetting(text, numbers)) return false;
    if (numbers.size() == 1) {
        value = Vector(numbers[0]);
        return true;
    }
    if (numbers.size() < fewest || numbers.size() > static_cast<size_t>(Vector::length())) return false;
    for (size_t i = 0; i < numbers.size(); ++i) value[static_cast<int>(i)] = numbers[i];
    return true;
}

bool ParseHexColor(std::string_view digits, Color& value) {
    uint32_t bits = 0;
    if (!ParseNumber(digits, bits, 16)) return false;
    // The number of digits picks the format, as the parsed bits alone cannot show leading zeros.
    switch (digits.size()) {
        // Times 17 repeats a hex digit: F becomes FF and 8 becomes 88, so "F80" gives the bytes
        // 255, 136, 0.
        case 3: value = Color::FromBytes((bits >> 8) * 17, (bits >> 4 & 15) * 17, (bits & 15) * 17); return true;
        case 6: value = Color::FromHex(bits); return true;
        // The lowest byte is the alpha: "FF000080" is the color FF0000 with alpha 128 / 255, about
        // 0.5.
        case 8: value = Color::FromHex(bits >> 8).WithAlpha(static_cast<float>(bits & 255) / 255); return true;
        default: return false;
    }
}

}  // namespace

// The pieces are views into `text`, which must outlive them. Splitting "a; ;b" at ";" gives "a"
// and "b", since the blank piece is dropped.
std::vector<std::string_view> SplitSetting(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const size_t end = text.find_first_of(separators);
        if (const std::string_view piece = Trim(text.substr(0, end)); !piece.empty()) pieces.push_back(piece);
        text = end == text.npos ? "" : text.substr(end + 1);
    }
    return pieces;
}

bool ParseSetting(std::string_view text, bool& value) {
    value = text == "true" || text == "1";
    return value || text == "false" || text == "0";
}

bool ParseSetting(std::string_view text, int& value) { return ParseNumber(text, value); }
bool ParseSetting(std::string_view text, float& value) { return ParseNumber(text, value); }

bool ParseSetting(std::string_view text, uint32_t& value) {
    return text.starts_with("0x") ? ParseNumber(text.substr(2), value, 16) : ParseNumber(text, value);
}

bool ParseSetting(std::string_view text, std::string& value) {
    value = text;
    return true;
}

bool ParseSetting(std::string_view text, Vec2& value) { return ParseVector(text, value, 2); }
bool ParseSetting(std::string_view text, Vec3& value) { return ParseVector(text, value, 2); }
bool ParseSetting(std::string_view text, Vec4& value) { return ParseVector(text, value, 4); }

bool ParseSetting(std::string_view text, Color& value) {
    text = Trim(text);
    if (text.starts_with('#')) return ParseHexColor(text.substr(1), value);
    std::vector<float> parts;
    if (!ParseSetting(text, parts) || parts.size() < 3 || parts.size() > 4) return false;
    // Three numbers give an opaque color. Unlike for vectors, a single number is refused.
    value = {parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1};
    return true;
}

// Null means that the template does not give this attribute, and the field then keeps its value.
// Needs m_Attributes set and m_Taken just as long, which the constructor does not do. Of
// attributes with the same name, the first is used.
const std::string* Settings::Take(std::string_view name) {
    for (size_t i = 0; i < m_Attributes->size(); ++i) {
        if ((*m_Attributes)[i].name != name) continue;
        m_Taken[i] = true;
        return &(*m_Attributes)[i].value;
    }
    return nullptr;
}

std::optional<int> Settings::TakeChoice(std::string_view name, std::initializer_list<std::string_view> names) {
    const std::string* text = Take(name);
    if (!text) return std::nullopt;
    // The last argument lowers each name as well, so both sides are compared in lower case. With
    // the names "plain" and "sliced", the text "Sliced" gives 1.
    const auto match = std::ranges::find(names, AsciiLower(*text), AsciiLower);
    if (match != names.end()) return static_cast<int>(match - names.begin());
    Log::Error("\"{}\": {}=\"{}\" is none of {}", m_Node.Path(), name, *text, fmt::join(names, ", "));
    return std::nullopt;
}

void Settings::Reject(std::string_view name, std::string_view text) const {
    Log::Error("\"{}\": cannot use {}=\"{}\"", m_Node.Path(), name, text);
}

Ref<Node> Settings::FindNode(std::string_view path) const {
    // "/Panel/Icon" is looked up as "Panel/Icon" from the root, "Icon" from this component's node.
    return path.starts_with('/') ? m_Root.Find(path.substr(1)) : m_Node.Find(path);
}

Ref<Object> Settings::Counterpart(const Ref<Object>& original) const {
    for (const auto& [from, to] : *m_Counterparts) {
        if (original == from) return to;
    }
    // Not among the cloned objects, so the clone goes on referring to the same object as its
    // original.
    return original;
}

}  // namespace tamwick
