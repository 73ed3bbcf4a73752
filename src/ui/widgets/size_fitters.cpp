/*
 * Two components that size their node from other nodes. The first measures the box round its
 * children for the layout system and, on each axis that is not unconstrained, gives the node the
 * length that Layout::Measure reports; its setters ask for a new layout only when a value really
 * changes. The second stands outside that cycle and copies a size every frame.
 */
#include "ui/widgets/size_fitters.h"

#include "engine/scene/settings.h"
#include "ui/tools.h"

namespace tamwick {

TAMWICK_COMPONENT(RectContentSizeFitter);
TAMWICK_COMPONENT(RectChildSizeFitter);

void RectContentSizeFitter::Describe(Settings& s) {
    const std::initializer_list<std::string_view> modes = {"Unconstrained", "MinSize", "PreferredSize"};
    s("padding", m_Padding);
    s.Enum("horizontal", m_Fit[AxisX], modes);
    s.Enum("vertical", m_Fit[AxisY], modes);
}

void RectContentSizeFitter::padding(const Padding& value) {
    if (std::exchange(m_Padding, value) != value) MarkLayoutDirty();
}

void RectContentSizeFitter::fit(LayoutAxis axis, FitMode mode) {
    if (std::exchange(m_Fit[axis], mode) != mode) MarkLayoutDirty();
}

LayoutSizes RectContentSizeFitter::Measure(LayoutAxis axis) {
    float low = INFINITY;
    float high = -INFINITY;
    for (const auto& child : node().Children()) {
        if (!child->HasRect() || !child->ActiveInHierarchy()) continue;
        const Rect rect = Tools::GetRectTransformPixelRect(child);
        low = std::min(low, rect.Min()[axis]);
        high = std::max(high, rect.Max()[axis]);
    }
    // Children spanning -50 to 120 with a padding total of 20 give 190. With no child counted the
    // difference is minus infinity, which the max turns into 0, leaving the padding alone.
    const float length = std::max(high - low, 0.f) + m_Padding.Total(axis);
    return {length, length, length};
}

void RectContentSizeFitter::Arrange(LayoutAxis axis) {
    if (m_Fit[axis] == FitMode::Unconstrained) return;
    const LayoutSizes sizes = Layout::Measure(NodeRef(), axis);
    Layout::SetLength(NodeRef(), axis, m_Fit[axis] == FitMode::MinSize ? sizes.min : sizes.preferred);
}

void RectChildSizeFitter::Describe(Settings& s) { s("child", m_ChildRect); }

void RectChildSizeFitter::OnUpdate() {
    if (m_ChildRect) node().Rect().SetSizeDelta(m_ChildRect->Rect().SizeDelta());
}

}  // namespace tamwick
