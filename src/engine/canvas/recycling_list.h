#pragma once

#include <map>

#include "engine/canvas/scroll_view.h"

namespace tamwick {

// The base of a recycling list's cells; it sits on the root of the cell's template.
class ScrollCellDataUnit : public Component {
public:
    // The cell now shows this index. One cell shows many indices in its life.
    virtual void ScrollCellIndex(int /*idx*/) {}
};

// A scroll view that keeps only the cells in view. They are the children of its content node, in index order.
// Cells have their template's size; one whose LayoutElement prefers another length when it is bound gets that.
// Lines are centred across the view, and cells with a size of 0 across it fill it.
class RecyclingList : public ScrollView {
public:
    void Describe(Settings& s) override;

    int TotalCount() const { return m_TotalCount; }
    // Takes effect with the next refill or refresh.
    void SetTotalCount(int count) { m_TotalCount = count; }
    // Starts afresh with `firstIndex` at the start of the view, as far as the list can scroll. The cells in view are
    // bound when it returns.
    void RefillCells(int firstIndex = 0);
    // Binds the cells in view again, without scrolling.
    void RefreshCells();
    // Brings a cell to the start of the view at once, as far as the list can scroll.
    void SnapToCell(int index);
    // The same in a glide, at `speed` canvas units a second.
    void ScrollToCell(int index, float speed);

    // None while the index is out of view.
    Ref<Node> CellAt(int index) const;
    // -1 while there is no cell.
    int FirstShownIndex() const;
    int LastShownIndex() const;

protected:
    void OnStart() override;
    void OnScrolled() override { ShowCellsInView(Rebind::OnlyNew); }

private:
    enum class Rebind { OnlyNew, All };

    void Prepare();
    void TakeCount();
    void ScrollTo(int index, Rebind rebind);
    Vec2 OffsetOfCell(int index) const;
    float LineStart(int line) const;
    void ResizeContent();
    std::pair<int, int> IndicesInView() const;
    void ShowCellsInView(Rebind rebind);
    void ReleaseCellsOutside(int first, int end);
    Ref<Node> TakeCell();
    bool Bind(int index);
    void Place(const Ref<Node>& cell, int index) const;

    std::string m_CellTemplate;
    int m_CellsPerLine = 1;
    Vec2 m_Spacing{0};
    Padding m_Padding;

    int m_TotalCount = 0;
    int m_FilledCount = 0;
    Vec2 m_CellSize{0};
    std::vector<float> m_LineLengths;
    std::map<int, Ref<Node>> m_Cells;
    Ref<Node> m_Pool;  // inactive; holds the spare cells
};

}  // namespace tamwick
