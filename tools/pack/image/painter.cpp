/*
 * Turns a sprite element into pixels by way of SVG. Expanding the shorthands comes first and
 * rewrites the element in place, so that painting finds plain shapes, gradient definitions, and
 * emoji and model children. Painting replaces those children with embedded PNG images, lets
 * librsvg draw the whole document, and then adds outline and shadow to the finished pixels. Sizes
 * in the element are canvas units; the density turns them into pixels.
 */
#include "pack/image/painter.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <stb_image_write.h>

#include "engine/base/files.h"
#include "engine/text/utf8.h"
#include "pack/image/effects.h"
#include "pack/image/model_picture.h"
#include "pack/image/typeface.h"
#include "pack/source/vocabulary.h"

namespace tamwick::pack {
namespace {

constexpr const char* EmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr float DefaultSize = 96;
constexpr Vec4 Ink{0.357f, 0.227f, 0.118f, 1};

// "a>b>c" runs from top to bottom, "(a>b)" from the middle outwards.
Element Gradient(const Element& shape, const std::string& text, const std::string& id, const Palette& palette) {
    Element gradient{.m_Tag = text.starts_with('(') ? "radialGradient" : "linearGradient",
                     .m_Attributes = {{"id", id}}};
    // From y 0 to 1 with x2 at 0 the gradient runs straight down; SVG's default would run from
    // left to right. A radial gradient keeps its defaults, which start at the centre.
    if (!text.starts_with('(')) gradient.m_Attributes.insert(gradient.m_Attributes.end(), {{"x2", "0"}, {"y2", "1"}});
    const std::vector<std::string> stops = Split(text, "(>)");
    for (size_t index = 0; index < stops.size(); ++index) {
        if (!palette.Parse(stops[index])) shape.Fail(fmt::format("\"{}\" is not a colour", stops[index]));
        // Three stops get the offsets 0, 0.5 and 1. The lower bound keeps a single stop from
        // dividing by zero.
        const double offset = static_cast<double>(index) / std::max<double>(1, stops.size() - 1);
        gradient.m_Children.push_back({"stop", {{"offset", NumberText(offset)}, {"stop-color", stops[index]}}});
    }
    return gradient;
}

// Walks the tree and gathers the gradients of all levels in one list, whose length also numbers
// them: the first becomes `shorthand0`, the next `shorthand1`, so ids do not clash between levels.
void ExpandPaints(Element& parent, const Palette& palette, std::vector<Element>& gradients) {
    for (Element& shape : parent.m_Children) {
        const std::string& tag = shape.m_Tag;
        // The shapes in a model are sculpted, not drawn as SVG, so the SVG checks must not reach
        // them.
        if (tag == "model") continue;
        // A part of several polygons cannot know whether it is drawn or modelled.
        if (tag == "group" || tag == "Node") shape.m_Tag = "g";
        // `tag` refers to the shape's own tag, so a group renamed above is checked here as "g".
        if (!tag.empty() && !HasWord(SvgTags, tag) && !tag.starts_with("fe")) shape.Fail("is no part or SVG element");
        for (auto& [name, value] : shape.m_Attributes) {
            if (name != "fill" && name != "stroke") continue;
            if (value.find('>') != value.npos) {
                const std::string id = fmt::format("shorthand{}", gradients.size());
                gradients.push_back(Gradient(shape, value, id, palette));
                value = fmt::format("url(#{})", id);
            } else if (!HasWord("none transparent currentColor", value) && value.find('(') == value.npos) {
                // Only a value meant as a plain colour gets here; keywords and values with a
                // bracket, such as `url(#id)`, are left as written.
                palette.Read(shape, name, {});
            }
        }
        ExpandPaints(shape, palette, gradients);
    }
}

std::string DataUri(const Pixels& pixels) {
    Bytes png;
    // stb_image_write can hand over the file in pieces, so each call appends to the bytes gathered
    // so far.
    const auto append = [](void* bytes, void* data, int size) {
        std::copy_n(static_cast<uint8_t*>(data), size, std::back_inserter(*static_cast<Bytes*>(bytes)));
    };
    stbi_write_png_to_func(append, &png, pixels.width, pixels.height, 4, pixels.data.data(), 0);
    // GLib allocates the text, so it must be released with `g_free`.
    const std::unique_ptr<char, decltype(&g_free)> text(g_base64_encode(png.data(), png.size()), g_free);
    return fmt::format("data:image/png;base64,{}", text.get());
}

// The SVG renderer draws colour glyphs as black shapes, so they come from the font as pictures.
Pixels EmojiPicture(const Element& emoji) {
    emoji.Allow("char x y size rot flip opacity transform filter clip-path mask hue saturation tint");
    // Read once and kept for the whole run; the typeface made below needs these bytes to stay
    // alive.
    static const std::optional<Bytes> font = Files::Read(EmojiFont);
    if (!font) emoji.Fail("the emoji font is not installed");
    const std::u32string characters = Utf8::Decode(emoji.Required("char"));
    // Only the first code point is drawn, so an emoji made of several shows just its first. An
    // empty text ends in the failure below.
    std::optional<Pixels> glyph = characters.empty() ? std::nullopt : Typeface(*font).ColorGlyph(characters[0]);
    if (!glyph) emoji.Fail(fmt::format("there is no emoji \"{}\"", emoji.Get("char")));
    Recolor(*glyph, emoji.Number("hue", 0), emoji.Number("saturation", 1), Palette().Read(emoji, "tint", Vec4(1)));
    return *glyph;
}

// Turns a sprite into plain SVG and draws it.
class Painter {
public:
    // Keeps a reference, so the sprite must outlive the painter. Without a density of its own, a
    // sprite gets 1.5 pixels to the unit, or 2 if it has a border: the default canvas of 96 units
    // becomes 144 pixels wide.
    explicit Painter(const Element& sprite)
        : m_Sprite(sprite),
          m_Size(CanvasSize(sprite)),
          m_Density(sprite.Number("density", sprite.Has("border") ? 2 : 1.5f)),
          m_Outline(sprite.Number("outline", 0)),
          m_Shadow(sprite.Number("shadow", 0)) {}

