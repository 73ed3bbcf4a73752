/*
 * Checks how the town's camera answers fingers, jumps, a walker to follow, shakes, a stay in the
 * house and pages laid over the town. The touch tests feed finger events to Input and run frames,
 * so that the page shown in SetUp and the camera respond as in play; the others call the managers
 * directly. Results are read from the CameraCtrl singleton, the town's selection and the
 * buildings' visibility. Frames or seconds are run between steps because glides, jumps and shakes
 * take time.
 */
#include "engine/world/camera.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "foundation/game_config.h"
#include "guide_state/guide_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "town/touch/uip_blank_background.h"
#include "town/town_fixture.h"
#include "town/town_helpers.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

using testing::ElementsAre;

// The town with its background page, under fingers.
class Touches : public Town {
protected:
    void SetUp() override {
        Town::SetUp();
        UISystem::CreateAndGetUIPage<UIPBlankBackground>()->Show();
        RunFrames();
    }

    static CameraCtrl& camera() { return CameraCtrl::instance(); }
    // Depends on where the camera is now: the same pixel gives another ground point after a drag.
    static Vec3 Ground(Vec2 screen) { return GameConfig::GetWorldGroundPosByClickPosition(screen, 0); }

    static void Down(Vec2 at, int finger = 0) {
        Input::FeedDown(finger, at);
        RunFrames();
    }

    // The finger is already down at `from`, so the steps start at 1: from x 400 to 700 it visits
    // 430, 460 and so on, with a frame after each, as a drag rather than one leap.
    static void Slide(Vec2 from, Vec2 to, int finger = 0) {
        for (int step = 1; step <= 10; ++step) {
            Input::FeedMove(finger, Math::Lerp(from, to, step / 10.0f));
            RunFrames();
        }
    }

    static void Up(Vec2 at, int finger = 0) {
        Input::FeedUp(finger, at);
        RunFrames(2);
    }

    // The tile's place on the screen is worked out anew for the lift, because Down has run a frame
    // in which the camera may have moved.
    static void Tap(TilePos tile) {
        Down(OnScreen(tile));
        Up(OnScreen(tile));
    }
};

TEST_F(Touches, TheGroundStaysUnderTheFingerGlidesAndStops) {
    EXPECT_GT(OnScreen(kMiddle + TilePos{1, 0}).x, OnScreen(kMiddle).x) << "the town is mirrored";
    const Vec3 held = Ground({400, 300});
    Down({400, 300});
    Slide({400, 300}, {700, 400});
    EXPECT_LT(glm::distance(Ground({700, 400}), held), 0.01f);

    // Read before the lift, since Up runs two frames that already belong to the glide.
    const Vec3 atRelease = camera().GetCurrPos();
    Up({700, 400});
    RunSeconds(0.5f);
    const Vec3 atRest = camera().GetCurrPos();
    EXPECT_GT(glm::distance(atRest, atRelease), 1);
    RunSeconds(0.5f);
    // Exactly equal: the glide has ended by now, not merely slowed down.
    EXPECT_EQ(camera().GetCurrPos(), atRest);
}

TEST_F(Touches, TheScreensCornersStayInRangeAlsoAfterAResize) {
    // Aims beyond the map's edge. The camera is held back so that the ground in the screen's
    // corner has an x between -0.001 and 0.021.
    LookAt({-50, 30});
    EXPECT_NEAR(Ground({0, 0}).x, 0.01f, 0.011f);
    const Vec3 atEdge = camera().GetCurrPos();
    Down({400, 300});
    Slide({400, 300}, {700, 300});
    // The drag pulls against the limit: x must not change at all while z still moves by more than
    // 1, so reaching the edge on one axis does not stop the other.
    EXPECT_EQ(camera().GetCurrPos().x, atEdge.x);
    EXPECT_GT(camera().GetCurrPos().z, atEdge.z + 1);
    Up({700, 300});
    RunSeconds(0.5f);

    // Another window shape shows other ground from the same position, so the limit has to be
    // applied again without any touch.
    Screen::SetSize({2100, 900});
    RunFrames(2);
    EXPECT_GE(Ground({0, 0}).x, -0.001f);
}

TEST_F(Touches, AnOverPinchHoldsUntilTheLastFingerLiftsAndSelectsNothing) {
    Stand(kField, kMiddle);
    const Vec2 first = OnScreen(kMiddle);
    Down(first);
    Down(first + Vec2(20, 0), 1);
    // The fingers go from 20 to 500 pixels apart, far past the closest zoom. The view may stay at
    // 2.9 while one finger is down, and returns to 3.5 only after the last one lifts.
    Slide(first + Vec2(20, 0), first + Vec2(500, 0), 1);
    Up(first + Vec2(500, 0), 1);
    EXPECT_FLOAT_EQ(camera().pCamera()->fieldOfView, 2.9f);
    // This finger went down and up on the field's own tile without moving, which by itself would
    // be a tap; after a pinch it must not select.
    Up(first);
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(camera().pCamera()->fieldOfView, 3.5f);
    EXPECT_FALSE(town().pBuildingSelect());
}

