#pragma once

#include <cstddef>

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
// The most memory that one multisample buffer may take; a picture that would need more is drawn a band of rows at a
// time. Zero restores the usual 32 MiB, in which 1280×720 is drawn whole.
void SetMultisampleBudget(size_t bytes);
// What the multisample buffers hold now, in bytes.
size_t MultisampleBytes();

}  // namespace Rendering
}  // namespace tamwick
