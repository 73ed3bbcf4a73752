/*
 * Loads four configuration tables into memory and answers lookups by rank, award site or goods id.
 * The DoInit functions have to run first; until then the lookups find no loaded rows and give
 * their fallbacks: null, an empty name, 0 for a rank's numbers or the unreachable need. The
 * pointers handed out lead into the tables, so callers do not own them. Rows can still change
 * after loading, through SetTaskNeed and the records that the NewConfigUnit functions return.
 */
#include "features/guild/tasks/trial_config.h"

#include <algorithm>

#include "foundation/game_text.h"
#include "foundation/table.h"
#include "ui/sprites.h"

namespace tamwick {
namespace {

Table<TrialLevelConfigUnit> g_Levels;
Table<TrialAwardsConfigUnit> g_Awards;
Table<TrialBreakAwardsConfigUnit> g_BreakAwards;
Table<TrialStoreConfigUnit> g_Goods;

// A new record for a key that has none yet.
template <class Unit>
Unit* NewUnit(Table<Unit>& table, int key, auto Unit::* keyField) {
    // A taken key never gets as far as Reset, so the record already there stays as it is.
    if (table.Find(key)) return nullptr;
    Unit& unit = table.Reset(key);
    // The tables name their key fields differently, so the caller passes the one to fill: m_Rank,
    // m_AwardSite or m_GoodsId.
    unit.*keyField = key;
    return &unit;
}

}  // namespace

// The record holds a text key, and the wording is looked up anew on each call.
std::string TrialStoreConfigUnit::pName() const { return GameConfig::GetString(m_NameKey); }

void TrialLevelConfigMgr::DoInit() {
    // The file counts ranks from 1.
    for (const TableRow& row : LoadRows(CONFIG_PATH)) {
        // The shift by one makes the key match CoopRank: coop_id 1 becomes rank 0, wooden, and
        // coop_id 5 becomes rank 4, golden. The other tables take their key straight from a column
        // through Load, which is why this one has its own loop.
        const int rank = row.Int("coop_id") - 1;
        TrialLevelConfigUnit& level = g_Levels.Reset(rank);
        level.m_Rank = rank;
        level.m_Name = row.String("coop_name");
        level.m_Icon = row.String("coop_icon");
        level.m_MaxTaskNum = row.Int("max_task_num");
        level.m_MaxChestNum = row.Int("max_chest_num");
        level.m_ExtraTaskNum = row.Int("extra_task_num");
        level.m_ExtraTaskPrice = row.Int("extra_task_price");
    }
}

const TrialLevelConfigUnit* TrialLevelConfigMgr::GetConfigUnit(int rank) { return g_Levels.Find(rank); }

TrialLevelConfigUnit* TrialLevelConfigMgr::NewConfigUnit(int rank) {
    return NewUnit(g_Levels, rank, &TrialLevelConfigUnit::m_Rank);
}

std::string TrialLevelConfigMgr::GetCoopRankName(int rank) {
    const auto* level = GetConfigUnit(rank);
    return level ? GameConfig::GetString(level->m_Name) : std::string();
}

const Sprite* TrialLevelConfigMgr::GetCoopRankIcon(int rank) {
    const auto* level = GetConfigUnit(rank);
    // Callers have to be ready for a null sprite when the rank has no row.
    return level ? GameConfig::GetSprite(level->m_Icon) : nullptr;
}

// A rank the table lacks allows nothing.
int TrialLevelConfigMgr::RankValue(int rank, int TrialLevelConfigUnit::* column) {
    const auto* level = GetConfigUnit(rank);
    // The member pointer picks the column, so the four helpers in the header share this lookup and
    // its fallback of 0.
    return level ? level->*column : 0;
}

void TrialAwardsConfigMgr::DoInit() {
    // The site is both the table's key and a field of the record, so a chest still knows its site
    // once looked up. The ranks are columns here, not rows: another rank would need its own pair
    // of columns and fields, and a case in GetNeedPoints.
    g_Awards.Load(CONFIG_PATH, "award_site", [](TrialAwardsConfigUnit& chest, const TableRow& row) {
        chest.m_AwardSite = row.Int("award_site");
        chest.m_ScreenLocation = row.Float("screen_location");
        chest.m_ChestIcon = row.String("chest_icon");
        chest.m_WoodenStagePoints = row.Int("wooden_stage_points");
        chest.m_WoodenShowAble = row.Int("wooden_show_able");
        chest.m_IronStagePoints = row.Int("iron_stage_points");
        chest.m_IronShowAble = row.Int("iron_show_able");
        chest.m_BronzeStagePoints = row.Int("bronze_stage_points");
        chest.m_BronzeShowAble = row.Int("bronze_show_able");
        chest.m_SilverStagePoints = row.Int("silver_stage_points");
        chest.m_SilverShowAble = row.Int("silver_show_able");
        chest.m_GoldenStagePoints = row.Int("golden_stage_points");
        chest.m_GoldenShowAble = row.Int("golden_show_able");
    });
}

const TrialAwardsConfigUnit* TrialAwardsConfigMgr::GetConfigUnit(int site) { return g_Awards.Find(site); }

TrialAwardsConfigUnit* TrialAwardsConfigMgr::NewConfigUnit(int site) {
    return NewUnit(g_Awards, site, &TrialAwardsConfigUnit::m_AwardSite);
}

int TrialAwardsConfigMgr::GetNeedPoints(int site, int rank) {
    const auto* chest = GetConfigUnit(site);
    if (!chest) return COOP_UNREACHABLE_NEED;
    // The cases follow CoopRank, so rank 2 reads the bronze column. A rank outside 0 to 4, such as
    // -1 or 5, gets the unreachable need, just like a missing chest, and so the chest does not
    // open by mistake.
    switch (rank) {
        case 0: return chest->m_WoodenStagePoints;
        case 1: return chest->m_IronStagePoints;
        case 2: return chest->m_BronzeStagePoints;
        case 3: return chest->m_SilverStagePoints;
        case 4: return chest->m_GoldenStagePoints;
        default: return COOP_UNREACHABLE_NEED;
    }
}

void TrialBreakAwardsConfigMgr::DoInit() {
    g_BreakAwards.Load(CONFIG_PATH, "award_site", [](TrialBreakAwardsConfigUnit& site, const TableRow& row) {
        site.m_AwardSite = row.Int("award_site");
        site.m_ScreenLocation = row.Float("screen_location");
        site.m_TaskNeed = row.Int("task_need");
        // Any number but 0 counts as shown.
        site.m_ShowAble = row.Int("show_able") != 0;
    });
}

const TrialBreakAwardsConfigUnit* TrialBreakAwardsConfigMgr::GetConfigUnit(int site) {
    return g_BreakAwards.Find(site);
}

TrialBreakAwardsConfigUnit* TrialBreakAwardsConfigMgr::NewConfigUnit(int site) {
    return NewUnit(g_BreakAwards, site, &TrialBreakAwardsConfigUnit::m_AwardSite);
}

int TrialBreakAwardsConfigMgr::GetNeedPoints(int site) {
    const auto* row = GetConfigUnit(site);
    return row ? row->m_TaskNeed : COOP_UNREACHABLE_NEED;
}

void TrialBreakAwardsConfigMgr::SetTaskNeed(int site, int taskNeed) {
    // A known site's need is overwritten in the table itself, so after SetTaskNeed(3, 12)
    // GetNeedPoints(3) gives 12. For an unknown site nothing is created, and its need stays
    // unreachable.
    if (auto* row = g_BreakAwards.Find(site)) row->m_TaskNeed = taskNeed;
}

void TrialStoreConfigMgr::DoInit() {
    g_Goods.Load(CONFIG_PATH, "goods_id", [](TrialStoreConfigUnit& goods, const TableRow& row) {
        goods.m_GoodsId = row.Int("goods_id");
        goods.m_GoodsType = row.Int("goods_type");
        goods.m_BundleId = row.Int("bundle_id");
        goods.m_GoodsIcon = row.String("goods_icon");
        goods.m_NameKey = row.String("goods_name");
        goods.m_GoodsDesc = row.String("goods_desc");
        goods.m_ShowRank = row.Int("show_rank");
        goods.m_ShowAble = row.Int("show_able") != 0;
        goods.m_BundleNum = row.Int("bundle_num");
        goods.m_CoopLevelNeed = row.Int("coop_level_need");
        goods.m_BuyItemId = row.Int("buy_item_id");
        goods.m_BuyItemNum = row.Int("buy_item_num");
        goods.m_MaxCount = row.Int("max_count");
    });
}

// This also finds goods that are not shown, which GetAllConfigUnit leaves out.
const TrialStoreConfigUnit* TrialStoreConfigMgr::GetConfigUnit(int goodsId) { return g_Goods.Find(goodsId); }

TrialStoreConfigUnit* TrialStoreConfigMgr::NewConfigUnit(int goodsId) {
    return NewUnit(g_Goods, goodsId, &TrialStoreConfigUnit::m_GoodsId);
}

std::vector<const TrialStoreConfigUnit*> TrialStoreConfigMgr::GetAllConfigUnit() {
    std::vector<const TrialStoreConfigUnit*> goods;
    // The loop must go by reference: the addresses are kept in the result, and those of copies
    // would dangle.
    for (const TrialStoreConfigUnit& row : g_Goods.All()) {
        if (row.m_ShowAble) goods.push_back(&row);
    }
    return goods;
}

}  // namespace tamwick
