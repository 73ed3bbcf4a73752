#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace tamwick {
struct BuiltInText;
}

namespace tamwick::pack {

class Build;
class Catalog;

// <Font> and <Data>.
void PackFiles(Build& build);
// <T>: a text table for each language. Comes after the fonts, whose glyphs it checks.
void PackTexts(Build& build);
// The same, with these in place of the code's built-in texts, which it checks beside the others.
void PackTexts(Build& build, std::span<const BuiltInText> builtIn);
// Every text that PackTexts made in one language (en, zh or zht), by key, as it would be written in a source.
std::map<std::string, std::string> PackedTexts(const Build& build, std::string_view language);
// <Clips>.
void PackClips(Build& build);
// <Template> and <Model>, with their meshes.
void PackTemplates(Build& build, const Catalog& catalog);
// <Sprite>: atlas pages for each feature; and <Texture>.
void PackSprites(Build& build, const Catalog& catalog);
// The names that the game's code hands to lookups as literals.
void RequireWhatCodeNames(Build& build);

}  // namespace tamwick::pack
