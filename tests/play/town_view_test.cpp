/*
 * Plays the town view in a running game: window sizes, jumps from a page, mouse drags, the wheel
 * and taps. Each test starts its own town, acts through taps, drags or direct calls, waits for the
 * motion to run out, and then reads the camera, the selection or the visible pages. The camera,
 * the building manager and the UI are shared singletons, so a test clears the selection or records
 * the zoom and position before the step it judges. Small helpers give the size of the town's
 * picture, open a dialog and wait out a jump.
 */
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/world/camera.h"
#include "engine/world/collider.h"
#include "features/hud/dialogs/big_dialog.h"
#include "foundation/basic_config.h"
#include "foundation/game_text.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/camera_resolution_ctrl.h"
#include "town/editor/town_selection.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

BuildingMgr& town() { return BuildingMgr::instance(); }

// Reads the camera's target texture when it has one and the window otherwise, so one expected size
// serves whichever way the town is drawn.
Vec2i TownPictureSize() {
    const auto& texture = Camera::Main()->targetTexture;
    return texture ? Vec2i(texture->Width(), texture->Height()) : Screen::Size();
}

class TownViewPlay : public Play {
protected:
    void Resize(Vec2i size) {
        Screen::SetSize(size);
        Wait(0.5f);
    }

    // Returns as soon as the showing has begun. Callers wait a second before they use the page, so
    // that its animation does not mix with what they check.
    static Ref<UIPCommonBigDialog> OpenADialog() {
        const auto page = UISystem::CreateAndGetUIPage<UIPCommonBigDialog>();
        page->SetUI(ECommonBigDialogType::CollectionTip);
        page->AnimationShow();
        return page;
    }

    // Polls the static JUMPING_TO until it is clear, so that the checks after it see where the
    // jump ended and not a point on its way.
    void WaitForJump() {
        WaitUntil("the jump's end", [] { return !BuildingMgr::JUMPING_TO; }, 3);
    }
};

TEST_F(TownViewPlay, TapsCullingAndTheTownsPictureFollowTheWindow) {
    StartTown(Town(8));
    const Ref<Building> field = FindBuilding(BuildingId::Farmland);
    // The picture must be the window times the scale: 1024 x 768 at 0.5 gives 512 x 384. The shape
    // goes from 21:9 to 4:3 and back, so each resize changes the aspect too.
    const struct {
        Vec2i window;
        float scale;
        Vec2i picture;
    } cases[] = {{{1680, 720}, 1, {1680, 720}}, {{1024, 768}, 0.5f, {512, 384}}, {{2100, 900}, 0.5f, {1050, 450}}};
    for (const auto& [window, scale, picture] : cases) {
        // Without this the field would still be selected from the case before, and the check after
        // the tap would pass even if the tap missed.
        town().ClearSelection();
        // Set before the resize, whose half second of waiting then covers both changes.
        CameraResolutionCtrl::pResolutionScale(scale);
        Resize(window);
        EXPECT_EQ(TownPictureSize(), picture);
        for (const Ref<Building>& building : town().GetBuildingList()) {
            // Holds one way only: a hidden building must be out of the camera's sight, while one
            // out of sight may still be visible.
            EXPECT_TRUE(building->pVisible() ||
                        !CameraCtrl::instance().IsWorldPointInCamera(building->node().Position()));
        }
        Tap(BuildingOf(BuildingId::Farmland));
        EXPECT_EQ(town().pBuildingSelect(), field);
        Wait(0.5f);
        Look(fmt::format("{}", window.x));
    }

    // Under a dialog most frames show the kept picture, which must be a new one too.
    town().ClearSelection();
    CameraResolutionCtrl::pResolutionScale(1);
    OpenADialog();
    Wait(1);
    // Not through Resize, whose wait would let a late picture pass: the new size must be there one
    // frame after the change.
    Screen::SetSize({1200, 900});
    Game().Frames(1);
    EXPECT_EQ(TownPictureSize(), Vec2i(1200, 900));
    // A camera with an empty mask draws nothing, so the size alone would not prove that the new
    // picture has the town in it.
    EXPECT_NE(Camera::Main()->cullingMask, 0u);
    Look("dialog");
}

TEST_F(TownViewPlay, AJumpClosesItsPageAndEndsAtTheMakerOrInTheStore) {
    // With no cow farm in the town, the second jump finds no maker for the item and has to end in
    // the store.
    StartTown(Town(8).Without(BuildingId::CowFarm));
    Ref<UIPCommonBigDialog> page = OpenADialog();
    Wait(1);
    // A coin leads nowhere: the call says so by its result and must not leave the input blocked.
    EXPECT_FALSE(page->OnLongPressItemInfo(ItemId::Coin));
    EXPECT_FALSE(UISystem::pUIBlockOP().IsBlock());

    const float zoom = CameraCtrl::instance().GetCurrZoomFactor();
    ASSERT_TRUE(page->OnLongPressItemInfo(ItemId::Wheat));
    WaitForJump();
    EXPECT_FALSE(Visible("UIPCommonBigDialog"));
    ASSERT_TRUE(town().pBuildingSelect());
    EXPECT_TRUE(town().pBuildingSelect()->pConfig().IsFarmLandBuilding());
    EXPECT_EQ(CameraCtrl::instance().GetCurrZoomFactor(), zoom);

    town().ClearSelection();
    page = OpenADialog();
    Wait(1);
    // The item comes from the cow farm's own config, so the test follows the table if the item
    // changes.
    ASSERT_TRUE(
        page->OnLongPressItemInfo(BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::CowFarm, 1)->m_Animal_Item));
    WaitForJump();
    WaitUntilVisible("UIPBuildingStore");
}

