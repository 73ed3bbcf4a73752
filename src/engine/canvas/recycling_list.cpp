/*
 * Shows a long list with few cells by handing those that leave the view to the indices that enter
 * it. Refilling and refreshing take over the total count and bind all cells in view again, while
 * scrolling binds only the new ones; both end in ShowCellsInView. Positions, content size and
 * offsets are all summed from m_LineLengths, which starts with the template's length and is
 * corrected as cells are bound. A correction can change what is in view, so showing and scrolling
 * repeat until they settle or run out of rounds.
 */
#include "engine/canvas/recycling_list.h"

#include <numeric>

#include "engine/canvas/node_parts.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"

namespace tamwick {
namespace {

// Binding a cell can change its length, and so which cells are in view.
constexpr int MostSettlingRounds = 8;

LayoutAxis Across(LayoutAxis axis) { return axis == AxisX ? AxisY : AxisX; }

}  // namespace

TAMWICK_COMPONENT(RecyclingList);

void RecyclingList::Describe(Settings& s) {
    ScrollView::Describe(s);
    s("cell", m_CellTemplate);
    s("perLine", m_CellsPerLine);
    s("spacing", m_Spacing);
    s("padding", m_Padding);
    s("count", m_TotalCount);
}

void RecyclingList::OnStart() {
    ScrollView::OnStart();
    // An existing pool means that the list was already filled before it started, and filling again
    // would lose its scroll position.
    if (!m_Pool && m_TotalCount > 0) RefillCells();
}

// Runs once, with m_Pool as the mark that it has. The instance made to read the template's size
// stays in the pool as the first spare cell.
void RecyclingList::Prepare() {
    if (m_Pool) return;
    const Ref<Node> pool = Node::Create("Pool", NodeRef());
    pool->SetActive(false);
    m_CellSize = Templates::Instantiate(m_CellTemplate, pool)->Rect().SizeDelta();
    m_CellsPerLine = std::max(m_CellsPerLine, 1);
    m_Pool = pool;
    Content()->Rect().SetLayout({.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}});
}

// Clearing the lengths puts every line back to the template's length; RefreshCells keeps those
// already learnt.
void RecyclingList::RefillCells(int firstIndex) {
    m_LineLengths.clear();
    TakeCount();
    ScrollTo(firstIndex, Rebind::All);
}

void RecyclingList::RefreshCells() {
    TakeCount();
    // A smaller count can leave the offset beyond the new end. During a drag the offset belongs to
    // the pointer and may overshoot.
    if (!IsDragging()) SetOffset(glm::clamp(Offset(), Vec2(0), MaxOffset()));
    ShowCellsInView(Rebind::All);
}

void RecyclingList::SnapToCell(int index) { ScrollTo(index, Rebind::OnlyNew); }

// m_FilledCount is the count in use, so a later SetTotalCount cannot upset the lines until the
// next call here. Ten cells at three per line make four lines; lines that exist keep their
// lengths.
void RecyclingList::TakeCount() {
    Prepare();
    m_FilledCount = std::max(m_TotalCount, 0);
    m_LineLengths.resize((m_FilledCount + m_CellsPerLine - 1) / m_CellsPerLine, m_CellSize[MainAxis()]);
    ResizeContent();
}

Vec2 RecyclingList::OffsetOfCell(int index) const {
    const LayoutAxis axis = MainAxis();
    const int line = std::clamp(index, 0, std::max(m_FilledCount - 1, 0)) / m_CellsPerLine;
    Vec2 offset(0);
    offset[axis] = std::min(LineStart(line) - m_Padding.Before(axis), MaxOffset()[axis]);
    return offset;
}

// The target is worked out once, so lengths learnt on the way do not move it. 600 units at a speed
// of 300 take 2 seconds; speed must be above 0.
void RecyclingList::ScrollToCell(int index, float speed) {
    StopMovement();
    const Vec2 target = OffsetOfCell(index);
    const float seconds = glm::distance(Offset(), target) / speed;
    Tween::Value(this, Offset(), target, seconds, [this](Vec2 offset) { SetOffset(offset); }).SetEase(Ease::Linear);
}

void RecyclingList::ScrollTo(int index, Rebind rebind) {
    StopMovement();
    for (int round = 0; round < MostSettlingRounds; ++round) {
        SetOffset(OffsetOfCell(index));
        // Only the first round may bind everything again; later rounds just follow the target as
        // newly bound lines change length.
        ShowCellsInView(std::exchange(rebind, Rebind::OnlyNew));
        if (glm::distance(Offset(), OffsetOfCell(index)) < 0.5f) break;
    }
}

Ref<Node> RecyclingList::CellAt(int index) const {
    const auto found = m_Cells.find(index);
    return found == m_Cells.end() ? nullptr : found->second;
}

int RecyclingList::FirstShownIndex() const { return m_Cells.empty() ? -1 : m_Cells.begin()->first; }

int RecyclingList::LastShownIndex() const { return m_Cells.empty() ? -1 : m_Cells.rbegin()->first; }

float RecyclingList::LineStart(int line) const {
    const LayoutAxis axis = MainAxis();
    const float lengths = std::accumulate(m_LineLengths.begin(), m_LineLengths.begin() + line, 0.0f);
    return m_Padding.Before(axis) + lengths + line * m_Spacing[axis];
}

