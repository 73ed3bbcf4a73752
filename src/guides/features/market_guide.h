#pragma once

#include "guide_state/feature_guides.h"

namespace tamwick::GuideMarketMgr {

// Shows the player round the market once it opens: its stalls, the time to the next restock, the button that
// restocks at once, and the merchant. The market page stays open at the end.
void BeginGuide();
// Ends it, as the return to the login does.
void DoDestroy();

}  // namespace tamwick::GuideMarketMgr
