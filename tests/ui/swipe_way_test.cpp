#include "ui/events/swipe_way.h"

#include <gtest/gtest.h>

namespace tamwick {
namespace {

// The points that a stretch from `press` through `passed` to `to` is walked at.
std::vector<Vec2> Walked(Vec2 press, std::vector<Vec2> passed, Vec2 to) {
    SwipeWay way;
    way.Begin(PointerEvent{.pressPosition = press});
    way.Next(PointerEvent{.position = to, .passed = std::move(passed)});
    std::vector<Vec2> points;
    way.Walk([&](Vec2 point) {
        points.push_back(point);
        return true;
    });
    return points;
}

// Every point lies on the way, none more than a probe's spacing after the last, and the last is where the finger is,
// however many reports the stretch was made of.
TEST(SwipeWay, AStretchIsWalkedAlongItsBendsByItsLength) {
    struct Case {
        const char* name;
        std::vector<Vec2> passed;
        size_t most;
    };
    std::vector<Vec2> pixels;  // a mouse that reports each pixel of the way to the corner
    for (int x = 1; x < 100; ++x) pixels.emplace_back(x, 0);
    pixels.emplace_back(100, 0);
    const std::vector<Case> cases = {{"one report at the corner", {{100, 0}}, 10}, {"a report a pixel", pixels, 10}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::vector<Vec2> points = Walked({0, 0}, each.passed, {100, 100});
        ASSERT_FALSE(points.empty());
        EXPECT_LE(points.size(), each.most);
        EXPECT_EQ(points.back(), Vec2(100, 100));
        Vec2 last{0, 0};
        for (const Vec2& point : points) {
            EXPECT_TRUE(point.y == 0 || std::abs(point.x - 100) < 1e-3f)
                << point.x << "," << point.y << " is off the way";
            EXPECT_LE(std::abs(point.x - last.x) + std::abs(point.y - last.y), 20.01f);
            last = point;
        }
    }
}

TEST(SwipeWay, AStepThatDoesNotMoveIsWalkedOnceAtItsEnd) {
    EXPECT_EQ(Walked({5, 5}, {}, {5, 5}), std::vector<Vec2>{Vec2(5, 5)});
}

}  // namespace
}  // namespace tamwick
