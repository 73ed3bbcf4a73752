/*
 * Opens the scroll-test and test-code pages over a running town and works them by taps, then types
 * keys at a node made from a template and counts the children it has gained.
 */
#include "app/dev/test_pages.h"
#include "engine/input/input.h"
#include "engine/scene/templates.h"
#include "support/play.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

TEST_F(Play, TheDevelopersPagesOpenOverTheTown) {
    StartTown(Town(5));
    UISystem::CreateAndGetUIPage<UIPScrollTest>()->Show();
    Wait(0.5f);
    EXPECT_TRUE(Says("Item 1"));
    Look("scroll-test");
    Tap("UIPScrollTest/ImgClose");
    WaitUntilGone("UIPScrollTest");

    UIPTestCode::CheckOrShow();
    Tap("UIPTestCode/BtnEnter");
    Wait(0.3f);
    EXPECT_TRUE(Says("Error Code"));
    Look("test-code");
}

TEST_F(Play, TheLoadTestsPlaceTheirModels) {
    StartTown(Town(5));
    Templates::Define("LoadTest", R"(<Node><Test model="Spinner"/><MyTest/><Node name="Spinner"/></Node>)");
    const Ref<Node> root = Templates::Instantiate("LoadTest");
    Input::FeedText("bn");
    Wait(1.2f);
    // The template names a single child, Spinner, so about twelve must have come during the wait;
    // from 11 to 15 pass.
    EXPECT_NEAR(root->ChildCount(), 13, 2);
}

}  // namespace
}  // namespace tamwick