    Pixels Paint() const {
        // Works on a copy of the children, because embedding replaces some of them and the sprite
        // must stay as it is.
        Element svg{.m_Tag = "svg", .m_Children = m_Sprite.m_Children};
        svg.m_Attributes = {{"xmlns", "http://www.w3.org/2000/svg"},
                            {"xmlns:xlink", "http://www.w3.org/1999/xlink"},
                            {"viewBox", fmt::format("0 0 {} {}", m_Size.x, m_Size.y)},
                            {"preserveAspectRatio", "none"},
                            {"font-family", "Quicksand, WenQuanYi Micro Hei"},
                            {"font-weight", "bold"}};
        // Must come before the text is made, since `emoji` and `model` are not SVG elements.
        EmbedPictures(svg);
        Pixels pixels = RenderSvg(svg.ToXml(), PixelSize(m_Size), m_Sprite.m_Place);
        // The outline goes first so that the shadow is cast by the outlined shape. Widths are
        // scaled to pixels: 3 units at density 1.5 make 4.5.
        if (m_Outline > 0) AddOutline(pixels, m_Outline * m_Density, Palette().Read(m_Sprite, "outline-color", Ink));
        if (m_Shadow > 0) AddDropShadow(pixels, m_Shadow * m_Density);
        return pixels;
    }

private:
    Vec2i PixelSize(Vec2 size) const {
        constexpr float Largest = 4096;
        const Vec2 pixels = glm::round(size * m_Density);
        // At density 1.5 a side of 2730 units gives 4095 pixels and passes; 2731 rounds to 4097
        // and fails.
        if (std::max(pixels.x, pixels.y) > Largest) m_Sprite.Fail("is too large; lower its density");
        // A tiny size still gets one pixel, so the surface is never empty.
        return glm::max(Vec2i(pixels), 1);
    }

    void EmbedPictures(Element& parent) const {
        for (Element& child : parent.m_Children) {
            if (child.m_Tag == "emoji" || child.m_Tag == "model") {
                child = Embedded(child);
            } else {
                EmbedPictures(child);
            }
        }
    }

