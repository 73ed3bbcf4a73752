/*
 * Builds the "all_items" table, one row for each item of the catalogue. ItemTable writes the
 * shared columns itself, then lets the item's groups decide which helpers add trade, diamond,
 * train and kind columns. Coin prices and amounts are derived from the item's worth, diamond
 * offers from DiamondPrice. SetCoinTrade and SetDiamondOffer fill the same show columns, so the
 * conditions for the two have to stay apart.
 */
#include <algorithm>

#include "pack/data/curves.h"
#include "pack/data/economy.h"
#include "pack/data/table.h"

namespace tamwick::pack {
namespace {

constexpr std::string_view Materials = "barn_material building_material land_material";
constexpr int Barn = 1, MineBarn = 2;
constexpr int FirstTrainLevel = 6;
constexpr size_t ChestEntries = 30;

// The tab of the barn page; 0 for what is not kept there.
int BarnTab(const Item& item) {
    // The first group that matches wins.
    if (item.In("crop fruit berry")) return 1;
    if (item.In("animal_good honey duck_good catch rare_catch")) return 2;
    if (item.In("product")) return 3;
    if (item.In("feed bait net")) return 4;
    return item.In(Materials) || item.In("bar") ? 5 : 0;
}

// How many change hands at once: many of a cheap thing, few of a dear one.
int Handful(const Item& item) { return std::clamp(240 / (item.m_Worth + 20), 2, 10); }

void SetCoinTrade(Row& row, const Item& item) {
    const int handful = Handful(item);
    row.Set("market_show_able", 1).Set("show_price_type", ItemId::Coin).Set("show_weight", item.In("product") ? 6 : 10);
    row.Set("min_show_num", handful / 2).Set("max_show_num", handful);
    // Always above what an order pays, so that goods cannot be bought in and passed on at a profit.
    row.Set("min_show_price_num", item.m_Worth * 2).Set("max_show_price_num", item.m_Worth * 3);
    row.Set("item_request_able", 1).Set("item_request_num", handful);
    if (item.IsGood()) {
        row.Set("guest_need_able", 1).Set("guest_need_weight", 10);
        row.Set("min_guest_need_num", handful / 2).Set("max_guest_need_num", handful);
    }
    row.Set("market_buy_able", 1).Set("min_buy_price_num", item.m_Worth * 2).Set("max_buy_price_num", item.m_Worth * 3);
    // The batches follow on without a gap: a handful of 4 gives 1 to 4, 5 to 8 and 9 to 12.
    for (int batch = 1; batch <= 3; ++batch) {
        row.Set(fmt::format("min_buy_num_{}", batch), handful * (batch - 1) + 1);
        row.Set(fmt::format("max_buy_num_{}", batch), handful * batch);
    }
}

void SetDiamondOffer(Row& row, int diamonds, int mostAtOnce) {
    row.Set("market_special_show_able", 1).Set("show_price_type", ItemId::Diamond).Set("show_weight", 10);
    row.Set("min_show_num", 1).Set("max_show_num", mostAtOnce);
    // An offer runs from 60 to 80 percent of the given diamonds: 6 to 8 for a price of 10.
    row.Set("min_show_price_num", diamonds * 0.6f).Set("max_show_price_num", diamonds * 0.8f);
}

void SetTrainReward(Row& row, const Item& item) {
    const bool material = item.In(Materials);
    row.Set("min_train_award_num", 1).Set("max_train_award_num", material ? 2 : 1);
    // An item from level 3 waits for level 6, one from level 9 for level 9.
    row.Set("train_award_level_need", std::max(FirstTrainLevel, item.m_Level));
    // The dearer, the rarer: 4 diamonds give a weight of 4, while 20 give 16 / 20 = 0, which is
    // raised to 1. Only a price written with the item counts here, not the one from DiamondPrice.
    row.Set("train_award_weight", material ? 20 : std::max(1, 16 / item.m_Facts.Integer("diamonds", 1)));
}

// A price written with the item overrides what is computed. Otherwise a bundle adds up its
// contents, so one of no worth with three items at 5 and one at 8 costs 23. Bundles may hold
// bundles, but none may contain itself, or the recursion would not end.
int DiamondPrice(const Catalogue& catalogue, const Item& item) {
    int diamonds = item.m_Worth > 0 ? Curves::DiamondsFor(item.m_Worth) : 0;
    if (item.In("bundle")) {
        for (const Stack& stack : item.m_Contents) {
            diamonds += DiamondPrice(catalogue, catalogue.ItemOf(stack.m_Id)) * stack.m_Count;
        }
    }
    return item.m_Facts.Integer("diamonds", diamonds);
}

void SetKindColumns(Row& row, const Item& item) {
    if (item.In("crop")) {
        row.Set("grow_time", item.m_Seconds).Set("price_coin_num", item.m_SowPrice);
        // A seed shows on the strip, locked, a little before it can be sown.
        constexpr int PreviewLevels = 2;
        row.Set("crop_show_level", std::max(1, item.m_Level - PreviewLevels));
    }
    if (item.In("bar")) {
        // Copper is grade 1, so the bars' ids must follow on from it in order of rank; grade 2
        // gives 0.2, 0.1 and 0.04.
        const int grade = item.m_Id - ItemId::Copper + 1;
        row.Set("increase_hunt_bonus_1", grade / 10.0).Set("increase_hunt_bonus_2", grade / 20.0);
        row.Set("increase_hunt_spcial_bonus", grade / 50.0);
    }
    if (item.In("collectable")) row.Set("max_gain_num", 3);
    row.SetStacks("item_", "num_", item.m_Contents, ChestEntries);
    for (size_t i = 0; i < item.m_Contents.size(); ++i) {
        row.Set(fmt::format("weight_{}", i + 1), item.m_Contents[i].m_Weight);
    }
}

}  // namespace

std::string NameKey(const Item& item) { return fmt::format("item_name_{}", item.m_Id); }
std::string DescriptionKey(const Item& item) { return fmt::format("item_desc_{}", item.m_Id); }

Element ItemTable(const Catalogue& catalogue) {
    Element table = NewTable("all_items", {{"sprites", "icon"}, {"short", "id max_buy_num_*"}});
    for (const Item& item : catalogue.Items()) {
        const std::string icon = fmt::format("icon_item_{}", item.m_Id);
        const int tab = BarnTab(item);
        const int diamonds = DiamondPrice(catalogue, item);

        Row row(table, item.m_Facts.m_Place);
        row.Set("id", item.m_Id).Set("name", NameKey(item)).Set("desc", DescriptionKey(item));
        row.Set("icon", icon).Set("small_icon", icon).Set("type", static_cast<int>(item.m_Type));
        row.Set("level_need", item.m_Level).Set("buy_price_diamond_num", diamonds);
        // Ore has no tab but is stored all the same, so it needs its own test.
        if (tab > 0 || item.In("ore")) {
            row.Set("storage_type", tab > 0 ? Barn : MineBarn).Set("barn_label", tab);
            row.Set("sell_price", item.m_Worth).Set("exp", item.m_Exp).Set("exp_order", item.OrderExp());
            row.Set("exp_train", item.OrderExp()).Set("exp_boat", item.OrderExp() * 5 / 4);
        }
        if (item.IsGood() || item.In("feed catch duck_good")) SetCoinTrade(row, item);
        if (item.In(Materials) || item.In("gem mine_tool")) {
            SetDiamondOffer(row, diamonds, 3);
            SetTrainReward(row, item);
        }
        if (item.In("bundle")) SetDiamondOffer(row, diamonds, 1);
        SetKindColumns(row, item);
    }
    return table;
}

}  // namespace tamwick::pack
