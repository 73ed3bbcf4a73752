/*
 * Builds the meshes that show a sprite or a texture in a node's rectangle. Setters mark the mesh
 * dirty, and the next UpdateMesh reaches BuildMesh, which picks one of the shapes: plain quad,
 * nine slices, tiles or a radial fan. A new sprite also marks layout dirty, since Measure takes
 * its sizes from the sprite.
 */
#include "engine/canvas/image.h"

#include "engine/canvas/slices.h"
#include "engine/scene/settings.h"

namespace tamwick {
namespace {

bool HasBorder(const Sprite& sprite) { return sprite.border != Vec4(0); }

Vec2 FractionOf(const Rect& rect, Vec2 point) { return (point - rect.Min()) / rect.Size(); }

// Scales by the smaller ratio and shares out the spare room by the pivot. A 100 by 50 sprite in a
// 200 by 200 rectangle gets scale 2, so 200 by 100, and a pivot of 0.5 leaves 50 above and below.
Rect FittedInto(const Rect& rect, Vec2 size, Vec2 pivot) {
    const Vec2 fitted = size * std::min(rect.width / size.x, rect.height / size.y);
    const Vec2 min = rect.Min() + (rect.Size() - fitted) * pivot;
    return Rect::FromCorners(min, min + fitted);
}

}  // namespace

TAMWICK_COMPONENT(Image);
TAMWICK_COMPONENT(RawImage);

void Image::Describe(Settings& s) {
    Graphic::Describe(s);
    s("sprite", m_Sprite);
    s.Enum("type", m_Type, {"auto", "plain", "sliced", "tiled", "filled"});
    s.Enum("from", m_Fill, {"left", "right", "bottom", "top", "radial", "radial-backwards"});
    s("amount", m_FillAmount);
    s("preserveAspect", m_PreserveAspect);
    s("additive", m_Additive);
}

void Image::SetSprite(const Sprite* sprite) {
    if (std::exchange(m_Sprite, sprite) == sprite) return;
    MarkMeshDirty();
    Layout::MarkDirty(NodeRef());
}

void Image::SetType(Type type) {
    if (std::exchange(m_Type, type) != type) MarkMeshDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (std::exchange(m_PreserveAspect, preserve) != preserve) MarkMeshDirty();
}

void Image::SetFillAmount(float amount) {
    // Comparisons with NaN are false, so it ends up as 0.
    amount = amount > 0 ? std::min(amount, 1.0f) : 0;  // also for the NaN of 0 out of 0
    if (std::exchange(m_FillAmount, amount) != amount) MarkMeshDirty();
}

void Image::SetNativeSize() {
    if (m_Sprite) node().Rect().SetSize(m_Sprite->size);
}

// A bordered sprite can stretch in the middle, so it asks only for its two borders along the axis:
// elements 0 and 2 for the width, 1 and 3 for the height. Min and flexible stay without an
// opinion.
LayoutSizes Image::Measure(LayoutAxis axis) {
    if (!m_Sprite) return {};
    const Vec4& border = m_Sprite->border;
    return {.preferred = HasBorder(*m_Sprite) ? border[axis] + border[axis + 2] : m_Sprite->size[axis]};
}

Graphic::Material Image::GetMaterial() const {
    return {.texture = SpriteOrWhite().texture.get(), .tint = m_Color, .additive = m_Additive};
}

const Sprite& Image::SpriteOrWhite() const {
    static const Sprite* white = Sprite::Find("Builtin/White");
    return m_Sprite ? *m_Sprite : *white;
}

// An empty rectangle leaves the mesh empty, which also keeps FractionOf from dividing by zero.
// Tiling comes first and ignores preserveAspect; a tiled image with no sprite falls through to the
// plain quad. Preserving the aspect rules out slicing, and a radial fill ignores borders.
void Image::BuildMesh(CanvasMesh& mesh, const Rect& whole) {
    if (whole.width <= 0 || whole.height <= 0) return;
    const Sprite& sprite = SpriteOrWhite();
    if (m_Type == Type::Tiled && m_Sprite) return BuildTiled(mesh, whole);

    const bool sliced = HasBorder(sprite) && m_Type != Type::Plain && !m_PreserveAspect;
    const Rect rect = m_PreserveAspect && m_Sprite ? FittedInto(whole, sprite.size, node().Rect().Pivot()) : whole;
    if (m_Type == Type::Filled && m_Fill >= Fill::Radial) return BuildRadial(mesh, rect);

    // Texture coordinates are taken relative to the full rectangle, so a partial fill cuts the
    // sprite instead of squeezing it: 0.3 from the left of a 200 wide rectangle draws 60 units
    // with the first 0.3 of the sprite. A sliced one is sliced afresh into the shorter rectangle,
    // keeping its borders.
    const Rect shown = m_Type == Type::Filled ? FilledPart(rect) : rect;
    if (sliced) return BuildSliced(mesh, shown);
    mesh.AddQuad(shown.Min(), shown.Max(), sprite.Uv(FractionOf(rect, shown.Min())),
                 sprite.Uv(FractionOf(rect, shown.Max())));
}

Rect Image::FilledPart(const Rect& rect) const {
    const LayoutAxis axis = m_Fill == Fill::Left || m_Fill == Fill::Right ? AxisX : AxisY;
    const float missing = rect.Size()[axis] * (1 - m_FillAmount);
    Vec2 min = rect.Min();
    Vec2 max = rect.Max();
    if (m_Fill == Fill::Left || m_Fill == Fill::Bottom) {
        max[axis] -= missing;
    } else {
        min[axis] += missing;
    }
    return Rect::FromCorners(min, max);
}

void Image::BuildSliced(CanvasMesh& mesh, const Rect& rect) const {
    const auto [points, uvs] = Slices::Of(*m_Sprite, rect);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            mesh.AddQuad({points[x].x, points[y].y}, {points[x + 1].x, points[y + 1].y}, {uvs[x].x, uvs[y].y},
                         {uvs[x + 1].x, uvs[y + 1].y});
        }
    }
}

