// Where the scripted player's finger goes on a thing in the town.
#include "drive/autoplay/hands.h"
#include "drive/game_view.h"
#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/scene/templates.h"
#include "engine/world/collider.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/train/train_station_building.h"
#include "foundation/game_config.h"
#include "support/play.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/editor/town_selection.h"
#include "town/touch/uip_blank_background.h"
#include "town/town_helpers.h"
#include "ui/events/collider_click.h"

namespace tamwick {
namespace {

class Finger : public Play {
protected:
    // The apple tree of a level-5 town in view, and the point that the finger takes on it with nothing in front.
    void TreeInView(Ref<Building>& tree, Vec2& alone) {
        StartTown(Town(5));
        tree = FindBuilding(BuildingId::AppleTree);
        GameView::PanTo(Game(), tree->NodeRef());
        Wait(0.5f);
        const std::optional<Vec2> aim = Target(tree->NodeRef()).TakeAim().point;
        ASSERT_TRUE(aim);
        alone = *aim;
    }
};

// A sign that answers touches stands in front of the tree, its edge a few pixels beside the point that the finger
// would take on the tree alone, and pulses as a beast's sign does: grown, it covers that point. The finger keeps well
// away from the sign, so the touch still lands on the tree.
TEST_F(Finger, KeepsWellAwayFromASignThatPulsesInFrontOfWhatItTouches) {
    constexpr float kPulse = 1.1f;
    constexpr Vec2 kBeside{4, 0};
    Ref<Building> tree;
    Vec2 alone;
    ASSERT_NO_FATAL_FAILURE(TreeInView(tree, alone));

    bool signTouched = false;
    const Ray ray = GameConfig::ScreenPosToRay(alone);
    const float depth = *Physics::SeenAlong(ray, tree->node()) / glm::length(ray.direction) - 2;
    const Ref<Node> sign = Templates::Instantiate("CommonTip", ray.At(depth));
    sign->Add<Collider3DOnClick>()->onClick = {Forever, [&] { signTouched = true; }};
    Wait(0.1f);
    // Moved off to the left a pixel at a time, until a few pixels left of the point are free of it.
    const Ref<Collider> box = sign->GetInChildren<Collider>();
    const Vec3 pixel = GameConfig::ScreenPosToRay(alone - Vec2(1, 0)).At(depth) - ray.At(depth);
    for (int steps = 0; steps < 1000 && box->Intersect(GameConfig::ScreenPosToRay(alone - kBeside)); ++steps) {
        sign->SetPosition(sign->Position() + pixel);
    }
    Wait(0.1f);

    const std::optional<Vec2> aim = Target(tree->NodeRef()).TakeAim().point;
    ASSERT_TRUE(aim);
    sign->SetLocalScale(sign->LocalScale() * kPulse);
    Wait(0.1f);
    ASSERT_TRUE(box->Intersect(GameConfig::ScreenPosToRay(alone))) << "grown, it covers the point";
    Game().Tap(*aim);
    EXPECT_FALSE(signTouched);
    EXPECT_EQ(BuildingMgr::instance().pBuildingSelect(), tree);
}

// A sign comes over the finger between the press and the lift: one that comes up just there, as a beast's does when
// the beast wanders in, and one beside the point that grows over it, as a beast's does at the height of its pulse. The
// touch is the sign's, and the player's hands stop the chore rather than go on as though the tree had been touched. A
// touch meant for the sign is its own.
TEST_F(Finger, StopsWhereASignCameOverItBetweenThePressAndTheLift) {
    Ref<Building> tree;
    Vec2 alone;
    ASSERT_NO_FATAL_FAILURE(TreeInView(tree, alone));
    const Ray ray = GameConfig::ScreenPosToRay(alone);
    const Vec3 inFront = ray.At(*Physics::SeenAlong(ray, tree->node()) - 1);
    Autoplay::Hands hands(Game());
    bool signTouched = false;
    Ref<Node> sign;
    const auto tapTheTreeWhilePressed = [&](const std::function<void()>& onPress) {
        signTouched = false;
        const ListenerId pressed = UIPBlankBackground::TownPressed.Connect(Forever, onPress);
        EXPECT_THROW(hands.Tap(Target(tree->NodeRef())), Autoplay::Interrupted);
        UIPBlankBackground::TownPressed.Disconnect(pressed);
        EXPECT_TRUE(signTouched);
        EXPECT_NE(BuildingMgr::instance().pBuildingSelect(), tree);
    };

    tapTheTreeWhilePressed([&] {
        sign = Templates::Instantiate("CommonTip", inFront);
        sign->Add<Collider3DOnClick>()->onClick = {Forever, [&] { signTouched = true; }};
    });
    ASSERT_TRUE(sign) << "the press came";

    // Off to the side, the finger keeps away from it, and it is there at the press.
    sign->SetPosition(inFront + Vec3(3, 0, 0));
    Wait(0.1f);
    ASSERT_TRUE(hands.CanReach(Target(tree->NodeRef())));
    tapTheTreeWhilePressed([&] { sign->SetPosition(inFront); });

    signTouched = false;
    EXPECT_NO_THROW(hands.Tap(Target(sign)));
    EXPECT_TRUE(signTouched);
}

// A figure that answers touches itself stands on the building, as a guest stands on the town hall's porch: a touch on
// it is the figure's, so the finger keeps off it and touches the building beside it.
TEST_F(Finger, KeepsOffAFigureThatStandsOnWhatItTouches) {
    Ref<Building> tree;
    Vec2 alone;
    ASSERT_NO_FATAL_FAILURE(TreeInView(tree, alone));

    bool figureTouched = false;
    const Ray ray = GameConfig::ScreenPosToRay(alone);
    const Ref<Node> figure = Templates::Instantiate("CommonTip", ray.At(*Physics::SeenAlong(ray, tree->node()) - 1));
    figure->SetParent(tree->NodeRef(), Keep::WorldPose);
    figure->Add<Collider3DOnClick>()->onClick = {Forever, [&] { figureTouched = true; }};
    Wait(0.1f);
    Game().Tap(Target(tree->NodeRef()));
    EXPECT_FALSE(figureTouched);
    EXPECT_EQ(BuildingMgr::instance().pBuildingSelect(), tree);
}

// The HUD puts up a hint at the top of the screen once the game is idle, and it takes touches from its first frame:
// a tree under the place where it comes up is touched beside that place, so a hint that comes up between the press
// and the lift leaves the touch to the tree.
TEST_F(Finger, KeepsOffThePlaceWhereTheHudsHintsComeUp) {
    StartTown(Town(5));
    const Ref<Building> tree = FindBuilding(BuildingId::AppleTree);
    const Target hint("UIPMainGameMenu/ImgTip");
    const Vec2 place = Canvases::ScreenRect(hint.Find()).Center();
    // The town is dragged until the tree's middle lies under the place.
    for (int drags = 0; drags < 6 && glm::distance(place, Target(tree->NodeRef()).Middle()) > 4; ++drags) {
        const Vec2 middle = Vec2(Screen::Size()) / 2.0f, way = place - Target(tree->NodeRef()).Middle();
        Game().Press(middle - way / 2.0f);
        Game().SlideTo(middle + way / 2.0f);
        Wait(0.2f);
        Game().Lift();
        Wait(0.2f);
    }
    ASSERT_TRUE(Canvases::ScreenRect(hint.Find()).Contains(Target(tree->NodeRef()).Middle()));
    ASSERT_FALSE(hint.Find()->ActiveInHierarchy());

    const std::optional<Vec2> aim = Target(tree->NodeRef()).TakeAim().point;
    ASSERT_TRUE(aim);
    Game().Press(*aim);
    Hud().ShowTip("A hint", 3, Vec3(0), 0);
    Game().Lift();
    ASSERT_TRUE(hint.Find()->ActiveInHierarchy()) << "the hint came up";
    EXPECT_EQ(BuildingMgr::instance().pBuildingSelect(), tree) << "the hint took the touch";
}

// A ripe cherry tree stands just behind the train station, whose box lies over it on the screen, and sways as trees
// do. A touch that meets none of the tree's model where it shows goes to the box in front, the station's; and a gap
// between a cherry and the crown leaves such a place among the drawn ones. The finger takes a point where the tree is
// drawn all round it, so that the sway does not carry the rim of a gap over it between the press and the lift, at
// whatever moment of a whole sway it aims. The town is seen from where a game of the scripted player saw it slip.
TEST_F(Finger, KeepsToWhereATreeBehindTheStationIsDrawnAllRoundWhileItSways) {
    constexpr int kCherryTree = 3029;
    constexpr TilePos kBehindTheStation{21, 30};
    constexpr int kScriptedPace = 20, kWholeSway = 140;
    StartTown(Town(35)
                  .Without(BuildingId::BlockArea)
                  .WithBuilding(kCherryTree, kBehindTheStation.x, kBehindTheStation.y,
                                [](BuildingUnitData& tree) { tree.m_Harvestable = true; }));
    Ref<Building> tree;
    for (const Ref<Building>& building : BuildingMgr::instance().GetBuildingList()) {
        if (TilePos{building->pOriginalPosX(), building->pOriginalPosY()} == kBehindTheStation) tree = building;
    }
    ASSERT_TRUE(tree);
    CameraCtrl::instance().MoveTo(Vec3(34.9037f, 0, 51.1946f), ECamMoveMethod::Linear, 0.768f, 0);
    Game().SetFrameRate(kScriptedPace);
    Wait(0.5f);

    int inFront = 0;
    std::vector<std::string> lost;
    for (int moment = 0; moment < kWholeSway; ++moment) {
        const std::optional<Vec2> aim = Target(tree->NodeRef()).TakeAim().point;
        ASSERT_TRUE(aim);
        const auto hits = Physics::RaycastAll(GameConfig::ScreenPosToRay(*aim), 500);
        inFront += !hits.empty() && hits.front().node->IsWithin(TrainStationBuilding::instance->node());
        // The press and the lift of a tap lie two frames apart.
        Game().Frames(2);
        const Ref<Node> touched = TownSelection::GetTouchedNode(*aim);
        if (!touched || !touched->IsWithin(tree->node())) {
            lost.push_back(fmt::format("{} at {:.2f}, {:.2f}", touched ? PathOf(*touched) : "nothing", aim->x, aim->y));
        }
    }
    EXPECT_EQ(inFront, kWholeSway) << "the station's box stands in front of each point";
    EXPECT_THAT(lost, testing::IsEmpty());
}

}  // namespace
}  // namespace tamwick
