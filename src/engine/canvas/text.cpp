/*
 * Measures a label, lays out its lines and builds the quads for its letters, outline and shadows.
 * The setters drop the cached measurements, and Cache drops those that a new rectangle size makes
 * stale, so layout and drawing share the work in between. UpdateMesh stores the colour and pixel
 * scale that BuildMesh then reads. Shadow and Outline draw nothing themselves: they hold settings
 * and mark the mesh of the graphic on their node for rebuilding.
 */
#include "engine/canvas/text.h"

#include "engine/scene/settings.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace tamwick {
namespace {

void AddQuads(CanvasMesh& mesh, const std::vector<GlyphQuad>& quads, Vec2 offset, Color color) {
    for (const GlyphQuad& quad : quads) {
        mesh.AddQuad(quad.min + offset, quad.max + offset, quad.uvMin, quad.uvMax, color);
    }
}

}  // namespace

TAMWICK_COMPONENT(Text);
TAMWICK_COMPONENT(Shadow);
TAMWICK_COMPONENT(Outline);

Text::Text() { m_RaycastTarget = false; }

void Text::Describe(Settings& s) {
    Graphic::Describe(s);
    s("text", m_Text);
    s("size", m_FontSize);
    s("minSize", m_MinFontSize);
    s("align", m_Alignment);
    s("wrap", m_Wrap);
    s("rich", m_Rich);
    s("lineSpacing", m_LineSpacing);
}

// Setters whose value affects the measurements go through here. An equal value costs nothing,
// while a new one discards every measurement, the mesh and the layout together, so none of them
// can lag behind the field.
template <class T>
void Text::Change(T& field, const auto& value) {
    if (field == value) return;
    field = value;
    m_Measured = {};
    MarkMeshDirty();
    Layout::MarkDirty(NodeRef());
}

void Text::SetText(std::string_view text) { Change(m_Text, text); }
void Text::SetFontSize(int size) { Change(m_FontSize, size); }
void Text::SetAlignment(Alignment alignment) { Change(m_Alignment, alignment); }
void Text::SetWrap(bool wrap) { Change(m_Wrap, wrap); }
void Text::SetLineSpacing(float factor) { Change(m_LineSpacing, factor); }
void Text::SetRichText(bool rich) { Change(m_Rich, rich); }
void Text::SetMinFontSize(int size) { Change(m_MinFontSize, size); }

TextFormat Text::Format(float wrapWidth) const {
    return {.size = static_cast<float>(m_FontSize),
            .wrapWidth = m_Wrap ? wrapWidth : TextFormat::NoWrap,
            .lineSpacing = m_LineSpacing,
            .rich = m_Rich};
}

Text::Measured& Text::Cache() const {
    const Vec2 box = node().Rect().Size();
    // The height depends on the wrapping width alone, but the lines may shrink to fit both sides.
    // Going from 200 x 50 to 200 x 80 keeps the height and drops the lines; the unwrapped width
    // survives any resize.
    if (box.x != m_Measured.box.x) m_Measured.height.reset();
    if (box != m_Measured.box) m_Measured.lines.reset();
    m_Measured.box = box;
    return m_Measured;
}

float Text::PreferredWidth() const {
    Measured& cache = Cache();
    if (!cache.width) cache.width = std::ceil(TextLayout::Of(m_Text, Format(TextFormat::NoWrap)).size.x);
    return *cache.width;
}

float Text::PreferredHeight() const {
    Measured& cache = Cache();
    if (!cache.height) cache.height = std::ceil(TextLayout::Of(m_Text, Format(cache.box.x)).size.y);
    return *cache.height;
}

float Text::GlyphAdvance(char32_t character) const { return Font::Advance(character, m_FontSize); }

// The reference points into the cache: a setter that changes something, or the next measurement
// after a resize, discards the lines behind it.
const TextLayout& Text::Lines() const {
    Measured& cache = Cache();
    if (!cache.lines) {
        // Without a minimum size the font size is its own lower limit, so nothing shrinks.
        const int smallest = m_MinFontSize > 0 ? m_MinFontSize : m_FontSize;
        cache.lines = TextLayout::ShrunkToFit(m_Text, Format(cache.box.x), cache.box, smallest);
    }
    return *cache.lines;
}

