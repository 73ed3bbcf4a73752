#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace tamwick {

// Also indexes a Vec2.
enum LayoutAxis { AxisX = 0, AxisY = 1 };

// What a node asks for along one axis. A negative value is no opinion.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;  // its share of spare room
};

// A component that tells layout how large its node would like to be. Widths are settled before heights are asked.
struct LayoutSource {
    virtual LayoutSizes Measure(LayoutAxis axis) = 0;
    // Of several opinions on a node the highest priority holds, and among equals the largest.
    virtual int LayoutPriority() const { return 0; }
};

// A component that sets the size of its own node, or the rectangles of its children.
struct LayoutController {
    virtual void Arrange(LayoutAxis axis) = 0;
    // Those that do go first.
    virtual bool SizesItself() const { return false; }
};

// Distances from the four sides. In a template: one number, "horizontal vertical" or "left top right bottom".
struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    float Before(LayoutAxis axis) const { return axis == AxisX ? left : top; }
    float Total(LayoutAxis axis) const { return axis == AxisX ? left + right : top + bottom; }
    bool operator==(const Padding&) const = default;
};
bool ParseSetting(std::string_view text, Padding& padding);

namespace Layout {

// Has the node, and the groups that it is part of, laid out before the next drawing.
void MarkDirty(const Ref<Node>& node);
// Lays out the node and all that is active below it, now.
void Rebuild(const Ref<Node>& node);
// Lays out what was marked.
void RebuildDirty();
// The opinions of a node's components, combined; nothing is negative, and preferred is at least min.
LayoutSizes Measure(const Ref<Node>& node, LayoutAxis axis);
// Sets a node's extent along one axis, whatever its anchors.
void SetLength(const Ref<Node>& node, LayoutAxis axis, float length);
// Anchors a child to its parent's top left corner, and sets where it starts and how long it is along one axis.
void PlaceFromTopLeft(const Ref<Node>& child, LayoutAxis axis, float start, float length);

}  // namespace Layout

// The base of components that ask for layout whenever their node changes.
class LayoutComponent : public Component {
protected:
    void MarkLayoutDirty();
    template <class T>
    void Change(T& field, const T& value) {
        if (std::exchange(field, value) != value) MarkLayoutDirty();
    }

    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }
    void OnRectChanged() override { MarkLayoutDirty(); }
    void OnChildrenChanged() override { MarkLayoutDirty(); }
};

// Overrides the sizes that a node asks for, or takes it out of its parent's layout group.
class LayoutElement : public LayoutComponent, public LayoutSource {
public:
    void Describe(Settings& s) override;

    bool IgnoresLayout() const { return m_Ignore; }
    void SetIgnoreLayout(bool ignore);
    void SetPreferredWidth(float width);
    void SetPreferredHeight(float height);

    LayoutSizes Measure(LayoutAxis axis) override { return {m_Min[axis], m_Preferred[axis], m_Flexible[axis]}; }
    int LayoutPriority() const override { return 1; }

private:
    bool m_Ignore = false;
    Vec2 m_Min{-1};
    Vec2 m_Preferred{-1};
    Vec2 m_Flexible{-1};
};

// Gives its node the size that the node asks for.
class ContentSizeFitter : public LayoutComponent, public LayoutController {
public:
    enum class Fit { None, Min, Preferred };

    void Describe(Settings& s) override;
    void SetFit(LayoutAxis axis, Fit fit);
    float MaxWidth() const { return m_MaxWidth; }
    void SetMaxWidth(float width) { Change(m_MaxWidth, width); }

    void Arrange(LayoutAxis axis) override;
    bool SizesItself() const override { return true; }

private:
    Fit m_Fit[2] = {Fit::None, Fit::None};
    float m_MaxWidth = 0;  // 0 is no limit
};

}  // namespace tamwick
