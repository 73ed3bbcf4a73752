#include <gtest/gtest.h>

#include "engine/platform/window.h"

namespace tamwick {
namespace {

// A window asked for on a display too small for it keeps its shape and fits; one that fits is left as it is.
TEST(WindowSize, ShrinksToTheDisplayKeepingItsShape) {
    struct Case {
        Vec2i wanted, room, fitted;
    };
    const Case cases[] = {
        {{720, 1280}, {1920, 1032}, {640, 1032}},  // tall, on a wide display: as narrow as the game allows
        {{1000, 1600}, {1920, 1032}, {645, 1032}}, {{600, 1000}, {1920, 1032}, {600, 1000}},  // fits
        {{2560, 720}, {1920, 1032}, {1920, 540}},                                             // too wide
        {{1280, 720}, {1280, 720}, {1280, 720}},                                              // exactly
        {{720, 1280}, {0, 0}, {720, 1280}},                                                   // no display to go by
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Window::FitOnDisplay(c.wanted, c.room), c.fitted) << c.wanted.x << "x" << c.wanted.y;
    }
}

}  // namespace
}  // namespace tamwick
