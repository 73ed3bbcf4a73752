/*
 * Keeps the two expedition tables in memory and makes the random draws from them. DoInit empties
 * both tables and fills them from the text assets; the getters then give pointers to the stored
 * rows, or null for an unknown key. The draw functions change no row: they pick an island kind or
 * a spot, or turn a row's odds, counts and weights into concrete items. Before DoInit the tables
 * are empty and no island can be drawn.
 */
#include "features/expedition/expedition_config.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/base/random.h"
#include "foundation/game_text.h"
#include "foundation/table.h"
#include "foundation/weighted_draw.h"
#include "items/item_config.h"

namespace tamwick {
namespace {

Table<ExpeditionBasicConfig> g_Basic;
Table<ExpeditionIslandConfig> g_Islands;

ItemIDAndNumAndOddsUnit Odds(const TableRow& row, std::string_view id, std::string_view num, std::string_view odds) {
    return {row.Int(id), row.Int(num), row.Float(odds)};
}

bool Hit(float chance) { return Random::Value() < chance; }

}  // namespace

std::string ExpeditionIslandConfig::pName() const { return GameConfig::GetString(m_Name); }
std::string ExpeditionIslandConfig::pDesc() const { return GameConfig::GetString(m_Desc); }

// Entry for entry this must match ShownAwardOdds, as the two arrays belong together by index. The
// odds are the table's own, without the bonuses that the draws add.
std::array<int, 4> ExpeditionIslandConfig::ShownAwardIds() const {
    return {m_BonusItem1.m_ItemId, m_LuckyBonusItem2.m_ItemId, m_LuckyBonusItem3.m_ItemId, m_SpecialBonusItem.m_ItemId};
}

std::array<float, 4> ExpeditionIslandConfig::ShownAwardOdds() const {
    return {m_BonusItem1.m_Odds, m_LuckyBonusItem2.m_Odds, m_LuckyBonusItem3.m_Odds, m_SpecialBonusItem.m_Odds};
}

namespace ExpeditionIslandConfigMgr {

void DoInit() {
    // Emptied first because the functions that make a row refuse a key that already has one: the
    // first row of a key stands, so a second load would otherwise keep the old values. Take row
    // pointers from the getters again after this call.
    g_Basic = {};
    g_Islands = {};
    LoadBasic();
    LoadIsland();
}

void LoadBasic() {
    for (const TableRow& row : LoadRows(BASIC_CONFIG_PATH)) {
        const int count = row.Int("island_num");
        if (count < 0) continue;
        ExpeditionBasicConfig* basic = NewBasicConfigUnit(count);
        if (!basic) continue;
        basic->m_RefreshTime = row.Int("refresh_time");
        basic->m_RefreshOdds = row.Float("refresh_odds");
    }
}

void LoadIsland() {
    for (const TableRow& row : LoadRows(ISLAND_CONFIG_PATH)) {
        const int id = row.Int("island_id");
        // Id 0 is no island: GoHome gives it to a boat that lies at home, so no row may use it.
        if (id <= 0) continue;
        ExpeditionIslandConfig* island = NewIslandConfigUnit(id);
        if (!island) continue;
        island->m_Name = row.String("island_name");
        island->m_Desc = row.String("island_desc");
        island->m_Icon = row.String("icon_island_type");
        island->m_Icon2 = row.String("icon_island");
        island->m_Image = row.String("image_island");
        island->m_ModelRes = row.String("res_island");
        island->m_HP = row.Int("hp");
        island->m_Duration = row.Int("duration");
        island->m_ShowWeight = row.Int("show_weight");
        island->m_ExpeditionTime = row.Int("expedition_time");
        island->m_ExpeditionAtk = row.Int("expedition_atk");
        island->m_HelpExpeditionTime = row.Int("help_expedition_time");
        island->m_HelpExpeditionAtk = row.Int("help_expedition_atk");
        island->m_NeedItem = row.Item("atk_need_id", "atk_need_num");
        island->m_BonusItem1 = Odds(row, "atk_bonus_id", "atk_bonus_num", "atk_bonus_odds");
        island->m_LuckyBonusItem2 = Odds(row, "lucky_bonus_id_1", "lucky_bonus_num_1", "lucky_bonus_oods_1");
        island->m_ExtraBonusItem2 = row.Item("extra_bonus_id_1", "extra_bonus_num_1");
        island->m_LuckyBonusItem3 = Odds(row, "lucky_bonus_id_2", "lucky_bonus_num_2", "lucky_bonus_oods_2");
        island->m_ExtraBonusItem3 = row.Item("extra_bonus_id_2", "extra_bonus_num_2");
        island->m_SpecialBonusItem = Odds(row, "special_bonus_id", "special_bonus_num", "special_bonus_odds");
        island->m_MinDefeatBonus = row.Int("min_defeat_bonus");
        island->m_MaxDefeatBonus = row.Int("max_defeat_bonus");
        // Column names count from 1 and the array from 0: defeat_bonus_id_15 lands in entry 14.
        for (int n = 1; n <= ExpeditionIslandConfig::DEFEAT_BONUS_COUNT; ++n) {
            island->m_DefeatBonusItem[n - 1] = {
                row.Int(fmt::format("defeat_bonus_id_{}", n)), row.Int(fmt::format("min_defeat_bonus_num_{}", n)),
                row.Int(fmt::format("max_defeat_bonus_num_{}", n)), row.Int(fmt::format("defeat_bonus_weight_{}", n))};
        }
    }
}

ExpeditionBasicConfig* NewBasicConfigUnit(int islandNum) {
    if (g_Basic.Find(islandNum)) return nullptr;
    ExpeditionBasicConfig& basic = g_Basic.Reset(islandNum);
    basic.m_IslandNum = islandNum;
    return &basic;
}

ExpeditionIslandConfig* NewIslandConfigUnit(int islandId) {
    if (g_Islands.Find(islandId)) return nullptr;
    return &g_Islands.Reset(islandId);
}

const ExpeditionBasicConfig* GetBasicConfigUnit(int islandNum) { return g_Basic.Find(islandNum); }
const ExpeditionIslandConfig* GetIslandConfigUnit(int islandId) { return g_Islands.Find(islandId); }

std::vector<const ExpeditionIslandConfig*> GetAllIslandConfigUnit() {
    std::vector<const ExpeditionIslandConfig*> rows;
    for (const ExpeditionIslandConfig& row : g_Islands.All()) rows.push_back(&row);
    return rows;
}

const ExpeditionIslandConfig* GetNewIslandConfigUnitByWeight(std::span<const int> ignoreIds) {
    const std::optional<size_t> drawn =
        Random::WeightedBy(g_Islands.All(), [ignoreIds](const ExpeditionIslandConfig& row) {
            // Weight 0 keeps an ignored kind in the list but out of the draw, so the drawn index
            // still fits All(). With weights 10, 30 and 60 and the last ignored, the others come
            // up 1 and 3 times in 4.
            return std::ranges::find(ignoreIds, row.m_Id) == ignoreIds.end() ? row.m_ShowWeight : 0;
        });
    return drawn ? &g_Islands.All()[*drawn] : nullptr;
}

int GetNewIslandPos(std::span<const int> ignorePos) {
    std::vector<int> free;
    for (int pos = 1; pos <= ISLAND_POS_COUNT; ++pos) {
        if (std::ranges::find(ignorePos, pos) == ignorePos.end()) free.push_back(pos);
    }
    if (free.empty()) return 1;
    // The draw is over the free spots, not over all seven: with 1, 3 and 5 taken, the list holds
    // 2, 4, 6 and 7, and index 2 gives spot 6.
    return free[Random::Range(0, static_cast<int>(free.size()))];
}

std::vector<ItemIDAndNumUnit> CalIslandNormalAward(const ExpeditionIslandConfig& island, const ItemConfigUnit* metal) {
    std::vector<ItemIDAndNumUnit> slots(3);
    if (Hit(island.m_BonusItem1.m_Odds)) slots[0] = {island.m_BonusItem1.m_ItemId, island.m_BonusItem1.m_ItemNum};

    // The extra item is given either way; the roll decides where it goes. On a hit the lucky item
    // takes this slot and the extra goes to slot 0; on a miss the extra takes this slot and slot 0
    // is left alone.
    const auto luckySlot = [&](int slot, const ItemIDAndNumAndOddsUnit& lucky, const ItemIDAndNumUnit& extra,
                               float bonus) {
        if (Hit(lucky.m_Odds + bonus)) {
            slots[slot] = {lucky.m_ItemId, lucky.m_ItemNum};
            slots[0].m_ItemId = extra.m_ItemId;
            // Slot 0 has room for one id, so it takes the extra's while the counts add up. A bonus
            // hit of 2, then two lucky hits with extras of 3 and 4, ends as 2 + 3 + 4 = 9 of the
            // second extra.
            slots[0].m_ItemNum += extra.m_ItemNum;
        } else {
            slots[slot] = extra;
        }
    };
    luckySlot(1, island.m_LuckyBonusItem2, island.m_ExtraBonusItem2, metal ? metal->m_IncreaseHuntBonus1 : 0);
    luckySlot(2, island.m_LuckyBonusItem3, island.m_ExtraBonusItem3, metal ? metal->m_IncreaseHuntBonus2 : 0);
    return slots;
}

std::optional<std::vector<ItemIDAndNumUnit>> CalIslandSpecialAward(const ExpeditionIslandConfig& island,
                                                                   const ItemConfigUnit* metal, float oddsAdd) {
    const ItemIDAndNumAndOddsUnit& special = island.m_SpecialBonusItem;
    const float chance = special.m_Odds + (metal ? metal->m_IncreaseHuntSpcialBonus : 0) + oddsAdd;
    if (!Hit(chance)) return std::nullopt;
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(special.m_ItemId);
    // A hit whose item has no row counts as a miss, since the row is needed to tell a chest from a
    // plain item.
    if (!item) return std::nullopt;

    std::vector<ItemIDAndNumUnit> award;
    if (item->IsChestAnd()) {
        // This kind of chest gives every entry with an id of at least 1; the other kind gives the
        // one item that GetChestItem returns. The special slot's own count is used only when its
        // item is no chest.
        for (const ItemIDAndNumUnit& entry : item->m_LuckyHarvestList) {
            if (entry.m_ItemId >= 1) award.push_back(entry);
        }
    } else if (item->IsChestOr()) {
        award.push_back(item->GetChestItem());
    } else {
        award.push_back({special.m_ItemId, special.m_ItemNum});
    }
    if (award.empty()) return std::nullopt;
    return award;
}

std::vector<ItemIDAndNumUnit> CalIslandFinishAward(const ExpeditionIslandConfig& island) {
    std::vector<ItemIDAndNumUnit> award;
    const int steps = Random::Between(island.m_MinDefeatBonus, island.m_MaxDefeatBonus);
    for (int step = 0; step < steps; ++step) {
        // Compares item ids and not indexes, so two candidates with the same item cannot both be
        // drawn. Asked for 5 steps with only 3 different items of positive weight, the award ends
        // at 3 entries.
        const auto drawn = [&](int id) {
            return std::ranges::any_of(award, [id](const ItemIDAndNumUnit& a) { return a.m_ItemId == id; });
        };
        const std::optional<size_t> picked =
            Random::WeightedBy(island.m_DefeatBonusItem, [&](const ItemIDAndMinMaxNumAndWeightUnit& candidate) {
                return drawn(candidate.m_ItemId) ? 0 : candidate.m_Weight;
            });
        // Nothing left now means nothing left for any later step either, however many the table asks for.
        if (!picked) break;
        const ItemIDAndMinMaxNumAndWeightUnit& candidate = island.m_DefeatBonusItem[*picked];
        award.push_back({candidate.m_ItemId, Random::Between(candidate.m_MinNum, candidate.m_MaxNum)});
    }
    return award;
}

}  // namespace ExpeditionIslandConfigMgr
}  // namespace tamwick
