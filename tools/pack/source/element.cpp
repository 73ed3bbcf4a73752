/*
 * Reads XML into a tree of Element values and gives typed access to their attributes. ParseXml
 * lets pugixml parse the text, then a Converter copies the nodes into elements that own their
 * strings and know their lines, so the parsed document can go. The getters rest on Find, the
 * numeric ones also on ToNumber, and bad values end in Fail, which throws a SourceError with the
 * element's place. ToXml and the number formatters lead back to text.
 */
#include "pack/source/element.h"

#include <fmt/format.h>
#include <charconv>
#include <mutex>
#include <pugixml.hpp>

namespace tamwick::pack {
namespace {

constexpr std::string_view Blanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // A raw newline in an attribute would be read back as a space.
            case '\n': out += "&#10;"; break;
            default: out += c;
        }
    }
}

void AppendXml(std::string& out, const Element& element) {
    // A run of text has no tag and is written without any markup.
    if (element.m_Tag.empty()) return AppendEscaped(out, element.m_Text);
    out.append("<").append(element.m_Tag);
    for (const auto& [name, value] : element.m_Attributes) {
        out.append(" ").append(name).append("=\"");
        AppendEscaped(out, value);
        out += '"';
    }
    if (element.m_Children.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const Element& child : element.m_Children) AppendXml(out, child);
    out.append("</").append(element.m_Tag).append(">");
}

// Turns a parsed document into elements that know their lines.
class Converter {
public:
    // Place::In keeps a lasting copy of the name, so the places stay valid after `file` is gone.
    // The line ends are gathered once, in rising order, for the search in At.
    Converter(std::string_view text, std::string_view file) : m_File(Place::In(file).m_File) {
        for (size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1)) m_LineEnds.push_back(at);
    }

    Place At(ptrdiff_t offset) const {
        const auto end = std::ranges::lower_bound(m_LineEnds, static_cast<size_t>(offset));
        return {m_File, static_cast<int>(end - m_LineEnds.begin()) + 1};
    }

    std::vector<Element> Children(pugi::xml_node parent) const {
        std::vector<Element> children;
        for (const pugi::xml_node node : parent) {
            // Tag and place are filled in before the attributes are read, so that Fail can name
            // them.
            Element& element = children.emplace_back(
                Element{.m_Tag = node.name(), .m_Text = node.value(), .m_Place = At(node.offset_debug())});
            for (const pugi::xml_attribute attribute : node.attributes()) {
                // pugixml lets a repeated attribute through, and Find would stop at the first.
                if (element.Has(attribute.name())) element.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
                element.m_Attributes.emplace_back(attribute.name(), attribute.value());
            }
            element.m_Children = Children(node);
        }
        return children;
    }

private:
    std::string_view m_File;
    std::vector<size_t> m_LineEnds;
};

template <class Vec>
Vec ReadVector(const Element& element, std::string_view name, Vec value) {
    const std::vector<float> numbers = element.Numbers(name);
    if (std::ssize(numbers) > Vec::length()) {
        element.Fail(fmt::format("\"{}\" takes at most {} numbers", name, Vec::length()));
    }
    // This has to come before the loop, which would set the first axis alone. For three axes with
    // a fallback of 0, "2" gives 2 2 2 and "2 3" gives 2 3 0.
    if (numbers.size() == 1) return Vec(numbers[0]);
    for (int axis = 0; axis < std::ssize(numbers); ++axis) value[axis] = numbers[axis];
    return value;
}

}  // namespace

Place Place::In(std::string_view file, int line) {
    static std::mutex mutex;
    // A set leaves its strings where they are as it grows, so views given out earlier stay valid.
    // The lock lets several threads add names.
    static std::set<std::string, std::less<>> names;
    const std::scoped_lock lock(mutex);
    return {*names.emplace(file).first, line};
}

std::string Place::Text() const {
    if (m_File.empty()) return "content";
    return m_Line > 0 ? fmt::format("{}:{}", m_File, m_Line) : std::string(m_File);
}

std::string_view Place::Feature() const {
    // Without a slash, npos + 1 wraps to 0 and the whole name counts as inside.
    const std::string_view inside = m_File.substr(m_File.find('/') + 1);
    return inside.substr(0, inside.find('/'));
}

// The pointer leads into m_Attributes, so it may dangle after a Set or Take on the same element.
const std::string* Element::Find(std::string_view name) const {
    for (const Attribute& attribute : m_Attributes) {
        if (attribute.first == name) return &attribute.second;
    }
    return nullptr;
}

std::string Element::Get(std::string_view name, std::string_view fallback) const {
    const std::string* value = Find(name);
    return value ? *value : std::string(fallback);
}

const std::string& Element::Required(std::string_view name) const {
    // An attribute that is present but empty passes.
    const std::string* value = Find(name);
    if (!value) Fail(fmt::format("\"{}\" is missing", name));
    return *value;
}

