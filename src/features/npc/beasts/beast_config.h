#pragma once

#include <string_view>
#include <vector>

#include "foundation/item_unit.h"
#include "town/building/building_config.h"

namespace tamwick {

// A wild beast, what it brings when fed or driven off, and how often it comes.
struct BeastConfigUnit {
    int m_BeastId = 0;
    int m_UnlockLevel = 0;
    int m_ShowWeight = 0;
    // Both ends included.
    int m_FeedRewardMinNum = 0;
    int m_FeedRewardMaxNum = 0;
    std::vector<ItemIDAndNumAndWeightUnit> m_FeedRewardItem;
    int m_DriveRewardMinNum = 0;
    int m_DriveRewardMaxNum = 0;
    std::vector<ItemIDAndNumAndWeightUnit> m_DriveRewardItem;
};

enum class EBeastOrderType { None = 0, FEED_TYPE = 1, DRIVE_TYPE = 2 };

// The goods that feed a beast or drive it off, and how long that takes.
struct BeastOrderConfigUnit {
    int m_OrderId = 0;
    EBeastOrderType m_OrderType = EBeastOrderType::None;
    int m_UnlockLevel = 0;
    int m_OrderNeedTi = 0;
    std::vector<ItemIDAndNumUnit> m_NeedItem;
};

namespace BeastConfigMgr {

inline constexpr std::string_view CONFIG_SETTINGS_PATH = "TextAssets/beast_settings";
inline constexpr std::string_view CONFIG_ORDERS_PATH = "TextAssets/beast_orders";

void DoInit();
// Null when there is no such row.
const BeastConfigUnit* GetSettingConfigUnit(int beastId);
const BeastOrderConfigUnit* GetOrderConfigUnit(int orderId);

// Draws among what the level allows; null when nothing qualifies.
const BeastConfigUnit* GetRandomBeastConfig(int playerLevel);
const BeastOrderConfigUnit* GetRandomFeedOrderConfig(int playerLevel);
const BeastOrderConfigUnit* GetRandomDriveOrderConfig(int playerLevel);

// The rewards of a feeding or a driving, each entry of the pool at most once; empty for an unknown beast.
std::vector<ItemIDAndNumUnit> CalFeedAwardItems(int beastId);
std::vector<ItemIDAndNumUnit> CalDriveAwardItems(int beastId);

// Beasts 64001 to 64010 stand as buildings 4001 to 4010; anything else has none, 0.
int GetBuildingConfigIdByBeastId(int beastId);
int GetBeastIdByBuildingConfigId(int configId);

}  // namespace BeastConfigMgr
}  // namespace tamwick
