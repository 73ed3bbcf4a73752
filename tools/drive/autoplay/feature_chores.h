#pragma once

#include <map>

namespace tamwick::Autoplay {

class Hands;

// The chores of the features that open past the first levels, each in a file of its own.

// beast_chores.cpp
bool TendBeasts(Hands& hands);

// boat_chores.cpp
bool LoadBoat(Hands& hands);

// collection_chores.cpp
bool ClaimCollections(Hands& hands);

// duck_chores.cpp
bool TradeWithDucks(Hands& hands);

// expedition_chores.cpp
bool GoOnExpeditions(Hands& hands);
// The room in the barn that the awards of the boat at the quay take; 0 while it is away.
int RoomForCargo();

// fishing_chores.cpp
bool GoFishing(Hands& hands);
// Buys the next pond once it can be paid for.
bool OpenPond(Hands& hands);
// Taps the fishing hut and checks that the island came.
void GoToIsland(Hands& hands);

// guest_chores.cpp
bool ServeGuest(Hands& hands);

// market_chores.cpp
bool BuyAtMarket(Hands& hands);
// What the orders, trains, task, barn and next piece of land wait for, by item.
std::map<int, int> Needs();
// The part of it that the barn does not hold.
std::map<int, int> Shortfalls();

// mine_chores.cpp
bool DigInMine(Hands& hands);

// tech_chores.cpp
bool RaiseTechnology(Hands& hands);

// tree_chores.cpp
bool PickGivingTree(Hands& hands);

// wonder_chores.cpp
bool BuyWonder(Hands& hands);
bool UseWonder(Hands& hands);
bool OpenWonderSlot(Hands& hands);

}  // namespace tamwick::Autoplay