bool Text::Overflows() const {
    constexpr float Tolerance = 2;
    // These lines are already shrunk, so text counts as overflowing only if it sticks out at its
    // final size: by 3 units it does, by 1.5 it does not.
    const Vec2 excess = Lines().size - node().Rect().Size();
    return !m_Text.empty() && std::max(excess.x, excess.y) > Tolerance;
}

LayoutSizes Text::Measure(LayoutAxis axis) {
    return {.preferred = axis == AxisX ? PreferredWidth() : PreferredHeight()};
}

// The colour itself is in the mesh, since tags and effects have colours of their own.
Graphic::Material Text::GetMaterial() const {
    return {.texture = m_Atlas.get(), .tint = Color::White().WithAlpha(m_Color.a), .onWholePixels = true};
}

bool Text::UpdateMesh(float pixelsPerUnit) {
    const Color opaque = m_Color.WithAlpha(1);
    // Alpha is left out of the comparison because GetMaterial passes it as the tint; fading a
    // label therefore needs no new mesh.
    if (opaque != m_MeshColor || pixelsPerUnit != m_MeshPixelsPerUnit) MarkMeshDirty();
    m_MeshColor = opaque;
    m_MeshPixelsPerUnit = pixelsPerUnit;
    return Graphic::UpdateMesh(pixelsPerUnit);
}

void Text::BuildMesh(CanvasMesh& mesh, const Rect& rect) {
    Ref<Outline> outline;
    std::vector<Ref<Shadow>> shadows;
    for (const Ref<Shadow>& effect : node().GetAll<Shadow>()) {
        if (!effect->Enabled()) continue;
        // An Outline is a Shadow too, so it turns up in this list and must be picked out. If
        // several are enabled, the last one wins, whereas all enabled shadows are drawn.
        if (effect.As<Outline>()) {
            outline = effect.As<Outline>();
        } else {
            shadows.push_back(effect);
        }
    }

    const GlyphQuads quads =
        GlyphQuads::Of(Lines(), rect, m_Alignment, m_MeshPixelsPerUnit, outline ? outline->Width() : 0);
    // GetMaterial hands out this texture, which is null until a mesh has been built.
    m_Atlas = quads.texture;
    for (const Ref<Shadow>& shadow : shadows) {
        // Rounds the distance to whole pixels: at 1.3 pixels per unit, -2 units are -2.6 pixels,
        // which become -3. The scale starts at 0, so UpdateMesh must have set it before this
        // division.
        const Vec2 offset = glm::round(shadow->Distance() * m_MeshPixelsPerUnit) / m_MeshPixelsPerUnit;
        AddQuads(mesh, quads.outline.empty() ? quads.letters : quads.outline, offset, shadow->GetColor());
    }
    // Quads added later lie over earlier ones, hence shadows, then outline, then letters.
    if (outline) AddQuads(mesh, quads.outline, Vec2(0), outline->GetColor());
    for (const GlyphQuad& quad : quads.letters) {
        mesh.AddQuad(quad.min, quad.max, quad.uvMin, quad.uvMax, quad.color.value_or(m_MeshColor));
    }
}

void Shadow::Describe(Settings& s) {
    s("color", m_Color);
    s("distance", m_Distance);
}

void Shadow::SetColor(Color color) {
    if (std::exchange(m_Color, color) != color) Redraw();
}

void Shadow::SetDistance(Vec2 distance) {
    if (std::exchange(m_Distance, distance) != distance) Redraw();
}

void Shadow::Redraw() {
    if (Graphic* graphic = node().Peek<Graphic>()) graphic->MarkMeshDirty();
}

void Outline::Describe(Settings& s) {
    s("color", m_Color);
    // The width is stored in the inherited distance, so Shadow::Describe is not called here.
    s("width", m_Distance);
}

// The larger side counts, whatever its sign: (-3, 1) gives 3.
float Outline::Width() const { return std::max(std::abs(m_Distance.x), std::abs(m_Distance.y)); }

}  // namespace tamwick
