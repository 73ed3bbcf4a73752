/*
 * Loads the tables of ponds, fish and tools, looks rows up by id, and makes the random draw that
 * decides a catch. DoInit must run before the getters can find anything. GetOneFish ties the three
 * tables together: the tool's weights choose a kind, the pond's row position chooses which zone
 * weight each fish of that class adds, and the chosen fish gives the weight bands. The getters
 * return pointers to the table rows, not copies.
 */
#include "features/fishing/fishing_config.h"

#include <fmt/format.h>

#include "engine/base/random.h"
#include "foundation/basic_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "foundation/table.h"
#include "foundation/weighted_draw.h"

namespace tamwick {
namespace {

Table<FishingAreaConfigUnit> g_Areas;
Table<FishConfigUnit> g_Fish;
Table<FishingHarvestConfigUnit> g_Tools;

// The position in this list is the kind that GetOneFish draws. The first five stand for fish
// classes 1 to 5, and the rest must keep the order of the item ids that follow ItemId::Shrimp.
constexpr std::array<std::string_view, FishingHarvestConfigUnit::KINDS> kKindColumns{
    "normal_fish_weight", "green_fish_weight", "blue_fish_weight", "red_fish_weight", "golden_fish_weight",
    "shrimp_weight",      "lobster_weight",    "crab_weight",      "shell_weight",    "pearl_weight",
};
constexpr int kFirstOtherKind = 5;  // kinds from here on are not fish

// Any other letter, "D" among them, counts as class 1.
int ClassOf(std::string_view letter) {
    if (letter == "S") return 5;
    if (letter == "A") return 4;
    if (letter == "B") return 3;
    if (letter == "C") return 2;
    return 1;
}

void LoadAreas() {
    int idx = 0;
    g_Areas.Load(FishingConfigMgr::FISHING_AREA_CONFIG_PATH, "area_id",
                 [&idx](FishingAreaConfigUnit& area, const TableRow& row) {
                     // Counts rows in table order, so inserting a row in the middle shifts the
                     // zone weights of all ponds after it.
                     area.m_Idx = ++idx;
                     area.m_LevelNeed = row.Int("level_need");
                     for (int n = 1; n <= 4; ++n) {
                         // Columns count from 1 and slots from 0: item_need_1_id lands in slot 0.
                         area.m_ItemNeedList[n - 1] = {row.Int(fmt::format("item_need_{}_id", n)),
                                                       row.Int(fmt::format("item_need_{}_num", n))};
                     }
                 });
}

void LoadFish() {
    g_Fish.Load(FishingConfigMgr::FISH_ALL_CONFIG_PATH, "fish_id", [](FishConfigUnit& fish, const TableRow& row) {
        fish.m_Name = row.String("name");
        fish.m_Icon = row.String("icon");
        fish.m_Class = ClassOf(row.String("class", "D"));
        fish.m_ClassWeight = row.Int("class_weight");
        for (int n = 1; n <= 3; ++n) {
            fish.m_MinWeight[n - 1] = row.Float(fmt::format("min_weight_{}", n));
            fish.m_MaxWeight[n - 1] = row.Float(fmt::format("max_weight_{}", n));
            fish.m_WeightWeight[n - 1] = row.Int(fmt::format("weight_{}", n));
            fish.m_BestBait[n - 1] = row.Int(fmt::format("best_bait_{}", n));
        }
        for (int n = 1; n <= FishConfigUnit::ZONES; ++n) {
            fish.m_FishingAreaAddWeight[n - 1] = row.Int(fmt::format("zone_{}_weight", n));
        }
    });
}

void LoadTools() {
    g_Tools.Load(FishingConfigMgr::FISHING_HARVEST_CONFIG_PATH, "fishing_tool_id",
                 [](FishingHarvestConfigUnit& tool, const TableRow& row) {
                     tool.m_HarvestTime = row.Int("harvest_time");
                     tool.m_HarvestMinNum = row.Int("min_harvest_num");
                     tool.m_HarvestMaxNum = row.Int("max_harvest_num");
                     for (int k = 0; k < FishingHarvestConfigUnit::KINDS; ++k) {
                         tool.m_FishWeight[k] = row.Int(kKindColumns[k]);
                     }
                 });
}

// -1 when nothing has weight.
int DrawIndex(std::span<const int> weights) {
    const std::optional<size_t> index = Random::Weighted(weights);
    return index ? static_cast<int>(*index) : -1;
}

}  // namespace

std::string FishConfigUnit::pName() const { return GameConfig::GetString(m_Name); }

// Tested from the top band down, so the highest bound reached wins. With lower bounds 1, 3 and 6,
// a weight of 4 gives 2 and exactly 6 gives 3. The lowest bound is not consulted; anything lighter
// is still 1.
int FishConfigUnit::GetWeightClass(float weight) const {
    if (weight >= m_MinWeight[2]) return 3;
    if (weight >= m_MinWeight[1]) return 2;
    return 1;
}

// The tables are emptied first, so a repeated call starts afresh. Row pointers taken earlier, such
// as FishingArea::m_Config, must not be used after it.
void FishingConfigMgr::DoInit() {
    g_Areas = {};
    g_Fish = {};
    g_Tools = {};
    LoadAreas();
    LoadFish();
    LoadTools();
}

const FishingAreaConfigUnit* FishingConfigMgr::GetFishingAreaConfigUnit(int id) { return g_Areas.Find(id); }
const FishConfigUnit* FishingConfigMgr::GetFishConfigUnit(int id) { return g_Fish.Find(id); }
const FishingHarvestConfigUnit* FishingConfigMgr::GetFishingHarvestConfigUnit(int id) { return g_Tools.Find(id); }
const FishingAreaConfigUnit* FishingConfigMgr::GetFirstFishingAreaConfigUnit() { return g_Areas.Find(FIRST_AREA_ID); }

int FishingConfigMgr::FishingLevelNeed() {
    const FishingAreaConfigUnit* first = GetFirstFishingAreaConfigUnit();
    return first ? first->m_LevelNeed : 0;
}

std::vector<const FishingAreaConfigUnit*> FishingConfigMgr::GetAllFishingAreaConfig() {
    std::vector<const FishingAreaConfigUnit*> list;
    for (const FishingAreaConfigUnit& area : g_Areas.All()) list.push_back(&area);
    return list;
}

std::vector<const FishConfigUnit*> FishingConfigMgr::GetAllFishBookConfig() {
    std::vector<const FishConfigUnit*> list;
    for (const FishConfigUnit& fish : g_Fish.All()) list.push_back(&fish);
    return list;
}

std::string FishingConfigMgr::GetIconByFishId(int fishId) {
    const FishConfigUnit* fish = GetFishConfigUnit(fishId);
    return fish ? fish->m_Icon : std::string();
}

// The numbers in the constants' names do not follow the level: 0 and 1 take ADDITION2, 2 takes
// ADDITION3, and any other level ADDITION1.
float FishingConfigMgr::GetBifFishAdd(int bigFishLevel) {
    switch (bigFishLevel) {
        case 0:
        case 1: return BasicConfigMgr::FISHING_BIGGER_ADDITION2;
        case 2: return BasicConfigMgr::FISHING_BIGGER_ADDITION3;
        default: return BasicConfigMgr::FISHING_BIGGER_ADDITION1;
    }
}

int FishingConfigMgr::GetFishingNetGetItemCnt(int toolId) {
    const FishingHarvestConfigUnit* tool = GetFishingHarvestConfigUnit(toolId);
    if (!tool || tool->IsBait()) return 0;
    return Random::Between(tool->m_HarvestMinNum, tool->m_HarvestMaxNum);
}

bool FishingConfigMgr::GetOneFish(int fishToolId, int fishAreaId, float bigFishAdd, FishDraw& res) {
    // Cleared first, so nothing of an earlier draw survives a false return.
    res = {};
    const FishingHarvestConfigUnit* tool = GetFishingHarvestConfigUnit(fishToolId);
    const FishingAreaConfigUnit* area = GetFishingAreaConfigUnit(fishAreaId);
    if (!tool || !area) return false;
    const int kind = DrawIndex(tool->m_FishWeight);
    if (kind < 0) return false;
    if (kind >= kFirstOtherKind) {
        // Kind 5 is the shrimp itself; kind 7 gives ItemId::Shrimp + 2. These catches have no fish
        // id and no weight.
        res.itemId = ItemId::Shrimp + (kind - kFirstOtherKind);
        return true;
    }
    res.itemId = ItemId::Fish;

    const int fishClass = kind + 1;
    const int zone = area->m_Idx - 1;
    std::vector<const FishConfigUnit*> candidates;
    std::vector<int> weights;
    for (const FishConfigUnit& fish : g_Fish.All()) {
        if (fish.m_Class != fishClass) continue;
        // Pond 1 reads zone 0. A pond beyond the last zone adds 0 instead of reading past the
        // array, and its fish still bite by their class weight.
        const int zoneWeight = zone >= 0 && zone < FishConfigUnit::ZONES ? fish.m_FishingAreaAddWeight[zone] : 0;
        // The two lists grow together, so an index drawn from the weights also names the fish.
        candidates.push_back(&fish);
        weights.push_back(fish.m_ClassWeight + zoneWeight);
    }
    const int picked = DrawIndex(weights);
    if (picked < 0) return false;
    const FishConfigUnit& fish = *candidates[picked];
    res.fishId = fish.m_Id;

    const int band = DrawIndex(fish.m_WeightWeight);
    // Without a weighted band the fish is still caught, with weight and weight class left at 0.
    if (band >= 0) {
        res.weight = (1 + bigFishAdd) * Random::Range(fish.m_MinWeight[band], fish.m_MaxWeight[band]);
        // Taken from the final weight and not from the band drawn, as the addition can lift a fish
        // over a bound. With a gold bound of 6, a silver roll of 5.5 and an addition of 0.2 give
        // 6.6, which is class 3.
        res.weightClass = fish.GetWeightClass(res.weight);
    }
    return true;
}

}  // namespace tamwick