    Element Embedded(const Element& layer) const {
        // By default the picture leaves room on each side for outline, shadow and one unit more: a
        // canvas of 96 with outline 3 and shadow 4 leaves 80. A model is drawn at just this size,
        // while an emoji keeps its stored pixels and is scaled by the SVG renderer.
        const Vec2 size = layer.Vector("size", m_Size - 2 * (m_Outline + m_Shadow + 1));
        const Pixels pixels = layer.m_Tag == "emoji" ? EmojiPicture(layer) : ModelPicture(layer, PixelSize(size));
        // SVG applies these from right to left: the image, centred on the origin, is flipped,
        // turned about its middle, moved into place, and then put through the layer's own
        // transform.
        const std::string transform = fmt::format("{} translate({} {}) rotate({}) scale({} 1)", layer.Get("transform"),
                                                  layer.Number("x", m_Size.x / 2), layer.Number("y", m_Size.y / 2),
                                                  layer.Number("rot", 0), layer.Flag("flip") ? -1 : 1);
        Element image{"image",
                      {{"x", NumberText(-size.x / 2)},
                       {"y", NumberText(-size.y / 2)},
                       {"width", NumberText(size.x)},
                       {"height", NumberText(size.y)},
                       {"transform", transform},
                       {"href", DataUri(pixels)}}};
        // These attributes sit on an outer group without a transform, so a clip path or mask is
        // not moved, turned or flipped along with the image.
        Element group{.m_Tag = "g", .m_Children = {std::move(image)}};
        for (const char* name : {"opacity", "filter", "clip-path", "mask"}) {
            if (layer.Has(name)) group.Set(name, layer.Get(name));
        }
        return group;
    }

    const Element& m_Sprite;
    Vec2 m_Size;
    float m_Density, m_Outline, m_Shadow;
};

}  // namespace

Vec2 CanvasSize(const Element& sprite) { return sprite.Vector("size", Vec2(DefaultSize)); }

void ExpandShorthands(Element& sprite, const Palette& palette) {
    for (const auto& [tag, attribute] : {std::pair{"emoji", "char"}, std::pair{"model", "name"}}) {
        const std::optional<std::string> value = sprite.Take(tag);
        if (!value) continue;
        // Each goes to the front of the children, so both are painted behind the sprite's own
        // shapes, and the model, inserted last, behind the emoji.
        sprite.m_Children.insert(sprite.m_Children.begin(),
                                 {.m_Tag = tag, .m_Attributes = {{attribute, *value}}, .m_Place = sprite.m_Place});
    }
    // Gathered apart from the sprite, because adding to its children during the walk would upset
    // the loop over them. SVG allows references to definitions that come later.
    Element definitions{"defs"};
    ExpandPaints(sprite, palette, definitions.m_Children);
    sprite.m_Children.push_back(std::move(definitions));
}

Pixels Paint(const Element& sprite) { return Painter(sprite).Paint(); }

// If the document cannot be parsed there is no handle, and drawing is skipped. Both that fault and
// one from drawing arrive in `error`, which is thrown only after the surface is released.
Pixels RenderSvg(const std::string& svg, Vec2i size, Place place) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(AsBytes(svg).data(), svg.size(), &error);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
    if (handle) {
        cairo_t* context = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, static_cast<double>(size.x), static_cast<double>(size.y)};
        rsvg_handle_render_document(handle, context, &viewport, &error);
        cairo_destroy(context);
        g_object_unref(handle);
    }
    // Cairo must finish pending drawing before its memory is read directly. The pixels are copied
    // out before the surface is destroyed.
    cairo_surface_flush(surface);
    Pixels pixels =
        FromPremultipliedBgra(cairo_image_surface_get_data(surface), size, cairo_image_surface_get_stride(surface));
    cairo_surface_destroy(surface);
    if (!error) return pixels;
    // The message belongs to the error, so it is copied before that is freed.
    const std::string reason = error->message;
    g_error_free(error);
    throw SourceError(place, reason);
}

}  // namespace tamwick::pack
