#pragma once

#include "pack/model/surface.h"
#include "pack/source/element.h"

namespace tamwick::pack {

// The attributes that every shape and group takes.
constexpr std::string_view PlacingAttributes =
    "pos rot scale count step turn mirror color color2 vary flat rough glow shore shadow center";

// A shape about its own origin, before `pos`, `rot` and `scale`.
Surface MakeShape(const Element& shape);
Surface MakeRoof(const Element& roof);

}  // namespace tamwick::pack