TEST_F(TownViewPlay, AGuestTaskSaysWhyThereIsNoGuestAndLeadsToTheTownHall) {
    StartTown(Town(8));
    // A failed ASSERT_TRUE leaves only this lambda, not the test, so the checks after the call
    // still run.
    const auto jump = [&] {
        ASSERT_TRUE(BuildingMgr::JumpToBuildingWhereStroyTaskFrom(EStoryTaskGoal::GuestAward, 0, {}, 0.5f));
        WaitForJump();
    };
    jump();
    EXPECT_TRUE(Visible("UIPLockPage"));
    EXPECT_FALSE(Says(GameConfig::GetString("guest.tip1")));
    // The view goes to the town hall, which it leaves in sight.
    const Vec2 hall = BuildingOf(BuildingId::Main).Middle();
    EXPECT_TRUE(Rect::FromCorners(Vec2(0), Vec2(Screen::Size())).Contains(hall)) << hall.x << "," << hall.y;
    // Being inside the window would also hold with the hall at its very edge; the distance makes
    // sure that the view went to it.
    EXPECT_LT(glm::distance(CameraCtrl::instance().GetCurrPos(), FindBuilding(BuildingId::Main)->node().Position()),
              12.0f);
    Look("locked");

    // Lowering the limit to the town's own level opens the feature without another save. Level 8
    // against a limit of 8 must count as open.
    BasicConfigMgr::GUEST_VISIT_UNLOCK_LEVEL = 8;
    jump();
    EXPECT_TRUE(Says(GameConfig::GetString("guest.tip1")));
}

// With a mouse the ground that was grabbed stays under the pointer, and the view stops where the hand does: a mouse
// at rest, or slowing between two pixels, reports nothing, which must not read as a flick.
TEST_F(TownViewPlay, AMouseDragHoldsTheGroundUnderThePointerAndEndsWhereTheHandStops) {
    StartTown(Town(8));
    CameraCtrl& camera = CameraCtrl::instance();
    const auto groundUnderPointer = [] {
        return GameConfig::GetWorldGroundPosByClickPosition(Input::PointerPosition(), 0);
    };
    // Near the middle, where no building or tree takes the press.
    const auto bareGround = [] {
        const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
        // Searches growing squares in steps of 50 by 40 pixels: ring 0 is the middle itself, ring
        // 5 reaches 250 pixels sideways and 200 up and down. Inner points are tried again on each
        // ring, which does no harm as they were refused before.
        for (int ring = 0; ring < 6; ++ring) {
            for (int dx = -ring; dx <= ring; ++dx) {
                for (int dy = -ring; dy <= ring; ++dy) {
                    const Vec2 point = middle + Vec2(dx * 50, dy * 40);
                    if (!TownSelection::GetTouchedNode(point)) return point;
                }
            }
        }
        // A press on a building would test something other than dragging the ground, so the test
        // ends here instead of taking such a point.
        throw DriveFailure("no bare ground near the middle");
    };
    const struct {
        const char* how;
        bool byHand;  // from rest to rest in whole pixels, or at one speed until it stops dead
    } cases[] = {{"slowing to a stop", true}, {"stopping dead", false}};
    for (const auto& [how, byHand] : cases) {
        Wait(1);
        const Vec2 middle = bareGround();
        Game().Press(middle);
        Wait(0.3f);
        const Vec3 grabbed = groundUnderPointer();
        const Target to = middle + Vec2(-260, 110);
        byHand ? Game().HandSlideTo(to, 0.6f) : Game().SlideTo(to, 0.3f);
        // The button is still held, so a view that lags behind the pointer has time to catch up
        // before the two ground points are compared.
        Wait(0.6f);
        EXPECT_LT(glm::distance(groundUnderPointer(), grabbed), 0.1f) << how;
        // Taken before the lift, so that any difference a second later is a glide that the lift
        // set off.
        const Vec3 stopped = camera.GetCurrPos();
        Game().Lift();
        Wait(1);
        EXPECT_LT(glm::distance(camera.GetCurrPos(), stopped), 0.01f) << how << ": the view went on after the lift";
    }
    // A flick, let go while it moves, still glides on a little, as a finger's does.
    Wait(1);
    // Searched for again, since the drags have moved other ground to the middle.
    const Vec2 middle = bareGround();
    const Vec3 before = camera.GetCurrPos();
    Game().Press(middle);
    // 200 pixels in 0.2 seconds, with the lift right after and no pause that would count as a
    // stop.
    Game().SlideTo(middle + Vec2(-200, 0), 0.2f);
    const Vec3 atLift = camera.GetCurrPos();
    Game().Lift();
    Wait(1);
    EXPECT_GT(glm::distance(camera.GetCurrPos(), atLift), 0.2f);
    EXPECT_GT(glm::distance(atLift, before), 1);
}

