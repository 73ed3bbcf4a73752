#pragma once

#include <map>
#include <string>

#include "engine/base/bytes.h"

namespace tamwick::Fuzz {

// What the game's resources hold for the next table reads: a table by its path, such as "TextAssets/fish_all".
// Any other path is missing.
void ServeTables(std::map<std::string, Bytes, std::less<>> tables);

}  // namespace tamwick::Fuzz