float Element::Number(std::string_view name, float fallback) const {
    // An absent attribute and a blank one both give no numbers, and so the fallback.
    const std::vector<float> numbers = Numbers(name);
    if (numbers.size() > 1) Fail(fmt::format("\"{}\" takes one number", name));
    return numbers.empty() ? fallback : numbers[0];
}

int Element::Integer(std::string_view name, int fallback) const {
    const std::string* value = Find(name);
    if (!value || value->empty()) return fallback;
    const std::optional<double> number = ToNumber(*value);
    if (!number) Fail(fmt::format("{}=\"{}\" is not a number", name, *value));
    // Rounds to the nearest whole number, halves away from zero: "2.5" becomes 3.
    return static_cast<int>(std::lround(*number));
}

bool Element::Flag(std::string_view name, bool fallback) const {
    const std::string* value = Find(name);
    // The fallback is for a missing attribute; an empty one is false even if the fallback is true.
    return value ? IsTrue(*value) : fallback;
}

std::vector<float> Element::Numbers(std::string_view name) const {
    const std::string* value = Find(name);
    if (!value) return {};
    std::vector<float> numbers;
    for (const std::string& piece : Split(*value, " ,;\t\r\n")) {
        const std::optional<double> number = ToNumber(piece);
        if (!number) Fail(fmt::format("\"{}\" in {}=\"{}\" is not a number", piece, name, *value));
        numbers.push_back(static_cast<float>(*number));
    }
    return numbers;
}

glm::vec2 Element::Vector(std::string_view name, glm::vec2 fallback) const { return ReadVector(*this, name, fallback); }
glm::vec3 Element::Vector(std::string_view name, glm::vec3 fallback) const { return ReadVector(*this, name, fallback); }

void Element::Set(std::string_view name, std::string value) {
    // A known name keeps its position and a new one goes last, which is also the order in ToXml.
    const auto found = std::ranges::find(m_Attributes, name, &Attribute::first);
    if (found == m_Attributes.end()) {
        m_Attributes.emplace_back(name, std::move(value));
    } else {
        found->second = std::move(value);
    }
}

std::optional<std::string> Element::Take(std::string_view name) {
    const auto found = std::ranges::find(m_Attributes, name, &Attribute::first);
    if (found == m_Attributes.end()) return std::nullopt;
    // The value must be moved out before the erase destroys its entry.
    std::string value = std::move(found->second);
    m_Attributes.erase(found);
    return value;
}

void Element::Allow(std::string_view names) const {
    for (const auto& [name, value] : m_Attributes) {
        if (!HasWord(names, name)) Fail(fmt::format("unknown attribute \"{}\"; it takes: {}", name, names));
    }
}

void Element::Fail(const std::string& reason) const {
    throw SourceError(m_Place, m_Tag.empty() ? reason : fmt::format("<{}>: {}", m_Tag, reason));
}

std::string Element::InnerText() const {
    std::string text;
    // A parsed element has no m_Text of its own, so what is nested deeper adds nothing.
    for (const Element& child : m_Children) text += child.m_Text;
    return text;
}

std::string Element::ToXml() const {
    std::string xml;
    AppendXml(xml, *this);
    return xml;
}

std::vector<Element> ParseXml(std::string_view text, std::string_view file) {
    const Converter converter(text, file);
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!result) throw SourceError(converter.At(result.offset), result.description());
    return converter.Children(document);
}

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    for (size_t start = 0; start < text.size();) {
        // Without a further separator the piece runs to the end. Splitting "a,, b" at commas gives
        // "a" and "b".
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        const std::string_view piece = Trimmed(text.substr(start, end - start));
        if (!piece.empty()) pieces.emplace_back(piece);
        start = end + 1;
    }
    return pieces;
}

bool HasWord(std::string_view words, std::string_view word) {
    // The empty tag of a text run must not match a list of tags.
    if (word.empty()) return false;
    for (size_t at = words.find(word); at != words.npos; at = words.find(word, at + 1)) {
        const size_t end = at + word.size();
        // A match inside a longer word is passed over: for "at" in "rate at", the one at 1 fails
        // and the one at 5 counts.
        if ((at == 0 || words[at - 1] == ' ') && (end == words.size() || words[end] == ' ')) return true;
    }
    return false;
}

std::optional<double> ToNumber(std::string_view text) {
    text = Trimmed(text);
    // "-$x" with a negative x spells a double minus.
    if (text.starts_with("--")) text.remove_prefix(2);
    // from_chars does not accept a leading plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" is no number. from_chars also reads "inf" and
    // "nan", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string NumberText(double value) {
    // Five decimals hide rounding noise: 0.1 + 0.2 is written as 0.3, and a third as 0.33333.
    constexpr double Precision = 1e5;
    // Adding zero turns a negative zero into a plain one.
    return fmt::format("{:.15g}", std::round(value * Precision) / Precision + 0.0);
}

std::string NumbersText(glm::vec3 value) {
    return fmt::format("{} {} {}", NumberText(value.x), NumberText(value.y), NumberText(value.z));
}

bool IsTrue(std::string_view text) { return !text.empty() && text != "0" && text != "false"; }

}  // namespace tamwick::pack
