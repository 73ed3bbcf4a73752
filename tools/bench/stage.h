#pragma once

#include <functional>

#include "drive/target.h"
#include "save/player_data.h"

namespace tamwick {
class Driver;
}

// What stands and moves in the benchmark's town besides its buildings, so that every frame pays for it.
namespace tamwick::bench {

// Where the stage puts a bottle in the mine: its layer, and its place in the layer from 1.
struct MineCell {
    int layer;
    int pos;
};
inline constexpr MineCell kBottle{1, 3};

// A guest on the way in; every pond of the fishing island open, some with a net out, one of them drawn in, and some
// with a catch waiting in its boat; the voyage's boat back with its awards; a mine with a bottle in reach and its
// detonators used up; a kit for sale at the market's fourth stall; a thank mail at the town hall.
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
