/*
 * Loads the townsfolk and their spoken lines from two text assets into tables in memory, and
 * answers lookups and weighted draws from them. Each DoInit empties its own table and fills it
 * again, so it has to run before a lookup can find a loaded row. The draws go through
 * DrawByWeight, where a weight of 0 bars an entry.
 */
#include "features/npc/townsfolk/npc_config.h"

#include <fmt/format.h>

#include "features/npc/townsfolk/draw_by_weight.h"
#include "foundation/table.h"

namespace tamwick {
namespace {

// Those who need more never come as guests.
constexpr int kHighestGuestLevelNeed = 15;

Table<NPCConfigUnit> g_People;
Table<DialogTextsConfigUnit> g_Lines;

// Slots count from 1, so slot 3 reads guest_reward_id_3 and the columns beside it. An item id of 0
// or less gives an empty reward of weight 0, which no draw can pick.
NPCGuestRewardUnit ReadReward(const TableRow& row, size_t slot) {
    const auto column = [&](std::string_view name) { return row.Int(fmt::format("{}_{}", name, slot)); };
    const int itemId = column("guest_reward_id");
    if (itemId <= 0) return {};
    return {itemId, column("min_guest_reward_num"), column("max_guest_reward_num"), column("guest_reward_weight")};
}

}  // namespace

void NPCConfigMgr::DoInit() {
    g_People = {};
    for (const TableRow& row : LoadRows(NPC_CONFIG_PATH)) {
        if (row.Int("id") <= 0) continue;
        NPCConfigUnit& npc = g_People.Reset(row.Int("id"));
        npc.m_Name = row.String("name");
        npc.m_Desc = row.String("desc");
        npc.m_Icon = row.String("icon");
        npc.m_SmallIcon = row.String("small_icon");
        npc.m_Pers = row.String("pers");
        npc.m_OrderTxt = row.String("order_text");
        npc.m_LevelNeed = row.Int("guest_level_need");
        npc.m_ShowWeight = row.Int("guest_show_weight");
        for (size_t i = 0; i < npc.m_GuestReward.size(); ++i) npc.m_GuestReward[i] = ReadReward(row, i + 1);
    }
}

const NPCConfigUnit* NPCConfigMgr::GetConfigUnit(int id) { return g_People.Find(id); }

NPCConfigUnit* NPCConfigMgr::NewConfigUnit(int id) { return g_People.Find(id) ? nullptr : &g_People.Reset(id); }

// With weights 10 and 30 for level needs 5 and 15, and 50 for a need of 16, the draw is out of 40:
// one in four for the first, nothing for the last. If the ignored person is the only candidate,
// the result is null.
const NPCConfigUnit* NPCConfigMgr::GetNPCConfigUnitByLevel(int, int ignoreNPCId) {
    return DrawByWeight(g_People.All(), [ignoreNPCId](const NPCConfigUnit& npc) {
        return npc.m_LevelNeed <= kHighestGuestLevelNeed && npc.m_Id != ignoreNPCId ? npc.m_ShowWeight : 0;
    });
}

// The result points into the row passed in, so it lives no longer than that row.
const NPCGuestRewardUnit* NPCConfigMgr::GetGuestSpecialReward(const NPCConfigUnit& row) {
    return DrawByWeight(row.m_GuestReward, [](const NPCGuestRewardUnit& reward) { return reward.m_Weight; });
}

void DialogTextsConfigMgr::DoInit() {
    g_Lines = {};
    for (const TableRow& row : LoadRows(DialogTexts_CONFIG_PATH)) {
        const int id = row.Int("text_id");
        if (id > 0) g_Lines.Reset(id) = {id, row.Int("pers_id"), row.String("string_id"), row.Int("show_type")};
    }
}

const DialogTextsConfigUnit* DialogTextsConfigMgr::GetConfigUnit(int id) { return g_Lines.Find(id); }

DialogTextsConfigUnit* DialogTextsConfigMgr::NewConfigUnit(int id) {
    if (g_Lines.Find(id)) return nullptr;
    DialogTextsConfigUnit& line = g_Lines.Reset(id);
    line.m_TextId = id;
    return &line;
}

}  // namespace tamwick
