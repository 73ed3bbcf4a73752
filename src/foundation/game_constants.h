#pragma once

#include <array>
#include <string_view>

#include "engine/base/math.h"

// Tuning that several features share. Times are seconds, angles degrees; a zoom runs from 0 (in) to 1 (out).
namespace tamwick::GameConfig {

// Where the camera looks on arriving.
inline const Vec3 CAMERA_LOOK_DEFAULT_POS{48.99853f, 0, 43.58116f};
inline const Vec3 CAMERA_LOOK_GUIDE1_POS{48.99853f, 0, 43.58116f};
inline const Vec3 CAMERA_FISHING_LOOK_DEFAULT_POS{20.17f, 0, -56};
inline const Vec3 CAMERA_SCIENCE_LOOK_DEFAULT_POS{126.5336f, 0, -46.65701f};

// The first entry into the town.
inline constexpr float CAMERA_DEFAULT_ZOOM_FROM = 0.5f;
inline constexpr float CAMERA_DEFAULT_ZOOM_TO = 0.256f;
inline constexpr float CAMERA_TRAIN_AWARD_ZOOM_TO = 0.25f;
inline constexpr float CAMERA_GIVINGTREE_ZOOM_TO = 0.39f;
inline constexpr float CAMERA_NEWBIE_GUIDE_ZOOM_TO = 0.2f;
inline constexpr float CAMERA_DEFAULT_FADEOUT_TIME = 0.6f;
inline constexpr float CAMERA_DEFAULT_FADEIN_TIME = 1.8f;
inline constexpr float CAMERA_DEFAULT_CLOSED_TIME = 0.2f;

inline constexpr float ROAD_THINKNESS = 0.06f;
// The turn that makes a flat sprite face the camera.
inline constexpr float SPRITE_X_ANGLE = 30;
inline constexpr float SPRITE_Y_ANGLE = 45;
inline constexpr float CROP_SWING = 3;
inline constexpr float FRUIT_TREE_SWING = 0.6f;
// Whether locked land can be picked up and moved.
inline constexpr bool AllowEditBuildingUnlockGrass = false;

inline const Vec2 TIME_LABEL_UI_SCALE_RANGE{0.51f, 1};
inline constexpr Color TXT_NUM_COLOR_ENOUGH{0.07f, 0.956f, 0.07f, 1};
inline constexpr Color TXT_NUM_COLOR_NOT_ENOUGH = Color::White();
inline constexpr float FUNCTION_TIP_DURATION = 12;
inline constexpr float FUNCTION_TIP_INTERVAL = 5;
inline constexpr float BIG_HEAD_TIP_DELAY_HIDE = 4;
inline constexpr float ACHI_TIP_DELAY_HIDE = 6;

// Names of objects that take taps.
inline constexpr std::string_view BUILDING_LUCKCHEST_AIRBALLOON = "LuckChestAirballoonCollider";
inline constexpr std::string_view BUILDING_GIFT_AIRBALLOON = "GiftAirballoonCollider";
inline constexpr std::string_view BUILDING_ORDER_LIST = "OrderListCollider";
inline constexpr std::string_view BUILDING_ADVENTURE = "AdventureCollider";
inline constexpr std::string_view BUILDING_FISH_HUNTER = "FishHunterCollider";

inline constexpr int ROAD_GUIDE_LEVEL = 7;
inline constexpr int UNLOCK_GRASS_GUIDE_LEVEL = 7;
inline constexpr uint32_t MAIN_BUILDING_UPGRADE_NEED_STAR = 4;

// Where the product boxes stand on a factory's belt, and on a smelter's.
inline constexpr std::array<float, 7> box_TargetPosX = {9.5f, 8, 7, 6, 5, 4, 3};
inline constexpr std::array<float, 5> box_TargetPosX_YeLian = {9.5f, 8, 6.7f, 5.4f, 4.1f};
inline constexpr float box_TargetPosY = 0.82f;
inline const Vec2 box_FinishPos{9.5f, 4};

}  // namespace tamwick::GameConfig
