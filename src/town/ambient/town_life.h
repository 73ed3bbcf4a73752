#pragma once

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {
class Building;
}

// The small scenes that make the town look alive. Each Start replaces its own running check; what that one sent on its
// way ends by itself.
namespace tamwick::GameConfig {

inline constexpr float SEABIRD_HEIGHT = 18;

// These are made once, and know their own places in the sea.
void CreateWhale();
void CreateDiver();
// The boy on the platform, who waves to the trains once they run.
void ShowZhanTaiNpc(bool shown);

void StartCheckAndPlayFishJumpWater();
void StartCheckAndPlaySeabird();
// The gulls in the air are gone at once: for a change of scene behind a black screen.
void SendSeabirdsAway();
// Animals come to locked areas, and leave them, only out of view.
void StartCheckUnlockAreaAnimals();

// Now and then an idle producer snores.
void StartCheckAndPlayBuildingZZZZZ();
void PlayBuildingZZZZZ(const Ref<Building>& building, Vec3 position);

}  // namespace tamwick::GameConfig
