#pragma once

#include "pack/sound/wave.h"
#include "pack/source/element.h"

namespace tamwick::pack {

class Build;

// A digest of the code that makes sound.
const char* SoundVersion();

// A <Sound> or <Music>, mixed and at its level.
Wave RenderSound(const Element& definition);
// <Sound> and <Music>, as Ogg Vorbis.
void PackSounds(Build& build);

}  // namespace tamwick::pack
