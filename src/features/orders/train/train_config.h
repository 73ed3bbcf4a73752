#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "foundation/item_unit.h"

namespace tamwick {

// One train order: what each seat asks for. The seats are the needs before the first empty one.
struct TrainOrderConfigUnit {
    int m_Id = 0;
    int m_LevelNeed = 0;
    std::array<ItemIDAndNumUnit, 8> m_ItemNeed{};
    std::array<int, 4> m_BuildingNeed{};

    int SeatCount() const;
};

// One train line and the level that opens it.
struct TrainSettingConfigUnit {
    int m_LineId = 0;
    int m_LevelNeed = 0;
};

// The orders that trains carry and the levels that open the three lines.
namespace TrainConfigMgr {

inline constexpr std::string_view TRAIN_ORDERS_CONFIG_PATH = "TextAssets/train_orders";
inline constexpr std::string_view TRAIN_SETTING_CONFIG_PATH = "TextAssets/train_settings";
// The settings rows of lines 1, 2 and 3 are this plus the line.
inline constexpr int SCENE_SETTING_BASE_ID = 70000;
inline constexpr int LINE_COUNT = 3;

void DoInit();
const TrainOrderConfigUnit* GetTrainOrderConfigUnit(int id);
const TrainSettingConfigUnit* GetSettingConfigUnit(int id);
// Null for a line outside 1 to 3, or when its row is missing.
const TrainSettingConfigUnit* GetTrainSceneSettingConfigUnit(int sceneIdx);
std::vector<const TrainOrderConfigUnit*> GetAllOrderConfigUnit();
// An order of the player's level or one of the four below it, not the first line's level or lower, and none of the
// excluded; null when the drawn level has nothing left.
const TrainOrderConfigUnit* GetNewOrder(int playerLvl, int exclude1, int exclude2, int exclude3);

}  // namespace TrainConfigMgr
}  // namespace tamwick
