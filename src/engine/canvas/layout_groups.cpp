/*
 * Sizes and places a node's children in one row, one column or a grid of equal cells. Members
 * picks the children that take part, Measure adds up what they need, and Arrange hands each one a
 * start and a length through Layout::PlaceFromTopLeft. Both work on one axis per call and begin
 * again from the children, so no sizes are kept in between. The base class supplies the padding
 * and alignment that all the arrangements share.
 */
#include "engine/canvas/layout_groups.h"

#include "engine/canvas/node_parts.h"
#include "engine/scene/settings.h"

namespace tamwick {
namespace {

// Seven children at three per line give (7 + 2) / 3 = 3 lines. perLine must be above 0.
int DivideRoundingUp(int count, int perLine) { return (count + perLine - 1) / perLine; }

// A child that fits itself is about to take that size, so room is made for that.
float OwnLength(const Ref<Node>& child, LayoutAxis axis) {
    if (auto* fitter = FindRunning<ContentSizeFitter>(*child)) fitter->Arrange(axis);
    return child->Rect().Size()[axis];
}

}  // namespace

TAMWICK_COMPONENT(HorizontalLayout);
TAMWICK_COMPONENT(VerticalLayout);
TAMWICK_COMPONENT(GridLayout);

void LayoutGroup::Describe(Settings& s) {
    s("padding", m_Padding);
    s("align", m_Alignment);
}

void LayoutGroup::SetPadding(Padding padding) { Change(m_Padding, padding); }
void LayoutGroup::SetAlignment(Alignment alignment) { Change(m_Alignment, alignment); }

std::vector<Ref<Node>> LayoutGroup::Members() const {
    std::vector<Ref<Node>> members;
    for (const auto& child : node().ChildList()) {
        const auto* element = child->Peek<LayoutElement>();
        // A disabled LayoutElement has no say, so its child is laid out like any other.
        const bool ignored = element && element->Enabled() && element->IgnoresLayout();
        if (child->ActiveSelf() && child->HasRect() && !ignored) members.emplace_back(child.get());
    }
    return members;
}

float LayoutGroup::InnerLength(LayoutAxis axis) const { return node().Rect().Size()[axis] - m_Padding.Total(axis); }

float LayoutGroup::StartOf(LayoutAxis axis, float length) const {
    // With 280 inside a padding of 10, a run of 200 and a share of 0.5, the start is 10 + 80 * 0.5
    // = 50. A run longer than the inner length makes the spare room negative.
    return m_Padding.Before(axis) + (InnerLength(axis) - length) * SpareRoomShare(m_Alignment)[axis];
}

void LinearLayout::Describe(Settings& s) {
    LayoutGroup::Describe(s);
    s("spacing", m_Spacing);
    s("controlWidth", m_Controls[AxisX]);
    s("controlHeight", m_Controls[AxisY]);
    s("expandWidth", m_Expands[AxisX]);
    s("expandHeight", m_Expands[AxisY]);
}

void LinearLayout::SetSpacing(float spacing) { Change(m_Spacing, spacing); }

LayoutSizes LinearLayout::SizesOf(const Ref<Node>& child, LayoutAxis axis) const {
    LayoutSizes sizes;
    if (m_Controls[axis]) {
        sizes = Layout::Measure(child, axis);
    } else {
        const float own = OwnLength(child, axis);
        // Minimum and preferred are equal, so a child that the group does not control is never
        // squeezed.
        sizes = {own, own, 0};
    }
    // A child that asks for more than one share keeps its larger claim.
    if (m_Expands[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LinearLayout::Measure(LayoutAxis axis) {
    const bool along = axis == m_Direction;
    // Lengths add up along the direction; across it the largest child decides.
    const auto combine = [along](float total, float part) { return along ? total + part : std::max(total, part); };
    const std::vector<Ref<Node>> members = Members();
    LayoutSizes total{0, 0, 0};
    for (const Ref<Node>& child : members) {
        const LayoutSizes sizes = SizesOf(child, axis);
        total = {combine(total.min, sizes.min), combine(total.preferred, sizes.preferred),
                 combine(total.flexible, sizes.flexible)};
    }
    // The size is unsigned, so without the check for empty, size() - 1 would wrap round to a huge
    // number.
    const float gaps = along && !members.empty() ? m_Spacing * (members.size() - 1) : 0;
    const float fixed = gaps + m_Padding.Total(axis);
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void LinearLayout::Arrange(LayoutAxis axis) { axis == m_Direction ? ArrangeAlong(axis) : ArrangeAcross(axis); }

void LinearLayout::ArrangeAlong(LayoutAxis axis) {
    const LayoutSizes total = Measure(axis);
    const float room = node().Rect().Size()[axis];
    // How far every child gets from its minimum to its preferred length: totals of 100 and 200 in
    // a room of 150 give 0.5. Equal totals would divide by zero, hence the 1.
    const float growth = total.preferred > total.min ? Math::InverseLerp(total.min, total.preferred, room) : 1;
    // Room left beyond the preferred total is split by flexible shares: 60 spare over 3 shares is
    // 20 each.
    const float sparePerShare = total.flexible > 0 ? std::max(0.0f, room - total.preferred) / total.flexible : 0;
    const float used = Math::Lerp(total.min, total.preferred, growth) + sparePerShare * total.flexible;

    // What does not fit runs over the far end.
    float start = std::max(m_Padding.Before(axis), StartOf(axis, used - m_Padding.Total(axis)));
    for (const Ref<Node>& child : Members()) {
        const LayoutSizes sizes = SizesOf(child, axis);
        const float slot = Math::Lerp(sizes.min, sizes.preferred, growth) + sizes.flexible * sparePerShare;
        // An uncontrolled child may get a wider slot by expanding, but keeps its own length and is
        // aligned inside that slot.
        const float length = m_Controls[axis] ? slot : sizes.preferred;
        Layout::PlaceFromTopLeft(child, axis, start + (slot - length) * SpareRoomShare(m_Alignment)[axis], length);
        start += slot + m_Spacing;
    }
}

void LinearLayout::ArrangeAcross(LayoutAxis axis) {
    const float room = InnerLength(axis);
    for (const Ref<Node>& child : Members()) {
        const LayoutSizes sizes = SizesOf(child, axis);
        const bool fills = m_Controls[axis] && sizes.flexible > 0;
        // The minimum wins over the room, so a child with a minimum of 100 in a room of 80 still
        // gets 100 and sticks out.
        const float length = std::max(sizes.min, fills ? room : std::min(room, sizes.preferred));
        Layout::PlaceFromTopLeft(child, axis, StartOf(axis, length), length);
    }
}

void GridLayout::Describe(Settings& s) {
    LayoutGroup::Describe(s);
    s("cell", m_CellSize);
    s("spacing", m_Spacing);
    s("columns", m_Columns);
    s("rows", m_Rows);
}

void GridLayout::SetCellSize(Vec2 size) { Change(m_CellSize, size); }
void GridLayout::SetSpacing(Vec2 spacing) { Change(m_Spacing, spacing); }
void GridLayout::SetColumns(int columns) { Change(m_Columns, columns); }

// A fixed number of rows takes precedence over a fixed number of columns. No children must return
// early, since the clamp below needs an upper bound of at least 1.
Vec2i GridLayout::ColumnsAndRows(int count) const {
    if (count == 0) return Vec2i(0);
    if (m_Rows > 0) return {DivideRoundingUp(count, m_Rows), std::min(count, m_Rows)};
    // The last column has no gap after it, so one spacing is added to the width: 320 with cells of
    // 100 and gaps of 10 gives 330.01 / 110, or 3 columns. The 0.01 absorbs rounding in the width.
    const int fitting = Math::FloorToInt((InnerLength(AxisX) + m_Spacing.x + 0.01f) / (m_CellSize.x + m_Spacing.x));
    const int columns = std::clamp(m_Columns > 0 ? m_Columns : fitting, 1, count);
    return {columns, DivideRoundingUp(count, columns)};
}

float GridLayout::LengthOf(LayoutAxis axis, int cells) const {
    return cells * m_CellSize[axis] + std::max(0, cells - 1) * m_Spacing[axis];
}

// With neither count fixed, the number of rows follows from the node's current width, so the
// height is right only once the width is settled.
LayoutSizes GridLayout::Measure(LayoutAxis axis) {
    const float length = LengthOf(axis, ColumnsAndRows(std::ssize(Members()))[axis]) + m_Padding.Total(axis);
    return {.min = length, .preferred = length};
}

void GridLayout::Arrange(LayoutAxis axis) {
    const std::vector<Ref<Node>> members = Members();
    const Vec2i grid = ColumnsAndRows(std::ssize(members));
    const float start = StartOf(axis, LengthOf(axis, grid[axis]));
    for (int i = 0; i < std::ssize(members); ++i) {
        // Index 5 lands in column 1, row 2 with three fixed rows, and in column 2, row 1 with
        // three columns.
        const Vec2i cell = m_Rows > 0 ? Vec2i(i / grid.y, i % grid.y) : Vec2i(i % grid.x, i / grid.x);
        Layout::PlaceFromTopLeft(members[i], axis, start + cell[axis] * (m_CellSize + m_Spacing)[axis],
                                 m_CellSize[axis]);
    }
}

}  // namespace tamwick
