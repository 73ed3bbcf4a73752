#pragma once

#include "engine/core/ref.h"

namespace tamwick {
class UIPTrain;
}

// The first train: the player loads every seat, finishes the trip for a diamond and sweeps up the awards.
namespace tamwick::GuideTrainCenterMgr {

// On the open page, or from the town with none.
void Begin(Ref<UIPTrain> page);
void DoDestroy();

}  // namespace tamwick::GuideTrainCenterMgr
