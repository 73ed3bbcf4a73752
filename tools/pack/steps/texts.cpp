#include <fmt/format.h>
#include <opencc/opencc.h>
#include <regex>

#include "engine/text/utf8.h"
#include "pack/build.h"
#include "pack/image/typeface.h"
#include "pack/steps/core_steps.h"
#include "ui/text/built_in_texts.h"

namespace tamwick::pack {
namespace {

// One text in all languages, in the escaped form that the tables hold.
struct Text {
    std::string m_English, m_Simplified, m_Traditional;
    Place m_Place;
};
using Texts = std::map<std::string, Text>;

// The table reader decodes no entities, so what would end a value or a row is written as an escape.
std::string Escaped(const Element& source, std::string_view language) {
    const std::string text = source.Get(language);
    std::string escaped;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\\') {
            if (std::string_view("ntxu\\").find(text[++at]) == text.npos) source.Fail("has a stray backslash");
            escaped += {c, text[at]};
        } else if (std::string_view("\"<>\n\t").find(c) != text.npos) {
            escaped += fmt::format("\\x{:02x}", static_cast<int>(c));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

void ReadText(Build& build, const Element& source, Texts& texts) {
    source.Allow("key en zh zht");
    const std::string& key = source.Required("key");
    if (key.find_first_of("\"<>") != key.npos) source.Fail("the key has a quote or an angle bracket");
    if (!source.Has("en") && !source.Has("zh")) source.Fail("has no text");
    for (const char* language : {"en", "zh"}) {
        if (!build.Checking() || source.Has(language)) continue;
        build.Fault(source.m_Place, fmt::format("\"{}\" has no \"{}\" text", key, language));
    }
    const Text text{Escaped(source, source.Has("en") ? "en" : "zh"), Escaped(source, source.Has("zh") ? "zh" : "en"),
                    Escaped(source, "zht"), source.m_Place};
    const Text& known = texts.try_emplace(key, text).first->second;
    if (known.m_English != text.m_English || known.m_Simplified != text.m_Simplified) {
        source.Fail(fmt::format("\"{}\" is also defined at {}", key, known.m_Place.Text()));
    }
    build.Provide("text", key);
}

// The converter picks the wrong character where it cannot tell the words apart, as after a placeholder.
std::string Corrected(std::string_view converted) {
    constexpr std::pair<std::string_view, std::string_view> Slips[] = {
        {"}只", "}隻"}, {"采完", "採完"}, {"又卷", "又捲"}};
    std::string text(converted);
    for (const auto& [wrong, right] : Slips) {
        for (size_t at; (at = text.find(wrong)) != text.npos;) text.replace(at, wrong.size(), right);
    }
    return text;
}

// All at once, a text a line, so that the dictionaries are loaded only after a change.
void ConvertToTraditional(const Build& build, Texts& texts) {
    std::string lines;
    for (const auto& [key, text] : texts) lines += text.m_Simplified + '\n';
    const Bytes converted = build.Cached("s2twp " + lines, [&] {
        const opencc::SimpleConverter converter("s2twp.json");
        std::string result;
        for (const auto& [key, text] : texts) result += converter.Convert(text.m_Simplified) + '\n';
        return ToBytes(result);
    });
    std::string_view rest = AsText(converted);
    for (auto& [key, text] : texts) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        if (text.m_Traditional.empty()) text.m_Traditional = Corrected(line);
        rest.remove_prefix(line.size() + 1);
    }
}

std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{(\d+)[^{}]*\})");
    return {std::sregex_token_iterator(text.begin(), text.end(), placeholder, 1), std::sregex_token_iterator()};
}

void CheckPlaceholders(Build& build, const Texts& texts) {
    for (const auto& [key, text] : texts) {
        const std::set<std::string> english = Placeholders(text.m_English);
        if (Placeholders(text.m_Simplified) == english && Placeholders(text.m_Traditional) == english) continue;
        build.Fault(text.m_Place, fmt::format("the placeholders of \"{}\" differ between languages", key));
    }
}

void CheckGlyphs(Build& build, const Texts& texts) {
    std::deque<Typeface> fonts;
    if (const auto packed = build.Resources().find("font"); packed != build.Resources().end()) {
        for (const auto& [name, font] : packed->second) fonts.emplace_back(font.m_Bytes);
    }
    for (const auto& [key, text] : texts) {
        for (const char32_t c : Utf8::Decode(text.m_English + text.m_Simplified + text.m_Traditional)) {
            if (std::ranges::any_of(fonts, [c](const Typeface& font) { return font.Has(c); })) continue;
            build.Fault(text.m_Place, fmt::format("no font has \"{}\" (U+{:04X})", Utf8::Encode({&c, 1}), uint32_t{c}));
        }
    }
}

std::string Table(const Texts& texts, std::string Text::* language) {
    std::string table = "<Strings>\n";
    for (const auto& [key, text] : texts) {
        table += fmt::format("<string string_id=\"{}\" string_value=\"{}\"/>\n", key, text.*language);
    }
    return table + "</Strings>\n";
}

}  // namespace

void PackTexts(Build& build) {
    for (const BuiltInText& text : BUILT_IN_TEXTS) build.Provide("text", text.key);
    Texts texts;
    for (const Element& source : build.Definitions("T")) build.Try([&] { ReadText(build, source, texts); });
    ConvertToTraditional(build, texts);
    if (build.Checking()) {
        CheckPlaceholders(build, texts);
        CheckGlyphs(build, texts);
    }
    build.AddConfigText("strings_ENG", Table(texts, &Text::m_English));
    build.AddConfigText("strings_CHS", Table(texts, &Text::m_Simplified));
    build.AddConfigText("strings_ZHT", Table(texts, &Text::m_Traditional));
}

}  // namespace tamwick::pack
