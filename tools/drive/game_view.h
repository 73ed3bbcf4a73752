#pragma once

#include <string>

#include "drive/target.h"

namespace tamwick {

class Building;
class Driver;

// The nth standing building of a table id, in the order they were put up.
Ref<Building> FindBuilding(int configId, int nth = 0);
Target BuildingOf(int configId, int nth = 0);
// The middle of a tile of the town's ground.
Target TileAt(int x, int y);

// What the driver knows of the game itself.
namespace GameView {

// The town stands, and the way into it is over.
bool InTown();
void WaitForTown(Driver& driver);
// Drags the town until the target is near the middle of the screen.
void PanTo(Driver& driver, const Target& target);
std::string StateJson();

}  // namespace GameView
}  // namespace tamwick
