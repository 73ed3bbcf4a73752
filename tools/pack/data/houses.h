#pragma once

#include <string_view>

#include "pack/source/element.h"

namespace tamwick {
struct PlayerDataFromLocal;
}

namespace tamwick::pack {

class Build;

// Makes the tables of the <Piece>s and <RoomStyle>s, and a signed file of every <House>.
void PackHouses(Build& build);
// Gives a save the rooms and furniture of the <House> of that name.
void Furnish(Build& build, PlayerDataFromLocal& save, std::string_view houseName, Place askedAt);

}  // namespace tamwick::pack
