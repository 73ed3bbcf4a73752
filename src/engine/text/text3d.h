#pragma once

#include <string>

#include "engine/text/text_layout.h"
#include "engine/world/renderer.h"

namespace tamwick {

// Text in the world, in its node's x-y plane. Lengths are in the node's own units.
class Text3D : public Renderer {
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string_view text);
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    Alignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(Alignment alignment);
    // A box centred on the node, into which the text wraps and shrinks. Without one it is aligned to the node itself.
    Vec2 Box() const { return m_Box; }
    void SetBox(Vec2 size);
    void SetRichText(bool rich);
    // A rim round the letters. It fades with the text's colour.
    void SetOutline(float width, Color color);

    void Build(Geometry& out, const Viewpoint& view) override;
    void Describe(Settings& s) override;

protected:
    Bounds LocalBounds() override;

private:
    float PixelsPerUnit() const;
    TextLayout LayOut() const;

    std::string m_Text;
    float m_FontSize = 0.4f;
    Alignment m_Alignment = Alignment::Center;
    Vec2 m_Box{0};
    bool m_Rich = true;
    float m_OutlineWidth = 0;
    Color m_OutlineColor = Color::Black();
};

}  // namespace tamwick
