#include <fmt/format.h>
#include <opencc/opencc.h>
#include <cctype>
#include <fstream>
#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/Dict.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/Lexicon.hpp>
#include <regex>
#include <span>
#include <tuple>

#include "engine/text/utf8.h"
#include "pack/build.h"
#include "pack/image/typeface.h"
#include "pack/steps/core_steps.h"
#include "save/scramble.h"
#include "ui/text/built_in_texts.h"

namespace tamwick::pack {
namespace {

// One text in all languages, in the escaped form that the tables hold.
struct Text {
    std::string m_English, m_Simplified, m_Traditional;
    Place m_Place;
    std::string m_Names;  // the key of a button's label that the text tells the player to tap, in every language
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

// A text given only in traditional Chinese overrides the conversion of a text defined elsewhere, such as a
// catalogue row or a text that a part makes.
using Overrides = std::vector<const Element*>;

void ReadText(Build& build, const Element& source, Texts& texts, Overrides& overrides) {
    source.Allow("key en zh zht names");
    const std::string& key = source.Required("key");
    if (key.find_first_of("\"<>") != key.npos) source.Fail("the key has a quote or an angle bracket");
    if (!source.Has("en") && !source.Has("zh") && source.Has("zht")) return overrides.push_back(&source);
    if (!source.Has("en") && !source.Has("zh")) source.Fail("has no text");
    for (const char* language : {"en", "zh"}) {
        if (!build.Checking() || source.Has(language)) continue;
        build.Fault(source.m_Place, fmt::format("\"{}\" has no \"{}\" text", key, language));
    }
    const Text text{Escaped(source, source.Has("en") ? "en" : "zh"), Escaped(source, source.Has("zh") ? "zh" : "en"),
                    Escaped(source, "zht"), source.m_Place, source.Get("names")};
    const Text& known = texts.try_emplace(key, text).first->second;
    if (known.m_English != text.m_English || known.m_Simplified != text.m_Simplified) {
        source.Fail(fmt::format("\"{}\" is also defined at {}", key, known.m_Place.Text()));
    }
    build.Provide("text", key);
}

void ApplyOverrides(Build& build, Texts& texts, const Overrides& overrides, std::set<std::string>& overridden) {
    for (const Element* source : overrides) {
        const std::string& key = source->Required("key");
        const auto text = texts.find(key);
        if (text == texts.end()) {
            build.Fault(source->m_Place, fmt::format("\"{}\" overrides a text that nobody defines", key));
        } else if (!text->second.m_Traditional.empty()) {
            build.Fault(source->m_Place,
                        fmt::format("\"{}\" already has a traditional text at {}", key, text->second.m_Place.Text()));
        } else {
            text->second.m_Traditional = Escaped(*source, "zht");
        }
    }
    for (const auto& [key, text] : texts) {
        if (!text.m_Traditional.empty()) overridden.insert(key);
    }
}

// The text without the word joiners that keep its words on one line, as escapes or as they are.
std::string Joinless(std::string_view text) {
    std::string result(text);
    for (const std::string_view joiner : {"\\u2060", "\u2060"}) {
        for (size_t at; (at = result.find(joiner)) != result.npos;) result.erase(at, joiner.size());
    }
    return result;
}

// What a text says, without its placeholders, tags and escapes.
std::string Words(std::string_view escaped) {
    const std::string text = Joinless(escaped);
    static const std::regex markup(R"(\{[^{}]*\}|\\x3c.*?\\x3e|<[^<>]*>|\\x[0-9a-fA-F]{2}|\\u[0-9a-fA-F]{4}|\\.)");
    return std::regex_replace(std::string(text), markup, " ");
}

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The words of an English text, in lower case, without its placeholders and tags.
std::set<std::string> EnglishWords(std::string_view escaped) {
    const std::string text = Lowered(Words(escaped));
    std::set<std::string> words;
    std::string word;
    for (const char c : text + ' ') {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.insert(std::exchange(word, {}));
        }
    }
    return words;
}

bool SharesAWord(const std::set<std::string>& words, const std::set<std::string>& others) {
    return std::ranges::any_of(others, [&](const std::string& word) { return words.contains(word); });
}

// The sense in which a change or a `Never` takes its word, told by the English of the text: en="late; train trains
// boat" holds where the English has "late" and also one of the others, as a train is late (誤點) and a person is not.
// Each group between the ";" needs a word of its own; no groups hold everywhere.
using EnglishSense = std::vector<std::set<std::string>>;

EnglishSense ReadSense(const Element& source) {
    EnglishSense sense;
    for (const std::string& group : Split(Lowered(source.Get("en")), ";")) {
        const std::vector<std::string> words = Split(group);
        sense.emplace_back(words.begin(), words.end());
    }
    return sense;
}

bool InSense(const EnglishSense& sense, const std::set<std::string>& english) {
    return std::ranges::all_of(sense, [&](const std::set<std::string>& group) { return SharesAWord(english, group); });
}

// In a longer word of a "but", … stands for a few characters of the same clause that say whose the next piece is, or
// only that it has happened: 接受…申请 holds 接受申请, 接受了申请 and 接受了你的申请, but not 接受任务。申请, nor a
// task taken and a request made in one breath, 接受任务后请求.
constexpr std::string_view Gap = "…";
constexpr int LongestGap = 8;

// The part of a longer word before its first gap, which holds the word that it excuses.
std::string_view Head(std::string_view whole) { return whole.substr(0, whole.find(Gap)); }

// Whether `text` from `at` on says `rest`, the pieces between its gaps in turn, each after at most a few characters
// that end no clause, and end with 的 or 了 where there are any.
bool SaysWithGaps(std::string_view text, size_t at, std::string_view rest) {
    static constexpr std::u32string_view ClauseEnds = U"，。！？；：、,.!?;:\\\n";
    static constexpr std::u32string_view GapEnds = U"的了";
    while (true) {
        const size_t gap = rest.find(Gap);
        const std::string_view piece = rest.substr(0, gap);
        if (gap == rest.npos) return text.substr(at).starts_with(piece);
        if (!text.substr(at).starts_with(piece)) return false;
        at += piece.size();
        rest.remove_prefix(gap + Gap.size());
        const std::string_view next = rest.substr(0, rest.find(Gap));
        char32_t last = 0;
        for (int skipped = 0; !text.substr(at).starts_with(next); ++skipped) {
            std::string_view left = text.substr(at);
            if (left.empty() || skipped == LongestGap) return false;
            last = Utf8::TakeCharacter(left);
            if (ClauseEnds.find(last) != ClauseEnds.npos) return false;
            at = text.size() - left.size();
        }
        if (last != 0 && GapEnds.find(last) == GapEnds.npos) return false;
    }
}

// Whether the word found at `at` of the text stands inside one of the longer words: 灑水壺 holds 水壺.
bool InsideOneOf(std::string_view text, size_t at, std::string_view word, const std::vector<std::string>& longer) {
    return std::ranges::any_of(longer, [&](const std::string& whole) {
        const size_t offset = Head(whole).find(word);
        return offset != whole.npos && at >= offset && SaysWithGaps(text, at - offset, whole);
    });
}

// The longer words of a "but", each of which must hold the word that it excuses before any gap.
std::vector<std::string> ReadBut(const Element& source, std::string_view word) {
    std::vector<std::string> but = Split(source.Get("but"));
    if (std::ranges::any_of(but, [&](const std::string& longer) { return Head(longer).find(word) == longer.npos; })) {
        source.Fail(fmt::format("has a \"but\" that does not hold {} before a …", word));
    }
    return but;
}

// Words that Taiwan says otherwise than the mainland, or that the converter gets wrong, in the order given. A
// change may keep to one sense of its word, as a `Never` does: to texts whose English has one of its words, and
// never inside one of the longer words of its `but`.
struct WordChange {
    std::string m_From, m_To, m_Keys;  // m_Keys: only in texts whose key starts so
    EnglishSense m_Sense;              // only in texts whose English says it so
    std::vector<std::string> m_But;
    Place m_Place;
};

std::vector<WordChange> ReadWordChanges(Build& build) {
    std::vector<WordChange> changes;
    for (const Element& source : build.Definitions("Taiwan")) {
        build.Try([&] {
            source.Allow("from to keys en but");
            const std::string& from = source.Required("from");
            if (from.empty()) source.Fail("has nothing to change");
            changes.push_back(
                {from, source.Get("to"), source.Get("keys"), ReadSense(source), ReadBut(source, from), source.m_Place});
        });
    }
    return changes;
}

bool Applies(const WordChange& change, std::string_view key, const std::set<std::string>& english) {
    return key.starts_with(change.m_Keys) && InSense(change.m_Sense, english);
}

void Change(std::string& text, const WordChange& change) {
    const std::string& from = change.m_From;
    for (size_t at = 0; (at = text.find(from, at)) != text.npos;) {
        if (InsideOneOf(text, at, from, change.m_But)) {
            at += from.size();
        } else {
            text.replace(at, from.size(), change.m_To);
            at += change.m_To.size();
        }
    }
}

// The converted text of a key, whose English is given, through the changes that apply to it.
std::string Localised(std::string_view converted, std::string_view key, std::string_view english,
                      const std::vector<WordChange>& changes) {
    const std::set<std::string> words = EnglishWords(english);
    std::string text(converted);
    for (const WordChange& change : changes) {
        if (Applies(change, key, words)) Change(text, change);
    }
    return text;
}

// What Taiwan never writes, however the text came about: the converter's wrong reading of a simplified character
// that stands for two (面包, 系繩), and words that mean something else there (訊息 is a message, not news). A few are
// wrong in simplified as well, and are looked for there (货排 is no word), and a few in English ("ask help").
struct Never {
    enum class In { Traditional, Simplified, English };
    std::string m_Word, m_Say;
    In m_In = In::Traditional;
    EnglishSense m_Sense;             // only in texts whose English says it so
    std::vector<std::string> m_Keys;  // only in texts whose key starts with one of these
    std::vector<std::string> m_But;   // longer words in which it is right: 灑水壺 holds 水壺
    Place m_Place;
};

std::vector<Never> ReadNevers(Build& build) {
    std::vector<Never> nevers;
    for (const Element& source : build.Definitions("Never")) {
        build.Try([&] {
            source.Allow("zh zht english say en keys but");
            if (source.Has("zh") + source.Has("zht") + source.Has("english") != 1) {
                source.Fail("needs one of zh, zht and english");
            }
            const Never::In in = source.Has("zh")        ? Never::In::Simplified
                                 : source.Has("english") ? Never::In::English
                                                         : Never::In::Traditional;
            const char* attribute = in == Never::In::Simplified ? "zh" : in == Never::In::English ? "english" : "zht";
            const std::string word =
                in == Never::In::English ? Lowered(source.Required(attribute)) : source.Required(attribute);
            nevers.push_back({word, source.Required("say"), in, ReadSense(source), Split(source.Get("keys")),
                              ReadBut(source, word), source.m_Place});
        });
    }
    return nevers;
}

// Whether the text has the word anywhere but inside one of the longer words in which it is right.
bool SaysOutside(std::string_view text, std::string_view word, const std::vector<std::string>& but) {
    for (size_t at = 0; (at = text.find(word, at)) != text.npos; at += word.size()) {
        if (!InsideOneOf(text, at, word, but)) return true;
    }
    return false;
}

bool Says(std::string_view text, const Never& never) { return SaysOutside(text, never.m_Word, never.m_But); }

// A word change may break no word that the lists name right where a `Never` is wrong (新大陸 beside 大陸): it
// needs a `but`, or the text a zht. The change that breaks it is named.
void CheckRightWordsKept(Build& build, std::string_view key, std::string_view english, std::string_view converted,
                         const Place& place, const std::vector<WordChange>& changes, const std::vector<Never>& nevers) {
    const auto count = [](std::string_view words, std::string_view word) {
        int found = 0;
        const std::string_view head = Head(word);
        for (size_t at = 0; (at = words.find(head, at)) != words.npos; at += head.size()) {
            found += SaysWithGaps(words, at, word);
        }
        return found;
    };
    const std::string said = Words(converted);
    std::set<std::string> englishWords;
    for (const Never& never : nevers) {
        for (const std::string& right :
             never.m_In == Never::In::Traditional ? never.m_But : std::vector<std::string>()) {
            const int before = count(said, right);
            if (before == 0) continue;
            if (englishWords.empty()) englishWords = EnglishWords(english);
            std::string text(converted);
            for (const WordChange& change : changes) {
                if (!Applies(change, key, englishWords)) continue;
                Change(text, change);
                if (count(Words(text), right) == before) continue;
                build.Fault(change.m_Place, fmt::format("the change of {} to {} breaks {} in \"{}\" ({}): give it "
                                                        "a but=\"{}\", or the text a zht",
                                                        change.m_From, change.m_To, right, key, place.Text(), right));
                break;
            }
        }
    }
}

// All at once, a text a line, so that the dictionaries are loaded only after a change.
std::vector<std::string> Converted(const Build& build, const std::vector<std::string>& simplified) {
    std::string lines;
    for (const std::string& text : simplified) lines += text + '\n';
    const Bytes converted = build.Cached("s2twp " + lines, [&] {
        const opencc::SimpleConverter converter("s2twp.json");
        std::string result;
        for (const std::string& text : simplified) result += converter.Convert(text) + '\n';
        return ToBytes(result);
    });
    std::vector<std::string> result;
    std::string_view rest = AsText(converted);
    for (size_t index = 0; index < simplified.size(); ++index) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        result.emplace_back(line);
        rest.remove_prefix(line.size() + 1);
    }
    return result;
}

void ConvertToTraditional(Build& build, Texts& texts, const std::vector<WordChange>& changes,
                          const std::vector<Never>& nevers) {
    // A joiner inside a word can hide the word from the converter; such a text is converted without them as well.
    std::vector<std::string> simplified;
    std::vector<size_t> joined;
    for (const auto& [key, text] : texts) simplified.push_back(text.m_Simplified);
    for (const auto& [key, text] : texts) {
        if (Joinless(text.m_Simplified) == text.m_Simplified || !text.m_Traditional.empty()) continue;
        joined.push_back(simplified.size());
        simplified.push_back(Joinless(text.m_Simplified));
    }
    const std::vector<std::string> converted = Converted(build, simplified);
    size_t index = 0, nextJoined = 0;
    for (auto& [key, text] : texts) {
        if (!text.m_Traditional.empty()) {
            ++index;
            continue;
        }
        if (build.Checking()) {
            CheckRightWordsKept(build, key, text.m_English, converted[index], text.m_Place, changes, nevers);
        }
        text.m_Traditional = Localised(converted[index], key, text.m_English, changes);
        if (Joinless(text.m_Simplified) != text.m_Simplified) {
            const std::string wanted = Localised(converted[joined[nextJoined++]], key, text.m_English, changes);
            if (Joinless(text.m_Traditional) != wanted) {
                build.Fault(text.m_Place,
                            fmt::format("the word joiners of \"{}\" change its traditional text to \"{}\" "
                                        "from \"{}\": give it a zht",
                                        key, text.m_Traditional, wanted));
            }
        }
        ++index;
    }
}

constexpr std::string_view BuiltInFile = "src/ui/text/built_in_texts.h";

// The built-in texts hold line breaks as they are, where the tables have "\\n".
std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    for (size_t at = 0; (at = result.find(from, at)) != result.npos; at += to.size())
        result.replace(at, from.size(), to);
    return result;
}

