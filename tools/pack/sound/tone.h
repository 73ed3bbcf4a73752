#pragma once

#include "pack/sound/wave.h"
#include "pack/source/dice.h"
#include "pack/source/element.h"

namespace tamwick::pack {

// Synthesises a <Tone>, with all its repeats, into the mix.
void AddTone(Wave& mix, const Element& tone, Dice& dice);

}  // namespace tamwick::pack
