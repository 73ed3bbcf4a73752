#pragma once

#include "engine/base/bytes.h"
#include "foundation/ids.h"
#include "foundation/simple_xml.h"
#include "save/save_codec.h"

// The built-in content as those who make a save need it: before the game starts, and without its managers.
namespace tamwick::BuiltIn {

// Throws.
[[noreturn]] void Refuse(const std::string& why);

Bytes Asset(std::string_view name);
const std::vector<TableRow>& Rows(std::string_view table);
const TableRow* BuildingRow(int id, int level);
SaveLookups Lookups();

// Adds a finished, idle building.
BuildingUnitData& AddBuilding(PlayerDataFromLocal& data, int configId, int x, int y);

}  // namespace tamwick::BuiltIn