TEST_F(Touches, TapsSelectUnlessALessonHoldsTheSelection) {
    const Ref<Building> field = Stand(kField, kMiddle);
    Tap(kMiddle);
    Tap(kMiddle);
    EXPECT_EQ(field->pComboOnSelect, 2);
    GuideMgr::m_IsGuideFarmLandSelect = true;
    // A tap on empty ground would normally clear the selection. While the flag is set the field
    // stays selected; the same tap after the flag is cleared deselects it and resets its count of
    // taps to 0.
    Tap(kMiddle + TilePos{2, 0});
    EXPECT_EQ(town().pBuildingSelect(), field);
    GuideMgr::m_IsGuideFarmLandSelect = false;
    Tap(kMiddle + TilePos{2, 0});
    EXPECT_FALSE(town().pBuildingSelect());
    EXPECT_EQ(field->pComboOnSelect, 0);
}

TEST_F(Touches, ALongPressLiftsABuildingAndTheSameFingerCarriesIt) {
    const Ref<Building> field = Stand(kField, kMiddle);
    const Vec3 view = camera().GetCurrPos();
    const TilePos target = kMiddle + TilePos{2, -1};
    Down(OnScreen(kMiddle));
    // Long enough for the press to lift the field, so that the slide which follows carries it
    // instead of dragging the camera.
    RunSeconds(0.9f);
    Slide(OnScreen(kMiddle), OnScreen(target));
    Up(OnScreen(target));
    EXPECT_EQ(town().pEditingBuilding(), field);
    EXPECT_EQ(field->pTilePos(), target);
    EXPECT_EQ(camera().GetCurrPos(), view);

    // Once a building is lifted, a tap elsewhere moves it there with no further long press.
    Tap(kMiddle + TilePos{-1, 0});
    EXPECT_EQ(field->pTilePos(), (kMiddle + TilePos{-1, 0}));
}

TEST_F(Town, AJumpSelectsOnArrivalAndReleasesInputAlsoWhenItsMoveIsReplaced) {
    const Ref<Building> bakery = Stand(kBakery, {50, 50});
    ASSERT_TRUE(BuildingMgr::JumpToBuildingWhereItemFrom(ItemId::Bread, {}, 0.3f));
    RunFrames(5);
    EXPECT_TRUE(UISystem::pUIBlockOP().IsBlock());
    // Takes the camera away in the middle of the jump. The jump never arrives, yet it must still
    // unblock input and clear JUMPING_TO, or the player would be locked out; it must not select
    // the bakery either.
    LookAt(kMiddle);
    RunSeconds(0.5f);
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock() || BuildingMgr::JUMPING_TO || town().pBuildingSelect());

    BuildingMgr::JumpToBuildingWhereItemFrom(ItemId::Bread, {}, 0.3f);
    RunSeconds(0.5f);
    EXPECT_EQ(town().pBuildingSelect(), bakery);
    EXPECT_EQ(CameraCtrl::instance().GetCurrPos(), bakery->node().Position());
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock() || BuildingMgr::JUMPING_TO);
}

TEST_F(Town, TheCameraFollowsShakesAndIsLentToTheHouse) {
    CameraCtrl& camera = CameraCtrl::instance();
    const Ref<Node> walker = Node::Create();
    walker->SetPosition({50, 3, 60});
    camera.MoveFollow(walker, 0.5f);
    RunSeconds(0.6f);
    walker->SetPosition({70, 3, 70});
    RunFrames(2);
    // The walker moved on after the 0.5 seconds of following were over, so the camera stays at its
    // earlier place. Its height of 3 is dropped: the camera's position is kept on the ground.
    EXPECT_EQ(camera.GetCurrPos(), Vec3(50, 0, 60));

    const Vec3 atRest = camera.pCameraTrans()->Position();
    camera.CamShake(0.5f, 2);
    // A second shake during the first must not take over: the offset has to stay below 0.71, just
    // above 0.5 times the square root of 2, whereas a shake of 50 could go far beyond.
    camera.CamShake(50, 2);
    RunFrames(5);
    const float shaken = glm::distance(camera.pCameraTrans()->Position(), atRest);
    EXPECT_TRUE(shaken > 0 && shaken < 0.71f) << shaken;
    camera.StopCamShake();
    RunFrames();
    EXPECT_EQ(camera.pCameraTrans()->Position(), atRest);

    const float fov = camera.pCamera()->fieldOfView;
    GameConfig::m_IsInHouse = true;
    camera.OnEnterHouse(walker);
    // A resize makes the camera fit its limits again in the town; in the house it must leave the
    // camera where the walker stands.
    Screen::SetSize({1024, 768});
    RunFrames(2);
    EXPECT_EQ(camera.pCameraTrans()->Position(), walker->Position());
    camera.OnExitHouse();
    // Leaving restores the exact place and field of view from before, although the window has
    // changed in between.
    EXPECT_EQ(camera.pCameraTrans()->Position(), atRest);
    EXPECT_EQ(camera.pCamera()->fieldOfView, fov);
}

