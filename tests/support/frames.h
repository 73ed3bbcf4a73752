#pragma once

#include <filesystem>

#include "engine/base/time.h"

// For tests of parts of the game, without the whole of it. Every test starts on this clock, with a seeded
// generator and an empty data folder of its own.
namespace tamwick {

// Called once, by main.
void UseFreshSurroundings();

VirtualTime& TestClock();
// Frames of a sixtieth of a second, not drawn.
void RunFrames(int count = 1);
void RunSeconds(float seconds);
// An empty folder that is removed when the test ends.
std::filesystem::path MakeTempFolder();

}  // namespace tamwick
