/*
 * Checks where layout components put and size their children, with expected boxes worked out from
 * padding, spacing and sizes. Tests change a window, a child, a width or a text, then run frames
 * or rebuild at once before measuring again. The last one counts passes rather than boxes, to show
 * that an unchanged tree costs no layout.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/layout_groups.h"
#include "engine/canvas/text.h"

namespace tamwick {
namespace {

using CanvasLayout = CanvasTest;

TEST_F(CanvasLayout, TheCanvasExpandsToTheWindow) {
    const Ref<Node> corner = Make(R"(<Node anchor="top-right" size="10 10"/>)");
    // The scale is the smaller of width / 1200 and height / 720, and the other side gains room.
    // For 840 by 360 that is the smaller of 0.7 and 0.5, so the canvas becomes 1680 by 720.
    const std::pair<Vec2i, Vec2> cases[] = {
        {{2400, 1440}, {1200, 720}}, {{600, 450}, {1200, 900}}, {{840, 360}, {1680, 720}}};
    for (const auto& [window, size] : cases) {
        Screen::SetSize(window);
        RunFrames();
        EXPECT_EQ(Canvas::Main()->Size(), size);
        EXPECT_LT(glm::distance(Canvases::LocalToScreen(corner), Vec2(window)), 0.01f);
        EXPECT_LT(glm::distance(Canvas::Main()->ScreenToWorld(window), corner->Position()), 0.001f);
    }
}

TEST_F(CanvasLayout, ARowClosesUpWhenAChildIsHidden) {
    const Ref<Node> row = Make(R"(<Node size="400 100"><HorizontalLayout spacing="20" align="center"/>
        <Node name="A" size="100 40"/><Node name="B" size="60 60" pivot="0 0"/>
        <Node name="Free" size="10 10"><LayoutElement ignore="true"/></Node></Node>)");
    // A, the gap and B take 100 + 20 + 60 = 180, so the row starts at -90 and B at 30. B's corner
    // pivot must not shift it, and Free takes no room.
    EXPECT_EQ(Box(row->Child("A")), (Rect{-90, -20, 100, 40}));
    EXPECT_EQ(Box(row->Child("B")), (Rect{30, -30, 60, 60}));
    EXPECT_EQ(Box(row->Child("Free")), (Rect{-5, -5, 10, 10}));

    row->Child("A")->SetActive(false);
    RunFrames();
    EXPECT_EQ(Box(row->Child("B")), (Rect{-30, -30, 60, 60}));
}

TEST_F(CanvasLayout, ControlledChildrenShareSpareRoomAndShrinkToTheirMinimum) {
    const Ref<Node> row = Make(R"(<Node size="400 100"><HorizontalLayout controlWidth="true"/>
        <Node name="A" size="1 1"><LayoutElement width="100" minWidth="100"/></Node>
        <Node name="B" size="1 1"><LayoutElement width="100" flexibleWidth="1"/></Node></Node>)");
    // The spare 200 goes wholly to B, the only flexible child. At 150 the row is 50 short, and B
    // bears it all because A is already at its minimum.
    EXPECT_EQ(Box(row->Child("B")).width, 300);
    row->Rect().SetWidth(150);
    RunFrames();
    EXPECT_EQ(Box(row->Child("A")).width, 100);
    EXPECT_EQ(Box(row->Child("B")).width, 50);
}

TEST_F(CanvasLayout, ABubbleGrowsRoundItsTextAndThenWrapsIt) {
    const Ref<Node> bubble = Make(R"(<Node size="1 1">
        <VerticalLayout padding="10" controlWidth="true" controlHeight="true"/>
        <ContentSizeFitter width="preferred" height="preferred" maxWidth="200"/>
        <Node name="Text" size="1 1"><Text text="Hello"/></Node></Node>)");
    const Ref<Text> text = bubble->Child("Text")->Get<Text>();
    // The 20 is the padding of 10 on both sides.
    EXPECT_EQ(bubble->Rect().Size(), Vec2(text->PreferredWidth(), text->PreferredHeight()) + 20.0f);
    EXPECT_EQ(text->Lines().lines.size(), 1u);

    text->SetText("Hello there, how are the hens today?");
    Layout::Rebuild(bubble);
    // At the 200 limit the text has 180 to wrap in, and the height must follow the new line count.
    EXPECT_EQ(bubble->Rect().Width(), 200);
    EXPECT_EQ(text->Lines().lines.size(), 3u);
    EXPECT_FALSE(text->Overflows());
}

TEST_F(CanvasLayout, AGridFillsTheColumnsThatFit) {
    const Ref<Node> grid = Make(R"(<Node size="230 0" pivot="0 1">
        <GridLayout cell="100 50" spacing="10" padding="10"/><ContentSizeFitter height="preferred"/>
        <Node size="1 1"/><Node size="1 1"/><Node size="1 1"/></Node>)");
    // Inside the padding 210 remains, exactly two cells and a gap. The pivot puts the grid's top
    // left corner at the middle, so the second cell starts at 10 + 100 + 10 = 120, and the third
    // wraps to the next row.
    EXPECT_EQ(Box(grid->Child(1)), (Rect{120, -60, 100, 50}));
    EXPECT_EQ(Box(grid->Child(2)), (Rect{10, -120, 100, 50}));
    EXPECT_EQ(grid->Rect().Height(), 130);
}

TEST_F(CanvasLayout, NothingIsLaidOutAgainWhileNothingChanges) {
    struct Counter : LayoutComponent, LayoutController {
        void Arrange(LayoutAxis) override { ++calls; }
        int calls = 0;
    };
    const Ref<Node> row = Make(R"(<Node size="9 9"><HorizontalLayout controlWidth="true"/>
                                    <Node size="1 1"><Text text="a"/></Node></Node>)");
    const Ref<Counter> counter = row->Add<Counter>();
    RunFrames(3);
    row->Child(0)->Get<Text>()->SetText("a");
    RunFrames(3);
    // One pass calls Arrange once for each axis. Setting the text it already has must not start
    // another.
    EXPECT_EQ(counter->calls, 2);
}

}  // namespace
}  // namespace tamwick
