#pragma once

#include "engine/core/ref.h"

namespace tamwick {

class Node;

// How a page's tabs grow and shrink. `height` is the scale that the tab comes to rest at.
namespace TabMotion {

// Springs well past its height first.
void Select(const Ref<Node>& tab, float height);
void Deselect(const Ref<Node>& tab, float height);

}  // namespace TabMotion
}  // namespace tamwick
