/*
 * Turns colour notation into RGBA values from 0 to 1 and back into hex. Add fills the table of
 * names, and Parse reads a name or hex digits with shading steps behind them. Read and Resolve
 * both build on Parse but differ on text that is no colour: Read fails, while Resolve leaves it
 * alone.
 */
#include "pack/source/palette.h"

#include <fmt/format.h>
#include <charconv>

namespace tamwick::pack {
namespace {

constexpr std::string_view Modifiers = "+-/";

std::optional<glm::vec4> ParseHex(std::string_view digits) {
    // Accepts 3, 4, 6 or 8 digits. A short digit is divided by 15, so F is 1 just as FF is, and 8
    // equals 88. Without alpha digits the colour is opaque.
    const size_t width = digits.size() <= 4 ? 1 : 2;
    const size_t channels = digits.size() / width;
    if (digits.size() % width != 0 || channels < 3 || channels > 4) return std::nullopt;
    glm::vec4 color(1);
    for (size_t channel = 0; channel < channels; ++channel) {
        const char* first = digits.data() + channel * width;
        unsigned value = 0;
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
        color[static_cast<int>(channel)] = static_cast<float>(value) / (width == 1 ? 15.0f : 255.0f);
    }
    return color;
}

// Weak channels fall a little faster than strong ones, so that a darker colour stays rich instead of greying.
glm::vec3 Darkened(glm::vec3 color, float amount) {
    // The lower limit keeps black from dividing by zero. For (0.8, 0.4, 0) and 0.5 the result is
    // (0.4, 0.15, 0): the weaker channel loses more than half.
    const float strongest = std::max({color.r, color.g, color.b, 0.001f});
    return color * (1 - amount) * glm::mix(glm::vec3(1), color / strongest, amount);
}

bool IsColorAttribute(std::string_view name) {
    return HasWord("fill stroke tint wall", name) || name.find("color") != name.npos || name.find("Color") != name.npos;
}

}  // namespace

void Palette::Add(const Element& definition) {
    for (const auto& [name, value] : definition.m_Attributes) {
        // Parse would cut such a name at the sign and take the front for the base colour.
        if (name.find_first_of(Modifiers) != name.npos) definition.Fail(fmt::format("write \"{}\" with _", name));
        // Reads against the table as filled so far, so a colour can be built on one defined before
        // it.
        const glm::vec4 color = Read(definition, name, {});
        const auto [known, added] = m_Colors.emplace(name, color);
        // Repeating a name with the same colour is allowed.
        if (!added && known->second != color) definition.Fail(fmt::format("\"{}\" is another colour already", name));
    }
}

std::optional<glm::vec4> Palette::Parse(std::string_view text) const {
    // Cutting at the last sign applies the steps from left to right: "ink-20/40" darkens ink
    // first, then scales its alpha by 0.4.
    const size_t modifier = text.find_last_of(Modifiers);
    if (modifier == text.npos) {
        if (text.starts_with('#')) return ParseHex(text.substr(1));
        const auto found = m_Colors.find(text);
        return found == m_Colors.end() ? std::nullopt : std::optional(found->second);
    }
    const std::optional<glm::vec4> base = Parse(text.substr(0, modifier));
    const std::optional<double> percent = ToNumber(text.substr(modifier + 1));
    if (!base || !percent) return std::nullopt;
    const float amount = std::min(static_cast<float>(*percent) / 100, 1.0f);
    const glm::vec3 rgb(*base);
    switch (text[modifier]) {
        // Mixes towards white: "#000+20" gives 0.2 in each channel, or #333333.
        case '+': return glm::vec4(glm::mix(rgb, glm::vec3(1), amount), base->a);
        case '-': return glm::vec4(Darkened(rgb, amount), base->a);
        // Multiplies the alpha that is there instead of replacing it, so "/50/50" leaves a
        // quarter.
        default: return glm::vec4(rgb, base->a * amount);
    }
}

glm::vec4 Palette::Read(const Element& element, std::string_view attribute, glm::vec4 fallback) const {
    const std::string* text = element.Find(attribute);
    if (!text || text->empty()) return fallback;
    const std::optional<glm::vec4> color = Parse(*text);
    if (!color) element.Fail(fmt::format("{}=\"{}\" is not a colour", attribute, *text));
    return *color;
}

void Palette::Resolve(Element& element) const {
    for (auto& [name, value] : element.m_Attributes) {
        if (!IsColorAttribute(name)) continue;
        // Hex reads back as the same colour, so resolving twice changes nothing more.
        if (const std::optional<glm::vec4> color = Parse(value)) value = Hex(*color);
    }
    for (Element& child : element.m_Children) Resolve(child);
}

std::string Palette::Hex(glm::vec4 color) {
    // Clamped first, as a mix with an amount outside 0 to 1 can leave the range, and a byte needs
    // exactly two digits. Alpha 0.4 becomes 102, written 66.
    const glm::ivec4 bytes(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
    const std::string rgb = fmt::format("#{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
    return bytes.a == 255 ? rgb : fmt::format("{}{:02X}", rgb, bytes.a);
}

}  // namespace tamwick::pack
