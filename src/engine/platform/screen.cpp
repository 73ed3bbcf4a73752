/*
 * Holds the drawing size, at least 1 by 1, and raises its signal only when the size really
 * changes.
 */
#include "engine/platform/screen.h"

namespace tamwick::Screen {
namespace {

Vec2i g_Size{1280, 720};

}  // namespace

Vec2i Size() { return g_Size; }

Signal<>& Resized() {
    static Signal<> signal;
    return signal;
}

void SetSize(Vec2i size) {
    size = glm::max(size, Vec2i(1));
    if (std::exchange(g_Size, size) != size) Resized().Raise();
}

}  // namespace tamwick::Screen
