#pragma once

#include "engine/world/renderer.h"

namespace tamwick {

// Draws a sprite in its node's x-y plane. <SpriteRenderer sprite="" mode="plain|sliced|tiled" size="2 1" flipX=""/>
class SpriteRenderer : public Renderer {
public:
    enum class Mode { Plain, Sliced, Tiled };

    const Sprite* GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite);
    void SetMode(Mode mode);
    // In world units. Until one is set, the sprite's own.
    Vec2 GetSize() const;
    void SetSize(Vec2 size);
    void SetFlipX(bool flip);

    void Build(Geometry& out, const Viewpoint& view) override;
    void Describe(Settings& s) override;

protected:
    Bounds LocalBounds() override;

private:
    Vec2 Corner() const;

    const Sprite* m_Sprite = nullptr;
    Mode m_Mode = Mode::Plain;
    Vec2 m_Size{-1};
    bool m_FlipX = false;
};

}  // namespace tamwick
