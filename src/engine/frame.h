#pragma once

#include <functional>

namespace tamwick::Frame {

enum class Draw { No, Yes };

// One frame of everything, up to the time source's present. Drawing needs a current GL context.
void Step(Draw draw);

// Called in each frame at the moment it is drawn, or would be: a look then finds what the player sees. Empty stops it.
void WatchTheDraw(std::function<void()> watch);

}  // namespace tamwick::Frame