// Tiles grow to at least a hundredth of the rectangle, which bounds the quad count and keeps the
// steps above zero. The last tile in a row or column is cut, and its texture with it: 64 wide
// tiles across 150 start at 0, 64 and 128, and the last shows 22/64 of the sprite.
void Image::BuildTiled(CanvasMesh& mesh, const Rect& rect) const {
    constexpr float MostTilesAcross = 100;
    const Vec2 tile = glm::max(m_Sprite->size, rect.Size() / MostTilesAcross);
    for (float y = 0; y < rect.height; y += tile.y) {
        for (float x = 0; x < rect.width; x += tile.x) {
            const Vec2 min = rect.Min() + Vec2(x, y);
            const Vec2 max = glm::min(min + tile, rect.Max());
            mesh.AddQuad(min, max, m_Sprite->uvMin, m_Sprite->Uv((max - min) / tile));
        }
    }
}

// Angles are in turns from the top. Dividing a direction by its larger component pushes it out to
// the edge of the square, so 0.125 turns lands on a corner.
void Image::BuildRadial(CanvasMesh& mesh, const Rect& rect) const {
    if (m_FillAmount <= 0) return;
    const float side = m_Fill == Fill::Radial ? 1 : -1;
    std::vector<CanvasVertex> fan;
    const auto add = [&](Vec2 fraction) {
        fan.push_back({rect.Min() + rect.Size() * fraction, SpriteOrWhite().Uv(fraction)});
    };
    const auto addRimAt = [&](float turns) {
        const Vec2 direction(side * std::sin(turns * 2 * Math::Pi), std::cos(turns * 2 * Math::Pi));
        add(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    add(Vec2(0.5f));
    addRimAt(0);
    // The rim needs a point at each corner passed, or the fan's straight edge would cut it off. An
    // amount of 0.5 gives the centre, the top, the corners at 0.125 and 0.375, and the bottom
    // middle.
    for (float corner = 0.125f; corner < m_FillAmount; corner += 0.25f) addRimAt(corner);
    addRimAt(m_FillAmount);
    mesh.AddFan(fan);
}

void RawImage::Describe(Settings& s) {
    Graphic::Describe(s);
    s("texture", m_Texture);
}

// Both the quad's existence and its texture coordinates depend on the texture, so the mesh is
// rebuilt.
void RawImage::SetTexture(TexturePtr texture) {
    m_Texture = std::move(texture);
    MarkMeshDirty();
}

void RawImage::SetNativeSize() {
    if (m_Texture) node().Rect().SetSize(Vec2(m_Texture->Width(), m_Texture->Height()));
}

void RawImage::BuildMesh(CanvasMesh& mesh, const Rect& rect) {
    if (m_Texture) mesh.AddQuad(rect.Min(), rect.Max(), m_Texture->Uv(Vec2(0)), m_Texture->Uv(Vec2(1)));
}

}  // namespace tamwick
