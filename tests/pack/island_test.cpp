/*
 * Checks the packed island for what a player meets: figures on level ground, boats afloat, tagged
 * places that have a collider, and views with no edge in sight. The first test reads mesh data
 * alone, through SurfaceAt; the other two load the Home scene, and the last moves its main camera
 * over a grid and renders each stop. Points are given on plan, so the y of a Vec2 is the world's
 * z.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/gfx/gfx.h"
#include "engine/gfx/mesh.h"
#include "engine/platform/screen.h"
#include "engine/scene/scenes.h"
#include "engine/world/camera.h"
#include "engine/world/collider.h"
#include "engine/world/rendering.h"

// The island as it was packed from the real content.
namespace tamwick {
namespace {

// The height of the ground or water at a point of the world.
float SurfaceAt(Vec2 point) {
    // Twice the signed area, on plan, of the triangle a, b, point. For a mesh triangle that faces
    // up it is positive on the inner side of each edge.
    const auto side = [&](Vec3 a, Vec3 b) { return (b.z - a.z) * (point.x - a.x) - (b.x - a.x) * (point.y - a.z); };
    // Stays -100 where no triangle covers the point, far from both heights that the tests expect.
    float highest = -100;
    for (const std::string& name : Resources::Names("mesh")) {
        if (!AsciiLower(name).starts_with("island/")) continue;
        const MeshData& mesh = Mesh::Find(name)->Data();
        for (size_t i = 0; i < mesh.solid.size(); i += 3) {
            const auto corner = [&](size_t k) { return mesh.vertices[mesh.solid[i + k]].position; };
            const Vec3 weights{side(corner(1), corner(2)), side(corner(2), corner(0)), side(corner(0), corner(1))};
            const float area = weights.x + weights.y + weights.z;
            // Passes over triangles that face down or stand upright, whose area is negative or too
            // near zero to divide by, and those that the point is outside of. A point on an edge
            // still counts, so no gap opens between neighbours.
            if (area < 1e-4f || std::min({weights.x, weights.y, weights.z}) < 0) continue;
            highest = std::max(highest, glm::dot(weights, Vec3{corner(0).y, corner(1).y, corner(2).y}) / area);
        }
    }
    return highest;
}

TEST(Island, FiguresStandOnLevelGroundAndBoatsFloat) {
    const Vec2 figures[] = {{9, 54},    {12, 46.5f},   {30, 36},      {51, 36},        {72, 100.5f},   {102, 93},
                            {102, 106}, {117, -16.5f}, {121.5f, -15}, {12.5f, -46.5f}, {79.5f, 51.7f}, {89, 51.7f}};
    for (const Vec2& at : figures) EXPECT_NEAR(SurfaceAt(at), 0, 0.05f) << at.x << " " << at.y;

    const Vec2 boats[] = {{52.5f, 27.6f},   {65, 25.5f},     {38.5f, 27},    {124.5f, -18},   {123.6f, -43.5f},
                          {126.8f, -43.5f}, {10.5f, -49.5f}, {28, -49.5f},   {16.1f, -44.4f}, {21.4f, -44.4f},
                          {10.6f, -54.1f},  {34.4f, -54.1f}, {84.75f, 51.7f}};
    for (const Vec2& at : boats) EXPECT_NEAR(SurfaceAt(at), -1, 0.001f) << at.x << " " << at.y;
}

TEST(Island, EveryPlaceCanBeFoundAndTapped) {
    Scenes::Load("Home");
    for (const char* tag : {"OrderCenter", "TrainStation", "FishingCenter", "FishingCenterHome", "BoatOrderCenter",
                            "Mine", "ScienceStation", "ScienceStationHome", "Cooperative", "CoopTask", "CoopStore",
                            "EventGame", "EventTicketMaker", "BrokenBridge"}) {
        const Ref<Node> place = Scenes::FindWithTag(tag);
        EXPECT_TRUE(place && place->Get<Collider>()) << tag;
    }
}

TEST(Island, NoViewShowsAnEdgeOrTooManyTriangles) {
    constexpr float HalfView = 20;  // of the widest view, along x and z
    constexpr int SceneryTriangles = 30000;
    Screen::SetSize({320, 180});
    Scenes::Load("Home");
    const Ref<Camera> camera = Camera::Main();
    camera->fieldOfView = 9.5f;
    // Magenta shows through wherever nothing is drawn, and is counted below.
    camera->backgroundColor = {1, 0, 1, 1};

    const Vec4 ranges[] = {{0, -20, 140, 137}, {-5, -90, 52, -34}, {99, -89, 153, -25}};
    for (const Vec4& range : ranges) {
        for (int i = 0; i < 25; ++i) {
            // A range holds least x, least z, greatest x, greatest z, and targets keep half a view
            // inside it. In the first range i = 7 gives x = 70, halfway from 20 to 120, and z =
            // 29.25, a quarter of the way from 0 to 117.
            const Vec3 target{std::lerp(range.x + HalfView, range.z - HalfView, i % 5 / 4.0f), 0,
                              std::lerp(range.y + HalfView, range.w - HalfView, i / 5 / 4.0f)};
            camera->node().SetPosition(target + Vec3{-57.2f, 48.5f, -57.2f});
            camera->node().LookAt(target);
            const Pixels picture = Rendering::Capture();
            EXPECT_EQ(std::ranges::count(picture.data, Rgba{255, 0, 255, 255}), 0) << target.x << " " << target.z;
            EXPECT_LE(Gfx::FrameStats().triangles, SceneryTriangles) << target.x << " " << target.z;
        }
    }
}

}  // namespace
}  // namespace tamwick
