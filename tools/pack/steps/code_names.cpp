/*
 * Scans the game's sources for string literals passed to known lookup functions and requires the
 * content that they name. Files are gathered first, then each is split into lines, and a line with
 * a quote in it is matched against a few patterns. It reads text and not syntax, so a call counts
 * only where its name and literal stand on one line.
 */
#include <regex>

#include "engine/base/files.h"
#include "pack/build.h"
#include "pack/steps/core_steps.h"

namespace tamwick::pack {
namespace {

namespace fs = std::filesystem;

// Functions whose first argument names a piece of content.
struct Lookup {
    // Names separated by spaces, compared whole: a call is captured with its qualifier, so
    // GetSprite and GameConfig::GetSprite are both listed.
    std::string_view m_Functions;
    std::string_view m_Kind;
    // Put before the literal: Props("Barn") requires the template "PlotPrefab/Barn".
    std::string m_Prefix;
};

const Lookup Lookups[] = {
    {"GetString GameConfig::GetString GetData GetTextStringById", "text"},
    {"Show_GT ShowFixedLine_GT ShowDoNotHide_GT ShowFixedLineDoNotHide_GT", "text"},
    {"GetSprite GameConfig::GetSprite Sprite::Find SpriteHolder::LoadSprite", "sprite"},
    {"Templates::Instantiate", "template"},
    {"PlayGameSound GameConfig::PlayGameSound", "audio", "Audio/Game/"},
    {"ClipSet::Find", "clips"},
    {"Props", "template", "PlotPrefab/"},
    {"Path", "template", "NPCPath/housePath_"},
    {"Texture::Find", "texture"},
};

void RequireInLine(Build& build, const std::string& line, Place place) {
    // Only a literal that is the whole argument: the start of a longer name proves nothing.
    static const std::regex call(R"re(([\w:]+)\("([^"{]+)"[,)])re");
    // A literal that ends in a slash, such as "Audio/Game/", is only the start of a path and does
    // not match.
    static const std::regex sound(R"re("(Audio/[^"{]*[^"/{])"[,);])re");
    static const std::regex soundName(R"re(Sound\d*\(\) \{ return "([^"/]+)";)re");
    // A floating tip names its icon second.
    static const std::regex tipIcon(R"re(CreateCommonTip\([^,"]*, "([^"{]+)"[,)])re");
    for (std::sregex_iterator match(line.begin(), line.end(), call), end; match != end; ++match) {
        for (const Lookup& lookup : Lookups) {
            if (!HasWord(lookup.m_Functions, match->str(1))) continue;
            build.Require(lookup.m_Kind, lookup.m_Prefix + match->str(2), place);
        }
    }
    if (std::smatch match; std::regex_search(line, match, sound)) build.Require("audio", match.str(1), place);
    if (std::smatch match; std::regex_search(line, match, tipIcon)) build.Require("sprite", match.str(1), place);
    if (std::smatch match; std::regex_search(line, match, soundName)) {
        build.Require("audio", "Audio/Game/" + match.str(1), place);
    }
}

void RequireInFile(Build& build, std::string_view code, Place place) {
    while (!code.empty()) {
        const std::string_view line = code.substr(0, code.find('\n'));
        // The last line may have no line break: for "ab" the line is 2 long and 3 would be past
        // the end, so the smaller number is taken.
        code.remove_prefix(std::min(line.size() + 1, code.size()));
        ++place.m_Line;
        // What follows // is cut off, so a call in a comment requires nothing.
        const std::string_view statement = line.substr(0, line.find("//"));
        // Every pattern needs a quote, so other lines skip the regular expressions.
        if (statement.find('"') != statement.npos) RequireInLine(build, std::string(statement), place);
    }
}

}  // namespace

void RequireWhatCodeNames(Build& build) {
    const fs::path project = fs::canonical(build.ContentFolder()).parent_path();
    // The sources are looked for beside the content folder; where there are none, nothing is
    // checked.
    if (!fs::exists(project / "src")) return;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(project / "src")) {
        if (HasWord(".h .cpp", entry.path().extension().string())) files.push_back(entry);
    }
    build.ForEach(files.size(), [&](size_t index) {
        const Place place = Place::In(files[index].lexically_relative(project).string());
        // The bytes that were read live only until this call ends, so RequireInFile must keep no
        // view of them.
        RequireInFile(build, AsText(Files::Read(files[index]).value()), place);
    });
}

}  // namespace tamwick::pack
