#pragma once

// The guides of the roads and of the land still to be cleared. Their flags are in guide_state/feature_guides.h.
namespace tamwick {

namespace GuideRoad {
void BeginGuide();
void DoDestroy();
}  // namespace GuideRoad

namespace GuideLockGrassMgr {
void BeginGuide();
void DoDestroy();
}  // namespace GuideLockGrassMgr

// A second guide of the same kind, which only the developer launcher starts.
namespace GuideLockGrassMgr_2 {
void BeginGuide();
void DoDestroy();
}  // namespace GuideLockGrassMgr_2

}  // namespace tamwick
