/*
 * Checks that the finished catalogue and tables make a game that can be played and saved, and
 * reports each breach through Build::Fault. CheckCatalogue looks at the entries themselves, while
 * the checks that take an Element read finished rows, whose column names must match those the
 * table writers use. CheckFirstSession plays the opening step by step on a FirstSession, which
 * keeps a running count of goods, coins and experience. Its steps depend on each other, so their
 * order is part of the rule.
 */
#include "pack/data/economy_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "pack/build.h"
#include "pack/data/curves.h"
#include "pack/data/economy.h"
#include "save/player_data.h"

namespace tamwick::pack {
namespace {

constexpr int FirstFields = 6, FirstHens = 3;
constexpr int BarnGuideMargin = 10;

void CheckItem(Build& build, const Catalogue& catalogue, const Item& item) {
    const Place place = item.m_Facts.m_Place;
    for (const Stack& stack : item.m_Inputs) {
        const Item& input = catalogue.ItemOf(stack.m_Id);
        if (input.m_Level <= item.m_Level) continue;
        build.Fault(place, fmt::format("needs {}, which comes only at level {}", input.m_Key, input.m_Level));
    }
    if (item.m_Maker != 0 && catalogue.BuildingOf(item.m_Maker).m_Level > item.m_Level) {
        build.Fault(place, "comes before the building that makes it");
    }
    // Compares whole batches, and an equal worth is a fault too: two pieces worth 5 each do not
    // pay for inputs worth 10.
    if (!item.m_Inputs.empty() && item.m_Worth * item.m_Yield <= catalogue.WorthOf(item.m_Inputs)) {
        build.Fault(place, "is worth no more than its inputs");
    }
    // A wonder may double a batch.
    if (2 * item.m_Exp * item.m_Yield >= Curves::ExpNeed(item.m_Level + 1)) build.Fault(place, "can skip a level");
    if (std::ranges::count(item.m_Contents, ItemId::Exp, &Stack::m_Id) > 0) build.Fault(place, "holds experience");
}

// The barn and the purse of a player who does just what the first session says.
class FirstSession {
public:
    FirstSession(Build& build, const Catalogue& catalogue, const PlayerDataFromLocal& town, Place place)
        : m_Build(build), m_Catalogue(catalogue), m_Place(place), m_Capacity(Curves::BarnCapacity(town.barnLvl)) {
        for (const GoodsUnitData& stack : town.itemList) m_Held[stack.m_Id] = static_cast<int>(stack.m_Cnt);
        // Comes after the item list, so the purse decides the coins even if the list holds some.
        m_Held[ItemId::Coin] = static_cast<int>(town.coinNum);
    }

    void Expect(bool holds, std::string_view rule) const {
        if (!holds) m_Build.Fault(m_Place, fmt::format("the first session needs {}", rule));
    }

    void ExpectLevel(int level, std::string_view when) const {
        int reached = 1;
        // Takes off the need of each level in turn. With needs of 6, 14 and 36, an experience of
        // 19 is level 2 and 20 is level 3.
        for (int left = m_Exp; left >= Curves::ExpNeed(reached); ++reached) left -= Curves::ExpNeed(reached);
        Expect(reached == level, fmt::format("level {} {}, not {}", level, when, reached));
    }

    void Spend(const std::vector<Stack>& stacks) {
        for (const Stack& stack : stacks) {
            // Goods never held start at 0, so spending them goes below zero and is a fault.
            m_Held[stack.m_Id] -= stack.m_Count;
            Expect(m_Held[stack.m_Id] >= 0, "more " + m_Catalogue.ItemOf(stack.m_Id).m_Key);
        }
    }

