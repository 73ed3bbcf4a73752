#pragma once

#include "pack/data/catalogue.h"

// The tables that follow from the catalogue and the curves, each as a <Table> element.
namespace tamwick::pack {

constexpr int FirstOrderId = 10005;

Element ItemTable(const Catalogue& catalogue);
Element BuildingTable(const Catalogue& catalogue);
Element StoreTable(const Catalogue& catalogue);
Element LevelTable(const Catalogue& catalogue);
Element BarnTable(const Catalogue& catalogue);
Element SpeedupTable();
Element AreaTable(const Catalogue& catalogue, int areaCount);
Element OrderTable(const Catalogue& catalogue);
// The three lines open at these levels.
constexpr int TrainLineLevels[] = {6, 20, 28};
Element TrainOrderTable(const Catalogue& catalogue);
Element TrainSettingTable();

// What the first of a building costs in the store.
Stack FirstPrice(const Catalogue& catalogue, const Building& building);
// The order that the first session sends.
std::vector<Stack> FirstOrderNeeds();

// The text keys of a name and a description.
std::string NameKey(const Item& item);
std::string DescriptionKey(const Item& item);
std::string NameKey(const Building& building);
std::string DescriptionKey(const Building& building);

}  // namespace tamwick::pack
