#pragma once

#include "engine/gfx/pixels.h"
#include "pack/source/element.h"
#include "pack/source/palette.h"

namespace tamwick::pack {

// In canvas units.
Vec2 CanvasSize(const Element& sprite);

// Spells out a sprite's `emoji` and `model` attributes as children, and its short gradients as SVG.
void ExpandShorthands(Element& sprite, const Palette& palette);

// The picture of a sprite whose shorthands, colours and models are resolved.
Pixels Paint(const Element& sprite);

// The picture of a whole SVG document. A fault is laid at `place`.
Pixels RenderSvg(const std::string& svg, Vec2i size, Place place = {});

}  // namespace tamwick::pack
