#pragma once

#include "engine/gfx/pixels.h"
#include "pack/source/element.h"

namespace tamwick::pack {

// The shapes inside a <model>, fitted into a picture. It is drawn here, so that building the game needs no graphics.
Pixels ModelPicture(const Element& model, Vec2i size);

}  // namespace tamwick::pack
