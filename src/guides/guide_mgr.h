#pragma once

#include "guide_state/guide_mgr.h"

// How a guide or a chapter takes the town over, and gives it back.
namespace tamwick::GuideMgr {

// Clears the stage for a chapter or a part of the first session: no selection, tips, buttons or townsfolk, and all
// locks on.
void InitGuidePlot();

// Raises pWasBeginGuide, locks the camera and has every frame drawn.
void HoldTown();
// Undoes that. Under a modal page the camera stays locked until the page closes.
void ReleaseTown();
// The building store, edit mode and the barn.
void LockMenus(bool locked);
// The face on the HUD's left edge that asks for a building.
void HideLeftNpcTip();
// Takes away the selection, bubble tips, balloons and bottom buttons.
void ClearDistractions();

// Marks how far a new player has come, from 1 to 16.
void ReportStep(int step);

}  // namespace tamwick::GuideMgr