    void Make(int itemId, int batches) {
        const Item& item = m_Catalogue.ItemOf(itemId);
        // All batches are paid for before any output is added, so a batch cannot use what the same
        // call makes.
        for (int i = 0; i < batches; ++i) Spend(item.m_Inputs);
        m_Held[itemId] += item.m_Yield * batches;
        m_Exp += item.m_Exp * item.m_Yield * batches;

        // Starts at minus the coins, which the loop adds back, because the purse takes no room in
        // the barn.
        int stored = -m_Held[ItemId::Coin];
        for (const auto& [id, count] : m_Held) stored += count;
        // A barn of level 1 holds 70, so 59 goods pass and 60 do not.
        Expect(stored + BarnGuideMargin < m_Capacity, "more room in the barn");
    }

    int m_Exp = 0;

private:
    Build& m_Build;
    const Catalogue& m_Catalogue;
    Place m_Place;
    int m_Capacity;
    std::map<int, int> m_Held;
};

void CheckFirstTown(const FirstSession& session, const Catalogue& catalogue, const PlayerDataFromLocal& town) {
    const auto standing = [&](int id) { return std::ranges::count(town.buildingList, id, &BuildingUnitData::m_Type); };
    for (const int id : {BuildingId::Main, BuildingId::Barn, BuildingId::Sign01, BuildingId::GivingTree,
                         BuildingId::Market, BuildingId::Exhibitionhall, BuildingId::Technology, BuildingId::Hive,
                         BuildingId::Chicken, BuildingId::AppleTree}) {
        session.Expect(standing(id) == 1, "one " + catalogue.BuildingOf(id).m_Key);
    }
    // The message spells out the number, so it must change along with FirstFields.
    session.Expect(standing(BuildingId::Farmland) == FirstFields, "six fields");
    session.Expect(standing(BuildingId::XianBingFactory) + standing(BuildingId::Flowers) == 0, "no bakery or flowers");
    for (const BuildingUnitData& building : town.buildingList) {
        if (building.m_Type == BuildingId::Farmland) session.Expect(!building.m_Harvestable, "empty fields");
        if (building.m_Type == BuildingId::AppleTree) session.Expect(building.m_Harvestable, "ripe apples");
    }
}

}  // namespace

void CheckCatalogue(Build& build, const Catalogue& catalogue) {
    std::set<int> levels;
    for (const Item& item : catalogue.Items()) {
        CheckItem(build, catalogue, item);
        levels.insert(item.m_Level);
    }
    for (const Building& building : catalogue.Buildings()) {
        // A building in storage is saved with a sign bit.
        if (!std::in_range<int16_t>(building.m_Id)) build.Fault(building.m_Facts.m_Place, "too wide for the save");
        levels.insert(building.m_Level);
    }
    // An item or a building is enough for a level. No single line is to blame for an empty one, so
    // the fault names the file.
    for (int level = 1; level <= Curves::TopLevel; ++level) {
        if (levels.contains(level)) continue;
        build.Fault(Place::In("content/economy/items.catalogue"), fmt::format("level {} brings nothing new", level));
    }
}

void CheckSpeedups(Build& build, const Element& table) {
    double covered = 0;
    for (const Element& band : table.m_Children) {
        // Bands must follow each other from 0 without a gap. After one that ends at 60 the next
        // may start at 60 but not at 61, and the walk stops at the first gap or free band. An
        // empty table covers nothing and is a fault.
        if (band.Integer("min_time", 0) > covered || band.Integer("diamond_num", 0) < 1) break;
        covered = ToNumber(band.Get("max_time")).value_or(0);
    }
    if (covered < std::numeric_limits<int>::max()) {
        build.Fault(table.m_Place, fmt::format("finishing a wait of {} seconds is free", covered));
    }
}

void CheckLevels(Build& build, const Element& table) {
    int level = 0;
    for (const Element& row : table.m_Children) {
        const bool last = &row == &table.m_Children.back();
        // The increment stands in the first test so that it runs for every row. Each row but the
        // last must allow the next level, and the last must not.
        if (row.Integer("level", 0) != ++level || row.Integer("exp_need", 0) < 1 || row.Flag("levelup_able") == last) {
            return build.Fault(row.m_Place, fmt::format("the levels have a gap at {}", level));
        }
    }
}

void CheckSlots(Build& build, const Element& table) {
    for (const Element& row : table.m_Children) {
        const bool smelter = row.Integer("type", 0) == static_cast<int>(EBuildingConfigType::Smelting);
        const int places = smelter ? Curves::MostSmelterSlots : Curves::MostSlots;
        const int open = row.Integer("slot_num", 0), most = row.Integer("max_slot_num", 0);
        if (open > most || most > places) {
            build.Fault(row.m_Place, fmt::format("{} to {} slots do not fit {} places", open, most, places));
        } else if (open < most && row.Integer(fmt::format("slot_item_num_{}", most - open), 0) < 1) {
            build.Fault(row.m_Place, "the last slot has no price");
        }
    }
}

void CheckMarketGoods(Build& build, const Element& itemTable) {
    constexpr double Most = std::numeric_limits<uint16_t>::max();
    for (const Element& row : itemTable.m_Children) {
        // Applies to every item, so it stands before the skip of those the merchant does not buy.
        if (row.Integer("max_show_num", 0) > Most) build.Fault(row.m_Place, "a market offer holds too many to save");
        if (!row.Flag("market_buy_able")) continue;
        const double unitPrice = row.Number("max_buy_price_num", 0);
        for (int batch = 1; batch <= 3; ++batch) {
            const int count = row.Integer(fmt::format("max_buy_num_{}", batch), 0);
            // The total must fit as well as the count: 100 pieces at 700 fit by count, but 70000
            // is more than 65535.
            if (count > Most || std::ceil(unitPrice * count) > Most) {
                build.Fault(row.m_Place, fmt::format("the merchant's batch {} is too large to save", batch));
            }
        }
    }
}

void CheckFirstSession(Build& build, const Catalogue& catalogue, const PlayerDataFromLocal& town, Place place) {
    FirstSession session(build, catalogue, town, place);
    CheckFirstTown(session, catalogue, town);

    session.Expect(catalogue.ItemOf(ItemId::Wheat).m_Level == 1, "wheat at level 1");
    session.Spend({{ItemId::Coin, FirstFields * catalogue.ItemOf(ItemId::Wheat).m_SowPrice}});
    // Level 1 needs 6 experience, so a batch of eggs must bring exactly 2: two batches make 4 and
    // the third makes 6.
    session.Make(ItemId::Egg, FirstHens - 1);
    session.ExpectLevel(1, "before the last egg");
    session.Make(ItemId::Egg, 1);
    session.ExpectLevel(2, "with the last egg");

    const Building& bakery = catalogue.BuildingOf(BuildingId::XianBingFactory);
    session.Expect(bakery.m_Level == 2 && catalogue.ItemOf(ItemId::Bread).m_Level == 2, "bread at level 2");
    session.Expect(bakery.m_Seconds > 0 && bakery.m_Seconds <= 10, "a bakery built in a few seconds");
    session.Make(ItemId::Apple, 1);
    session.Make(ItemId::Wheat, FirstFields);
    // No step earns coins, so the purse at the start must cover both the sowing and the bakery.
    session.Spend({FirstPrice(catalogue, bakery)});
    session.m_Exp += bakery.m_Exp;
    // Level 3 starts at 20 in all. The eggs have used 6, so apples, wheat and bakery may add 13 at
    // most, and the bread must bring the rest.
    session.ExpectLevel(2, "before the bread");
    session.Make(ItemId::Bread, 1);
    session.ExpectLevel(3, "with the bread");

    session.Spend(FirstOrderNeeds());
    for (const Stack& need : FirstOrderNeeds()) session.m_Exp += catalogue.ItemOf(need.m_Id).OrderExp() * need.m_Count;
    // That is 6 + 14 + 18, as the only chest of level 3 lies halfway through its 36. The session
    // must therefore end at 37 or less, with the order's experience included.
    const int firstChest = Curves::ExpNeed(1) + Curves::ExpNeed(2) + Curves::StageExp(3).at(0);
    session.Expect(Curves::StageExp(2).empty() && session.m_Exp < firstChest, "to end before the first chest");
}

}  // namespace tamwick::pack
