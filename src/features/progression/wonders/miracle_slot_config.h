#pragma once

#include <array>
#include <string_view>

#include "foundation/item_unit.h"

namespace tamwick {

// What opening one of the five wonder slots takes.
struct MiracleSlotConfig {
    int m_Id = 0;  // slot number, 1 to 5
    int m_unLockLv = 0;
    std::array<ItemIDAndNumUnit, 3> m_UnlockNeedItemList{};  // entries without an id or a count cost nothing
};

namespace MiracleSlotConfigMgr {

inline constexpr std::string_view MIRACLE_SLOT_CONFIG_PATH = "TextAssets/wonder_settings";

void DoInit();
// By slot number, 1 to 5; null when there is no such row.
const MiracleSlotConfig* GetMiracleSlotConfigUnit(int slotNumber);
// A new row; null when there is one.
MiracleSlotConfig* NewMiracleSlotConfigUnit(int slotNumber);

}  // namespace MiracleSlotConfigMgr
}  // namespace tamwick
