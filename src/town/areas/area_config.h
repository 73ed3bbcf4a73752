#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/item_unit.h"

namespace tamwick {

// What the player's nth area costs, whichever area that is.
struct AreaUnlockConfigUnit {
    int m_UnlockNum = 0;
    int m_LevelNeed = 0;
    std::array<ItemIDAndNumUnit, 5> m_ItemNeedList{};
    int m_UnlockTime = 0;  // seconds
};

namespace AreaUnlockConfigMgr {

void DoInit();
// Null when there is no such row.
const AreaUnlockConfigUnit* GetConfigUnit(int unlockNum);

}  // namespace AreaUnlockConfigMgr

// A model that belongs at a point of the locked land.
struct UnlockAreaLookConfigUnit {
    float m_PosX = 0;
    float m_PosY = 0;
    std::string m_Model;
};

namespace UnlockAreaLookConfigMgr {

void DoInit();
// The rows strictly inside the rectangle.
std::vector<UnlockAreaLookConfigUnit> GetConfigUnit(float x, float y, float w, float h);

}  // namespace UnlockAreaLookConfigMgr

}  // namespace tamwick