TEST_F(Town, CullingByBlocksAgreesWithTestingEveryBuilding) {
    const Ref<Building> area = town().InitBuildingByData(Record(1, kArea, {56, 56}));
    // Bakeries reach further up the screen than fields; some blocks hold fields alone.
    for (int x = 0; x < 50; x += 2) {
        // Columns whose x is a multiple of 8 get bakeries, the others fields. Steps of 2 and 3
        // tiles leave room for the bakeries, which cover two by two.
        for (int y = 0; y < 50; y += 3) Stand(x % 8 ? kField : kBakery, {x, y});
    }
    for (auto [tile, zoom] : {std::pair{kMiddle, 1.0f}, {{31, 30}, 0.0f}, {{15, 41}, 0.6f}, {{60, 60}, 0.0f}}) {
        LookAt(tile, zoom);
        for (const Ref<Building>& building : town().GetBuildingList()) {
            const Vec3 origin = building->node().Position();
            // The direct test of a single building is the yardstick; pVisible holds what the
            // culling by blocks decided.
            const bool near = BuildingMgr::IsBuildingInCamera(origin, building->pConfig());
            EXPECT_EQ(building->pVisible(), near) << testing::PrintToString(building->pTilePos());
        }
    }
    EXPECT_TRUE(area->pVisible()) << "it fills the screen, with every corner beyond it";
}

TEST_F(Town, AStorySceneParksTheTownOnceAndBringsItBack) {
    const Ref<Building> field = Stand(kField, kMiddle);
    town().HideAllBuildingWhenPlayPlot();
    // Hiding twice and showing once must be enough to bring the town back: the calls are not
    // counted.
    town().HideAllBuildingWhenPlayPlot();
    // Moving the camera makes culling look at the field again, which must not bring it back during
    // the scene.
    LookAt(kMiddle);
    EXPECT_FALSE(field->pVisible());
    town().ShowAllBuildingWhenFinishPlayPlot();
    EXPECT_TRUE(BuildingMgr::GetCollider3DOnClick(OnScreen(kMiddle), false));
}

TEST_F(Town, UnderAModalPageTheTownIsDrawnOnOneFrameInEight) {
    const Ref<Camera> camera = Camera::Main();
    camera->node().Add<CameraResolutionCtrl>();
    const auto drawnOf32 = [&] {
        // Lets the change of state settle first, so that the 32 counted frames all follow the new
        // rhythm.
        RunFrames(9);
        int drawn = 0;
        for (int frame = 0; frame < 32; ++frame, RunFrames()) drawn += camera->cullingMask != 0;
        return drawn;
    };
    std::vector<int> drawn;
    // Showing pages are counted: after two shows, the first hide still leaves one page and 4 drawn
    // frames of 32, and only the second gives all 32.
    for (bool showing : {true, true, false, false}) {
        CameraResolutionCtrl::pIsModelPageShowing(showing);
        drawn.push_back(drawnOf32());
    }
    // The forced cut is milder than a page's: every other frame, 16 of 32.
    CameraResolutionCtrl::pForceCutRenderFrame(true);
    drawn.push_back(drawnOf32());
    EXPECT_THAT(drawn, ElementsAre(4, 4, 4, 32, 16));
}

// The town's picture is as large as the screen: while nothing shows it, it holds no pixels, and the next page that
// cuts the frames draws into the same one rather than into a second.
TEST_F(Town, TheTownsPictureIsKeptOnlyWhileAPageCutsTheFrames) {
    const Ref<Camera> camera = Camera::Main();
    camera->node().Add<CameraResolutionCtrl>();
    EXPECT_FALSE(camera->targetTexture);
    CameraResolutionCtrl::pIsModelPageShowing(true);
    RunFrames();
    // Kept to compare with later: the checks below ask for this very texture, not one like it.
    const RenderTexturePtr picture = camera->targetTexture;
    ASSERT_TRUE(picture);
    // No frame runs before the next check: covering the town lets go of the texture at once, and
    // uncovering takes it back at once.
    CameraResolutionCtrl::pIsCoveredByPage(true);
    EXPECT_FALSE(camera->targetTexture) << "nothing of the town shows under a page that covers it";
    CameraResolutionCtrl::pIsCoveredByPage(false);
    EXPECT_EQ(camera->targetTexture, picture) << "the modal page still cuts the frames";
    CameraResolutionCtrl::pIsModelPageShowing(false);
    RunFrames();
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_NE(camera->cullingMask, 0u);
    CameraResolutionCtrl::pIsModelPageShowing(true);
    RunFrames();
    EXPECT_EQ(camera->targetTexture, picture);
}

}  // namespace
}  // namespace tamwick
