/*
 * Drives scrolling lists and nested scroll views with simulated presses and moves, then compares
 * which cells are shown and where they lie. MakeList builds a list whose view is 250 tall and
 * centred on the origin, so a cell flush with the upper edge has a Top of 125. Shown reads names
 * in child order, so a reused cell left at the wrong place among its siblings fails a test too.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/recycling_list.h"
#include "engine/scene/settings.h"

namespace tamwick {
namespace {

// Takes its index as its name. With a LayoutElement, odd cells are twice as tall.
struct NumberCell : ScrollCellDataUnit {
    static inline int made = 0;

    void OnCreate() override { ++made; }
    void ScrollCellIndex(int idx) override {
        node().SetName(std::to_string(idx));
        if (const auto element = node().Get<LayoutElement>()) element->SetPreferredHeight(idx % 2 ? 200 : 100);
    }
};
TAMWICK_COMPONENT(NumberCell);

class Scrolling : public CanvasTest {
protected:
    Ref<RecyclingList> MakeList(int count, int perLine, std::string_view cellExtra = "") {
        Templates::Define("Cell", fmt::format(R"(<Node size="100 100"><NumberCell/>{}</Node>)", cellExtra));
        const auto list = Make(fmt::format(R"(<Node size="300 250"><Graphic/><RecyclingList cell="Cell" perLine="{}"/>
                                                <Node name="Content" size="1 1"/></Node>)",
                                           perLine))
                              ->Get<RecyclingList>();
        list->SetTotalCount(count);
        list->RefillCells();
        return list;
    }

    static std::string Shown(const Ref<RecyclingList>& list) {
        std::string names;
        for (const Ref<Node>& cell : list->Content()->Children()) names += cell->Name() + " ";
        return names;
    }
    static float Top(const Ref<Node>& node) { return Box(node).Max().y; }
};

TEST_F(Scrolling, ALongListReusesAFewCellsAndKeepsThemInOrder) {
    // Two cells of 100 to a line: it takes three lines to cover a height of 250, hence six cells.
    const auto list = MakeList(1001, 2);
    EXPECT_EQ(Shown(list), "0 1 2 3 4 5 ");
    EXPECT_EQ(Box(list->CellAt(3)), (Rect{0, -75, 100, 100}));

    list->SnapToCell(501);
    EXPECT_EQ(Top(list->CellAt(500)), 125);
    Press({0, 0});
    MoveTo({0, -20});
    MoveTo({0, -100});
    EXPECT_EQ(Shown(list), "498 499 500 501 502 503 ");

    list->SnapToCell(1000);
    EXPECT_EQ(Shown(list), "996 997 998 999 1000 ");
    // At the end of the list the last line rests on the lower edge, y = -125, instead of going up
    // to 125.
    EXPECT_EQ(Box(list->CellAt(1000)).y, -125);
    EXPECT_LE(NumberCell::made, 8);
}

TEST_F(Scrolling, AListThatShrinksShowsWhatIsLeft) {
    const auto list = MakeList(50, 1);
    list->SnapToCell(40);
    list->SetTotalCount(2);
    list->RefreshCells();
    EXPECT_EQ(Shown(list), "0 1 ");
    // Two cells are 200 tall, less than the view, and lie against its upper edge.
    EXPECT_EQ(Top(list->CellAt(0)), 125);

    list->SetTotalCount(0);
    list->RefillCells();
    list->SnapToCell(3);
    RunFrames(2);
    EXPECT_EQ(Shown(list), "");
}

TEST_F(Scrolling, CellsOfTheirOwnHeightDoNotJoltTheView) {
    const auto list = MakeList(50, 1, "<LayoutElement/>");
    EXPECT_EQ(Shown(list), "0 1 ");
    list->SnapToCell(20);
    Press({0, 0});
    MoveTo({0, -20});
    MoveTo({0, -50});
    // 125 less the 30 moved after the drag began. Cell 19 comes in above with its own height of
    // 200, so its top is at 95 + 200.
    EXPECT_EQ(Top(list->CellAt(20)), 95);
    EXPECT_EQ(Top(list->CellAt(19)), 295);
}

TEST_F(Scrolling, AFlingCoastsAndAPullSpringsBack) {
    const auto list = MakeList(100, 1);
    Press({0, 100});
    MoveTo({0, 80});
    MoveTo({0, -20});
    // The drag pulls 100 past the start of the list. A list that followed it fully would be at 25;
    // this one gives way by less.
    EXPECT_GT(Top(list->CellAt(0)), 25);
    EXPECT_LT(Top(list->CellAt(0)), 125);
    Release({0, -20});
    RunSeconds(1);
    EXPECT_EQ(Top(list->CellAt(0)), 125);

    Press({0, -100});
    for (float y = -80; y <= 100; y += 20) MoveTo({0, y});
    Release({0, 100});
    const int atRelease = list->FirstShownIndex();
    RunSeconds(4);
    EXPECT_GT(list->FirstShownIndex(), atRelease + 1);
    EXPECT_EQ(list->Velocity(), Vec2(0));
}

TEST_F(Scrolling, ADragAcrossAViewScrollsTheOneAboveIt) {
    const Ref<Node> outer = Make(R"(<Node size="300 300"><ScrollView/><Node name="Content" size="300 900">
        <Node name="Strip" size="300 100"><Graphic/><ScrollView horizontal="true" vertical="false"/>
          <Node name="Content" size="900 100"/></Node></Node></Node>)");
    Press({0, 0});
    MoveTo({5, 20});
    MoveTo({10, 80});
    // The content is 600 taller than its view and starts centred, at 0.5. The 60 moved after the
    // drag began are a tenth of that.
    EXPECT_NEAR(outer->Get<ScrollView>()->NormalizedPosition().y, 0.4f, 0.001f);
    EXPECT_EQ(outer->Child("Content/Strip")->Get<ScrollView>()->NormalizedPosition().x, 0.5f);
}

}  // namespace
}  // namespace tamwick
