#pragma once

#include "engine/base/math.h"
#include "ui/events/listeners.h"

namespace tamwick {

class Building;
class ScheduleLabel;

// What hangs over work that takes time: a label with the time left or, while the place is selected, the offer to
// finish at once. Either may be missing, as both are without a HUD.
namespace WorkLabels {

Ref<ScheduleLabel> CreateTimeLabel(const Ref<Node>& over, Vec3 offset);
// It takes the label's place.
Ref<Node> CreateSpeedUpUI(const Ref<Building>& building, const Ref<ScheduleLabel>& label, VoidPointerDelegate onBuy);
// Plays it out, and destroys it.
void HideSpeedUpUI(const Ref<Node>& speedUpUI);
void Update(const Ref<ScheduleLabel>& label, const Ref<Node>& speedUpUI, Vec3 origin, int secondsLeft, float progress);

}  // namespace WorkLabels
}  // namespace tamwick
