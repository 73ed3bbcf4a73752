#pragma once

#include "engine/base/math.h"
#include "engine/core/signal.h"

// The size of what is drawn to, in pixels. It has one also when nothing is drawn.
namespace tamwick::Screen {

Vec2i Size();
inline int Width() { return Size().x; }
inline int Height() { return Size().y; }
inline float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }

// Raised between frames, after the size has changed.
Signal<>& Resized();
void SetSize(Vec2i size);

}  // namespace tamwick::Screen
