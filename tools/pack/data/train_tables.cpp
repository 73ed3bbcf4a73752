/*
 * Generates the tables of train orders and train lines, and checks a table of orders. Each level
 * from the first train line up to the top level gets its orders from dice of its own, so a change
 * in the draws of one level does not shift the others. The check relies on nothing from the
 * generator: it reads the seats back from the rows and counts the orders per level.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "pack/build.h"
#include "pack/data/curves.h"
#include "pack/data/economy.h"
#include "pack/data/table.h"
#include "pack/source/dice.h"

namespace tamwick::pack {
namespace {

constexpr int LineRow = 70000;
constexpr int OrdersPerLevel = 6;
// A train page lays out six seats at most.
constexpr int MostSeats = 6;
// Lower than OrdersPerLevel, so a level may lose two of its six orders before the check reports
// it.
constexpr int LeastOrdersPerLevel = 4;

// A train asks for more than an order does, since it comes back with an award on every seat.
constexpr float TrainWorth = 1.4f;

// Draws from least to most, both included. At the first train level most is 3, and it reaches the
// cap of 6 after 24 more levels. Holding least down to most keeps the divisor at 1 or more.
int Seats(int level, Dice& dice) {
    const int most = std::min(MostSeats, 3 + (level - TrainLineLevels[0]) / 8);
    const int least = std::min(most, 2 + level / 20);
    return least + static_cast<int>(dice.Next() % (most - least + 1));
}

std::vector<Stack> DrawSeats(const Catalogue& catalogue, int level, Dice& dice) {
    std::vector<const Item*> goods;
    for (const Item& item : catalogue.Items()) {
        if (item.IsGood() && item.m_Level <= level) goods.push_back(&item);
    }
    // Goods are not repeated, so there cannot be more seats than goods; without this limit the
    // loop below would run out of goods to pick.
    const int seats = std::min<int>(Seats(level, dice), static_cast<int>(goods.size()));
    const float worth = Curves::OrderWorth(level) * TrainWorth;
    std::vector<Stack> needs;
    while (std::ssize(needs) < seats) {
        // The newer a good, the likelier; each good once.
        std::vector<float> weights;
        float total = 0;
        // At level 20 a good of level 20 weighs 1/4 and one of level 12 weighs 1/12, a third as
        // much.
        for (const Item* good : goods) total += weights.emplace_back(1.0f / (4 + level - good->m_Level));
        float left = dice.Between(0, total);
        // Subtracts weights in turn until left is used up. The bound on pick settles on the last
        // good if rounding leaves a remainder.
        size_t pick = 0;
        while (pick + 1 < goods.size() && (left -= weights[pick]) > 0) ++pick;
        const Item& good = *goods[pick];
        goods.erase(goods.begin() + static_cast<long>(pick));
        const int most = good.In("crop") ? 6 + level / 3 : 2 + level / 10;
        // Each seat gets an equal share of the worth: 420 over 3 seats for a good worth 10 gives
        // 14, which the clamp cuts to 5 for a non-crop at level 30. The inner max avoids dividing
        // by zero.
        const int count = static_cast<int>(std::lround(worth / seats / std::max(1, good.m_Worth)));
        needs.push_back({good.m_Id, std::clamp(count, 1, most)});
    }
    return needs;
}

}  // namespace

Element TrainOrderTable(const Catalogue& catalogue) {
    Element table = NewTable("train_orders", {{"level", "level_need"}, {"asks", "item_need_*"}});
    for (int level = TrainLineLevels[0]; level <= Curves::TopLevel; ++level) {
        Dice dice(fmt::format("train{}", level));
        for (int i = 0; i < OrdersPerLevel; ++i) {
            Row row(table);
            // The third order of level 12 gets 61203.
            row.Set("train_order_id", 60000 + level * 100 + i + 1).Set("level_need", level);
            row.SetStacks("item_need_", "item_num_", DrawSeats(catalogue, level, dice), MostSeats);
        }
    }
    return table;
}

Element TrainSettingTable() {
    Element table = NewTable("train_settings");
    for (size_t line = 0; line < std::size(TrainLineLevels); ++line) {
        Row row(table);
        row.Set("pipe_line", LineRow + static_cast<int>(line) + 1).Set("level_need", TrainLineLevels[line]);
    }
    return table;
}

// Looks at eight seats, two more than fit, so that a seventh or eighth is noticed.
void CheckTrainOrders(Build& build, const Element& table) {
    std::map<int, int> perLevel;
    for (const Element& row : table.m_Children) {
        int seats = 0;
        while (seats < 8 && row.Integer(fmt::format("item_need_{}", seats + 1), 0) > 0) ++seats;
        // With needs 1, 2 and 4 set, seats stops at 2 and the search from 3 on finds the fourth.
        for (int gap = seats + 1; gap <= 8; ++gap) {
            if (row.Integer(fmt::format("item_need_{}", gap), 0) > 0) {
                build.Fault(row.m_Place, "a train's needs have a gap, so the seats after it are lost");
            }
        }
        if (seats < 1 || seats > MostSeats) {
            build.Fault(row.m_Place, fmt::format("a train of {} seats does not fit the page", seats));
        }
        ++perLevel[row.Integer("level_need", 0)];
    }
    // A line whose level has too few orders left can find no next train.
    for (int level = TrainLineLevels[0]; level <= Curves::TopLevel; ++level) {
        // Indexing the map gives 0 for a level without rows, so an absent level is reported too.
        if (perLevel[level] < LeastOrdersPerLevel) {
            build.Fault(table.m_Place, fmt::format("level {} has {} train orders, fewer than {}", level,
                                                   perLevel[level], LeastOrdersPerLevel));
        }
    }
}

}  // namespace tamwick::pack
