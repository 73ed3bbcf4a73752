#pragma once

namespace tamwick::pack {

class Build;
class Catalog;

// <Font> and <Data>.
void PackFiles(Build& build);
// <T>: a text table for each language. Comes after the fonts, whose glyphs it checks.
void PackTexts(Build& build);
// <Clips>.
void PackClips(Build& build);
// <Template> and <Model>, with their meshes.
void PackTemplates(Build& build, const Catalog& catalog);
// <Sprite>: atlas pages for each feature; and <Texture>.
void PackSprites(Build& build, const Catalog& catalog);
// The names that the game's code hands to lookups as literals.
void RequireWhatCodeNames(Build& build);

}  // namespace tamwick::pack
