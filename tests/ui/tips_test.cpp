/*
 * Drives the short-lived overlays on a ticking UI: stacked notices, and a tip beside the element
 * that was tapped. Two further tests check the placement arithmetic alone, without a canvas. Timed
 * tests add up their RunSeconds calls, so changing one shifts the age of whatever is already on
 * screen in all later checks.
 */
#include "ui/tips/clear_spot.h"
#include "ui/tips/tips_data.h"
#include "ui/tips/tips_page.h"
#include "ui/ui_fixture.h"

namespace tamwick {
namespace {

class Tips : public UITest {
protected:
    // The notices' texts, from the bottom up.
    std::string Notices() const {
        // The map sorts by height, and notices at the same height would run together without a
        // semicolon, so an overlap shows up in the result.
        std::map<float, std::string> byHeight;
        for (const auto& label : m_Root->GetAllInChildren<Text>())
            byHeight[label->node().Position().y] += label->GetText();
        std::string texts;
        for (const auto& [height, text] : byHeight) texts += text + ";";
        return texts;
    }
};

TEST_F(Tips, OfFourNoticesThreeStayStackedAndEachGoesByItself) {
    UIFloatTips& tips = UISystem::pFloatTips();
    // The empty text makes no notice, so "d" is the fourth, and it pushes out "a".
    for (const auto text : {"a", "", "b", "c\nc"}) tips.Show(text);
    RunSeconds(1);
    tips.Show("d");
    RunSeconds(0.5f);
    EXPECT_EQ(Notices(), "d;c\nc;b;");
    const Rect newest = Box(m_Root->Child(2));
    EXPECT_NEAR(Box(m_Root->Child(1)).y, newest.Max().y, 1);
    // A notice lets taps through: even its centre does not count as canvas.
    EXPECT_FALSE(EventSystem::IsOverCanvas(Middle + newest.Center()));

    // The older notices are now 4.5 seconds old and gone, while "d" is 3.5 and remains; one more
    // second ends it too.
    RunSeconds(3);
    EXPECT_EQ(Notices(), "d;");
    RunSeconds(1);
    EXPECT_EQ(Order(), "");
}

TEST_F(Tips, AFixedLineReplacesAllOthersAndMayStay) {
    UISystem::pFloatTips().Show("a");
    UISystem::pFloatTips().ShowFixedLineDoNotHide("b");
    RunSeconds(0.1f);
    EXPECT_EQ(Notices(), "b;");
    RunSeconds(6);
    EXPECT_EQ(Notices(), "b;");
}

TEST(TipPlacement, TakesTheFirstSideThatFitsAndStaysInside) {
    using enum RectTips::Dir;
    const Rect root{0, 0, 100, 100};
    // Results are top left corners with y upwards. First row: x = 50 - 30 = 20, and the tip is
    // centred on y = 55, so its top is 65. In the second, the left side has no room, so the tip
    // goes right, and its top is raised from 15 to 20 to stay inside.
    const std::tuple<Rect, RectTips::Dir, Vec2> cases[] = {
        {{50, 50, 10, 10}, Left, {20, 65}},  {{0, 0, 10, 10}, Left, {10, 20}},    {{90, 90, 10, 10}, Top, {70, 90}},
        {{10, 50, 80, 10}, Right, {35, 80}}, {{0, 0, 100, 100}, Bottom, {35, 0}},
    };
    for (const auto& [target, side, topLeft] : cases) {
        EXPECT_EQ(UITipsPageCore::PlaceBeside(target, {30, 20}, root, side), topLeft);
    }
}

TEST_F(Tips, ATipWaitsFollowsItsTargetAndTimesOut) {
    struct Factory : IUITipsFactory {
        Ref<UITipsPageCore> CreateAndGetSysTipsPage() override {
            return UISystem::CreateAndGetUISysPage<UITipsPageCore>("Tip");
        }
    };
    Templates::Define("SystemPage/Tip", R"(<Node size="80 40"><UIPageInterface/></Node>)");
    Templates::Define("SystemPage/Host", R"(<Node size="100 100"><UIPageInterface layer="Popup"/><Image/>
        <RectTips showDelay="0.5" hideTimeover="1"/></Node>)");
    const auto host = UISystem::CreateAndGetUISysPage<UIPageCore>("Host");
    host->Show();
    TipsData& tips = UISystem::pTipsData();
    tips.SetTipsFactory(std::make_unique<Factory>());

    Tap({0, 0});
    const auto tip = tips.GetCurTips();
    // The tip counts as showing from the tap on, though it stays invisible during its delay.
    EXPECT_TRUE(tips.IsShowingTips() && !tip->pVisible());
    RunSeconds(1);
    host->pRectTransform().SetAnchoredPosition({0, 30});
    UISystem::pPageController().BringPageToFront(host);
    RunSeconds(0.3f);
    // The host now spans -50 to 50 across and is centred on y = 30, so the tip starts at -50 - 80
    // = -130 and 30 - 20 = 10.
    EXPECT_EQ(Box(tip->NodeRef()), (Rect{-130, 10, 80, 40}));
    // Bringing the host to the front must not leave its tip underneath.
    EXPECT_EQ(Order(), "Host Tip");
    EXPECT_EQ(tip->pAlpha(), 1);
    // The tip appeared at 0.5 seconds and lasts 1, so it is gone at 1.6.
    RunSeconds(0.3f);
    EXPECT_FALSE(tip->pVisible());
}

}  // namespace
}  // namespace tamwick

namespace tamwick {
namespace {

TEST(ClearSpotOfANotice, TakesTheNearestClearPlaceOrElseTheOneThatHidesLeast) {
    const Rect room{0, 0, 200, 100};
    const Rect button{80, 40, 40, 20};
    // The notice is 40 by 20 and given by its centre. At (100, 30) it reaches up to 40, where the
    // button begins; touching edges count as clear. In the last row x = 70 ends it at 90, so it
    // hides only the rectangle that fills the room and not the strip as well.
    const std::tuple<Vec2, std::vector<Rect>, Vec2> cases[] = {
        {{100, 50}, {}, {100, 50}},                                   // nothing in the way
        {{100, 50}, {button}, {100, 30}},                             // just clear of the button
        {{100, 50}, {{0, 30, 200, 40}}, {100, 20}},                   // a band across: beside it
        {{195, 50}, {}, {180, 50}},                                   // kept inside the room
        {{100, 50}, {{0, 0, 200, 100}, {90, 0, 20, 100}}, {70, 50}},  // nowhere clear: where the least is hidden
    };
    for (const auto& [preferred, taken, centre] : cases) {
        EXPECT_EQ(ClearSpot::Nearest(preferred, {40, 20}, room, taken, 5), centre)
            << preferred.x << "," << preferred.y << " with " << taken.size();
    }
}

}  // namespace
}  // namespace tamwick
