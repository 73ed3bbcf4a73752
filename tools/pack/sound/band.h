#pragma once

#include "pack/sound/score.h"
#include "pack/sound/wave.h"

namespace tamwick::pack {

// Plays a score on the installed sound font, until its last note has died away. `reverb` is from 0 to 1.
Wave Perform(const Score& score, float reverb);

}  // namespace tamwick::pack
