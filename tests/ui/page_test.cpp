/*
 * Runs pages of the UI through their whole life: creation, animated showing and hiding, stacking,
 * closing and deletion, together with the blocks, masks and fades laid over them. Each page is
 * built from a template defined under its path, so the template must exist before the page is
 * asked for. The tests act through UISystem or through taps fed to the input, let frames pass, and
 * read the order of the pages, the darkness of the block or a story the page has written of its
 * own callbacks.
 */
#include "guide_state/guide_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_fixture.h"

namespace tamwick {
namespace {

// Measured from the middle of the screen, as taps are. The panel reaches 200 and 150 from there,
// so this point is clear of it, while a tap at 0,0 hits the button.
constexpr Vec2 OUTSIDE{500, 300};

// A 400 x 300 panel with a button in its middle, which fades for 0.2 s.
void DefinePage(std::string_view path, std::string_view settings, bool animated = true) {
    // A page finds its animation by the name AnimationShowOrHide. Under another name the same
    // tween is there but no player is found, which is how a page without animation is made.
    Templates::Define(path, fmt::format(R"(<Node anchor="stretch" margins="0 0 0 0"><UIPageInterface {}/><CanvasGroup/>
        <PlayTween name="{}" group="1" trigger="NoEvent"/>
        <UITweenAlpha group="1" duration="0.2" enabled="false"/>
        <Node name="Panel" size="400 300"><Image/><Node name="Btn" size="100 100"><Image/></Node></Node></Node>)",
                                        settings, animated ? "AnimationShowOrHide" : "Other"));
}

struct UIPLower : UIModalPage {
    // With a handler the click goes there; without one, as in UIPPlain, it arrives in OnClick with
    // the node that was hit.
    void OnCreateChild() override { Clickable("Panel/Btn", &UIPLower::ClosePage); }
};
struct UIPUpper : UIModalPage {
    // Its background tap is ignored while a guide is running, unlike that of UIPLower.
    UIPUpper() : UIModalPage(BackgroundTap::ClosesUnlessGuided) {}
};

// Writes down what happens to it.
struct UIPPlain : UIPageCore {
    std::string story;

    Action Note(std::string word) {
        // The word is held by copy, as the action may run many frames after Note returned. The
        // page is given along as the owner of the action.
        return {this, [this, word] { story += word + " "; }};
    }
    void OnCreateChild() override { Clickable("Panel/Btn"); }
    void OnClick(PointerEvent&, Ref<Node> go) override { story += go->Name() + " "; }
    void OnShow() override { story += "show "; }
    void OnHide() override { story += "hide "; }
    void OnEndAnimstionShow() override { story += "shown "; }
};

class Pages : public UITest {
protected:
    // Only UIPLower sets backDark, so the other modal page shows the default darkness.
    Pages() {
        DefinePage("UIPage/UIPLower", R"(modal="true" backDark="0.4 0.1")");
        DefinePage("UIPage/UIPUpper", R"(modal="true")");
        DefinePage("UIPage/UIPPlain", "");
    }