// The pages that show before the tables load have their texts in the code; they follow the same conversion.
void CheckBuiltInTexts(Build& build, const std::vector<WordChange>& changes, const std::vector<Never>& nevers,
                       std::span<const BuiltInText> builtIn) {
    std::vector<std::string> simplified;
    for (const BuiltInText& text : builtIn) simplified.push_back(Replaced(text.simplified, "\n", "\\n"));
    const std::vector<std::string> converted = Converted(build, simplified);
    for (size_t index = 0; index < builtIn.size(); ++index) {
        const BuiltInText& text = builtIn[index];
        const std::string english = Replaced(text.english, "\n", "\\n");
        CheckRightWordsKept(build, text.key, english, converted[index], Place::In(BuiltInFile), changes, nevers);
        const std::string wanted = Replaced(Localised(converted[index], text.key, english, changes), "\\n", "\n");
        if (wanted == text.traditional) continue;
        build.Fault(
            Place::In(BuiltInFile),
            fmt::format("the built-in text \"{}\" should read \"{}\" in traditional Chinese", text.key, wanted));
    }
}

// The game's own words in both scripts, and the variants that would say the same thing another way.
struct Term {
    std::string m_English, m_Simplified, m_Traditional;
    std::vector<std::string> m_Avoid, m_AvoidTraditional;
    std::vector<std::string> m_Keys;  // only in texts whose key starts with one of these, if any
    std::vector<std::string> m_But;   // longer words in which a variant is right: 接受邀请 where 接取 is for tasks
    Place m_Place;
};

