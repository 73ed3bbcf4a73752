#pragma once

#include "guide_state/feature_guides.h"

namespace tamwick {

namespace GuideScienceStation {
// Takes the player out to sea when the science station opens: the station, the first island, its points, and the
// load page with a copper bar to drag onto the boat. It ends early when there is no island to show.
void BeginGuide();
void DoDestroy();
}  // namespace GuideScienceStation

namespace GuideScienceFriendBoat {
// Points at the empty berth of the help boat once the moorage can be built, and opens the page that builds it.
void BeginGuide();
void DoDestroy();
}  // namespace GuideScienceFriendBoat

}  // namespace tamwick
