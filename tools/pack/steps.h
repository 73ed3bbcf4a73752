#pragma once

namespace tamwick::pack {

class Build;

// Runs every step of the content tool, in order.
void RunSteps(Build& build);

}  // namespace tamwick::pack
