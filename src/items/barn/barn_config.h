#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "foundation/item_unit.h"

namespace tamwick {

// One level of the barn.
struct BarnConfigUnit {
    int m_Level = 0;
    int m_Capacity = 0;
    bool m_UpgradeAble = false;
    std::vector<ItemIDAndNumUnit> m_ItemNeedList;  // handed in to leave this level; padded with empty entries
};

namespace BarnConfigMgr {

inline constexpr std::string_view BARN_CONFIG_PATH = "TextAssets/barn";

void DoInit();
// An empty row; null when the level is taken.
BarnConfigUnit* NewBarnConfigUnit(int lv);

const BarnConfigUnit* GetBarnConfigUnitByLv(int lv);
const BarnConfigUnit* GetBarnConfigUnitByCap(int capacity);
// Null only when the table is empty.
const BarnConfigUnit* GetNearestBarnConfigUnit(int lv);
const std::deque<BarnConfigUnit>& GetAllBarnConfigUnit();

}  // namespace BarnConfigMgr
}  // namespace tamwick
