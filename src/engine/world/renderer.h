#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/world/geometry.h"
#include "engine/world/roster.h"

namespace tamwick {

struct RenderCache;

enum class Shader {
    Lit,     // shaded by the sun, darkened at night
    Unlit,   // exactly its own colours
    Ground,  // lit, and mottled by its place in the world
    Water,   // lit, with moving ripples, and foam where the mesh says that the shore is near
};

// Translucent things are drawn by sorting layer, then sorting order, then render queue, then from far to near.
namespace SortingLayer {
constexpr int Shadow = -1;  // the translucent parts of solid models
constexpr int Default = 0;
constexpr int Building = 1;
}  // namespace SortingLayer

namespace RenderQueue {
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;  // from here on nothing solid hides it: signs and bubbles
}  // namespace RenderQueue

// Anything that a camera draws. A renderer only makes triangles, and is asked again only after a change; the cameras
// merge them into a few draw calls. Below a canvas it is the canvas that asks (`Build`), and cameras pass it over.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    // The tint. Solid triangles ignore its alpha.
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color);

    // Draws the whole renderer see-through at this alpha, until the fade is cleared.
    void SetFade(float alpha);
    void ClearFade();
    const std::optional<float>& Fade() const { return m_Fade; }

    // Replaces the renderer's own picture; null puts that back.
    const TexturePtr& GetTexture() const { return m_Texture; }
    void SetTexture(TexturePtr texture);

    Shader GetShader() const { return m_Shader; }
    void SetShader(Shader shader);

    int GetSortingLayer() const { return m_SortingLayer; }
    void SetSortingLayer(int layer) { m_SortingLayer = layer; }
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    int GetRenderQueue() const { return m_RenderQueue; }
    void SetRenderQueue(int queue) { m_RenderQueue = queue; }

    // A box round what would be drawn now.
    virtual Bounds WorldBounds();
    // Adds this renderer's triangles, in world space, to an empty `out`.
    virtual void Build(Geometry& out, const Viewpoint& view) = 0;

    void Describe(Settings& s) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // A box round the triangles in the node's own space.
    virtual Bounds LocalBounds() { return {}; }
    // Whether the triangles change by themselves, so that they are made afresh for every picture.
    virtual bool IsRestless() const { return false; }
    // Call after any change that `Build` or `LocalBounds` would show.
    void Invalidate();
    // The tint with the fade in its alpha.
    Color FadedColor() const;

    Shader m_Shader = Shader::Unlit;

private:
    friend class Batcher;

    Color m_Color{1, 1, 1, 1};
    std::optional<float> m_Fade;
    TexturePtr m_Texture;
    int m_SortingLayer = SortingLayer::Default;
    int m_SortingOrder = 0;
    int m_RenderQueue = RenderQueue::Transparent;
    std::unique_ptr<RenderCache> m_Cache;  // made when a camera first considers it
    Roster<Renderer>::Seat m_Seat;
};

}  // namespace tamwick
