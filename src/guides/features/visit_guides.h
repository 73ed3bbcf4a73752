#pragma once

#include "engine/base/math.h"
#include "engine/core/ref.h"
#include "guide_state/feature_guides.h"

// The guide of helping on a visit. It starts where the visit asks for it.
namespace tamwick {

class Node;

namespace GuideSpeedHeart {
// On a first visit, at a friend's growing tree: a tap on its marker speeds it up and brings hearts.
void BeginGuide(Vec3 treePos, Ref<Node> tree);
}  // namespace GuideSpeedHeart

}  // namespace tamwick
