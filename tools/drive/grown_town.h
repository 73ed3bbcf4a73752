#pragma once

#include "save/player_data.h"

namespace tamwick {

// How much a grown town holds; 0 is whatever suits its level. Locked areas do not count as buildings. Buildings for
// which the town has no room stand on the scenery and the sea around it.
struct TownSize {
    int buildings = 0;
    int roads = 0;
};

// Clears the land that the save's level allows and lays out on it, along a grid of streets, all that the store sells
// by then. Everything is at work, at some stage of it, and the story has come as far as the level brings it. The same
// level and size give the same town.
void GrowTown(PlayerDataFromLocal& data, TownSize size);

}  // namespace tamwick