bool Covers(const std::vector<std::string>& keys, std::string_view key) {
    return keys.empty() || std::ranges::any_of(keys, [&](const std::string& start) { return key.starts_with(start); });
}

std::vector<Term> ReadGlossary(Build& build) {
    std::vector<Term> terms;
    for (const Element& source : build.Definitions("Term")) {
        build.Try([&] {
            source.Allow("en zh zht avoid avoid-zht keys but");
            Term term{source.Required("en"),          source.Required("zh"),
                      source.Required("zht"),         Split(source.Get("avoid")),
                      Split(source.Get("avoid-zht")), Split(source.Get("keys")),
                      Split(source.Get("but")),       source.m_Place};
            for (const std::string& longer : term.m_But) {
                const auto holds = [&](const std::string& variant) {
                    return Head(longer).find(variant) != std::string_view::npos;
                };
                if (std::ranges::none_of(term.m_Avoid, holds) && std::ranges::none_of(term.m_AvoidTraditional, holds)) {
                    source.Fail(fmt::format("has a \"but\" that holds no word it avoids: {}", longer));
                }
            }
            terms.push_back(std::move(term));
        });
    }
    return terms;
}

// An English text that only names a thing, as a label or a title does: "Guild", "Fair:". Nothing else is in it.
std::string_view Label(std::string_view escaped) {
    const auto end = escaped.find_last_not_of(" .:!?"), start = escaped.find_first_not_of(' ');
    return end == escaped.npos ? "" : escaped.substr(start, end + 1 - start);
}

