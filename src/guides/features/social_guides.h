#pragma once

#include "guide_state/feature_guides.h"

// The friends page's tour, and the giving tree's.
namespace tamwick::GuideFriends {

// From level 5, once: the friend button, the five tabs, and the built-in friend's row.
void BeginGuide();
void DoDestroy();

}  // namespace tamwick::GuideFriends

namespace tamwick::GuideGivingTreeMgr {

// When the tree has grown its first fruit: the tree, a fruit, the level bar and what the next level brings. The tree's
// information page stays open at the end, and the town in the tree's mode.
void BeginGuide();
void DoDestroy();

}  // namespace tamwick::GuideGivingTreeMgr
