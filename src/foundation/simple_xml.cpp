#include "foundation/simple_xml.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "engine/base/log.h"
#include "foundation/config_assets.h"
#include "foundation/convert_helper.h"
#include "foundation/string_helper.h"
#include "foundation/xml_markup.h"

namespace tamwick {
namespace {

using namespace XmlMarkup;

// Moves on to the next character that is not within a declaration, a comment or a CDATA section.
bool SkipToMarkup(std::string_view& rest) {
    while (rest.starts_with('<')) {
        if (AtCData(rest)) {
            TakeCData(rest);
        } else if (!SkipAside(rest)) {
            break;
        }
    }
    return !rest.empty();
}

// Where the first of `stops` or a '<' comes at or after `from`; the end when none does.
size_t FindStopOrMarkup(std::string_view text, size_t from, std::string_view stops) {
    size_t nearest = text.size();
    const auto look = [&](char c) {
        if (const void* at = std::memchr(text.data() + from, c, nearest - from)) {
            nearest = static_cast<const char*>(at) - text.data();
        }
    };
    look('<');
    for (const char stop : stops) look(stop);
    return nearest;
}

// Takes characters up to and including the first of `stops`, which it returns; 0 at the end of the text. Only a '<'
// can open what SkipToMarkup passes over, so whatever comes before the next '<' or stop is taken at once.
char SkipThroughAny(std::string_view& rest, std::string_view stops) {
    while (SkipToMarkup(rest)) {
        const char c = rest.front();
        if (stops.find(c) != std::string_view::npos) {
            rest.remove_prefix(1);
            return c;
        }
        rest.remove_prefix(FindStopOrMarkup(rest, 1, stops));
    }
    return 0;
}

// For every tag, what follows the space after its name; nothing for a tag without that space.
std::vector<std::optional<std::string_view>> ScanTags(std::string_view rest) {
    std::vector<std::optional<std::string_view>> tags;
    while (SkipThroughAny(rest, "<")) {
        if (SkipThroughAny(rest, " >") == '>') {
            tags.emplace_back();
            continue;
        }
        SkipToMarkup(rest);
        const std::string_view start = rest;
        if (!SkipThroughAny(rest, ">")) break;
        std::string_view attributes = start.substr(0, start.size() - rest.size() - 1);
        if (attributes.ends_with('/')) attributes.remove_suffix(1);
        tags.emplace_back(attributes);
    }
    return tags;
}

// What follows an opening quote, up to the closing one; nothing when that never comes.
std::optional<std::string_view> TakeValue(std::string_view& rest) {
    const bool opensWithCData = AtCData(rest);
    const std::string_view cdata = opensWithCData ? TakeCData(rest) : std::string_view();
    if (rest.find('"') == std::string_view::npos) return std::nullopt;
    const std::string_view plain = TakeThrough(rest, "\"");
    if (!opensWithCData) return plain;
    return plain.empty() ? cdata : std::string_view(cdata.data(), plain.data() + plain.size());
}

std::string_view WithoutSpaces(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

// Each name with its value, in the order written.
void ParseAttr(std::string_view rest, auto add) {
    while (!rest.empty()) {
        const std::string_view name = WithoutSpaces(TakeThrough(rest, "="));
        TakeThrough(rest, "\"");
        const auto value = TakeValue(rest);
        if (!value) break;
        add(name, *value);
    }
}

// The pattern with the number in place of its "{}". Column names are short, so they are built in place.
class Numbered {
public:
    Numbered(std::string_view pattern, int number) {
        const size_t at = pattern.find("{}");
        if (at == std::string_view::npos) {
            m_Name = pattern;
            return;
        }
        std::array<char, 12> digits;
        const size_t count = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr - digits.data();
        const size_t length = pattern.size() - 2 + count;
        if (length > m_Room.size()) m_Long.resize(length);
        char* const name = length > m_Room.size() ? m_Long.data() : m_Room.data();
        char* end = std::ranges::copy(pattern.substr(0, at), name).out;
        end = std::ranges::copy(digits.data(), digits.data() + count, end).out;
        std::ranges::copy(pattern.substr(at + 2), end);
        m_Name = {name, length};
    }
    Numbered(const Numbered&) = delete;
    Numbered& operator=(const Numbered&) = delete;

    operator std::string_view() const { return m_Name; }

private:
    std::array<char, 48> m_Room;
    std::string m_Long;
    std::string_view m_Name;
};

}  // namespace

bool SimpleXml::Parse(std::string_view filePath, bool needLoad) {
    auto text = ConfigAssets::LoadPath(filePath, needLoad);
    if (!text) return false;
    if (ParseTable(std::move(*text))) return true;
    Log::Error("The table \"{}\" was not loaded", filePath);
    return false;
}

bool SimpleXml::ParseText(std::string_view text) { return ParseTable(ToBytes(text)); }

bool SimpleXml::ParseTable(Bytes text) {
    const size_t before = m_ListData.size();
    const auto table = std::make_shared<TableRow::Table>(std::move(text));
    std::vector<TableRow::Attribute>& attributes = table->attributes;
    const auto tags = ScanTags(AsText(table->text));
    m_ListData.reserve(before + tags.size());
    attributes.reserve(std::ranges::count(table->text, '='));
    for (const auto& tag : tags) {
        if (!tag) continue;
        TableRow& row = m_ListData.emplace_back();
        row.m_Table = table;
        row.m_First = attributes.size();
        ParseAttr(*tag, [&](std::string_view name, std::string_view value) { attributes.push_back({name, value}); });
        row.m_Count = attributes.size() - row.m_First;
        if (tag->empty() || !TableRow::Seal(std::span(attributes).subspan(row.m_First))) {
            Log::Error("A table row has no attribute or repeats one: <{}>", *tag);
            m_ListData.resize(before);
            return false;
        }
    }
    return true;
}

bool SimpleXml::Parse_(std::string_view filePath, bool needLoad) {
    const auto text = ConfigAssets::LoadPath(filePath, needLoad);
    if (text) Log::Warning("node cnt:{}", ScanTags(AsText(*text)).size());
    return text.has_value();
}

std::span<const TableRow::Attribute> TableRow::Attributes() const {
    return m_Table ? std::span(m_Table->attributes).subspan(m_First, m_Count) : std::span<const Attribute>();
}

bool TableRow::Seal(std::span<Attribute> attributes) {
    std::ranges::sort(attributes, {}, &Attribute::name);
    return std::ranges::adjacent_find(attributes, {}, &Attribute::name) == attributes.end();
}

const TableRow::Attribute* TableRow::Find(std::string_view name) const {
    const std::span<const Attribute> attributes = Attributes();
    const auto found = std::ranges::lower_bound(attributes, name, {}, &Attribute::name);
    return found != attributes.end() && found->name == name ? &*found : nullptr;
}

std::string_view TableRow::Text(std::string_view name) const {
    const Attribute* found = Find(name);
    return found ? found->text : std::string_view();
}

int TableRow::Int(std::string_view name, int fallback) const {
    return ConvertHelper::StringToInt(Text(name), fallback);
}

uint32_t TableRow::UInt(std::string_view name, uint32_t fallback) const {
    return ConvertHelper::StringToUInt(Text(name), fallback);
}

float TableRow::Float(std::string_view name, float fallback) const {
    return ConvertHelper::StringToFloat(Text(name), fallback);
}

std::string TableRow::String(std::string_view name, std::string_view fallback) const {
    const Attribute* found = Find(name);
    return std::string(found ? found->text : fallback);
}

std::string TableRow::Trimmed(std::string_view name) const { return std::string(StringHelper::Trim(Text(name))); }

std::vector<int> TableRow::IntArray(std::string_view name, int fallback, char separator) const {
    return ConvertHelper::StringToIntArray(Text(name), fallback, separator);
}

std::vector<float> TableRow::FloatArray(std::string_view name, float fallback, char separator) const {
    return ConvertHelper::StringToFloatArray(Text(name), fallback, separator);
}

std::vector<int> TableRow::Ints(std::string_view pattern, int count) const {
    std::vector<int> values;
    values.reserve(std::max(count, 0));
    for (int n = 1; n <= count; ++n) values.push_back(Int(Numbered(pattern, n)));
    return values;
}

std::vector<ItemIDAndNumUnit> TableRow::Items(std::string_view idPattern, std::string_view numPattern,
                                              int count) const {
    std::vector<ItemIDAndNumUnit> items;
    items.reserve(std::max(count, 0));
    for (int n = 1; n <= count; ++n) items.push_back(Item(Numbered(idPattern, n), Numbered(numPattern, n)));
    return items;
}

}  // namespace tamwick
