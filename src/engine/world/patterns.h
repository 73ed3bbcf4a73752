#pragma once

#include "engine/gfx/pixels.h"

// Seamless pictures that the ground and water shaders lay over the world.
namespace tamwick::Patterns {

// Soft sunny and lush patches with flecks. Mid grey leaves a colour as it is.
Pixels Mottle();
// Broad swells in red, small crests in green.
Pixels Ripples();

}  // namespace tamwick::Patterns
