#include <gtest/gtest.h>

#include "features/hud/dialogs/exp_stage_award.h"
#include "items/item_config.h"

namespace tamwick {
namespace {

ItemConfigUnit Chest(std::vector<ItemIDAndNumUnit> entries, std::vector<int> weights) {
    ItemConfigUnit chest;
    chest.m_Type = EItemType::ChestOr;
    chest.m_LuckyHarvestList = std::move(entries);
    chest.m_WeightList = std::move(weights);
    return chest;
}

constexpr ItemIDAndNumUnit kWheat{1101, 5}, kEgg{1201, 2}, kBread{1301, 1}, kNothing{};

TEST(StageAward, AChestDrawWalksTheLeadingEntriesByTheRollModuloTheirWeight) {
    const struct {
        const char* what;
        ItemConfigUnit chest;
        uint32_t roll;
        ItemIDAndNumUnit drawn;
    } cases[] = {
        {"weights 1 0 3, k 0", Chest({kWheat, kEgg, kBread}, {1, 0, 3}), 0, kWheat},
        {"weights 1 0 3, k 1", Chest({kWheat, kEgg, kBread}, {1, 0, 3}), 1, kBread},
        {"weights 1 0 3, k 3", Chest({kWheat, kEgg, kBread}, {1, 0, 3}), 7, kBread},
        {"weights 1 0 3, k 0 again", Chest({kWheat, kEgg, kBread}, {1, 0, 3}), 99'999'996, kWheat},
        // An entry without a count ends the candidates, whatever follows it.
        {"empty second entry", Chest({kWheat, {1201, 0}, kBread}, {2, 5, 5}), 99'999'998, kWheat},
        {"empty first entry", Chest({{0, 3}, kEgg}, {1, 1}), 0, kNothing},
        // A zero weight does not end them, as the item table's own draw does.
        {"zero weight first", Chest({kWheat, kEgg}, {0, 4}), 2, kEgg},
        // No more candidates than weights.
        {"fewer weights", Chest({kWheat, kEgg, kBread}, {1, 1}), 5, kEgg},
        {"no weight at all", Chest({kWheat, kEgg}, {0, 0}), 0, kNothing},
    };
    for (const auto& c : cases) EXPECT_EQ(UIPExpStageAward::DrawStageAward(c.chest, c.roll), c.drawn) << c.what;
}

}  // namespace
}  // namespace tamwick
