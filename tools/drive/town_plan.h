#pragma once

#include <span>

#include "town/map/tile_unit.h"

// The plan of a grown town: streets every seventh tile, and between them blocks that are each given over to one use.
namespace tamwick::TownPlan {

// What a tile is meant for. A larger lot is marked on its lowest tile, and the rest of it is `Covered`.
enum class Lot : char {
    Lawn = '.',
    Covered = '+',
    Lane = ':',
    Street = '#',

    Hall = 'H',
    Barn = 'B',
    Large = 'C',  // civic buildings, wonders and the big workshops
    Workshop = 'W',
    Pen = 'P',
    Sign = 'S',
    Field = 'f',
    Tree = 't',
    Bush = 'b',
    Hive = 'V',
    FlowerBed = 'v',

    Centrepiece = 'O',
    Cottage = 'K',
    Landmark = 'L',
    Fair = 'R',
    Fence = '-',
    Hedge = 'h',
    Flowers = '*',
    ShadeTree = 'p',
    Lamp = 'l',
    Bench = 'n',
    Hay = 'y',
    Scarecrow = 'c',
    Ornament = 'o',
};

// From one street to the next.
constexpr int PITCH = 7;
// The town grows outwards from here.
constexpr TilePos MIDDLE{34, 33};

Lot LotAt(TilePos tile);
// The building ids that suit a lot of decoration; none for other lots.
std::span<const int> DecorationsFor(Lot lot);

}  // namespace tamwick::TownPlan
