#pragma once

#include "engine/canvas/layout.h"

namespace tamwick {

// Asks for the size of the box round its node's active, freely placed children, and can give the node that size.
class RectContentSizeFitter final : public LayoutComponent, public LayoutSource, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    // It only enlarges the box, and never moves the children.
    const Padding& padding() const { return m_Padding; }
    void padding(const Padding& value);
    FitMode fit(LayoutAxis axis) const { return m_Fit[axis]; }
    void fit(LayoutAxis axis, FitMode mode);

    LayoutSizes Measure(LayoutAxis axis) override;
    void Arrange(LayoutAxis axis) override;
    bool SizesItself() const override { return true; }
    void Describe(Settings& s) override;

private:
    Padding m_Padding;
    FitMode m_Fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// Copies another node's size delta every frame: <RectChildSizeFitter child="Text"/>
class RectChildSizeFitter final : public Component {
public:
    void Describe(Settings& s) override;

private:
    void OnUpdate() override;

    Ref<Node> m_ChildRect;
};

}  // namespace tamwick
