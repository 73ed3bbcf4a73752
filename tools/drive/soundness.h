#pragma once

#include <string>
#include <vector>

#include "save/player_data.h"

// What must hold of a town whatever was done to it. A check that fails throws a DriveFailure.
namespace tamwick::Soundness {

// The running game as a save would hold it. Saves.
PlayerDataFromLocal LiveSave();
// All that the player owns and that time alone does not change, a sorted line for each thing.
std::vector<std::string> Holdings(const PlayerDataFromLocal& data);
// The names of the feature blocks in which two saves differ.
std::vector<std::string> ChangedBlocks(const PlayerDataFromLocal& a, const PlayerDataFromLocal& b);

// The blocks in which a start changed its save and that nothing that happened since the save explains; the game has
// `friendsNow` friends at the moment.
std::vector<std::string> UnexplainedChanges(const PlayerDataFromLocal& file, const PlayerDataFromLocal& game,
                                            uint64_t now, int friendsNow);

// No count is negative, no two things share an id or a tile, and the save holds what the game shows.
void CheckTown();
// Straight after a start: the game holds what the file did.
void CheckReloaded();

}  // namespace tamwick::Soundness
