#pragma once

#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/text/text_layout.h"

namespace tamwick {

// A label. It wraps at its rectangle's width and, unless it shrinks to fit, runs over its height.
class Text : public Graphic, public LayoutSource {
public:
    Text();
    void Describe(Settings& s) override;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string_view text);
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    Alignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(Alignment alignment);
    void SetWrap(bool wrap);
    void SetLineSpacing(float factor);
    // Whether <color> and <size> tags are read.
    void SetRichText(bool rich);
    // Shrinks the text, down to this size, until it fits the rectangle; 0 never shrinks.
    void SetMinFontSize(int size);

    // The width without wrapping, and the height when wrapped at the present width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // How far a character moves the pen at the font size; 0 when no font has it.
    float GlyphAdvance(char32_t character) const;
    // The lines as they are drawn.
    const TextLayout& Lines() const;
    bool Overflows() const;

    LayoutSizes Measure(LayoutAxis axis) override;
    Material GetMaterial() const override;
    bool UpdateMesh(float pixelsPerUnit) override;

protected:
    void OnEnable() override { Layout::MarkDirty(NodeRef()); }
    void OnDisable() override { Layout::MarkDirty(NodeRef()); }
    void BuildMesh(CanvasMesh& mesh, const Rect& rect) override;

private:
    // What has been worked out since the text or its format last changed.
    struct Measured {
        std::optional<float> width;
        std::optional<float> height;
        std::optional<TextLayout> lines;
        Vec2 box{0};
    };

    template <class T>
    void Change(T& field, const auto& value);
    TextFormat Format(float wrapWidth) const;
    Measured& Cache() const;

    std::string m_Text;
    int m_FontSize = 24;
    int m_MinFontSize = 0;
    Alignment m_Alignment = Alignment::Center;
    bool m_Wrap = true;
    bool m_Rich = true;
    float m_LineSpacing = 1;

    mutable Measured m_Measured;
    Color m_MeshColor;
    float m_MeshPixelsPerUnit = 0;
    std::shared_ptr<Texture> m_Atlas;
};

// A copy of the Text on its node, and of its outline, drawn behind it at a distance.
class Shadow : public Component {
public:
    void Describe(Settings& s) override;

    Color GetColor() const { return m_Color; }
    void SetColor(Color color);
    Vec2 Distance() const { return m_Distance; }
    void SetDistance(Vec2 distance);

protected:
    void OnEnable() override { Redraw(); }
    void OnDisable() override { Redraw(); }
    void Redraw();

    Color m_Color{0, 0, 0, 0.5f};
    Vec2 m_Distance{0, -2};
};

// A rim round the letters of the Text on its node, as wide as its distance.
class Outline : public Shadow {
public:
    Outline() { m_Distance = Vec2(2, 0); }
    void Describe(Settings& s) override;

    float Width() const;
};

}  // namespace tamwick
