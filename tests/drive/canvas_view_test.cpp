/*
 * Builds small pages from markup and checks which layout faults CanvasView reports for them. Each
 * test goes through FaultsOf, which clears the canvas, makes the pages in order, lets the test
 * alter the last one and then collects the faults. The tests pair layouts that must be reported
 * with close variants that must not, so a check that grows too strict fails as surely as one that
 * misses something.
 */
#include <gmock/gmock.h>

#include "drive/canvas_view.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/image.h"
#include "engine/tween/tween.h"

namespace tamwick {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Pages on a canvas as large as the window; points are from its middle.
class LayoutCheck : public CanvasTest {
protected:
    // `touch` does to the last page what code would do to it once made.
    std::vector<std::string> FaultsOf(const std::vector<std::string>& pages,
                                      const std::function<void(const Ref<Node>&)>& touch = {}) {
        // The faults are those of the whole canvas, so pages from an earlier call in the same test
        // would add theirs.
        for (const Ref<Node>& page : m_Root->Children()) page->DestroyNow();
        Ref<Node> last;
        for (const std::string& page : pages) last = Make(page);
        if (touch) touch(last);
        return CanvasView::LayoutFaults();
    }

    // The default text matters: two labels made without one carry the same words, as a text and
    // its shadow do.
    static std::string Label(std::string_view name, Vec2 at, std::string_view text = "Words") {
        return fmt::format(R"(<Node name="{}" pos="{} {}" size="160 40"><Text text="{}" size="28"/></Node>)", name,
                           at.x, at.y, text);
    }
};

TEST_F(LayoutCheck, FindsTextsOverEachOtherInOnePage) {
    // One and Two are boxes of 160 by 40 set 10 and 4 apart, so they overlap by 150 by 36. Far is
    // 120 above One, which leaves 80 between them, and must not appear.
    const auto faults = FaultsOf({"<Node name=\"A\" size=\"400 400\">" + Label("One", {0, 0}) +
                                  Label("Two", {10, 4}, "Other") + Label("Far", {0, 120}) + "</Node>"});
    ASSERT_THAT(faults, ElementsAre(HasSubstr("are over each other")));
    EXPECT_THAT(faults[0], HasSubstr("A/One"));
    EXPECT_THAT(faults[0], HasSubstr("A/Two"));
}

TEST_F(LayoutCheck, LetsPass) {
    // The first case sets the two texts exactly as the test above does, but on separate pages, so
    // only the page boundary can excuse them. In the second both are on one page again, with an
    // opaque panel drawn between them.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"texts of two pages, where the upper covers the lower",
         {"<Node name=\"A\" size=\"400 400\">" + Label("One", {0, 0}) + "</Node>",
          "<Node name=\"B\" size=\"400 400\">" + Label("Two", {10, 4}, "Other") + "</Node>"}},
        {"a text hidden by a picture drawn after it",
         {"<Node name=\"A\" size=\"400 400\">" + Label("One", {0, 0}) +
          R"(<Node name="Panel" size="300 200"><Image color="#FFF4DC"/>)" + Label("Two", {10, 4}, "Other") +
          "</Node></Node>"}},
        {"a shadow under its text",
         {"<Node name=\"A\" size=\"400 400\">" + Label("One", {0, 0}) + Label("Shadow", {2, -2}) + "</Node>"}},
        {"a page still sliding in from past the edge",
         {R"(<Node name="A" size="400 400" pos="500 0"><UITweenPosition from="500 0 0" to="0 0 0" duration="5"/>)" +
          Label("One", {140, 0}) +
          R"(<Node name="Btn" pos="140 -80" size="100 60"><Image color="#FFF4DC"/><Button/></Node></Node>)"}},
        {"a catcher of taps larger than the window",
         {R"(<Node name="A" size="2000 1000"><Image color="#FFFFFF00"/><Button/></Node>)"}},
    };
    for (const auto& [what, pages] : cases) EXPECT_THAT(FaultsOf(pages), IsEmpty()) << what;
}

TEST_F(LayoutCheck, FindsAnIconThatCodeNeverFilled) {
    // Three images without a picture, of which only the untouched one is a fault: Tinted has a
    // colour of its own, and Faded is made invisible by code after the page is built.
    EXPECT_THAT(FaultsOf({R"(<Node name="A" size="400 400"><Node name="Icon" size="64 64"><Image/></Node>
        <Node name="Tinted" pos="100 0" size="64 64"><Image color="#FFF4DC"/></Node>
        <Node name="Faded" pos="-100 0" size="64 64"><Image/></Node></Node>)"},
                         [](const Ref<Node>& page) { page->Child("Faded")->Get<Image>()->SetCrossFadeAlpha(0); }),
                ElementsAre("A/Icon is a blank white square"));
}

TEST_F(LayoutCheck, FindsTextsAndButtonsThatTheWindowsEdgeCuts) {
    // Positions count from the middle, so half the canvas size is its edge. Each item is centred
    // on one: 80 of the label's 160 lie past the right edge and 50 of the button's 100 past the
    // left.
    const Vec2 edge = Canvas::ReferenceSize / 2.0f;
    const auto faults =
        FaultsOf({fmt::format(R"(<Node name="A" size="400 400">{}<Node name="Btn" pos="{} 0" size="100 60">
        <Image color="#FFF4DC"/><Button/></Node></Node>)",
                              Label("Cut", {edge.x, 0}), -edge.x)});
    EXPECT_THAT(faults, ElementsAre(HasSubstr("cuts A/Cut"), HasSubstr("cuts A/Btn")));

    // Until code has slid it into place.
    const Ref<Node> page = m_Root->Child("A");
    // The same cuts pass while this tween of finite length is running on the page.
    Tween::AnchoredMove(page, Axis::X, 0, 1);
    RunFrames();
    EXPECT_THAT(CanvasView::LayoutFaults(), IsEmpty());
    // The finite tween has to go first, or it would still excuse the page and hide what the
    // endless one does.
    Tween::KillAll(*page);
    Tween::AnchoredMove(page, Axis::X, 0, 1).SetLoops(-1);
    RunFrames();
    EXPECT_THAT(CanvasView::LayoutFaults(), testing::SizeIs(2)) << "a tween without end is no excuse";
}

}  // namespace
}  // namespace tamwick
