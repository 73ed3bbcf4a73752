/*
 * Turns a layout of anchors, pivot, position and size delta into the node's local position and
 * size. The setters build a whole layout and pass it to SetLayout, which does nothing if it is
 * equal and otherwise calls Refresh. A new size or pivot travels on to child rectangles and then
 * to the components' hooks, while FollowLocalPosition goes the other way, from node to layout.
 */
#include "engine/scene/rect_transform.h"

#include "engine/scene/node.h"

namespace tamwick {

RectTransform::RectTransform(Node& node) : m_Node(node) {}

void RectTransform::SetLayout(const Layout& layout) {
    if (layout == m_Layout) return;
    const bool pivotChanged = layout.pivot != m_Layout.pivot;
    m_Layout = layout;
    Refresh(pivotChanged);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetLayout({min, max, m_Layout.pivot, m_Layout.position, m_Layout.sizeDelta});
}

void RectTransform::SetPivot(Vec2 pivot) {
    SetLayout({m_Layout.anchorMin, m_Layout.anchorMax, pivot, m_Layout.position, m_Layout.sizeDelta});
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    SetLayout({m_Layout.anchorMin, m_Layout.anchorMax, m_Layout.pivot, position, m_Layout.sizeDelta});
}

void RectTransform::SetSizeDelta(Vec2 delta) {
    SetLayout({m_Layout.anchorMin, m_Layout.anchorMax, m_Layout.pivot, m_Layout.position, delta});
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    // The offsets are distances of the two corners from their anchors. With a pivot of 0.5, 10 and
    // -20 along one axis give a size delta of -30 and a position of -5.
    SetLayout({m_Layout.anchorMin, m_Layout.anchorMax, m_Layout.pivot, min + (max - min) * m_Layout.pivot, max - min});
}

void RectTransform::Stretch() { SetLayout({Vec2(0), Vec2(1), m_Layout.pivot, Vec2(0), Vec2(0)}); }

void RectTransform::SetSize(Vec2 size) {
    // Takes off the part that the anchors already supply: in a parent 200 wide with anchors 0 and
    // 1, a width of 150 needs a delta of -50.
    SetSizeDelta(size - ParentRect().Size() * (m_Layout.anchorMax - m_Layout.anchorMin));
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Vec2 min = LocalRect().Min();
    const Vec2 max = LocalRect().Max();
    return {m_Node.TransformPoint({min.x, min.y, 0}), m_Node.TransformPoint({min.x, max.y, 0}),
            m_Node.TransformPoint({max.x, max.y, 0}), m_Node.TransformPoint({max.x, min.y, 0})};
}

Rect RectTransform::ParentRect() const {
    const Node* parent = m_Node.m_Parent;
    return parent && parent->m_Rect ? parent->m_Rect->LocalRect() : Rect{};
}

Vec2 RectTransform::AnchorPoint() const {
    const Rect parent = ParentRect();
    // The pivot picks a point between the anchors: 0.25 and 0.75 with a pivot of 0.5 give the
    // middle of the parent.
    return parent.Min() + parent.Size() * glm::mix(m_Layout.anchorMin, m_Layout.anchorMax, m_Layout.pivot);
}

void RectTransform::Refresh(bool shapeChanged) {
    const Vec3 position(AnchorPoint() + m_Layout.position, m_Node.m_LocalPosition.z);
    // Written directly, since SetLocalPosition would derive the layout from the position again.
    // The z value is kept.
    if (std::exchange(m_Node.m_LocalPosition, position) != position) m_Node.MarkPoseStale();

    const Vec2 size = ParentRect().Size() * (m_Layout.anchorMax - m_Layout.anchorMin) + m_Layout.sizeDelta;
    // A mere move stops here, because children are laid out in this node's local space and move
    // along with it.
    if (std::exchange(m_Size, size) == size && !shapeChanged) return;
    // By index: a child's hook may add or remove children.
    for (size_t i = 0; i < m_Node.m_Children.size(); ++i) {
        if (RectTransform* child = m_Node.m_Children[i]->m_Rect.get()) child->Refresh();
    }
    m_Node.NotifyRectChanged();
}

// The reverse of the position step in Refresh, so a refresh right after it leaves the node in
// place.
void RectTransform::FollowLocalPosition() { m_Layout.position = Vec2(m_Node.m_LocalPosition) - AnchorPoint(); }

}  // namespace tamwick
