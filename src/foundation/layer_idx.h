#pragma once

// The render layers that code assigns or casts rays against.
namespace tamwick::LayerIdx {

constexpr int LAYER_WATER = 4;
constexpr int LAYER_SCENE_RENDER_TEX = 8;
constexpr int LAYER_UI_RENDER_TEX = 9;
constexpr int LAYER_BUILDING_TREE = 10;
constexpr int LAYER_BUILDING_FARMLAND = 11;
constexpr int LAYER_BUILDING_GANLUCONG = 12;  // flower beds
constexpr int LAYER_INVISIBLE = 13;           // hit by rays, but left out by the town camera
constexpr int LAYER_HOUSE_WALL = 16;
constexpr int LAYER_HOUSE_FLOOR = 17;
constexpr int LAYER_HOUSE_FURNITURE = 18;
constexpr int LAYER_HOUSE_ROOM_SELECT = 19;

}  // namespace tamwick::LayerIdx
