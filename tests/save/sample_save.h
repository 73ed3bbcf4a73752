#pragma once

#include "save/save_codec.h"

namespace tamwick {

inline constexpr int SAMPLE_NET = 1044;

// Knows the buildings and tools of FullSave.
SaveLookups SampleLookups();
// Every section in use, with every branch of its layout taken.
PlayerDataFromLocal FullSave();

}  // namespace tamwick
