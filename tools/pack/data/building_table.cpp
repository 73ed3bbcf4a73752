/*
 * Turns the catalogue's buildings into the rows of two tables, one of the buildings and one of the
 * store's goods. BuildingTable writes a row per building, or one per level for a wonder, and
 * AddBuildingRow adds the columns that the section calls for. StoreTable keeps only buildings
 * whose section has a shelf and splits their offer into tiers by level. Both read levels, times
 * and sorted recipes that the Catalogue constructor has already worked out.
 */
#include <algorithm>
#include <map>

#include "pack/data/curves.h"
#include "pack/data/economy.h"
#include "pack/data/table.h"

namespace tamwick::pack {
namespace {

constexpr int WonderLevels = 10;
constexpr int WonderEffectOffset = 3926;
constexpr size_t MostRecipes = 12;
constexpr int GoodsIdOffset = 10000;
constexpr int PreviewLevels = 4;  // how early the store and the workshops show what is coming

// Where and how a section of the catalogue is sold.
struct Shelf {
    int m_Tab;
    int m_SubTab;
    float m_Price;    // as a share of the level's effort
    int m_First = 0;  // how many may be owned at first; 0 for any number
    int m_More = 0;   // how many each later tier adds
    int m_Every = 0;  // levels between tiers
    int m_Tiers = 1;
};

// Keyed by the section tag. A field first sold at level 1 allows 6 there, 9 at level 3, 12 at
// level 5, and so on for twenty tiers. The wonder's share of 0 is not read, because PriceAt
// settles a wonder's price before it looks here.
const std::map<std::string, Shelf> Shelves = {
    {"field", {1, 1, 0.06f, 6, 3, 2, 20}},
    {"tree", {1, 1, 0.2f, 2, 2, 5, 4}},
    {"bush", {1, 1, 0.15f, 2, 2, 5, 4}},
    {"flower_bed", {1, 1, 0.15f, 6}},
    {"pen", {2, 1, 0.7f, 1, 1, 7, 3}},
    {"hive", {2, 1, 0.7f, 1, 1, 14, 2}},
    {"factory", {3, 1, 1.2f, 1}},
    {"smelter", {3, 1, 0.6f, 1, 1, 12, 2}},
    {"tackle", {3, 1, 0.5f, 1}},
    {"wonder", {4, 1, 0, 1}},
    {"plant", {5, 1, 0.1f}},
    {"hedge", {5, 3, 0.03f}},
    {"ornament", {5, 4, 0.2f}},
    {"statue", {5, 5, 0.4f}},
    {"sign", {5, 7, 0.5f, 1}},
    {"landmark", {6, 1, 1}},
};

int ShowLevel(int level) { return std::max(1, level - PreviewLevels); }

std::string Icon(const Building& building) { return fmt::format("icon_building_{}", building.m_Id); }

// Extra slots double in price, and are all for coins but a workshop's last two.
void SetSlots(Row& row, const Building& building, int open, int most) {
    std::vector<Stack> prices;
    // At level 1 the effort is 7, so the three extra slots of a pen cost 32, 64 and 130 coins
    // after rounding.
    for (int extra = 0; extra < most - open; ++extra) {
        const float coins = (Curves::Effort(building.m_Level) * 0.3f + 30) * (1 << extra);
        // A factory has four extra slots, of which the last two cost 6 and 9 diamonds. A smelter
        // has only two, so it never gets as far as diamonds.
        const bool forDiamonds = building.IsWorkshop() && extra >= 2;
        prices.push_back(forDiamonds ? Stack{ItemId::Diamond, 3 * extra}
                                     : Stack{ItemId::Coin, Curves::RoundPrice(coins)});
    }
    row.Set("slot_num", open).Set("max_slot_num", most).SetStacks("slot_item_need_", "slot_item_num_", prices, 8);
}

void SetWorkshop(Row& row, const Building& building) {
    if (building.m_Makes.size() > MostRecipes) building.m_Facts.Fail("too many recipes");
    SetSlots(row, building, Curves::WorkshopSlots,
             building.In("smelter") ? Curves::MostSmelterSlots : Curves::MostSlots);
    row.Set("storage", Curves::WorkshopShelves);
    int rank = 0;
    // Complete has sorted these by level, so the rank follows the level, and goods of one level
    // keep their catalogue order. The rank also names the columns, so another order would move
    // recipes to other columns.
    for (const Item* item : building.m_Makes) {
        const std::string recipe = fmt::format("recipe{}_", ++rank);
        row.Set(recipe + "item_id", item->m_Id).Set(recipe + "item_amount", item->m_Yield);
        row.Set(recipe + "time", item->m_Seconds).Set(recipe + "rank", rank);
        row.Set(recipe + "level_need", item->m_Level).Set(recipe + "show_level", ShowLevel(item->m_Level));
        row.SetStacks(recipe + "item_need_", recipe + "item_num_", item->m_Inputs, 4);
    }
}

void SetPen(Row& row, const Building& building) {
    // Only the good with the lowest level counts, and at() throws when nothing is made here.
    const Item& good = *building.m_Makes.at(0);
    SetSlots(row, building, Curves::PenSlots, Curves::MostSlots);
    row.Set("animal_model", building.m_Facts.Required("animal")).Set("animal_grow_time", good.m_Seconds);
    row.Set("animal_item", good.m_Id).Set("animal_item_num", good.m_Yield);
    for (const Stack& feed : good.m_Inputs) row.Set("animal_food", feed.m_Id).Set("animal_food_num", feed.m_Count);
}

void SetWonder(Row& row, const Catalogue& catalogue, const Building& building, int level) {
    const Element& facts = building.m_Facts;
    const float power = facts.Number("power", 1) + facts.Number("step", 0) * (level - 1);
    row.Set("effect_id", building.m_Id + WonderEffectOffset).Set("effect_data", NumberText(power));
    row.Set("effect_time", (1 + level) * 15 * 60);

    // Later wonders run on rarer gems, and a greater one takes a few more of them.
    const int gem = ItemId::GemTopaz + (building.m_Id - BuildingId::Fengshoushengbei) / 3;
    // Three wonders with successive ids share a gem, and the second stack is the gem with the next
    // id, so the gem ids must stay in one run. Level 1 takes 2 and 1 of them, level 5 takes 3 and
    // 2, level 10 takes 5 and 3.
    row.SetStacks("effect_item_need_", "effect_item_num_", {{gem, 2 + (level - 1) / 3}, {gem + 1, 1 + (level - 1) / 4}},
                  3);
    // The first level keeps the needs that AddBuildingRow took from the catalogue; later levels
    // have needs of their own for the same columns.
    if (level == 1) return;
    std::vector<Stack> needs = {{ItemId::GemAmethyst, level / 2}};
    for (const Item& item : catalogue.Items()) {
        if (item.In("building_material")) needs.push_back({item.m_Id, 2 * level});
    }
    row.SetStacks("item_need_", "item_num_", needs, 4);
}

void AddBuildingRow(Element& table, const Catalogue& catalogue, const Building& building, int level) {
    Row row(table, building.m_Facts.m_Place);
    row.Set("id", building.m_Id).Set("building_level", level).Set("type", static_cast<int>(building.m_Type));
    row.Set("name", NameKey(building)).Set("desc", DescriptionKey(building));
    row.Set("icon", Icon(building)).Set("model_id", building.Model());
    row.Set("level_need", building.m_Level).Set("size", fmt::format("{0}x{0}", building.m_Size));
    row.Set("building_time", building.m_Seconds * level).Set("collect_exp", building.m_Exp);
    row.SetStacks("item_need_", "item_num_", catalogue.Stacks(building.m_Facts, "needs"), 4);

    if (building.m_Facts.Has("voice")) row.Set("animal_id", building.m_Facts.Get("voice"));
    if (building.IsDecoration()) row.Set("recycle_able", 1);
    if (building.IsWorkshop()) SetWorkshop(row, building);
    if (building.In("pen hive")) SetPen(row, building);
    if (building.In("wonder")) SetWonder(row, catalogue, building, level);
    if (building.In("tree bush flower_bed")) {
        const Item& harvest = *building.m_Makes.at(0);
        row.Set("harvest_item_id", harvest.m_Id).Set("harvest_item_num", harvest.m_Yield);
        row.Set("grow_time", harvest.m_Seconds);
    }
    // The first session has no room for a reward, so only later workshops and pens bring one.
    if ((building.IsWorkshop() || building.In("pen")) && building.m_Level >= Curves::FirstStageLevel) {
        // One diamond from level 3, two from level 15, three from level 30. Hives bring none.
        row.Set("buildup_award_id", ItemId::Diamond).Set("buildup_award_num", 1 + building.m_Level / 15);
    }
}

// The first rule that fits wins: a price fact, a diamonds fact, a blueprint for a wonder, then
// coins from the curve. Only the last depends on the level, so with a fixed price every tier costs
// the same. A tree at level 10 costs 5 + 1109 * 0.2 coins, rounded to 230. A section without a
// shelf needs one of the two facts, or at() throws.
Stack PriceAt(const Catalogue& catalogue, const Building& building, int level) {
    const Element& facts = building.m_Facts;
    if (facts.Has("price")) return catalogue.Stacks(facts, "price").at(0);
    if (facts.Has("diamonds")) return {ItemId::Diamond, facts.Integer("diamonds", 0)};
    if (building.In("wonder")) return {catalogue.FindItem("blueprint").m_Id, 1};
    return {ItemId::Coin, Curves::RoundPrice(5 + Curves::Effort(level) * Shelves.at(facts.m_Tag).m_Price)};
}

}  // namespace

std::string NameKey(const Building& building) { return fmt::format("building_name_{}", building.m_Id); }
std::string DescriptionKey(const Building& building) { return fmt::format("building_desc_{}", building.m_Id); }

Stack FirstPrice(const Catalogue& catalogue, const Building& building) {
    return PriceAt(catalogue, building, building.m_Level);
}

Element BuildingTable(const Catalogue& catalogue) {
    Element table = NewTable("all_buildings", {{"sprites", "icon"},
                                               {"templates", "model_id"},
                                               {"level", "level_need"},
                                               {"asks", "item_need_* effect_item_need_* animal_food"},
                                               {"experience", "collect_exp"},
                                               {"short", "id"}});
    for (const Building& building : catalogue.Buildings()) {
        // The rows of a wonder share its id, so it takes building_level as well to tell them
        // apart.
        const int levels = building.In("wonder") ? WonderLevels : 1;
        for (int level = 1; level <= levels; ++level) AddBuildingRow(table, catalogue, building, level);
    }
    return table;
}

Element StoreTable(const Catalogue& catalogue) {
    Element table = NewTable("store", {{"level", "level_need_1"}, {"asks", "price_type_1"}});
    for (const Building& building : catalogue.Buildings()) {
        if (!Shelves.contains(building.m_Facts.m_Tag)) continue;
        const Shelf& shelf = Shelves.at(building.m_Facts.m_Tag);

        Row row(table, building.m_Facts.m_Place);
        row.Set("goods_id", building.m_Id + GoodsIdOffset).Set("relevant_building_id", building.m_Id);
        row.Set("goods_name", NameKey(building)).Set("goods_desc", DescriptionKey(building));
        row.Set("icon_goods", Icon(building)).Set("label", shelf.m_Tab).Set("son_label", shelf.m_SubTab);
        row.Set("show_rank", building.m_Level * 100 + building.m_Id % 100);
        row.Set("show_level", building.In("wonder") ? 1 : ShowLevel(building.m_Level - PreviewLevels));
        for (int tier = 1; tier <= shelf.m_Tiers; ++tier) {
            const int level = building.m_Level + (tier - 1) * shelf.m_Every;
            // Levels rise with the tiers, so past the top level no later tier can fit either. A
            // pen from level 40 gets tiers at 40 and 47, but none at 54.
            if (level > Curves::TopLevel) break;
            const Stack price = PriceAt(catalogue, building, level);
            row.Set(fmt::format("level_need_{}", tier), level);
            // The total allowed from this tier on, so a tree gives 2, 4, 6 and 8. Sections that
            // start at 0, for any number, have a single tier and stay at 0.
            row.Set(fmt::format("buy_num_{}", tier), shelf.m_First + (tier - 1) * shelf.m_More);
            row.Set(fmt::format("price_type_{}", tier), price.m_Id);
            row.Set(fmt::format("price_num_{}", tier), price.m_Count);
        }
    }
    return table;
}

}  // namespace tamwick::pack
