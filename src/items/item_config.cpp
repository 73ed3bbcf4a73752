/*
 * Loads the item table from its text asset into memory and answers lookups by id, filtered lists,
 * weighted draws and the names of icons and models from it. DoInit has to run first, since lookups
 * and draws find nothing while the table is empty. Lists and draws share one path: a filter
 * gathers pointers to the matching rows, and a draw then picks one of them by a weight column.
 */
#include "items/item_config.h"

#include <fmt/format.h>

#include "engine/scene/templates.h"
#include "foundation/game_text.h"
#include "foundation/table.h"
#include "foundation/weighted_draw.h"
#include "ui/sprites.h"

namespace tamwick {
namespace {

constexpr int MerchantOfferCount = 6;
// Weights and entries are both read with this count, so that a position in one list is the same
// position in the other. GetChestItem relies on that.
constexpr int ChestEntryCount = 30;

Table<ItemConfigUnit> g_Items;

void ReadBasics(ItemConfigUnit& item, const TableRow& row) {
    item.m_NameKey = row.Trimmed("name");
    item.m_DescKey = row.Trimmed("desc");
    item.m_Icon = row.Trimmed("icon");
    item.m_SmallIcon = row.Trimmed("small_icon");
    item.m_ModelId = row.Trimmed("model_id");
    item.m_Type = static_cast<EItemType>(row.Int("type"));
    item.m_LevelNeed = row.Int("level_need");
    item.m_CropShowLevel = row.Int("crop_show_level");
    item.m_Class = row.Int("class");
    // The file's number is cast straight to the enum, so the order of the enumerators is part of
    // the file format: 0 is None, 1 is Barn, 2 is MineBarn.
    item.m_StorageType = static_cast<EStorageType>(row.Int("storage_type"));
    item.m_BarnLabel = row.Int("barn_label");
    item.m_GrowTime = row.Int("grow_time");
    item.m_SowCoinPrice = row.Int("price_coin_num");
    item.m_Event = row.Int("event");
    item.m_MaxGainNum = row.Int("max_gain_num");
}

void ReadTrade(ItemConfigUnit& item, const TableRow& row) {
    item.m_SellPrice = row.Float("sell_price");
    item.m_BuyPriceDiamondNum = row.Int("buy_price_diamond_num");

    item.m_MarketBuyable = row.Int("market_buy_able") != 0;
    item.m_MinBuyNum = row.Ints("min_buy_num_{}", MerchantOfferCount);
    item.m_MaxBuyNum = row.Ints("max_buy_num_{}", MerchantOfferCount);
    item.m_MinBuyPrice = row.Float("min_buy_price_num");
    item.m_MaxBuyPrice = row.Float("max_buy_price_num");

    item.m_MarketShowable = row.Int("market_show_able") != 0;
    item.m_MarketSpecialShowable = row.Int("market_special_show_able");
    item.m_ShowPriceType = row.Int("show_price_type");
    item.m_MarketShowWeight = row.Int("show_weight");
    item.m_MarketMinNum = row.Int("min_show_num");
    item.m_MarketMaxNum = row.Int("max_show_num");
    item.m_MarketMinPrice = row.Float("min_show_price_num");
    item.m_MarketMaxPrice = row.Float("max_show_price_num");

    item.m_GuestNeedAble = row.Int("guest_need_able") != 0;
    // With the flag off the three numbers stay 0. GetGuestRequestItem does not look at the flag;
    // it passes such an item over because of those zeros.
    if (item.m_GuestNeedAble) {
        item.m_GuestMinNeed = row.Int("min_guest_need_num");
        item.m_GuestMaxNeed = row.Int("max_guest_need_num");
        item.m_GuestNeedWeight = row.Int("guest_need_weight");
    }
    if (row.Int("item_request_able") != 0) item.m_RequestNum = row.Int("item_request_num");
}

void ReadRewards(ItemConfigUnit& item, const TableRow& row) {
    item.m_IncreaseHuntBonus1 = row.Float("increase_hunt_bonus_1");
    item.m_IncreaseHuntBonus2 = row.Float("increase_hunt_bonus_2");
    item.m_IncreaseHuntSpcialBonus = row.Float("increase_hunt_spcial_bonus");
    item.m_Exp = row.Int("exp");
    item.m_ExpOrder = row.Int("exp_order");
    item.m_ExpTrain = row.Int("exp_train");
    item.m_ExpBoat = row.Int("exp_boat");
    item.m_WeightList = row.Ints("weight_{}", ChestEntryCount);
    item.m_LuckyHarvestList = row.Items("item_{}", "num_{}", ChestEntryCount);
    item.m_MinTrainRewardNum = row.Int("min_train_award_num");
    item.m_MaxTrainRewardNum = row.Int("max_train_award_num");
    item.m_TrainRewardLevelNeed = row.Int("train_award_level_need");
    item.m_TrainRewardWeight = row.Int("train_award_weight");
}

ItemConfigMgr::Rows RowsWhere(auto test) {
    ItemConfigMgr::Rows rows;
    for (const ItemConfigUnit& item : g_Items.All()) {
        if (test(item)) rows.push_back(&item);
    }
    return rows;
}

// Candidates and weights are built in step, so the index drawn among the weights also names the
// row. With weights 10 and 30 the second row comes up three times in four.
const ItemConfigUnit* Draw(int ItemConfigUnit::* weight, auto isCandidate) {
    const ItemConfigMgr::Rows candidates = RowsWhere(isCandidate);
    std::vector<int> weights;
    for (const ItemConfigUnit* item : candidates) weights.push_back(item->*weight);
    const auto drawn = Random::Weighted(weights);
    return drawn ? candidates[*drawn] : nullptr;
}

// Relies on Basket having the lowest id of the tools and Harvest the highest. An id placed between
// them counts as a tool and does not get its icon name from the table.
bool IsFarmTool(int id) { return id >= ItemId::Basket && id <= ItemId::Harvest; }

}  // namespace

std::string ItemConfigUnit::pName() const { return GameConfig::GetString(m_NameKey); }

std::string ItemConfigUnit::pDesc() const { return GameConfig::GetString(m_DescKey); }

// Only entries before the first weight below 1 take part. Weights 5, 3, 0, 7 leave the first two
// in the draw and the 7 is never reached, so a gap in the file cuts off what follows it.
ItemIDAndNumUnit ItemConfigUnit::GetChestItem() const {
    const auto firstUnweighted = std::ranges::find_if(m_WeightList, [](int weight) { return weight < 1; });
    const auto drawn = Random::Weighted({m_WeightList.begin(), firstUnweighted});
    return drawn ? m_LuckyHarvestList[*drawn] : ItemIDAndNumUnit{};
}

namespace ItemConfigMgr {

void DoInit() {
    // Starts from nothing, so a second call also drops rows added through NewItemConfigUnit.
    g_Items = {};
    for (const TableRow& row : LoadRows(ITEM_CONFIG_PATH)) {
        const int id = row.Int("id");
        // Guild coins keep their row, so that grants and prices in them reach the guild's balance.
        if (id == ItemId::CoopPoint) continue;
        ItemConfigUnit& item = g_Items.Reset(id);
        ReadBasics(item, row);
        ReadTrade(item, row);
        ReadRewards(item, row);
    }
}

ItemConfigUnit* NewItemConfigUnit(int id) { return g_Items.Find(id) ? nullptr : &g_Items.Reset(id); }

const ItemConfigUnit* GetItemConfigUnit(int id) { return g_Items.Find(id); }

Rows GetAllItemConfigUnit() {
    return RowsWhere([](const ItemConfigUnit&) { return true; });
}

Rows GetItemConfigListByType(EItemType itemType) {
    return RowsWhere([&](const ItemConfigUnit& item) { return item.m_Type == itemType; });
}

// An id without a row gives false even for EItemType::None.
bool IsItemType(int id, EItemType itemType) {
    const ItemConfigUnit* item = g_Items.Find(id);
    return item && item->m_Type == itemType;
}

void SortByLevelNeed(Rows& list) { std::ranges::stable_sort(list, {}, &ItemConfigUnit::m_LevelNeed); }

const ItemConfigUnit* GetMarketItem(int playerLevel, bool forceSpecial) {
    return Draw(&ItemConfigUnit::m_MarketShowWeight, [&](const ItemConfigUnit& item) {
        // The special list replaces the ordinary one and is not added to it. The level limit and
        // the weight column are the same for both.
        const bool listed = forceSpecial ? item.m_MarketSpecialShowable > 0 : item.m_MarketShowable;
        return listed && item.m_LevelNeed <= playerLevel;
    });
}

const ItemConfigUnit* GetGuestRequestItem(int playerLevel) {
    return Draw(&ItemConfigUnit::m_GuestNeedWeight, [&](const ItemConfigUnit& item) {
        return item.m_GuestMinNeed > 0 && item.m_GuestMaxNeed > 0 && item.m_LevelNeed <= playerLevel;
    });
}

std::optional<ItemIDAndNumUnit> GetTrainItemReward(int playerLvl) {
    const ItemConfigUnit* reward = Draw(&ItemConfigUnit::m_TrainRewardWeight, [&](const ItemConfigUnit& item) {
        // The level tested is the reward's own, not m_LevelNeed, so the two can be set apart in
        // the file.
        return item.m_MinTrainRewardNum > 0 && item.m_TrainRewardLevelNeed <= playerLvl;
    });
    if (!reward) return std::nullopt;
    return ItemIDAndNumUnit{reward->m_Id, Random::Between(reward->m_MinTrainRewardNum, reward->m_MaxTrainRewardNum)};
}

const Sprite* GetIcon(int id) { return GameConfig::GetSprite(GetIconNameByItemOrFarmToolId(id)); }

std::string GetIconNameByItemOrFarmToolId(int id) {
    if (IsFarmTool(id)) return fmt::format("icon_item_{}", id);
    const ItemConfigUnit* item = g_Items.Find(id);
    return item ? item->m_Icon : "";
}

std::string GetSmallIconPathByItemId(int id) {
    // Builds the same name as GetIconNameByItemOrFarmToolId with the folder in front, so a change
    // of naming has to be made in both.
    if (IsFarmTool(id)) return fmt::format("UIRes/icon_item/icon_item_{}", id);
    const ItemConfigUnit* item = g_Items.Find(id);
    return item ? "UIRes/icon_item/" + item->m_SmallIcon : "";
}

std::string GetModelPathByItemId(int id) {
    const ItemConfigUnit* item = g_Items.Find(id);
    return item ? "FarmLand/" + item->m_ModelId : "";
}

// The test is for this one stage: if crop_12_2 is missing, crop 12 turns to wheat at stage 2 and
// keeps its own look at the others. Wheat's own template is not checked.
std::string GetCropTemplateObj(int cropItemId, int cropState) {
    const auto nameOf = [&](int id) { return fmt::format("crop_{}_{}", id, cropState); };
    return nameOf(Templates::Exists(nameOf(cropItemId)) ? cropItemId : ItemId::Wheat);
}

}  // namespace ItemConfigMgr
}  // namespace tamwick
