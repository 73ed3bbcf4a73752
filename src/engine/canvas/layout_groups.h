#pragma once

#include "engine/canvas/layout.h"
#include "engine/text/text_layout.h"

namespace tamwick {

// Places a node's active children, anchoring them to its top left corner.
class LayoutGroup : public LayoutComponent, public LayoutSource, public LayoutController {
public:
    void Describe(Settings& s) override;

    const Padding& GetPadding() const { return m_Padding; }
    void SetPadding(Padding padding);
    void SetAlignment(Alignment alignment);

protected:
    std::vector<Ref<Node>> Members() const;
    // Where a run of this length starts, from the left or top edge.
    float StartOf(LayoutAxis axis, float length) const;
    float InnerLength(LayoutAxis axis) const;

    Padding m_Padding;
    Alignment m_Alignment = Alignment::TopLeft;
};

// A row or a column. Children keep their own size, unless the group controls it: then they get what they ask for.
class LinearLayout : public LayoutGroup {
public:
    void Describe(Settings& s) override;

    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing);

    LayoutSizes Measure(LayoutAxis axis) override;
    void Arrange(LayoutAxis axis) override;

protected:
    explicit LinearLayout(LayoutAxis direction) : m_Direction(direction) {}

private:
    LayoutSizes SizesOf(const Ref<Node>& child, LayoutAxis axis) const;
    void ArrangeAlong(LayoutAxis axis);
    void ArrangeAcross(LayoutAxis axis);

    LayoutAxis m_Direction;
    float m_Spacing = 0;
    bool m_Controls[2] = {false, false};
    bool m_Expands[2] = {false, false};  // every child takes a share of the spare room
};

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(AxisX) {}
};

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(AxisY) {}
};

// Equal cells, filled row by row; column by column when the number of rows is fixed.
class GridLayout : public LayoutGroup {
public:
    void Describe(Settings& s) override;

    Vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vec2 spacing);
    void SetColumns(int columns);

    LayoutSizes Measure(LayoutAxis axis) override;
    void Arrange(LayoutAxis axis) override;

private:
    Vec2i ColumnsAndRows(int count) const;
    float LengthOf(LayoutAxis axis, int cells) const;

    Vec2 m_CellSize{100};
    Vec2 m_Spacing{0};
    int m_Columns = 0;  // with neither fixed, as many columns as fit
    int m_Rows = 0;
};

}  // namespace tamwick
