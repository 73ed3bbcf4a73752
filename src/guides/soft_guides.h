#pragma once

#include "guide_state/tutorial.h"

// The hints that point at something without taking the game over: the tour of the town hall, and the way to a row of
// the store. They leave GuideMgr::pWasBeginGuide alone.
namespace tamwick::GuideSoftStepMgr {

void ConnectSignals();
// Points at the town hall. The tour goes on when the player opens it.
void BeginPlayerPhotoGuide();

}  // namespace tamwick::GuideSoftStepMgr