// The maintenance notice's two Chinese sentences stand on two lines, as its page was drawn for, whatever the English
// does.
constexpr std::string_view KeepTheirLineBreaks[] = {"UIPClosedNotice.tip"};

int LineBreaks(std::string_view escaped) {
    int count = 0;
    for (const std::string_view line : {"\\n", "\\x0a"}) {
        for (size_t at = 0; (at = escaped.find(line, at)) != escaped.npos; at += line.size()) ++count;
    }
    return count;
}

// An ellipsis in Chinese is two of them: 正在前往……
bool HasSingleEllipsis(std::string_view text) {
    constexpr std::string_view dots = "…";
    for (size_t at = 0; (at = text.find(dots, at)) != text.npos;) {
        size_t end = at;
        while (text.substr(end, dots.size()) == dots) end += dots.size();
        if (end - at == dots.size()) return true;
        at = end;
    }
    return false;
}

bool IsHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}

// A half-width mark, bracket or quotation mark, or a space, beside a Chinese character is a slip in Chinese type:
// 好，not 好, and 上次游玩：{0}; （{0}） and “小屋”, not ({0}) and "小屋".
std::string PunctuationSlip(std::string_view escaped) {
    static const std::regex placeholder(R"(\{[^{}]*\})"), markup(R"(\\x3c.*?\\x3e|\\x[0-9a-fA-F]{2}|\\.)");
    // The quotation mark is written as an escape in the tables, and is a mark like the others here.
    const std::string plain =
        std::regex_replace(std::regex_replace(Replaced(escaped, "\\x22", "\""), markup, ""), placeholder, "〇");
    const std::u32string text = Utf8::Decode(plain);
    for (size_t at = 0; at < text.size(); ++at) {
        if (std::u32string_view(U",.!?;:()[]\"' ").find(text[at]) == std::u32string_view::npos) continue;
        const bool before = at > 0 && IsHan(text[at - 1]), after = at + 1 < text.size() && IsHan(text[at + 1]);
        if (text[at] == U' ' ? before && after : before || after) return Utf8::Encode(text.substr(at ? at - 1 : 0, 3));
    }
    return {};
}