    template <class Page>
    static Ref<Page> Open() {
        const auto page = UISystem::CreateAndGetUIPage<Page>();
        page->AnimationShow();
        // Twice the length of the fade, so the page is fully shown and takes taps when it is
        // returned.
        RunSeconds(0.4f);
        return page;
    }
    float AlphaOf(std::string_view name) const { return m_Root->Child(name)->Get<Graphic>()->Alpha(); }
};

TEST_F(Pages, APageIsMadeOnceHiddenAndAnewAfterDeletion) {
    EXPECT_FALSE(UISystem::GetUIPage<UIPPlain>());
    const auto page = UISystem::CreateAndGetUIPage<UIPPlain>();
    EXPECT_FALSE(page->pVisible());
    EXPECT_TRUE(page == UISystem::CreateAndGetUIPage<UIPPlain>());

    // A missing child is a quiet null, while a child without the wanted component is null and also
    // logs an error naming the page and path.
    EXPECT_FALSE(page->GetChildCtrl("Panel/Nothing"));
    EXPECT_FALSE(page->Child<Text>("Panel/Btn"));
    EXPECT_TRUE(TakeError("UIPPlain: \"Panel/Btn\""));

    page->Show();
    // Deleting a visible page hides it first, so OnHide still comes. The object itself goes a
    // little later, and until then the old reference can be used.
    UISystem::DeleteUIPage(page);
    EXPECT_EQ(page->story, "show hide ");
    const auto successor = UISystem::CreateAndGetUIPage<UIPPlain>();
    // A second deletion of the old page must not remove the new one made under the same path.
    UISystem::DeleteUIPage(page);
    RunFrames();
    EXPECT_FALSE(page);
    EXPECT_TRUE(successor && successor == UISystem::GetUIPage<UIPPlain>());
}

TEST_F(Pages, ATemplateWithoutSettingsMakesNoPage) {
    Templates::Define("UIPage/UIPPlain", "<Node/>");
    EXPECT_FALSE(UISystem::CreateAndGetUIPage<UIPPlain>());
    EXPECT_TRUE(TakeError("have not UIPageInterface"));
    EXPECT_EQ(Order(), "");
}

TEST_F(Pages, AnimationsCallBackInOrderAndCanBeInterrupted) {
    const auto page = UISystem::CreateAndGetUIPage<UIPPlain>();
    page->AnimationShow(page->Note("a"));
    RunSeconds(0.3f);
    page->AnimationHide(page->Note("b"));
    // Hide during the hide animation must not cut it short: the page already counts as invisible,
    // but its node stays active until the fade is done.
    page->Hide();
    EXPECT_TRUE(!page->pVisible() && page->node().ActiveSelf());
    RunSeconds(0.3f);
    // The listener comes before OnEndAnimstionShow when showing, but after OnHide when hiding.
    EXPECT_EQ(std::exchange(page->story, ""), "show a shown hide b ");
    // The fade ended at 0, so the alpha has to be put back for the next Show.
    EXPECT_EQ(page->pAlpha(), 1);

    page->Show();
    page->AnimationHide(page->Note("dropped"));
    RunFrames(5);
    // Showing again breaks off the fade halfway; its listener is dropped and the page must not
    // stay half faded.
    page->Show();
    RunSeconds(0.3f);
    EXPECT_TRUE(page->pVisible() && page->pAlpha() == 1);

    page->AnimationShow(page->Note("dropped"));
    // The other way round: hiding at once ends the show animation, and that listener is dropped
    // too.
    page->Hide();
    EXPECT_FALSE(page->pIsAnimationShow());
    EXPECT_EQ(page->story, "show show hide ");
}

TEST_F(Pages, AListenerMayStartTheNextAnimation) {
    const auto page = UISystem::CreateAndGetUIPage<UIPPlain>();
    // The hide starts inside the callback of the show, yet "shown" still comes before "hide": the
    // running end is finished first. The 0.6 seconds leave room for both fades of 0.2.
    page->AnimationShow({page, [page] { page->AnimationHide(page->Note("gone")); }});
    RunSeconds(0.6f);
    EXPECT_EQ(page->story, "show shown hide gone ");
}

TEST_F(Pages, HidingWithoutAPlayerStillCallsBack) {
    DefinePage("UIPage/UIPPlain", "", false);
    const auto page = Open<UIPPlain>();
    page->AnimationHide(page->Note("done"));
    // No frame is run in between, so the hide and its callback happen within the call. Nor is
    // there a "shown", as no animation has ended.
    EXPECT_EQ(page->story, "show hide done ");
}

TEST_F(Pages, AreOrderedByStageLayerFlagsAndThenByShowing) {
    // Listed roughly from top to bottom, so that the order of showing alone could not give the
    // expected result.
    const std::pair<std::string, std::string_view> pages[] = {
        {"Block", R"(stage="Block")"},
        {"Urgent", R"(stage="Urgency" layer="Background")"},
        {"Popup", R"(layer="Popup")"},
        {"Top", R"(alwaysOnTop="true")"},
        {"Modal", R"(modal="true")"},
        {"First", ""},
        {"Second", ""},
        {"Back", R"(showBring="Back")"},
    };
    for (const auto& [name, settings] : pages) {
        DefinePage("SystemPage/" + name, settings);
        UISystem::CreateAndGetUISysPage<UIPageCore>(name)->Show();
    }
    // The stage outweighs the layer: Urgent is above Popup despite its Background layer. Within
    // one layer the flags decide, and the block lies right under the modal page. Back goes below
    // pages that were shown before it.
    EXPECT_EQ(Order(), "Back First Second UIFullScreenBlock Modal Top Popup Urgent Block");
    // First passes Second, its equal, but does not climb over the block and the modal page.
    UISystem::pPageController().BringPageToFront(UISystem::CreateAndGetUISysPage<UIPageCore>("First"));
    EXPECT_TRUE(Order().starts_with("Back Second First UIFullScreenBlock Modal"));
    UISystem::CloseAllPage();
    RunFrames();
    EXPECT_EQ(Order(), "");
}

TEST_F(Pages, TwoTapsOutsideCloseTwoStackedDialogs) {
    const auto lower = Open<UIPLower>();
    const auto upper = UISystem::CreateAndGetUIPage<UIPUpper>();
    upper->AnimationShow();
    Tap(OUTSIDE);
    RunSeconds(0.4f);
    // There is one block for all dialogs, and it lies under the topmost, so the lower page is
    // covered as well.
    EXPECT_EQ(Order(), "UIPLower UIFullScreenBlock UIPUpper") << "a tap during the show animation does not count";
    EXPECT_FLOAT_EQ(AlphaOf("UIFullScreenBlock"), 0.6f);

    GuideMgr::pWasBeginGuide = true;
    Tap(OUTSIDE);
    EXPECT_TRUE(upper->pVisible());
    GuideMgr::pWasBeginGuide = false;
    Tap(OUTSIDE);
    EXPECT_TRUE(upper->pIsAnimationHide());
    RunSeconds(0.4f);
    // The first tap closed just the upper dialog, and the block moved down beneath the lower one
    // and took on its darkness of 0.4.
    EXPECT_EQ(Order(), "UIFullScreenBlock UIPLower");
    EXPECT_FLOAT_EQ(AlphaOf("UIFullScreenBlock"), 0.4f);

    Tap(OUTSIDE);
    RunSeconds(0.1f);
    // Halfway through the 0.2 second fade the block is at half of 0.4. It must go on holding taps
    // back until it is gone.
    EXPECT_NEAR(AlphaOf("UIFullScreenBlock"), 0.2f, 0.06f);
    EXPECT_FALSE(TownGetsTaps());
    RunSeconds(0.2f);
    EXPECT_TRUE(!lower && !upper && TownGetsTaps());
}

TEST_F(Pages, ADialogDeletedWhileHidingLeavesNoBlock) {
    const auto page = Open<UIPLower>();
    page->AnimationHide();
    RunFrames(3);
    // The deletion comes about three frames into the fade, so the end of the animation that would
    // clear the block is never reached.
    UISystem::DeleteUIPage(page);
    RunFrames();
    EXPECT_TRUE(TownGetsTaps());
}

TEST_F(Pages, TheModalHooksComeOnceEachHoweverADialogCloses) {
    std::string hooks;
    const auto count = [] { return std::to_string(UISystem::pPageController().GetModalPageCnt()); };
    ModalPageSignals::Shown.Connect(Forever, [&] { hooks += "show" + count(); });
    ModalPageSignals::BeganHiding.Connect(Forever, [&] { hooks += " begin" + count(); });
    ModalPageSignals::Hidden.Connect(Forever, [&] { hooks += " hide" + count(); });

    const auto page = Open<UIPLower>();
    Tap({0, 0});
    // The tap has already begun the closing. This second call adds a listener but must not send
    // BeganHiding again.
    page->AnimationHide({page, [&] { hooks += " listener"; }});
    RunSeconds(0.3f);
    // The page has left the count by the time BeganHiding is sent, and the listener comes after
    // Hidden.
    EXPECT_EQ(std::exchange(hooks, ""), "show1 begin0 hide0 listener");

    // Deleted without any animation, the page must still send the same hooks in the same order.
    UISystem::DeleteUIPage(Open<UIPLower>());
    EXPECT_EQ(hooks, "show1 begin0 hide0");
}

TEST_F(Pages, ASecondFingerCancelsAClick) {
    const auto page = Open<UIPPlain>();
    // The other finger rests outside while the button is tapped, and that tap does not count. Once
    // it is lifted, the same tap gives the single "Btn".
    Input::FeedDown(1, Middle + OUTSIDE);
    Tap({0, 0});
    Input::FeedUp(1, Middle + OUTSIDE);
    RunFrames(2);
    Tap({0, 0});
    EXPECT_EQ(page->story, "show shown Btn ");
}

TEST_F(Pages, BlocksEndByTimeOrByIdAndTimersBlockNothing) {
    UIBlockOP& blocks = UISystem::pUIBlockOP();
    const auto page = Open<UIPPlain>();
    page->story.clear();
    const uint32_t endless = blocks.Begin(UIBlockOP::UNTIL_ENDED, page->Note("endless"));
    blocks.Begin(0.5f, page->Note("timed"));
    // Ending a block by its id drops its action: "ended" never appears.
    blocks.End(blocks.Begin(0.5f, page->Note("ended")));
    blocks.BeginNoBlock(0.5f, page->Note("timer"));
    RunSeconds(2);
    Tap({0, 0});
    EXPECT_EQ(std::exchange(page->story, ""), "timed timer ");
    // The endless block is still there after the others ran out, and it also kept the tap above
    // from the button.
    EXPECT_FALSE(TownGetsTaps());

    blocks.End(endless);
    blocks.Begin(9, page->Note("ended"));
    blocks.BeginNoBlock(0.5f, page->Note("timer"));
    // Removes the 9 second block without calling its action, but leaves the timer running, since
    // that is no block.
    blocks.EndAllBlock();
    EXPECT_FALSE(blocks.IsBlock());
    RunSeconds(1);
    Tap({0, 0});
    EXPECT_EQ(page->story, "timer Btn ");
}

TEST_F(Pages, TheGuideMaskLetsOnlyItsTargetBeTapped) {
    const auto page = Open<UIPPlain>();
    page->story.clear();
    const auto mask = UISystem::CreateUIGuideRectMask(page->Child("Panel/Btn"), 0);
    mask->SetClickTargetCallback(page->Note("target"), 0.5f);
    Tap({0, 0});
    RunSeconds(0.5f);
    Tap({0, 0});
    Tap({0, 0});
    // Three taps leave two clicks of the button and a single call of the target's action, which
    // waits out its 0.5 seconds.
    EXPECT_EQ(std::exchange(page->story, ""), "Btn target Btn ");

    mask->SetClickMaskConfirm(0.5f, true);
    // Too early to confirm, and the button below does not get this tap either.
    Tap({0, 0});
    EXPECT_FALSE(UIGuideMask::m_ClickMaskConfirm);
    RunSeconds(0.5f);
    Tap({0, 0});
    EXPECT_TRUE(UIGuideMask::m_ClickMaskConfirm);
    EXPECT_EQ(page->story, "");
}

TEST_F(Pages, APageLiftedAboveTheMaskStaysThereThroughSorting) {
    const auto page = Open<UIPPlain>();
    UISystem::CreateUIGuideFullMask(0);
    // The second call lifts the page over the mask instead of laying the mask over it.
    UISystem::CreateUIGuideFullMask(page->NodeRef(), 0);
    RunFrames();
    EXPECT_EQ(Order(), "UIGuideMask UIPPlain");
    // A new block makes the pages be sorted again. It goes on top, and the lifted page must keep
    // its place above the mask.
    UISystem::pUIBlockOP().Begin(1);
    EXPECT_EQ(Order(), "UIGuideMask UIPPlain UIPSysBlockOP");
}

TEST_F(Pages, ABlinkClosesHoldsOpensAndIgnoresOtherFades) {
    UISystem::CreateBlinkEffectEx(0.2f, 0.4f, 0.5f);
    // This fade must change nothing: had it taken over, its 9 seconds would still hold back taps
    // at the end.
    UISystem::CreateFadeEffect(1, 0, 9, 0);
    // The samples fall 0.1, 0.65 and 0.9 seconds after the start; the first is halfway through the
    // 0.2 second closing. At 1.2 seconds the three spans, 1.1 together, are over and taps pass
    // again.
    for (const auto& [seconds, alpha] : {std::pair(0.1f, 0.5f), {0.55f, 1}, {0.25f, 0.5f}}) {
        RunSeconds(seconds);
        EXPECT_NEAR(AlphaOf("UIGuideMaskFade"), alpha, 0.1f);
        EXPECT_FALSE(TownGetsTaps());
    }
    RunSeconds(0.3f);
    EXPECT_TRUE(TownGetsTaps());
}

}  // namespace
}  // namespace tamwick
