#include "foundation/simple_xml.h"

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

// Takes characters up to and including the first of `stops`, which it returns; 0 at the end of the text.
char SkipThroughAny(std::string_view& rest, std::string_view stops) {
    while (SkipToMarkup(rest)) {
        const char c = rest.front();
        rest.remove_prefix(1);
        if (stops.find(c) != std::string_view::npos) return c;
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

// False when a name occurs twice.
bool ParseAttr(std::string_view rest, TableRow& row) {
    while (!rest.empty()) {
        const std::string_view name = WithoutSpaces(TakeThrough(rest, "="));
        TakeThrough(rest, "\"");
        const auto value = TakeValue(rest);
        if (!value) break;
        if (!row.Add(name, *value)) return false;
    }
    return true;
}

std::string Numbered(std::string_view pattern, int number) { return fmt::format(fmt::runtime(pattern), number); }

}  // namespace

bool SimpleXml::Parse(std::string_view filePath, bool needLoad) {
    const auto text = ConfigAssets::LoadPath(filePath, needLoad);
    if (!text) return false;
    if (ParseText(AsText(*text))) return true;
    Log::Error("The table \"{}\" was not loaded", filePath);
    return false;
}

bool SimpleXml::ParseText(std::string_view text) {
    const size_t before = m_ListData.size();
    for (const auto& attributes : ScanTags(text)) {
        if (!attributes) continue;
        if (attributes->empty() || !ParseAttr(*attributes, m_ListData.emplace_back())) {
            Log::Error("A table row has no attribute or repeats one: <{}>", *attributes);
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

std::string_view TableRow::Text(std::string_view name) const {
    const auto found = m_Attributes.find(name);
    return found != m_Attributes.end() ? std::string_view(found->second) : std::string_view();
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
    return std::string(Has(name) ? Text(name) : fallback);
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
    for (int n = 1; n <= count; ++n) values.push_back(Int(Numbered(pattern, n)));
    return values;
}

std::vector<ItemIDAndNumUnit> TableRow::Items(std::string_view idPattern, std::string_view numPattern,
                                              int count) const {
    std::vector<ItemIDAndNumUnit> items;
    for (int n = 1; n <= count; ++n) items.push_back(Item(Numbered(idPattern, n), Numbered(numPattern, n)));
    return items;
}

}  // namespace tamwick
