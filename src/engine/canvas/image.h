#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/gfx/sprite.h"

namespace tamwick {

// Shows a sprite; without one, a block of colour. A sprite that has borders is sliced unless the type says otherwise.
class Image : public Graphic, public LayoutSource {
public:
    enum class Type { Auto, Plain, Sliced, Tiled, Filled };
    // Where a filled image starts. A radial one runs clockwise from the top.
    enum class Fill { Left, Right, Bottom, Top, Radial, RadialBackwards };

    void Describe(Settings& s) override;

    const Sprite* GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite);
    Type GetType() const { return m_Type; }
    void SetType(Type type);
    // Fits the sprite inside the rectangle, unstretched.
    void SetPreserveAspect(bool preserve);
    float FillAmount() const { return m_FillAmount; }
    // From 0 to 1.
    void SetFillAmount(float amount);
    // Gives the node the sprite's size.
    void SetNativeSize();

    LayoutSizes Measure(LayoutAxis axis) override;
    Material GetMaterial() const override;

protected:
    void BuildMesh(CanvasMesh& mesh, const Rect& rect) override;

private:
    void BuildSliced(CanvasMesh& mesh, const Rect& rect) const;
    void BuildTiled(CanvasMesh& mesh, const Rect& rect) const;
    void BuildRadial(CanvasMesh& mesh, const Rect& rect) const;
    Rect FilledPart(const Rect& rect) const;
    const Sprite& SpriteOrWhite() const;

    const Sprite* m_Sprite = nullptr;
    Type m_Type = Type::Auto;
    Fill m_Fill = Fill::Left;
    float m_FillAmount = 1;
    bool m_PreserveAspect = false;
    bool m_Additive = false;
};

// Shows a whole texture, such as a camera's. Without one it draws nothing.
class RawImage : public Graphic {
public:
    void Describe(Settings& s) override;

    const TexturePtr& GetTexture() const { return m_Texture; }
    void SetTexture(TexturePtr texture);
    void SetNativeSize();

    Material GetMaterial() const override { return {.texture = m_Texture.get(), .tint = m_Color}; }

protected:
    void BuildMesh(CanvasMesh& mesh, const Rect& rect) override;

private:
    TexturePtr m_Texture;
};

}  // namespace tamwick
