/*
 * Loads the trader's options into one table and rolls a basket from a chosen option. The two basic
 * goods go in first, then each round gives three chances to raise them. DoInit has to run before
 * the lookups can find anything, and it empties the table first, so unit pointers should not be
 * kept across a reload.
 */
#include "features/fishing/ducks/duck_produce_config.h"

#include <fmt/format.h>

#include "engine/base/random.h"
#include "foundation/table.h"

namespace tamwick {
namespace {

Table<DuckProduceConfigUnit> g_Options;

int Count(int min, int max) { return Random::Between(min, max); }

// A hit adds to whichever basket entry holds the same good; a good that is in neither adds nothing.
void Roll(const ItemIDAndMinMaxNumAndOddsUnit& award, DuckBasket& basket) {
    // With odds of 0.25, a value of 0.1 hits and 0.25 itself misses.
    if (!(Random::Value() < award.m_Odds)) return;
    const int add = Count(award.m_MinNum, award.m_MaxNum);
    for (ItemIDAndNumUnit& entry : basket) {
        if (entry.m_ItemId == award.m_ItemId) {
            entry.m_ItemNum += add;
            return;
        }
    }
}

}  // namespace

void DuckProduceConfigMgr::DoInit() {
    g_Options = {};
    for (const TableRow& row : LoadRows(CONFIG_PATH)) {
        const int option = row.Int("option_id");
        // Ids of 0 or below are skipped, and of rows that share an id the first one wins.
        if (option <= 0 || g_Options.Find(option)) continue;
        DuckProduceConfigUnit& unit = g_Options.Reset(option);
        unit.m_OptionId = option;
        unit.m_Price = {row.Int("item_need_id"), row.Int("item_need_num")};
        // The columns are numbered from 1 and the arrays from 0, hence n - 1.
        for (int n = 1; n <= 2; ++n) {
            unit.m_BasicAward[n - 1] = {row.Int(fmt::format("basic_item_award_{}", n)),
                                        row.Int(fmt::format("min_basic_item_award_{}", n)),
                                        row.Int(fmt::format("max_basic_item_award_{}", n))};
            unit.m_Award[n - 1] = {
                row.Int(fmt::format("item_award_{}", n)), row.Int(fmt::format("min_item_award_{}", n)),
                row.Int(fmt::format("max_item_award_{}", n)), row.Float(fmt::format("item_award_odds_{}", n))};
        }
        unit.m_ExtraAward = {row.Int("extra_item_award"), row.Int("min_extra_item_award"),
                             row.Int("max_extra_item_award"), row.Float("extra_item_award_odds")};
    }
}

const DuckProduceConfigUnit* DuckProduceConfigMgr::GetConfigUnit(int optionId) { return g_Options.Find(optionId); }

const DuckProduceConfigUnit* DuckProduceConfigMgr::GetDuckProduce(int optionId, DuckBasket& basket, int rolls) {
    basket = {};
    const DuckProduceConfigUnit* unit = GetConfigUnit(optionId);
    if (!unit) return nullptr;
    for (int k = 0; k < 2; ++k) {
        const ItemIDAndMinMaxNumUnit& basic = unit->m_BasicAward[k];
        // Both goods must be in place before the rolls, because Roll looks for its item id among
        // them. If the basic count is 4 and three rounds bring two hits of 2 and 1, the entry ends
        // at 7. With 0 rolls it stays at 4.
        basket[k] = {basic.m_ItemId, Count(basic.m_MinNum, basic.m_MaxNum)};
    }
    for (int n = 0; n < rolls; ++n) {
        Roll(unit->m_Award[0], basket);
        Roll(unit->m_Award[1], basket);
        Roll(unit->m_ExtraAward, basket);
    }
    return unit;
}

}  // namespace tamwick
