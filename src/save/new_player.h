#pragma once

#include "save/save_codec.h"

namespace tamwick {

// Turns the template save into a new player's: its town, goods and money stay, and its progress goes.
void ResetForNewPlayer(PlayerDataFromLocal& data, const SaveLookups& lookups);
// Sets the counters of fields, factories and roads from the town that the record holds.
void CountTown(PlayerDataFromLocal& data, const SaveLookups& lookups);

}  // namespace tamwick
