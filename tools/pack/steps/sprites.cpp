/*
 * Paints sprites and textures from their sources and packs the sprites into atlas pages, feature
 * by feature. PackSprites claims the names, paints every sprite into a slot of one vector, lays
 * the slots out on pages and only then copies pixels. Pages and features hold pointers into that
 * vector, so it must not grow or move after painting. Layout writes each sprite's page and
 * position into its entry, which both the atlas table and the pixel copy read afterwards. Textures
 * skip the atlas and become one resource each.
 */
#include <fmt/format.h>

#include "engine/gfx/packed.h"
#include "pack/build.h"
#include "pack/image/painter.h"
#include "pack/steps/catalog.h"
#include "pack/steps/core_steps.h"

namespace tamwick::pack {
namespace {

// Small, so that showing one icon does not bring a hundred others into memory. A larger sprite has a page to itself.
constexpr int PageSize = 512;
// The margins count too, so a picture may be at most 2048 - 8 = 2040 pixels on a side.
constexpr int LargestPage = 2048;
// Round every sprite, filled with its edge so that filtering finds no neighbour there.
constexpr int Margin = 4;

struct Painted {
    // Stays null when painting failed, which is how PackSprites knows to leave the slot out.
    const Element* m_Source = nullptr;
    Pixels m_Pixels;
    // PaintSprite fills all but the page, x and y, which LayOutPage sets.
    Packed::SpriteEntry m_Entry;
};

// Puts the model that each <model name> stands for inside it, so that the source alone decides the picture.
void ResolveModels(Element& parent, const Catalog& catalog) {
    for (Element& child : parent.m_Children) {
        if (child.m_Tag != "model") {
            ResolveModels(child, catalog);
            continue;
        }
        if (const std::optional<std::string> name = child.Take("name")) {
            // The model's children move into the Include, where they act as changes to the named
            // model.
            Element include{.m_Tag = "Include", .m_Children = std::move(child.m_Children), .m_Place = child.m_Place};
            include.Set("template", *name);
            child.m_Children = {std::move(include)};
        }
        catalog.ResolveIncludes(child);
    }
}

Pixels Picture(const Build& build, const Catalog& catalog, Element source) {
    // Shorthands, models and colours are all worked into the source before it serves as the cache
    // key, so an edit to a named model or a colour also changes the key. Anything else that Paint
    // comes to depend on must enter the key as well.
    ExpandShorthands(source, build.Colors());
    ResolveModels(source, catalog);
    build.Colors().Resolve(source);
    const auto paint = [&] { return Packed::WriteTexture(Paint(source), {}); };
    return Packed::ReadTexture(build.Cached(BakerVersion() + source.ToXml(), paint)).value();
}

Vec4 Border(const Element& source) {
    const std::vector<float> sides = source.Numbers("border");
    switch (sides.size()) {
        case 0: return Vec4(0);
        case 1: return Vec4(sides[0]);
        // The pair is repeated: "4 8" gives 4, 8, 4, 8.
        case 2: return {sides[0], sides[1], sides[0], sides[1]};
        case 4: return {sides[0], sides[1], sides[2], sides[3]};
        default: source.Fail("\"border\" takes one, two or four numbers");
    }
}

Painted PaintSprite(const Build& build, const Catalog& catalog, const Element& source) {
    source.Allow("name also size border pivot ppu density outline outline-color shadow emoji model");
    Painted sprite{&source, Picture(build, catalog, source)};
    if (std::max(sprite.m_Pixels.width, sprite.m_Pixels.height) > LargestPage - 2 * Margin) {
        source.Fail(fmt::format("is over {} pixels; lower its density", LargestPage - 2 * Margin));
    }
    sprite.m_Entry = {.path = source.Required("name"),
                      .width = sprite.m_Pixels.width,
                      .height = sprite.m_Pixels.height,
                      .size = CanvasSize(source),
                      .border = Border(source),
                      .pivot = source.Vector("pivot", Vec2(0.5f)),
                      .pixelsPerUnit = source.Number("ppu", 100)};
    return sprite;
}

void CopyWithMargin(const Painted& sprite, Pixels& page) {
    const Pixels& pixels = sprite.m_Pixels;
    // Rows outside the picture repeat its nearest row: with a height of 10, y runs from -4 to 13,
    // and 13 reads row 9. The corners are thus filled with the corner pixels. The entry's x and y
    // point at the picture itself, inside its margin.
    for (int y = -Margin; y < pixels.height + Margin; ++y) {
        const Rgba* from = &pixels.At(0, std::clamp(y, 0, pixels.height - 1));
        Rgba* to = &page.At(sprite.m_Entry.x, sprite.m_Entry.y + y);
        std::fill_n(to - Margin, Margin, from[0]);
        std::copy_n(from, pixels.width, to);
        std::fill_n(to + pixels.width, Margin, from[pixels.width - 1]);
    }
}

struct Page {
    std::string m_Name;
    Vec2i m_Size;
    std::vector<const Painted*> m_Sprites;
};

// Lays out one page, shelf by shelf, with as many sprites from the front of the list as fit.
Page LayOutPage(const std::string& name, std::span<Painted*> sprites) {
    // The pen is the corner of the next free place, margin included; extent is the space used so
    // far and becomes the page's size.
    Vec2i pen(0), extent(0);
    std::vector<const Painted*> placed;
    for (Painted* sprite : sprites) {
        const Vec2i size = Vec2i(sprite->m_Pixels.width, sprite->m_Pixels.height) + 2 * Margin;
        // Starts a new shelf below everything placed. Three pictures of 248 by 100 take 256 by 108
        // each: two fill the width of 512 exactly, and the third goes to 0, 108.
        if (pen.x + size.x > PageSize) pen = {0, extent.y};
        // The first sprite is placed whatever its size, so every page takes at least one and
        // LayOutAtlas comes to an end. Stopping here, rather than trying smaller sprites further
        // on, keeps the placed ones an unbroken run from the front, which LayOutAtlas counts on
        // when it skips them by number.
        if (!placed.empty() && glm::any(glm::greaterThan(pen + size, Vec2i(PageSize)))) break;
        sprite->m_Entry.page = name;
        sprite->m_Entry.x = pen.x + Margin;
        sprite->m_Entry.y = pen.y + Margin;
        extent = glm::max(extent, pen + size);
        pen.x += size.x;
        placed.push_back(sprite);
    }
    return {name, extent, std::move(placed)};
}

void PackPage(Build& build, const Page& page) {
    Pixels pixels(page.m_Size.x, page.m_Size.y);
    for (const Painted* sprite : page.m_Sprites) CopyWithMargin(*sprite, pixels);
    build.AddResource("texture", page.m_Name, Packed::WriteTexture(pixels, {.mipmaps = true}));
}

std::vector<std::string> NamesOf(const Element& source) {
    std::vector<std::string> names = Split(source.Get("also"));
    names.push_back(source.Get("name"));
    return names;
}

void LayOutAtlas(Build& build, const std::string& feature, std::vector<Painted*> sprites, std::vector<Page>& pages) {
    // Tallest first, so that the first sprite of a shelf sets its height. The sort is stable, so
    // equal heights keep their source order.
    std::ranges::stable_sort(sprites, std::greater(), [](const Painted* sprite) { return sprite->m_Pixels.height; });
    for (size_t done = 0, page = 0; done < sprites.size(); ++page) {
        pages.push_back(LayOutPage(fmt::format("atlas/{}-{}", feature, page), std::span(sprites).subspan(done)));
        done += pages.back().m_Sprites.size();
    }
    std::vector<Packed::SpriteEntry> entries;
    for (const Painted* sprite : sprites) {
        // Each further name gets its own copy of the entry, so all of a sprite's names share one
        // place on the page. The entries are complete only after the layout above.
        for (const std::string& name : NamesOf(*sprite->m_Source)) entries.emplace_back(sprite->m_Entry).path = name;
    }
    build.AddResource("sprites", feature, Packed::WriteSprites(entries));
}

void ClaimNames(Build& build, const std::vector<Element>& sources) {
    build.Provide("sprite", "Builtin/White");
    build.Provide("sprite", "Builtin/Blank");
    std::map<std::string, Place> claimed;
    for (const Element& source : sources) {
        for (const std::string& name : NamesOf(source)) {
            // Compared without case. A clash is a Fault and not a Fail, so the remaining names are
            // still provided.
            const auto [known, added] = claimed.emplace(AsciiLower(name), source.m_Place);
            if (!added) build.Fault(source.m_Place, fmt::format("\"{}\" is taken at {}", name, known->second.Text()));
            build.Provide("sprite", name);
            // A sprite can also be required by its last segment alone; two sprites that share one
            // are not reported.
            build.Provide("sprite", LastSegment(name));
        }
    }
}

void PackTextures(Build& build, const Catalog& catalog) {
    const std::vector<Element>& sources = build.Definitions("Texture");
    build.ForEach(sources.size(), [&](size_t index) {
        const Element& source = sources[index];
        source.Allow("name size repeat density outline outline-color shadow emoji model");
        const Texture::Options options{.mipmaps = true, .repeat = source.Flag("repeat")};
        build.AddResource("texture", source.Required("name"),
                          Packed::WriteTexture(Picture(build, catalog, source), options), source.m_Place);
    });
}

}  // namespace

void PackSprites(Build& build, const Catalog& catalog) {
    const std::vector<Element>& sources = build.Definitions("Sprite");
    ClaimNames(build, sources);
    // Sized beforehand, so each call writes only its own slot.
    std::vector<Painted> sprites(sources.size());
    build.ForEach(sources.size(), [&](size_t index) { sprites[index] = PaintSprite(build, catalog, sources[index]); });

    std::map<std::string, std::vector<Painted*>> features;
    for (Painted& sprite : sprites) {
        if (sprite.m_Source) features[std::string(sprite.m_Source->m_Place.Feature())].push_back(&sprite);
    }
    std::vector<Page> pages;
    // Every feature appends to the same list of pages, so this runs in turn, and the pages are
    // packed once the list has stopped growing.
    for (const auto& [feature, own] : features) LayOutAtlas(build, feature, own, pages);
    build.ForEach(pages.size(), [&](size_t index) { PackPage(build, pages[index]); });
    PackTextures(build, catalog);
}

}  // namespace tamwick::pack
