#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/item_unit.h"

namespace tamwick {

// One level of the giving tree, reached by the hearts the player holds.
struct GivingTreeLvlConfigUnit {
    int m_Level = 0;
    int m_NextLvlPointsNeed = 0;       // hearts from this level to the next
    int m_NextLvlPointsNeedTotal = 0;  // the running sum over the rows in file order, this one included
    bool m_UpgradeAble = false;
    float m_ReduceTimePrecent = 0;  // how much shorter every fruit grows
    int m_KernelNum = 0;            // fruits carried; the seven hooks cap it
    float m_KernelUpgradePrecent = 0;
    std::array<bool, 4> m_KernelTypeAble{};
    std::array<int, 4> m_KernelTypeWeight{};
};

// One fruit: its type (which model it is), its level within the type, and what it grows into.
struct GivingKernelConfigUnit {
    int m_KernelId = 0;
    std::string m_KernelNameId;
    std::string m_KernelDescId;
    std::string m_KernelResId;
    int m_KernelType = 0;
    int m_KernelLevel = 0;
    int m_GrowAbleWeight = 0;
    float m_UpgradeNextLvlChance = 0;
    int m_GrowTime = 0;
    std::vector<ItemIDAndMinMaxNumAndWeightUnit> m_RewardItem;
};

// The giving tree's two tables, and every random draw of the tree.
namespace GivingTreeConfigMgr {

inline constexpr std::string_view CONFIG_LVL_PATH = "TextAssets/givingtree_level";
inline constexpr std::string_view CONFIG_KERNEL_PATH = "TextAssets/givingtree_kernel";
inline int GIVINGTREE_MAX_LEVEL = 0;

void DoInit();
void LoadLvlConfig();
void LoadKernelConfig();

const GivingTreeLvlConfigUnit* GetLvlConfigUnit(int level);
const GivingKernelConfigUnit* GetKernelConfigUnit(int kernelId);
const GivingKernelConfigUnit* GetKernelConfigByTypeAndLvl(int type, int level);
// The level for a number of hearts, and the hearts gathered within it; past the last level, its bar is full.
const GivingTreeLvlConfigUnit* GetLvlConfigByHeartNum(int heartNum, int& numSub);
int GetKernelType(const GivingTreeLvlConfigUnit& level);
const GivingKernelConfigUnit* GetKernelConfigByType(int type);
ItemIDAndNumUnit GetAward(const GivingKernelConfigUnit& kernel);

}  // namespace GivingTreeConfigMgr
}  // namespace tamwick