// Whether a text says a button's label as the button's name: in Chinese within quotation marks, so that the 小屋 of
// 你的小屋 does not count for 点“房子”; in English as whole words, so that "Homestead" is not "Home".
bool SaysLabel(std::string_view escaped, std::string_view label, bool chinese) {
    const std::string said = Replaced(Joinless(escaped), "\\n", "\n");
    if (chinese) {
        for (const std::string_view quoted : {"“{}”", "「{}」"}) {
            if (said.find(fmt::format(fmt::runtime(quoted), label)) != std::string::npos) return true;
        }
        return false;
    }
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (size_t at = 0; (at = said.find(label, at)) != std::string::npos; ++at) {
        const size_t end = at + label.size();
        if ((at == 0 || !letter(said[at - 1])) && (end == said.size() || !letter(said[end]))) return true;
    }
    return false;
}

// The single characters of a conversion's tables, each with what it may become.
std::map<char32_t, std::set<char32_t>> CharactersOf(const std::string& conversion) {
    opencc::Config config;
    const opencc::ConverterPtr converter = config.NewFromFile(conversion);
    std::map<char32_t, std::set<char32_t>> characters;
    for (const opencc::ConversionPtr& step : converter->GetConversionChain()->GetConversions()) {
        const opencc::LexiconPtr lexicon = step->GetDict()->GetLexicon();
        for (size_t at = 0; at < lexicon->Length(); ++at) {
            const opencc::DictEntry& entry = *lexicon->At(at);
            const std::u32string key = Utf8::Decode(entry.Key());
            if (key.size() != 1) continue;
            std::set<char32_t>& becomes = characters[key[0]];
            for (const std::string& value : entry.Values()) {
                if (const std::u32string one = Utf8::Decode(value); one.size() == 1) becomes.insert(one[0]);
            }
        }
    }
    return characters;
}

// The characters that only one script writes, as the converter's own tables tell. A character that converting from
// its script always changes, that converting back never changes, and that no character of its script becomes, is of
// that script alone: 个 and 这 are only simplified, 個 and 這 only traditional, while 群 and 床, which one table
// turns into their old forms and Taiwan's table turns back, are both.
struct Scripts {
    std::set<char32_t> m_SimplifiedOnly, m_TraditionalOnly;
};

std::set<char32_t> OnlyIn(const std::map<char32_t, std::set<char32_t>>& from,
                          const std::map<char32_t, std::set<char32_t>>& back) {
    std::set<char32_t> becoming;
    for (const auto& [character, becomes] : from) becoming.insert(becomes.begin(), becomes.end());
    std::set<char32_t> only;
    for (const auto& [character, becomes] : from) {
        if (!becomes.contains(character) && !back.contains(character) && !becoming.contains(character)) {
            only.insert(character);
        }
    }
    return only;
}

Scripts ReadScripts() {
    // Taiwan's own table turns some old forms into those it writes (羣 to 群); its way back would turn them old again.
    const auto toTaiwan = CharactersOf("s2twp.json"), toSimplified = CharactersOf("t2s.json");
    return {OnlyIn(toTaiwan, toSimplified), OnlyIn(toSimplified, toTaiwan)};
}

// The characters of a text that its script never writes, in the order they come, once each.
std::string Foreign(std::string_view words, const std::set<char32_t>& other) {
    std::u32string found;
    for (const char32_t c : Utf8::Decode(words)) {
        if (other.contains(c) && found.find(c) == found.npos) found += c;
    }
    return Utf8::Encode(found);
}

// A text written by hand in one script may slip into the other: 這是一个测试 in traditional, 這是測試 in simplified.
void CheckScripts(Build& build, const Texts& texts) {
    const Scripts scripts = ReadScripts();
    for (const auto& [key, text] : texts) {
        if (const std::string found = Foreign(Words(text.m_Simplified), scripts.m_TraditionalOnly); !found.empty()) {
            build.Fault(text.m_Place,
                        fmt::format("the simplified Chinese of \"{}\" has traditional characters ({}): {}", key, found,
                                    text.m_Simplified));
        }
        if (const std::string found = Foreign(Words(text.m_Traditional), scripts.m_SimplifiedOnly); !found.empty()) {
            build.Fault(text.m_Place,
                        fmt::format("the traditional Chinese of \"{}\" has simplified characters ({}): {}", key, found,
                                    text.m_Traditional));
        }
    }
}

