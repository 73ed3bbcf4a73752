#pragma once

#include "engine/gfx/pixels.h"

namespace tamwick {

class Camera;

// Draws frames: animation poses, the cameras with a target texture, the other cameras, then the canvases.
namespace Rendering {

// Into the window, whose context must be current.
void DrawFrame();
// Into a picture of the screen's size. It needs no window; where there is no GL it logs an error and is empty.
Pixels Capture();
// The same without fetching the picture, but waiting until it is done. False where there is no GL.
bool DrawOffscreen();
// Draws one camera, enabled or not, into its target texture and fetches the picture: icons and galleries.
Pixels Capture(Camera& camera);

}  // namespace Rendering
}  // namespace tamwick
