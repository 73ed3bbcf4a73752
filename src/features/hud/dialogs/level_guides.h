#pragma once

namespace tamwick {

// Marks the guides of the features that open at exactly this level, to start when the game is next idle.
void ArmGuidesOfLevel(int level);

}  // namespace tamwick
