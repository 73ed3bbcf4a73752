/*
 * Draws a factory's finished goods as a row of cells, one for each storage place, and tells which
 * places are free or filled. A refresh throws the old cells away, fits the frame to the number of
 * places and builds new cells in place order. An empty place still has a cell in the list, hidden
 * and with its goods id set to None. The queries read that id, so place numbers and list positions
 * stay the same.
 */
#include "features/production/factory/product_shelf.h"

#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "items/item_config.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kFirstCellX = 56, kCellPitch = 74, kCellY = -32;
constexpr float kJumpDelay = 1.2f, kJumpHeight = 18, kRiseTime = 0.2f, kFallTime = 0.3f;
constexpr Vec2 kViewportSize{643, 120};

// The numbers of places that have a shelf drawn for them.
struct ShelfLayout {
    int places;
    float x;
    float width = kViewportSize.x;
};
// Four places get a viewport 350 wide at x -178. The other rows name no width and take the full
// 643.
constexpr ShelfLayout kLayouts[] = {{4, -178, 350}, {5, -214}, {6, -250}, {7, -290}, {8, -324}};

}  // namespace

void UIProductFinishUnit::DoInit(int idx, int goodsId) {
    m_CurProRank = idx;
    m_GoodsId = goodsId;
    m_Icon = Child<Image>("Icon");
    m_BGLight = Child("BG_Light");
    // The cell at index 3 lands at x 56 + 74 * 3 = 278.
    pRectTransform().SetAnchoredPosition({kFirstCellX + kCellPitch * static_cast<float>(idx), kCellY});
    // Both empty ids end up as None through Clear. FirstEmptyPlace and FilledCells compare with
    // None alone, so a stored NoneSpace would count as goods.
    if (goodsId == ItemId::None || goodsId == ItemId::NoneSpace) return Clear();
    m_Icon->SetSprite(ItemConfigMgr::GetIcon(goodsId));
}

void UIProductFinishUnit::Clear() {
    m_GoodsId = ItemId::None;
    node().SetActive(false);
}

void UIProductFinishUnit::SetIconVisible(bool visible) {
    m_Icon->node().SetActive(visible);
    m_BGLight->SetActive(visible);
}

Sequence UIProductFinishUnit::CorBeginJumpAction() {
    // Icon and light stay hidden for 1.2 seconds. Then the cell rises from y -32 to -14 in 0.2
    // seconds and drops back in 0.3.
    SetIconVisible(false);
    co_await Seconds{kJumpDelay};
    SetIconVisible(true);
    Tween::Timeline(this)
        .Append(Tween::AnchoredMove(NodeRef(), Axis::Y, kCellY + kJumpHeight, kRiseTime).SetEase(Ease::Linear))
        .Append(Tween::AnchoredMove(NodeRef(), Axis::Y, kCellY, kFallTime).SetEase(Ease::Linear));
}

void ProductShelf::RefreshFinishBoxList(std::span<const StorageUnit> shelves, int actionIdx) {
    // The list is emptied first, and the old cells go at once rather than later, so they never
    // stand beside new cells of the same name.
    for (const auto& cell : std::exchange(boxFinUiUnit, {})) cell->node().DestroyNow();
    const int places = static_cast<int>(shelves.size());
    FitTo(places);

    const Ref<Node> content = Child("Viewport/Content");
    for (int i = 0; i < places; ++i) {
        const auto cell = Attach<UIProductFinishUnit>(Templates::Instantiate("UIPage/UIProductFinishUnit", content));
        cell->node().SetName(fmt::format("UIProductFinishUnit_{}", i));
        cell->DoInit(i, shelves[i].m_ItemId);
        // An index that matches no place, such as -1, makes no cell jump.
        if (i == actionIdx && cell->pVisible()) cell->BeginJumpAction();
        boxFinUiUnit.push_back(cell);
    }
}

void ProductShelf::FitTo(int places) {
    RectTransform& viewport = Child("Viewport")->Rect();
    // The viewport is reused between refreshes, so its size is reset before a layout may narrow
    // it. Without this, a width of 350 would remain after a change from four places to five. A
    // number of places with no layout hides all the listed shelves and keeps the viewport's last
    // position.
    viewport.SetSize(kViewportSize);
    for (const ShelfLayout& layout : kLayouts) {
        Child(fmt::format("Shelf{}", layout.places))->SetActive(layout.places == places);
        if (layout.places != places) continue;
        viewport.SetWidth(layout.width);
        viewport.SetAnchoredPosition({layout.x, viewport.AnchoredPosition().y});
    }
}

int ProductShelf::FirstEmptyPlace() const {
    for (const auto& cell : boxFinUiUnit) {
        if (cell->p_GoodsId() == ItemId::None) return cell->p_CurProRank();
    }
    return -1;
}

std::vector<Ref<UIProductFinishUnit>> ProductShelf::FilledCells() const {
    // The copy holds references to the same cells, so dropping the empty ones here leaves the
    // shelf's own list whole.
    auto filled = boxFinUiUnit;
    std::erase_if(filled, [](const auto& cell) { return cell->p_GoodsId() == ItemId::None; });
    return filled;
}

}  // namespace tamwick
