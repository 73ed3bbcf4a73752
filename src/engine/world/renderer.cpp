/*
 * Holds the look that renderers share, and marks the cached bounds stale when a setter here really
 * changes a value.
 */
#include "engine/world/renderer.h"

#include "engine/scene/settings.h"
#include "engine/world/render_cache.h"

namespace tamwick {

Renderer::Renderer() = default;
// Defined here, where RenderCache is complete, because the unique_ptr has to delete it.
Renderer::~Renderer() = default;

void Renderer::SetColor(const Color& color) {
    if (std::exchange(m_Color, color) != color) Invalidate();
}

void Renderer::SetFade(float alpha) {
    if (std::exchange(m_Fade, alpha) != alpha) Invalidate();
}

void Renderer::ClearFade() {
    // Tests whether a fade was set, not its value, so clearing a fade of 0 counts as a change.
    if (std::exchange(m_Fade, std::nullopt)) Invalidate();
}

void Renderer::SetTexture(TexturePtr texture) {
    if (std::exchange(m_Texture, texture) != texture) Invalidate();
}

void Renderer::SetShader(Shader shader) {
    if (std::exchange(m_Shader, shader) != shader) Invalidate();
}

Bounds Renderer::WorldBounds() { return LocalBounds().Transformed(node().LocalToWorld()); }

void Renderer::Describe(Settings& s) {
    s("color", m_Color);
    s("texture", m_Texture);
    s.Enum("shader", m_Shader, {"lit", "unlit", "ground", "water"});
    s("sortingLayer", m_SortingLayer);
    s("order", m_SortingOrder);
    s("queue", m_RenderQueue);
}

void Renderer::OnEnable() { m_Seat.Take(this); }

void Renderer::OnDisable() { m_Seat.Leave(); }

void Renderer::Invalidate() {
    if (m_Cache) m_Cache->boundsStale = true;
}

// The fade multiplies the tint's alpha: 0.5 faded to 0.4 gives 0.2.
Color Renderer::FadedColor() const { return m_Color.WithAlpha(m_Color.a * m_Fade.value_or(1)); }

}  // namespace tamwick
