#pragma once

namespace tamwick::Frame {

enum class Draw { No, Yes };

// One frame of everything, up to the time source's present. Drawing needs a current GL context.
void Step(Draw draw);

}  // namespace tamwick::Frame
