/*
 * Generates the tables that pace a player's progress: levels, barn upgrades, the price of skipping
 * a wait, and the opening of land. The amounts come from Curves and the items and unlock levels
 * from the catalogue, so most balancing happens there and not here. Each function returns an
 * uncompiled table; cells may hold item names, which CompileTable later turns into ids for the
 * columns listed in the table's rules.
 */
#include <algorithm>
#include <limits>

#include "pack/data/curves.h"
#include "pack/data/economy.h"
#include "pack/data/table.h"

namespace tamwick::pack {
namespace {

constexpr int BarnLevels = 40;
constexpr int SecondsInAWeek = 7 * 24 * 3600;

std::vector<Stack> EachOf(const Catalogue& catalogue, std::string_view section, int count) {
    std::vector<Stack> stacks;
    for (const Item& item : catalogue.Items()) {
        if (item.In(section)) stacks.push_back({item.m_Id, count});
    }
    return stacks;
}

// What reaching a level brings: whatever its new feature needs to get going, or else diamonds.
Stack LevelGift(const Catalogue& catalogue, int level) {
    // The first match in catalogue order wins, and a wonder comes before the bait. With neither,
    // the gift is 2 diamonds below level 10, 3 from level 10, and so on.
    for (const Building& building : catalogue.Buildings()) {
        if (building.In("wonder") && building.m_Level == level) return FirstPrice(catalogue, building);
    }
    if (level == catalogue.ItemOf(ItemId::NormalBait).m_Level) return {ItemId::NormalBait, 5};
    return {ItemId::Diamond, 2 + level / 10};
}

std::string_view StageChest(const Catalogue& catalogue, int level, size_t stage) {
    // `stage` counts from 0 over the marks of StageExp, so case 0 fills the columns of stage_2.
    // Stages past the third drop out of the switch to the mine and chest rules.
    switch (stage) {
        case 0: return level == Curves::FirstStageLevel ? "chest" : "barn_kit";
        case 1: return "land_kit";
        case 2: return level % 2 == 0 ? "building_kit" : "chest";
        default: break;
    }
    const int levelsToMine = catalogue.BuildingOf(BuildingId::Mine).m_Level - level;
    // True one level before the mine opens and every fourth level after that. For a mine at level
    // 20, levels 19, 23 and 27 give 1, -3 and -7, and minus one each divides by 4. The first test
    // rules out levels 15 and 11, which would divide as well.
    if (levelsToMine <= 1 && (levelsToMine - 1) % 4 == 0) return "mine_kit";
    return level < 30 ? "silver_chest" : "gold_chest";
}

}  // namespace

Element LevelTable(const Catalogue& catalogue) {
    // stage_1_item is left out because it is written as an id already. The list covers stages 2 to
    // 5, so StageExp may give at most four marks; the chest name of a further one would stay
    // unresolved.
    Element table = NewTable("level", {{"items", "stage_2_item stage_3_item stage_4_item stage_5_item"}});
    for (int level = 1; level <= Curves::TopLevel; ++level) {
        const Stack gift = LevelGift(catalogue, level);
        const std::vector<int> marks = Curves::StageExp(level);
        // As long as a crop, or a third longer: a line then runs a few trips a level, as the story's train tasks
        // ask, even with the loading that each trip waits for.
        const int trip = Curves::RoundTime(Curves::Wait(level));

        Row row(table);
        row.Set("level", level).Set("exp_need", Curves::ExpNeed(level));
        row.Set("levelup_able", level < Curves::TopLevel ? 1 : 0).Set("order_show_num", Curves::OrdersOnBoard(level));
        // Multiplying before dividing matters in whole numbers: 300 gives 400, while 4 / 3 on its
        // own would be 1.
        row.Set("min_explore_time", trip).Set("max_explore_time", trip * 4 / 3);
        // The extra stage is the level's gift, which needs no experience.
        row.Set("reward_stage_num", 1 + marks.size());
        row.Set("stage_1_exp", 0).Set("stage_1_item", gift.m_Id).Set("stage_1_item_num", gift.m_Count);
        for (size_t i = 0; i < marks.size(); ++i) {
            const std::string stage = fmt::format("stage_{}_", i + 2);
            row.Set(stage + "exp", marks[i]).Set(stage + "item", StageChest(catalogue, level, i));
            row.Set(stage + "item_num", 1);
        }
    }
    return table;
}

Element BarnTable(const Catalogue& catalogue) {
    Element table = NewTable("barn");
    for (int level = 1; level <= BarnLevels; ++level) {
        Row row(table);
        row.Set("level", level).Set("capacity", Curves::BarnCapacity(level));
        // The last level has a capacity but no upgrade columns, as nothing follows it.
        if (level == BarnLevels) continue;
        row.Set("upgrade_able", 1);
        // One of each material at level 1, six at level 10. The limit of 3 means the barn_material
        // section can hold no more than three items.
        row.SetStacks("item_need_", "item_num_", EachOf(catalogue, "barn_material", 1 + level / 2), 3);
    }
    return table;
}

Element SpeedupTable() {
    Element table = NewTable("speedup");
    constexpr int Forever = std::numeric_limits<int>::max();
    // Each row starts where the one before ended, so the times have no gaps. The price climbs by 1
    // up to 10 diamonds, then by 2 (12, 14 and so on to 20), then by 3. The first row to start
    // beyond a week is open-ended and stops the loop, which relies on SecondsBoughtBy growing past
    // a week.
    for (int diamonds = 1, from = 0; from != Forever; diamonds += 1 + diamonds / 10) {
        const int until = from > SecondsInAWeek ? Forever : Curves::RoundTime(Curves::SecondsBoughtBy(diamonds));
        // Counted before Row appends its element, so the first row is number 1.
        const size_t serial = table.m_Children.size() + 1;
        Row(table).Set("serial_num", serial).Set("min_time", from).Set("max_time", until).Set("diamond_num", diamonds);
        from = until;
    }
    return table;
}

// The areas are spread evenly over the levels from the first that may clear land.
Element AreaTable(const Catalogue& catalogue, int areaCount) {
    Element table = NewTable("area_unlock", {{"level", "level_need"}, {"asks", "item_need_*"}});
    const int firstLevel = catalogue.BuildingOf(BuildingId::BlockArea).m_Level;
    for (int opened = 0; opened < areaCount; ++opened) {
        // With 28 areas over the 14 levels from 3 to 16, the first two open at level 3, the third
        // at 4 and the last at 3 + 27 * 14 / 28 = 16. As `opened` stays below areaCount, the
        // result does not pass TopLevel.
        const int level = firstLevel + opened * (Curves::TopLevel - firstLevel + 1) / areaCount;
        std::vector<Stack> needs = EachOf(catalogue, "land_material", 1 + opened / 20);
        // The coins take one of the five pairs of columns, which leaves four for land materials.
        needs.push_back({ItemId::Coin, Curves::RoundPrice(Curves::Effort(level) * 0.15f)});
        // Keeps the early areas quick: the cap is 30 for the first, 60 for the second, 300 for the
        // tenth, until the level's own wait is the shorter.
        const float wait = std::min(Curves::Wait(level), 30.0f * (opened + 1));

        Row row(table);
        row.Set("unlock_num", opened + 1).Set("level_need", level).Set("unlock_time", Curves::RoundTime(wait));
        row.SetStacks("item_need_", "item_num_", needs, 5);
    }
    return table;
}

}  // namespace tamwick::pack