void CheckWording(Build& build, const Texts& texts, const std::vector<Term>& terms, const std::vector<Never>& nevers) {
    std::set<std::string> allowedLatin;
    for (const Term& term : terms) {
        if (std::ranges::any_of(term.m_Simplified,
                                [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
            allowedLatin.insert(term.m_Simplified);
            allowedLatin.insert(term.m_Traditional);
        }
    }
    for (const auto& [key, text] : texts) {
        for (const auto& [language, said] :
             {std::pair("simplified", &text.m_Simplified), std::pair("traditional", &text.m_Traditional)}) {
            std::string words = Words(*said);
            for (const std::string& allowed : allowedLatin) {
                for (size_t at; (at = words.find(allowed)) != words.npos;) words.replace(at, allowed.size(), " ");
            }
            if (std::ranges::any_of(words, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
                build.Fault(text.m_Place,
                            fmt::format("the {} Chinese of \"{}\" has Latin letters: {}", language, key, *said));
            }
        }
        // A traditional text that was converted has the slips of its simplified one, which are told once.
        if (const std::string slip = PunctuationSlip(Joinless(text.m_Simplified)); !slip.empty()) {
            build.Fault(text.m_Place,
                        fmt::format("\"{}\" has a half-width mark or space in Chinese: \"{}\"", key, slip));
        } else if (const std::string written = PunctuationSlip(Joinless(text.m_Traditional)); !written.empty()) {
            build.Fault(
                text.m_Place,
                fmt::format("\"{}\" has a half-width mark or space in traditional Chinese: \"{}\"", key, written));
        }
        const std::string simplified = Words(text.m_Simplified), traditional = Words(text.m_Traditional);
        const std::set<std::string> english = EnglishWords(text.m_English);
        const std::string_view label = Label(text.m_English);
        // A line is broken where its box ends; a break written by hand breaks again wherever the box is another width.
        if (LineBreaks(text.m_English) == 0 && LineBreaks(text.m_Simplified + text.m_Traditional) > 0 &&
            std::ranges::find(KeepTheirLineBreaks, key) == std::end(KeepTheirLineBreaks)) {
            build.Fault(text.m_Place, fmt::format("\"{}\" breaks a Chinese line where the English has no \\n", key));
        }
        if (HasSingleEllipsis(simplified) || HasSingleEllipsis(traditional)) {
            build.Fault(text.m_Place, fmt::format("\"{}\" has a single … in Chinese: write ……", key));
        }
        for (const Never& never : nevers) {
            if (!Covers(never.m_Keys, key)) continue;
            if (never.m_In == Never::In::English
                    ? !SaysLabel(Lowered(text.m_English), never.m_Word, false)
                    : !Says(never.m_In == Never::In::Simplified ? simplified : traditional, never)) {
                continue;
            }
            if (!InSense(never.m_Sense, english)) continue;
            build.Fault(text.m_Place,
                        fmt::format("\"{}\" has {} in {} ({}): say {}", key, never.m_Word,
                                    never.m_In == Never::In::Simplified ? "simplified, which is wrong here"
                                    : never.m_In == Never::In::English  ? "English, where it is a slip"
                                                                        : "traditional, which Taiwan never writes",
                                    never.m_Place.Text(), never.m_Say));
        }
        for (const Term& term : terms) {
            if (!Covers(term.m_Keys, key)) continue;
            if (label == term.m_English && simplified.find(term.m_Simplified) == simplified.npos) {
                build.Fault(text.m_Place, fmt::format("\"{}\" names \"{}\" but its Chinese lacks {} (glossary, {})",
                                                      key, term.m_English, term.m_Simplified, term.m_Place.Text()));
            }
            for (const std::string& variant : term.m_Avoid) {
                if (!SaysOutside(simplified, variant, term.m_But)) continue;
                build.Fault(text.m_Place, fmt::format("\"{}\" says {} where the glossary ({}) has {} for \"{}\"", key,
                                                      variant, term.m_Place.Text(), term.m_Simplified, term.m_English));
            }
            for (const std::string& variant : term.m_AvoidTraditional) {
                if (!SaysOutside(traditional, variant, term.m_But)) continue;
                build.Fault(text.m_Place, fmt::format("\"{}\" says {} in traditional where the glossary ({}) has {}",
                                                      key, variant, term.m_Place.Text(), term.m_Traditional));
            }
            if (simplified.find(term.m_Simplified) != simplified.npos &&
                traditional.find(term.m_Traditional) == traditional.npos) {
                build.Fault(text.m_Place, fmt::format("\"{}\" has {} but its traditional text lacks {}: {}", key,
                                                      term.m_Simplified, term.m_Traditional, text.m_Traditional));
            }
        }
    }
}

// A text rewritten for reading, each of its characters with the piece of the written text that it stands for, so
// that a slip found in the reading is shown as it is written.
struct Reading {
    std::string m_Text;
    std::vector<size_t> m_From, m_To;  // for each character, where its piece of the written text begins and ends
};

// Each match of the pattern replaced by what `with` makes of it, which stands for all that the match took the place of.
template <typename With>
Reading Rewritten(const Reading& reading, const std::regex& pattern, With with) {
    Reading result;
    size_t done = 0;
    const auto keep = [&](size_t end) {
        result.m_Text.append(reading.m_Text, done, end - done);
        result.m_From.insert(result.m_From.end(), reading.m_From.begin() + done, reading.m_From.begin() + end);
        result.m_To.insert(result.m_To.end(), reading.m_To.begin() + done, reading.m_To.begin() + end);
    };
    const std::string& text = reading.m_Text;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
         ++match) {
        keep(match->position());
        const std::string replacement = with(*match);
        result.m_Text += replacement;
        const size_t end = match->position() + match->length();
        result.m_From.insert(result.m_From.end(), replacement.size(), reading.m_From[match->position()]);
        result.m_To.insert(result.m_To.end(), replacement.size(), reading.m_To[end - 1]);
        done = end;
    }
    keep(text.size());
    return result;
}

// English as the player reads it: a tag takes no room ("Done.<color=...>Next" reads "Done.Next"), a placeholder stands
// for a number or a word ("Harvest {0}.Then" is squeezed as "level 3.Then" is), a line break stands apart, and a web
// address, an e-mail address or an abbreviation such as e.g., a.m. or Ph.D. is one word. Such a word is read as its
// last character, so that a mark squeezed after it is still seen ("e.g.apple"). An address ends in a name of two or
// more small letters, whatever it is (tamwick.games); an abbreviation is of single letters, or of capitals with at
// most one small letter each and a stop after the last (Ph.D., M.Sc.).
Reading EnglishAsRead(std::string_view escaped) {
    static const std::regex joiner("\\\\u2060|\u2060"), tag(R"(\\x3c.*?\\x3e|<[^<>]*>)"), placeholder(R"(\{[^{}]*\})"),
        apart(R"(\\x[0-9a-fA-F]{2}|\\u[0-9a-fA-F]{4}|\\.)"),
        whole(R"([A-Za-z][A-Za-z0-9+.-]*://\S*|\b[Ww]{3}\.\S*|[\w.%+-]+@[\w-]+(\.[\w-]+)+|)"
              R"(\b[A-Za-z0-9][\w-]*[A-Za-z][\w-]*(\.[\w-]{2,})*\.[a-z]{2,}\b(/\S*)?|)"
              R"(\b[A-Za-z](\.[A-Za-z])+\b|)"
              R"(\b[A-Z][a-z]?\.([A-Z][a-z]?\.)*[A-Z](?=\.)|\b[A-Z]\.([A-Z][a-z]?\.)*[A-Z][a-z]?(?=\.))");
    Reading reading{std::string(escaped), {}, {}};
    for (size_t at = 0; at < escaped.size(); ++at) {
        reading.m_From.push_back(at);
        reading.m_To.push_back(at + 1);
    }
    const auto as = [](const char* said) { return [said](const std::smatch&) { return std::string(said); }; };
    reading = Rewritten(reading, joiner, as(""));
    reading = Rewritten(reading, tag, as(""));
    reading = Rewritten(reading, placeholder, as("0"));
    reading = Rewritten(reading, apart, as(" "));
    return Rewritten(reading, whole, [](const std::smatch& word) { return std::string(1, word.str().back()); });
}

// A text, or a piece of one, as it is written: only the marks that the tables had to escape are put back.
std::string AsWritten(std::string_view escaped) {
    static const std::regex escape(R"(\\x([0-9a-fA-F]{2}))");
    std::string text(escaped);
    for (std::smatch code; std::regex_search(text, code, escape);) {
        text.replace(code.position(), code.length(), 1, static_cast<char>(std::stoi(code[1], nullptr, 16)));
    }
    return text;
}

// English type wants a space after a comma, a full stop or an ellipsis before a word: "UPDATE FAILED, PLEASE
// RETRY", never "FAILED,PLEASE", "Wait... what", never "Wait...what", and "level 3. Now", never "level 3.Now". The
// English texts write an ellipsis as three stops, one way for all. A slip is shown with its words as they are written:
// "{1}!Then", not as they are read.
void CheckEnglishSpacing(Build& build, const Texts& texts) {
    static const std::regex squeezed(R"([A-Za-z0-9]+([,.;:!?]|…)+[A-Za-z]+)");
    for (const auto& [key, text] : texts) {
        const Reading reading = EnglishAsRead(text.m_English);
        if (std::smatch slip; std::regex_search(reading.m_Text, slip, squeezed)) {
            const size_t from = reading.m_From[slip.position()], to = reading.m_To[slip.position() + slip.length() - 1];
            build.Fault(text.m_Place, fmt::format("\"{}\" has no space after a mark in English: \"{}\"", key,
                                                  AsWritten(std::string_view(text.m_English).substr(from, to - from))));
        }
        if (text.m_English.find("…") != std::string::npos) {
            build.Fault(text.m_Place, fmt::format("\"{}\" has … in English: write ...", key));
        }
    }
}

// A text that tells the player to tap a button calls it by its label, in every language: "Tap House", 点“小屋”.
void CheckNamedLabels(Build& build, const Texts& texts) {
    const auto trimmed = [](std::string_view escaped) {
        const std::string words = Joinless(escaped);
        const size_t start = words.find_first_not_of(' '), end = words.find_last_not_of(' ');
        return start == words.npos ? std::string() : words.substr(start, end + 1 - start);
    };
    for (const auto& [key, text] : texts) {
        if (text.m_Names.empty()) continue;
        const auto label = texts.find(text.m_Names);
        if (label == texts.end()) {
            build.Fault(text.m_Place, fmt::format("\"{}\" names \"{}\", which is no text", key, text.m_Names));
            continue;
        }
        for (const auto& [language, said, name] :
             {std::tuple("English", &text.m_English, &label->second.m_English),
              std::tuple("simplified", &text.m_Simplified, &label->second.m_Simplified),
              std::tuple("traditional", &text.m_Traditional, &label->second.m_Traditional)}) {
            const std::string labelled = trimmed(*name);
            const bool chinese = std::string_view(language) != "English";
            if (SaysLabel(*said, labelled, chinese)) continue;
            build.Fault(text.m_Place,
                        fmt::format("\"{}\" names the button \"{}\", but its {} does not say \"{}\"{}: {}", key,
                                    text.m_Names, language, labelled, chinese ? " in quotation marks" : "", *said));
        }
    }
}

// For proofreading: every text in all three languages, with where it is written and how its traditional came about.
void WriteTextTable(const std::filesystem::path& file, const Texts& texts, const std::set<std::string>& overridden) {
    std::ofstream out(file);
    out << "key\ten\tzh\tzht\tzht from\tsource\n";
    for (const auto& [key, text] : texts) {
        out << fmt::format("{}\t{}\t{}\t{}\t{}\t{}\n", key, text.m_English, text.m_Simplified, text.m_Traditional,
                           overridden.contains(key) ? "written" : "converted", text.m_Place.Text());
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

std::map<std::string, std::string> PackedTexts(const Build& build, std::string_view language) {
    const char* tableName = language == "zh" ? "strings_chs" : language == "zht" ? "strings_zht" : "strings_eng";
    Bytes bytes = build.Config().at(tableName).m_Bytes;
    ConfigAsset::Scramble(bytes);
    const std::string table(AsText(bytes));
    static const std::regex row(R"re(<string string_id="([^"]*)" string_value="([^"]*)"/>)re");
    std::map<std::string, std::string> texts;
    for (auto match = std::sregex_iterator(table.begin(), table.end(), row); match != std::sregex_iterator(); ++match) {
        texts.emplace((*match)[1], AsWritten((*match)[2].str()));
    }
    return texts;
}

void PackTexts(Build& build) { PackTexts(build, BUILT_IN_TEXTS); }

void PackTexts(Build& build, std::span<const BuiltInText> builtIn) {
    for (const BuiltInText& text : builtIn) build.Provide("text", text.key);
    Texts texts;
    Overrides overrides;
    for (const Element& source : build.Definitions("T")) build.Try([&] { ReadText(build, source, texts, overrides); });
    std::set<std::string> overridden;
    ApplyOverrides(build, texts, overrides, overridden);
    const std::vector<WordChange> changes = ReadWordChanges(build);
    const std::vector<Term> glossary = ReadGlossary(build);
    const std::vector<Never> nevers = ReadNevers(build);
    ConvertToTraditional(build, texts, changes, nevers);
    if (build.Checking()) {
        // The built-in texts are read as those of the tables are, in the form that the tables hold.
        Texts all = texts;
        for (const BuiltInText& text : builtIn) {
            all.try_emplace(std::string(text.key),
                            Text{Replaced(text.english, "\n", "\\n"), Replaced(text.simplified, "\n", "\\n"),
                                 Replaced(text.traditional, "\n", "\\n"), Place::In(BuiltInFile)});
        }
        CheckPlaceholders(build, all);
        CheckGlyphs(build, all);
        CheckWording(build, all, glossary, nevers);
        CheckScripts(build, all);
        CheckEnglishSpacing(build, all);
        CheckNamedLabels(build, all);
        CheckBuiltInTexts(build, changes, nevers, builtIn);
    }
    if (!build.ReportFolder().empty()) {
        std::filesystem::create_directories(build.ReportFolder());
        WriteTextTable(build.ReportFolder() / "texts.tsv", texts, overridden);
    }
    build.AddConfigText("strings_ENG", Table(texts, &Text::m_English));
    build.AddConfigText("strings_CHS", Table(texts, &Text::m_Simplified));
    build.AddConfigText("strings_ZHT", Table(texts, &Text::m_Traditional));
}

}  // namespace tamwick::pack
