#pragma once

#include "guide_state/feature_guides.h"

namespace tamwick::GuideCoop {

// Shows the player the guild hall once the guild opens: the camera flies to the hall, the player taps it, and the
// guide points at founding a guild and at the guild's mail. Nothing in the game starts it while the guild is hidden.
void BeginGuide();
// Ends it, as the return to the login does.
void DoDestroy();

}  // namespace tamwick::GuideCoop
