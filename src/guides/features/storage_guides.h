#pragma once

// The guides of the barn and the hive. Their flags are in guide_state/feature_guides.h.
namespace tamwick {

namespace GuideBarnFull {
void BeginGuide();
void DoDestroy();
}  // namespace GuideBarnFull

namespace GuideHiveMgr {
// Does nothing but bring the HUD's buttons back when a flower bed stands already.
void BeginGuide();
void DoDestroy();
// The hive's menu has opened while the guide runs.
void ConnectSignals();
}  // namespace GuideHiveMgr

}  // namespace tamwick
