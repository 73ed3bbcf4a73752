/*
 * Lays out small node trees and checks what the widgets make of them: pixel positions, keys,
 * fitted sizes and scrolling lists. The list tests share MakeList, which differs only in the
 * behaviour put on the view, and Drag, which moves the pointer in steps. Expected boxes are
 * measured from the canvas centre with y upwards.
 */
#include "engine/canvas/slider.h"
#include "engine/input/input.h"
#include "ui/events/key_listener.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/scroll_behaviours.h"

namespace tamwick {
namespace {

class Widgets : public UITest {
protected:
    // Five cells in a row, each as large as the view.
    Ref<Node> MakeList(std::string_view behaviour) {
        std::string cells;
        // Cells hang from the content's left edge with their centres at 100, 300 and so on up to
        // 900, which fills its width of 1000.
        for (int i = 0; i < 5; ++i) {
            cells +=
                fmt::format(R"(<Node anchor="0 0.5 0 0.5" pos="{} 0" size="200 100"><Image/></Node>)", 100 + 200 * i);
        }
        return Make(fmt::format(R"(<Node size="200 100"><Image/><ScrollView horizontal="true" vertical="false"/>{}
            <Node name="Content" anchor="0 0.5 0 0.5" pivot="0 0.5" size="1000 100">{}</Node>
            <Node name="Bar" pos="0 -80" size="200 10"><Scrollbar/></Node></Node>)",
                                behaviour, cells));
    }

    // Leaves the pointer down, so that a test can look at the list in mid-drag; the caller
    // releases it.
    static void Drag(float from, float to) {
        Press({from, 0});
        for (int step = 1; step <= 10; ++step) MoveTo({Math::Lerp(from, to, step / 10.f), 0});
    }
};

TEST_F(Widgets, PixelAndWorldPositionsCanBeReadAndWritten) {
    const auto parent = Make(R"(<Node size="200 100"><Node size="60 20"/></Node>)");
    const auto widget = UIComponent::Attach<UIComponent>(parent->Child(0));
    // Measured from the parent's corner: (200 - 60) / 2 = 70 and (100 - 20) / 2 = 40.
    EXPECT_EQ(widget->pPixelRect(), (Rect{70, 40, 60, 20}));
    widget->pPixelHeight(50);
    widget->pPixelX(10);
    // The new height grows downwards from the top edge at 10, to 10 - 50 = -40, and x = 10 from
    // the parent's left edge is -90.
    EXPECT_EQ(Box(widget->NodeRef()), (Rect{-90, -40, 60, 50}));

    widget->node().SetLocalEuler({0, 0, 90});
    widget->SetWorldInterPosition(RTInterPos::LeftTop, Tools::GetWorldPosition(parent));
    // LeftTop is the element's own corner, which the quarter turn brings to the lower left, so the
    // box extends up and right from the parent's centre.
    EXPECT_EQ(Box(widget->NodeRef()), (Rect{0, 0, 50, 60}));
}

TEST_F(Widgets, OnlyTheSelectedElementHearsKeys) {
    const auto element = Make(R"(<Node size="50 50"/>)");
    std::string heard;
    const auto keys = EventKeyListener::Get(element);
    keys->onSubmit = {element, [&](Ref<Node>) { heard += "submit "; }};
    keys->onMove = {element, [&](Vec2 way, Ref<Node>) { heard += way.x < 0 ? "left " : "right "; }};
    // Nothing is selected yet, so this key is lost.
    Input::FeedKey(Key::Right);
    RunFrames(2);
    EventSystem::Select(element);
    for (const Key key : {Key::Left, Key::Escape, Key::Enter}) Input::FeedKey(key);
    RunFrames(2);
    EXPECT_EQ(heard, "left submit ");
}

TEST_F(Widgets, ADragAcrossAnElementTouchesIt) {
    const auto element = Make(R"(<Node size="100 100"/>)");
    EXPECT_TRUE(GameConfig::RectangleCrossScreenLine(element, Middle + Vec2(-90, 0), Middle + Vec2(90, 10)));
    // This line passes the upper left corner, at y = 60 where x = -50, though its bounding box
    // overlaps the element.
    EXPECT_FALSE(GameConfig::RectangleCrossScreenLine(element, Middle + Vec2(-90, 20), Middle + Vec2(0, 110)));
}

TEST_F(Widgets, TheContentFitterMeasuresActiveChildren) {
    const auto panel =
        Make(R"(<Node size="10 10"><RectContentSizeFitter padding="5" horizontal="MinSize" vertical="PreferredSize"/>
        <Node anchor="0 1 0 1" pivot="0 1" pos="10 -20" size="100 30"/>
        <Node anchor="0 1 0 1" pivot="0 1" pos="50 0" size="100 80"/></Node>)");
    // The children together span 140 by 80, and the padding of 5 is added on both sides.
    EXPECT_EQ(panel->Rect().Size(), Vec2(150, 90));
    panel->Child(1)->SetActive(false);
    RunFrames();
    EXPECT_EQ(panel->Rect().Size(), Vec2(110, 40));
}

TEST_F(Widgets, AListSnapsToTheCellInTheDirectionOfTheDrag) {
    const auto list = MakeList("<ScrollViewAutoLocate/>");
    // Each drag starts where the last one left the list. Moving 80, less than half a cell, is
    // enough to change cells; moving 25 is not, and the list returns to cell 1.
    for (const auto& [from, to, cell] : {std::tuple(80.f, 0.f, 1), {80, 55, 1}, {0, 80, 0}}) {
        Drag(from, to);
        Release({to, 0});
        RunSeconds(1);
        EXPECT_EQ(Box(list->Child("Content")->Child(cell)), Box(list)) << from << " to " << to;
    }
}

TEST_F(Widgets, TheBarShowsOnlyDuringADrag) {
    const auto bar = MakeList(R"(<ScrollViewBarCtrl scrollBar="Bar"/>)")->Child("Bar");
    Drag(80, -80);
    RunSeconds(0.4f);
    // The drag covers 160 of the 800 that the content can scroll, about 0.2 of the bar.
    EXPECT_TRUE(bar->Get<CanvasGroup>()->Alpha() == 1 && bar->Get<Scrollbar>()->Value() > 0.1f);
    Release({-80, 0});
    RunSeconds(0.4f);
    EXPECT_EQ(bar->Get<CanvasGroup>()->Alpha(), 0);
}

TEST_F(Widgets, CellsFarFromTheViewAreNotDrawn) {
    const auto list = MakeList("<ScrollViewOptimize/>");
    const auto drawn = [&] {
        RunFrames(3);
        std::string marks;
        for (const auto& image : list->Child("Content")->GetAllInChildren<Image>())
            marks += image->Enabled() ? '#' : '.';
        return marks;
    };
    EXPECT_EQ(drawn(), "##...");
    list->Get<ScrollView>()->SetNormalizedPosition(AxisX, 0.75f);
    // 0.75 of 800 is 600, which puts cell 3 in view; its neighbours on both sides stay drawn.
    EXPECT_EQ(drawn(), "..###");
}

}  // namespace
}  // namespace tamwick
