#pragma once

// The guides of the museum and of the first story task. Their flags are in guide_state/feature_guides.h.
namespace tamwick {

namespace GuideCollectionMgr {
void BeginGuide();
void DoDestroy();
}  // namespace GuideCollectionMgr

namespace GuideFirstPlotTask {
void BeginGuide();
void DoDestroy();
}  // namespace GuideFirstPlotTask

}  // namespace tamwick
