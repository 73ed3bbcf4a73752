#pragma once

#include "town/map/tile_unit.h"

// The sounds of nature behind the town: birds while the camera shows land, waves while it shows open water.
namespace tamwick::GameConfig {

// Replaces a check that is running.
void StartCheckAndPlayEvtSound();
// What is playing goes on to its end.
void StopEvtSound();

// One clip, other than the one played last.
void PlayLandEnvSound();
void PlayWaterEnvSound();
// These fade out.
void StopLandEnvSound();
void StopWaterEnvSound();

// The lake has no waves.
bool IsLakeArea(TilePos tile);

}  // namespace tamwick::GameConfig
