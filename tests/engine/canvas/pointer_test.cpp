/*
 * Feeds touches, keys and text into the canvas and checks who hears what. Small listening
 * components append the node's name and the event to one shared string, so a single comparison
 * covers receivers, order and absence of events. Later tests use real controls, a toggle, slider
 * and input field, and check their state instead. Input waits until a frame runs, which lets a
 * test put several reports into one frame or destroy a node between press and release.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"

namespace tamwick {
namespace {

// Shared by the listening components; Heard empties it as it reads, so each check sees only what
// came since the last.
std::string g_Heard;

struct Ear : Component {
    void Hear(std::string_view what) { g_Heard += fmt::format("{}:{} ", node().Name(), what); }
};
struct TapEar : Ear, PointerDownHandler, PointerUpHandler, PointerClickHandler {
    void OnPointerDown(PointerEvent&) override { Hear("down"); }
    void OnPointerUp(PointerEvent&) override { Hear("up"); }
    void OnPointerClick(PointerEvent&) override { Hear("click"); }
};
struct DragEar : Ear, BeginDragHandler, DragHandler, EndDragHandler {
    void OnBeginDrag(PointerEvent&) override { Hear("begin"); }
    void OnDrag(PointerEvent&) override { Hear("drag"); }
    void OnEndDrag(PointerEvent&) override { Hear("end"); }
};
struct HoverEar : Ear, PointerEnterHandler, PointerExitHandler {
    // Tells a pointer that arrives already held down from one that was not yet pressed.
    void OnPointerEnter(PointerEvent& event) override { Hear(event.pressed ? "slide-in" : "enter"); }
    void OnPointerExit(PointerEvent&) override { Hear("exit"); }
};
// Registered so that the templates below can name these components as XML elements.
TAMWICK_COMPONENT(TapEar);
TAMWICK_COMPONENT(DragEar);
TAMWICK_COMPONENT(HoverEar);

class PointerEvents : public CanvasTest {
protected:
    static std::string Heard() { return std::exchange(g_Heard, {}); }
    static std::string HitAt(Vec2 point) {
        const Ref<Node> hit = EventSystem::HitTest(Middle + point);
        return hit ? hit->Name() : "";
    }
};

TEST_F(PointerEvents, BubbleToTheNearestNodeAndReachEveryHandlerThere) {
    Make(R"(<Node name="Page" size="400 400"><Graphic/><TapEar/>
              <Node name="Button" size="100 100"><TapEar/><TapEar/><TapEar enabled="false"/>
                <Node name="Icon" size="50 50"><Graphic/></Node></Node></Node>)");
    Tap({0, 0});
    // The icon handles nothing, so the press climbs to Button and stops there: Page hears none of
    // it. Both enabled listeners answer, and the disabled one stays silent.
    EXPECT_EQ(Heard(), "Button:down Button:down Button:up Button:up Button:click Button:click ");
    EXPECT_EQ(EventSystem::TapTarget(Middle)->Name(), "Button");

    Press({150, 0});
    Release({0, 0});
    // The release belongs to the node that was pressed, even over another one, but a click needs
    // both on the same node.
    EXPECT_EQ(Heard(), "Page:down Page:up ");
}

TEST_F(PointerEvents, ADragTakesThePressFromAButtonAndStaysWithItsNode) {
    Make(
        R"(<Node name="List" size="200 200"><DragEar/><Node name="Cell" size="100 100"><Graphic/><TapEar/></Node></Node>)");
    Press({0, 0});
    MoveTo({4, 0});
    Release({4, 0});
    // Four pixels are too few to start a drag, so the tap still counts as a click.
    EXPECT_EQ(Heard(), "Cell:down Cell:up Cell:click ");

    Press({0, 0});
    MoveTo({400, 0});
    MoveTo({0, 0});
    Release({0, 0});
    // Cell gets its up before the drag begins and no click afterwards. List goes on hearing the
    // drag at x 400, far outside its own edge at 100.
    EXPECT_EQ(Heard(), "Cell:down Cell:up List:begin List:drag List:drag List:end ");
}

// A frame may see several of a quick hand's reports. The drag hears them all, in order, with the last as its position;
// the next frame's drag begins afresh.
struct WayEar : Component, DragHandler {
    void OnDrag(PointerEvent& event) override {
        const auto heard = [](Vec2 point) {
            const Vec2 from = point - Canvas::ReferenceSize / 2.0f;
            g_Heard += fmt::format("{},{} ", from.x, from.y);
        };
        for (const Vec2& point : event.passed) heard(point);
        g_Heard += "to ";
        heard(event.position);
    }
};
TAMWICK_COMPONENT(WayEar);

TEST_F(PointerEvents, ADragHearsEveryPlaceThatAFrameSawReported) {
    Make(R"(<Node name="Page" size="800 600"><Graphic/><WayEar/></Node>)");
    Press({0, 0});
    for (const Vec2& point : {Vec2(100, 0), Vec2(200, 50), Vec2(200, 50), Vec2(300, 0)}) {
        // Fed directly because MoveTo would run a frame after each point and split the way into
        // separate drags.
        Input::FeedMove(0, Middle + point);
    }
    RunFrames();
    MoveTo({310, 0});
    Release({310, 0});
    // The repeated 200,50 is heard once, and the last place comes only as the position. The next
    // frame passes nothing on the way, so its drag has just its position.
    EXPECT_EQ(Heard(), "100,0 200,50 to 300,0 to 310,0 ");
}

// A frame that stalls while a quick mouse reports on keeps only so many of its places, spread over the whole way and
// still in order.
struct PassedEar : Component, DragHandler {
    // Overwritten by each drag, so it holds the way of the latest one.
    void OnDrag(PointerEvent& event) override { g_Passed = event.passed; }
    static inline std::vector<Vec2> g_Passed;
};
TAMWICK_COMPONENT(PassedEar);

TEST_F(PointerEvents, AStalledFrameKeepsABoundedWayOfItsReports) {
    Make(R"(<Node name="Page" size="800 600"><Graphic/><PassedEar/></Node>)");
    Press({-300, 0});
    constexpr int kReports = 10000;
    // All reports land in one frame. Each moves x by 0.06, from -300 up to 300, while y flips
    // between 0 and 1 every 100 reports.
    for (int i = 1; i <= kReports; ++i) Input::FeedMove(0, Middle + Vec2(-300 + 600.0f * i / kReports, (i / 100) % 2));
    RunFrames();
    const std::vector<Vec2>& passed = PassedEar::g_Passed;
    ASSERT_FALSE(passed.empty());
    EXPECT_LE(passed.size(), 64u);
    // Since x only ever grew, sorted x values prove that the kept places are still in order.
    EXPECT_TRUE(std::ranges::is_sorted(passed, {}, [](Vec2 point) { return point.x; }));
    EXPECT_GT(passed.back().x - Middle.x, 200) << "the way's end is kept";
    EXPECT_LT(passed.front().x - Middle.x, -200) << "and its start";
    Release({300, 0});
}

TEST_F(PointerEvents, AHeldFingerEntersWhatItSlidesOnto) {
    Make(R"(<Node name="Row" size="400 100"><Button/>
              <Node name="A" pos="-100 0" size="100 100"><Graphic/><HoverEar/></Node>
              <Node name="B" pos="100 0" size="100 100"><Graphic/><HoverEar/></Node></Node>)");
    Press({-100, 0});
    MoveTo({100, 0});
    Release({100, 0});
    // A is entered before the press takes hold, so it hears a plain enter; B is reached with the
    // finger down. Lifting the finger also ends the hover.
    EXPECT_EQ(Heard(), "A:enter A:exit B:slide-in B:exit ");
}

TEST_F(PointerEvents, ACancelledTouchOrADestroyedButtonGivesNoClick) {
    const Ref<Node> button = Make(R"(<Node name="B" size="100 100"><Graphic/><TapEar/></Node>)");
    Press({0, 0});
    Input::FeedCancelAll();
    RunFrames(2);
    // A cancel still sends the up, so a pressed button can let go, but no click follows.
    EXPECT_EQ(Heard(), "B:down B:up ");

    Press({0, 0});
    // Destroyed while it holds the press: the release that follows must find no one to tell.
    button->DestroyNow();
    Release({0, 0});
    EXPECT_EQ(Heard(), "B:down ");
}

TEST_F(PointerEvents, HitsFollowOrderMasksGroupsAndTransforms) {
    Make(R"(<Node name="Back" size="1000 600"><Graphic/>
              <Node name="Window" size="100 100"><Mask/><Node name="Long" size="300 20"><Graphic/></Node></Node>
              <Node name="Ghost" pos="0 200" size="100 100"><CanvasGroup blocksRaycasts="false"/>
                <Node name="Inner" size="100 100"><Graphic/></Node></Node>
              <Node name="Mirrored" pos="300 0" size="100 100" pivot="0 0.5" rot="0 180 0"><Graphic/></Node>
              <Node name="Flat" pos="-300 0" size="100 100" scale="0"><Graphic/></Node></Node>)");
    EXPECT_EQ(HitAt({40, 0}), "Long");
    // Long itself reaches x 150, but the mask cuts off hits beyond 50 just as it cuts off drawing.
    EXPECT_EQ(HitAt({80, 0}), "Back");
    EXPECT_EQ(HitAt({0, 200}), "Back");
    // Turned half round about its left edge at x 300, the node covers 200 to 300 instead of 300 to
    // 400.
    EXPECT_EQ(HitAt({250, 0}), "Mirrored");
    EXPECT_EQ(HitAt({350, 0}), "Back");
    // Scaled to nothing, Flat has no area to hit.
    EXPECT_EQ(HitAt({-300, 0}), "Back");
    EXPECT_EQ(HitAt({550, 0}), "");
}

TEST_F(PointerEvents, RadioTogglesKeepOneOnAndObeyTheirGroup) {
    const Ref<Node> row = Make(R"(<Node size="400 100"><CanvasGroup/>
              <Node name="A" pos="-100 0" size="100 100"><Graphic/><Toggle isOn="true" group=".."/></Node>
              <Node name="B" pos="100 0" size="100 100"><Graphic/><Toggle group=".."/></Node></Node>)");
    const auto isOn = [&](const char* name) { return row->Child(name)->Get<Toggle>()->IsOn(); };
    Tap({100, 0});
    Tap({100, 0});
    // The second tap lands on the toggle that is already on and must not switch it off, or the
    // group would have none.
    EXPECT_TRUE(!isOn("A") && isOn("B"));

    row->Get<CanvasGroup>()->SetInteractable(false);
    Tap({-100, 0});
    EXPECT_TRUE(!isOn("A") && isOn("B"));
}

TEST_F(PointerEvents, ASliderFollowsTheFingerWithinItsRange) {
    const Ref<Node> node = Make(R"(<Node size="200 40"><Graphic/><Slider max="10" handle="Handle"/>
                                     <Node name="Handle" size="20 20"/></Node>)");
    Press({50, 0});
    // The slider runs from -100 to 100, so x 50 is 150 / 200 of the way, and 0.75 of 10 is 7.5.
    EXPECT_FLOAT_EQ(node->Get<Slider>()->Value(), 7.5f);
    MoveTo({300, 0});
    EXPECT_EQ(node->Get<Slider>()->Value(), 10);
    EXPECT_EQ(Box(node->Child("Handle")).Center(), Vec2(100, 0));
}

TEST_F(PointerEvents, AnInputFieldEditsWholeCharactersUpToItsLimit) {
    const Ref<Node> node = Make(R"(<Node size="300 60"><Graphic/><InputField text="Text" limit="4" value="old"/>
                                     <Node name="Text" anchor="stretch"><Text/></Node></Node>)");
    const Ref<InputField> field = node->Get<InputField>();
    std::string ended;
    field->onEndEdit.Connect(Forever, [&](const std::string& text) { ended = text; });

    Tap({0, 0});
    Input::FeedText("a\n小镇bcd");
    RunFrames();
    // What is typed replaces the old value, the line break is dropped, and the limit counts
    // characters, not bytes: the two Chinese ones use up two of the four.
    EXPECT_EQ(field->GetText(), "a小镇b");

    Input::FeedKey(Key::Left);
    // With the caret moved before the b, this removes one whole Chinese character, several bytes
    // long.
    Input::FeedKey(Key::Backspace);
    RunFrames();
    // A tap outside the field ends the edit, so the x typed next must not reach it.
    Tap({0, 200});
    Input::FeedText("x");
    RunFrames();
    EXPECT_EQ(ended, "a小b");
    EXPECT_EQ(field->TextLabel()->GetText(), "a小b");
}

}  // namespace
}  // namespace tamwick
