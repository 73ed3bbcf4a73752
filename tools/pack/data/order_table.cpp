/*
 * Builds the "orders" table: one fixed opening order, then a batch of random ones for each level
 * up to Curves::TopLevel. Each level's orders are drawn from dice of its own. DrawNeeds turns a
 * target worth into a few kinds of goods with counts, and AddOrder prices whatever was really
 * drawn, so rounding and limits in the draw carry through to the coins and the experience. Higher
 * levels add special orders, which differ by a material on top of the coins.
 */
#include <algorithm>
#include <cmath>

#include "pack/data/curves.h"
#include "pack/data/economy.h"
#include "pack/data/table.h"
#include "pack/source/dice.h"

namespace tamwick::pack {
namespace {

constexpr int NormalOrder = 1, SpecialOrder = 2;
constexpr int NormalPerLevel = 12, SpecialPerLevel = 3;
constexpr int FirstSpecialLevel = 6;

// Removes and returns one of the goods. The newer a good, the likelier it is.
const Item& DrawGood(std::vector<const Item*>& goods, int level, Dice& dice) {
    // Callers pass only goods with m_Level <= level, so the divisor is at least 6. A good of the
    // current level weighs 1/6 and one six levels older 1/12, half as likely.
    const auto weight = [&](const Item* good) { return 1.0f / (6 + level - good->m_Level); };
    float total = 0;
    for (const Item* good : goods) total += weight(good);
    auto drawn = goods.begin();
    // Walks along the weights until the drawn amount is used up. The check for the last good stops
    // the walk there if float rounding leaves a small remainder.
    for (float left = dice.Between(0, total) - weight(*drawn); left > 0 && drawn + 1 != goods.end();) {
        left -= weight(*++drawn);
    }
    // The reference is to the catalogue's item, not to the slot in the vector, so it outlives the
    // erase below.
    const Item& good = **drawn;
    goods.erase(drawn);
    return good;
}

std::vector<Stack> DrawNeeds(const Catalogue& catalogue, int level, float worth, Dice& dice) {
    std::vector<const Item*> goods;
    for (const Item& item : catalogue.Items()) {
        if (item.IsGood() && item.m_Level <= level) goods.push_back(&item);
    }
    // Two kinds at most below level 8, three below 16, then four. Capping by goods.size() keeps
    // DrawGood from running out, since each draw removes a good; that also makes the kinds of one
    // order distinct. At least one good must exist at the level, or the modulo below has a zero
    // divisor.
    const size_t mostKinds = std::min<size_t>(goods.size(), std::min(4, 2 + level / 8));
    const size_t kinds = 1 + dice.Next() % mostKinds;

    std::vector<Stack> needs;
    while (needs.size() < kinds) {
        const Item& good = DrawGood(goods, level, dice);
        const int most = good.In("crop") ? 5 + level / 3 : (good.In("product") ? 2 : 3) + level / 12;
        // Each kind gets an equal share of the worth: 120 over two kinds, for a good worth 25,
        // gives 60 / 25 = 2.4, so 2. The clamp asks for at least one of even a costly good.
        const int count = static_cast<int>(std::lround(worth / kinds / good.m_Worth));
        needs.push_back({good.m_Id, std::clamp(count, 1, most)});
    }
    return needs;
}

int DrawMaterial(const Catalogue& catalogue, Dice& dice) {
    std::vector<int> materials;
    for (const Item& item : catalogue.Items()) {
        if (item.In("barn_material land_material")) materials.push_back(item.m_Id);
    }
    return materials.at(dice.Next() % materials.size());
}

void AddOrder(Element& table, const Catalogue& catalogue, int id, int level, const std::vector<Stack>& needs,
              std::vector<Stack> bonus) {
    int experience = 0;
    for (const Stack& need : needs) experience += catalogue.ItemOf(need.m_Id).OrderExp() * need.m_Count;

    Row row(table);
    // An empty bonus is what marks a normal order, so this has to be read before the coins are
    // inserted into it.
    row.Set("order_id", id).Set("order_type", bonus.empty() ? NormalOrder : SpecialOrder).Set("level_need", level);
    row.Set("total_exp", experience);  // for the check alone: the game adds it up itself
    bonus.insert(bonus.begin(), {ItemId::Coin, Curves::RoundPrice(catalogue.WorthOf(needs) * Curves::OrderPremium)});
    row.SetStacks("item_need_", "item_num_", needs, 6).SetStacks("reward_item_", "reward_item_num_", bonus, 4);
}

}  // namespace

std::vector<Stack> FirstOrderNeeds() { return {{ItemId::Bread, 1}, {ItemId::Egg, 2}}; }

Element OrderTable(const Catalogue& catalogue) {
    Element table = NewTable(
        "orders",
        {{"level", "level_need"}, {"asks", "item_need_*"}, {"experience", "total_exp"}, {"short", "order_id"}});
    AddOrder(table, catalogue, FirstOrderId, Curves::FirstStageLevel, FirstOrderNeeds(), {});
    for (int level = 1; level <= Curves::TopLevel; ++level) {
        Dice dice(level);
        // Level 6 gets 10601 to 10612 for normal orders and 10613 to 10615 for special ones. The
        // ranges stay apart while a level has fewer than 100 orders.
        int id = 10000 + 100 * level;
        for (int i = 0; i < NormalPerLevel; ++i) {
            const float worth = Curves::OrderWorth(level) * dice.Between(0.5f, 1.3f);
            AddOrder(table, catalogue, ++id, level, DrawNeeds(catalogue, level, worth, dice), {});
        }
        for (int i = 0; i < SpecialPerLevel && level >= FirstSpecialLevel; ++i) {
            // Drawn in a statement of its own: as two arguments of one call, the needs and the
            // material could take their dice in either order, depending on the compiler.
            const auto needs = DrawNeeds(catalogue, level, Curves::OrderWorth(level) * 1.8f, dice);
            AddOrder(table, catalogue, ++id, level, needs, {{DrawMaterial(catalogue, dice), 1 + level / 20}});
        }
    }
    return table;
}

}  // namespace tamwick::pack
