#pragma once

namespace tamwick::GuideMineMgr {

inline constexpr float MOVE_TO_MINE_BUILDING_TIME = 2;
// Set by the arrow over the mine: the player has tapped it.
inline bool m_ClickConfirm = false;

// Flies to the mine once it opens, points at it, and on a tap opens the demonstration of its tools and ends. The mine
// itself opens when that page is closed.
void BeginGuide();
void DoDestroy();
void OnClick();

}  // namespace tamwick::GuideMineMgr
