#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/item_unit.h"

namespace tamwick {

struct ItemConfigUnit;

// An award slot of the island table: an item, a count and the chance of getting it.
struct ItemIDAndNumAndOddsUnit {
    int m_ItemId = 0;
    int m_ItemNum = 0;
    float m_Odds = 0;
};

// How often islands turn up while so many are out at sea.
struct ExpeditionBasicConfig {
    int m_IslandNum = 0;
    int m_RefreshTime = 0;
    float m_RefreshOdds = 0;
};

// One kind of island.
struct ExpeditionIslandConfig {
    static constexpr int DEFEAT_BONUS_COUNT = 15;

    int m_Id = 0;
    std::string m_Name, m_Desc;
    std::string m_Icon, m_Icon2, m_Image, m_ModelRes;
    int m_HP = 0;
    int m_Duration = 0;
    int m_ShowWeight = 0;
    int m_ExpeditionTime = 0;
    int m_ExpeditionAtk = 0;
    int m_HelpExpeditionTime = 0;
    int m_HelpExpeditionAtk = 0;
    ItemIDAndNumUnit m_NeedItem;
    ItemIDAndNumAndOddsUnit m_BonusItem1;
    ItemIDAndNumAndOddsUnit m_LuckyBonusItem2;
    ItemIDAndNumUnit m_ExtraBonusItem2;
    ItemIDAndNumAndOddsUnit m_LuckyBonusItem3;
    ItemIDAndNumUnit m_ExtraBonusItem3;
    ItemIDAndNumAndOddsUnit m_SpecialBonusItem;
    int m_MinDefeatBonus = 0;
    int m_MaxDefeatBonus = 0;
    std::array<ItemIDAndMinMaxNumAndWeightUnit, DEFEAT_BONUS_COUNT> m_DefeatBonusItem{};

    std::string pName() const;
    std::string pDesc() const;
    // What the four award slots show: the first normal slot, the two lucky items and the special award.
    std::array<int, 4> ShownAwardIds() const;
    std::array<float, 4> ShownAwardOdds() const;
};

// The two expedition tables, and the draws of what turns up at sea and what a voyage brings home.
namespace ExpeditionIslandConfigMgr {

inline constexpr std::string_view BASIC_CONFIG_PATH = "TextAssets/expedition_basic";
inline constexpr std::string_view ISLAND_CONFIG_PATH = "TextAssets/expedition_island";
// Islands lie on spots 1 to this.
inline constexpr int ISLAND_POS_COUNT = 7;

void DoInit();
void LoadBasic();
void LoadIsland();
// None when that key already has a row.
ExpeditionBasicConfig* NewBasicConfigUnit(int islandNum);
ExpeditionIslandConfig* NewIslandConfigUnit(int islandId);

const ExpeditionBasicConfig* GetBasicConfigUnit(int islandNum);
const ExpeditionIslandConfig* GetIslandConfigUnit(int islandId);
std::vector<const ExpeditionIslandConfig*> GetAllIslandConfigUnit();

// A kind by show weight among those not left out; none when no weight is left.
const ExpeditionIslandConfig* GetNewIslandConfigUnitByWeight(std::span<const int> ignoreIds = {});
// A free spot from 1 to 7, or 1 when all are taken.
int GetNewIslandPos(std::span<const int> ignorePos = {});

// Always three slots. A lucky hit moves the extra item into slot 1, adding to what it holds.
std::vector<ItemIDAndNumUnit> CalIslandNormalAward(const ExpeditionIslandConfig& island, const ItemConfigUnit* metal);
// The items of the special award, opened if it is a chest; none when it is missed.
std::optional<std::vector<ItemIDAndNumUnit>> CalIslandSpecialAward(const ExpeditionIslandConfig& island,
                                                                   const ItemConfigUnit* metal, float oddsAdd);
// Each item at most once; may be shorter than the drawn number of steps.
std::vector<ItemIDAndNumUnit> CalIslandFinishAward(const ExpeditionIslandConfig& island);

}  // namespace ExpeditionIslandConfigMgr
}  // namespace tamwick
