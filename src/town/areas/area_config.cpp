/*
 * Loads the two tables of the locked land and answers lookups in them. The rows live in storage
 * private to this code, which each DoInit empties and fills again, so a lookup before the first
 * load finds nothing. An unlock row is handed out as a pointer, not to be kept across another
 * DoInit, while looks are handed out as copies.
 */
#include "town/areas/area_config.h"

#include <fmt/format.h>

#include "foundation/convert_helper.h"
#include "foundation/table.h"

namespace tamwick {
namespace {

Table<AreaUnlockConfigUnit> g_Unlocks;
std::vector<UnlockAreaLookConfigUnit> g_Looks;

}  // namespace

void AreaUnlockConfigMgr::DoInit() {
    g_Unlocks = {};
    g_Unlocks.Load("TextAssets/area_unlock", "unlock_num", [](AreaUnlockConfigUnit& unlock, const TableRow& row) {
        unlock.m_UnlockNum = row.Int("unlock_num");
        unlock.m_LevelNeed = row.Int("level_need");
        unlock.m_UnlockTime = row.Int("unlock_time");
        // Slot counts from 1 along with the array, so the five entries come from item_need_1 and
        // item_num_1 up to item_need_5 and item_num_5.
        for (int slot = 1; ItemIDAndNumUnit & need : unlock.m_ItemNeedList) {
            need = {row.Int(fmt::format("item_need_{}", slot)), row.Int(fmt::format("item_num_{}", slot))};
            ++slot;
        }
    });
}

const AreaUnlockConfigUnit* AreaUnlockConfigMgr::GetConfigUnit(int unlockNum) { return g_Unlocks.Find(unlockNum); }

void UnlockAreaLookConfigMgr::DoInit() {
    g_Looks.clear();
    for (const TableRow& row : LoadRows("TextAssets/UnlockAreaLookConfig")) {
        const Vec2 pos = ConvertHelper::StringToVector2(row.String("pos"));
        g_Looks.push_back({pos.x, pos.y, row.String("model")});
    }
}

std::vector<UnlockAreaLookConfigUnit> UnlockAreaLookConfigMgr::GetConfigUnit(float x, float y, float w, float h) {
    std::vector<UnlockAreaLookConfigUnit> inside;
    for (const UnlockAreaLookConfigUnit& look : g_Looks) {
        // A look exactly on an edge shared by two rectangles belongs to neither.
        if (x < look.m_PosX && look.m_PosX < x + w && y < look.m_PosY && look.m_PosY < y + h) inside.push_back(look);
    }
    return inside;
}

}  // namespace tamwick
