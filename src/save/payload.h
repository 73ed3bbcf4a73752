#pragma once

#include "save/save_codec.h"
#include "save/save_stream.h"

// The layout of a save's payload. New data goes at the very end, so that older saves still load.
namespace tamwick::Payload {

// The head up to the password, the whole head, and all that follows the head.
void Account(SaveStream& io, PlayerDataFromLocal& data);
void Head(SaveStream& io, PlayerDataFromLocal& data);
void Body(SaveStream& io, PlayerDataFromLocal& data, const SaveLookups& lookups);

void Building(SaveStream& io, BuildingUnitData& building, const SaveLookups& lookups);
// Also the whole payload of a sample house.
void House(SaveStream& io, PlayerDataFromLocal& data);
void Furniture(SaveStream& io, FurnitureUnit& piece);
void Room(SaveStream& io, RoomUnit& room);

}  // namespace tamwick::Payload
