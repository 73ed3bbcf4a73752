/*
 * Reads the two catalogue texts into items and buildings, then fills in whatever their lines leave
 * to the curves. ReadEntries checks the shape of each line and keeps its facts; ReadRecipe,
 * Appraise and Complete turn the facts into recipes, times, worth and experience. The order of
 * these passes matters, since each builds on fields that an earlier one has set. Buildings end up
 * holding pointers into the item list, so that list must not grow or move once they are complete.
 */
#include "pack/data/catalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "pack/data/curves.h"

namespace tamwick::pack {
namespace {

struct ItemSection {
    EItemType m_Type;
    // At 0 the item has no wait, and ReadRecipe leaves its seconds at 0 even if the line gives a
    // time.
    float m_Pace = 0;  // its wait, as a multiple of the level's
};

const std::map<std::string, ItemSection> ItemSections = {
    {"coin", {EItemType::Coin}},
    {"diamond", {EItemType::Diamond}},
    {"experience", {EItemType::Exp}},
    {"heart", {EItemType::Heart}},
    {"token", {EItemType::Special}},
    {"gem", {EItemType::Gem}},
    {"barn_material", {EItemType::BarnMaterial}},
    {"building_material", {EItemType::BuildingMaterial}},
    {"land_material", {EItemType::ExpandMaterial}},
    {"blueprint", {EItemType::BuildingBluePrint}},
    {"mine_tool", {EItemType::MineTool}},
    {"ore", {EItemType::Ore}},
    {"bar", {EItemType::Bar, 1.2f}},
    {"bait", {EItemType::Bait, 0.6f}},
    {"net", {EItemType::FishingGear, 0.8f}},
    {"crop", {EItemType::Crops, 1}},
    {"fruit", {EItemType::Fruit, 1.5f}},
    {"berry", {EItemType::Berry, 1.2f}},
    {"animal_good", {EItemType::AnimalProduct, 1.2f}},
    {"honey", {EItemType::BeeProduct, 1.3f}},
    {"nectar", {EItemType::GatherHoneyNum}},
    {"duck_good", {EItemType::DuckProduct}},
    {"catch", {EItemType::WaterProduct}},
    {"rare_catch", {EItemType::SpecialWaterProduct}},
    {"feed", {EItemType::Product, 0.3f}},
    {"product", {EItemType::Product, 0.7f}},
    {"boat_point", {EItemType::BoatPoint}},
    {"guild_point", {EItemType::CoopPoint}},
    {"guild_coin", {EItemType::CoopCoin}},
    {"voucher", {EItemType::Voucher}},
    {"ticket", {EItemType::Ticket}},
    {"coupon", {EItemType::Coupon}},
    {"bundle", {EItemType::ChestAnd}},
    {"chest", {EItemType::ChestOr}},
    {"collectable", {EItemType::Collectable}},
};

struct BuildingSection {
    EBuildingConfigType m_Type;
    float m_Pace = 0;  // its building time, as a multiple of the level's wait
};

const std::map<std::string, BuildingSection> BuildingSections = {
    {"civic", {EBuildingConfigType::None}},
    {"place", {EBuildingConfigType::None}},
    {"sign", {EBuildingConfigType::Name}},
    {"field", {EBuildingConfigType::Farmland}},
    {"pen", {EBuildingConfigType::CommonFeed, 0.2f}},
    {"hive", {EBuildingConfigType::Bee, 0.2f}},
    {"flower_bed", {EBuildingConfigType::Flower}},
    {"tree", {EBuildingConfigType::Tree}},
    {"bush", {EBuildingConfigType::Bacca}},
    {"factory", {EBuildingConfigType::CommonFactory, 0.4f}},
    {"smelter", {EBuildingConfigType::Smelting, 0.4f}},
    {"tackle", {EBuildingConfigType::FishHuntingTool, 0.4f}},
    {"wonder", {EBuildingConfigType::FengShouShengBei, 0.5f}},
    {"plant", {EBuildingConfigType::Decorate1}},
    {"hedge", {EBuildingConfigType::DecorateHedge}},
    {"ornament", {EBuildingConfigType::Decorate2}},
    {"statue", {EBuildingConfigType::Decorate3}},
    {"landmark", {EBuildingConfigType::Decorate4}},
    {"beast", {EBuildingConfigType::Beast}},
};

constexpr int MaterialWorth = 20;

// Never less than 1, so even the cheapest good brings some experience and the quickest crop costs
// something to sow.
int Rounded(float value) { return std::max(1, static_cast<int>(std::lround(value))); }

int WholeNumber(std::string_view text, Place place) {
    const auto number = ToNumber(text);
    if (!number) throw SourceError(place, fmt::format("'{}' is not a number", text));
    return static_cast<int>(*number);
}

// "id key | facts | name | name | description | description | look"
void ReadLine(Entry& entry, const std::string& line) {
    Element& facts = entry.m_Facts;
    // Without any separator find gives npos, and adding 1 wraps it to 0. The next search then
    // fails too, so the one check below covers both missing separators.
    const size_t factsBegin = line.find('|') + 1;
    const size_t factsEnd = line.find('|', factsBegin);
    if (factsEnd == std::string::npos) facts.Fail("expected: id key | facts | texts");
    const auto head = Split(line.substr(0, factsBegin - 1));
    const auto texts = Split(line.substr(factsEnd), "|");
    if (head.size() != 2) facts.Fail("a line starts with an id and a key");
    if (texts.size() != 5) facts.Fail("expected two names, two descriptions and a look");

    for (const std::string& fact : Split(line.substr(factsBegin, factsEnd - factsBegin))) {
        const auto sides = Split(fact, "=");
        if (sides.size() != 2) facts.Fail(fmt::format("'{}' is not of the form name=value", fact));
        facts.Set(sides[0], sides[1]);
    }
    entry.m_Id = WholeNumber(head[0], facts.m_Place);
    entry.m_Key = head[1];
    entry.m_Level = facts.Integer("level", 0);
    entry.m_Name = texts[0];
    entry.m_NameZh = texts[1];
    entry.m_Description = texts[2];
    entry.m_DescriptionZh = texts[3];
}

template <class T>
std::vector<T> ReadEntries(std::string_view text, std::string_view file, const auto& sections) {
    std::vector<T> entries;
    std::string section;
    // Blank lines, remarks and headings are counted as well, so that a fault names the true line
    // of the file.
    for (int number = 1; !text.empty(); ++number) {
        const std::string line(text.substr(0, text.find('\n')));
        // The last line may lack its newline, and then size() + 1 would be one more than is left.
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        T entry;
        entry.m_Facts.m_Tag = section;
        // Set before the first check, so that each failure below can say where it is.
        entry.m_Facts.m_Place = Place::In(file, number);
        if (!sections.contains(section)) entry.m_Facts.Fail(fmt::format("there is no section [{}]", section));
        entry.m_Type = sections.at(section).m_Type;
        ReadLine(entry, line);
        // Items and buildings are read in separate calls, so an item may share its id or key with
        // a building, but not with another item.
        const auto clashes = [&](const T& other) { return other.m_Id == entry.m_Id || other.m_Key == entry.m_Key; };
        if (std::ranges::any_of(entries, clashes)) entry.m_Facts.Fail("this id or key is already taken");
        entries.push_back(std::move(entry));
    }
    return entries;
}

template <class T>
const T& Find(const std::vector<T>& entries, std::string_view name, std::string_view kind, Place place) {
    // A key that is not a number becomes id 0 here, so an entry with id 0 would match every such
    // key. That id must stay unused, as it also stands for no maker.
    const int id = static_cast<int>(ToNumber(name).value_or(0));
    for (const T& entry : entries) {
        if (entry.m_Id == id || entry.m_Key == name) return entry;
    }
    throw SourceError(place, fmt::format("there is no {} '{}'", kind, name));
}

}  // namespace

int Item::OrderExp() const { return Rounded(m_Worth / 3.0f); }

int SecondsOf(const Element& element, std::string_view attribute, int fallback) {
    const std::string text = element.Get(attribute);
    if (text.empty()) return fallback;
    const std::map<char, int> units = {{'s', 1}, {'m', 60}, {'h', 3600}};
    if (!units.contains(text.back())) element.Fail("a time ends in s, m or h");
    return WholeNumber(text.substr(0, text.size() - 1), element.m_Place) * units.at(text.back());
}

Catalogue::Catalogue(std::string_view itemsText, std::string_view buildingsText)
    : m_Items(ReadEntries<Item>(itemsText, "content/economy/items.catalogue", ItemSections)),
      m_Buildings(ReadEntries<Building>(buildingsText, "content/economy/buildings.catalogue", BuildingSections)) {
    // All recipes must be read before the first appraisal, because an item's inputs may stand
    // further down the list. Reading them in turn needs both lists complete, as a recipe names
    // items and a building.
    for (Item& item : m_Items) ReadRecipe(item);
    for (Item& item : m_Items) Appraise(item, 0);
    for (Building& building : m_Buildings) Complete(building);
}

const Item& Catalogue::FindItem(std::string_view name, Place place) const { return Find(m_Items, name, "item", place); }

const Building& Catalogue::FindBuilding(std::string_view name, Place place) const {
    return Find(m_Buildings, name, "building", place);
}

std::vector<Stack> Catalogue::Stacks(const Element& element, std::string_view attribute) const {
    std::vector<Stack> stacks;
    // In "coin*80:5" the weight is split off first, which leaves "coin*80" and then a count of 80.
    // A bare "coin" gets a count and a weight of 1.
    for (const std::string& text : Split(element.Get(attribute), ", ")) {
        const auto weighted = Split(text, ":");
        const auto counted = Split(weighted.at(0), "*");
        Stack stack{FindItem(counted.at(0), element.m_Place).m_Id, 1};
        if (counted.size() > 1) stack.m_Count = WholeNumber(counted[1], element.m_Place);
        if (weighted.size() > 1) stack.m_Weight = WholeNumber(weighted[1], element.m_Place);
        stacks.push_back(stack);
    }
    return stacks;
}

// Counts an item that is not yet appraised as 0, so Appraise must finish the inputs before it
// calls this.
int Catalogue::WorthOf(const std::vector<Stack>& stacks) const {
    int worth = 0;
    for (const Stack& stack : stacks) worth += ItemOf(stack.m_Id).m_Worth * stack.m_Count;
    return worth;
}

void Catalogue::ReadRecipe(Item& item) {
    const Element& facts = item.m_Facts;
    facts.Allow("level at from yield pace time exp worth diamonds holds");
    if (facts.Has("at")) item.m_Maker = FindBuilding(facts.Get("at"), facts.m_Place).m_Id;
    item.m_Inputs = Stacks(facts, "from");
    item.m_Contents = Stacks(facts, "holds");
    item.m_Yield = facts.Integer("yield", 1);

    const float pace = ItemSections.at(facts.m_Tag).m_Pace * facts.Number("pace", 1);
    // A time on the line replaces the curve. Otherwise a product of level 10 waits 845 * 0.7 = 592
    // seconds, which rounds to ten minutes.
    if (pace > 0) item.m_Seconds = SecondsOf(facts, "time", Curves::RoundTime(Curves::Wait(item.m_Level) * pace));
}

// A good is worth its inputs, a margin on them, and the wait.
void Catalogue::Appraise(Item& item, size_t depth) {
    // Already worked out, most likely as the input of an earlier item.
    if (item.m_Worth > 0) return;
    // A chain without a loop passes each item at most once, so it can never get deeper than the
    // number of items.
    if (depth > m_Items.size()) item.m_Facts.Fail("this item is made from itself");
    for (const Stack& input : item.m_Inputs) {
        Appraise(*std::ranges::find(m_Items, input.m_Id, &Item::m_Id), depth + 1);
    }

    const float labour = Curves::Labour(item.m_Seconds);
    // The sowing price is part of the cost below and so comes first. A crop of level 1 with no
    // facts of its own waits 30 seconds: labour 1.85, sowing price 1, worth 2.85 rounded up to 3.
    if (item.In("crop")) item.m_SowPrice = Rounded(labour / 3);
    const float batch = WorthOf(item.m_Inputs) * Curves::ProcessingGain + item.m_SowPrice + labour;
    int worth = static_cast<int>(std::ceil(batch / item.m_Yield));
    if (item.In("barn_material building_material land_material")) worth = MaterialWorth;
    item.m_Worth = item.m_Facts.Integer("worth", worth);

    // Experience is for one piece, not for the batch. What has no wait is measured by its worth
    // instead, so a material worth 20 brings 3.
    const float effort = item.m_Seconds > 0 ? labour / item.m_Yield : item.m_Worth / 2.0f;
    if (item.m_Worth > 0) item.m_Exp = item.m_Facts.Integer("exp", Rounded(effort / 3));
}

void Catalogue::Complete(Building& building) {
    const Element& facts = building.m_Facts;
    facts.Allow("level size type model time exp needs animal voice power step diamonds price");
    for (const Item& item : m_Items) {
        if (item.m_Maker == building.m_Id) building.m_Makes.push_back(&item);
    }
    // The level below is taken from the front, and the building table numbers recipes in this
    // order.
    std::ranges::stable_sort(building.m_Makes, {}, &Item::m_Level);
    if (building.m_Level == 0 && building.m_Makes.empty()) facts.Fail("it makes nothing, so it needs a level");
    if (building.m_Level == 0) building.m_Level = building.m_Makes.front()->m_Level;

    int type = facts.Integer("type", static_cast<int>(building.m_Type));
    // Successive wonder ids get successive types, so the third wonder has the section's type plus
    // 2.
    if (building.In("wonder")) type += building.m_Id - BuildingId::Fengshoushengbei;
    building.m_Type = static_cast<EBuildingConfigType>(type);
    building.m_Size = facts.Integer("size", 1);

    const float pace = BuildingSections.at(facts.m_Tag).m_Pace;
    // Sections without a pace get neither building time nor experience, whatever the line says.
    // Level, type and size are set above because they apply to every building.
    if (pace == 0) return;
    building.m_Seconds = SecondsOf(facts, "time", Curves::RoundTime(Curves::Wait(building.m_Level) * pace));
    // A factory at level 10 brings 1109 * 0.4 / 6, so 74.
    building.m_Exp = facts.Integer("exp", Curves::RoundPrice(Curves::Effort(building.m_Level) * pace / 6));
}

}  // namespace tamwick::pack
