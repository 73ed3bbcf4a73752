/*
 * Loads what each wonder slot takes to open, a level and up to three items, into one table keyed
 * by slot number, which the wonder page and the unlock dialog read.
 */
#include "features/progression/wonders/miracle_slot_config.h"

#include <fmt/format.h>

#include "foundation/table.h"

namespace tamwick {
namespace {

Table<MiracleSlotConfig> g_Slots;

}  // namespace

namespace MiracleSlotConfigMgr {

void DoInit() {
    g_Slots = {};
    for (const TableRow& row : LoadRows(MIRACLE_SLOT_CONFIG_PATH)) {
        const int slot = row.Int("magic_slot_id");
        if (slot <= 0) continue;
        MiracleSlotConfig& config = g_Slots.Reset(slot);
        config.m_unLockLv = row.Int("unlock_level");
        for (int k = 1; k <= 3; ++k) {
            // Columns count from 1 and the array from 0: unlock_need_id_1 fills entry 0.
            config.m_UnlockNeedItemList[k - 1] =
                row.Item(fmt::format("unlock_need_id_{}", k), fmt::format("unlock_need_num_{}", k));
        }
    }
}

const MiracleSlotConfig* GetMiracleSlotConfigUnit(int slotNumber) { return g_Slots.Find(slotNumber); }

MiracleSlotConfig* NewMiracleSlotConfigUnit(int slotNumber) {
    return g_Slots.Find(slotNumber) ? nullptr : &g_Slots.Reset(slotNumber);
}

}  // namespace MiracleSlotConfigMgr
}  // namespace tamwick
