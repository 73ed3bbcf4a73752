#pragma once

// The guides of the academy and the wonders. Their flags are in guide_state/feature_guides.h.
namespace tamwick {

namespace GuideTechMgr {
void BeginGuide();
void DoDestroy();
}  // namespace GuideTechMgr

namespace GuideMiracleMgr {
void BeginGuide();
void DoDestroy();
}  // namespace GuideMiracleMgr

namespace GuideMiracleBuildingMgr {
// The wonder building page calls it, through its signal, the first time it shows.
void Begin();
void DoDestroy();
}  // namespace GuideMiracleBuildingMgr

}  // namespace tamwick
