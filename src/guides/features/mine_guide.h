#pragma once

#include "engine/scene/node.h"

namespace tamwick::GuideMineMgr {

inline constexpr float MOVE_TO_MINE_BUILDING_TIME = 2;
// Set by the arrow over the mine: the player has tapped it.
inline bool m_ClickConfirm = false;

// Flies to the mine once it opens, points at it, and on a tap opens the demonstration of its tools and ends. The mine
// itself opens when that page is closed.
void BeginGuide();
// The clay lesson, which nothing starts yet: over a clay cell of the mine page, the guide says why only the spade digs
// clay and shows it on the demonstration page.
void BeginClayGuide(int layerIdx, const Ref<Node>& clayCell);
void DoDestroy();
void OnClick();

}  // namespace tamwick::GuideMineMgr
