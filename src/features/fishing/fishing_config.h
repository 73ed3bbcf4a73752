#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ids.h"
#include "foundation/item_unit.h"

namespace tamwick {

// One pond of the fishing island. Its place in the table file chooses which zone weight of a fish applies to it.
struct FishingAreaConfigUnit {
    int m_Id = 0;
    int m_Idx = 0;  // 1-based row position
    int m_LevelNeed = 0;
    std::array<ItemIDAndNumUnit, 4> m_ItemNeedList{};  // an empty slot has item id 0
};

// One kind of fish. A caught fish is always the item 1083; this row says how heavy it is and where it bites.
struct FishConfigUnit {
    static constexpr int ZONES = 20;

    int m_Id = 0;
    int m_Class = 1;  // 1 normal to 5 golden
    std::string m_Name;
    std::string m_Icon;
    std::array<float, 3> m_MinWeight{}, m_MaxWeight{};  // of the bronze, silver and gold bands
    std::array<int, 3> m_WeightWeight{};
    std::array<int, 3> m_BestBait{};
    int m_ClassWeight = 0;
    std::array<int, ZONES> m_FishingAreaAddWeight{};

    std::string pName() const;
    // 3 from the gold band's lower bound, 2 from the silver's, else 1.
    int GetWeightClass(float weight) const;
};

// A bait or a net, by its item id.
struct FishingHarvestConfigUnit {
    static constexpr int KINDS = 10;

    int m_Id = 0;
    int m_HarvestTime = 0;  // seconds in the water, for nets
    int m_HarvestMinNum = 0, m_HarvestMaxNum = 0;
    std::array<int, KINDS> m_FishWeight{};  // five fish classes, then shrimp, lobster, crab, shell, pearl

    // The four baits share their high bits; everything else is a net.
    bool IsBait() const { return (m_Id & ~3) == ItemId::NormalBait; }
};

// What one draw brought up. A fish has its own id; every catch has an item id, 0 only when the tables are faulty.
struct FishDraw {
    int fishId = 0;
    float weight = 0;
    int weightClass = 0;
    int itemId = 0;
};

namespace FishingConfigMgr {

inline constexpr std::string_view FISHING_AREA_CONFIG_PATH = "TextAssets/fishing_area";
inline constexpr std::string_view FISH_ALL_CONFIG_PATH = "TextAssets/fish_all";
inline constexpr std::string_view FISHING_HARVEST_CONFIG_PATH = "TextAssets/fishing_harvest";
inline constexpr int FIRST_AREA_ID = FishingAreaId::First;
inline constexpr int MAX_NET_CATCHES = 6;

void DoInit();

const FishingAreaConfigUnit* GetFishingAreaConfigUnit(int id);
const FishConfigUnit* GetFishConfigUnit(int id);
const FishingHarvestConfigUnit* GetFishingHarvestConfigUnit(int id);
// The area with which fishing opens; null until loaded.
const FishingAreaConfigUnit* GetFirstFishingAreaConfigUnit();
// Its level need, or 0 when there is no such row.
int FishingLevelNeed();
std::vector<const FishingAreaConfigUnit*> GetAllFishingAreaConfig();
std::vector<const FishConfigUnit*> GetAllFishBookConfig();
// Empty for an unknown fish.
std::string GetIconByFishId(int fishId);
// The share added to a fish's weight for a timing level: 0 and 1 take the same.
float GetBifFishAdd(int bigFishLevel);
// How many draws a net makes, before the cap; 0 for a bait or an unknown tool.
int GetFishingNetGetItemCnt(int toolId);
// The catch draw. False when nothing was drawn, with the outputs as far as the draw got.
bool GetOneFish(int fishToolId, int fishAreaId, float bigFishAdd, FishDraw& res);

}  // namespace FishingConfigMgr
}  // namespace tamwick
