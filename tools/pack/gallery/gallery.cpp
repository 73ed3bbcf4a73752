/*
 * Selects definitions by filter and kind, and draws them on contact sheets for models, sprites and
 * pages. Models and pages are staged and captured by one shared studio, while sprites are cut
 * straight out of the packed texture pages. A page whose nodes declare states yields several
 * pictures, for which the states are first collected from its tree and then turned into lists of
 * switches. The packed data must be in use and the screen size set before the studio draws.
 */
#include "pack/gallery/gallery.h"

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/gfx/packed.h"
#include "engine/platform/screen.h"
#include "pack/build.h"
#include "pack/gallery/studio.h"
#include "pack/image/effects.h"
#include "pack/source/vocabulary.h"
#include "pack/steps/core_steps.h"
#include "pack/try_out.h"
#include "ui/text/built_in_texts.h"
#include "ui/text/escapes.h"

namespace tamwick::pack {
namespace {

namespace fs = std::filesystem;

constexpr Rgba SheetColor{52, 62, 72};
constexpr Rgba SpriteSheetColor{128, 140, 150};
// With more pages than this, the large ones are drawn at half size.
constexpr size_t MostFullSizePages = 4;
// The longer side, in pixels, that a sprite may have before it is shrunk.
constexpr int LargestSprite = 600;

using Selection = std::vector<const Element*>;

// One matching word is enough, and case is ignored. The word "barn" finds any name or source file
// containing it, while "=barn" finds the names "barn" and "ui/barn" but not "barnyard", and does
// not look at files. An empty filter matches everything.
bool Matches(const Element& definition, const std::string& filter) {
    const std::string name = AsciiLower(definition.Get("name"));
    const std::string file = AsciiLower(definition.m_Place.m_File);
    return filter.empty() || std::ranges::any_of(Split(AsciiLower(filter), ","), [&](const std::string& word) {
               if (word.starts_with('=')) return name == word.substr(1) || name.ends_with("/" + word.substr(1));
               return name.find(word) != name.npos || file.find(word) != file.npos;
           });
}

// A rectangle anywhere below makes the whole definition a page, as long as the nodes leading to it
// are Template or Node; other tags end the search.
bool IsPage(const Element& node) {
    if (!HasWord("Template Node", node.m_Tag)) return false;
    return IsRectangle(node) || std::ranges::any_of(node.m_Children, IsPage);
}

// Returns pointers into the build's definitions, so these must stay in place while the selection
// is used. When m_Only names another kind, the selection is empty.
Selection Select(Build& build, const GalleryOptions& options, std::string_view kind) {
    Selection selection;
    if (!options.m_Only.empty() && options.m_Only != kind) return selection;
    for (const std::string& tag : Split(kind == "sprites" ? "Sprite" : "Model Template")) {
        for (const Element& definition : build.Definitions(tag)) {
            // A scene needs the game to run it.
            if (!Matches(definition, options.m_Filter) || definition.Get("name").starts_with("Scenes/")) continue;
            // Splits the Template definitions between models and pages, so that each lands in one
            // of them. Sprite and Model tags fail IsPage, which keeps them out of the pages.
            if (IsPage(definition) == (kind == "pages")) selection.push_back(&definition);
        }
    }
    return selection;
}

// The fewer they are, the larger they are drawn.
int ModelPixels(size_t count) {
    if (count <= 2) return 730;
    if (count <= 6) return 480;
    return count <= 24 ? 330 : 236;
}

std::vector<Exhibit> Models(Studio& studio, const Selection& models) {
    std::vector<Exhibit> exhibits;
    for (const Element* model : models) {
        // A model can give several exhibits, one per moment of its pose, so they are appended as a
        // list. Their size depends on the number of models, not of pictures.
        std::ranges::move(studio.Model(model->Get("name"), model->Vector("tiles", Vec2(0)), ModelPixels(models.size())),
                          std::back_inserter(exhibits));
    }
    return exhibits;
}

// Siblings that code shows one at a time, such as tabs, say so with the same `state="..."`.
struct StateGroup {
    // Names from the page down to the parent, with nameless nodes left out.
    NamePath m_Parent;
    std::string m_Name;
    // Full paths in document order; the first is the member shown by default.
    std::vector<NamePath> m_Members;
};

// Walks the tree depth first, with path holding the names down to the current node. Each call
// leaves path as it found it. A nameless node adds no step, so its children count as belonging to
// the nearest named node above.
void CollectStates(const Element& node, NamePath& path, std::vector<StateGroup>& groups) {
    for (const Element& child : node.m_Children) {
        if (child.m_Tag != "Node") continue;
        const std::string& name = child.Get("name");
        if (!name.empty()) path.push_back(name);
        if (const std::string& state = child.Get("state"); !state.empty()) {
            if (name.empty()) child.Fail("a node with a state needs a name");
            const NamePath parent(path.begin(), path.end() - 1);
            // The parent is compared too, so the same state name under two different parents makes
            // two groups.
            auto group = std::ranges::find_if(
                groups, [&](const StateGroup& known) { return known.m_Parent == parent && known.m_Name == state; });
            if (group == groups.end()) group = groups.insert(groups.end(), {parent, state, {}});
            group->m_Members.push_back(path);
        }
        CollectStates(child, path, groups);
        if (!name.empty()) path.pop_back();
    }
}

// Every group in its first state, but `group` in its `member`th.
Switches StatesWith(const std::vector<StateGroup>& groups, size_t group, size_t member) {
    // Names every member, on or off, so the result does not depend on what the template has
    // active. With groups {A, B, C} and {X, Y}, group 0 and member 2 switch on C and X and switch
    // off A, B and Y.
    Switches switches;
    for (size_t at = 0; at < groups.size(); ++at) {
        const std::vector<NamePath>& members = groups[at].m_Members;
        const size_t shown = at == group ? member : 0;
        for (size_t one = 0; one < members.size(); ++one) switches.emplace_back(members[one], one == shown);
    }
    return switches;
}

// A page with states is drawn once in the first of each, then once for each other state.
std::vector<Exhibit> Pages(Studio& studio, const Selection& pages) {
    std::vector<Exhibit> exhibits;
    const bool halfSize = pages.size() > MostFullSizePages;
    for (const Element* page : pages) {
        const std::string& name = page->Get("name");
        std::vector<StateGroup> groups;
        NamePath path;
        CollectStates(*page, path, groups);
        // Group 0 in member 0 is simply every group in its first state; without groups the
        // switches are empty.
        exhibits.push_back(studio.Page(name, halfSize, StatesWith(groups, 0, 0)));
        for (size_t group = 0; group < groups.size(); ++group) {
            // Starts at 1 because the first states are already drawn. Groups of three and two
            // members give 1 + 2 + 1 = 4 pictures rather than all 6 combinations.
            for (size_t member = 1; member < groups[group].m_Members.size(); ++member) {
                Exhibit state = studio.Page(name, halfSize, StatesWith(groups, group, member));
                // Replaces the label that the studio made, so the note about an empty picture has
                // to be added again.
                state.m_Label = fmt::format("{} [{}]{}", name, groups[group].m_Members[member].back(),
                                            state.m_Picture.data.empty() ? "  (draws nothing)" : "");
                exhibits.push_back(std::move(state));
            }
        }
    }
    return exhibits;
}

Pixels CutOut(const Pixels& page, const Packed::SpriteEntry& entry) {
    Pixels sprite(entry.width, entry.height);
    for (int y = 0; y < entry.height; ++y) std::copy_n(&page.At(entry.x, entry.y + y), entry.width, &sprite.At(0, y));
    // Rounds up, so the result fits the limit: a side of 600 gives 1 and stays as it is, while
    // 1300 gives 3.
    const int factor = (std::max(entry.width, entry.height) + LargestSprite - 1) / LargestSprite;
    return factor > 1 ? Shrunk(sprite, factor) : sprite;
}

std::vector<Exhibit> Sprites(const Selection& sprites) {
    std::map<std::string, Packed::SpriteEntry> entries;
    for (const std::string& sheet : Resources::Names("sprites")) {
        const auto listed = Packed::ReadSprites(*Resources::Find("sprites", sheet)).value();
        // If two sheets list the same path, the one read later wins.
        for (const Packed::SpriteEntry& entry : listed) entries[entry.path] = entry;
    }
    std::map<std::string, Pixels> pages;
    std::vector<Exhibit> exhibits;
    for (const Element* sprite : sprites) {
        // Throws if a selected sprite is not in the packed sheets.
        const Packed::SpriteEntry& entry = entries.at(sprite->Get("name"));
        Pixels& page = pages[entry.page];
        // An empty picture marks a page not read yet, so sprites that share a page decode it once.
        if (page.data.empty()) page = Packed::ReadTexture(Resources::Find("texture", entry.page).value()).value();
        exhibits.push_back({entry.path, CutOut(page, entry)});
    }
    return exhibits;
}

std::map<std::string, std::string> TextsIn(const Build& build, const std::string& language) {
    // Read back from the packed tables, which hold every text: also the catalogues' and the traditional conversion.
    // Their escapes are read as the game reads them: line breaks, and the joiners that hold a word on one line.
    std::map<std::string, std::string> texts = PackedTexts(build, language);
    for (auto& [key, text] : texts) text = DecodeEscapes(text);
    // The start pages speak before any table is loaded, so their words are in the code.
    for (const BuiltInText& text : BUILT_IN_TEXTS) {
        // Any language other than zh and zht gets the English words here.
        const std::string_view said = language == "zh"    ? text.simplified
                                      : language == "zht" ? text.traditional
                                                          : text.english;
        // Does not overwrite, so a packed text with the same key takes precedence.
        texts.try_emplace(std::string(text.key), said);
    }
    return texts;
}

void SetScreenSize(const std::string& text) {
    const std::vector<std::string> sides = Split(text, "x");
    // A side that is not a number becomes 0, as does a text without exactly two sides, so both end
    // in the error below.
    const Vec2i size =
        sides.size() == 2 ? Vec2i(ToNumber(sides[0]).value_or(0), ToNumber(sides[1]).value_or(0)) : Vec2i(0);
    if (size.x <= 0 || size.y <= 0) throw std::runtime_error("a screen size is written like 1200x720");
    Screen::SetSize(size);
}

}  // namespace

void WriteGallery(Build& build, const fs::path& packed, const GalleryOptions& options) {
    // Selecting comes first, so a filter that matches nothing throws before a folder is created.
    const Selection models = Select(build, options, "models");
    const Selection sprites = Select(build, options, "sprites");
    const Selection pages = Select(build, options, "pages");
    if (models.empty() && sprites.empty() && pages.empty()) throw std::runtime_error("nothing matches the filter");

    fs::create_directories(options.m_Folder);
    UsePacked(packed);
    SetScreenSize(options.m_Screen);
    Studio studio(options, TextsIn(build, options.m_Language));
    WriteSheets(Models(studio, models), options.m_Folder / "models", SheetColor);
    // WriteSheets would ignore an empty list by itself; the test here saves reading all the sprite
    // sheets for nothing.
    if (!sprites.empty()) WriteSheets(Sprites(sprites), options.m_Folder / "sprites", SpriteSheetColor);
    WriteSheets(Pages(studio, pages), options.m_Folder / "pages", SheetColor);
}

}  // namespace tamwick::pack
