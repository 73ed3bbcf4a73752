/*
 * Loads the store's table and answers lookups by goods, building, type or label. DoInit has to run
 * first, since the lookups read the table it fills. They return pointers into that table, not
 * copies, so callers share the same rows and changes made through one are seen by others. Whether
 * a row was seen is kept in local storage under its goods id.
 */
#include "town/store/store_config.h"

#include "features/guild/cooperative_building.h"
#include "foundation/game_text.h"
#include "foundation/table.h"
#include "player/local_storge_const.h"
#include "town/building/building_config.h"

namespace tamwick {

namespace {

Table<StoreConfigUnit> g_Goods;

void ReadGoods(StoreConfigUnit& goods, const TableRow& row) {
    goods.m_RelevantBuildingId = row.Int("relevant_building_id");
    goods.m_NameKey = row.String("goods_name");
    goods.m_Label = row.Int("label");
    goods.m_Son_Label = row.Int("son_label");
    goods.m_Icon_Goods = row.String("icon_goods");
    goods.m_Goods_Desc = row.String("goods_desc");
    goods.m_Show_Rank = row.Int("show_rank");
    goods.m_Show_Level = row.Int("show_level");
    int number = 0;
    // Columns are numbered from 1: the first tier reads level_need_1, buy_num_1, price_type_1 and
    // price_num_1, in the order of the struct's fields.
    for (BuyLevelAndNumAndNeedUnit& tier : goods.m_BuyNeedList) {
        const std::string suffix = std::to_string(++number);
        tier = {row.Int("level_need_" + suffix), row.Int("buy_num_" + suffix), row.Int("price_type_" + suffix),
                row.Int("price_num_" + suffix)};
    }
}

}  // namespace

std::string StoreConfigUnit::pName() const {
    // Both bounds belong to the range: 70999 uses its name as written, 71000 looks it up as a text
    // key.
    const bool namedLiterally = m_Id >= 70000 && m_Id <= 70999;
    return namedLiterally ? m_NameKey : GameConfig::GetString(m_NameKey);
}

bool StoreConfigUnit::m_IsScaned() const { return LocalStorgeConst::GetStoreItemScan(m_Id); }

void StoreConfigUnit::m_IsScaned(bool seen) {
    // Writes to storage only when the value changes.
    if (seen != m_IsScaned()) LocalStorgeConst::SaveStoreItemScan(m_Id, seen);
}

namespace StoreConfigMgr {

void DoInit() {
    // Starts from an empty table, so pointers from an earlier load should not be kept across this
    // call.
    g_Goods = {};
    for (const TableRow& row : LoadRows("TextAssets/store")) {
        // This wonder works for the guild.
        if (CooperativeBuilding::LOCK && row.Int("relevant_building_id") == BuildingId::Zhuorejitai) continue;
        ReadGoods(g_Goods.Reset(row.Int("goods_id")), row);
    }
}

StoreConfigUnit* GetStoreConfigUnit(int goodsId) { return g_Goods.Find(goodsId); }

StoreConfigUnit* GetStoreConfigUnitByBuildConfId(int configId) {
    // Several rows may name the same building; the first in table order wins.
    const auto found = std::ranges::find(g_Goods.All(), configId, &StoreConfigUnit::m_RelevantBuildingId);
    return found == g_Goods.All().end() ? nullptr : &*found;
}

StoreConfigUnit* GetStoreConfigUnitByBuildType(EBuildingConfigType type) {
    const BuildingConfigUnit* building = BuildingConfigMgr::GetBuildingConfigUnitType(type);
    return building ? GetStoreConfigUnitByBuildConfId(building->m_Id) : nullptr;
}

std::vector<StoreConfigUnit*> GetAllStoreConfigUnit() {
    std::vector<StoreConfigUnit*> rows;
    for (StoreConfigUnit& row : g_Goods.All()) rows.push_back(&row);
    return rows;
}

std::vector<StoreConfigUnit*> GetStoreConfigUnitByLabel(int label) {
    std::vector<StoreConfigUnit*> rows = GetAllStoreConfigUnit();
    // Unlisted rows stay in this result; GetAllSonLabel filters them out itself.
    std::erase_if(rows, [label](const StoreConfigUnit* row) { return row->m_Label != label; });
    return rows;
}

std::vector<int> GetAllSonLabel(int rootLabel) {
    std::vector<int> labels;
    for (const StoreConfigUnit* row : GetStoreConfigUnitByLabel(rootLabel)) {
        // Keeps each label once, in order of first appearance: 2, 1, 2 gives 2, 1. A label whose
        // rows are all unlisted is left out.
        if (!row->IsUnlisted() && std::ranges::count(labels, row->m_Son_Label) == 0) labels.push_back(row->m_Son_Label);
    }
    return labels;
}

}  // namespace StoreConfigMgr

}  // namespace tamwick
