#pragma once

namespace tamwick::GuideBoatOrderMgr {

// The next part of the cargo boat's guide: the first once the boat has come, the second once a row is loaded. The part
// is stored as it starts, so a part that a restart breaks off is not played again.
void BeginGuide();
// Hooks the guide to the boat page's signal.
void Connect();

}  // namespace tamwick::GuideBoatOrderMgr
