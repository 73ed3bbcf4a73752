#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamwick {

struct Sprite;

// The tables of the guild's week match: what each guild rank allows, what each weekly chest and each between-season
// site needs, and what the guild store sells. A lookup of a missing row gives a need nobody reaches or nothing at all.

// A guild rank: 0 wooden, 1 iron, 2 bronze, 3 silver, 4 golden.
namespace CoopRank {
inline constexpr int Wooden = 0;
inline constexpr int Golden = 4;
inline constexpr int Count = 5;
}  // namespace CoopRank

// Nine chests a week, at award sites 1 to 9; the tracks show ten sites.
inline constexpr int COOP_WEEK_CHEST_NUM = 9;
inline constexpr int COOP_TRACK_SITE_NUM = 10;
// What a missing chest or site needs: no count of points or tasks ever gets there.
inline constexpr int COOP_UNREACHABLE_NEED = 2147483647;

struct TrialLevelConfigUnit {
    int m_Rank = 0;  // the file's "coop_id" less one
    std::string m_Name;
    std::string m_Icon;
    int m_MaxTaskNum = 0;
    int m_MaxChestNum = 0;
    int m_ExtraTaskNum = 0;
    int m_ExtraTaskPrice = 0;  // diamonds
};

struct TrialAwardsConfigUnit {
    int m_AwardSite = 0;
    float m_ScreenLocation = 0;  // a fraction of the track; the page puts the flag at a thousand times it
    std::string m_ChestIcon;
    int m_WoodenStagePoints = 0;
    int m_WoodenShowAble = 0;
    int m_IronStagePoints = 0;
    int m_IronShowAble = 0;
    int m_BronzeStagePoints = 0;
    int m_BronzeShowAble = 0;
    int m_SilverStagePoints = 0;
    int m_SilverShowAble = 0;
    int m_GoldenStagePoints = 0;
    int m_GoldenShowAble = 0;
};

struct TrialBreakAwardsConfigUnit {
    int m_AwardSite = 0;
    float m_ScreenLocation = 0;
    int m_TaskNeed = 0;  // finished packet tasks; the task list may overwrite it
    bool m_ShowAble = false;
};

namespace TrialGoodsType {
inline constexpr int Building = 1;  // placed through the building editor
inline constexpr int Item = 2;      // granted at once
}  // namespace TrialGoodsType

struct TrialStoreConfigUnit {
    int m_GoodsId = 0;
    int m_GoodsType = 0;
    int m_BundleId = 0;  // the building's configuration id, or the item id
    std::string m_GoodsIcon;
    std::string m_NameKey;
    std::string m_GoodsDesc;
    int m_ShowRank = 0;
    bool m_ShowAble = false;
    int m_BundleNum = 0;
    int m_CoopLevelNeed = 0;
    int m_BuyItemId = 0;
    int m_BuyItemNum = 0;
    int m_MaxCount = 0;

    std::string pName() const;
};

namespace TrialLevelConfigMgr {
inline constexpr std::string_view CONFIG_PATH = "TextAssets/trial_level";
void DoInit();
const TrialLevelConfigUnit* GetConfigUnit(int rank);
// Null when the rank is there already.
TrialLevelConfigUnit* NewConfigUnit(int rank);
std::string GetCoopRankName(int rank);
const Sprite* GetCoopRankIcon(int rank);
// One number of a rank's row; 0 for a rank without one.
int RankValue(int rank, int TrialLevelConfigUnit::* column);
// Tasks a member may take in a week, weekly chests open, extra tasks to buy, and the diamonds each costs.
inline int GetCooTaskMaxNumByCooRank(int rank) { return RankValue(rank, &TrialLevelConfigUnit::m_MaxTaskNum); }
inline int GetCooTaskChestMaxNumByCooRank(int rank) { return RankValue(rank, &TrialLevelConfigUnit::m_MaxChestNum); }
inline int GetBuyTaskNumByCooRank(int rank) { return RankValue(rank, &TrialLevelConfigUnit::m_ExtraTaskNum); }
inline int GetBuyTaskPriceByCooRank(int rank) { return RankValue(rank, &TrialLevelConfigUnit::m_ExtraTaskPrice); }
}  // namespace TrialLevelConfigMgr

namespace TrialAwardsConfigMgr {
inline constexpr std::string_view CONFIG_PATH = "TextAssets/trial_awards";
void DoInit();
const TrialAwardsConfigUnit* GetConfigUnit(int site);
TrialAwardsConfigUnit* NewConfigUnit(int site);
// The guild points that the chest at this site needs at that rank.
int GetNeedPoints(int site, int rank);
}  // namespace TrialAwardsConfigMgr

namespace TrialBreakAwardsConfigMgr {
inline constexpr std::string_view CONFIG_PATH = "TextAssets/trial_break_awards";
void DoInit();
const TrialBreakAwardsConfigUnit* GetConfigUnit(int site);
TrialBreakAwardsConfigUnit* NewConfigUnit(int site);
int GetNeedPoints(int site);
// The guild's task list sends the sites' needs along; a site without a row keeps none.
void SetTaskNeed(int site, int taskNeed);
}  // namespace TrialBreakAwardsConfigMgr

namespace TrialStoreConfigMgr {
inline constexpr std::string_view CONFIG_PATH = "TextAssets/trial_store";
void DoInit();
const TrialStoreConfigUnit* GetConfigUnit(int goodsId);
TrialStoreConfigUnit* NewConfigUnit(int goodsId);
// The goods on sale, in the order of the file.
std::vector<const TrialStoreConfigUnit*> GetAllConfigUnit();
}  // namespace TrialStoreConfigMgr

}  // namespace tamwick
