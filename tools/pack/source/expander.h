#pragma once

#include <vector>

#include "pack/source/element.h"
#include "pack/source/library.h"

namespace tamwick::pack {

// What a top-level element stands for once its parts, repeats, conditions and expressions are worked out.
std::vector<Element> Expand(const Element& element, const Library& library);

// Applies an <At> to a node: sets attributes on, adds children to or removes the node that its path names.
void ApplyChange(Element& root, Element change);

}  // namespace tamwick::pack
