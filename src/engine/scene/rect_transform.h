#pragma once

#include <array>

#include "engine/base/math.h"

namespace tamwick {

class Node;

// A node's layout rectangle. Anchors are fractions of the parent's rectangle, y up. The node's local x and y follow
// from the anchored position, and the other way round; children are laid out again at once when the size changes.
class RectTransform {
public:
    explicit RectTransform(Node& node);

    Vec2 AnchorMin() const { return m_Layout.anchorMin; }
    Vec2 AnchorMax() const { return m_Layout.anchorMax; }
    Vec2 Pivot() const { return m_Layout.pivot; }
    // These keep the anchored position and size delta, so the rectangle moves.
    void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, AnchorMax()); }
    void SetAnchorMax(Vec2 anchor) { SetAnchors(AnchorMin(), anchor); }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);

    // The pivot's offset from its place between the anchors.
    Vec2 AnchoredPosition() const { return m_Layout.position; }
    void SetAnchoredPosition(Vec2 position);
    // How much larger the rectangle is than the span of its anchors.
    Vec2 SizeDelta() const { return m_Layout.sizeDelta; }
    void SetSizeDelta(Vec2 delta);

    // The lower-left corner from the lower-left anchor, and the upper-right from the upper-right.
    Vec2 OffsetMin() const { return m_Layout.position - m_Layout.sizeDelta * m_Layout.pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + m_Layout.sizeDelta; }
    void SetOffsetMin(Vec2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vec2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vec2 min, Vec2 max);
    // Covers the parent exactly.
    void Stretch();

    // The actual size, whatever the anchors.
    Vec2 Size() const { return m_Size; }
    float Width() const { return m_Size.x; }
    float Height() const { return m_Size.y; }
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, m_Size.y}); }
    void SetHeight(float height) { SetSize({m_Size.x, height}); }

    // In the node's own space, whose origin is the pivot.
    Rect LocalRect() const { return {-m_Layout.pivot.x * m_Size.x, -m_Layout.pivot.y * m_Size.y, m_Size.x, m_Size.y}; }
    // Lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> WorldCorners() const;

    struct Layout {
        Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
        Vec2 position{0}, sizeDelta{100};
        bool operator==(const Layout&) const = default;
    };
    // Everything in one step.
    const Layout& GetLayout() const { return m_Layout; }
    void SetLayout(const Layout& layout);

private:
    friend class Node;

    Rect ParentRect() const;
    Vec2 AnchorPoint() const;
    void Refresh(bool shapeChanged = false);
    void FollowLocalPosition();

    Node& m_Node;
    Layout m_Layout;
    Vec2 m_Size{100};
};

}  // namespace tamwick