// The wheel zooms the town, out as far as in, however long it is turned.
TEST_F(TownViewPlay, AWheelTurnsTheZoomAllTheWayInAndOut) {
    StartTown(Town(8));
    Wait(1);
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    const auto turn = [&](float notch, int notches) {
        for (int i = 0; i < notches; ++i) {
            Input::FeedWheel(notch, middle);
            Game().Frames(3);
        }
        Wait(1);
    };
    const float atFirst = CameraCtrl::instance().GetCurrZoomFactor();
    turn(1, 1);
    // Zooming in lowers the factor, 0 being fully in and 1 fully out, so this difference is
    // positive.
    const float oneNotch = atFirst - CameraCtrl::instance().GetCurrZoomFactor();
    EXPECT_GT(oneNotch, 0.05f);
    EXPECT_LT(oneNotch, 0.15f) << "one notch is a step, not the whole way";
    // Far more than needed: at over 0.05 a notch, 40 notches would cover more than twice the
    // range, so the zoom must stop exactly at its end.
    turn(1, 40);
    EXPECT_FLOAT_EQ(CameraCtrl::instance().GetCurrZoomFactor(), 0);
    Look("zoomed in");
    turn(-1, 40);
    EXPECT_FLOAT_EQ(CameraCtrl::instance().GetCurrZoomFactor(), 1);
    Look("zoomed out");
}

// The giving tree stands behind the town hall, whose clock tower rises in front of its trunk while the hall's roof
// stays below its crown: a finger gets what it is seen to touch, the tree there and the hall at its front.
TEST_F(TownViewPlay, ATapGoesToWhatIsSeenUnderTheFinger) {
    StartTown(Town(26).Edit([](PlayerDataFromLocal& save) {
        const auto hall = std::ranges::find(save.buildingList, BuildingId::Main, &BuildingUnitData::m_Type);
        const auto tree = std::ranges::find(save.buildingList, BuildingId::GivingTree, &BuildingUnitData::m_Type);
        ASSERT_TRUE(hall != save.buildingList.end() && tree != save.buildingList.end());
        // Three tiles further on both axes puts the tree behind the hall. The save is edited
        // before the town is built from it.
        std::tie(tree->m_PosX, tree->m_PosY) = std::pair(hall->m_PosX + 3, hall->m_PosY + 3);
    }));
    const Ref<Building> hall = FindBuilding(BuildingId::Main);
    const Ref<Building> tree = FindBuilding(BuildingId::GivingTree);
    CameraCtrl& camera = CameraCtrl::instance();
    camera.MoveTo(tree->node().Position(), ECamMoveMethod::Linear, camera.GetCurrZoomFactor(), 0);
    Wait(0.5f);
    Look("behind the hall");

    const auto boxOf = [](const Ref<Building>& building) {
        return building->pBuildingGO()->GetInChildren<BoxCollider>()->WorldBounds();
    };
    // Above the middle of the footprint.
    const auto above = [](const Bounds& box, float height) {
        return Vec3((box.min.x + box.max.x) / 2, box.min.y + height, (box.min.z + box.max.z) / 2);
    };
    const struct {
        const char* what;
        Vec3 point;
        const Ref<Building>& answers;
    } cases[] = {
        {"the trunk", above(boxOf(tree), 1.2f), tree},
        {"the lower crown", above(boxOf(tree), 2.6f), tree},
        {"the hall's front", above(boxOf(hall), 0.5f), hall},
    };
    // A miss gives a null target, which fails the comparison under the name of its case instead of
    // crashing.
    for (const auto& [what, point, answers] : cases) {
        const Ref<Node> node = TownSelection::GetTouchedNode(Target::At(point).Middle());
        const Ref<Collider3DOnClick> target = node ? node->Get<Collider3DOnClick>() : nullptr;
        EXPECT_EQ(target ? target->m_Building : nullptr, answers) << what;
    }
    // The picking was asked directly above; this sends a real tap on the trunk, which must open
    // the tree's view and not the hall's page.
    Tap(Target::At(cases[0].point));
    WaitUntilVisible("UIPGivingTreeView");
    EXPECT_EQ(BuildingMgr::m_GameUIMode, EGameUIMode::GivingTree);
    EXPECT_FALSE(Visible("UIPBuildingMain"));
}

}  // namespace
}  // namespace tamwick
