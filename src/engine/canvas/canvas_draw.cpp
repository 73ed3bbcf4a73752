/*
 * Turns the node trees of the root canvases into screen triangles and submits them once per call
 * of `Draw`. A `Painter` goes down each tree depth first, parents before children and earlier
 * siblings before later ones, which settles what covers what. Alpha, clip and stencil travel down
 * by value, so a change reaches a node's descendants but not its siblings. All canvases share one
 * draw list, and the counters in `g_LastDraw` are filled along the way.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/draw_list.h"
#include "engine/canvas/image.h"
#include "engine/canvas/node_parts.h"
#include "engine/canvas/screen_map.h"
#include "engine/platform/screen.h"
#include "engine/world/renderer.h"

namespace tamwick::Canvases {
namespace {

// Half of one step of an 8-bit channel; anything fainter would round to zero.
constexpr float FaintestAlpha = 0.5f / 255;

DrawStats g_LastDraw;

// What a node takes over from its ancestors.
struct Inherited {
    float alpha = 1;
    Rect clip;
    DrawList::Stencil stencil;
};

// Rectangles that do not meet give an empty result, not a negative one: spans 0 to 100 and 150 to
// 200 yield 150 to 150. `Paint` stops at such a clip.
Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.Min(), b.Min());
    return Rect::FromCorners(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

// Needs an image that has a sprite. The map is linear, so three screen points are enough to find
// the local origin and the step per pixel along each axis.
DrawList::Stencil StencilOf(const Image& image, const ScreenMap& map, const Rect& rect) {
    const Sprite& sprite = *image.GetSprite();
    const auto local = [&](Vec2 screen) { return map.ToLocal(screen).value_or(Vec2(0)); };
    constexpr float Reach = 1000;  // a long base keeps the slopes precise
    const Vec2 origin = local({0, 0});
    return {sprite.texture.get(), origin, (local({Reach, 0}) - origin) / Reach, (local({0, Reach}) - origin) / Reach,
            image.GetType() == Image::Type::Plain ? Slices::Stretched(sprite, rect) : Slices::Of(sprite, rect)};
}

// Walks one canvas and hands its triangles to the draw list.
class Painter {
public:
    Painter(const Canvas& canvas, DrawList& list) : m_Canvas(canvas), m_List(list) {}

    void Paint(Node& node, Inherited inherited) {
        if (const auto* group = FindRunning<CanvasGroup>(node)) {
            // A group at 0.5 within a group at 0.5 draws at 0.25, or at 0.5 if it ignores its
            // parents.
            inherited.alpha = group->Alpha() * (group->IgnoresParentGroups() ? 1 : inherited.alpha);
        }
        const Mask* mask = FindRunning<Mask>(node);
        // Too faint a node is skipped, but its children are still visited: a group among them may
        // ignore the inherited alpha and be visible.
        if (inherited.alpha >= FaintestAlpha) {
            Graphic* graphic = FindRunning<Graphic>(node);
            if (graphic && (!mask || mask->ShowsGraphic())) PaintGraphic(*graphic, inherited);
            if (auto* renderer = FindRunning<Renderer>(node)) PaintRenderer(*renderer, inherited);
        }
        // Applied after the node's own graphic, so a mask cuts its descendants and not itself.
        if (mask) ApplyMask(*mask, inherited);
        if (inherited.clip.width <= 0 || inherited.clip.height <= 0) return;
        for (const auto& child : node.ChildList()) {
            if (child->ActiveSelf()) Paint(*child, inherited);
        }
    }

private:
    void ApplyMask(const Mask& mask, Inherited& inherited) const {
        const ScreenMap map = ScreenMap::Of(m_Canvas, mask.node());
        const Rect rect = mask.node().Rect().LocalRect();
        inherited.clip = Intersection(inherited.clip, map.BoxAround(rect));
        const Image* image = mask.IsShaped() ? mask.node().Peek<Image>() : nullptr;
        // Clips of nested masks intersect, but there is room for one stencil: the innermost shaped
        // mask with a sprite replaces the one above it.
        if (image && image->GetSprite()) inherited.stencil = StencilOf(*image, map, rect);
    }

    // The sharpness that a mesh is built for. It rises in steps, so that a bouncing node keeps its mesh.
    float PixelsPerUnit(const ScreenMap& map) const {
        // With a canvas at 1.5 pixels per unit, a node drawn at 1.2 times its size rounds to 1 and
        // keeps a mesh for 1.5, while one at 1.3 rounds to 1.5 and gets a mesh for 2.25.
        const float scale = glm::length(map.y) / m_Canvas.PixelsPerUnit();
        return m_Canvas.PixelsPerUnit() * std::clamp(std::round(scale * 2) / 2, 1.0f, 4.0f);
    }

    void PaintGraphic(Graphic& graphic, const Inherited& inherited) {
        const float fade = inherited.alpha * graphic.CrossFadeAlpha();
        if (fade * graphic.Alpha() < FaintestAlpha) return;
        ScreenMap map = ScreenMap::Of(m_Canvas, graphic.node());
        g_LastDraw.meshesBuilt += graphic.UpdateMesh(PixelsPerUnit(map));

        Graphic::Material material = graphic.GetMaterial();
        material.tint.a *= fade;
        // Only the origin is rounded, so the graphic shifts by at most half a pixel on each axis
        // and keeps its size. It has to happen before the vertices are mapped.
        if (material.onWholePixels) map.origin = glm::round(map.origin);
        m_Vertices.clear();
        for (const CanvasVertex& vertex : graphic.GetMesh().vertices) {
            Rgba color = Rgba::Premultiplied(vertex.color * material.tint);
            // In premultiplied blending an alpha of zero leaves the background at full strength,
            // so the colour is added to it.
            if (material.additive) color.a = 0;
            m_Vertices.push_back({map.ToScreen(vertex.position), vertex.uv, color});
        }
        Add({material.texture, inherited.clip, inherited.stencil, graphic.IsGrey()}, graphic.GetMesh().indices);
    }

    // Particles, trails and the like, which make their triangles in world space.
    void PaintRenderer(Renderer& renderer, const Inherited& inherited) {
        m_Geometry.Clear();
        renderer.Build(m_Geometry, Viewpoint{});
        // Scales all four channels alike, which keeps a premultiplied colour consistent; the
        // fraction is cut off, so 255 at half alpha becomes 127.
        const auto faded = [&](uint8_t channel) { return static_cast<uint8_t>(channel * inherited.alpha); };
        m_Vertices.clear();
        for (const auto& [position, color, uv] : m_Geometry.vertices) {
            const Rgba fadedColor{faded(color.r), faded(color.g), faded(color.b), faded(color.a)};
            m_Vertices.push_back({m_Canvas.WorldToScreen(position), uv, fadedColor});
        }
        Add({m_Geometry.texture.get(), inherited.clip, inherited.stencil}, m_Geometry.translucent);
    }

    void Add(const DrawList::State& state, std::span<const uint32_t> indices) {
        g_LastDraw.graphics += m_List.Add(state, m_Vertices, indices);
    }

    const Canvas& m_Canvas;
    DrawList& m_List;
    std::vector<DrawList::Vertex> m_Vertices;
    Geometry m_Geometry;
};

}  // namespace

void Draw() {
    // Kept between frames, so that its vertex array and buffers are created once.
    static DrawList list;
    const Vec2 screen(Screen::Size());
    g_LastDraw = {};
    list.Clear();
    for (const Ref<Canvas>& canvas : All()) {
        Guarded("drawing a canvas",
                [&] { Painter(*canvas, list).Paint(canvas->node(), {.clip = Rect::FromCorners(Vec2(0), screen)}); });
    }
    g_LastDraw.drawCalls = list.Submit(screen);
}

DrawStats LastDraw() { return g_LastDraw; }

}  // namespace tamwick::Canvases
