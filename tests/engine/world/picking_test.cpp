/*
 * Checks the two directions of picking: a camera turning world points into screen points and back,
 * and rays finding colliders in the scene. The ray tests place unit boxes on the z axis and read
 * which node is hit and how far away. Boxes stay in the scene until they are switched off or
 * destroyed, so later expectations in a test build on earlier ones.
 */
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "engine/world/collider.h"

namespace tamwick {
namespace {

template <class Kind = BoxCollider>
Ref<Node> Box(Vec3 position, int layer = 0) {
    auto node = Node::Create();
    node->SetPosition(position);
    node->SetLayer(layer);
    node->Add<Kind>();
    return node;
}

TEST(Camera, TownViewHasXUpRightAndZUpLeftAndRaysComeBack) {
    Screen::SetSize({1280, 720});
    auto node = Node::Create();
    node->SetPosition({-57.2f, 48.5f, -57.2f});
    node->LookAt({0, 0, 0});
    auto camera = node->Add<Camera>();
    camera->fieldOfView = 6.78f;

    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        EXPECT_LT(glm::distance(Vec2(camera->WorldToScreenPoint({0, 0, 0})), Vec2(640, 360)), 0.1f);
        const Vec3 alongX = camera->WorldToScreenPoint({3, 0, 0});
        const Vec3 alongZ = camera->WorldToScreenPoint({0, 0, 3});
        // The origin lies at (640, 360) and screen y grows upwards, so both axes climb while x
        // goes right and z goes left.
        EXPECT_TRUE(alongX.x > 700 && alongX.y > 400);
        EXPECT_TRUE(alongZ.x < 580 && alongZ.y > 400);

        const Ray ray = camera->ScreenPointToRay(Vec2(alongX));
        // Solving origin.y + t * direction.y = 0 gives the point where the ray meets the ground.
        EXPECT_LT(glm::distance(ray.At(-ray.origin.y / ray.direction.y), Vec3(3, 0, 0)), 0.01f);
        EXPECT_LT(glm::distance(camera->ScreenToWorldPoint(alongZ), Vec3(0, 0, 3)), 0.01f);
    }
}

TEST(Raycast, FindsTheNearestActiveBoxWithinLengthAndMask) {
    const Ray ray{{0, 0, 0}, {0, 0, 2}};
    Box({0, 0, 0});  // the ray starts inside this one
    const auto far = Box({0, 0, 9}, 10);
    const auto near = Box({0, 0, 5}, LayerMask::kInvisibleLayer);
    const auto flat = Box<BoxCollider2D>({0, 0, 2});

    EXPECT_EQ(Physics::Raycast(ray).value().node, near);
    // The near face of the box at 5 is at 4.5. The direction has length 2, so distance is in world
    // units and not in multiples of it.
    EXPECT_FLOAT_EQ(Physics::Raycast(ray).value().distance, 4.5f);
    EXPECT_FALSE(Physics::Raycast(ray, 4.4f));
    EXPECT_EQ(Physics::Raycast(ray, 100, LayerMask::Of(10, 11)).value().node, far);
    EXPECT_EQ(Physics::Raycast2D(ray).value().node, flat);

    near->SetActive(false);
    EXPECT_EQ(Physics::Raycast(ray).value().node, far);
    far->DestroyNow();
    EXPECT_FALSE(Physics::Raycast(ray));
}

TEST(Raycast, HeedsRotationAndScale) {
    const auto plank = Box({0, 0, 5});
    plank->SetLocalScale({6, 1, 1});
    const Ray beside{{2, 0, 0}, {0, 0, 1}};
    EXPECT_TRUE(Physics::Raycast(beside));

    plank->SetLocalEuler({0, 90, 0});
    EXPECT_FALSE(Physics::Raycast(beside));
    // Turned, the plank's length of 6 runs along z from 2 to 8, and it is too thin to reach x = 2.
    EXPECT_NEAR(Physics::Raycast(Ray{}).value().point.z, 2, 1e-4);
}

}  // namespace
}  // namespace tamwick
