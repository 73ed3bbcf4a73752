#pragma once

// What the first session makes of a drag from the item strip: its demonstrations stop while the player tries, and
// start again if the step is not done.
namespace tamwick::StripTutorial {

bool IsSowing();
void OnDragBegan();
// `isSure`: the icon was dropped outside the strip. `workedOnTown`: it sowed, harvested or picked something.
void OnDragEnded(bool isSure, bool workedOnTown);
void ReportFieldsDone();
void OnReleased();

}  // namespace tamwick::StripTutorial
