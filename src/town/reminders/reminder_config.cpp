/*
 * Finds what one of the townsfolk says about goods in the store, and which picture goes with it. A
 * store id leads to a reminder row, the row to one of two dialogue lines, and the line to a text
 * or to its speaker's picture. A missing row anywhere along the way gives an empty string.
 */
#include "town/reminders/reminder_config.h"

#include "features/npc/townsfolk/npc_config.h"
#include "foundation/game_text.h"
#include "foundation/table.h"

namespace tamwick::BuildingReminderConfigMgr {
namespace {

using Moment = int BuildingReminderConfigUnit::*;
// These pointers to members pick the column, so one chain of lookups serves both the line before
// building and the one after.
constexpr Moment kBefore = &BuildingReminderConfigUnit::m_BuildTextId;
constexpr Moment kAfter = &BuildingReminderConfigUnit::m_BuildUpTextId;

Table<BuildingReminderConfigUnit> g_Reminders;

const DialogTextsConfigUnit* LineOf(int storeId, Moment moment) {
    const BuildingReminderConfigUnit* reminder = GetConfigUnitByStoreId(storeId);
    return reminder ? DialogTextsConfigMgr::GetConfigUnit(reminder->*moment) : nullptr;
}

std::string TextOf(int storeId, Moment moment) {
    const DialogTextsConfigUnit* line = LineOf(storeId, moment);
    return line ? GameConfig::GetString(line->m_StringId) : "";
}

std::string PictureOf(int storeId, Moment moment, std::string NPCConfigUnit::* picture) {
    const DialogTextsConfigUnit* line = LineOf(storeId, moment);
    const NPCConfigUnit* speaker = line ? NPCConfigMgr::GetConfigUnit(line->m_PersId) : nullptr;
    return speaker ? speaker->*picture : "";
}

}  // namespace

void DoInit() {
    // Starting from an empty table keeps rows of an earlier load from staying.
    g_Reminders = {};
    for (const TableRow& row : LoadRows("TextAssets/building_reminder")) {
        const int tipId = row.Int("tip_id");
        if (tipId <= 0) continue;
        // The values go in by position, so their order must match the struct's fields.
        g_Reminders.Reset(tipId) = {tipId, row.Int("build_text_id"), row.Int("buildup_text_id"), row.Int("goods_id")};
    }
}

// The table is keyed by tip id, so a store id needs a search. The pointer must not be kept over
// another DoInit, which replaces the table.
const BuildingReminderConfigUnit* GetConfigUnitByStoreId(int storeId) {
    return g_Reminders.FindIf([storeId](const BuildingReminderConfigUnit& row) { return row.m_GoodsId == storeId; });
}

std::string GetSmallIconByStoreId_InBeforeBuild(int storeId) {
    return PictureOf(storeId, kBefore, &NPCConfigUnit::m_SmallIcon);
}

std::string GetPersByStoreId_InBeforeBuild(int storeId) { return PictureOf(storeId, kBefore, &NPCConfigUnit::m_Pers); }

std::string GetPersByStoreId_InAfterBuild(int storeId) { return PictureOf(storeId, kAfter, &NPCConfigUnit::m_Pers); }

std::string GetBuildTextByStoreId_InBeforeBuild(int storeId) { return TextOf(storeId, kBefore); }

std::string GetBuildTextByStoreId_InAfterBuild(int storeId) { return TextOf(storeId, kAfter); }

}  // namespace tamwick::BuildingReminderConfigMgr
