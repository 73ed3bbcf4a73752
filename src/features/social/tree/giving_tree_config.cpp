/*
 * Reads the tree's two tables into memory and answers lookups and weighted draws from them. Levels
 * sit in a map by number, fruits in a vector whose order lets a drawn index name its row. Lookups
 * hand out pointers into these containers, so a pointer holds only until its table is loaded
 * again. A new fruit takes two draws, GetKernelType and then GetKernelConfigByType; GetAward makes
 * the draws for a ripe one.
 */
#include "features/social/tree/giving_tree_config.h"

#include <fmt/format.h>

#include <limits>
#include <map>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "foundation/simple_xml.h"
#include "foundation/table.h"
#include "foundation/weighted_draw.h"

namespace tamwick::GivingTreeConfigMgr {
namespace {

std::map<int, GivingTreeLvlConfigUnit> g_Levels;
// In table order, which the draws walk.
std::vector<GivingKernelConfigUnit> g_Kernels;

}  // namespace

void DoInit() {
    LoadLvlConfig();
    LoadKernelConfig();
}

void LoadLvlConfig() {
    g_Levels.clear();
    GIVINGTREE_MAX_LEVEL = 0;
    int total = 0;
    for (const TableRow& row : LoadRows(CONFIG_LVL_PATH)) {
        const int level = row.Int("level");
        // The first row for a level stands; a later one with the same number is passed over.
        if (level <= 0 || g_Levels.contains(level)) continue;
        // The hearts to each level are summed, and so must stay a count that an int holds.
        const int points = row.Int("points_need");
        // Comparing with the room left avoids an addition that could overflow. With 2147483000
        // already summed the room is 647, so a row asking 648 is skipped and the sum stays as it
        // was.
        if (points < 0 || points > std::numeric_limits<int>::max() - total) {
            Log::Error("The giving tree's level {} needs {} hearts, past the {} before it; the row is skipped", level,
                       points, total);
            continue;
        }
        GivingTreeLvlConfigUnit& unit = g_Levels[level];
        unit.m_Level = level;
        unit.m_NextLvlPointsNeed = points;
        total += points;
        unit.m_NextLvlPointsNeedTotal = total;
        unit.m_UpgradeAble = row.Int("upgradable") != 0;
        unit.m_ReduceTimePrecent = row.Float("reduce_time");
        unit.m_KernelNum = row.Int("kernel_num");
        unit.m_KernelUpgradePrecent = row.Float("kernel_upgrade");
        // Types count from 1 in the column names and from 0 in the arrays: type3_kernel_able lands
        // in m_KernelTypeAble[2].
        for (int type = 1; type <= 4; ++type) {
            unit.m_KernelTypeAble[type - 1] = row.Int(fmt::format("type{}_kernel_able", type)) != 0;
            unit.m_KernelTypeWeight[type - 1] = row.Int(fmt::format("type{}_kernel_weight", type));
        }
        GIVINGTREE_MAX_LEVEL = std::max(GIVINGTREE_MAX_LEVEL, level);
    }
}

void LoadKernelConfig() {
    g_Kernels.clear();
    for (const TableRow& row : LoadRows(CONFIG_KERNEL_PATH)) {
        const int id = row.Int("kernel_id");
        // The first row of an id wins. Adding rows may move the vector's storage, so no row
        // pointer may be kept while this loop runs.
        if (id <= 0 || GetKernelConfigUnit(id)) continue;
        GivingKernelConfigUnit& unit = g_Kernels.emplace_back();
        unit.m_KernelId = id;
        unit.m_KernelNameId = row.String("kernel_name");
        unit.m_KernelDescId = row.String("kernel_desc");
        unit.m_KernelResId = row.String("kernel_res");
        unit.m_KernelType = row.Int("type");
        unit.m_KernelLevel = row.Int("level");
        unit.m_GrowAbleWeight = row.Int("grow_weight");
        unit.m_UpgradeNextLvlChance = row.Float("upgrade_chance");
        unit.m_GrowTime = row.Int("grow_time");
        // The first item id below 1 ends the list, so a gap at item_2 leaves item_3 unread.
        for (int n = 1;; ++n) {
            const int item = row.Int(fmt::format("item_{}_id", n));
            if (item < 1) break;
            unit.m_RewardItem.push_back({item, row.Int(fmt::format("item_{}_min", n)),
                                         row.Int(fmt::format("item_{}_max", n)),
                                         row.Int(fmt::format("item_{}_weight", n))});
        }
    }
}

const GivingTreeLvlConfigUnit* GetLvlConfigUnit(int level) {
    const auto found = g_Levels.find(level);
    return found == g_Levels.end() ? nullptr : &found->second;
}

const GivingKernelConfigUnit* GetKernelConfigUnit(int kernelId) {
    const auto found = std::ranges::find(g_Kernels, kernelId, &GivingKernelConfigUnit::m_KernelId);
    return found == g_Kernels.end() ? nullptr : &*found;
}

const GivingKernelConfigUnit* GetKernelConfigByTypeAndLvl(int type, int level) {
    for (const GivingKernelConfigUnit& kernel : g_Kernels) {
        if (kernel.m_KernelType == type && kernel.m_KernelLevel == level) return &kernel;
    }
    return nullptr;
}

// Walks up from level 1, taking each level's need off the hearts. With needs of 10 and 20, 15
// hearts give level 2 with numSub 5, and 30 hearts run past the end and give level 2 with numSub
// 20. A missing level number ends the walk; without a level 1 the result is null.
const GivingTreeLvlConfigUnit* GetLvlConfigByHeartNum(int heartNum, int& numSub) {
    numSub = 0;
    int before = 0;
    const GivingTreeLvlConfigUnit* last = nullptr;
    for (int level = 1; const GivingTreeLvlConfigUnit* unit = GetLvlConfigUnit(level); ++level) {
        last = unit;
        if (heartNum < before + unit->m_NextLvlPointsNeed) {
            numSub = heartNum - before;
            return unit;
        }
        before += unit->m_NextLvlPointsNeed;
    }
    if (last) numSub = last->m_NextLvlPointsNeed;
    return last;
}

// A type the level does not allow keeps weight 0, whatever the table says. Drawn index 2 means
// type 3, and if nothing can be drawn the answer is type 1.
int GetKernelType(const GivingTreeLvlConfigUnit& level) {
    std::array<int, 4> weights{};
    for (size_t i = 0; i < weights.size(); ++i) {
        if (level.m_KernelTypeAble[i]) weights[i] = level.m_KernelTypeWeight[i];
    }
    const std::optional<size_t> drawn = Random::Weighted(weights);
    return drawn ? static_cast<int>(*drawn) + 1 : 1;
}

const GivingKernelConfigUnit* GetKernelConfigByType(int type) {
    // Fruits of other types weigh 0 and are not filtered out, so the drawn index still fits
    // g_Kernels. The caller must allow for null when nothing is drawn.
    const std::optional<size_t> drawn = Random::WeightedBy(g_Kernels, [type](const GivingKernelConfigUnit& kernel) {
        return kernel.m_KernelType == type ? kernel.m_GrowAbleWeight : 0;
    });
    return drawn ? &g_Kernels[*drawn] : nullptr;
}

ItemIDAndNumUnit GetAward(const GivingKernelConfigUnit& kernel) {
    const std::optional<size_t> drawn =
        Random::WeightedBy(kernel.m_RewardItem, [](const auto& reward) { return reward.m_Weight; });
    if (!drawn) return {};
    const auto& reward = kernel.m_RewardItem[*drawn];
    // A reward whose most is below its least gives its least.
    return {reward.m_ItemId, Random::Between(reward.m_MinNum, std::max(reward.m_MinNum, reward.m_MaxNum))};
}

}  // namespace tamwick::GivingTreeConfigMgr