void RecyclingList::ResizeContent() {
    const LayoutAxis axis = MainAxis();
    // Removes the padding and the gap that LineStart counts after the last line. An empty list
    // would come out at minus one gap, so the result is held at 0 below.
    const float lines = LineStart(std::ssize(m_LineLengths)) - m_Padding.Before(axis) - m_Spacing[axis];
    Vec2 size = Viewport()->Rect().Size();
    size[axis] = std::max(lines, 0.0f) + m_Padding.Total(axis);
    Content()->Rect().SetSize(size);
}

// The first index, and the one after the last.
std::pair<int, int> RecyclingList::IndicesInView() const {
    const LayoutAxis axis = MainAxis();
    const float viewStart = Offset()[axis];
    const float viewEnd = viewStart + Viewport()->Rect().Size()[axis];
    int firstLine = 0;
    int endLine = 0;
    for (float start = m_Padding.Before(axis); endLine < std::ssize(m_LineLengths) && start < viewEnd; ++endLine) {
        if (start + m_LineLengths[endLine] <= viewStart + 0.01f) firstLine = endLine + 1;
        start += m_LineLengths[endLine] + m_Spacing[axis];
    }
    return {firstLine * m_CellsPerLine, std::min(endLine * m_CellsPerLine, m_FilledCount)};
}

void RecyclingList::ShowCellsInView(Rebind rebind) {
    if (!m_Pool) return;
    for (int round = 0; round < MostSettlingRounds; ++round) {
        ResizeContent();
        const auto [first, end] = IndicesInView();
        ReleaseCellsOutside(first, end);
        bool lengthsChanged = false;
        // The count is checked again on each turn because binding runs the cell's own code, which
        // may change it.
        for (int index = first; index < std::min(end, m_FilledCount); ++index) {
            if (rebind == Rebind::All || !m_Cells.contains(index)) lengthsChanged |= Bind(index);
        }
        if (!lengthsChanged) break;
        rebind = Rebind::OnlyNew;
    }
    // A changed length moves the lines after it, so all cells are placed again. The map is sorted
    // by index, which gives the sibling order.
    int siblingIndex = 0;
    for (const auto& [index, cell] : m_Cells) {
        Place(cell, index);
        if (cell->SiblingIndex() != siblingIndex) cell->SetSiblingIndex(siblingIndex);
        ++siblingIndex;
    }
}

void RecyclingList::ReleaseCellsOutside(int first, int end) {
    std::erase_if(m_Cells, [&](const auto& entry) {
        const auto& [index, cell] = entry;
        // An entry whose cell is gone is dropped too, so that its index gets a new cell.
        if (cell && index >= first && index < end) return false;
        if (cell) cell->SetParent(m_Pool);
        return true;
    });
}

Ref<Node> RecyclingList::TakeCell() {
    if (m_Pool->ChildCount() == 0) return Templates::Instantiate(m_CellTemplate, Content());
    const Ref<Node> cell = m_Pool->Child(0);
    cell->SetParent(Content());
    return cell;
}

// Returns whether the cell asked for a new length.
bool RecyclingList::Bind(int index) {
    Ref<Node> cell = CellAt(index);
    if (!cell) m_Cells[index] = cell = TakeCell();
    Place(cell, index);
    ForEachEnabled<ScrollCellDataUnit>(
        *cell, [&](ScrollCellDataUnit& unit) { Guarded("binding a list cell", [&] { unit.ScrollCellIndex(index); }); });

    const LayoutAxis axis = MainAxis();
    const Ref<LayoutElement> element = cell->Get<LayoutElement>();
    // With several cells per line no single cell may set the line's length. A negative length
    // means no wish.
    const float length = element && m_CellsPerLine == 1 ? element->Measure(axis).preferred : -1;
    if (length < 0 || index >= m_FilledCount || length == m_LineLengths[index]) return false;

    // A cell that comes in at the start grows away from the view, so that what the player sees stays put.
    Vec2 growth(0);
    // A line above the offset that grows from 50 to 80 shifts the offset by 30, and the lines
    // below it keep their place on screen.
    growth[axis] = length - std::exchange(m_LineLengths[index], length);
    if (LineStart(index) < Offset()[axis]) ShiftOffset(growth);
    return true;
}

void RecyclingList::Place(const Ref<Node>& cell, int index) const {
    const LayoutAxis axis = MainAxis();
    const int line = index / m_CellsPerLine;
    Layout::PlaceFromTopLeft(cell, axis, LineStart(line), m_LineLengths[line]);

    const LayoutAxis across = Across(axis);
    const float gaps = (m_CellsPerLine - 1) * m_Spacing[across];
    const float room = Viewport()->Rect().Size()[across] - m_Padding.Total(across) - gaps;
    const float length = m_CellSize[across] > 0 ? m_CellSize[across] : room / m_CellsPerLine;
    // The group of columns is centred. A view of 320 with padding 10, gaps of 10 and three cells
    // of 80 has a room of 280 and starts at 10 + 40 / 2 = 30, so index 4 sits at 120.
    const float start = m_Padding.Before(across) + (room - length * m_CellsPerLine) / 2;
    Layout::PlaceFromTopLeft(cell, across, start + index % m_CellsPerLine * (length + m_Spacing[across]), length);
}

}  // namespace tamwick
