/*
 * Sizes and places nodes in two passes over a tree, all widths and then all heights. Components
 * call MarkDirty, which queues the topmost node of an unbroken chain of controllers, and
 * RebuildDirty works through the queue. During a rebuild, controllers read sizes through Measure
 * and write rectangles through SetLength and PlaceFromTopLeft.
 */
#include "engine/canvas/layout.h"

#include <climits>

#include "engine/canvas/node_parts.h"
#include "engine/scene/settings.h"

namespace tamwick {

bool ParseSetting(std::string_view text, Padding& padding) {
    std::vector<float> n;
    if (!ParseSetting(text, n) || (n.size() != 1 && n.size() != 2 && n.size() != 4)) return false;
    // The remainders repeat a short list: "8 4" gives left 8, top 4, right 8, bottom 4. Other
    // counts, none included, were refused above and leave the padding untouched.
    padding = {n[0], n[1 % n.size()], n[2 % n.size()], n[3 % n.size()]};
    return true;
}

namespace Layout {
namespace {

struct Work {
    std::vector<Ref<Node>> dirty;
    Ref<Node> rebuilding;
};

Work& TheWork() {
    static auto& work = *new Work;  // never freed: nodes may outlive other statics
    return work;
}

bool HasController(const Ref<Node>& node) { return node && FindRunning<LayoutController>(*node); }

// Goes from the top down, so a child arranges its own children after its parent has set its
// rectangle.
void ArrangeTree(const Ref<Node>& node, LayoutAxis axis) {
    for (const bool sizesItself : {true, false}) {
        ForEachEnabled<LayoutController>(*node, [&](LayoutController& controller) {
            if (controller.SizesItself() == sizesItself) controller.Arrange(axis);
        });
    }
    for (const Ref<Node>& child : node->Children()) {
        if (child && child->ActiveSelf()) ArrangeTree(child, axis);
    }
}

// The opinion on one size that holds so far.
struct Vote {
    float value = 0;
    int priority = INT_MIN;

    // A higher priority replaces the value even with a smaller one: 50 and 80 at priority 0 give
    // 80, then 30 at priority 1 gives 30, and a later 200 at priority 0 is ignored.
    void Cast(float opinion, int weight) {
        if (opinion < 0 || weight < priority) return;
        value = weight > priority ? opinion : std::max(value, opinion);
        priority = weight;
    }
};

}  // namespace

void MarkDirty(const Ref<Node>& node) {
    if (!node) return;
    Ref<Node> root = node;
    while (HasController(root->Parent())) root = root->Parent();
    Work& work = TheWork();
    // Arranging changes rectangles, which calls back into here. Ignoring marks from within the
    // tree being rebuilt stops layout from queuing itself again.
    if (!HasController(root) || (work.rebuilding && root->IsWithin(*work.rebuilding))) return;
    if (std::ranges::find(work.dirty, root) == work.dirty.end()) work.dirty.push_back(root);
}

void Rebuild(const Ref<Node>& node) {
    if (!node) return;
    // Remembers the outer node, so that a rebuild started inside another puts it back afterwards.
    const Ref<Node> outer = std::exchange(TheWork().rebuilding, node);
    Guarded("layout", [&] {
        ArrangeTree(node, AxisX);
        ArrangeTree(node, AxisY);
    });
    TheWork().rebuilding = outer;
}

void RebuildDirty() {
    // Takes the whole list first, so marks made meanwhile go into a new one for the next call.
    // Inactive nodes are dropped; their layout components mark them again when enabled.
    for (const Ref<Node>& node : std::exchange(TheWork().dirty, {})) {
        if (node && node->ActiveInHierarchy()) Rebuild(node);
    }
}

LayoutSizes Measure(const Ref<Node>& node, LayoutAxis axis) {
    Vote min, preferred, flexible;
    ForEachEnabled<LayoutSource>(*node, [&](LayoutSource& source) {
        const LayoutSizes sizes = source.Measure(axis);
        min.Cast(sizes.min, source.LayoutPriority());
        preferred.Cast(sizes.preferred, source.LayoutPriority());
        flexible.Cast(sizes.flexible, source.LayoutPriority());
    });
    // A vote without opinions stays at 0, so the -1 of LayoutSizes does not get out.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

void SetLength(const Ref<Node>& node, LayoutAxis axis, float length) {
    Vec2 size = node->Rect().Size();
    size[axis] = length;
    node->Rect().SetSize(size);
}

void PlaceFromTopLeft(const Ref<Node>& child, LayoutAxis axis, float start, float length) {
    RectTransform::Layout layout = child->Rect().GetLayout();
    layout.anchorMin = layout.anchorMax = Vec2(0, 1);
    // With both anchors at one point sizeDelta is the size itself, so the present size is copied
    // to keep the other axis unchanged.
    layout.sizeDelta = child->Rect().Size();
    layout.sizeDelta[axis] = length;
    // Positions refer to the pivot, and y grows upwards. With a start of 10 and a pivot of 0.5, a
    // width of 100 gives x = 60 and a height of 40 gives y = -30.
    layout.position[axis] = axis == AxisX ? start + length * layout.pivot.x : -start - length * (1 - layout.pivot.y);
    child->Rect().SetLayout(layout);
}

}  // namespace Layout

TAMWICK_COMPONENT(LayoutElement);
TAMWICK_COMPONENT(ContentSizeFitter);

void LayoutComponent::MarkLayoutDirty() { Layout::MarkDirty(NodeRef()); }

void LayoutElement::Describe(Settings& s) {
    s("ignore", m_Ignore);
    s("minWidth", m_Min.x);
    s("minHeight", m_Min.y);
    s("width", m_Preferred.x);
    s("height", m_Preferred.y);
    s("flexibleWidth", m_Flexible.x);
    s("flexibleHeight", m_Flexible.y);
}

void LayoutElement::SetIgnoreLayout(bool ignore) { Change(m_Ignore, ignore); }
void LayoutElement::SetPreferredWidth(float width) { Change(m_Preferred.x, width); }
void LayoutElement::SetPreferredHeight(float height) { Change(m_Preferred.y, height); }

void ContentSizeFitter::Describe(Settings& s) {
    s.Enum("width", m_Fit[AxisX], {"none", "min", "preferred"});
    s.Enum("height", m_Fit[AxisY], {"none", "min", "preferred"});
    s("maxWidth", m_MaxWidth);
}

void ContentSizeFitter::SetFit(LayoutAxis axis, Fit fit) { Change(m_Fit[axis], fit); }

void ContentSizeFitter::Arrange(LayoutAxis axis) {
    if (m_Fit[axis] == Fit::None) return;
    const LayoutSizes sizes = Layout::Measure(NodeRef(), axis);
    float length = m_Fit[axis] == Fit::Min ? sizes.min : sizes.preferred;
    // Only the width is capped. Heights are measured in the later pass, when the capped width is
    // already in place.
    if (axis == AxisX && m_MaxWidth > 0) length = std::min(length, m_MaxWidth);
    Layout::SetLength(NodeRef(), axis, length);
}

}  // namespace tamwick
