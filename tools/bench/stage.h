#pragma once

#include <functional>

#include "drive/target.h"
#include "save/player_data.h"

namespace tamwick {
class Driver;
}

// What stands and moves in the benchmark's town besides its buildings, so that every frame pays for it.
namespace tamwick::bench {

// A guest on the way in, and every pond of the fishing island open, some with a net out and some with a catch
// waiting in its boat.
void Populate(PlayerDataFromLocal& data);
// Throws unless the boat is at the quay, a guest and a beast stand in the town and townsfolk walk about. A town built
// over every tile leaves a beast nowhere to stand.
void CheckTheTownIsLived(Driver& game, bool hasRoomForBeasts = true);
// Each of the three lines takes a new train and sends it off at once, so that all three are on the move for a while.
void SendTrainsOff();

// Where the trains wait for their loads.
Target Station();
// The cargo boat, the guest and a beast, in the order in which a lap passes them, each with a name for its picture.
std::vector<std::pair<std::string, Target>> Sights();

// Over the hut to the island, whose boats then show, and back.
void GoToIsland(Driver& game);
void ComeHome(Driver& game);

}  // namespace tamwick::bench
