#pragma once

#include "pack/data/catalogue.h"

namespace tamwick {
struct PlayerDataFromLocal;
}

// What the economy must keep to, beyond the checks on single columns. A broken rule is a fault of the build.
namespace tamwick::pack {

// Inputs come before their products and are worth less; nothing skips a level; every level brings something.
void CheckCatalogue(Build& build, const Catalogue& catalogue);
// The bands price every wait.
void CheckSpeedups(Build& build, const Element& table);
// Levels run from 1 without a gap, and only the last cannot be left.
void CheckLevels(Build& build, const Element& table);
// No building has more slots than its page has places for, and each further slot has a price.
void CheckSlots(Build& build, const Element& table);
// Every level from the first train's has orders enough for three lines, each with one to six seats and no gap.
void CheckTrainOrders(Build& build, const Element& table);
// The merchant's batches and the market's offers fit the 16 bits that the save keeps of their counts and prices.
void CheckMarketGoods(Build& build, const Element& itemTable);
// Counts through the first session, which hangs if any of its sums is off.
void CheckFirstSession(Build& build, const Catalogue& catalogue, const PlayerDataFromLocal& town, Place place);

}  // namespace tamwick::pack
