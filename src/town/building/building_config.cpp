/*
 * Loads the table of buildings and answers questions about it: which row describes an id and
 * level, which building makes an item, how much and how fast, and which wonder belongs to an
 * effect. DoInit fills g_Rows, running the same readers over each row whatever the building's
 * type. The lookups only read and hand out pointers into the table, so DoInit has to run before
 * them, and pointers taken earlier must not be used after another run. Lookups that find nothing
 * return null or 0.
 */
#include "town/building/building_config.h"
#include "features/orders/boat/boat_order_config.h"

#include <cmath>

#include "engine/base/log.h"
#include "features/progression/tech/tech_rules.h"
#include "features/progression/wonders/effect_config.h"
#include "features/progression/wonders/miracle_mgr.h"
#include "foundation/game_text.h"
#include "foundation/table.h"
#include "items/item_config.h"
#include "town/building/building.h"

namespace tamwick {

namespace {

constexpr int kEffectIdOffset = 3926;  // a wonder's effect id less its building id

// Keyed by building id and level, so each level of a building is a row of its own.
Table<BuildingConfigUnit, std::pair<int, int>> g_Rows;

// The prefix selects the group of columns: "effect_" reads effect_item_need_{} and
// effect_item_num_{}, and an empty one reads the plain names. The copy has no bound of its own, so
// it relies on Items giving no more than Count entries.
template <size_t Count>
void ReadItems(std::array<ItemIDAndNumUnit, Count>& items, const TableRow& row, const std::string& prefix) {
    std::ranges::copy(row.Items(prefix + "item_need_{}", prefix + "item_num_{}", Count), items.begin());
}

// Reads a size such as "2x3" as 2 tiles along x and 3 along y. A row without a size, or with fewer
// than two numbers, keeps the unit's defaults; only the second case is logged.
void ReadSize(BuildingConfigUnit& unit, const TableRow& row) {
    if (!row.Has("size")) return;
    const std::vector<int> size = row.IntArray("size", 0, 'x');
    if (size.size() < 2) return Log::Error("Building {} has the size \"{}\"", unit.m_Id, row.String("size"));
    unit.m_SizeX = size[0];
    unit.m_SizeY = size[1];
}

void ReadGeneral(BuildingConfigUnit& unit, const TableRow& row) {
    unit.m_NameKey = row.Trimmed("name");
    unit.m_Desc = row.Trimmed("desc");
    unit.m_Icon = row.Trimmed("icon");
    unit.m_ModelId = row.Trimmed("model_id");
    unit.m_Type = static_cast<EBuildingConfigType>(row.Int("type"));
    unit.m_Level_Need = row.Int("level_need");
    unit.m_Terrain = row.Int("terrain", TerrainType::Land);
    ReadSize(unit, row);
    unit.m_RecycleAble = row.Flag("recycle_able");
    unit.m_SellAble = row.Flag("sell_able");
    unit.m_SellType = row.Int("sell_type");
    unit.m_SellNum = row.Int("sell_num");
    unit.m_NPC = row.Int("npc");

    unit.m_Building_Time = row.Int("building_time");
    ReadItems(unit.m_ItemNeedList, row, "");
    unit.m_Collect_Exp = row.Int("collect_exp");
    unit.m_FirstBuildUpAwardId = row.Int("buildup_award_id");
    unit.m_FirstBuildUpAwardNum = row.Int("buildup_award_num");

    unit.m_Effect_Id = row.Int("effect_id");
    unit.m_Effect_Data = row.Float("effect_data");
    ReadItems(unit.m_EffectItemNeedList, row, "effect_");
    unit.m_EffectTime = row.Int("effect_time");
}

void ReadRecipe(RecipeConfigUnit& recipe, const TableRow& row, const std::string& prefix) {
    recipe.m_ItemId = row.Int(prefix + "item_id");
    // An unused recipe slot keeps its defaults, with None as its item id. GetBuilidngByRecipeId
    // must therefore turn None away, or it would match such a slot.
    if (recipe.m_ItemId == ItemId::None) return;
    recipe.m_ItemAmount = row.Int(prefix + "item_amount");
    recipe.m_Time = row.Int(prefix + "time");
    recipe.m_ShowLevel = row.Int(prefix + "show_level");
    recipe.m_LevelNeed = row.Int(prefix + "level_need");
    recipe.m_Rank = row.Int(prefix + "rank");
    ReadItems(recipe.m_ItemNeedList, row, prefix);
}

void ReadFactory(BuildingConfigUnit& unit, const TableRow& row) {
    unit.m_Storage = row.Int("storage");
    unit.m_Slot_Num = row.Int("slot_num");
    unit.m_Max_Slot_Num = row.Int("max_slot_num");
    ReadItems(unit.m_SlotItemNeedList, row, "slot_");
    // Raised before use, so the columns are numbered from 1: recipe1_, recipe2_ and so on, in the
    // order of the array.
    int number = 0;
    for (RecipeConfigUnit& recipe : unit.m_RecipeItemNeedList)
        ReadRecipe(recipe, row, fmt::format("recipe{}_", ++number));
}

void ReadHarvest(BuildingConfigUnit& unit, const TableRow& row) {
    unit.m_GrowTime = row.Int("grow_time");
    unit.m_HarvestItem = row.Item("harvest_item_id", "harvest_item_num");
    unit.m_Lucky_Harvest_Odds = row.Float("lucky_harvest_odds");
    unit.m_Min_Lucky_Harvest_Num = row.Int("min_lucky_harvest_num");
    unit.m_Max_Lucky_Harvest_Num = row.Int("max_lucky_harvest_num");
    const int count = std::ssize(unit.m_LuckyHarvestList);
    const std::vector<ItemIDAndNumUnit> items = row.Items("lucky_harvest_item_{}", "lucky_harvest_num_{}", count);
    const std::vector<int> weights = row.Ints("weight_{}", count);
    // Items and weights are paired by index, so both lists need count entries in the same column
    // order.
    for (int i = 0; i < count; ++i) unit.m_LuckyHarvestList[i] = {items[i], weights[i]};
}

void ReadAnimal(BuildingConfigUnit& unit, const TableRow& row) {
    unit.m_Animal_Id = row.Int("animal_id");
    unit.m_Animal_Res = row.String("animal_model");
    unit.m_Animal_Name = row.String("animal_name");
    unit.m_Animal_Desc = row.String("animal_desc");
    unit.m_Animal_Icon = row.String("animal_icon");
    unit.m_Animal_Food = row.Int("animal_food");
    unit.m_Animal_Food_Num = row.Int("animal_food_num");
    unit.m_Animal_Grow_Time = row.Int("animal_grow_time");
    unit.m_Animal_Harvest_Time = row.Int("animal_harvest_time");
    unit.m_Animal_Item = row.Int("animal_item");
    unit.m_Animal_Item_Num = row.Int("animal_item_num");
}

// Both ends belong to the range, so the wonders' ids must stay contiguous for this test to hold.
bool IsWonderId(int id) { return id >= BuildingId::Fengshoushengbei && id <= BuildingId::Rongyanshizhu; }

}  // namespace

// Applies the tech bonus first and then, if it is active, the wonder that suits the building's
// type. Without a level 1 row for the building, or with a type that has no such wonder, the tech
// time is the result.
int RecipeConfigUnit::GetRealRecipeTime(const RecipeConfigUnit& recipe, int buildingConfigId) {
    const int time = TechRules::GetRecipeTimeWithTech(recipe.m_ItemId, recipe.m_Time);
    const BuildingConfigUnit* building = BuildingConfigMgr::GetBuildingConfigUnit(buildingConfigId, 1);
    if (!building) return time;
    // A workshop's wonder and the smelter's each shorten only their own kind.
    int effectId = 0;
    if (building->m_Type == EBuildingConfigType::CommonFactory) effectId = EffectId::FastFactories;
    if (building->m_Type == EBuildingConfigType::Smelting) effectId = EffectId::FastSmelter;
    if (effectId == 0 || !MiracleMgr::instance().IsActive(effectId)) return time;
    const float value = EffectConfigMgr::GetEffectDataByEffectId(effectId);
    // The effect raises speed, so the time is divided by 1 plus its value. With a value of 0.5,
    // 100 becomes 66.67 and is rounded up to 67; rounding up also keeps a short recipe from
    // dropping to 0.
    return static_cast<int>(std::ceil(static_cast<float>(time) / (value + 1.0f)));
}

std::string BuildingConfigUnit::pName() const { return GameConfig::GetString(m_NameKey); }

std::string BuildingConfigUnit::pDesc() const { return GameConfig::GetString(m_Desc); }

// The pointer leads into this row's own array and is valid only as long as the row is.
const RecipeConfigUnit* BuildingConfigUnit::GetRecipe(int itemId) const {
    const auto found = std::ranges::find(m_RecipeItemNeedList, itemId, &RecipeConfigUnit::m_ItemId);
    return found == m_RecipeItemNeedList.end() ? nullptr : &*found;
}

namespace BuildingConfigMgr {

void DoInit() {
    g_Rows = {};
    // Stands in until a level 1 boat row supplies its required level; if the table has none, the
    // limit stays at 99.
    BoatOrderConfigMgr::BOAT_ORDER_UNLOCK_LEVEL = 99;
    for (const TableRow& row : LoadRows("TextAssets/all_buildings")) {
        const int id = row.Int("id");
        const int level = row.Int("building_level", 1);
        BuildingConfigUnit& unit = g_Rows.Reset({id, level});
        unit.m_Id = id;
        unit.m_BuildingLevel = level;
        ReadGeneral(unit, row);
        ReadFactory(unit, row);
        ReadHarvest(unit, row);
        ReadAnimal(unit, row);
        if (unit.m_Type == EBuildingConfigType::Boat && level == 1) {
            BoatOrderConfigMgr::BOAT_ORDER_UNLOCK_LEVEL = unit.m_Level_Need;
        }
    }
}

const BuildingConfigUnit* GetBuildingConfigUnit(int id, int buildingLevel) { return g_Rows.Find({id, buildingLevel}); }

// Prefers the exact level and otherwise takes the closest one the id has. With levels 1 to 3 in
// the table, a request for 7 gives 3. On a tie the row met earlier wins, because a later one must
// be strictly closer. An unknown id gives null, without a warning.
const BuildingConfigUnit* GetNearestBuildingConfigUnit(int id, int buildingLevel) {
    if (const BuildingConfigUnit* exact = GetBuildingConfigUnit(id, buildingLevel)) return exact;
    const auto distance = [=](const BuildingConfigUnit& row) { return std::abs(row.m_BuildingLevel - buildingLevel); };
    const BuildingConfigUnit* nearest = nullptr;
    for (const BuildingConfigUnit& row : g_Rows.All()) {
        if (row.m_Id == id && (!nearest || distance(row) < distance(*nearest))) nearest = &row;
    }
    if (nearest) Log::Warning("Building {} has no level {}; using {}", id, buildingLevel, nearest->m_BuildingLevel);
    return nearest;
}

std::vector<const BuildingConfigUnit*> GetAllBuildingConfigUnit() {
    std::vector<const BuildingConfigUnit*> rows;
    for (const BuildingConfigUnit& row : g_Rows.All()) rows.push_back(&row);
    return rows;
}

// The level is not part of the test, so a caller that needs a certain level has to look it up by
// id.
const BuildingConfigUnit* GetBuildingConfigUnitType(EBuildingConfigType type) {
    return g_Rows.FindIf([type](const BuildingConfigUnit& row) { return row.m_Type == type; });
}

// Looks for an item among recipes, harvests and animal products alike. Only when no row names it
// is the item's own type consulted, and a crop is then assigned to farmland.
const BuildingConfigUnit* GetBuilidngByRecipeId(int itemId) {
    if (itemId == ItemId::None) return nullptr;
    const BuildingConfigUnit* maker = g_Rows.FindIf([itemId](const BuildingConfigUnit& row) {
        return row.GetRecipe(itemId) || row.m_HarvestItem.m_ItemId == itemId || row.m_Animal_Item == itemId;
    });
    if (maker) return maker;
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    return item && item->m_Type == EItemType::Crops ? GetBuildingConfigUnit(BuildingId::Farmland, 1) : nullptr;
}

// The building's kind decides where the amount is found. Only recipe buildings look at itemId, and
// give 0 for an item they do not make; animals and trees have one product, so their amount comes
// back whatever item is asked for.
int GetCollectNum(const BuildingConfigUnit& row, int itemId) {
    if (row.IsMultiLineSlotBuilding()) return row.GetRecipe(itemId) ? row.GetRecipe(itemId)->m_ItemAmount : 0;
    if (row.IsMultiIndependentSlotBuilding()) return row.m_Animal_Item_Num;
    if (row.IsTreeGrowTypeBuilding()) return row.m_HarvestItem.m_ItemNum;
    return row.IsFarmLandBuilding() ? 1 : 0;
}

// Gives the time before tech and wonders. Farmland has no time in its row; it comes from the
// crop's item config, and is 0 if that item is unknown.
int GetProduceTime(const BuildingConfigUnit& row, int itemId) {
    if (row.IsMultiLineSlotBuilding()) return row.GetRecipe(itemId) ? row.GetRecipe(itemId)->m_Time : 0;
    if (row.IsMultiIndependentSlotBuilding()) return row.m_Animal_Grow_Time;
    if (row.IsTreeGrowTypeBuilding()) return row.m_GrowTime;
    const ItemConfigUnit* crop = row.IsFarmLandBuilding() ? ItemConfigMgr::GetItemConfigUnit(itemId) : nullptr;
    return crop ? crop->m_GrowTime : 0;
}

// Bonuses apply to recipes alone. Other kinds of building, and items without a recipe here, get
// the plain time from GetProduceTime.
int GetProduceTimeWithTech(const BuildingConfigUnit& row, int itemId) {
    const RecipeConfigUnit* recipe = row.IsMultiLineSlotBuilding() ? row.GetRecipe(itemId) : nullptr;
    return recipe ? RecipeConfigUnit::GetRealRecipeTime(*recipe, row.m_Id) : GetProduceTime(row, itemId);
}

int GetBuildingConfigIdByEffectId(int effectId) {
    const BuildingConfigUnit* row = GetBuildingConfigByEffectId(effectId);
    return row ? row->m_Id : 0;
}

// Matches on the effect alone, so the row may be of another level than the building in question.
// Where the level matters, as it does for m_Effect_Data, use the variant below that takes it.
const BuildingConfigUnit* GetBuildingConfigByEffectId(int effectId) {
    return g_Rows.FindIf([effectId](const BuildingConfigUnit& row) { return row.m_Effect_Id == effectId; });
}

const BuildingConfigUnit* GetBuildingConfigByEffectIdByBuildingLv(int effectId, int buildingLv) {
    return g_Rows.FindIf([=](const BuildingConfigUnit& row) {
        return row.m_Effect_Id == effectId && row.m_BuildingLevel == buildingLv;
    });
}

// Goes by the level in force rather than the building's own config row, so a wonder being upgraded
// keeps the old level's effect until the work is complete.
float GetBuildMiracleDateByMiracle(const Building& wonder) {
    const BuildingConfigUnit* row = GetBuildingConfigUnit(wonder.pConfig().m_Id, wonder.GetRealLevel());
    return row ? row->m_Effect_Data : 0;
}

// Works by arithmetic without touching the table, so it also answers before DoInit. The offset is
// taken off first and the result checked against the wonders' range; effects that belong to no
// wonder give 0. GetEffectIdByBuildingConfId is its inverse within that range.
int GetBuildingConfIdByEffectId(int effectId) {
    return IsWonderId(effectId - kEffectIdOffset) ? effectId - kEffectIdOffset : 0;
}

int GetEffectIdByBuildingConfId(int id) { return IsWonderId(id) ? id + kEffectIdOffset : 0; }

}  // namespace BuildingConfigMgr

}  // namespace tamwick
